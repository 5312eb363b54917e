#pragma once

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

// Functions documented as message-thread only say so with this check. It is
// compiled into the sanitizer and test builds (TOREN_CHECK_THREADS), where a
// call from another thread stops the program at once with the place named;
// release builds pay nothing for it.
#if defined(TOREN_CHECK_THREADS)
#define TOREN_ASSERT_MESSAGE_THREAD()                                                                        \
    do                                                                                                       \
    {                                                                                                        \
        auto* mm = juce::MessageManager::getInstanceWithoutCreating();                                       \
        if (mm != nullptr && !mm->isThisTheMessageThread())                                                  \
        {                                                                                                    \
            std::fprintf(stderr, "%s:%d: called off the message thread\n", __FILE__, __LINE__);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
#else
#define TOREN_ASSERT_MESSAGE_THREAD()                                                                        \
    do                                                                                                       \
    {                                                                                                        \
    } while (false)
#endif
