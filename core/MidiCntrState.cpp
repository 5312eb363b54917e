/*
 * Central editor state. It owns the output control, the input port, and a queue whose callback is
 * handleIncoming, plus the device model and the host parameter table. Input arrives on the port's
 * thread in handleIncomingMidiMessage, is queued, and is handled when processPendingInput flushes
 * the queue on the message thread. There, channel messages update host parameters and post events,
 * and SysEx goes to dispatch. Parameter changes apply side effects to the model, update the table,
 * send to the instrument and record an event. Events collect in two capped lists under listLock,
 * and takeEvents takes them all together after the change message wakes its reader.
 */
#include "core/MidiCntrState.h"

#include "core/BankObjectStore.h"
#include "core/CentralEvent.h"
#include "core/EditBufferDumps.h"
#include "core/HandlerComp.h"
#include "core/InstrumentIdentity.h"
#include "core/LiveParameterMessages.h"
#include "core/MidiPortRegistry.h"
#include "core/ObjectMessages.h"
#include "core/ObjectTransfer.h"
#include "core/SysExMessages.h"
#include "core/ThreadCheck.h"
#include "model/FIFO_Class.h"
#include "model/FxChainLayout.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMasterClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/RecordView.h"
#include "model/UserFiles.h"

namespace
{
// Reading past the end yields 0, so header checks on short messages fail instead of reading out of
// range.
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

    // Starting at -1 makes every setChannelProgram(ch, 1) below a real change, so each channel
    // loads program 1 and builds its assignments.
    for (auto& p : channelPrograms)
        p = -1;

    // Writes cut off by a crash leave their temporary files; nothing else
    // would ever remove them.
    (void)UserFiles::removeLeftoverTempFiles();
    settingsList.load();
    currentChannel = 1;

    // Every bank from the user's file or, when there is none, the factory set.
    model.loadBanks();

    // fireNotifier skips a null notifier, so any event posted before this line is only appended to
    // the list.
    notifier = std::make_unique<HandlerComp>();

    for (int ch = 0; ch < 16; ++ch)
        setChannelProgram(ch, 1);
}

std::vector<UserFiles::SaveProblem> MidiCntrState::saveAll()
{
    // One entry is recorded for the settings file and one for each bank problem; an empty result
    // means everything was written.
    std::vector<UserFiles::SaveProblem> problems;
    juce::String whyNot;
    if (!saveSettings(&whyNot))
        problems.push_back({SettingsList::fileName, whyNot});
    for (const auto& p : model.saveBanks())
        problems.push_back(p);
    return problems;
}

void MidiCntrState::reportSaveProblem(const UserFiles::SaveProblem& problem)
{
    {
        // nameLock also guards lastSaveProblem, so getLastSaveProblem never copies it while it is
        // half-written.
        const juce::ScopedLock sl(nameLock);
        lastSaveProblem = problem;
    }
    postEvent(CentralEvent::saveFailed());
}

UserFiles::SaveProblem MidiCntrState::getLastSaveProblem() const
{
    const juce::ScopedLock sl(nameLock);
    return lastSaveProblem;
}

MidiCntrState::~MidiCntrState()
{
    (void)saveSettings();
    // Saving happens while the model and ports still exist. Input is closed before the queue it
    // pushes into is destroyed, and the output is destroyed last.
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
    // Once the capacity is reached, further codes are dropped until takeEvents empties the list.
    if (eventCodes.size() < eventListCapacity)
        eventCodes.add(code);
}

void MidiCntrState::postParameterChange(int index, int value)
{
    const auto item = CentralEvent::parameterChange(index, value);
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
    // Copying and clearing under one lock means no event posted between the two is lost.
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
    // The port is started before it is stored under inputLock.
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
    // The port is stopped after the lock is released, as in the output's close.
    if (old != nullptr)
        old->stop();
}

// ---- Sending ----------------------------------------------------------------------

void MidiCntrState::sendSysEx(const juce::MemoryBlock& bytes)
{
    // An instrument of another version may read any message differently:
    // only the identity request, which tells what is connected, still goes.
    if (versionMismatch && bytes != InstrumentIdentity::request())
        return;
    midiOutput->sendSysEx(bytes);
}

