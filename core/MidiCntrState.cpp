#include "core/MidiCntrState.h"

#include "core/BankObjectStore.h"
#include "core/EditBufferDumps.h"
#include "core/HandlerComp.h"
#include "core/InstrumentIdentity.h"
#include "core/MidiPortRegistry.h"
#include "core/ObjectMessages.h"
#include "core/ObjectTransfer.h"
#include "core/SysExMessages.h"
#include "model/FIFO_Class.h"
#include "model/UserFiles.h"

namespace
{
constexpr int settingsMidiInput = 1;
constexpr int settingsMidiOutput = 2;
constexpr int settingsChannel = 42;
constexpr int appendedSettings = 32;

int byteAt(const juce::MemoryBlock& block, size_t i)
{
    return i < block.getSize() ? static_cast<const juce::uint8*>(block.getData())[i] : 0;
}
} // namespace

MidiCntrState::MidiCntrState()
{
    midiOutput = std::make_unique<MIDI_OUT_Control>();
    inputQueue = std::make_unique<MidiInputQueue>([this](const juce::MidiMessage& m) { handleIncoming(m); });
    eventCodes.ensureStorageAllocated(eventListCapacity);
    parameterChanges.ensureStorageAllocated(eventListCapacity);

    for (auto& p : channelPrograms)
        p = -1;

    settings = UserFiles::loadSettings(&settingsReset);
    for (int i = 0; i < appendedSettings; ++i)
        settings.add("0");

    const int channel = settings[settingsChannel].getIntValue();
    if (channel < 1 || channel > 16 || !settings[settingsChannel].trim().containsOnly("0123456789"))
        settings.set(settingsChannel, "1");
    currentChannel = 1;

    // Every bank from the user's file or, when there is none, the factory set.
    model.loadBanks();

    notifier = std::make_unique<HandlerComp>();

    for (int ch = 0; ch < 16; ++ch)
        setChannelProgram(ch, 1);
}

MidiCntrState::~MidiCntrState()
{
    saveSettings();
    model.saveBanks();
    closeInput();
    inputQueue.reset();
    midiOutput.reset();
}

// ---- Events -------------------------------------------------------------------

void MidiCntrState::postEvent(int code)
{
    appendEvent(code);
    fireNotifier();
}

void MidiCntrState::appendEvent(int code)
{
    const juce::ScopedLock sl(listLock);
    if (eventCodes.size() < eventListCapacity)
        eventCodes.add(code);
}

void MidiCntrState::postParameterChange(int index, int value)
{
    const auto item = (static_cast<juce::int64>(0x10000 + index) << 32) |
                      static_cast<juce::int64>(static_cast<juce::uint32>(value) & 0xFFFFu);
    const juce::ScopedLock sl(listLock);
    if (parameterChanges.size() < eventListCapacity)
        parameterChanges.add(item);
}

void MidiCntrState::fireNotifier()
{
    if (notifier != nullptr)
        notifier->sendChangeMessage();
}

void MidiCntrState::takeEvents(juce::Array<int>& codes, juce::Array<juce::int64>& changes)
{
    const juce::ScopedLock sl(listLock);
    codes.addArray(eventCodes);
    changes.addArray(parameterChanges);
    eventCodes.clearQuick();
    parameterChanges.clearQuick();
}

// ---- Ports ----------------------------------------------------------------------

void MidiCntrState::openInput(int portNumber)
{
    closeInput();
    if (portNumber <= 0)
        return;
    auto port = MidiPortRegistry::openInput(portNumber, *this);
    if (port == nullptr)
        return;
    port->start();
    const juce::ScopedLock sl(inputLock);
    midiInput = std::move(port);
    inputOpen = true;
    inputNumber = portNumber;
}

void MidiCntrState::closeInput()
{
    std::unique_ptr<MidiInPort> old;
    {
        const juce::ScopedLock sl(inputLock);
        old = std::move(midiInput);
        inputOpen = false;
        inputNumber = -1;
    }
    if (old != nullptr)
        old->stop();
}

// ---- Sending ----------------------------------------------------------------------

void MidiCntrState::sendSysEx(const juce::MemoryBlock& bytes)
{
    midiOutput->sendSysEx(bytes);
}

void MidiCntrState::sendToInstrument(const juce::MemoryBlock& payload)
{
    sendSysEx(SysExMessages::frame(payload, deviceId));
}

void MidiCntrState::sendToInstrumentTerminated(const juce::MemoryBlock& body)
{
    sendSysEx(SysExMessages::frameTerminated(body, deviceId));
}

void MidiCntrState::selectInstrumentChannel(int channel)
{
    currentChannel = juce::jlimit(0, 15, channel) + 1;
    if (midiOutput->isOpen())
        sendSysEx(SysExMessages::channelSelect(channel, deviceId));
}

void MidiCntrState::requestDump(int type, int part, int selector, int index)
{
    sendSysEx(SysExMessages::dumpRequest(type, part, selector, index, deviceId));
}

