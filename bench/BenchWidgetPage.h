#pragma once

// The widget page of the widget benchmark: the standard panel, 40 value cells
// of the styles pages use most and a 999-row object list, on a 1024 x 768
// page. Other benchmarks paint it as their yardstick.

#include "core/CentralParameterLink.h"
#include "core/MidiCntrState.h"
#include "model/ObjProgramBankClass.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace bench
{
inline constexpr int pageWidth = 1024, pageHeight = 768;

class WidgetPage : public juce::Component
{
public:
    WidgetPage(MidiCntrState& state, FeelAndLook& panelPainter) : painter(panelPainter), link(state)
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

} // namespace bench
