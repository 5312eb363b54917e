#include "core/SysExLibrarian.h"

#include "core/BankObjectStore.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"
#include "model/ZP8Class.h"

namespace
{
bool hasBank(const toren::KindInfo& k)
{
    return k.slots > 0 && k.label != nullptr && k.label[0] != 0;
}

juce::String labelOf(int kind)
{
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
    range = {found->code, 1, found->slots};
    if (text.containsChar(':'))
    {
        const auto span = text.fromFirstOccurrenceOf(":", false, false);
        int first = 0, last = 0;
        const bool single = !span.containsChar('-');
        const bool parsed = single ? parseId(span, first)
                                   : parseId(span.upToFirstOccurrenceOf("-", false, false), first) &&
                                         parseId(span.fromFirstOccurrenceOf("-", false, false), last);
        if (single)
            last = first;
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
    std::vector<SysExFile::Object> objects;
    const auto* bank = model.bankForKind(range.kind);
    if (bank == nullptr)
        return objects;
    const int last = range.last > 0 ? juce::jmin(range.last, bank->slots()) : bank->slots();
    for (int id = juce::jmax(1, range.first); id <= last; ++id)
    {
        if (!bank->isOccupied(id))
            continue;
        const auto record = bank->recordBytes(id);
        const auto* bytes = static_cast<const char*>(record.getData());
        SysExFile::Object o;
        o.kind = range.kind;
        o.id = id;
        // Algorithms are kept without a name of their own in front; the
        // others as name and data, exactly as a read delivers them.
        if (range.kind == toren::kind::algorithm)
        {
            o.name20 = juce::MemoryBlock(bytes, juce::jmin<size_t>(20, record.getSize()));
            o.body = record;
        }
        else
        {
            if (record.getSize() < 20)
                continue;
            o.name20 = juce::MemoryBlock(bytes, 20);
            o.body = juce::MemoryBlock(bytes + 20, record.getSize() - 20);
        }
        objects.push_back(std::move(o));
    }
    return objects;
}

SysExLibrarian::Result SysExLibrarian::exportTo(ZP8Class& model, const Range& range, const juce::File& file)
{
    Result r;
    auto shown = range;
    if (shown.last <= 0)
        if (const auto* bank = model.bankForKind(range.kind))
            shown.last = bank->slots();
    const auto objects = collect(model, range);
    if (objects.empty())
    {
        r.message = "No stored objects in " + rangeText(shown) +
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
    r.message = "Exported " + juce::String(objects.size()) + " of " + rangeText(shown) + " to " +
                file.getFullPathName() + " (" + juce::String(bytes.getSize()) + " bytes).";
    return r;
}

SysExLibrarian::Result SysExLibrarian::importFrom(ZP8Class& model, const juce::File& file)
{
    Result r;
    if (!file.existsAsFile())
    {
        r.message = "There is no file " + file.getFullPathName() + ".";
        return r;
    }
    if (file.getSize() > largestFile)
    {
        r.message = file.getFullPathName() + " is too large to be a file of stored objects; nothing was "
                                             "imported.";
        return r;
    }
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
    {
        r.message = "Could not read " + file.getFullPathName() + ": check that it is readable.";
        return r;
    }
    const auto decoded = SysExFile::decode(static_cast<const juce::uint8*>(bytes.getData()), bytes.getSize());
    r.problems = decoded.problems();

    BankObjectStore store(model);
    int storedCount = 0;
    for (const auto& o : decoded.objects)
    {
        if (store.storeObject(o.kind, o.id, o.name20, o.body))
        {
            ++r.stored[o.kind];
            ++storedCount;
        }
        else
            r.notStored.emplace_back(o.kind, o.id);
    }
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
    if (storedCount == 0)
    {
        r.message = "Nothing was imported from " + file.getFullPathName() +
                    (decoded.messages == 0 ? ": it holds no SysEx messages." : ".");
        return r;
    }
    const bool saved = store.saveChangedKinds();
    juce::StringArray parts;
    for (const auto& [kind, n] : r.stored)
        parts.add(juce::String(n) + " " + labelOf(kind));
    r.message = "Imported " + parts.joinIntoString(", ") + " from " + file.getFullPathName() + ".";
    if (!saved)
    {
        r.message += " The bank files could not be written: check that the library folder " +
                     UserFiles::libraryFolder().getFullPathName() + " is writable and the disk has room.";
        return r;
    }
    r.ok = true;
    return r;
}