void MidiCntrState::sendController(int channel, int value)
{
    midiOutput->sendController(channel, value);
}

void MidiCntrState::sendNoteOn(int channel, int note, int velocity)
{
    if (note < 128)
        midiOutput->sendNoteOn(channel, note, velocity);
}

void MidiCntrState::sendNoteOff(int channel, int note)
{
    if (note < 128)
        midiOutput->sendNoteOff(channel, note);
}

void MidiCntrState::sendPitchBend(int channel, int value)
{
    midiOutput->sendPitchBend(channel, value);
}

// ---- Identification ---------------------------------------------------------------

void MidiCntrState::requestIdentity()
{
    postEvent(0x04000000);
    identified = false;
    sendSysEx(InstrumentIdentity::request());
}

void MidiCntrState::setCandidatePorts(int input, int output)
{
    candidateInput = input;
    candidateOutput = output;
}

juce::String MidiCntrState::getDeviceName() const
{
    const juce::ScopedLock sl(nameLock);
    return deviceName;
}

void MidiCntrState::handleIdentityReply(const juce::uint8* message, int size)
{
    const auto reply = InstrumentIdentity::parseReply(message, size);
    if (reply.nameKnown)
    {
        const juce::ScopedLock sl(nameLock);
        deviceName = reply.deviceName;
    }
    if (reply.versionMismatch)
        versionMismatch = true;

    // "Level" of channel 16; sends nothing while the version-mismatch flag is set.
    sendHostParameter(250, -1);

    identified = true;
    if (scanFlag)
    {
        setSetting(settingsMidiInput, juce::String(candidateInput.load()));
        setSetting(settingsMidiOutput, juce::String(candidateOutput.load()));
        saveSettings();
    }
    postEvent(0x03000000);

    // The instrument's channel programs, reconciled when master block 3 arrives.
    requestDump(4, 0, 3, 0);
}

// ---- Input ----------------------------------------------------------------------------

void MidiCntrState::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (data == nullptr || size <= 0)
        return;

    // Channel messages go on as they are; SysEx is reassembled here, on the
    // input thread, and handed on once complete.
    if (data[0] >= 0x80 && data[0] < 0xF0)
    {
        inputQueue->push(message);
        return;
    }
    juce::MemoryBlock complete;
    if (sysexBuffer.addPiece(data, size, complete))
        inputQueue->push(juce::MidiMessage(complete.getData(), static_cast<int>(complete.getSize()), 0.0));
}

void MidiCntrState::handlePartialSysexMessage(juce::MidiInput*, const juce::uint8*, int, double)
{
    juce::MemoryBlock pending;
    if (sysexBuffer.takePending(pending))
        inputQueue->push(juce::MidiMessage(pending.getData(), static_cast<int>(pending.getSize()), 0.0));
}

void MidiCntrState::processPendingInput()
{
    inputQueue->flush();
}

void MidiCntrState::handleIncoming(const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (data == nullptr || size <= 0)
        return;

    const int status = data[0];
    if (status < 0x80 || status >= 0xF0)
    {
        dispatch(juce::MemoryBlock(data, static_cast<size_t>(size)));
        return;
    }

    const int kind = status & 0xF0;
    const int channel = (status & 0x0F) + 1;
    const int d1 = size > 1 ? data[1] : 0;
    const int d2 = size > 2 ? data[2] : 0;

    if (kind == 0x80 || (kind == 0x90 && d2 == 0) || (kind == 0xB0 && d1 == 123))
        return;
    if (kind == 0x90)
    {
        // Notes played on the instrument light the mixer's level meters.
        postEvent(static_cast<int>(0x90000000u + static_cast<unsigned>(channel) * 0x10000u +
                                   static_cast<unsigned>(d1) * 256u + static_cast<unsigned>(d2)));
        return;
    }
    if (kind == 0xB0)
    {
        handleIncomingController(channel, d1, d2);
        return;
    }
    if (kind == 0xC0)
    {
        handleIncomingProgramChange(channel, d1);
        return;
    }
    if (kind == 0xE0)
    {
        const int bend = d1 | (d2 << 7);
        postEvent(static_cast<int>(0xE0000000u + static_cast<unsigned>(channel) * 0x10000u +
                                   static_cast<unsigned>(bend)));
    }
    // Aftertouch: nothing to do.
}

void MidiCntrState::dispatch(const juce::MemoryBlock& message)
{
    const auto* p = static_cast<const juce::uint8*>(message.getData());
    const int n = static_cast<int>(message.getSize());

    if (InstrumentIdentity::isReply(p, n))
    {
        handleIdentityReply(p, n);
        return;
    }
    if (byteAt(message, 2) == 0x41 && byteAt(message, 3) == 0x01)
    {
        // Instrument messages are handled without their leading 0xF0.
        juce::MemoryBlock body(p + 1, static_cast<size_t>(n - 1));
        if (transferMode)
        {
            model.mailbox().deliver(body);
            return;
        }
        handleInstrumentMessage(body);
        if (!transferMode && body.getSize() >= 10 && byteAt(body, 4) == 4 && byteAt(body, 8) == 3)
            reconcileChannelPrograms();
    }
}

