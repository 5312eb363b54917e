/*
 * Parses texts such as "Programs:5-9" into a kind and ID range, gathers occupied bank objects as
 * name and body for the .syx encoder, and writes them to a file, with a message in words either
 * way. Import is three steps sharing one Result: readForImport loads and decodes without touching
 * a bank, storeImported puts each object in through a BankObjectStore, and finishImport saves the
 * changed bank files and composes the message. importFrom runs all three in turn on the calling
 * thread.
 */
#include "core/SysExLibrarian.h"

#include "core/BankObjectStore.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"

namespace
{
// Only kinds with a slot and a non-empty label have a bank; kindNames, kindCodes and parseRange
// all filter by this, so the names offered are exactly the names parsed.
bool hasBank(const toren::KindInfo& k)
{
    return k.slots > 0 && k.label != nullptr && k.label[0] != 0;
}

juce::String labelOf(int kind)
{
    // Falls back to the kind's number when the table has no entry or no label, so a message never
    // shows an empty name.
    const auto* info = toren::kindInfo(kind);
    return info != nullptr && info->label != nullptr ? juce::String(info->label) : juce::String(kind);
}

juce::String rangeText(const SysExLibrarian::Range& r)
{
    return labelOf(r.kind) + " " + juce::String(r.first) + "-" + juce::String(r.last);
}

// Digits only: "12a" is not taken for 12.
bool parseId(const juce::String& text, int& value)
{
    const auto t = text.trim();
    // At most six digits keeps the value far inside int before getIntValue; signs, inner spaces
    // and letters are refused.
    if (t.isEmpty() || t.length() > 6 || !t.containsOnly("0123456789"))
        return false;
    value = t.getIntValue();
    return true;
}
} // namespace

juce::StringArray SysExLibrarian::kindNames()
{
    juce::StringArray names;
    for (const auto& k : toren::kindTable)
        if (hasBank(k))
            names.add(k.label);
    return names;
}

juce::Array<int> SysExLibrarian::kindCodes()
{
    juce::Array<int> codes;
    // Same table and same filter as kindNames, so index i of both arrays names the same kind.
    for (const auto& k : toren::kindTable)
        if (hasBank(k))
            codes.add(k.code);
    return codes;
}

bool SysExLibrarian::parseRange(const juce::String& text, Range& range, juce::String& error)
{
    const auto name = text.upToFirstOccurrenceOf(":", false, false).trim();
    const toren::KindInfo* found = nullptr;
    for (const auto& k : toren::kindTable)
        if (hasBank(k) && name.equalsIgnoreCase(k.label))
            found = &k;
    if (found == nullptr)
    {
        error = "\"" + name + "\" is not a kind of object; use one of: " + kindNames().joinIntoString(", ");
        return false;
    }
    // Without a colon the range is the whole bank: for a kind of 128 slots, "Programs" gives first
    // 1, last 128.
    range = {found->code, 1, found->slots};
    if (text.containsChar(':'))
    {
        const auto span = text.fromFirstOccurrenceOf(":", false, false);
        int first = 0, last = 0;
        // A span without a dash is one ID: "Programs:5" gives first = last = 5.
        const bool single = !span.containsChar('-');
        const bool parsed = single ? parseId(span, first)
                                   : parseId(span.upToFirstOccurrenceOf("-", false, false), first) &&
                                         parseId(span.fromFirstOccurrenceOf("-", false, false), last);
        if (single)
            last = first;
        // Refused unless 1 <= first <= last <= slots.
        if (!parsed || first < 1 || last < first || last > found->slots)
        {
            error = "\"" + span + "\" is not a range of IDs: write FIRST-LAST with 1 <= FIRST <= LAST <= " +
                    juce::String(found->slots);
            return false;
        }
        range.first = first;
        range.last = last;
    }
    return true;
}

