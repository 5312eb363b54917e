/*
 * Delivers SIGINT, SIGTERM and SIGHUP through a signalfd watched by the JUCE Linux event loop, so
 * the quit callback runs on the message thread and not in a signal handler. The signals must
 * already be blocked in every thread for the descriptor to receive them.
 */
#include "app/SignalQuitter.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace
{
sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}
} // namespace

void SignalQuitter::blockTerminationSignals()
{
    const auto set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalQuitter::SignalQuitter(std::function<void()> onQuit) : quit(std::move(onQuit))
{
    const auto set = terminationSignals();
    fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    // If the descriptor cannot be made, nothing is registered, and the destructor skips its
    // cleanup because fd stays below zero.
    if (fd < 0)
        return;
    juce::LinuxEventLoop::registerFdCallback(fd,
                                             [this](int f)
                                             {
                                                 signalfd_siginfo info;
                                                 bool got = false;
                                                 // The descriptor is non-blocking, so this reads
                                                 // until it runs dry, and several queued signals lead
                                                 // to a single quit call.
                                                 while (::read(f, &info, sizeof(info)) ==
                                                        static_cast<ssize_t>(sizeof(info)))
                                                     got = true;
                                                 if (got && quit)
                                                     quit();
                                             });
}

SignalQuitter::~SignalQuitter()
{
    if (fd >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback(fd);
        ::close(fd);
    }
}
