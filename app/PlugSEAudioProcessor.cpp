#include "app/PlugSEAudioProcessor.h"

#include "app/PlugSEAudioProcessorEditor.h"
#include "app/PlugSEHostParameter.h"
#include "core/CentralEvent.h"
#include "core/HandlerComp.h"
#include "model/UserFiles.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
bool startsWith(const void* data, size_t size, const char* tag)
{
    const auto length = std::strlen(tag);
    return data != nullptr && size >= length && std::memcmp(data, tag, length) == 0;
}

void put16(juce::uint8* at, int value)
{
    at[0] = (juce::uint8)((value >> 8) & 0xFF);
    at[1] = (juce::uint8)(value & 0xFF);
}
} // namespace

PlugSEAudioProcessor::PlugSEAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
    pendingHostActions.ensureStorageAllocated(pendingActionCapacity);

    auto& state = centralState;
    for (int i = 0; i < state.hostParameters().size(); ++i)
        addParameter(new PlugSEHostParameter(state, i));
    // An LV2 host does not take the defaults of the plug-in's description as
    // values (a host that lists parameters shows 0 until told otherwise): it
    // hears every value once, in batches, after loading.
    const bool tellEveryValue = wrapperType == wrapperType_LV2;
    for (auto* parameter : getParameters())
        announced.push_back(tellEveryValue ? std::numeric_limits<float>::quiet_NaN()
                                           : parameter->getDefaultValue());
    if (tellEveryValue)
    {
        retellAfterStart = true;
        startTimer(announceIntervalMs);
    }
    state.hostParameterNotifier = [this](int index, float normalisedValue)
    {
        if (auto* parameter = getParameters()[index])
        {
            {
                const juce::ScopedLock sl(announceLock);
                if (index >= 0 && static_cast<size_t>(index) < announced.size())
                    announced[static_cast<size_t>(index)] = normalisedValue;
            }
            parameter->sendValueChangedMessageToListeners(normalisedValue);
        }
    };
    // Controller rows are renamed when a channel's program changes; every
    // such change is followed by a notice of the central state, on which the
    // host is told (no polling).
    parameterNamesVersionSeen = state.getParameterNamesVersion();
    state.getNotifier().addChangeListener(this);

    state.openInput(state.settings().getInt(SettingsList::Entry::midiInput));
    state.getOutput().open(state.settings().getInt(SettingsList::Entry::midiOutput));
    state.settings().ensureHostBlock();
}

PlugSEAudioProcessor::~PlugSEAudioProcessor()
{
    centralState.getNotifier().removeChangeListener(this);
    centralState.hostParameterNotifier = nullptr;
    (void)saveStateFile(); // a failed write leaves the previous state file intact
}

// ---- Audio ---------------------------------------------------------------------------

int PlugSEAudioProcessor::sampleRateCode(double sampleRate)
{
    const std::pair<double, int> codes[] = {
        {48000.0, 1}, {88200.0, 2}, {96000.0, 3}, {176400.0, 4}, {192000.0, 5}};
    for (auto [rate, code] : codes)
        if (sampleRate == rate)
            return code;
    return 0;
}

void PlugSEAudioProcessor::prepareToPlay(double sampleRate, int samplesPerBlock)
{
    centralState.setHostAudio(sampleRate, samplesPerBlock, sampleRateCode(sampleRate));
    hostEvents.start();
}

void PlugSEAudioProcessor::releaseResources()
{
    hostEvents.stop();
}

void PlugSEAudioProcessor::processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer& midi)
{
    // No lock here: the message thread holds the processor lock while it
    // queues and takes host actions, and the audio thread must never wait
    // for it. Everything written below is atomic or lock-free.
    if (firstBlockAtMs.load(std::memory_order_relaxed) == 0)
        firstBlockAtMs.store(juce::Time::getMillisecondCounter() | 1u, std::memory_order_relaxed);
    const double rate = getSampleRate();
    if (rate > 0.0 && rate != centralState.getSampleRate())
        centralState.setHostAudio(rate, centralState.getBlockSize(), sampleRateCode(rate));
    for (const auto metadata : midi)
        postHostMidi(metadata.data, metadata.numBytes);
    midi.clear();
}

