#include "core/ObjectTransfer.h"

#include "core/ObjectMessages.h"
#include "model/ObjectKinds.h"

namespace
{
constexpr int nameLength = 20;
// A refusal is the header, "5A 03" and a few bytes of reason, kind and ID.
constexpr size_t maxRefusalLength = 32;
// Wire bytes of an info reply up to its name's end and the 0xF7.
constexpr size_t minInfoReplyLength = 37;
} // namespace

ObjectTransfer::ObjectTransfer(FIFO_Class& m, ObjectStore& s, Sender sender, Listener* l)
    : mailbox(m), t(m.transfer()), store(s), send(std::move(sender)), listener(l)
{
}

int ObjectTransfer::kindForSelector(int selector)
{
    return toren::kindForStoreSelector(selector);
}

void ObjectTransfer::begin(int kind, int firstId, int lastId, int mode)
{
    // Whatever is still queued belongs to an earlier exchange.
    mailbox.clearMessages();
    mailbox.setFinished(false);
    t.active = true;
    t.kind = kind;
    t.currentId = firstId;
    t.fromId = firstId;
    t.toId = lastId;
    t.mode = mode;
    t.offset = 0;
    t.totalSize = 0;
    t.pieceSize = 0;
    t.accumulator.reset();
    std::fill(std::begin(t.name), std::end(t.name), static_cast<juce::uint8>(' '));
    t.nameText.clear();
    t.awaiting = Awaiting::nothing;
    t.attempts = 0;
    t.strayAnswers = 0;
}

void ObjectTransfer::startRead(int kind, int id)
{
    if (kind <= 0 || id < 1)
        return;
    begin(kind, id, id, FIFO_Class::singleMode);
    requestInfo();
}

void ObjectTransfer::startRun(int kind, int firstId, int lastId)
{
    begin(kind, firstId, lastId, FIFO_Class::runMode);
    if (t.currentId > t.toId)
        endRun();
    else
        requestInfo();
}

void ObjectTransfer::cancel()
{
    t.active = false;
    t.awaiting = Awaiting::nothing;
}

void ObjectTransfer::requestInfo()
{
    t.offset = 0;
    t.totalSize = 0;
    t.accumulator.reset();
    t.awaiting = Awaiting::info;
    t.attempts = 0;
    sendOutstanding();
}

void ObjectTransfer::requestPiece(int offset, int size)
{
    t.offset = offset;
    t.pieceSize = size;
    t.awaiting = Awaiting::data;
    t.attempts = 0;
    if (listener != nullptr)
        listener->pieceRequested();
    sendOutstanding();
}

void ObjectTransfer::sendOutstanding()
{
    ++t.attempts;
    if (t.awaiting == Awaiting::info)
        send(ObjectMessages::infoRequest(t.kind, t.currentId));
    else
        send(ObjectMessages::readRequest(t.kind, t.currentId, t.offset, t.pieceSize));
    if (listener != nullptr)
        listener->requestSent();
}

void ObjectTransfer::answered()
{
    t.strayAnswers += juce::jmax(0, t.attempts - 1);
    t.attempts = 0;
}

int ObjectTransfer::answerTimeoutMs(int baseMs) const
{
    // An info reply is about 40 bytes; a data reply carries the packed piece
    // (8 bytes for every 7) and 21 bytes around it.
    const int answerBytes = t.awaiting == Awaiting::data ? t.pieceSize + (t.pieceSize + 6) / 7 + 21 : 40;
    return baseMs + answerBytes * 1000 / slowestLinkBytesPerSecond;
}

ObjectTransfer::Timeout ObjectTransfer::noAnswer()
{
    if (!t.active || t.awaiting == Awaiting::nothing)
        return Timeout::nothingOutstanding;
    if (t.attempts < maxAttempts)
    {
        sendOutstanding();
        if (listener != nullptr)
            listener->requestRepeated(t.attempts);
        return Timeout::repeated;
    }
    // Every send of the request may still be answered.
    t.strayAnswers += t.attempts;
    t.attempts = 0;
    t.awaiting = Awaiting::nothing;
    if (listener != nullptr)
        listener->objectFailed();
    advance();
    return Timeout::gaveUp;
}

