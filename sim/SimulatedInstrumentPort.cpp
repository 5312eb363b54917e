/*
 * Runs the simulated instrument behind a pair of in-process MIDI ports, on a thread of its own.
 * Bytes the system writes are parsed into messages and queued with a due time, and instrument
 * messages and replies are queued the same way for the other direction. One multimap ordered by
 * due time holds both directions; it is guarded by lock and signalled through wake. run takes the
 * earliest due event and either hands it to the TorenSimulator or delivers it to the input slot;
 * the fault settings decide whether replies go out, how late, how fast and in how many pieces.
 * Objects must come from create, because makePort and openOutput rely on shared_from_this.
 */
#include "sim/SimulatedInstrumentPort.h"

#include "core/VirtualMidiInPort.h"
#include "core/VirtualMidiOutPort.h"

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

std::shared_ptr<SimulatedInstrumentPort> SimulatedInstrumentPort::create()
{
    // The constructor is private, so the object always lives in a shared_ptr before
    // shared_from_this is used.
    std::shared_ptr<SimulatedInstrumentPort> port(new SimulatedInstrumentPort());
    port->startThread();
    return port;
}

SimulatedInstrumentPort::SimulatedInstrumentPort() : juce::Thread("Toren simulator link") {}

SimulatedInstrumentPort::~SimulatedInstrumentPort()
{
    // Notifies under the lock so that run's wait sees the exit flag and cannot miss the wake-up;
    // stopThread then waits up to 4 seconds.
    signalThreadShouldExit();
    {
        std::lock_guard<std::mutex> l(lock);
        wake.notify_all();
    }
    stopThread(4000);
}

void SimulatedInstrumentPort::setFaults(const Faults& f)
{
    {
        std::lock_guard<std::mutex> l(lock);
        faults = f;
        // Reseeding on each call makes the piece sizes of split SysEx repeat for the same seed.
        random.setSeed(static_cast<juce::int64>(f.seed));
    }
    // The reply faults are passed to the simulator outside this port's lock.
    TorenSimulator::ReplyFaults replyFaults;
    replyFaults.refuseIds = f.refuseIds;
    replyFaults.wrongIdEvery = f.wrongIdEvery;
    replyFaults.corruptEvery = f.corruptEvery;
    replyFaults.truncateEvery = f.truncateEvery;
    replyFaults.refusalReasonFirst = f.refusalReasonFirst;
    replyFaults.seed = f.seed;
    sim.setReplyFaults(replyFaults);
    sim.setRefuseStores(f.refuseStores);
}

SimulatedInstrumentPort::Faults SimulatedInstrumentPort::getFaults() const
{
    std::lock_guard<std::mutex> l(lock);
    return faults;
}

MidiPortRegistry::VirtualPort SimulatedInstrumentPort::makePort(const juce::String& name)
{
    // A weak reference, so the port list does not keep the port alive; opening after the port is
    // gone gives nullptr.
    std::weak_ptr<SimulatedInstrumentPort> weak = shared_from_this();
    MidiPortRegistry::VirtualPort port;
    port.name = name;
    port.openInput = [weak](juce::MidiInputCallback& cb) -> std::unique_ptr<MidiInPort>
    {
        auto self = weak.lock();
        return self ? self->openInput(cb) : nullptr;
    };
    port.openOutput = [weak]() -> std::unique_ptr<MidiOutPort>
    {
        auto self = weak.lock();
        return self ? self->openOutput() : nullptr;
    };
    return port;
}

std::unique_ptr<MidiInPort> SimulatedInstrumentPort::openInput(juce::MidiInputCallback& callback)
{
    return std::make_unique<VirtualMidiInPort>(slot, callback);
}

std::unique_ptr<MidiOutPort> SimulatedInstrumentPort::openOutput()
{
    // The output port holds a strong reference, so this port lives at least as long as the output
    // port does.
    auto self = shared_from_this();
    return std::make_unique<VirtualMidiOutPort>("simulator", [self](const juce::uint8* d, size_t n)
                                                { self->bytesFromSystem(d, n); });
}

double SimulatedInstrumentPort::wireTimeMs(size_t bytes) const
{
    // A 13-byte message takes 1000 × 13 / 3125 = 4.16 ms on a slow link. faults is read unlocked
    // here, so callers hold lock.
    return faults.slowLink ? 1000.0 * static_cast<double>(bytes) / slowLinkBytesPerSecond : 0.0;
}

void SimulatedInstrumentPort::bytesFromSystem(const juce::uint8* data, size_t size)
{
    bytesIn += static_cast<long long>(size);
    // Feeds are serialised, so a message split across two writes is not mixed with bytes from
    // another thread.
    std::lock_guard<std::mutex> pl(parserLock);
    parser.feed(data, size,
                [this](const juce::MidiMessage& m)
                {
                    Event e;
                    e.toInstrument = true;
                    e.bytes.assign(m.getRawData(), m.getRawData() + m.getRawDataSize());
                    std::lock_guard<std::mutex> l(lock);
                    // A message starts only when the link is free, so messages sent back to back
                    // queue serially: two 13-byte messages sent at 0 on a slow link are due at
                    // 4.16 and 8.32 ms.
                    const double start = juce::jmax(nowMs(), linkToInstrumentFreeAt);
                    linkToInstrumentFreeAt = start + wireTimeMs(e.bytes.size());
                    // The multimap is keyed by due time, and equal keys keep their insertion
                    // order.
                    queue.emplace(linkToInstrumentFreeAt, std::move(e));
                    wake.notify_all();
                });
}