void MidiCntrState::sendToInstrument(const juce::MemoryBlock& payload)
{
    // Each payload is framed with the current deviceId, so it reaches the device that answered the
    // identity request.
    sendSysEx(SysExMessages::frame(payload, deviceId));
}

void MidiCntrState::sendToInstrumentTerminated(const juce::MemoryBlock& body)
{
    sendSysEx(SysExMessages::frameTerminated(body, deviceId));
}

void MidiCntrState::selectInstrumentChannel(int channel)
{
    // The channel sent is the channel kept: a value out of range must not
    // select some other part on the instrument.
    currentChannel = juce::jlimit(0, 15, channel) + 1;
    if (canSend())
        sendSysEx(SysExMessages::channelSelect(currentChannel - 1, deviceId));
}

void MidiCntrState::requestDump(int type, int part, int selector, int index)
{
    sendSysEx(SysExMessages::dumpRequest(type, part, selector, index, deviceId));
}

void MidiCntrState::sendController(int channel, int value)
{
    if (!versionMismatch)
        midiOutput->sendController(channel, value);
}

void MidiCntrState::sendNoteOn(int channel, int note, int velocity)
{
    // Notes of 128 or more are dropped rather than left to the output's mask, which would turn 128
    // into note 0.
    if (note < 128 && !versionMismatch)
        midiOutput->sendNoteOn(channel, note, velocity);
}

void MidiCntrState::sendNoteOff(int channel, int note)
{
    if (note < 128 && !versionMismatch)
        midiOutput->sendNoteOff(channel, note);
}

void MidiCntrState::sendPitchBend(int channel, int value)
{
    if (!versionMismatch)
        midiOutput->sendPitchBend(channel, value);
}

// ---- Identification ---------------------------------------------------------------

void MidiCntrState::requestIdentity()
{
    postEvent(CentralEvent::identityRequested());
    // Cleared before the request goes out, so only a reply arriving after it sets the flag again.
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
    // A reply that does not name the device leaves the previous name.
    if (reply.nameKnown)
    {
        const juce::ScopedLock sl(nameLock);
        deviceName = reply.deviceName;
    }
    // Once an instrument of another version has answered, anything live may
    // reach it, so the flag stays set for the rest of the run.
    if (reply.versionMismatch)
        versionMismatch = true;

    // "Level" of channel 16; sends nothing while the version-mismatch flag is set.
    sendHostParameter(250, -1);

    identified = true;
    // The ports are recorded only while scanning, as the pair that produced this reply.
    if (scanFlag)
    {
        settingsList.setInt(SettingsList::Entry::midiInput, candidateInput.load());
        settingsList.setInt(SettingsList::Entry::midiOutput, candidateOutput.load());
        // Kept at once so that a crash does not lose the ports found; a failed
        // write leaves the old file, and the settings are written again at quit.
        juce::String whyNot;
        if (!saveSettings(&whyNot))
            reportSaveProblem({SettingsList::fileName, whyNot});
    }
    postEvent(CentralEvent::identityAnswered());

    // The instrument's channel programs, reconciled when master block 3 arrives.
    requestDump(4, 0, 3, 0);
}

// ---- Input ----------------------------------------------------------------------------

void MidiCntrState::handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    // Messages with no bytes are ignored here and again in handleIncoming.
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
    // Everything other than channel messages goes through sysexBuffer and is queued only when
    // addPiece reports a complete message.
    if (sysexBuffer.addPiece(data, size, complete))
        inputQueue->push(juce::MidiMessage(complete.getData(), static_cast<int>(complete.getSize()), 0.0));
}

void MidiCntrState::handlePartialSysexMessage(juce::MidiInput*, const juce::uint8*, int, double)
{
    // The bytes passed in are not used; only what takePending hands back is queued.
    juce::MemoryBlock pending;
    if (sysexBuffer.takePending(pending))
        inputQueue->push(juce::MidiMessage(pending.getData(), static_cast<int>(pending.getSize()), 0.0));
}

void MidiCntrState::processPendingInput()
{
    TOREN_ASSERT_MESSAGE_THREAD();
    inputQueue->flush();
}