void MidiCntrState::handleInstrumentMessage(const juce::MemoryBlock& body)
{
    // Object messages go to the mailbox; the edit-buffer and master dumps are
    // routed into the device model's holders.
    const int type = byteAt(body, 4);
    if (type == ObjectMessages::messageType)
    {
        model.mailbox().deliver(body);
        return;
    }
    if (type == ObjectMessages::altMessageType)
        return;
    EditBufferDumps::apply(EditBufferDumps::parse(body), model);
}

void MidiCntrState::sendDump(int type, int part, int selector, int index, int flag,
                             const juce::MemoryBlock& block)
{
    sendSysEx(EditBufferDumps::dataMessage(type, part, selector, index, flag, block, deviceId));
}

void MidiCntrState::readObject(int kindSelector, int id)
{
    const int kind = ObjectTransfer::kindForSelector(kindSelector);
    if (kind == 0 || id < 1)
        return;
    BankObjectStore store(model);
    ObjectTransfer(model.mailbox(), store, [this](const juce::MemoryBlock& p) { sendToInstrument(p); })
        .startRead(kind, id);
}

void MidiCntrState::startRun(int kind, int firstId, int lastId)
{
    BankObjectStore store(model);
    ObjectTransfer(model.mailbox(), store, [this](const juce::MemoryBlock& p) { sendToInstrument(p); })
        .startRun(kind, firstId, lastId);
}

void MidiCntrState::handleIncomingController(int channel, int controller, int value)
{
    if (controller == 0)
        return;
    if (controller == 32)
    {
        instrumentBankLsb[channel - 1] = static_cast<juce::uint8>(value);
        return;
    }
    if (controller != 1)
        setHostParameterQuiet(256 + (channel - 1) * 128 + controller, value, false);
    postEvent(0x0B000000 + (channel - 1) * 0x100000 + controller * 128 + value);
}

void MidiCntrState::handleIncomingProgramChange(int channel, int program)
{
    instrumentProgram[channel - 1] = static_cast<juce::uint8>(program);
    const int number = instrumentBankLsb[channel - 1] * 128 + program;
    setHostParameterQuiet((channel - 1) * 16 + 11, number, false);
    postEvent(0x0C000000 + (channel - 1) * 0x100000 + number);
}

// ---- Settings ---------------------------------------------------------------------------

juce::String MidiCntrState::getSetting(int index) const
{
    const juce::ScopedLock sl(settingsLock);
    return settings[index];
}

void MidiCntrState::setSetting(int index, const juce::String& value)
{
    const juce::ScopedLock sl(settingsLock);
    if (index >= 0 && index < settings.size())
        settings.set(index, value);
}

juce::StringArray MidiCntrState::getSettings() const
{
    const juce::ScopedLock sl(settingsLock);
    return settings;
}

bool MidiCntrState::saveSettings()
{
    return UserFiles::saveSettings(getSettings());
}

// ---- Live parameters and host parameters ----------------------------------------------
// Minimal versions; the host-parameter layer completes them.

void MidiCntrState::setHostParameter(int index, int value, bool)
{
    sendHostParameter(index, value);
    postParameterChange(index, value);
    fireNotifier();
}

void MidiCntrState::setHostParameterQuiet(int index, int value, bool send)
{
    if (send)
        sendHostParameter(index, value);
    postParameterChange(index, value);
    fireNotifier();
}

void MidiCntrState::sendHostParameter(int, int) {}

void MidiCntrState::sendAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    if (versionMismatch || !midiOutput->isOpen())
        return;
    const int ch = juce::jlimit(0, 15, channel) + 1;
    const int v = juce::jlimit(0, 16383, value + 8192);
    const int controllers[7][2] = {{110, a1}, {111, a2},      {112, a3},     {113, a4},
                                   {114, a5}, {118, v / 128}, {119, v % 128}};
    juce::MidiBuffer buffer;
    for (const auto& c : controllers)
        buffer.addEvent(juce::MidiMessage::controllerEvent(ch, c[0], c[1] & 0x7F), 0);
    lastAddress[0] = channel;
    lastAddress[1] = a1;
    lastAddress[2] = a2;
    lastAddress[3] = a3;
    lastAddress[4] = a4;
    lastAddress[5] = a5;
    midiOutput->sendBlock(buffer);
}

void MidiCntrState::sendAddressedComposed(int, int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    sendAddressed(channel, a1, a2, a3, a4, a5, value);
}

void MidiCntrState::setChannelProgram(int channel, int programId)
{
    if (channel < 0 || channel > 15)
        return;
    channelPrograms[channel] = programId;
}

int MidiCntrState::getChannelProgram(int channel) const
{
    return (channel >= 0 && channel < 16) ? channelPrograms[channel].load() : -1;
}

void MidiCntrState::reconcileChannelPrograms() {}