void ObjectTransfer::handle(const juce::MemoryBlock& message)
{
    if (!t.active || t.awaiting == Awaiting::nothing)
        return;
    const auto p = ObjectMessages::parse(message);
    const bool sameObject = p.hasKindAndId && p.kind == t.kind && p.id == t.currentId;
    // An object message that does not answer the outstanding request may
    // be the answer to an earlier send of a request that was repeated.
    // (Other instrument messages reach the mailbox too while a transfer runs.)
    const int type = message.getSize() > 4 ? static_cast<const juce::uint8*>(message.getData())[4] : 0;
    const auto notAnAnswer = [&]
    {
        if (t.strayAnswers > 0 &&
            (type == ObjectMessages::messageType || type == ObjectMessages::altMessageType))
            --t.strayAnswers;
    };
    if (!p.valid)
    {
        notAnAnswer();
        return;
    }

    switch (p.subCommand)
    {
        case ObjectMessages::infoReplyCode:
        {
            // The name fills wire bytes 16 to 35: a reply that ends before
            // them was cut short and would store a cut name.
            if (t.awaiting != Awaiting::info || !sameObject || message.getSize() + 1 < minInfoReplyLength)
            {
                notAnAnswer();
                return;
            }
            answered();
            t.totalSize = p.size;
            std::copy(std::begin(p.name), std::end(p.name), std::begin(t.name));
            t.nameText.clear();
            for (auto c : t.name) // 7-bit characters: the parser let no other byte through
                t.nameText += static_cast<char>(c);
            t.accumulator.reset();
            if (t.totalSize == 0)
            {
                // Nothing to read and nothing to store.
                advance();
                return;
            }
            requestPiece(0, juce::jmin(ObjectMessages::maxPieceSize, t.totalSize));
            return;
        }

        case ObjectMessages::dataCode:
        {
            if (t.awaiting != Awaiting::data || !sameObject || p.offset != t.offset)
            {
                notAnAnswer();
                return;
            }
            const int have = static_cast<int>(t.accumulator.getSize());
            const int delivered = static_cast<int>(p.data.size());
            const bool lastPiece = t.offset + p.size >= t.totalSize;
            // The size field must lie within what was asked for, and the data
            // must hold that much: a reply cut short or garbled in its size
            // is no answer. Only the object's last piece may be one byte
            // short, as the instrument's packing may leave it.
            const bool sizeAddsUp = p.size > 0 && p.size <= t.pieceSize &&
                                    (delivered >= p.size || (lastPiece && delivered == p.size - 1));
            if (!sizeAddsUp)
            {
                notAnAnswer();
                return;
            }
            answered();
            const int take = juce::jmin(delivered, p.size, t.totalSize - have);
            t.accumulator.append(p.data.data(), static_cast<size_t>(take));
            const int got = have + take;
            const bool lastPieceAnswered = t.offset + t.pieceSize >= t.totalSize;
            if (got == t.totalSize || (lastPieceAnswered && t.totalSize - got == 1))
            {
                // A one-byte object whose byte never came: nothing to store,
                // as an empty record would empty the local slot.
                if (got == 0)
                    advance();
                else
                    objectDone();
                return;
            }
            requestPiece(got, juce::jmin(ObjectMessages::maxPieceSize, t.totalSize - got));
            return;
        }

        case ObjectMessages::refusalCode:
        {
            // A refusal answers the request outstanding whatever follows its
            // sub-command, unless answers of repeated requests are still to
            // come and this one does not name the object asked for. A long
            // message is no refusal but another answer with a garbled
            // sub-command: taking it would remove the local copy.
            if (message.getSize() > maxRefusalLength)
            {
                notAnAnswer();
                return;
            }
            if (!sameObject && t.strayAnswers > 0)
            {
                --t.strayAnswers;
                return;
            }
            answered();
            const bool pieceRefused = t.awaiting == Awaiting::data;
            t.awaiting = Awaiting::nothing;
            std::fill(std::begin(t.name), std::end(t.name), static_cast<juce::uint8>(' '));
            t.nameText.clear();
            if (pieceRefused)
            {
                // The object exists on the instrument (its info came): it
                // cannot be read now, which says nothing against the local copy.
                if (listener != nullptr)
                    listener->objectFailed();
                advance();
                return;
            }
            store.removeObject(t.kind, t.currentId);
            if (listener != nullptr)
                listener->objectRefused(p.reason);
            advance();
            return;
        }

        default:
            notAnAnswer();
            return;
    }
}

void ObjectTransfer::objectDone()
{
    t.awaiting = Awaiting::nothing;
    const juce::MemoryBlock name(t.name, nameLength);
    if (store.storeObject(t.kind, t.currentId, name, t.accumulator) && listener != nullptr)
        listener->objectStored();
    advance();
}

void ObjectTransfer::advance()
{
    t.awaiting = Awaiting::nothing;
    if (t.mode == FIFO_Class::singleMode)
    {
        t.active = false;
        mailbox.setFinished(true);
        mailbox.setState(FIFO_Class::readFinished);
        mailbox.sendChangeMessage();
        if (listener != nullptr)
            listener->readFinished();
        return;
    }
    ++t.currentId;
    if (t.currentId > t.toId)
        endRun();
    else
        requestInfo();
}

void ObjectTransfer::endRun()
{
    t.active = false;
    t.awaiting = Awaiting::nothing;
    mailbox.setFinished(true);
    mailbox.setState(FIFO_Class::readFinished);
    mailbox.sendChangeMessage();
    if (listener != nullptr)
        listener->runEnded();
}