std::vector<SysExFile::Object> SysExLibrarian::collect(ZP8Class& model, const Range& range)
{
    juce::Array<int> ids;
    if (const auto* bank = model.bankForKind(range.kind))
    {
        // A last of 0 or less means the whole bank, a larger last is cut to the bank's size, and
        // first is raised to 1. A kind without a bank gives no IDs, so the overload below returns
        // nothing.
        const int last = range.last > 0 ? juce::jmin(range.last, bank->slots()) : bank->slots();
        for (int id = juce::jmax(1, range.first); id <= last; ++id)
            ids.add(id);
    }
    return collect(model, range.kind, ids);
}

std::vector<SysExFile::Object> SysExLibrarian::collect(ZP8Class& model, int kind, const juce::Array<int>& ids)
{
    std::vector<SysExFile::Object> objects;
    const auto* bank = model.bankForKind(kind);
    if (bank == nullptr)
        return objects;
    for (const int id : ids)
    {
        // IDs outside the bank or at empty slots are skipped silently, so the result may be
        // shorter than ids.
        if (id < 1 || id > bank->slots() || !bank->isOccupied(id))
            continue;
        const auto record = bank->recordBytes(id);
        const auto* bytes = static_cast<const char*>(record.getData());
        SysExFile::Object o;
        o.kind = kind;
        o.id = id;
        // Algorithms are kept without a name of their own in front; the
        // others as name and data, exactly as a read delivers them.
        if (kind == toren::kind::algorithm)
        {
            o.name20 = juce::MemoryBlock(bytes, juce::jmin<size_t>(20, record.getSize()));
            o.body = record;
        }
        else
        {
            // A record too short for a 20-byte name cannot be split into name and body and is left
            // out.
            if (record.getSize() < 20)
                continue;
            o.name20 = juce::MemoryBlock(bytes, 20);
            o.body = juce::MemoryBlock(bytes + 20, record.getSize() - 20);
        }
        objects.push_back(std::move(o));
    }
    return objects;
}

namespace
{
SysExLibrarian::Result write(const std::vector<SysExFile::Object>& objects, const juce::String& what,
                             const juce::File& file)
{
    SysExLibrarian::Result r;
    // An empty selection is reported with ok false and no file is touched.
    if (objects.empty())
    {
        r.message = "No stored objects in " + what +
                    ": nothing was written. Choose a range that "
                    "holds objects.";
        return r;
    }
    const auto bytes = SysExFile::encode(objects);
    if (!UserFiles::writeFileAtomically(file, bytes.getData(), bytes.getSize()))
    {
        r.message = "Could not write " + file.getFullPathName() +
                    ": check that the folder exists and is writable and that the disk has room.";
        return r;
    }
    r.ok = true;
    r.message = "Exported " + juce::String(objects.size()) + " of " + what + " to " + file.getFullPathName() +
                " (" + juce::String(bytes.getSize()) + " bytes).";
    return r;
}
} // namespace

SysExLibrarian::Result SysExLibrarian::exportTo(ZP8Class& model, const Range& range, const juce::File& file)
{
    // The filled-in last only feeds the message; collect gets the original range, which reads 0 as
    // the whole bank itself.
    auto shown = range;
    if (shown.last <= 0)
        if (const auto* bank = model.bankForKind(range.kind))
            shown.last = bank->slots();
    return write(collect(model, range), rangeText(shown), file);
}

SysExLibrarian::Result SysExLibrarian::exportTo(ZP8Class& model, int kind, const juce::Array<int>& ids,
                                                const juce::String& what, const juce::File& file)
{
    return write(collect(model, kind, ids), what, file);
}

