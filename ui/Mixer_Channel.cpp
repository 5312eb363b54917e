#include "ui/Mixer_Channel.h"

#include "core/MidiCntrState.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ParDes.h"
#include "model/ProgramLayout.h"
#include "ui/widgets/ArtworkStore.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
struct CellLayout
{
    const char* label;
    int style;
    int x, y, w, h;
    bool shown;
};

// Off-strip place of the cells that have no control on the mixer.
constexpr int hiddenX = -200;

const CellLayout cellLayouts[Mixer_Channel::cellCount] = {
    {"Insert", 0, 2, 6, 54, 26, true},   // 0 insert FX chain
    {"", 11, hiddenX, 0, 40, 16, false}, // 1 insert out
    {"", 5, hiddenX, 0, 40, 16, false},  // 2 FX allocation
    {"Aux 1", 0, 2, 48, 54, 26, true},   // 3 aux 1 FX chain
    {"", 3, 2, 84, 54, 60, true},        // 4 aux 1 send
    {"", 11, hiddenX, 0, 40, 16, false}, // 5 aux 1 out
    {"Aux 2", 0, 2, 156, 54, 26, true},  // 6 aux 2 FX chain
    {"", 3, 2, 192, 54, 60, true},       // 7 aux 2 send
    {"", 11, hiddenX, 0, 40, 16, false}, // 8 aux 2 out
    {"Pan", 3, 2, 264, 54, 76, true},    // 9 pan
    {"", 4, 18, 370, 34, 180, true},     // 10 level
    {"", 0, hiddenX, 0, 54, 26, false},  // 11 program
    {"", 1, hiddenX, 0, 54, 16, false},  // 12 solo
    {"", 1, hiddenX, 0, 54, 16, false},  // 13 mute
};

// An FX chain box of the strip. The kit's value box leaves a 54-pixel cell
// some six characters beside its drop part, too few for a chain's name; this
// one gives the name the whole body and moves the drop mark up beside the
// label. The value text stays the parameter's own ("12 Hall Large"); the box
// shows the name alone and the hover hint the whole text.
class FxChainBox : public StsCont
{
public:
    explicit FxChainBox(ZP8Class& deviceModel)
        : model(deviceModel), body(ArtworkStore::get(ArtId::box18Body)),
          drop(ArtworkStore::get(ArtId::box18Right))
    {
    }

    void paint(juce::Graphics& g) override
    {
        const float w = static_cast<float>(getWidth());
        const float h = static_cast<float>(getHeight());
        const float bodyY = h - 18.0f;
        if (body.isValid())
            g.drawImage(body, juce::Rectangle<float>(0, bodyY, w, 18.0f));

        g.setFont(TorenLookAndFeel::arial(11.0f));
        g.setColour(labelColour);
        g.drawText(getLabel(), juce::Rectangle<float>(3.0f, -2.0f, w - 16.0f, 11.0f),
                   juce::Justification::centredLeft, true);
        drawDropMark(g, w - 10.0f, 1.5f);

        if (!isSet())
            return;
        g.setColour(valueColour);
        g.setFont(TorenLookAndFeel::arial(10.0f));
        g.drawFittedText(chainName(), juce::Rectangle<float>(2.0f, bodyY, w - 4.0f, 17.0f).toNearestInt(),
                         juce::Justification::centred, 1, 0.8f);
        paintRangeMark(g);
    }

private:
    juce::String chainName() const
    {
        const int id = getValue();
        if (id < 1)
            return "NONE";
        const auto name = toren::formatValue(id, 2201, &model).trim();
        return name.isNotEmpty() ? name : juce::String(id);
    }

    void drawDropMark(juce::Graphics& g, float x, float y) const
    {
        // The mark's colour is taken from the kit's own drop part, so both
        // kinds of box read as one family.
        juce::Colour mark(0xffe0952a);
        if (drop.isValid())
            mark = drop.getPixelAt(drop.getWidth() / 2, drop.getHeight() / 2);
        juce::Path p;
        p.addTriangle(x, y, x + 7.0f, y, x + 3.5f, y + 4.0f);
        g.setColour(mark.withAlpha(1.0f));
        g.fillPath(p);
    }

    ZP8Class& model;
    juce::Image body, drop;
};
} // namespace

Mixer_Channel::Mixer_Channel(MidiCntrState& centralState, int channel0to15)
    : state(centralState), channel(juce::jlimit(0, 15, channel0to15)),
      categorySlot(NameSlot::categoryKind, channel)
{
    const auto& table = state.hostParameters();
    for (int k = 0; k < cellCount; ++k)
    {
        const auto& c = cellLayouts[k];
        const int index = HostParameterTable::channelIndex(channel, k);
        auto cell = isFxChainCell(k) ? std::make_unique<FxChainBox>(state.deviceModel())
                                     : std::make_unique<StsCont>();
        // The ranges are the parameter's own: the cell never proposes a value
        // the parameter cannot hold.
        cell->setup(k, c.label, static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                    static_cast<float>(c.h), table.minimum(index), table.maximum(index), c.style);
        cell->setIds(k, HostParameterTable::groupChannel, channel);
        cell->hintName = table.parameterName(index);
        if (c.shown)
            addAndMakeVisible(*cell);
        else
            addChildComponent(*cell);
        cells[static_cast<size_t>(k)] = std::move(cell);
    }

    meter.setTopLeftPosition(8, 392);
    addAndMakeVisible(meter);

    channelLabel.setup("Chn. " + juce::String(channel + 1), "Arial", 12.0f, juce::Colour(0xffd8d8d8),
                       juce::Font::bold, 36);
    channelLabel.setBounds(0, 546, stripWidth, 16);
    channelLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(channelLabel);

    categorySlot.setTopLeftPosition(0, 566);
    // The category only shows what the program slot above already offers.
    categorySlot.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(categorySlot);

    setOpaque(true);
    setSize(stripWidth, stripHeight);
}

Mixer_Channel::~Mixer_Channel() = default;

StsCont* Mixer_Channel::getCell(int k) const
{
    return k >= 0 && k < cellCount ? cells[static_cast<size_t>(k)].get() : nullptr;
}

void Mixer_Channel::showValue(int k, int value)
{
    auto* cell = getCell(k);
    if (cell == nullptr)
        return;
    const int index = HostParameterTable::channelIndex(channel, k);
    const auto& table = state.hostParameters();
    // A value outside the parameter's range shows as the nearest one it can
    // hold, marked by the cell; its raw text ("98 dB") would read as real.
    const int shown =
        juce::jlimit(table.minimum(index), juce::jmax(table.minimum(index), table.maximum(index)), value);
    cell->setValue(value, toren::formatValue(shown, table.displayCode(index), &state.deviceModel()));
}

void Mixer_Channel::readAll()
{
    for (int k = 0; k < cellCount; ++k)
        showValue(k, state.getHostParameter(HostParameterTable::channelIndex(channel, k)));
    categorySlot.setStripText(
        toren::programCategoryText(state.deviceModel().programEdit(channel).category()));
}

void Mixer_Channel::paint(juce::Graphics& g)
{
    // The meter repaints its patch of the strip many times a second while it
    // falls: the box is composed once and only copied from then on.
    if (background.getWidth() != getWidth() || background.getHeight() != getHeight())
    {
        background =
            juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), true);
        juce::Graphics bg(background);
        state.getFeelAndLook().drawBox(bg, 0, 0, getWidth(), getHeight());
    }
    g.drawImageAt(background, 0, 0);
}
