/*
 * Owns the bank holders for every object kind and the per-channel program edit buffers. It loads
 * all banks at start and writes the changed ones at shutdown. Each load ends in checkFraming,
 * which may mark a user file as damaged and load the built-in set in its place. Kinds whose files
 * are unreadable or damaged are kept in two sets that block writeBank, so those files stay as they
 * are until startAfresh moves them aside. savedEdits records each bank's edits() value at load or
 * at the last save, and saveBanks writes only the banks whose value differs from it or whose file
 * is missing.
 */
#include "model/ZP8Class.h"

#include "model/BankPrefetch.h"
#include "model/FIFO_Class.h"
#include "model/FactoryData.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMasterClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"

ZP8Class::ZP8Class()
{
    // Each object becomes a child component, so the destructor's deleteAllChildren frees all of
    // them.
    auto own = [this](auto* child)
    {
        addChildComponent(child);
        return child;
    };
    fifo = own(new FIFO_Class());
    programs = own(new ObjProgramBankClass());
    for (auto& e : edits)
        e = own(new ObjProgramEditClass());
    setups = own(new ObjSetupBankClass());
    multiEdit = own(new ObjMultiClass());
    chains = own(new ObjFXChainClass());
    masterSettings = own(new ObjMasterClass());

    chains->setEffectTypeTable(FactoryData::effectTypeTable());
}

ZP8Class::~ZP8Class()
{
    deleteAllChildren();
}

ObjProgramEditClass& ZP8Class::programEdit(int channelIndex0to15)
{
    // The channel is clamped: -1 gives channel 0, and anything past the last channel gives the
    // last one.
    return *edits[static_cast<size_t>(juce::jlimit(0, channelCount - 1, channelIndex0to15))];
}

// Some kinds are held by member holders and others by child objects; an unknown kind gives
// nullptr.
ObjBankHolder* ZP8Class::holderForKind(int kindCode)
{
    switch (kindCode)
    {
        case toren::kind::intonation:
            return &intonationHolder;
        case toren::kind::song:
            return &songHolder;
        case toren::kind::keyMap:
            return &keyMapHolder;
        case toren::kind::program:
            return programs;
        case toren::kind::algorithm:
            return &algorithmHolder;
        case toren::kind::multi:
            return setups;
        case toren::kind::fxChain:
            return chains;
        case toren::kind::sample:
            return &sampleHolder;
        case toren::kind::shiftPattern:
            return &shiftHolder;
        case toren::kind::velocityPattern:
            return &velocityHolder;
        case toren::kind::arpeggiator:
            return &arpHolder;
        default:
            return nullptr;
    }
}

ObjectBank* ZP8Class::bankForKind(int kindCode)
{
    auto* holder = holderForKind(kindCode);
    return holder != nullptr ? &holder->bank() : nullptr;
}

void ZP8Class::loadBanks()
{
    // holderForKind is used here without a check, so every kind in the load order must have a
    // holder.
    for (int kind : toren::factoryLoadOrder)
    {
        juce::MemoryBlock image;
        bool unreadable = false;
        // A prefetched image is used when one is ready; otherwise the file is read now.
        if (!BankPrefetch::take(kind, image, unreadable))
            image = BankPrefetch::read(kind, unreadable);
        noteLoaded(kind, unreadable);
        holderForKind(kind)->loadBank(std::move(image));
        checkFraming(kind, unreadable);
        // Recorded after checkFraming, so a built-in set that stands in for a damaged file counts
        // as already saved.
        savedEdits[kind] = holderForKind(kind)->bank().edits();
    }
    multiEdit->load(setups->bank(), 1);
}

void ZP8Class::noteLoaded(int kind, bool userFileUnreadable)
{
    if (userFileUnreadable)
    {
        unreadableFiles.insert(kind);
        juce::Logger::writeToLog("Toren: " + UserFiles::bankFileName(kind) +
                                 " could not be read; the built-in set stands in for it and the file is kept "
                                 "as it is");
    }
    else
        unreadableFiles.erase(kind);
}

bool ZP8Class::writeBank(int kind, juce::String* whyNot)
{
    auto* bank = bankForKind(kind);
    // An empty image is a bank that was never loaded (songs, algorithms, or
    // a run that ended before start-up finished): writing it would only
    // replace the user's file with nothing.
    if (bank == nullptr || bank->image().isEmpty())
        return false;
    if (unreadableFiles.count(kind) != 0)
    {
        if (whyNot != nullptr)
            *whyNot =
                "the file could not be read at start and is kept as it is (move it away to save this bank "
                "there)";
        return false;
    }
    if (damagedFiles.count(kind) != 0)
    {
        if (whyNot != nullptr)
            *whyNot =
                "the file did not hold a whole bank at start and is kept as it is (start this kind afresh "
                "to save this bank there)";
        return false;
    }
    if (!UserFiles::writeBankFile(kind, bank->image()))
    {
        if (whyNot != nullptr)
            *whyNot = UserFiles::lastWriteError();
        return false;
    }
    // Recorded only on success, so a failed write is tried again at the next saveBanks.
    savedEdits[kind] = bank->edits();
    return true;
}

