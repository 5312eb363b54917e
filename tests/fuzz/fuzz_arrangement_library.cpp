// Arrangement library files and the arrangements inside them: any bytes of
// any length as a .torenarrlib file. A file is either taken whole or refused
// whole; what is taken survives a write and a read unchanged, every entry's
// name and programs are read within its bytes, and each arrangement in it
// goes through the processor's arrangement reader as APPLY hands it over.
//
// Input: a control byte (bit 0: give the first entry's arrangement the
// settings header, so that the reader's body is reached), then the file.

#include "FuzzSupport.h"

#include "app/PlugSEAudioProcessor.h"
#include "library/ArrangementLibraryFile.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
juce::ScopedJuceInitialiser_GUI* gui = nullptr;
PlugSEAudioProcessor* processor = nullptr;
constexpr size_t maxApplied = 4;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A home folder of its own: the processor reads and writes the library
    // folder at start-up and teardown.
    auto home = juce::File::createTempFile("toren-fuzz-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    gui = new juce::ScopedJuceInitialiser_GUI();
    processor = new PlugSEAudioProcessor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Lib = ArrangementLibraryFile;
    FuzzInput in{data, size};
    const int control = in.take();

    // An exactly sized copy, so that the sanitizer sees any read beyond it.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[juce::jmax<size_t>(1, in.size)]);
    if (in.size > 0)
        std::memcpy(exact.get(), in.data, in.size);

    const auto contents = Lib::decode(exact.get(), in.size);
    if (!contents.ok)
    {
        FUZZ_CHECK(contents.entries.empty());
        FUZZ_CHECK(contents.problem.isNotEmpty());
        return 0;
    }
    size_t total = Lib::numberBytes;
    for (const auto& e : contents.entries)
        total += Lib::numberBytes + e.bytes.getSize();
    FUZZ_CHECK(contents.entries.empty() || total <= in.size);

    const auto again = Lib::decode(Lib::encode(contents.entries).getData(), total);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.entries.size() == contents.entries.size());
    for (size_t i = 0; i < contents.entries.size(); ++i)
        FUZZ_CHECK(again.entries[i].bytes == contents.entries[i].bytes);

    auto& state = processor->getCentralState();
    for (size_t i = 0; i < contents.entries.size(); ++i)
    {
        auto entry = contents.entries[i];
        (void)entry.name();
        const auto programs = entry.channelPrograms();
        for (int p : programs)
            FUZZ_CHECK(p >= 0 && p <= 0xFFFF);
        const auto before = entry.bytes.getSize();
        entry.rename("Renamed");
        FUZZ_CHECK(entry.bytes.getSize() == before);
        if (i >= maxApplied)
            continue;
        auto blob = entry.arrangement();
        if (i == 0 && (control & 1) != 0)
        {
            juce::MemoryBlock headed(PlugSEAudioProcessor::programChunkTag,
                                     std::strlen(PlugSEAudioProcessor::programChunkTag));
            headed.append(blob.getData(), blob.getSize());
            blob = headed;
        }
        std::unique_ptr<uint8_t[]> exactBlob(new uint8_t[juce::jmax<size_t>(1, blob.getSize())]);
        if (blob.getSize() > 0)
            std::memcpy(exactBlob.get(), blob.getData(), blob.getSize());
        (void)processor->applyArrangement(juce::MemoryBlock(exactBlob.get(), blob.getSize()));
        FUZZ_CHECK(state.getHostParameter(2305) >= 0);
    }

    // Events the re-send posts would fill the lists: drain them.
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    state.takeEvents(codes, changes);
    return 0;
}
