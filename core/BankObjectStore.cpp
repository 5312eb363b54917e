/*
 * Adapts the device model's per-kind banks to the object store: records are stored, removed and
 * read by kind and id. Each changed kind is noted so that saveChangedKinds writes only those bank
 * files.
 */
#include "core/BankObjectStore.h"

#include "model/UserFiles.h"
#include "model/ZP8Class.h"

BankObjectStore::BankObjectStore(ZP8Class& m) : model(m) {}

bool BankObjectStore::storeObject(int kind, int id, const juce::MemoryBlock& name20,
                                  const juce::MemoryBlock& body)
{
    auto* holder = model.holderForKind(kind);
    if (holder == nullptr)
        return false;
    model.frameBank(kind);
    // Framing comes first so that a kind with no bank yet has one. Ids below 1 are refused, and a
    // kind is noted only when its record was actually replaced.
    if (id < 1 || !holder->bank().replaceRecord(id, name20, body))
        return false;
    changed.insert(kind);
    return true;
}

void BankObjectStore::removeObject(int kind, int id)
{
    auto* bank = model.bankForKind(kind);
    // Removing a record that is not there does nothing and does not mark the kind.
    if (bank == nullptr || id < 1 || bank->slotOffset(id) == 0 || bank->recordLength(id) == 0)
        return;
    bank->removeRecord(id);
    changed.insert(kind);
}

juce::MemoryBlock BankObjectStore::objectRecord(int kind, int id) const
{
    auto* bank = model.bankForKind(kind);
    if (bank == nullptr || !bank->isOccupied(id))
        return {};
    const auto* data = bank->recordData(id);
    return data != nullptr ? juce::MemoryBlock(data, static_cast<size_t>(bank->recordLength(id)))
                           : juce::MemoryBlock();
}

bool BankObjectStore::saveChangedKinds(std::vector<UserFiles::SaveProblem>* problems)
{
    bool ok = true;
    for (int kind : changed)
    {
        if (UserFiles::bankFileName(kind).isEmpty())
            continue;
        juce::String whyNot;
        if (!model.writeBank(kind, &whyNot) && whyNot.isNotEmpty())
        {
            ok = false;
            if (problems != nullptr)
                problems->push_back({UserFiles::bankFileName(kind), whyNot});
        }
    }
    // The set is emptied even when a write failed, so a failed kind is not written again until it
    // changes again.
    changed.clear();
    return ok;
}
