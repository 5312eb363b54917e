#include "sim/TorenSimulator.h"

#include "core/Packing.h"

namespace
{
struct ModelRow
{
    const char* name;
    TorenSimulator::Identity identity;
};

const ModelRow modelRows[] = {
    {"toren", {0x41, 0x00, 0x01, 0x00}}, {"se", {0x42, 0x00, 0x01, 0x00}},
    {"zp8", {0x00, 0x40, 0x00, 64}},     {"zp8le", {0x00, 0x40, 0x00, 10}},
    {"zp8k", {0x00, 0x40, 0x00, 15}},    {"rl4", {0x00, 0x40, 0x00, 11}},
    {"rl5", {0x00, 0x40, 0x00, 16}},     {"orvan", {0x00, 0x40, 0x00, 19}},
    {"unknown", {0x00, 0x40, 0x00, 33}}, {"mismatch", {0x41, 0x00, 0x02, 0x00}},
};

bool isInstrumentMessage(const TorenSimulator::Bytes& m)
{
    return m.size() >= 7 && m[0] == 0xF0 && m[1] == 0x07 && m[2] == 0x41 && m[3] == 0x01;
}
} // namespace

bool TorenSimulator::identityForModel(const juce::String& model, Identity& result)
{
    for (const auto& row : modelRows)
        if (model.equalsIgnoreCase(row.name))
        {
            result = row.identity;
            return true;
        }
    return false;
}

juce::StringArray TorenSimulator::modelNames()
{
    juce::StringArray names;
    for (const auto& row : modelRows)
        names.add(row.name);
    return names;
}

TorenSimulator::TorenSimulator()
{
    for (int ch = 0; ch < 16; ++ch)
        channelPrograms[ch] = 1;
}

void TorenSimulator::setIdentity(const Identity& i)
{
    std::lock_guard<std::mutex> l(lock);
    identity = i;
}

TorenSimulator::Identity TorenSimulator::getIdentity() const
{
    std::lock_guard<std::mutex> l(lock);
    return identity;
}

void TorenSimulator::setChannelProgram(int channel, int programId)
{
    liveState.setChannelProgram(channel, programId);
    std::lock_guard<std::mutex> l(lock);
    if (channel >= 0 && channel < 16)
        channelPrograms[channel] = programId;
}

int TorenSimulator::getChannelProgram(int channel) const
{
    std::lock_guard<std::mutex> l(lock);
    return (channel >= 0 && channel < 16) ? channelPrograms[channel] : 0;
}

std::vector<TorenSimulator::Bytes> TorenSimulator::received() const
{
    std::lock_guard<std::mutex> l(lock);
    return log;
}

void TorenSimulator::clearReceived()
{
    std::lock_guard<std::mutex> l(lock);
    log.clear();
}

TorenSimulator::Bytes TorenSimulator::identityReply() const
{
    std::lock_guard<std::mutex> l(lock);
    return {0xF0,
            0x7E,
            0x00,
            0x06,
            0x02,
            0x07,
            static_cast<juce::uint8>(identity.familyLow),
            static_cast<juce::uint8>(identity.familyHigh),
            static_cast<juce::uint8>(identity.memberLow),
            static_cast<juce::uint8>(identity.memberHigh),
            0x01,
            0x00,
            0x09,
            0x00,
            0xF7};
}

TorenSimulator::Bytes TorenSimulator::masterBlock3() const
{
    std::lock_guard<std::mutex> l(lock);
    Bytes block(200, 0);
    for (int ch = 0; ch < 16; ++ch)
    {
        block[static_cast<size_t>(8 * ch + 2)] = static_cast<juce::uint8>((channelPrograms[ch] >> 8) & 0xFF);
        block[static_cast<size_t>(8 * ch + 3)] = static_cast<juce::uint8>(channelPrograms[ch] & 0xFF);
    }
    return block;
}

TorenSimulator::Bytes TorenSimulator::masterBlock3Dump() const
{
    Bytes dump = {0xF0, 0x07, 0x41, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01};
    const auto block = masterBlock3();
    const auto packed = Packing::pack(block.data(), block.size());
    dump.insert(dump.end(), packed.begin(), packed.end());
    return dump;
}

std::vector<TorenSimulator::Bytes> TorenSimulator::handleMessage(const Bytes& message)
{
    {
        std::lock_guard<std::mutex> l(lock);
        log.push_back(message);
    }

    std::vector<Bytes> replies;
    const auto at = [&](size_t i) -> int { return i < message.size() ? message[i] : 0; };

    // Universal identity request F0 7E <any> 06 01 F7.
    if (at(0) == 0xF0 && at(1) == 0x7E && at(3) == 0x06 && at(4) == 0x01)
    {
        replies.push_back(identityReply());
        return replies;
    }

    if (liveState.apply(message))
    {
        // A program select changes what master block 3 reports.
        if (at(0) == 0xF0 && at(5) == 0x20)
            setChannelProgram(at(6) & 0x0F, liveState.channelProgram(at(6) & 0x0F));
        return replies;
    }

    if (!isInstrumentMessage(message))
        return replies;

    const int type = at(5);
    if (message.size() == 13 && at(11) == 0)
    {
        // An edit-buffer or master request.
        if (type == 4 && at(9) == 3)
            replies.push_back(masterBlock3Dump());
    }
    return replies;
}
