/*
 * Converts between arrangement library files and their entries: encode and decode write and check
 * the count and length prefixes, using putNumber and number for every count and length. read and
 * write add the file step, with write going through the atomic writer. The Entry helpers work in
 * place on one entry's name field and blob, and read the channel programs out of blobs that start
 * with the settings header.
 */
#include "library/ArrangementLibraryFile.h"

#include "model/UserFiles.h"

#include <cstring>

namespace
{
constexpr const char* settingsHeader = "TorenPluginSettings";
// Channel c's program is the big-endian byte pair at 29 + 24 + 2c, so channel 0 sits at bytes 53
// and 54.
constexpr size_t channelBlockOffset = 19 + 10; // header, then its version text
constexpr size_t channelProgramOffset = 24;
} // namespace

ArrangementLibraryFile::Entry ArrangementLibraryFile::Entry::make(const juce::String& name,
                                                                  const juce::MemoryBlock& arrangement)
{
    Entry e;
    // Zero-filling gives the 256 name bytes and the 44 padding bytes before the blob is appended,
    // so rename finds a full name field.
    e.bytes.setSize(blobOffset, true);
    e.bytes.append(arrangement.getData(), arrangement.getSize());
    e.rename(name);
    return e;
}

juce::String ArrangementLibraryFile::Entry::name() const
{
    juce::String text;
    const auto* b = static_cast<const uint8_t*>(bytes.getData());
    for (size_t i = 0; i < nameBytes && i < bytes.getSize(); ++i)
        if (b[i] >= 14)
            text += juce::String::charToString(static_cast<juce::juce_wchar>(b[i]));
    return text.trim();
}

void ArrangementLibraryFile::Entry::rename(const juce::String& newName)
{
    if (bytes.getSize() < blobOffset)
        return;
    auto* b = static_cast<uint8_t*>(bytes.getData());
    std::memset(b, 0, nameBytes);
    size_t i = 0;
    for (auto p = newName.getCharPointer(); !p.isEmpty() && i < nameBytes; ++i)
    {
        const auto c = p.getAndAdvance();
        b[i] = static_cast<uint8_t>(c < 256 ? c : '?'); // 8-bit characters only
    }
}

juce::MemoryBlock ArrangementLibraryFile::Entry::arrangement() const
{
    if (bytes.getSize() <= blobOffset)
        return {};
    return juce::MemoryBlock(static_cast<const char*>(bytes.getData()) + blobOffset,
                             bytes.getSize() - blobOffset);
}

std::array<int, 16> ArrangementLibraryFile::Entry::channelPrograms() const
{
    std::array<int, 16> programs{};
    const auto blob = arrangement();
    const auto* b = static_cast<const uint8_t*>(blob.getData());
    const size_t header = std::strlen(settingsHeader);
    if (blob.getSize() < header || std::memcmp(b, settingsHeader, header) != 0)
        return programs;
    for (size_t c = 0; c < programs.size(); ++c)
    {
        const size_t at = channelBlockOffset + channelProgramOffset + 2 * c;
        // A program counts only when both of its bytes lie inside the blob; a blob that ends early
        // leaves the later channels at 0.
        if (at + 1 < blob.getSize())
            programs[c] = b[at] * 256 + b[at + 1];
    }
    return programs;
}

void ArrangementLibraryFile::putNumber(uint8_t* tenBytes, uint64_t value)
{
    for (size_t i = 0; i < numberBytes; ++i)
    {
        // For example, 300 is written as 44, 2, then eight zeros, since 300 = 2 * 128 + 44.
        tenBytes[i] = static_cast<uint8_t>(value % 128);
        value /= 128;
    }
}

uint64_t ArrangementLibraryFile::number(const uint8_t* tenBytes)
{
    uint64_t value = 0;
    // Digits are read from the most significant one down. The check before each step stops value *
    // 128 from wrapping, because ten 7-bit digits can describe up to 70 bits.
    for (size_t i = numberBytes; i-- > 0;)
    {
        if (value > (UINT64_MAX >> 7))
            return UINT64_MAX;
        value = value * 128 + tenBytes[i];
    }
    return value;
}

juce::MemoryBlock ArrangementLibraryFile::encode(const std::vector<Entry>& entries)
{
    juce::MemoryBlock out;
    uint8_t n[numberBytes];
    putNumber(n, entries.size());
    out.append(n, numberBytes);
    for (const auto& e : entries)
    {
        putNumber(n, e.bytes.getSize());
        out.append(n, numberBytes);
        out.append(e.bytes.getData(), e.bytes.getSize());
    }
    return out;
}

ArrangementLibraryFile::Contents ArrangementLibraryFile::decode(const void* data, size_t size)
{
    Contents c;
    const auto* b = static_cast<const uint8_t*>(data);
    // Too short for a count and anything after it, or no entries: empty.
    if (b == nullptr || size < numberBytes + 2)
        return c;
    const uint64_t count = number(b);
    if (count < 1)
        return c;
    // Used as return refuse(...): the copy handed back is marked refused and carries no entries.
    const auto refuse = [&c](const juce::String& why)
    {
        c.ok = false;
        c.entries.clear();
        c.problem = why;
        return c;
    };
    // Every entry takes at least its length digits.
    if (count > (size - numberBytes) / numberBytes)
        return refuse("it says it holds " +
                      juce::String(static_cast<juce::int64>(juce::jmin<uint64_t>(count, INT64_MAX))) +
                      " entries, more than its " + juce::String(static_cast<juce::int64>(size)) +
                      " bytes can hold");
    // With the check above, a 32-byte file can claim at most (32 - 10) / 10 = 2 entries.
    size_t at = numberBytes;
    for (uint64_t k = 0; k < count; ++k)
    {
        const auto which = "entry " + juce::String(static_cast<juce::int64>(k + 1)) + " of " +
                           juce::String(static_cast<juce::int64>(count));
        // at never exceeds size here or below, so neither subtraction can wrap.
        if (size - at < numberBytes)
            return refuse("it is cut short before " + which);
        const uint64_t length = number(b + at);
        at += numberBytes;
        if (length > size - at)
            return refuse(which + " claims " +
                          juce::String(static_cast<juce::int64>(juce::jmin<uint64_t>(length, INT64_MAX))) +
                          " bytes, but only " + juce::String(static_cast<juce::int64>(size - at)) +
                          " follow");
        Entry e;
        e.bytes = juce::MemoryBlock(b + at, static_cast<size_t>(length));
        c.entries.push_back(std::move(e));
        at += static_cast<size_t>(length);
    }
    return c;
}

ArrangementLibraryFile::Contents ArrangementLibraryFile::read(const juce::File& file)
{
    if (!file.existsAsFile())
        return {};
    juce::MemoryBlock data;
    // A file that exists but cannot be loaded is refused rather than read as empty, so it is not
    // mistaken for a new library.
    if (!file.loadFileAsData(data))
    {
        Contents c;
        c.ok = false;
        c.problem = "it could not be read";
        return c;
    }
    return decode(data.getData(), data.getSize());
}

bool ArrangementLibraryFile::write(const juce::File& file, const std::vector<Entry>& entries,
                                   juce::String* whyNot)
{
    const auto bytes = encode(entries);
    if (UserFiles::writeFileAtomically(file, bytes.getData(), bytes.getSize()))
        return true;
    // The reason is filled in only when the caller passes a pointer.
    if (whyNot != nullptr)
        *whyNot = UserFiles::lastWriteError();
    return false;
}
