/*
 * Builds the arpeggiator preset chooser: one ArpPGrid over the device model's arpeggiator bank,
 * centred in a dark frame, with a title above it and a hint below it. Picks are reported by the
 * list itself. A press on the frame outside the list is broadcast as this component's own change
 * message. showChosen only moves the list's highlight.
 */
#include "ui/multi/APC_Container.h"

#include "core/MidiCntrState.h"
#include "model/ZP8Class.h"
#include "ui/multi/ArpPGrid.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
// The height is sixteen rows at the 34-pixel rowHeight set in the constructor, so 544 pixels.
constexpr int listWidth = 360, listHeight = 16 * 34;
} // namespace

APC_Container::APC_Container(MidiCntrState& state)
{
    list = std::make_unique<ArpPGrid>(state.deviceModel().arps());
    list->setColumns({40, 160, 120, 0});
    list->rowHeight = 34;
    list->setRows(0, 4);
    addAndMakeVisible(*list);
    setSize(600, 400);
}

APC_Container::~APC_Container() = default;

void APC_Container::showChosen(int presetId)
{
    list->selectValue(presetId, false);
}

void APC_Container::resized()
{
    list->place(0, listWidth, listHeight);
    // The list is centred in the frame, so in the 600-pixel-wide frame its left edge sits at (600
    // - 360) / 2 = 120.
    list->setTopLeftPosition((getWidth() - listWidth) / 2, (getHeight() - listHeight) / 2);
}

void APC_Container::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF141618));
    g.setColour(juce::Colour(0xFFCCCCCC));
    g.setFont(TorenLookAndFeel::arial(15.0f, juce::Font::bold));
    // The title and the hint are placed from the list's current bounds, so they follow it wherever
    // resized puts it.
    g.drawText("Arp Presets", list->getX(), list->getY() - 30, listWidth, 24,
               juce::Justification::centredLeft, false);
    g.setFont(TorenLookAndFeel::arial(13.0f));
    g.drawText("Pick a preset; click outside the list to keep the current one.", list->getX(),
               list->getBottom() + 6, listWidth + 200, 20, juce::Justification::centredLeft, false);
}

void APC_Container::mouseDown(const juce::MouseEvent&)
{
    // Presses on the list go to the list as a child component, so this handler only sees presses
    // on the frame around it.
    sendChangeMessage();
}