void PlugSEAudioProcessor::postHostMidi(const juce::uint8* data, int size)
{
    // Runs on the audio thread: the raw bytes are read in place (a message
    // object would copy a long SysEx onto the heap), and the queue only writes
    // into storage reserved in advance, dropping events when it is full.
    if (data == nullptr || size < 2 || data[0] < 0x80 || data[0] >= 0xF0)
        return;
    const int kind = data[0] & 0xF0;
    const int channel = (data[0] & 0x0F) + 1;
    const int d1 = data[1] & 0x7F;
    const int d2 = size > 2 ? data[2] & 0x7F : 0;

    switch (kind)
    {
        case 0x90:
            if (size > 2 && d2 > 0)
            {
                hostEvents.push(CentralEvent::noteOn(channel, d1, d2));
                break;
            }
            [[fallthrough]]; // velocity 0: a note-off
        case 0x80:
            hostEvents.push(CentralEvent::noteOff(channel, d1));
            break;
        case 0xB0:
            if (size < 3 || d1 == 0)
                break;
            if (d1 == 123) // all notes off: a note-off for every note
            {
                hostEvents.pushSeries(CentralEvent::noteOff(channel, 0),
                                      CentralEvent::noteOff(channel, 1) - CentralEvent::noteOff(channel, 0),
                                      128);
                break;
            }
            if (d1 == 32)
                centralState.setHostSideBankLsb(channel - 1, d2);
            hostEvents.push(CentralEvent::controller(channel, d1, d2));
            break;
        case 0xC0:
            centralState.setHostSideProgram(channel - 1, d1);
            hostEvents.push(CentralEvent::programChange(channel, d1));
            break;
        case 0xE0:
            if (size > 2)
                hostEvents.push(CentralEvent::pitchBend(channel, d1 + 128 * d2));
            break;
        default:
            break;
    }
}

const juce::String PlugSEAudioProcessor::getInputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

const juce::String PlugSEAudioProcessor::getOutputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

juce::AudioProcessorEditor* PlugSEAudioProcessor::createEditor()
{
    return new PlugSEAudioProcessorEditor(*this);
}

// ---- Host programs ---------------------------------------------------------------------

void PlugSEAudioProcessor::setCurrentProgram(int index)
{
    if (index < 0 || index >= PlugBank::programCount)
        return;
    currentHostProgram = index;
    if (uiSession.hostProgramDialogOpen)
    {
        // The host program slot dialog shows the choice instead of loading it.
        queueHostAction(actionHostProgramSelected);
        sendChangeMessage();
        return;
    }
    const auto block = centralState.hostProgramBank().program(index);
    centralState.applyHostProgramBlock(block.getData(), block.getSize());
    centralState.resendAppliedState();
}

const juce::String PlugSEAudioProcessor::getProgramName(int index)
{
    return centralState.hostProgramBank().programName(index);
}

void PlugSEAudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    centralState.hostProgramBank().setProgramName(index, newName);
}

void PlugSEAudioProcessor::queueHostAction(juce::uint8 action)
{
    const juce::ScopedLock sl(processorLock);
    if (pendingHostActions.size() < pendingActionCapacity)
        pendingHostActions.add(action);
}

juce::Array<juce::uint8> PlugSEAudioProcessor::takePendingHostActions()
{
    juce::Array<juce::uint8> taken;
    taken.ensureStorageAllocated(pendingActionCapacity);
    {
        // The swap hands the reserved storage to the queue: appending stays
        // allocation-free.
        const juce::ScopedLock sl(processorLock);
        taken.swapWith(pendingHostActions);
    }
    return taken;
}

// ---- State chunks ------------------------------------------------------------------------

void PlugSEAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    destData.reset();
    destData.append(bankChunkTag, std::strlen(bankChunkTag));
    destData.append(chunkVersion, std::strlen(chunkVersion));
    destData.append(centralState.hostProgramBank().bankData().getData(),
                    centralState.hostProgramBank().bankData().getSize());
}

void PlugSEAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // The chunk comes from the host and is not trusted: only its header is
    // checked, and only the bytes it holds are read.
    const auto size = (size_t)juce::jmax(0, sizeInBytes);
    const size_t header = std::strlen(bankChunkTag) + std::strlen(chunkVersion);
    if (!startsWith(data, size, bankChunkTag) || size <= header)
        return;
    centralState.hostProgramBank().overwriteFromStart(static_cast<const juce::uint8*>(data) + header,
                                                      size - header);
}

