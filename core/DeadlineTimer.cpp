/*
 * Stores an absolute due time and re-arms the timer for the real time still left.
 */
#include "core/DeadlineTimer.h"

#include <cmath>

DeadlineTimer::~DeadlineTimer()
{
    stopTimer();
}

void DeadlineTimer::startDeadline(int milliseconds)
{
    due = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    startTimer(juce::jmax(1, milliseconds));
}

void DeadlineTimer::stopDeadline()
{
    stopTimer();
}

void DeadlineTimer::timerCallback()
{
    const auto left = due - juce::Time::getMillisecondCounterHiRes();
    if (left >= 1.0)
    {
        startTimer(static_cast<int>(std::ceil(left)));
        return;
    }
    // The timer is stopped before the callback, so a deadline started inside deadlineReached stays
    // armed.
    stopTimer();
    deadlineReached();
}