void SimulatedInstrumentPort::sendFromInstrument(const TorenSimulator::Bytes& message)
{
    std::lock_guard<std::mutex> l(lock);
    Event e;
    e.bytes = message;
    const double start = juce::jmax(nowMs(), linkToSystemFreeAt);
    linkToSystemFreeAt = start + wireTimeMs(message.size());
    queue.emplace(linkToSystemFreeAt, std::move(e));
    wake.notify_all();
}

void SimulatedInstrumentPort::userMovesSlider(int channel, int controller, int value)
{
    sendFromInstrument({(juce::uint8)(0xB0 | (channel & 0x0F)), (juce::uint8)(controller & 0x7F),
                        (juce::uint8)(value & 0x7F)});
}

void SimulatedInstrumentPort::userSelectsProgram(int channel, int programId)
{
    sim.setChannelProgram(channel, programId);
    // The bank select LSB (controller 32) comes first, then the program change: ID 300 sends 2,
    // then 44.
    sendFromInstrument({(juce::uint8)(0xB0 | (channel & 0x0F)), 32, (juce::uint8)((programId / 128) & 0x7F)});
    sendFromInstrument({(juce::uint8)(0xC0 | (channel & 0x0F)), (juce::uint8)(programId % 128)});
}

void SimulatedInstrumentPort::userSetsProgramSilently(int channel, int programId)
{
    // Changes only the simulator's state; nothing is sent.
    sim.setChannelProgram(channel, programId);
}

void SimulatedInstrumentPort::sendMasterBlock3()
{
    sendFromInstrument(sim.masterBlock3Dump());
}

bool SimulatedInstrumentPort::waitUntilIdle(int timeoutMs)
{
    // Polls every 2 ms until the deadline.
    const double end = nowMs() + timeoutMs;
    while (nowMs() < end)
    {
        {
            std::lock_guard<std::mutex> l(lock);
            // busy covers an event taken off the queue but not yet handled, which an empty queue
            // alone would miss.
            if (queue.empty() && !busy)
                return true;
        }
        juce::Thread::sleep(2);
    }
    return false;
}

void SimulatedInstrumentPort::run()
{
    while (!threadShouldExit())
    {
        Event event;
        {
            std::unique_lock<std::mutex> l(lock);
            if (queue.empty())
            {
                // Asleep until there is something to carry or the port goes.
                wake.wait(l, [this] { return !queue.empty() || threadShouldExit(); });
                continue;
            }
            const double due = queue.begin()->first;
            const double now = nowMs();
            if (due > now)
            {
                // Sleeps until the head is due, or until a new event arrives that may be due
                // sooner.
                wake.wait_for(l, std::chrono::microseconds(static_cast<juce::int64>((due - now) * 1000.0)));
                continue;
            }
            event = std::move(queue.begin()->second);
            queue.erase(queue.begin());
            busy = true;
        }

        if (event.toInstrument)
        {
            // Counted before handling, so silentAfterMessages of 3 answers messages 1 to 3 only;
            // -1 never goes silent.
            const int count = ++receivedCount;
            // The simulator is called without the port lock held.
            auto replies = sim.handleMessage(event.bytes);
            std::lock_guard<std::mutex> l(lock);
            const bool answering =
                !faults.silent && (faults.silentAfterMessages < 0 || count <= faults.silentAfterMessages);
            if (answering)
            {
                for (auto& reply : replies)
                {
                    // The reply delay is added on top of the link's queue.
                    const double start = juce::jmax(nowMs() + faults.replyDelayMs, linkToSystemFreeAt);
                    linkToSystemFreeAt = start + wireTimeMs(reply.size());
                    Event out;
                    out.bytes = std::move(reply);
                    queue.emplace(linkToSystemFreeAt, std::move(out));
                }
            }
        }
        else
        {
            deliverToSystem(event.bytes);
        }

        // busy is cleared only after the replies are queued, so waitUntilIdle never sees a gap.
        std::lock_guard<std::mutex> l(lock);
        busy = false;
    }
}

void SimulatedInstrumentPort::deliverToSystem(const TorenSimulator::Bytes& bytes)
{
    if (bytes.empty())
        return;
    bytesOut += static_cast<long long>(bytes.size());
    bool split;
    {
        std::lock_guard<std::mutex> l(lock);
        // Only SysEx longer than 2 bytes is split.
        split = faults.splitSysEx && bytes[0] == 0xF0 && bytes.size() > 2;
    }
    if (!split)
    {
        slot->deliver(juce::MidiMessage(bytes.data(), static_cast<int>(bytes.size()), 0.0));
        return;
    }

    // Like a driver that hands SysEx over in buffers: the first piece starts
    // with 0xF0, the following ones are bare continuation bytes.
    size_t offset = 0;
    while (offset < bytes.size())
    {
        int pieceSize;
        {
            std::lock_guard<std::mutex> l(lock);
            // Pieces are 1 to half the message long: a 100-byte message gives pieces of 1 to 50
            // bytes.
            pieceSize = 1 + random.nextInt(juce::jmax(1, static_cast<int>(bytes.size() / 2)));
        }
        // The last piece takes whatever is left, so it may be shorter.
        const auto n = std::min(bytes.size() - offset, static_cast<size_t>(pieceSize));
        slot->deliver(juce::MidiMessage(bytes.data() + offset, static_cast<int>(n), 0.0));
        offset += n;
    }
}
