#include "core/ObjectTransfer.h"

#include "core/ObjectMessages.h"
#include "model/ObjectKinds.h"

namespace
{
constexpr int nameLength = 20;
}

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
    send(ObjectMessages::infoRequest(t.kind, t.currentId));
    if (listener != nullptr)
        listener->requestSent();
}

void ObjectTransfer::requestPiece(int offset, int size)
{
    t.offset = offset;
    t.pieceSize = size;
    t.awaiting = Awaiting::data;
    if (listener != nullptr)
        listener->pieceRequested();
    send(ObjectMessages::readRequest(t.kind, t.currentId, offset, size));
    if (listener != nullptr)
        listener->requestSent();
}

void ObjectTransfer::handle(const juce::MemoryBlock& message)
{
    if (!t.active || t.awaiting == Awaiting::nothing)
        return;
    const auto p = ObjectMessages::parse(message);
    if (!p.valid)
        return;
    const bool sameObject = p.kind == t.kind && p.id == t.currentId;

    switch (p.subCommand)
    {
        case ObjectMessages::infoReplyCode:
        {
            if (t.awaiting != Awaiting::info || !sameObject)
                return;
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
                return;
            const int have = static_cast<int>(t.accumulator.getSize());
            const int take =
                juce::jmin(static_cast<int>(p.data.size()), p.size, t.pieceSize, t.totalSize - have);
            if (take <= 0)
            {
                // The instrument keeps answering without data: asking again
                // would only repeat it, so this ID is given up untouched.
                t.awaiting = Awaiting::nothing;
                if (listener != nullptr)
                    listener->objectUnreadable();
                advance();
                return;
            }
            t.accumulator.append(p.data.data(), static_cast<size_t>(take));
            const int got = have + take;
            const bool lastPieceAnswered = t.offset + t.pieceSize >= t.totalSize;
            if (got == t.totalSize || (lastPieceAnswered && t.totalSize - got == 1))
            {
                objectDone();
                return;
            }
            requestPiece(got, juce::jmin(ObjectMessages::maxPieceSize, t.totalSize - got));
            return;
        }

        case ObjectMessages::refusalCode:
        {
            // A refusal that names another object answers an earlier request.
            if (p.hasKindAndId && !sameObject)
                return;
            t.awaiting = Awaiting::nothing;
            std::fill(std::begin(t.name), std::end(t.name), static_cast<juce::uint8>(' '));
            t.nameText.clear();
            store.removeObject(t.kind, t.currentId);
            if (listener != nullptr)
                listener->objectRefused(p.reason);
            advance();
            return;
        }

        default:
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