void ZP8Class::frameBank(int kind)
{
    auto* holder = holderForKind(kind);
    // Only a bank that was never loaded is framed; a loaded bank is left as it is. Unlike
    // loadBanks, this reads the user file directly and falls back to a blank image.
    if (holder == nullptr || !holder->bank().image().isEmpty())
        return;
    bool unreadable = false;
    auto image = UserFiles::readBankFile(kind, &unreadable);
    if (image.isEmpty())
        image = FactoryData::blankImage(kind);
    noteLoaded(kind, unreadable);
    holder->loadBank(std::move(image));
    checkFraming(kind, unreadable);
    savedEdits[kind] = holder->bank().edits();
}

void ZP8Class::checkFraming(int kind, bool userFileUnreadable)
{
    auto* holder = holderForKind(kind);
    const auto& bank = holder->bank();
    // Cleared first, so each load decides the damaged state afresh.
    damagedFiles.erase(kind);
    // Stores into slots without a frame are dropped, so a file that frames
    // fewer slots than a bank has would swallow later receives unseen.
    if (userFileUnreadable || bank.framedSlots() == bank.slotCount())
        return;
    const auto file = UserFiles::libraryFile(UserFiles::bankFileName(kind));
    if (!file.existsAsFile() || file.getSize() == 0)
        return; // the stand-in itself was loaded
    damagedFiles.insert(kind);
    juce::Logger::writeToLog("Toren: " + file.getFileName() +
                             " does not hold a whole bank; the built-in set stands in for it and the file is "
                             "kept as it is");
    // The built-in set, or every slot empty for kinds without one.
    auto image = FactoryData::builtInImage(kind);
    if (image.isEmpty())
        image = FactoryData::blankImage(kind);
    holder->loadBank(std::move(image));
}

std::vector<ZP8Class::UnusableFile> ZP8Class::unusableFiles() const
{
    std::vector<UnusableFile> files;
    // Kinds are listed in kind-table order; a kind that is both unreadable and damaged is listed
    // once, as unreadable.
    for (const auto& info : toren::kindTable)
    {
        if (unreadableFiles.count(info.code) != 0)
            files.push_back({info.code, UserFiles::bankFileName(info.code), "it could not be read"});
        else if (damagedFiles.count(info.code) != 0)
            files.push_back({info.code, UserFiles::bankFileName(info.code),
                             "it does not hold a whole bank (cut short, or overwritten with other data)"});
    }
    return files;
}

bool ZP8Class::startAfresh(int kind, juce::String* movedTo, juce::String* whyNot)
{
    const auto say = [whyNot](const juce::String& text)
    {
        if (whyNot != nullptr)
            *whyNot = text;
    };
    if (unreadableFiles.count(kind) == 0 && damagedFiles.count(kind) == 0)
    {
        say("its file is in use and needs no fresh start");
        return false;
    }
    const auto file = UserFiles::libraryFile(UserFiles::bankFileName(kind));
    if (file.exists())
    {
        // Kept beside the bank, never deleted: it may still be the only copy
        // of some of the user's objects.
        auto aside = file.getSiblingFile(file.getFileName() + ".damaged");
        if (aside.exists())
            aside = aside.getNonexistentSibling(false);
        // When the move fails, both flags stay set and nothing else changes.
        if (!file.moveFileTo(aside))
        {
            say("it could not be moved aside to " + aside.getFileName() + ": check that the folder " +
                file.getParentDirectory().getFullPathName() + " is writable");
            return false;
        }
        if (movedTo != nullptr)
            *movedTo = aside.getFileName();
    }
    // The flags must be cleared before writeBank, which refuses blocked kinds. The result is true
    // even when the save fails; the reason then goes to whyNot, and the next saveBanks tries
    // again.
    unreadableFiles.erase(kind);
    damagedFiles.erase(kind);
    juce::String saveProblem;
    if (!writeBank(kind, &saveProblem) && saveProblem.isNotEmpty())
        say("it was moved aside, but the new bank file could not be saved: " + saveProblem);
    return true;
}

std::vector<UserFiles::SaveProblem> ZP8Class::saveBanks()
{
    std::vector<UserFiles::SaveProblem> problems;
    for (const auto& info : toren::kindTable)
    {
        if (!info.writtenAtShutdown)
            continue;
        auto* bank = bankForKind(info.code);
        if (bank == nullptr)
            continue;
        const auto saved = savedEdits.find(info.code);
        // A kind with no recorded value counts as changed.
        const bool changed = saved == savedEdits.end() || saved->second != bank->edits();
        if (changed || !UserFiles::libraryFile(UserFiles::bankFileName(info.code)).existsAsFile())
        {
            // A failed write leaves the previous file intact.
            juce::String whyNot;
            // A refusal without a reason, such as a bank that was never loaded, is not reported.
            if (!writeBank(info.code, &whyNot) && whyNot.isNotEmpty())
                problems.push_back({UserFiles::bankFileName(info.code), whyNot});
        }
    }
    return problems;
}
