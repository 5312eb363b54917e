#pragma once

#include "core/dialogs/Page.h"

#include <functional>
#include <memory>
#include <vector>

struct UiSession;

// Owns the pages and dialogs of the main window, builds each on first use
// from its registration, lays them out and keeps the rule that one main page
// shows at a time. The main component registers every page once and decides
// what a request does; the host decides where and how a page shows.
class PageHost
{
public:
    enum class Area
    {
        content, // the area between the tab bar and the footer
        window,  // the whole window
        own      // the page places itself
    };

    struct Registration
    {
        int code = 0;
        Area area = Area::content;
        // Main pages and selectors: showing one hides the others.
        bool exclusive = true;
        // Dialogs are built anew each time they open and deleted on close.
        bool deleteWhenClosed = false;
        // Pages of a higher layer stay in front of those of a lower one.
        int layer = 0;
        std::function<std::unique_ptr<Page>()> create;
    };

    PageHost(juce::Component& parent, UiSession& session, Page::Listener& listener);
    ~PageHost();

    void add(Registration registration);

    // The page of a code when it exists (built and not deleted), else nullptr.
    Page* find(int code) const;
    template <class T> T* get(int code) const { return dynamic_cast<T*>(find(code)); }
    bool isShown(int code) const;

    // Shows the page (building it first when needed). An exclusive page hides
    // every other exclusive page first. Returns the page shown.
    Page& show(int code, const Page::Args& args = {});
    // Hides the page, or deletes it when it is deleted on close.
    void close(int code);
    // Hides every exclusive page that shows, in registration order.
    void hideExclusive();
    // The exclusive page that shows, or 0.
    int shownExclusive() const;

    void setAreas(juce::Rectangle<int> content, juce::Rectangle<int> window);
    juce::Rectangle<int> contentArea() const { return contentBounds; }

    // Asks every page that exists, one after the other, before the
    // application quits; `proceed` runs once all of them let it go.
    void askBeforeQuitting(std::function<void()> proceed);

    // Runs for every page that exists and shows, in registration order.
    void forEachShown(const std::function<void(Page&)>& fn) const;

    // Called after a page was shown and the layers put back in order, so the
    // owner can put its own frame pieces in front.
    std::function<void()> afterStacking;

private:
    struct Entry
    {
        Registration registration;
        std::unique_ptr<Page> page;
    };
    Entry* entryFor(int code);
    const Entry* entryFor(int code) const;
    juce::Rectangle<int> areaFor(const Entry& e) const;
    void restack(const Entry& shownNow);

    juce::Component& parent;
    UiSession& session;
    Page::Listener& listener;
    std::vector<Entry> entries;
    juce::Rectangle<int> contentBounds, windowBounds;

    JUCE_DECLARE_NON_COPYABLE(PageHost)
};
