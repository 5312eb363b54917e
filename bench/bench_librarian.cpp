// Timings of the librarian:
// 1. The search field of program selection: the time one keystroke costs,
//    listing every program (factory and a full user bank) and keeping those
//    whose names hold what is typed, for every prefix of a few searches.
// 2. Import of a .syx file of about 50 MB (programs, their IDs cycling over
//    the user slots): the import as the command line runs it, and as the
//    window runs it (read and decoded on a thread, stored in slices on the
//    message thread), each against a plain read of the same file.
//
//   bench_librarian [megabytes]

#include "BenchSupport.h"

#include "core/BankObjectStore.h"
#include "core/SysExFile.h"
#include "core/SysExImportJob.h"
#include "core/SysExLibrarian.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ProgramSearch.h"
#include "model/ZP8Class.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
constexpr int programs = toren::kind::program;

// A home of its own: the imports write bank files there.
struct TemporaryHome
{
    juce::File folder = juce::File::createTempFile("toren-bench-home");
    TemporaryHome()
    {
        folder.createDirectory();
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~TemporaryHome() { folder.deleteRecursively(); }
};

// Every user slot filled with a copy of a factory program, so that the
// search goes over as many programs as the bank can hold.
void fillUserSlots(ZP8Class& model)
{
    auto& bank = model.programBank().bank();
    const auto factory = bank.listIds(1, 0);
    BankObjectStore store(model);
    for (int id = 1024, i = 0; id <= bank.slots(); ++id, ++i)
    {
        const auto record = bank.recordBytes(factory[i % factory.size()]);
        const auto* bytes = static_cast<const char*>(record.getData());
        (void)store.storeObject(programs, id, juce::MemoryBlock(bytes, 20),
                                juce::MemoryBlock(bytes + 20, record.getSize() - 20));
    }
}

void searchPerKeystroke(ZP8Class& model)
{
    const auto& bank = model.programBank().bank();
    std::printf("Search, per keystroke, over %d programs:\n", bank.listIds(4, 0).size());
    double worst = 0;
    for (const char* query : {"grand", "str pad", "bright", "zzz"})
    {
        const juce::String q(query);
        for (int n = 1; n <= q.length(); ++n)
        {
            const auto typed = q.substring(0, n);
            int kept = 0;
            const double t = bench::bestOf(5,
                                           [&]
                                           {
                                               const auto listed = bank.listIds(4, 0);
                                               kept = ProgramSearch(typed).filter(bank, listed).size();
                                               bench::keep(kept);
                                           });
            worst = juce::jmax(worst, t);
            bench::printRow("\"" + typed.toStdString() + "\"", t, std::to_string(kept) + " listed");
        }
    }
    bench::printRow("worst keystroke", worst);
}

juce::File makeSysExFile(ZP8Class& model, size_t megabytes, int& objectCount)
{
    auto& bank = model.programBank().bank();
    const auto factory = bank.listIds(1, 0);
    std::vector<SysExFile::Object> objects;
    const auto once = SysExLibrarian::collect(model, programs, factory);
    const auto onceBytes = SysExFile::encode(once).getSize();
    const size_t rounds = megabytes * 1000000 / onceBytes + 1;
    int id = 1024;
    for (size_t r = 0; r < rounds; ++r)
        for (auto o : once)
        {
            o.id = id;
            id = id == bank.slots() ? 1024 : id + 1;
            objects.push_back(std::move(o));
        }
    objectCount = static_cast<int>(objects.size());
    const auto bytes = SysExFile::encode(objects);
    auto file = juce::File::createTempFile(".syx");
    file.replaceWithData(bytes.getData(), bytes.getSize());
    return file;
}

void importAgainstRead(size_t megabytes)
{
    TemporaryHome home;
    ZP8Class model;
    model.loadBanks();
    int objects = 0;
    const auto file = makeSysExFile(model, megabytes, objects);
    const double size = static_cast<double>(file.getSize());
    std::printf("\nImport of %.1f MB (%d programs) against a plain read:\n", size / 1.0e6, objects);

    const double read = bench::bestOf(3,
                                      [&]
                                      {
                                          juce::MemoryBlock bytes;
                                          file.loadFileAsData(bytes);
                                          bench::keep(static_cast<long long>(bytes.getSize()));
                                      });
    bench::printRow("plain read", read, bench::megabytesPerSecond(size, read));

    SysExLibrarian::Result result;
    const double direct = bench::bestOf(3, [&] { result = SysExLibrarian::importFrom(model, file); });
    bench::printRow("import (command line)", direct, bench::megabytesPerSecond(size, direct));
    if (!result.ok)
        std::printf("  import failed: %s\n", result.message.toRawUTF8());

    // As the window runs it: its own message loop, the job's slices and pauses.
    double windowed = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        windowed =
            bench::bestOf(3,
                          [&]
                          {
                              SysExImportJob job(model, file);
                              job.start();
                              while (job.getStage() != SysExImportJob::Stage::done)
                                  juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
                              if (!job.getResult().ok)
                                  std::printf("  import failed: %s\n", job.getResult().message.toRawUTF8());
                          });
    }
    bench::printRow("import (window, with progress)", windowed, bench::megabytesPerSecond(size, windowed));
    std::printf("  ratio import / plain read: %.1f (command line), %.1f (window)\n", direct / read,
                windowed / read);
    file.deleteFile();
}
} // namespace

int main(int argc, char** argv)
{
    const size_t megabytes = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 50;
    {
        TemporaryHome home;
        ZP8Class model;
        model.loadBanks();
        fillUserSlots(model);
        searchPerKeystroke(model);
    }
    importAgainstRead(megabytes);
    return 0;
}
