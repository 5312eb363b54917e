// Timings of the arrangement library window with a library of 1000 entries
// (each a whole arrangement, as ADD CURRENT makes them):
// 1. Opening: the window built on the working file (read, checked, listed)
//    against a plain read of the same bytes.
// 2. Scrolling: the list drawn at every page from the top to the bottom, the
//    worst and the mean frame.
// 3. Saving: SAVE- (the list written atomically to the working file) against
//    an atomic write of the same bytes alone.
//
//   bench_library [entries]

#include "BenchSupport.h"

#include "app/PlugSEAudioProcessor.h"
#include "library/ArrangementLibraryFile.h"
#include "library/LIB_win.h"
#include "library/LibClass.h"
#include "library/StsFile.h"
#include "model/UserFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
using Lib = ArrangementLibraryFile;

// Creates a fresh temporary folder, points HOME at it for the whole process, and removes the
// folder with everything in it when destroyed. Because `home` is declared before `gui` in main, it
// is destroyed last, after the GUI shutdown and after the inner block's processor and window.
struct TemporaryHome
{
    // createTempFile only picks an unused name in the temp directory; the constructor then makes
    // that name a directory.
    juce::File folder = juce::File::createTempFile("toren-bench-home");
    TemporaryHome()
    {
        folder.createDirectory();
        // The last argument 1 overwrites any existing HOME, so whatever the processor and window
        // later resolve from HOME lands in the temporary folder.
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~TemporaryHome() { folder.deleteRecursively(); }
};
} // namespace

int main(int argc, char** argv)
{
    // std::atoi gives 0 for a non-numeric argument, which builds an empty library.
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    {
        PlugSEAudioProcessor processor;
        // One chunk of the processor's current arrangement is reused for every entry; only the
        // names differ ("Arrangement 1" to "Arrangement 1000" by default).
        const auto arrangement = processor.arrangementChunk();
        std::vector<Lib::Entry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(Lib::Entry::make("Arrangement " + juce::String(i + 1), arrangement));
        const auto working = LIB_win::defaultWorkingFile();
        // The parent folder is created first so the write does not fail on a missing directory; a
        // failed write ends the run with status 1.
        working.getParentDirectory().createDirectory();
        if (!Lib::write(working, entries))
        {
            std::printf("could not write %s\n", working.getFullPathName().toRawUTF8());
            return 1;
        }
        const auto bytes = working.getSize();
        std::printf("Library of %d entries, %.1f kB:\n", count, bytes / 1000.0);

        // The plain read is the baseline: load the file's bytes and nothing else. The lambda is
        // timed by bestOf over nine runs, and bench::keep receives the size so the load has a used
        // result.
        const double read = bench::bestOf(9,
                                          [&]
                                          {
                                              juce::MemoryBlock data;
                                              working.loadFileAsData(data);
                                              bench::keep(static_cast<long long>(data.getSize()));
                                          });
        bench::printRow("plain read", read);
        const double open = bench::bestOf(9,
                                          [&]
                                          {
                                              // Each run builds a fresh window on the working file
                                              // and destroys it when the lambda returns, so
                                              // reading, checking, listing and teardown all fall
                                              // inside the timing.
                                              LIB_win window(processor.getCentralState(), processor, working);
                                              bench::keep(window.getContent().getList().size());
                                          });
        bench::printRow("window opened on it", open);

        LIB_win window(processor.getCentralState(), processor, working);
        // The 1024 x 768 bounds decide how many rows fit on screen, and that count becomes the
        // scrolling page.
        window.setBounds(0, 0, 1024, 768);
        auto& list = window.getContent().getList();
        // A window that listed fewer entries than were written would make the scroll timings
        // meaningless, so the run stops with status 1.
        if (list.size() != count)
        {
            std::printf("the window lists %d entries, not %d\n", list.size(), count);
            return 1;
        }
        auto& box = list.getListBox();
        const int page = box.getNumRowsOnScreen();
        double worst = 0, sum = 0;
        int frames = 0;
        // One frame per page, e.g. 1000 entries and 30 visible rows give tops 0, 30, …, 990, which
        // is 34 frames.
        for (int top = 0; top < count; top += page)
        {
            const double t = bench::secondsOf(
                [&]
                {
                    // The list position is a proportion of the scrollable range: top 510 of 1000
                    // with 30 rows gives 510 / 970 ≈ 0.53. jmax(1, …) keeps the divisor positive
                    // when the whole list fits on one page.
                    box.setVerticalPosition(static_cast<double>(top) / juce::jmax(1, count - page));
                    // The snapshot renders the whole window, so each frame's time includes drawing
                    // the rows at the new position.
                    const auto image = window.createComponentSnapshot(window.getLocalBounds());
                    bench::keep(image.getWidth());
                });
            worst = juce::jmax(worst, t);
            sum += t;
            ++frames;
        }
        std::printf("  scrolling, a page of %d rows at a time: %d frames, mean %.2f ms, worst %.2f ms\n",
                    page, frames, 1000.0 * sum / frames, 1000.0 * worst);

        // The bytes SAVE- writes are read back from the working file, so the plain atomic write
        // handles the same amount of data.
        juce::MemoryBlock encoded;
        working.loadFileAsData(encoded);
        // A separate target keeps the plain write from touching the working file the window saves
        // to.
        const auto plainTarget = home.folder.getChildFile("plain.torenarrlib");
        const double write = bench::bestOf(
            9,
            [&]
            {
                if (!UserFiles::writeFileAtomically(plainTarget, encoded.getData(), encoded.getSize()))
                    std::printf("plain write failed\n");
            });
        bench::printRow("atomic write of the same bytes", write);
        const double save = bench::bestOf(9, [&] { window.getContent().press(LibClass::saveWorkingButton); });
        bench::printRow("SAVE- from the window", save);
        // Only the message left after the last of the nine saves is checked.
        if (window.getContent().isMessageTrouble())
            std::printf("  save failed: %s\n", window.getContent().getMessage().toRawUTF8());

        std::printf("  ratio open / plain read: %.1f; ratio save / atomic write: %.2f\n", open / read,
                    save / write);
    }
    return 0;
}
