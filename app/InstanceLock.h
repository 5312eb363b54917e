#pragma once

#include <juce_core/juce_core.h>

// The standalone application runs once per library folder: two instances on
// the same files would write over each other's saves at quit. The lock is an
// advisory lock on a file in the library folder, held for the life of the
// process and given up by the system when the process ends, however it ends.
class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock();

    // False only when another process holds the folder. When no lock can be
    // taken at all (a folder that cannot be written), the application runs
    // as it always did: true, and `whyNot` says why.
    bool acquire(const juce::File& folder, juce::String* whyNot = nullptr);
    bool isHeld() const { return fd >= 0; }

    static constexpr const char* fileName = ".instance.lock";

private:
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE(InstanceLock)
};
