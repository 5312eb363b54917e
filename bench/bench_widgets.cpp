// Paint timings of the widget kit: a full 1024 x 768 page (the standard
// panel, 40 value cells of mixed styles and a 999-row object list) painted
// into an image, against a plain fill of the same size with the same number
// of text runs. Also the repaint of one changed cell, which touches only that
// cell, against a repaint of the whole page.

#include "BenchSupport.h"

#include "BenchWidgetPage.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <cstdio>

namespace
{
using bench::pageHeight;
using bench::pageWidth;
using Page = bench::WidgetPage;

double paintPage(Page& page, juce::Image& target, juce::Rectangle<int> area)
{
    return bench::secondsOf(
        [&]
        {
            juce::Graphics g(target);
            g.reduceClipRegion(area);
            page.paintEntireComponent(g, true);
        });
}

double paintReference(juce::Image& target, int runs)
{
    return bench::secondsOf(
        [&]
        {
            juce::Graphics g(target);
            g.fillAll(juce::Colour(0xff1e2024));
            g.setColour(juce::Colours::white);
            g.setFont(TorenLookAndFeel::arial(13.0f));
            for (int i = 0; i < runs; ++i)
                g.drawText("Value " + juce::String(i), (i % 8) * 120, (i / 8) * 20, 110, 18,
                           juce::Justification::centred, true);
        });
}
} // namespace

int main()
{
    // The central state reads and writes the user's files: keep them in a
    // scratch home folder.
    auto home = juce::File::createTempFile("toren-bench-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    {
        juce::ScopedJuceInitialiser_GUI gui;
        TorenLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        {
            MidiCntrState state;
            FeelAndLook painter;
            Page page(state, painter);
            juce::Image image(juce::Image::RGB, pageWidth, pageHeight, true);
            const auto everything = page.getLocalBounds();

            std::printf("Widget paint, %d x %d page: panel, 40 value cells, 999-row list\n", pageWidth,
                        pageHeight);
            const double first = paintPage(page, image, everything);
            const int runs = 15;
            double steady = 1.0e9, reference = 1.0e9;
            for (int i = 0; i < runs; ++i)
            {
                steady = std::min(steady, paintPage(page, image, everything));
                reference = std::min(reference, paintReference(image, page.textRuns()));
            }
            bench::printRow("first paint of the page (caches cold)", first);
            bench::printRow("repaint of the whole page (best of 15)", steady);
            char extra[64];
            std::snprintf(extra, sizeof extra, "%d text runs", page.textRuns());
            bench::printRow("plain fill of the page with the same text", reference, extra);
            std::printf("  ratio page / plain fill with text:  %.2f (first paint %.2f)\n", steady / reference,
                        first / reference);

            // One changed cell: only its own area is painted again.
            auto& cell = page.cell(17);
            double oneCell = 1.0e9;
            for (int i = 0; i < runs; ++i)
            {
                cell.setValue((cell.getValue() + 1) % 128);
                oneCell = std::min(oneCell, paintPage(page, image, cell.getBounds()));
            }
            bench::printRow("repaint after one cell changed (its area only)", oneCell);
            std::printf("  ratio one cell / whole page:        %.3f\n", oneCell / steady);
        }
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }
    home.deleteRecursively();
    return 0;
}
