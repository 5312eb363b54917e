#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class QuelCont;
class FeelAndLook;

// One physical controller's assignment block on a controller page: a framed
// row of cells bound to the controller's entry in the zone (the page owns the
// cells and lays them into the block). Three kinds: sliders (continuous
// controllers), switches and trigger keys; the "Mode" cell decides which
// cells mean anything and so which show.
class Multi_Block : public juce::Component
{
public:
    enum class Kind
    {
        slider,
        switchBlock,
        key
    };
    static constexpr int height = 76;
    static constexpr int unread = -2;

    Multi_Block(FeelAndLook& look, Kind kind, const juce::String& caption, int controller);

    Kind getKind() const { return kind; }
    int getController() const { return controller; }
    int getMode() const { return mode; }
    const juce::String& getCaption() const { return caption; }

    // The parameter number a cell of the given index reads in the zone.
    int parameterNumber(int index) const;
    // The cells in the block's fixed order, handed over by the page.
    void setCells(std::vector<QuelCont*> blockCells);
    const std::vector<QuelCont*>& getCells() const { return cells; }
    QuelCont* modeCell() const { return cells.empty() ? nullptr : cells.front(); }

    void layout(int width, int y) { setBounds(0, y, width, height); }
    // Which cells show for a mode; nothing happens when the mode is the one
    // shown already, or for a mode the kind does not know.
    void applyMode(int m);

    void paint(juce::Graphics& g) override;

private:
    FeelAndLook& look;
    const Kind kind;
    const juce::String caption;
    const int controller;
    int mode = unread;
    std::vector<QuelCont*> cells;
};
