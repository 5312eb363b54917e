/*
 * Parses each incoming message under one mutex. Three-byte controller messages are either gathered
 * per channel into an addressed run (five address controllers, then a high and a low value half)
 * or stored as plain controller values. A few fixed-length instrument system exclusive messages
 * set the program, multi or current channel. Every applied change is appended to a bounded log
 * that changes() returns, and the getters read the same maps and arrays under the same lock.
 */
#include "sim/InstrumentLiveState.h"

#include <tuple>

namespace
{
// Compares addresses field by field in this order, so the map sorts by channel first.
auto key(const InstrumentLiveState::Address& a)
{
    return std::tie(a.channel, a.a1, a.a2, a.a3, a.a4, a.a5);
}
} // namespace

bool InstrumentLiveState::Address::operator<(const Address& o) const
{
    return key(*this) < key(o);
}

bool InstrumentLiveState::Address::operator==(const Address& o) const
{
    return key(*this) == key(o);
}

InstrumentLiveState::InstrumentLiveState()
{
    // Every channel reports program 1 until a program select or setChannelProgram says otherwise.
    programs.fill(1);
}

bool InstrumentLiveState::apply(const Bytes& m, Change* completedRun)
{
    // Bytes past the end of the message read as 0.
    const auto at = [&](size_t i) -> int { return i < m.size() ? m[i] : 0; };
    std::lock_guard<std::mutex> l(lock);

    if (m.size() == 3 && (at(0) & 0xF0) == 0xB0)
    {
        const int ch = at(0) & 0x0F;
        const int number = at(1);
        const int value = at(2);
        // Each channel has its own run, so runs on different channels may interleave without
        // mixing.
        auto& run = runs[(size_t)ch];
        if (number >= 110 && number <= 114)
            run.address[number - 110] = value;
        else if (number == 118)
            run.valueHigh = value;
        else if (number == 119)
        {
            // The low half completes the run: the parameter takes the value.
            const Address a{
                ch, run.address[0], run.address[1], run.address[2], run.address[3], run.address[4]};
            // The two 7-bit halves give 0 to 16383, shifted to centre on zero: high 64 low 0 gives
            // 0, high 0 low 0 gives -8192, high 127 low 127 gives 8191.
            const int v = run.valueHigh * 128 + value - 8192;
            // The run is not cleared here, so a later low half on its own reuses the last address
            // and high half.
            parameters[a] = v;
            record({Change::addressed, a, v});
            if (completedRun != nullptr)
                *completedRun = {Change::addressed, a, v};
        }
        else
        {
            controllers[(size_t)ch][(size_t)number] = value;
            record({Change::controller, Address{ch, number}, value});
        }
        return true;
    }

    // Only messages with this fixed header, at least 7 bytes and a final F7 are considered; byte 5
    // picks the command, and each command needs its exact length or the message is not applied.
    const bool instrumentSysEx =
        m.size() >= 7 && at(0) == 0xF0 && at(1) == 0x07 && at(2) == 0x41 && at(3) == 0x01 && m.back() == 0xF7;
    if (!instrumentSysEx)
        return false;
    switch (at(5))
    {
        case 0x20:
            if (m.size() == 10)
            {
                const int ch = at(6) & 0x0F;
                // The program ID is built from two 7-bit bytes: 1 and 5 give 133.
                programs[(size_t)ch] = at(7) * 128 + at(8);
                record({Change::programSelect, Address{ch}, programs[(size_t)ch]});
                return true;
            }
            break;
        case 0x11:
            if (m.size() == 9)
            {
                multiId = at(6) * 128 + at(7);
                record({Change::multiSelect, {}, multiId});
                return true;
            }
            break;
        case 0x40:
            if (m.size() == 8)
            {
                channel = at(6) & 0x0F;
                record({Change::channelSelect, Address{channel}, channel});
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

bool InstrumentLiveState::hasParameter(const Address& address) const
{
    std::lock_guard<std::mutex> l(lock);
    return parameters.count(address) > 0;
}

int InstrumentLiveState::parameter(const Address& address) const
{
    std::lock_guard<std::mutex> l(lock);
    const auto it = parameters.find(address);
    // An unset address reads as 0; hasParameter tells it apart from a stored 0.
    return it != parameters.end() ? it->second : 0;
}

int InstrumentLiveState::controller(int ch, int number) const
{
    std::lock_guard<std::mutex> l(lock);
    if (ch < 0 || ch > 15 || number < 0 || number > 127)
        return 0;
    return controllers[(size_t)ch][(size_t)number];
}

int InstrumentLiveState::channelProgram(int ch) const
{
    std::lock_guard<std::mutex> l(lock);
    return (ch >= 0 && ch < 16) ? programs[(size_t)ch] : 0;
}

void InstrumentLiveState::setChannelProgram(int ch, int programId)
{
    std::lock_guard<std::mutex> l(lock);
    if (ch >= 0 && ch < 16)
        programs[(size_t)ch] = programId;
}

int InstrumentLiveState::multi() const
{
    std::lock_guard<std::mutex> l(lock);
    return multiId;
}

int InstrumentLiveState::currentChannel() const
{
    std::lock_guard<std::mutex> l(lock);
    return channel;
}

std::vector<InstrumentLiveState::Change> InstrumentLiveState::changes() const
{
    std::lock_guard<std::mutex> l(lock);
    return log;
}

void InstrumentLiveState::clearChanges()
{
    std::lock_guard<std::mutex> l(lock);
    log.clear();
}

// Called with the lock held; at 100000 entries the oldest 25000 are erased before the new change
// is appended.
void InstrumentLiveState::record(const Change& change)
{
    // A session of mixing must not grow the log for ever: the oldest quarter
    // goes when it is full.
    if (log.size() >= maxLogEntries)
        log.erase(log.begin(), log.begin() + static_cast<long>(maxLogEntries / 4));
    log.push_back(change);
}
