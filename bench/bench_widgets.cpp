// Paint timings of the widget kit: a full 1024 x 768 page (the standard
// panel, 40 value cells of mixed styles and a 999-row object list) painted
// into an image, against a plain fill of the same size with the same number
// of text runs. Also the repaint of one changed cell, which touches only that
// cell, against a repaint of the whole page.

#include "BenchSupport.h"

#include "core/CentralParameterLink.h"
#include "core/MidiCntrState.h"
#include "model/ObjProgramBankClass.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int pageWidth = 1024, pageHeight = 768;

class Page : public juce::Component
{
public:
    Page(MidiCntrState& state, FeelAndLook& panelPainter) : painter(panelPainter), link(state)
    {
        setSize(pageWidth, pageHeight);
        setOpaque(true);
        // Forty cells in five rows of eight, of the styles pages use most.
        const int styles[] = {3, 3, 0, 8, 1, 53, 54, 4, 40, 50};
        for (int i = 0; i < 40; ++i)
        {
            auto cell = std::make_unique<QuelCont>(link);
            const int style = styles[i % 10];
            cell->setup(i, "Param " + juce::String(i), style == 1 ? 1 : 127, 0, 0);
            const int col = i % 8, row = i / 8;
            const float x = 20.0f + col * 88.0f, y = 20.0f + row * 145.0f;
            const bool tall = style == 4;
            cell->layout(style, x, y, style == 54 ? 180.0f : (style == 40 ? 170.0f : 80.0f),
                         tall ? 175.0f : (style == 3 ? 90.0f : 40.0f));
            cell->labelHidden = style == 54;
            cell->setValue((i * 37) % 128);
            addAndMakeVisible(*cell);
            cells.push_back(std::move(cell));
        }
        // The 999-row list over the program bank.
        auto& bank = state.deviceModel().programBank().bank();
        auto ids = bank.listIds(4, 0);
        juce::Array<int> items;
        for (int i = 0; i < 999; ++i)
            items.add(ids.isEmpty() ? i + 1 : ids[i % ids.size()]);
        grid = std::make_unique<StsGrid>(bank);
        grid->setDefaults();
        grid->setColours();
        grid->setColumns({50, 150, 70});
        grid->setItems(items);
        grid->setBounds(730, 20, 274, 612);
        grid->selectIndex(3);
        addAndMakeVisible(*grid);
    }

    void paint(juce::Graphics& g) override
    {
        painter.drawPanel(g, getWidth(), getHeight(), juce::Colour(0x44000000));
    }

    // The text runs the page draws: label and value of each cell, number,
    // name and category of each visible row.
    int textRuns() const { return static_cast<int>(cells.size()) * 2 + (grid->visibleRows() + 1) * 3; }

    QuelCont& cell(int i) { return *cells[static_cast<size_t>(i)]; }

private:
    FeelAndLook& painter;
    CentralParameterLink link;
    std::vector<std::unique_ptr<QuelCont>> cells;
    std::unique_ptr<StsGrid> grid;
};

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
