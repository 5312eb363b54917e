/*
 * Keeps a process-wide list of virtual ports behind one mutex and maps a 1-based port number onto
 * either a framework device index or an entry of that list. Name lists and opens both recount the
 * framework devices on each call, so a number means the same port only while the machine's devices
 * and the virtual list stay unchanged between listing and opening.
 */
#include "core/MidiPortRegistry.h"

#include "core/JuceMidiInPort.h"
#include "core/JuceMidiOutPort.h"

#include <mutex>
#include <vector>

namespace
{
struct Registry
{
    std::mutex lock;
    std::vector<MidiPortRegistry::VirtualPort> ports;
    bool frameworkDevices = true;
};

Registry& registry()
{
    // Function-local static: built on first use.
    static Registry r;
    return r;
}

// Reads frameworkDevices without locking; callers hold registry().lock.
int frameworkInputCount()
{
    return registry().frameworkDevices ? juce::MidiInput::getAvailableDevices().size() : 0;
}

int frameworkOutputCount()
{
    return registry().frameworkDevices ? juce::MidiOutput::getAvailableDevices().size() : 0;
}
} // namespace

void MidiPortRegistry::addVirtualPort(VirtualPort port)
{
    std::lock_guard<std::mutex> l(registry().lock);
    registry().ports.push_back(std::move(port));
}

void MidiPortRegistry::clearVirtualPorts()
{
    std::lock_guard<std::mutex> l(registry().lock);
    registry().ports.clear();
}

void MidiPortRegistry::setFrameworkDevicesEnabled(bool enabled)
{
    std::lock_guard<std::mutex> l(registry().lock);
    registry().frameworkDevices = enabled;
}

juce::StringArray MidiPortRegistry::inputNames()
{
    juce::StringArray names;
    std::lock_guard<std::mutex> l(registry().lock);
    if (registry().frameworkDevices)
        for (const auto& d : juce::MidiInput::getAvailableDevices())
            names.add(d.name);
    for (const auto& p : registry().ports)
        names.add(p.name);
    return names;
}

juce::StringArray MidiPortRegistry::outputNames()
{
    juce::StringArray names;
    std::lock_guard<std::mutex> l(registry().lock);
    if (registry().frameworkDevices)
        for (const auto& d : juce::MidiOutput::getAvailableDevices())
            names.add(d.name);
    for (const auto& p : registry().ports)
        names.add(p.name);
    return names;
}

std::unique_ptr<MidiInPort> MidiPortRegistry::openInput(int portNumber, juce::MidiInputCallback& callback)
{
    if (portNumber <= 0)
        return nullptr;
    std::function<std::unique_ptr<MidiInPort>(juce::MidiInputCallback&)> opener;
    {
        std::lock_guard<std::mutex> l(registry().lock);
        const int frameworkCount = frameworkInputCount();
        // Example: with three framework inputs, port 2 gives framework index 1, while port 5 gives
        // index 4 and so virtual index 1, the second virtual port.
        const int index = portNumber - 1;
        if (index < frameworkCount)
            return JuceMidiInPort::open(index, callback);
        const auto virtualIndex = static_cast<size_t>(index - frameworkCount);
        // A number past the last virtual port opens nothing.
        if (virtualIndex >= registry().ports.size())
            return nullptr;
        // The opener is copied under the lock and called after it is released, so an opener may
        // itself call registry functions without deadlocking on the non-recursive mutex.
        opener = registry().ports[virtualIndex].openInput;
    }
    return opener ? opener(callback) : nullptr;
}

std::unique_ptr<MidiOutPort> MidiPortRegistry::openOutput(int portNumber)
{
    if (portNumber <= 0)
        return nullptr;
    std::function<std::unique_ptr<MidiOutPort>()> opener;
    {
        std::lock_guard<std::mutex> l(registry().lock);
        const int frameworkCount = frameworkOutputCount();
        const int index = portNumber - 1;
        if (index < frameworkCount)
            return JuceMidiOutPort::open(index);
        const auto virtualIndex = static_cast<size_t>(index - frameworkCount);
        if (virtualIndex >= registry().ports.size())
            return nullptr;
        opener = registry().ports[virtualIndex].openOutput;
    }
    // An entry with no output opener yields no port.
    return opener ? opener() : nullptr;
}
