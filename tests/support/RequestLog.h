#pragma once

#include "core/dialogs/Page.h"
#include "ui/widgets/EventWord.h"

#include <vector>

namespace toren::test
{
// Listens to a page and keeps every request it reports, in order.
class RequestLog : public Page::Listener
{
public:
    explicit RequestLog(Page& p) : page(p) { page.addPageListener(this); }
    ~RequestLog() override { page.removePageListener(this); }

    void pageRequest(Page&, const PageRequest& request) override { requests.push_back(request); }

    // Everything reported so far, and forgets it.
    std::vector<PageRequest> take()
    {
        auto taken = std::move(requests);
        requests.clear();
        return taken;
    }
    // The same, as the event words they travel in.
    std::vector<EventWord> takeWords()
    {
        std::vector<EventWord> words;
        for (const auto& r : take())
            words.push_back(EventWord::decode(r.encode()));
        return words;
    }
    bool empty() const { return requests.empty(); }
    size_t size() const { return requests.size(); }

    std::vector<PageRequest> requests;

private:
    Page& page;
};
} // namespace toren::test