void MidiCntrState::handleIncoming(const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (data == nullptr || size <= 0)
        return;

    const int status = data[0];
    // Data bytes and system messages (SysEx included) go to dispatch as one block.
    if (status < 0x80 || status >= 0xF0)
    {
        dispatch(juce::MemoryBlock(data, static_cast<size_t>(size)));
        return;
    }

    const int kind = status & 0xF0;
    const int channel = (status & 0x0F) + 1;
    // Missing data bytes read as 0.
    const int d1 = size > 1 ? data[1] : 0;
    const int d2 = size > 2 ? data[2] : 0;

    // Note-offs, note-ons with velocity 0 (which MIDI treats as note-off) and controller 123 (all
    // notes off) are ignored.
    if (kind == 0x80 || (kind == 0x90 && d2 == 0) || (kind == 0xB0 && d1 == 123))
        return;
    if (kind == 0x90)
    {
        // Notes played on the instrument light the mixer's level meters.
        postEvent(CentralEvent::noteOn(channel, d1, d2));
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
        // Pitch bend is rebuilt from its 7-bit halves, d1 low and d2 high; d1 = 0 and d2 = 64 give
        // 8192, the centre.
        postEvent(CentralEvent::pitchBend(channel, d1 | (d2 << 7)));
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
    // Any message that is neither an identity reply nor matched by these header bytes is ignored.
    if (byteAt(message, 2) == 0x41 && byteAt(message, 3) == 0x01)
    {
        // Instrument messages are handled without their leading 0xF0.
        juce::MemoryBlock body(p + 1, static_cast<size_t>(n - 1));
        // While a transfer runs, every instrument message goes to the mailbox and no channel
        // programs are reconciled.
        if (transferMode)
        {
            model.mailbox().deliver(body);
            return;
        }
        handleInstrumentMessage(body);
        // A body of type 4 whose byte 8 is 3 is the master block asked for after identification;
        // once it is applied, the channel programs follow it.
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
    // Messages of the alternate object type are dropped.
    if (type == ObjectMessages::altMessageType)
        return;
    const auto dump = EditBufferDumps::parse(body);
    // A program or multi dump cut short or padded is not taken; the user
    // hears of it (the editor keeps showing what it had).
    if (dump.wrongLength && (dump.type == 2 || dump.type == 11))
        postEvent(CentralEvent::dumpRejected(dump.part + 1, dump.type, dump.selector));
    // A block far larger than any layout uses is not kept either.
    else if (dump.tooLarge)
        postEvent(CentralEvent::dumpRejected(dump.type == 2 ? dump.part + 1 : 0, dump.type, dump.selector));
    // apply is called for every parsed dump, rejected ones included; EditBufferDumps decides what
    // it keeps.
    EditBufferDumps::apply(dump, model);
}

void MidiCntrState::sendDump(int type, int part, int selector, int index, int flag,
                             const juce::MemoryBlock& block)
{
    sendSysEx(EditBufferDumps::dataMessage(type, part, selector, index, flag, block, deviceId));
}

void MidiCntrState::readObject(int kindSelector, int id)
{
    const int kind = ObjectTransfer::kindForSelector(kindSelector);
    // Kind 0 means the selector is unknown; ids start at 1.
    if (kind == 0 || id < 1)
        return;
    // The store and the transfer exist only for this statement. Each payload the transfer produces
    // is framed and sent through sendToInstrument.
    BankObjectStore store(model);
    ObjectTransfer(model.mailbox(), store, [this](const juce::MemoryBlock& p) { sendToInstrument(p); })
        .startRead(kind, id);
}

void MidiCntrState::handleIncomingController(int channel, int controller, int value)
{
    // Bank select MSB is ignored, and the bank LSB (controller 32) is only stored for the next
    // program change.
    if (controller == 0)
        return;
    if (controller == 32)
    {
        instrumentBankLsb[channel - 1] = static_cast<juce::uint8>(value);
        return;
    }
    // The modulation wheel posts an event but writes no table entry.
    if (controller != 1)
        setHostParameterQuiet(HostParameterTable::controllerIndex(channel - 1, controller), value, false);
    postEvent(CentralEvent::instrumentController(channel, controller, value));
}

void MidiCntrState::handleIncomingProgramChange(int channel, int program)
{
    instrumentProgram[channel - 1] = static_cast<juce::uint8>(program);
    // With bank LSB 2 and program 5, the number is 2 * 128 + 5 = 261.
    const int number = instrumentBankLsb[channel - 1] * 128 + program;
    setHostParameterQuiet(HostParameterTable::programIndex(channel - 1), number, false);
    postEvent(CentralEvent::instrumentProgram(channel, number));
}

// ---- Host audio ---------------------------------------------------------------------------

void MidiCntrState::setHostAudio(double rate, int block, int rateCode)
{
    hostSampleRate = rate;
    hostBlockSize = block;
    hostSampleRateCode = rateCode;
}

// ---- Live parameters and host parameters ----------------------------------------------

bool MidiCntrState::canSend() const
{
    // Both the mismatch flag and an open output are needed; each send path checks at least one of
    // them again.
    return !versionMismatch && midiOutput->isOpen();
}

void MidiCntrState::applyParameterSideEffects(int index, int value)
{
    const int channel = hostTable.channel(index);
    // Side effects run before the table is updated, so chainId reads the other chains' current
    // values while the changed chain comes from value.
    const auto chainId = [&](int k) { return hostTable.value(HostParameterTable::channelIndex(channel, k)); };
    switch (hostTable.sendType(index))
    {
        case HostParameterTable::sendChannelProgram:
            setChannelProgram(channel, value);
            break;
        case HostParameterTable::sendInsertChain:
            rebuildChannelAssignments(channel, value, chainId(HostParameterTable::aux1Chain),
                                      chainId(HostParameterTable::aux2Chain));
            break;
        case HostParameterTable::sendAux1Chain:
            rebuildChannelAssignments(channel, chainId(HostParameterTable::insert), value,
                                      chainId(HostParameterTable::aux2Chain));
            break;
        case HostParameterTable::sendAux2Chain:
            rebuildChannelAssignments(channel, chainId(HostParameterTable::insert),
                                      chainId(HostParameterTable::aux1Chain), value);
            break;
        case HostParameterTable::sendMulti:
            // The instrument takes the stored multi into its edit buffer on
            // a select; ours follows (an empty slot leaves it as it was).
            if (value >= 1)
                model.multi().load(model.setupBank().bank(), value);
            break;
        default:
            break;
    }
}

void MidiCntrState::setHostParameter(int index, int value, bool notifyHost)
{
    if (!HostParameterTable::isValidIndex(index))
        return;
    applyParameterSideEffects(index, value);
    if (notifyHost && hostParameterNotifier)
    {
        const int min = hostTable.minimum(index);
        const int span = hostTable.maximum(index) - min;
        // The host gets the value normalised to 0–1. With minimum 0 and maximum 127, value 64
        // gives about 0.504; a zero span sends 0.
        hostParameterNotifier(index, span != 0 ? (float)(value - min) / (float)span : 0.0f);
    }
    hostTable.setValue(index, value);
    sendHostParameter(index, value);
    postParameterChange(index, value);
    fireNotifier();
}

void MidiCntrState::setHostParameterQuiet(int index, int value, bool send)
{
    if (!HostParameterTable::isValidIndex(index))
        return;
    applyParameterSideEffects(index, value);
    hostTable.setValue(index, value);
    if (send)
        sendHostParameter(index, value);
    postParameterChange(index, value);
    fireNotifier();
}

void MidiCntrState::sendHostParameter(int index, int value)
{
    if (versionMismatch || !HostParameterTable::isValidIndex(index))
        return;

    const int channel = hostTable.channel(index);
    const int k = hostTable.position(index);
    const bool perChannel = hostTable.group(index) == HostParameterTable::groupChannel;
    juce::MidiBuffer buffer;

    if (perChannel)
    {
        if (k == HostParameterTable::pan)
            LiveParameterMessages::appendController(buffer, channel, 10, juce::jmax(0, value + 63));
        // These three send nothing, not even what the switch would add.
        if (k == HostParameterTable::fxAlloc || k == HostParameterTable::aux1Out ||
            k == HostParameterTable::aux2Out)
            return;
    }

    switch (hostTable.sendType(index))
    {
        case HostParameterTable::sendAddressed:
        case HostParameterTable::sendInsertChain:
        case HostParameterTable::sendAux1Chain:
        case HostParameterTable::sendAux2Chain:
        {
            LiveParameterMessages::Address a;
            // A channel parameter without an address adds nothing.
            if (perChannel && LiveParameterMessages::channelParameterAddress(k, a))
                sendAddressedRun(channel, a.a1, a.a2, a.a3, a.a4, a.a5, value, buffer);
            break;
        }
        case HostParameterTable::sendChannelProgram:
            // Program and multi selects go out as separate SysEx, not in the buffer, and only
            // while the output is open.
            if (midiOutput->isOpen())
                sendToInstrumentTerminated(LiveParameterMessages::programSelectBody(channel, value));
            break;
        case HostParameterTable::sendMulti:
            if (midiOutput->isOpen())
                sendToInstrumentTerminated(LiveParameterMessages::multiSelectBody(value));
            break;
        case HostParameterTable::sendPlayingMode:
            // Only playing modes 1 and 2 are sent, always addressed to channel 0.
            if (value == 1 || value == 2)
            {
                const auto a = LiveParameterMessages::playingModeAddress();
                sendAddressedRun(0, a.a1, a.a2, a.a3, a.a4, a.a5, value, buffer);
            }
            break;
        case HostParameterTable::sendController:
            LiveParameterMessages::appendController(buffer, channel, hostTable.number(index), value);
            break;
        default:
            break;
    }

    // Everything appended above goes out as one block.
    if (!buffer.isEmpty() && midiOutput->isOpen())
        midiOutput->sendBlock(buffer);
}

void MidiCntrState::sendAddressedRun(int channel, int a1, int a2, int a3, int a4, int a5, int value,
                                     juce::MidiBuffer& buffer)
{
    LiveParameterMessages::appendAddressedRun(buffer, channel, {a1, a2, a3, a4, a5}, value);
    // The address is recorded when the run is appended, whether or not the buffer is later sent.
    lastAddress[0] = channel;
    lastAddress[1] = a1;
    lastAddress[2] = a2;
    lastAddress[3] = a3;
    lastAddress[4] = a4;
    lastAddress[5] = a5;
}

void MidiCntrState::sendAddressed(int channel, int a1, int a2, int a3, int a4, int a5, int value)
{
    if (!canSend())
        return;
    juce::MidiBuffer buffer;
    sendAddressedRun(channel, a1, a2, a3, a4, a5, value, buffer);
    midiOutput->sendBlock(buffer);
}

void MidiCntrState::sendAddressedComposed(int variant, int channel, int a1, int a2, int a3, int a4, int a5,
                                          int value)
{
    // The composition edits the channel's edit buffer even while nothing can
    // be sent, so that editing without an instrument keeps the buffer right.
    auto& edit = model.programEdit(channel);
    const int masterTempo = model.master().tempoField();
    const auto composed = LiveParameterMessages::compose(
        variant, {a1, a2, a3, a4, a5}, value, [&edit](int offset) { return edit.view().u8(offset); },
        masterTempo);
    // A negative editOffset means the composition changes no byte of the edit buffer.
    if (composed.editOffset >= 0)
        edit.setByte(composed.editOffset, composed.editByte);
    // The composed value is sent, not the one passed in.
    sendAddressed(channel, a1, a2, a3, a4, a5, composed.value);
}

void MidiCntrState::setChannelProgram(int channel, int programId)
{
    if (channel < 0 || channel > 15)
        return;
    // exchange stores the new id and returns the old one; asking for the current program again
    // does nothing.
    if (channelPrograms[channel].exchange(programId) == programId)
        return;

    auto& edit = model.programEdit(channel);
    auto& programs = model.programBank();
    // An empty or unnumbered slot leaves the edit buffer unchanged, and its contents still feed
    // the table below.
    if (programId >= 1 && programs.isOccupied(programId))
        edit.loadFromBank(programs, programId);

    // Records shorter than 30 bytes leave the table untouched; the assignments are still rebuilt
    // from whatever the table holds.
    if (programId >= 1 && edit.record().getSize() >= 30)
    {
        const auto set = [&](int k, int v)
        { hostTable.setValue(HostParameterTable::channelIndex(channel, k), v); };
        set(HostParameterTable::insert, edit.insertFx());
        set(HostParameterTable::insertOut, edit.insertOutputSecondary() ? 1 : 0);
        set(HostParameterTable::aux1Chain, edit.aux1Fx());
        set(HostParameterTable::aux1Level, edit.send1Level());
        set(HostParameterTable::aux1Out, edit.aux1PostFader() ? 1 : 0);
        set(HostParameterTable::aux2Chain, edit.aux2Fx());
        set(HostParameterTable::aux2Level, edit.send2Level());
        set(HostParameterTable::aux2Out, edit.aux2PostFader() ? 1 : 0);
        set(HostParameterTable::pan, edit.outPan());
        set(HostParameterTable::level, edit.outGain());
        set(HostParameterTable::program, programId);
    }

    const auto value = [&](int k) { return hostTable.value(HostParameterTable::channelIndex(channel, k)); };
    rebuildChannelAssignments(channel, value(HostParameterTable::insert),
                              value(HostParameterTable::aux1Chain), value(HostParameterTable::aux2Chain));
}

int MidiCntrState::getChannelProgram(int channel) const
{
    return (channel >= 0 && channel < 16) ? channelPrograms[channel].load() : -1;
}

void MidiCntrState::rebuildChannelAssignments(int channel, int insertChain, int aux1Chain, int aux2Chain)
{
    if (channel < 0 || channel > 15)
        return;
    auto& edit = model.programEdit(channel);
    const auto record = edit.view();
    const auto slice = [&](long long offset, long long size)
    {
        // A block with no size, or one not wholly inside the record, becomes empty instead of
        // being read out of range.
        if (size <= 0 || !record.contains(offset, size))
            return juce::MemoryBlock();
        return juce::MemoryBlock(record.data + offset, (size_t)size);
    };
    const auto blockA = slice(edit.blockAOffset(), edit.blockASize());
    const auto blockB = slice(edit.blockBOffset(), edit.blockBSize());

    const auto& chains = model.fxChains();
    edit.virtualParameters().build(blockA, blockB,
                                   {chains.exportParameterList(insertChain),
                                    chains.exportParameterList(aux1Chain),
                                    chains.exportParameterList(aux2Chain)});
    // The program bank keeps its own copy of the channel's table.
    model.programBank().channelTable(channel) = edit.virtualParameters();
    rebuildControllerLists(channel);
}

void MidiCntrState::refreshChannelAssignments(int channel)
{
    if (!juce::isPositiveAndBelow(channel, 16))
        return;
    const auto value = [&](int k) { return hostTable.value(HostParameterTable::channelIndex(channel, k)); };
    rebuildChannelAssignments(channel, value(HostParameterTable::insert),
                              value(HostParameterTable::aux1Chain), value(HostParameterTable::aux2Chain));
}

int MidiCntrState::subsystemOfList(int list)
{
    // Each list index maps to a subsystem code, so list 1 holds subsystem 4; an index out of range
    // gives -1.
    static const int codes[controllerListCount] = {1, 4, 2, 3};
    return juce::isPositiveAndBelow(list, controllerListCount) ? codes[list] : -1;
}

void MidiCntrState::rebuildControllerLists(int channel)
{
    const auto& table = model.programEdit(channel).virtualParameters();
    bool taken[128] = {};
    // Bank select MSB, modulation wheel and bank LSB are reserved; the first row naming any other
    // controller takes it, and later duplicates are skipped.
    taken[0] = taken[1] = taken[32] = true;

    // The whole rebuild holds the lock, so getControllerList sees either the old lists or the new
    // ones.
    const juce::ScopedLock sl(controllerListLock);
    for (auto& counts : controllerCounts)
        counts[channel] = 0;

    for (int row = 0; row < table.assignmentCount(); ++row)
    {
        const auto entry = table.assignment(row);
        // Controller bytes above 127 name no controller (128 marks a
        // description); they would otherwise address another channel's rows.
        if (entry.controller < 0 || entry.controller > 127 || taken[entry.controller])
            continue;
        int list = -1;
        for (int l = 0; l < controllerListCount; ++l)
            if (subsystemOfList(l) == entry.subsystem)
                list = l;
        if (list < 0)
            continue;
        auto& count = controllerCounts[list][channel];
        controllerNumbers[list][channel][count++] = (juce::uint8)entry.controller;
        taken[entry.controller] = true;
        const int controllerRow = HostParameterTable::controllerIndex(channel, entry.controller);
        const auto name = table.parameterName(row);
        if (hostTable.nameId(controllerRow) != name)
        {
            hostTable.setNameId(controllerRow, name);
            // The version is bumped only when a name actually changes.
            ++parameterNamesVersion;
        }
        hostTable.setValue(controllerRow, entry.value);
    }
}

juce::Array<int> MidiCntrState::getControllerList(int channel, int list) const
{
    juce::Array<int> out;
    if (!juce::isPositiveAndBelow(channel, 16) || !juce::isPositiveAndBelow(list, controllerListCount))
        return out;
    const juce::ScopedLock sl(controllerListLock);
    for (int i = 0; i < controllerCounts[list][channel]; ++i)
        out.add(controllerNumbers[list][channel][i]);
    return out;
}

void MidiCntrState::reconcileChannelPrograms()
{
    for (int i = 0; i < 16; ++i)
    {
        const int index = HostParameterTable::channelIndex(i, HostParameterTable::program);
        const int instrument = model.master().entryValue(i);
        // A table value below 1 counts as 1, so an instrument reporting program 1 over a table
        // value of 0 changes nothing.
        const int current = juce::jmax(1, hostTable.value(index));
        // A block too short to hold the channel's entry (or holding 0) names
        // no program; loading "program 0" would only empty the channel.
        if (instrument >= 1 && instrument != current)
            setHostParameterQuiet(index, instrument, false);
    }
}

void MidiCntrState::applyHostProgramBlock(const void* data, size_t size)
{
    auto& scratch = plugBank.scratch();
    // The scratch block is zeroed first, so a short input leaves the rest at 0. Fields are read
    // only when they lie within both the data and the block size.
    scratch.fillWith(0);
    if (data != nullptr)
        scratch.copyFrom(data, 0, juce::jmin(size, scratch.getSize()));
    const toren::RecordView block(data, data != nullptr ? juce::jmin(size, (size_t)PlugBank::blockSize) : 0);

    for (int c = 0; c < 16; ++c)
    {
        const int at = PlugBank::channelProgramOffset + 2 * c;
        if (block.contains(at, 2))
            hostTable.setValue(HostParameterTable::channelIndex(c, HostParameterTable::program),
                               block.u16(at));
    }
    for (const auto& g : PlugBank::globalFields())
        if (block.contains(g.offset, g.width))
            hostTable.setValue(g.parameter, g.width == 2 ? block.u16(g.offset) : block.u8(g.offset));
}

void MidiCntrState::resendAppliedState()
{
    // Mode 0 becomes 1. Mode 1 resends only the mode, mode 2 resends the mode and the multi, and
    // any other mode resends neither.
    if (hostTable.value(HostParameterTable::playingMode) == 0)
        hostTable.setValue(HostParameterTable::playingMode, 1);
    const int mode = hostTable.value(HostParameterTable::playingMode);
    if (mode == 1)
        setHostParameter(HostParameterTable::playingMode, 1, false);
    else if (mode == 2)
    {
        setHostParameter(HostParameterTable::playingMode, 2, false);
        setHostParameterQuiet(HostParameterTable::multi, hostTable.value(HostParameterTable::multi), true);
    }
    for (int c = 0; c < 16; ++c)
    {
        const int index = HostParameterTable::channelIndex(c, HostParameterTable::program);
        // Every channel's program is resent, with the host not notified.
        setHostParameterQuiet(index, hostTable.value(index), true);
    }
    postEvent(CentralEvent::stateReloaded());
}

void MidiCntrState::setHostSideBankLsb(int channel, int value)
{
    // Channels outside 0–15 are ignored.
    if (juce::isPositiveAndBelow(channel, 16))
        hostBankLsb[channel] = (juce::uint8)value;
}

void MidiCntrState::setHostSideProgram(int channel, int program)
{
    if (juce::isPositiveAndBelow(channel, 16))
        hostProgram[channel] = (juce::uint8)program;
}

int MidiCntrState::getHostSideBankLsb(int channel) const
{
    // Channels outside 0–15 read as 0.
    return juce::isPositiveAndBelow(channel, 16) ? hostBankLsb[channel].load() : 0;
}

int MidiCntrState::getHostSideProgram(int channel) const
{
    return juce::isPositiveAndBelow(channel, 16) ? hostProgram[channel].load() : 0;
}
