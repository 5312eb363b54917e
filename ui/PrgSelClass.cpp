/*
 * The channel panel shows an LCD with the channel's program name, category and subcategory, a pool
 * of value cells, four buttons and a program chooser. setProgram rebinds the cells to host
 * parameters each time the program changes. An ordinary program gets the seven mixing cells and a
 * grid for the controllers its lists assign, and an organ program gets the mixing cells, drawbars
 * and nine switches. Cells report gestures as queued event words that changeListenerCallback
 * decodes into hover text, edits or a value menu. Every edit goes through setValue, which clamps,
 * sends and records it in the session's history for the channel's program.
 */
#include "ui/PrgSelClass.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjectBank.h"
#include "model/ObjectKinds.h"
#include "model/ProgramLayout.h"
#include "ui/B3drawers.h"
#include "ui/ProgPanel.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"
#include "ui/widgets/ValueMenu.h"

namespace
{
using T = HostParameterTable;
// Menu item IDs are the value plus 1000, so value 0 still gets a nonzero ID and the 0 a dismissed
// menu returns is never taken for a value.
constexpr int menuItemBase = 1000;
// Controller cells fill a grid of controllerColumns columns: slot 12 lands in column 1 of row 1,
// at x = 20 + 88 = 108 and y = 230 + 90 = 320.
constexpr int controllerX = 20, controllerY = 230, controllerPitchX = 88, controllerPitchY = 90;
constexpr int controllerColumns = 11;

// The nine organ switch controllers, in the same order as their labels below; buildOrgan indexes
// both arrays together.
const int organSwitchControllers[9] = {80, 81, 82, 83, 85, 86, 87, 89, 90};
const char* const organSwitchLabels[9] = {"Brake",     "On/Off",    "Chor/Vib",  "Depth",    "On/Off",
                                          "Loud/Soft", "Decay F/S", "Pitch H/L", "Key Click"};

// Mixing positions that hold an FX chain: a change there rebuilds the panel, and their menu lists
// existing chains instead of a value range.
bool isChainPosition(int k)
{
    return k == T::insert || k == T::aux1Chain || k == T::aux2Chain;
}
} // namespace

PrgSelClass::PrgSelClass(MidiCntrState& s, UiSession& u) : Page(PageCode::channelPanel), state(s), session(u)
{
    // Focus is needed for the undo and redo keys that keyPressed handles.
    setWantsKeyboardFocus(true);
    display = std::make_unique<LCD_Comp>(0, 280, 150);
    display->place(10, 10, 1.0f);
    display->locked = true;
    addAndMakeVisible(*display);

    nameLabel.setup({}, "Arial", 12.0f, juce::Colour(0xFFE6C86C), juce::Font::plain, 33);
    nameLabel.setBounds(50, 176, 200, 14);
    addAndMakeVisible(nameLabel);

    // Cells start hidden and unbound; setProgram decides which of them show for the current
    // program.
    for (int i = 0; i < cellCount; ++i)
    {
        auto& c = cells[static_cast<size_t>(i)];
        c.hoverEvents = true;
        c.addChangeListener(this);
        addChildComponent(c);
    }
    // -1 marks a cell bound to no host parameter and a cell that is no drawbar; cellIndex and
    // showCell rely on it.
    bound.fill(-1);
    drawbarOf.fill(-1);

    const struct
    {
        const char* caption;
        int id, y;
    } rows[] = {{"EDIT", editButton, 10},
                {"INFO", infoButton, 50},
                {"PROGRAMS", programsButton, 90},
                {"CLOSE", closeButton, 130}};
    for (const auto& r : rows)
    {
        auto b = std::make_unique<StsBut>(r.caption, r.id, 9, 13.0f);
        b->setBounds(860, r.y, 110, 34);
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        buttons.push_back(std::move(b));
    }

    chooser = std::make_unique<ProgPanel>(state);
    chooser->onListEvent = [this](juce::int64 word) { postRequest(PageRequest::decode(word)); };
    // Closing hides the chooser and parks it off the page until the programs button places it
    // again.
    chooser->onClose = [this]
    {
        chooser->setVisible(false);
        chooser->setTopLeftPosition(-2000, -100);
    };
    addChildComponent(*chooser);

    // Menus open through this replaceable function; by default it is an asynchronous popup beside
    // the cell whose chosen item reaches done.
    showMenu = [](juce::PopupMenu menu, juce::Component& cell, std::function<void(int)> done)
    { menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&cell), std::move(done)); };
    setSize(992, 684);
}

