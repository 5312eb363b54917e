#include "core/BankObjectStore.h"

#include "model/FactoryData.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"

BankObjectStore::BankObjectStore(ZP8Class& m) : model(m) {}

bool BankObjectStore::storeObject(int kind, int id, const juce::MemoryBlock& name20,
                                  const juce::MemoryBlock& body)
{
    auto* holder = model.holderForKind(kind);
    if (holder == nullptr)
        return false;
    auto& bank = holder->bank();
    if (bank.image().isEmpty())
    {
        auto image = UserFiles::readBankFile(kind);
        if (image.isEmpty())
            image = FactoryData::blankImage(kind);
        holder->loadBank(image);
    }
    if (id < 1 || bank.slotOffset(id) == 0)
        return false;
    bank.replaceRecord(id, name20, body);
    changed.insert(kind);
    return true;
}

void BankObjectStore::removeObject(int kind, int id)
{
    auto* bank = model.bankForKind(kind);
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

bool BankObjectStore::saveChangedKinds()
{
    bool ok = true;
    for (int kind : changed)
    {
        auto* bank = model.bankForKind(kind);
        if (bank != nullptr && !bank->image().isEmpty() && UserFiles::bankFileName(kind).isNotEmpty())
            ok = UserFiles::writeBankFile(kind, bank->image()) && ok;
    }
    changed.clear();
    return ok;
}
