#include "app/InstanceLock.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

InstanceLock::~InstanceLock()
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    if (fd >= 0)
        ::close(fd);
#endif
}

bool InstanceLock::acquire(const juce::File& folder, juce::String* whyNot)
{
    if (fd >= 0)
        return true;
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // The first start of all creates the folder; a later one finds it.
    (void)folder.createDirectory();
    const auto path = folder.getChildFile(fileName).getFullPathName();
    const int f = ::open(path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (f < 0)
    {
        // Without a lock file there is no telling: run, as before.
        if (whyNot != nullptr)
            *whyNot = juce::String(std::strerror(errno));
        return true;
    }
    if (::flock(f, LOCK_EX | LOCK_NB) != 0)
    {
        if (whyNot != nullptr)
            *whyNot = juce::String(std::strerror(errno));
        ::close(f);
        return false;
    }
    fd = f;
    return true;
#else
    juce::ignoreUnused(folder, whyNot);
    return true;
#endif
}
