#include "core/ThreadCheck.h"
#include "core/dialogs/PageHost.h"
#include "core/UiSession.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct NoListener : Page::Listener
{
    void pageRequest(Page&, const PageRequest&) override {}
};
} // namespace

// Page and main-component work belongs to the message thread: the checking
// build stops a call from another thread at once instead of letting it race.
TEST(ThreadCheckDeathTest, PageWorkOffTheMessageThreadStops)
{
#if defined(TOREN_CHECK_THREADS)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    juce::Component parent;
    UiSession session;
    NoListener listener;
    PageHost host(parent, session, listener);
    host.add({7, PageHost::Area::content, true, false, 0, [] { return std::make_unique<Page>(7); }});
    host.show(7); // on the message thread: fine
    EXPECT_DEATH(
        {
            std::thread other([&] { host.close(7); });
            other.join();
        },
        "called off the message thread");
#else
    GTEST_SKIP() << "thread checks are compiled into the sanitizer build";
#endif
}
