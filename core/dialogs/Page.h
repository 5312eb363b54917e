#pragma once

#include "core/dialogs/PageRequest.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A page or dialog of the main window. The page host shows and hides it and
// tells it what changed; the page reports what it wants of the main
// component as typed requests to its listener, in order and asynchronously
// (a request never runs inside the mouse handler that made it).
class Page : public juce::Component, private juce::AsyncUpdater
{
public:
    // What a page is shown with: the object ID to preselect, the selection
    // kind and the channel (or slot) it is about.
    struct Args
    {
        int value = 0;
        int kind = 0;
        int index = 0;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void pageRequest(Page& source, const PageRequest& request) = 0;
    };

    explicit Page(int pageCode);
    ~Page() override;

    int getPageCode() const { return code; }
    bool isShown() const { return shown; }

    void addPageListener(Listener* listener);
    void removePageListener(Listener* listener);

    // ---- Called by the page host --------------------------------------------------
    // Makes the page visible in `area` and runs pageShown.
    void showIn(juce::Rectangle<int> area, const Args& args);
    // Hides the page, moved far off-screen with its bounds remembered.
    void hidePage();

    // The model changed as a whole (a reload, an instrument controller):
    // re-read what the page shows.
    virtual void refresh() {}
    // A host parameter changed while the page is shown.
    virtual void parameterChanged(int index, int value) { juce::ignoreUnused(index, value); }
    // A pitch bend (its coarse 7-bit value) or a modulation wheel move on a
    // channel, from the instrument, the host or a wheel on screen, while the
    // page is shown.
    enum class Wheel
    {
        pitch,
        modulation
    };
    virtual void wheelMoved(Wheel wheel, int channel1to16, int value)
    {
        juce::ignoreUnused(wheel, channel1to16, value);
    }
    // Pages that become the current page when shown (the previous one is
    // remembered for returning to it).
    virtual bool recordsItself() const { return false; }

    // A key the main component hands to the topmost page that shows (the
    // shared key rules are in InputFeel). The default closes the page on Esc
    // when it can be dismissed. True when the key was used.
    virtual bool handleKey(const juce::KeyPress& key);
    // What Esc does to the page: what its own close or cancel control does.
    // False when the page has nothing to close (the main pages).
    virtual bool dismiss() { return false; }
    // Before the application quits: a page holding edits that no file has
    // yet asks the user what to do with them, and runs `proceed` only once it
    // may go (never when the user chose to stay).
    virtual void askBeforeQuitting(std::function<void()> proceed) { proceed(); }

protected:
    virtual void pageShown(const Args& args) { juce::ignoreUnused(args); }
    virtual void pageHidden() {}

    void postRequest(const PageRequest& request);
    void postRequest(int requestCode, int kind, int channel, int value, int extra = 0);

private:
    void handleAsyncUpdate() override;

    const int code;
    bool shown = false;
    std::vector<PageRequest> pending;
    std::vector<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Page)
};
