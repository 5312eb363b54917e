// State chunks from a plug-in host: the processor's two setters take any
// bytes of any length. The bank chunk may rewrite the host programs (and
// grow the bank), the current-program chunk may change the values and send
// them; neither may read beyond the data or leave the state inconsistent.
//
// Input: a control byte (bit 0: which setter; bit 1: give the input the
// right header so that the body is reached; bits 2-3: cut the input to the
// chunk's minimum size, or one byte less), then the chunk.

#include "FuzzSupport.h"

#include "app/PlugSEAudioProcessor.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
juce::ScopedJuceInitialiser_GUI* gui = nullptr;
PlugSEAudioProcessor* processor = nullptr;

void addText(std::vector<uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text));
}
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
    FuzzInput in{data, size};
    const int control = in.take();
    const bool bankChunk = (control & 1) == 0;

    std::vector<uint8_t> chunk;
    if (control & 2)
    {
        addText(chunk,
                bankChunk ? PlugSEAudioProcessor::bankChunkTag : PlugSEAudioProcessor::programChunkTag);
        addText(chunk, PlugSEAudioProcessor::chunkVersion);
    }
    chunk.insert(chunk.end(), in.data, in.data + in.size);
    const size_t minimum = bankChunk ? 25 : (size_t)PlugSEAudioProcessor::programChunkSize;
    if ((control & 12) == 4 && chunk.size() > minimum)
        chunk.resize(minimum);
    else if ((control & 12) == 8 && chunk.size() >= minimum)
        chunk.resize(minimum - 1);

    // An exactly sized copy, so that the sanitizer sees any read beyond it.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[juce::jmax<size_t>(1, chunk.size())]);
    if (!chunk.empty())
        std::memcpy(exact.get(), chunk.data(), chunk.size());

    auto& state = processor->getCentralState();
    const int before = state.getHostParameter(2305);
    if (bankChunk)
        processor->setStateInformation(exact.get(), (int)chunk.size());
    else
        processor->setCurrentProgramStateInformation(exact.get(), (int)chunk.size());

    // The bank never shrinks below its 64 programs, and what the host gets
    // back is the header and the whole bank.
    juce::MemoryBlock saved;
    processor->getStateInformation(saved);
    const auto bankSize = state.hostProgramBank().bankData().getSize();
    FUZZ_CHECK(bankSize >= (size_t)(PlugBank::programCount * PlugBank::blockSize));
    FUZZ_CHECK(saved.getSize() == 25 + bankSize);
    for (int i = 0; i < processor->getNumPrograms(); ++i)
        FUZZ_CHECK(processor->getProgramName(i).length() == PlugBank::nameLength);

    juce::MemoryBlock program;
    processor->getCurrentProgramStateInformation(program);
    FUZZ_CHECK(program.getSize() == (size_t)PlugBank::blockSize + 29);

    // A chunk without the header, or too short, changes nothing.
    const auto tagLength = std::strlen(PlugSEAudioProcessor::programChunkTag);
    const bool applied = !bankChunk && chunk.size() >= minimum &&
                         std::memcmp(chunk.data(), PlugSEAudioProcessor::programChunkTag, tagLength) == 0;
    if (!applied)
        FUZZ_CHECK(state.getHostParameter(2305) == before);
    else
        FUZZ_CHECK(state.getHostParameter(2305) >= 1); // a zero mode becomes program mode

    // Events the re-send posts would fill the lists: drain them.
    juce::Array<int> codes;
    juce::Array<juce::int64> changes;
    state.takeEvents(codes, changes);
    return 0;
}
