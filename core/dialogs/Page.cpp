#include "core/dialogs/Page.h"

#include "ui/widgets/InputFeel.h"

#include <algorithm>

namespace
{
// Where hidden pages wait: far off-screen, so that nothing of them can be hit
// or painted, with their size kept.
constexpr int offScreen = -4000;
} // namespace

Page::Page(int pageCode) : code(pageCode) {}

Page::~Page()
{
    cancelPendingUpdate();
}

void Page::addPageListener(Listener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void Page::removePageListener(Listener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void Page::showIn(juce::Rectangle<int> area, const Args& args)
{
    setBounds(area);
    shown = true;
    setVisible(true);
    pageShown(args);
}

void Page::hidePage()
{
    const bool wasShown = shown;
    shown = false;
    setVisible(false);
    setTopLeftPosition(offScreen, offScreen);
    if (wasShown)
        pageHidden();
}

bool Page::handleKey(const juce::KeyPress& key)
{
    if (InputFeel::isDismiss(key) && dismiss())
        return true;
    // The page's own keys (undo and redo, for one) work without the page
    // holding the focus.
    return keyPressed(key);
}

void Page::postRequest(const PageRequest& request)
{
    pending.push_back(request);
    triggerAsyncUpdate();
}

void Page::postRequest(int requestCode, int kind, int channel, int value, int extra)
{
    PageRequest r;
    r.code = requestCode;
    r.kind = kind;
    r.channel = channel;
    r.value = value;
    r.extra = extra;
    postRequest(r);
}

void Page::handleAsyncUpdate()
{
    // A request may close (delete) this page: take the queue first and stop
    // as soon as the page is gone.
    auto taken = std::move(pending);
    pending.clear();
    juce::Component::SafePointer<Page> self(this);
    for (const auto& request : taken)
        for (size_t i = 0; i < listeners.size(); ++i)
        {
            listeners[i]->pageRequest(*this, request);
            if (self == nullptr)
                return;
        }
}
