#include "ui/ChMixerComp.h"

#include "core/MidiCntrState.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ParDes.h"
#include "ui/widgets/ValueMenu.h"

namespace
{
constexpr int menuItemBase = 1000;
// Up to this many objects a menu lists them directly; more are nested by
// thousands and hundreds of IDs, so that no menu holds more than a hundred.
constexpr int flatMenuLimit = 48;

// The bank an object-name display format lists, for the formats the mixer's
// cells use.
int objectKindOfFormat(int formatCode)
{
    switch (formatCode)
    {
        case 2100:
        case 2101:
            return toren::kind::program;
        case 2200:
        case 2201:
            return toren::kind::fxChain;
        default:
            return 0;
    }
}

juce::String rangeText(int first, int last)
{
    return juce::String(first) + " - " + juce::String(last);
}
} // namespace

ChMixerComp::ChMixerComp(MidiCntrState& centralState) : Page(PageCode::mixer), state(centralState)
{
    setOpaque(true);
    for (int c = 0; c < 16; ++c)
    {
        auto slot = std::make_unique<NameSlot>(NameSlot::programKind, c);
        slot->addChangeListener(this);
        addAndMakeVisible(*slot);
        nameSlots[static_cast<size_t>(c)] = std::move(slot);

        auto strip = std::make_unique<Mixer_Channel>(state, c);
        for (int k = 0; k < Mixer_Channel::cellCount; ++k)
            strip->getCell(k)->addChangeListener(this);
        addAndMakeVisible(*strip);
        strips[static_cast<size_t>(c)] = std::move(strip);
    }

    menuLook.useBlackMenus();

    showMenu = [this](juce::PopupMenu menu, juce::Component& cell, std::function<void(int)> done)
    {
        // Without a screen (a headless host) there is nowhere to show it.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            done(0);
            return;
        }
        menu.setLookAndFeel(&menuLook);
        menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&cell), std::move(done));
    };

    setSize(defaultWidth, defaultHeight);
    refreshAll();
}

ChMixerComp::~ChMixerComp()
{
    // An open value menu uses this page's look and answers to it.
    juce::PopupMenu::dismissAllActiveMenus();
}

Mixer_Channel& ChMixerComp::getStrip(int channel) const
{
    return *strips[static_cast<size_t>(juce::jlimit(0, 15, channel))];
}

NameSlot& ChMixerComp::getNameSlot(int channel) const
{
    return *nameSlots[static_cast<size_t>(juce::jlimit(0, 15, channel))];
}

// ---- Page ------------------------------------------------------------------------------

void ChMixerComp::pageShown(const Args&)
{
    refreshAll();
}

void ChMixerComp::resized()
{
    const int offset = stripOffset(getWidth());
    for (int c = 0; c < 16; ++c)
    {
        const int x = offset + c * stripPitch;
        // The program slots sit over their strips, so a slot and the strip
        // of its channel always line up.
        nameSlots[static_cast<size_t>(c)]->setTopLeftPosition(x, slotRowY);
        strips[static_cast<size_t>(c)]->setTopLeftPosition(x, stripTop);
    }
}

void ChMixerComp::paint(juce::Graphics& g)
{
    state.getFeelAndLook().drawPanel(g, getWidth(), getHeight(), juce::Colour(0x44000000));
}

// ---- Showing values ----------------------------------------------------------------------

void ChMixerComp::refreshAll()
{
    for (int c = 0; c < 16; ++c)
    {
        const int index = HostParameterTable::channelIndex(c, HostParameterTable::program);
        parameterChanged(index, state.getHostParameter(index));
    }
}

void ChMixerComp::parameterChanged(int index, int value)
{
    const auto& table = state.hostParameters();
    if (!HostParameterTable::isValidIndex(index) || table.group(index) != HostParameterTable::groupChannel)
        return;
    const int channel = table.channel(index);
    const int k = table.position(index);
    auto& strip = getStrip(channel);
    if (strip.getCell(k) == nullptr)
        return;
    if (k == HostParameterTable::program)
    {
        // A new program brings its own chains, sends, pan and level: the
        // whole strip is read again.
        showProgram(channel, value);
        strip.readAll();
        strip.showValue(k, value);
        return;
    }
    strip.showValue(k, value);
}

void ChMixerComp::showProgram(int channel, int programId)
{
    const auto number = programId >= 0 ? juce::String(programId).paddedLeft('0', 4) : juce::String(programId);
    // The channel's buffer still holds the program before: an ID the
    // parameter cannot hold must not show under that program's name.
    const auto& table = state.hostParameters();
    const int index = HostParameterTable::programIndex(channel);
    const bool known = programId >= table.minimum(index) && programId <= table.maximum(index);
    getNameSlot(channel).setProgram(number, known ? state.deviceModel().programEdit(channel).name()
                                                  : juce::String(unknownProgram).paddedRight(' ', 20));
}

void ChMixerComp::meter(int channel1to16, int velocity)
{
    if (channel1to16 >= 1 && channel1to16 <= 16)
        getStrip(channel1to16 - 1).getMeter().setLevel(velocity);
}

// ---- Gestures ----------------------------------------------------------------------------

void ChMixerComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto& slot : nameSlots)
        if (source == slot.get())
        {
            drainNameSlot(*slot);
            return;
        }
    for (auto& strip : strips)
        for (int k = 0; k < Mixer_Channel::cellCount; ++k)
            if (source == strip->getCell(k))
            {
                drainCell(*strip, *strip->getCell(k));
                return;
            }
}

void ChMixerComp::drainNameSlot(NameSlot& slot)
{
    const auto words = slot.eventQueue;
    slot.eventQueue.clearQuick();
    for (auto word : words)
        if (EventWord::decode(word).type == NameSlot::requestType)
            postSelectorRequest(programKind, slot.getChannel(), 0);
}

void ChMixerComp::drainCell(Mixer_Channel& strip, StsCont& cell)
{
    const auto words = cell.eventQueue;
    cell.eventQueue.clearQuick();
    for (auto word : words)
        cellEvent(EventWord::decode(word));
    // A touched FX chain box makes its channel the current one.
    const int k = cell.getId();
    if (!words.isEmpty() && Mixer_Channel::isFxChainCell(k))
        postSelectorRequest(k, strip.getChannel(), cell.getValue());
}

void ChMixerComp::cellEvent(const EventWord& event)
{
    const int channel = event.subNumber;
    const int k = event.source;
    auto* cell = getStrip(channel).getCell(k);
    if (cell == nullptr)
        return;
    const int index = HostParameterTable::channelIndex(channel, k);

    switch (event.type)
    {
        case 4:
        {
            juce::Component::SafePointer<ChMixerComp> page(this);
            showMenu(valueMenu(index), *cell,
                     [page, channel, k](int chosen)
                     {
                         if (page == nullptr || chosen == 0)
                             return;
                         page->applyCellValue(channel, k, chosen - menuItemBase);
                     });
            break;
        }
        case 7:
            if (Mixer_Channel::isFxChainCell(k))
            {
                // A step walks through the chains that exist; an empty slot
                // would silence the channel's effects for no reason.
                const int from = cell->getValue();
                const int to = steppedChain(index, from, event.value > from ? 1 : -1);
                if (to != from)
                    applyCellValue(channel, k, to);
                break;
            }
            applyCellValue(channel, k, event.value);
            break;
        case 1:
            applyCellValue(channel, k, event.value);
            break;
        default:
            break;
    }
}

void ChMixerComp::applyCellValue(int channel, int k, int value)
{
    getStrip(channel).showValue(k, value);
    state.setHostParameter(HostParameterTable::channelIndex(channel, k), value, false);
}

int ChMixerComp::steppedChain(int index, int from, int direction) const
{
    const auto& table = state.hostParameters();
    auto* bank = state.deviceModel().bankForKind(toren::kind::fxChain);
    const int min = table.minimum(index), max = table.maximum(index);
    for (int id = from + direction; id >= min && id <= max; id += direction)
        if (id < 1 || (bank != nullptr && bank->isOccupied(id)))
            return id;
    return from;
}

void ChMixerComp::postSelectorRequest(int kind, int channel, int value)
{
    Page::postRequest(PageRequest::openSelector, kind, channel, value);
}

// ---- Value menus -------------------------------------------------------------------------

juce::PopupMenu ChMixerComp::valueMenu(int index) const
{
    const auto& table = state.hostParameters();
    const int min = table.minimum(index), max = table.maximum(index);
    const int format = table.displayCode(index);
    auto* model = &state.deviceModel();
    const int kind = objectKindOfFormat(format);
    auto* bank = kind != 0 ? model->bankForKind(kind) : nullptr;
    if (bank == nullptr)
        return ValueMenu::build(min, max, format, model);

    // Thousands of IDs of which most may be empty: the menu lists the
    // objects that exist.
    const int current = table.value(index);
    juce::PopupMenu menu;
    if (min <= 0)
        menu.addItem(menuItemBase, toren::formatValue(0, format, model), true, current == 0);

    juce::Array<int> ids;
    for (int id : bank->listIds(4, 0))
        if (id >= min && id <= max)
            ids.add(id);

    // Names are padded to their field; the padding would only widen the menu.
    const auto item = [&](juce::PopupMenu& m, int id)
    { m.addItem(id + menuItemBase, toren::formatValue(id, format, model).trimEnd(), true, id == current); };

    if (ids.size() <= flatMenuLimit)
    {
        for (int id : ids)
            item(menu, id);
        return menu;
    }

    // The ranges a menu names are those of the IDs, so a range holding the
    // current object is ticked as the object itself is.
    const bool currentListed = current >= 1;
    for (int i = 0; i < ids.size();)
    {
        const int thousand = ids[i] / 1000;
        juce::PopupMenu thousandMenu;
        while (i < ids.size() && ids[i] / 1000 == thousand)
        {
            const int hundred = ids[i] / 100;
            juce::PopupMenu hundredMenu;
            for (; i < ids.size() && ids[i] / 100 == hundred; ++i)
                item(hundredMenu, ids[i]);
            thousandMenu.addSubMenu(
                rangeText(juce::jmax(1, hundred * 100), juce::jmin(max, hundred * 100 + 99)), hundredMenu,
                true, nullptr, currentListed && current / 100 == hundred);
        }
        menu.addSubMenu(rangeText(juce::jmax(1, thousand * 1000), juce::jmin(max, thousand * 1000 + 999)),
                        thousandMenu, true, nullptr, currentListed && current / 1000 == thousand);
    }
    return menu;
}