juce::MemoryBlock PlugSEAudioProcessor::currentProgramChunk()
{
    auto& bank = centralState.hostProgramBank();
    const int current = currentHostProgram.load();
    auto& scratch = bank.scratch();
    scratch = bank.program(current);
    scratch.setSize(PlugBank::blockSize, true);
    auto* b = static_cast<juce::uint8*>(scratch.getData());
    PlugBank::writeName(b, bank.programName(current));

    const auto value = [this](int index) { return centralState.getHostParameter(index); };
    for (int c = 0; c < 16; ++c)
        put16(b + PlugBank::channelProgramOffset + 2 * c,
              value(HostParameterTable::channelIndex(c, HostParameterTable::program)));
    for (const auto& g : PlugBank::globalFields())
    {
        if (g.width == 2)
            put16(b + g.offset, value(g.parameter));
        else
            b[g.offset] = (juce::uint8)value(g.parameter);
    }

    juce::MemoryBlock chunk;
    chunk.append(programChunkTag, std::strlen(programChunkTag));
    chunk.append(chunkVersion, std::strlen(chunkVersion));
    chunk.append(scratch.getData(), scratch.getSize());
    return chunk;
}

bool PlugSEAudioProcessor::applyArrangement(const juce::MemoryBlock& data)
{
    // An arrangement file holds one host program; a whole host program bank
    // is accepted too.
    if (startsWith(data.getData(), data.getSize(), bankChunkTag))
    {
        const size_t header = std::strlen(bankChunkTag) + std::strlen(chunkVersion);
        if (data.getSize() <= header)
            return false;
        setStateInformation(data.getData(), static_cast<int>(data.getSize()));
        return true;
    }
    return applyCurrentProgramChunk(data.getData(), data.getSize());
}

bool PlugSEAudioProcessor::applyCurrentProgramChunk(const void* data, size_t size)
{
    // A chunk too short to hold a whole block is ignored rather than applied
    // in part: half a block would mix two arrangements.
    if (!startsWith(data, size, programChunkTag) || size < (size_t)programChunkSize)
        return false;
    centralState.applyHostProgramBlock(static_cast<const juce::uint8*>(data) + 29, PlugBank::blockSize);
    centralState.resendAppliedState();
    return true;
}

void PlugSEAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& destData)
{
    destData = currentProgramChunk();
}

void PlugSEAudioProcessor::setCurrentProgramStateInformation(const void* data, int sizeInBytes)
{
    applyCurrentProgramChunk(data, (size_t)juce::jmax(0, sizeInBytes));
}

juce::File PlugSEAudioProcessor::stateFile()
{
    return UserFiles::libraryFile(juce::String("preset") + ".torenarr");
}

bool PlugSEAudioProcessor::saveStateFile()
{
    const auto chunk = currentProgramChunk();
    const auto file = stateFile();
    file.getParentDirectory().createDirectory();
    return UserFiles::writeFileAtomically(file, chunk.getData(), chunk.getSize());
}

std::vector<UserFiles::SaveProblem> PlugSEAudioProcessor::saveAll()
{
    std::vector<UserFiles::SaveProblem> problems;
    if (!saveStateFile())
        problems.push_back({stateFile().getFileName(), UserFiles::lastWriteError()});
    for (const auto& p : centralState.saveAll())
        problems.push_back(p);
    return problems;
}

void PlugSEAudioProcessor::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &centralState.getNotifier())
        return;
    announceChangedValues();
    const int version = centralState.getParameterNamesVersion();
    if (version != parameterNamesVersionSeen)
    {
        parameterNamesVersionSeen = version;
        updateHostDisplay(ChangeDetails().withParameterInfoChanged(true));
    }
}

void PlugSEAudioProcessor::announceChangedValues()
{
    const auto& parameters = getParameters();
    std::vector<std::pair<juce::AudioProcessorParameter*, float>> changed;
    bool more = false;
    {
        const juce::ScopedLock sl(announceLock);
        for (size_t i = 0; i < announced.size() && i < static_cast<size_t>(parameters.size()); ++i)
        {
            auto* parameter = parameters[static_cast<int>(i)];
            const float value = parameter->getValue();
            if (value == announced[i])
                continue;
            if (changed.size() == announceBatch)
            {
                more = true;
                break;
            }
            announced[i] = value;
            changed.emplace_back(parameter, value);
        }
    }
    // Outside the lock: a host may call back into the processor.
    for (const auto& [parameter, value] : changed)
        parameter->sendValueChangedMessageToListeners(value);
    if (more || retellAfterStart)
        startTimer(announceIntervalMs);
    else
        stopTimer();
}

void PlugSEAudioProcessor::timerCallback()
{
    const auto firstBlock = firstBlockAtMs.load(std::memory_order_relaxed);
    if (retellAfterStart && firstBlock != 0 && juce::Time::getMillisecondCounter() - firstBlock >= retellAfterStartMs)
    {
        retellAfterStart = false;
        const juce::ScopedLock sl(announceLock);
        std::fill(announced.begin(), announced.end(), std::numeric_limits<float>::quiet_NaN());
    }
    announceChangedValues();
}