bool SysExLibrarian::readForImport(const juce::File& file, SysExFile::Decoded& decoded, Result& r,
                                   const std::function<bool(double)>& readProgress)
{
    if (!file.existsAsFile())
    {
        r.message = "There is no file " + file.getFullPathName() + ".";
        return false;
    }
    const auto size = file.getSize();
    // The size is checked before reading, so an oversized file costs no memory.
    if (size > largestFile)
    {
        r.message = file.getFullPathName() + " is too large to be a file of stored objects; nothing was "
                                             "imported.";
        return false;
    }
    juce::MemoryBlock bytes;
    bool read = false;
    // Without a callback the file loads in one call; with one, it is read in 1 MiB pieces into a
    // block sized up front.
    if (!readProgress)
        read = file.loadFileAsData(bytes);
    else if (juce::FileInputStream in(file); in.openedOk())
    {
        // A piece at a time, so that a large file shows how far it is.
        constexpr size_t piece = 1 << 20;
        bytes.setSize(static_cast<size_t>(size));
        size_t done = 0;
        read = true;
        while (done < bytes.getSize())
        {
            const auto want = juce::jmin(piece, bytes.getSize() - done);
            const auto got = in.read(static_cast<char*>(bytes.getData()) + done, static_cast<int>(want));
            // A read that gives nothing ends the loop with read still true, and the block is cut
            // to what arrived, so a file shorter than its size at the check is decoded as far as
            // it goes.
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
            // The callback sees done / size; a 3 MiB file gives 1/3, 2/3 and 1. Answering false
            // returns at once with nothing decoded.
            if (!readProgress(static_cast<double>(done) / static_cast<double>(bytes.getSize())))
            {
                r.message = "The import of " + file.getFullPathName() + " was stopped; nothing was imported.";
                return false;
            }
        }
        bytes.setSize(done);
    }
    if (!read)
    {
        r.message = "Could not read " + file.getFullPathName() + ": check that it is readable.";
        return false;
    }
    decoded = SysExFile::decode(static_cast<const juce::uint8*>(bytes.getData()), bytes.getSize());
    r.problems = decoded.problems();
    return true;
}

void SysExLibrarian::storeImported(BankObjectStore& store, const SysExFile::Object& o, Result& r)
{
    // Each object either adds one to its kind's count or is kept as (kind, ID) for finishImport to
    // report.
    if (store.storeObject(o.kind, o.id, o.name20, o.body))
        ++r.stored[o.kind];
    else
        r.notStored.emplace_back(o.kind, o.id);
}

void SysExLibrarian::finishImport(BankObjectStore& store, const juce::File& file,
                                  const SysExFile::Decoded& decoded, Result& r,
                                  std::vector<UserFiles::SaveProblem>* problems)
{
    if (!r.notStored.empty())
    {
        juce::StringArray ids;
        for (const auto& [kind, id] : r.notStored)
            ids.add(labelOf(kind) + " " + juce::String(id));
        r.problems.add(juce::String(r.notStored.size()) + " " +
                       (r.notStored.size() == 1 ? "object does" : "objects do") +
                       " not fit the local banks and " + (r.notStored.size() == 1 ? "was" : "were") +
                       " not imported: " + ids.joinIntoString(", ") + ".");
    }
    int storedCount = 0;
    for (const auto& [kind, n] : r.stored)
        storedCount += n;
    // With nothing stored no bank file is written and ok stays false; the message tells a file
    // with no SysEx messages apart from one whose objects were all skipped.
    if (storedCount == 0)
    {
        r.message = "Nothing was imported from " + file.getFullPathName() +
                    (decoded.messages == 0 ? ": it holds no SysEx messages." : ".");
        return;
    }
    // Bank files are written once here for all changed kinds, not per object.
    const bool saved = store.saveChangedKinds(problems);
    juce::StringArray parts;
    for (const auto& [kind, n] : r.stored)
        parts.add(juce::String(n) + " " + labelOf(kind));
    r.message = "Imported " + parts.joinIntoString(", ") + " from " + file.getFullPathName() + ".";
    // Stored objects stay in the banks when the save fails; ok is set only after a successful
    // save.
    if (!saved)
    {
        r.message += " The bank files could not be written: check that the library folder " +
                     UserFiles::libraryFolder().getFullPathName() + " is writable and the disk has room.";
        return;
    }
    r.ok = true;
}

SysExLibrarian::Result SysExLibrarian::importFrom(ZP8Class& model, const juce::File& file)
{
    Result r;
    SysExFile::Decoded decoded;
    // No progress callback is passed, so this read cannot be stopped.
    if (!readForImport(file, decoded, r))
        return r;
    BankObjectStore store(model);
    for (const auto& o : decoded.objects)
        storeImported(store, o, r);
    finishImport(store, file, decoded, r);
    return r;
}

juce::String SysExLibrarian::kindLabel(int kind)
{
    return labelOf(kind);
}