// The cells and buttons are destroyed only after this body runs, so the panel stops listening to
// them first.
PrgSelClass::~PrgSelClass()
{
    for (auto& c : cells)
        c.removeChangeListener(this);
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

// Read from the host parameters each time, not from `program`, which holds the ID the layout was
// last built for.
int PrgSelClass::programId() const
{
    return state.getHostParameter(T::programIndex(channel));
}

// IDs below 1 mean no program; edit and info act only for an ID the program bank holds.
bool PrgSelClass::programExists() const
{
    const int id = programId();
    return id >= 1 && state.deviceModel().programBank().isOccupied(id);
}

// Switch-like controllers (29, 64, 66 and the organ switches) get style 11, the style the organ
// switches use; every other controller gets style 3, as pan and the sends do.
int PrgSelClass::controllerStyle(int controller)
{
    switch (controller)
    {
        case 29:
        case 64:
        case 66:
        case 80:
        case 81:
        case 82:
        case 83:
        case 85:
        case 86:
        case 87:
        case 89:
        case 90:
            return 11;
        default:
            return 3;
    }
}

void PrgSelClass::pageShown(const Args& args)
{
    // The page argument's index is the channel, clamped to 0 to 15; an open chooser follows to the
    // new channel, and focus is taken only while the panel shows.
    channel = juce::jlimit(0, 15, args.index);
    setProgram(channel, programId());
    if (chooser->isVisible())
        chooser->showFor(channel, programId());
    if (isShowing())
        grabKeyboardFocus();
}

void PrgSelClass::refresh()
{
    setProgram(channel, programId());
}

// Host index of cell i, or -1 for any i outside the cells the current layout placed.
int PrgSelClass::cellIndex(int i) const
{
    return juce::isPositiveAndBelow(i, shownCells) ? bound[static_cast<size_t>(i)] : -1;
}

// First placed cell bound to hostIndex, or nullptr when the current layout has none.
StsCont* PrgSelClass::cellFor(int hostIndex)
{
    for (int i = 0; i < shownCells; ++i)
        if (bound[static_cast<size_t>(i)] == hostIndex)
            return &cells[static_cast<size_t>(i)];
    return nullptr;
}

// ---- Building -----------------------------------------------------------------------------

void PrgSelClass::setProgram(int ch, int id)
{
    // A call for any channel other than the one shown changes nothing.
    if (ch != channel)
        return;
    program = id;
    const auto& programs = state.deviceModel().programBank();
    const int category = programs.category(id);
    juce::StringArray texts;
    texts.add(programs.programName(id).trimEnd());
    texts.add(toren::programCategoryText(category));
    texts.add("Ch. " + juce::String(channel + 1));
    texts.add(programs.subcategoryText(id));
    display->setContent(id, category, programs.subcategory(id), texts);

    // Rebuilding starts from an empty pool, every cell hidden and unbound, so no cell of the
    // previous layout stays tied to an old parameter.
    for (auto& c : cells)
        c.setVisible(false);
    bound.fill(-1);
    drawbarOf.fill(-1);
    shownCells = 0;
    // Organ programs get organLayout, others their category; paint checks for organLayout to draw
    // the organ captions.
    layout = programs.isOrgan(id) ? organLayout : category;
    if (layout == organLayout)
        buildOrgan();
    else
        buildStandard();
    // Values are shown only once building is done, when bound and drawbarOf are complete.
    for (int i = 0; i < shownCells; ++i)
        showCell(i);
    repaint();
}

void PrgSelClass::place(int i, int hostIndex, const juce::String& label, juce::Rectangle<int> box, int style)
{
    // Cells past the pool are dropped; shownCells becomes one more than the highest cell placed,
    // so placing cell 9 makes it at least 10.
    if (i >= cellCount)
        return;
    const auto& table = state.hostParameters();
    auto& c = cells[static_cast<size_t>(i)];
    c.setup(i, label, static_cast<float>(box.getX()), static_cast<float>(box.getY()),
            static_cast<float>(box.getWidth()), static_cast<float>(box.getHeight()), table.minimum(hostIndex),
            table.maximum(hostIndex), style);
    c.setIds(i, table.group(hostIndex), channel);
    c.setBoundsScaled(0, 0);
    c.setVisible(true);
    bound[static_cast<size_t>(i)] = hostIndex;
    shownCells = juce::jmax(shownCells, i + 1);
}

void PrgSelClass::buildStandard()
{
    const struct
    {
        const char* label;
        int k;
        juce::Rectangle<int> box;
        int style;
    } mixing[] = {{"Level", T::level, {320, 10, 50, 180}, 4},
                  {"Pan", T::pan, {390, 115, 60, 80}, 3},
                  {"Insert", T::insert, {480, 10, 140, 36}, 0},
                  {"Aux 1 FX", T::aux1Chain, {480, 65, 140, 36}, 0},
                  {"Aux 1 Send", T::aux1Level, {520, 115, 60, 80}, 3},
                  {"Aux 2 FX", T::aux2Chain, {650, 65, 140, 36}, 0},
                  {"Aux 2 Send", T::aux2Level, {690, 115, 60, 80}, 3}};
    // The mixing cells always take cells 0 to 6 in table order, so controller cells start at 7.
    int i = 0;
    for (const auto& m : mixing)
        place(i++, T::channelIndex(channel, m.k), m.label, m.box, m.style);

    // One cell per controller the program assigns, list by list, as many as fit.
    int slot = 0;
    for (int list = 0; list < MidiCntrState::controllerListCount; ++list)
        for (const int controller : state.getControllerList(channel, list))
        {
            // When the pool is full the build stops, even in the middle of a list.
            if (i >= cellCount)
                return;
            const int index = T::controllerIndex(channel, controller);
            const juce::Rectangle<int> box(controllerX + (slot % controllerColumns) * controllerPitchX,
                                           controllerY + (slot / controllerColumns) * controllerPitchY, 74,
                                           80);
            // The label is the controller's assigned name, or text such as "MIDI 74" for
            // controller 74 when it has none.
            const auto assigned = state.hostParameters().nameId(index);
            place(i++, index, assigned.isNotEmpty() ? assigned : "MIDI " + juce::String(controller), box,
                  controllerStyle(controller));
            ++slot;
        }
}

void PrgSelClass::buildOrgan()
{
    const struct
    {
        const char* label;
        int k;
        juce::Rectangle<int> box;
        int style;
    } mixing[] = {
        {"Level", T::level, {170, 196, 50, 180}, 4},        {"Pan", T::pan, {10, 340, 60, 80}, 3},
        {"Insert", T::insert, {10, 200, 140, 36}, 0},       {"Aux 1 FX", T::aux1Chain, {10, 246, 140, 36}, 0},
        {"Aux 1 Send", T::aux1Level, {10, 430, 60, 80}, 3}, {"Aux 2 FX", T::aux2Chain, {10, 292, 140, 36}, 0},
        {"Aux 2 Send", T::aux2Level, {80, 430, 60, 80}, 3}};
    int i = 0;
    for (const auto& m : mixing)
        place(i++, T::channelIndex(channel, m.k), m.label, m.box, m.style);
    // Drawbar cells are marked in drawbarOf so their values go through B3drawers; drawbar k sits
    // at x = 300 + 66k, so k = 2 is at 432.
    for (int k = 0; k < B3drawers::drawbarCount; ++k)
    {
        drawbarOf[static_cast<size_t>(i)] = k;
        place(i++, B3drawers::hostIndex(channel, k), B3drawers::footages[k], {300 + 66 * k, 230, 35, 178},
              10);
    }
    // The switches line up under the drawbars on the same 66-pixel pitch.
    for (int s = 0; s < 9; ++s)
        place(i++, T::controllerIndex(channel, organSwitchControllers[s]), organSwitchLabels[s],
              {300 + 66 * s, 440, 52, 34}, 11);
}

void PrgSelClass::showCell(int i)
{
    const int index = cellIndex(i);
    if (index < 0)
        return;
    // Drawbar cells read the program's drawbar value through B3drawers; every other cell reads its
    // host parameter.
    const int value = drawbarOf[static_cast<size_t>(i)] >= 0
                          ? B3drawers::programValue(state, channel, drawbarOf[static_cast<size_t>(i)])
                          : state.getHostParameter(index);
    cells[static_cast<size_t>(i)].setValue(value,
                                           state.hostParameters().valueText(index, &state.deviceModel()));
}

void PrgSelClass::parameterChanged(int index, int value)
{
    // A new program on this channel changes the whole layout, so the panel rebuilds instead of
    // updating one cell.
    if (index == T::programIndex(channel))
    {
        setProgram(channel, value);
        return;
    }
    // Every cell bound to the index is updated, not just the first.
    for (int i = 0; i < shownCells; ++i)
        if (bound[static_cast<size_t>(i)] == index)
            cells[static_cast<size_t>(i)].setValue(
                value, state.hostParameters().valueText(index, &state.deviceModel()));
}

// ---- Editing ------------------------------------------------------------------------------

void PrgSelClass::setValue(int i, int value)
{
    const int index = cellIndex(i);
    if (index < 0)
        return;
    const auto& table = state.hostParameters();
    // Values are clamped before sending, so 140 on a 0 to 127 parameter sends 127.
    value = juce::jlimit(table.minimum(index), table.maximum(index), value);
    const int before = state.getHostParameter(index);
    // The sender captures the state pointer, channel and index by value, so replaying it from the
    // history hits the same parameter even after the panel has moved to another channel.
    auto* s = &state;
    const int ch = channel;
    const int drawbar = drawbarOf[static_cast<size_t>(i)];
    EditHistory::Send send;
    if (drawbar >= 0)
        send = [s, ch, drawbar](int v) { B3drawers::apply(*s, ch, drawbar, v); };
    else
        send = [s, index](int v) { s->setHostParameter(index, v, false); };
    // The value is sent first; the history then gets the same sender with the old and new values,
    // keyed per host index.
    send(value);
    session.programHistory(channel, programId())
        .record(send, before, value, (static_cast<juce::int64>(0x9C) << 32) + index + 1);
    // A new FX chain brings its own controllers.
    if (table.group(index) == T::groupChannel && isChainPosition(table.position(index)))
        setProgram(channel, program);
    else
        showCell(i);
}

juce::PopupMenu PrgSelClass::menuFor(int index) const
{
    const auto& table = state.hostParameters();
    auto* model = &state.deviceModel();
    const int min = table.minimum(index), max = table.maximum(index), format = table.displayCode(index);
    // Any parameter but a chain position gets the plain value menu for its range and display
    // format.
    if (!(table.group(index) == T::groupChannel && isChainPosition(table.position(index))))
        return ValueMenu::build(min, max, format, model);
    // The chains that exist, by hundreds.
    juce::PopupMenu menu;
    // The first item is value 0 in the parameter's own format, ahead of any chain.
    menu.addItem(menuItemBase, toren::formatValue(0, format, model));
    auto* bank = model->bankForKind(toren::kind::fxChain);
    // Without a chain bank only that first item is offered.
    if (bank == nullptr)
        return menu;
    juce::PopupMenu sub;
    int hundred = -1;
    for (int id : bank->listIds(4, 0))
    {
        // IDs outside 1 to the parameter's maximum are left out, so the menu never offers a chain
        // the cell cannot hold.
        if (id < 1 || id > max)
            continue;
        // When an ID starts a new hundred, the finished submenu is added first; hundred 0 is
        // titled "1 - 99" and hundred 2 "200 - 299".
        if (id / 100 != hundred)
        {
            if (hundred >= 0)
                menu.addSubMenu(juce::String(juce::jmax(1, hundred * 100)) + " - " +
                                    juce::String(hundred * 100 + 99),
                                sub);
            sub = juce::PopupMenu();
            hundred = id / 100;
        }
        sub.addItem(id + menuItemBase, toren::formatValue(id, format, model).trimEnd());
    }
    // The last group is added after the loop, since no later ID closes it.
    if (hundred >= 0)
        menu.addSubMenu(juce::String(juce::jmax(1, hundred * 100)) + " - " + juce::String(hundred * 100 + 99),
                        sub);
    return menu;
}

void PrgSelClass::cellEvent(int i, int type, int value)
{
    const int index = cellIndex(i);
    if (index < 0)
        return;
    // Event types: 2 shows the parameter's name and 3 clears it, 1, 6 and 7 carry a new value, 4
    // asks for the value menu; others are ignored.
    switch (type)
    {
        case 2:
            nameLabel.setText(state.hostParameters().parameterName(index));
            break;
        case 3:
            nameLabel.setText({});
            break;
        case 1:
        case 6:
        case 7:
            setValue(i, value);
            break;
        case 4:
        {
            // The menu answers later, so the callback checks that the panel still exists; item 0
            // is a dismissed menu, any other item is the value plus menuItemBase.
            juce::Component::SafePointer<PrgSelClass> safe(this);
            showMenu(menuFor(index), cells[static_cast<size_t>(i)],
                     [safe, i](int item)
                     {
                         if (safe != nullptr && item != 0)
                             safe->setValue(i, item - menuItemBase);
                     });
            break;
        }
        default:
            break;
    }
}

// ---- Undo ----------------------------------------------------------------------------------

bool PrgSelClass::undo()
{
    // The history used is the one for the channel's current program; the panel then rebuilds,
    // since an undone step may be a chain change that alters the layout.
    const bool done = session.programHistory(channel, programId()).undo();
    setProgram(channel, programId());
    return done;
}

bool PrgSelClass::redo()
{
    const bool done = session.programHistory(channel, programId()).redo();
    setProgram(channel, programId());
    return done;
}

bool PrgSelClass::keyPressed(const juce::KeyPress& key)
{
    if (EditHistory::isUndoKey(key))
    {
        undo();
        return true;
    }
    if (EditHistory::isRedoKey(key))
    {
        redo();
        return true;
    }
    // Only undo and redo keys are taken; false leaves any other key to the caller.
    return false;
}

// ---- Events --------------------------------------------------------------------------------

void PrgSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < cellCount; ++i)
    {
        auto& c = cells[static_cast<size_t>(i)];
        if (source != &c)
            continue;
        // The queue is copied and cleared before decoding, so events queued while handling these
        // are kept for the next callback instead of being cleared unhandled.
        const auto queued = c.eventQueue;
        c.eventQueue.clearQuick();
        for (const auto word : queued)
        {
            const auto e = EventWord::decode(word);
            cellEvent(i, e.type, e.value);
        }
        return;
    }
    for (auto& b : buttons)
        if (source == b.get())
        {
            switch (b->id)
            {
                case editButton:
                    // Edit and info need a program the bank holds; the info request passes the
                    // program ID twice.
                    if (programExists())
                        postRequest(PageRequest::openEditor, PageRequest::program, channel, programId());
                    break;
                case infoButton:
                    if (programExists())
                        postRequest(PageRequest::openInfo, PageRequest::program, channel, programId(),
                                    programId());
                    break;
                case programsButton:
                    // The chooser is placed on the panel each time it opens, undoing the off-page
                    // parking of onClose.
                    chooser->setTopLeftPosition(300, 40);
                    chooser->showFor(channel, programId());
                    chooser->setVisible(true);
                    chooser->toFront(false);
                    break;
                case closeButton:
                    postRequest(PageRequest::close, PageRequest::program, channel, programId());
                    break;
                default:
                    break;
            }
            return;
        }
}

void PrgSelClass::paint(juce::Graphics& g)
{
    state.getFeelAndLook().drawPanel(g, getWidth(), getHeight(), juce::Colour(0x44000000));
    g.setColour(juce::Colour(0xFFDADADA));
    g.setFont(TorenLookAndFeel::arial(13.0f, juce::Font::bold));
    // In a standard layout, seven or fewer cells means only the mixing cells were placed, hence
    // the notice.
    if (layout == organLayout)
    {
        g.drawText("Drawbars", 300, 210, 300, 16, juce::Justification::centredLeft);
        g.drawText("Chorus / Vibrato", 300, 420, 260, 16, juce::Justification::centredLeft);
        g.drawText("Percussion", 564, 420, 260, 16, juce::Justification::centredLeft);
    }
    else if (shownCells <= 7)
    {
        g.setFont(TorenLookAndFeel::arial(14.0f));
        g.drawText("This program assigns no controllers.", controllerX, controllerY, 500, 20,
                   juce::Justification::centredLeft);
    }
}
