#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// Common shape of the object holders: a component that is never shown and a
// change broadcaster with an int change code telling listeners what changed.
// The broadcast is asynchronous and coalesced: several changes before the
// callback arrive as one callback carrying the last code.
class ObjHolder : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ObjHolder() = default;
    ~ObjHolder() override = default;

    int getChangeCode() const { return changeCode.load(); }

    // Stores the code, then broadcasts. Callable from any thread.
    void notifyChange(int code)
    {
        changeCode.store(code);
        sendChangeMessage();
    }

private:
    std::atomic<int> changeCode{-1};

    JUCE_DECLARE_NON_COPYABLE(ObjHolder)
};
