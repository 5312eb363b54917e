#pragma once

#include "ui/ButtonLayerClass.h"
#include "ui/widgets/LscrollClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class MidiCntrState;
class QuelCont;
struct UiSession;

// The layer summary of the program editor: one row per layer, stacked every
// 50 pixels, seven at a time. With more than seven layers a scroll bar moves
// the rows in whole rows (it follows the mouse freely while dragged and
// snaps to a row when let go).
class LayerSumCont : public juce::Component, public juce::ChangeListener
{
public:
    static constexpr int maxRows = 32, rowPitch = 50, visibleRows = 7;
    static constexpr int viewHeight = rowPitch * visibleRows;

    LayerSumCont(MidiCntrState& state, UiSession& session);
    ~LayerSumCont() override;

    // Binds the rows to the channel and shows `rows` of them (the layers the
    // program holds), each re-read.
    void show(int channel0to15, int rows);
    void reread();

    int getShownRows() const { return shownRows; }
    bool isScrollerShown() const { return scroller.isVisible(); }
    int getScrollRange() const { return scroller.max; }
    int getScrollPosition() const { return offset; }
    void scrollTo(int position);
    ButtonLayerClass& row(int i) { return *rows[static_cast<size_t>(juce::jlimit(0, maxRows - 1, i))]; }
    LscrollClass& getScroller() { return scroller; }

    std::function<void(QuelCont&)> onValueList;

    void resized() override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void placeRows();

    juce::Component content;
    std::array<std::unique_ptr<ButtonLayerClass>, maxRows> rows;
    LscrollClass scroller;
    int shownRows = 0;
    int offset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LayerSumCont)
};
