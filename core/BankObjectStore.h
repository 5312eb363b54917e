#pragma once

#include "core/ObjectTransfer.h"
#include "model/UserFiles.h"

#include <set>

class ZP8Class;

// The device model's object banks as the store of object transfers.
//
// Kinds without a built-in image (songs, algorithms, samples) have no bank
// until the first object of theirs arrives: the bank is then framed from the
// user's bank file, or with every slot empty, so that the object is kept
// rather than dropped for want of a frame.
class BankObjectStore : public ObjectStore
{
public:
    explicit BankObjectStore(ZP8Class& model);

    bool storeObject(int kind, int id, const juce::MemoryBlock& name20,
                     const juce::MemoryBlock& body) override;
    void removeObject(int kind, int id) override;
    juce::MemoryBlock objectRecord(int kind, int id) const override;

    // Kinds whose bank was changed since construction (or the last save).
    const std::set<int>& changedKinds() const { return changed; }

    // Writes the bank file of every changed kind that has one, each file
    // replaced atomically. Returns false when a write failed; the files and
    // reasons go to `problems` when given.
    [[nodiscard]] bool saveChangedKinds(std::vector<UserFiles::SaveProblem>* problems = nullptr);

private:
    ZP8Class& model;
    std::set<int> changed;
};
