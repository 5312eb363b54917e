#pragma once

#include <functional>

// Turns SIGINT and SIGTERM into the application's own quit, run on the message
// thread, so that closing the terminal or logging out runs the normal
// teardown and saves every file.
class SignalQuitter
{
public:
    // Must run before any thread starts, so that no thread takes the signals
    // with their default (terminating) action.
    static void blockTerminationSignals();

    explicit SignalQuitter(std::function<void()> onQuit);
    ~SignalQuitter();

private:
    int fd = -1;
    std::function<void()> quit;
};
