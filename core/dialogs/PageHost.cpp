/*
 * Holds the table of registered pages and creates, shows, closes and stacks them inside one parent
 * component. Each registration supplies a factory, an area kind, a layer, and the exclusive and
 * deleteWhenClosed flags. A page is created on its first show, added to the parent hidden and
 * given the shared listener. show closes other exclusive pages, places the page, records it with
 * the session when it asks, and restacks by layer. close either hides the page or, for
 * deleteWhenClosed, drops it so that the next show builds a new one.
 */
#include "core/dialogs/PageHost.h"

#include "core/ThreadCheck.h"
#include "core/UiSession.h"

#include <algorithm>

PageHost::PageHost(juce::Component& p, UiSession& s, Page::Listener& l) : parent(p), session(s), listener(l)
{
}

PageHost::~PageHost()
{
    for (auto& e : entries)
        if (e.page != nullptr)
            e.page->removePageListener(&listener);
}

void PageHost::add(Registration registration)
{
    // Duplicate codes are caught only by this debug assertion; otherwise entryFor finds the first
    // registration and any later one is never used.
    jassert(entryFor(registration.code) == nullptr);
    entries.push_back({std::move(registration), nullptr});
}

PageHost::Entry* PageHost::entryFor(int code)
{
    for (auto& e : entries)
        if (e.registration.code == code)
            return &e;
    return nullptr;
}

const PageHost::Entry* PageHost::entryFor(int code) const
{
    for (const auto& e : entries)
        if (e.registration.code == code)
            return &e;
    return nullptr;
}

Page* PageHost::find(int code) const
{
    const auto* e = entryFor(code);
    return e != nullptr ? e->page.get() : nullptr;
}

bool PageHost::isShown(int code) const
{
    const auto* page = find(code);
    return page != nullptr && page->isShown();
}

juce::Rectangle<int> PageHost::areaFor(const Entry& e) const
{
    switch (e.registration.area)
    {
        case Area::window:
            return windowBounds;
        case Area::own:
            // A page with its own area keeps the bounds it set itself; before the page exists this
            // gives an empty rectangle.
            return e.page != nullptr ? e.page->getBounds() : juce::Rectangle<int>();
        case Area::content:
        default:
            return contentBounds;
    }
}

Page& PageHost::show(int code, const Page::Args& args)
{
    TOREN_ASSERT_MESSAGE_THREAD();
    auto* e = entryFor(code);
    jassert(e != nullptr); // every page is registered before it is shown
    // Only exclusive pages displace each other; a non-exclusive page opens without closing
    // anything.
    if (e->registration.exclusive)
        for (auto& other : entries)
            if (&other != e && other.registration.exclusive && other.page != nullptr && other.page->isShown())
                close(other.registration.code);
    if (e->page == nullptr)
    {
        // addChildComponent keeps the new page invisible until showIn makes it visible in its
        // area.
        e->page = e->registration.create();
        e->page->addPageListener(&listener);
        parent.addChildComponent(*e->page);
    }
    e->page->showIn(areaFor(*e), args);
    if (e->page->recordsItself())
        session.recordPage(code);
    restack(*e);
    return *e->page;
}

void PageHost::close(int code)
{
    TOREN_ASSERT_MESSAGE_THREAD();
    auto* e = entryFor(code);
    if (e == nullptr || e->page == nullptr)
        return;
    if (e->registration.deleteWhenClosed)
    {
        // Taken out of the table first: the page's own teardown may ask the
        // host about what is open.
        auto gone = std::move(e->page);
        // From here the entry's pointer is null. The page stops reporting to the listener, is
        // hidden, and is destroyed when gone leaves scope.
        gone->removePageListener(&listener);
        gone->hidePage();
        return;
    }
    e->page->hidePage();
}

void PageHost::hideExclusive()
{
    for (auto& e : entries)
        if (e.registration.exclusive && e.page != nullptr && e.page->isShown())
            close(e.registration.code);
}

int PageHost::shownExclusive() const
{
    for (const auto& e : entries)
        if (e.registration.exclusive && e.page != nullptr && e.page->isShown())
            return e.registration.code;
    // 0 is PageCode::none, the answer when no exclusive page is shown.
    return 0;
}

void PageHost::setAreas(juce::Rectangle<int> content, juce::Rectangle<int> window)
{
    contentBounds = content;
    windowBounds = window;
    for (auto& e : entries)
        if (e.page != nullptr && e.page->isShown() && e.registration.area != Area::own)
            e.page->setBounds(areaFor(e));
}

namespace
{
void askFrom(std::vector<juce::Component::SafePointer<Page>> asked, size_t next,
             std::function<void()> proceed)
{
    // A page deleted while an earlier one asked has nothing to ask.
    while (next < asked.size() && asked[next] == nullptr)
        ++next;
    // Pages are asked one after another: each page's continuation asks the next, and proceed runs
    // only after the last one lets go. A page that never calls its continuation stops the quit.
    if (next == asked.size())
    {
        proceed();
        return;
    }
    auto* page = asked[next].getComponent();
    page->askBeforeQuitting([asked, next, proceed] { askFrom(asked, next + 1, proceed); });
}
} // namespace

void PageHost::askBeforeQuitting(std::function<void()> proceed)
{
    std::vector<juce::Component::SafePointer<Page>> asked;
    // Only pages that exist now are asked; pages not yet created are left out.
    for (const auto& e : entries)
        if (e.page != nullptr)
            asked.emplace_back(e.page.get());
    askFrom(std::move(asked), 0, std::move(proceed));
}

void PageHost::forEachShown(const std::function<void(Page&)>& fn) const
{
    for (const auto& e : entries)
        if (e.page != nullptr && e.page->isShown())
            fn(*e.page);
}

void PageHost::restack(const Entry& shownNow)
{
    shownNow.page->toFront(false);
    std::vector<const Entry*> above;
    for (const auto& e : entries)
        if (&e != &shownNow && e.page != nullptr && e.page->isShown() &&
            e.registration.layer > shownNow.registration.layer)
            above.push_back(&e);
    // Higher pages are raised in ascending layer order so that the highest ends on top, and
    // stable_sort keeps registration order within a layer. With layers 1 and 3 shown and a layer-2
    // page shown now, the order from the bottom is 1, 2, 3.
    std::stable_sort(above.begin(), above.end(),
                     [](const Entry* a, const Entry* b)
                     { return a->registration.layer < b->registration.layer; });
    for (const auto* e : above)
        e->page->toFront(false);
    // The optional hook runs last, once the pages are in order.
    if (afterStacking)
        afterStacking();
}
