/*
 * Builds the program editor page from the common, FX and layer panels, an LCD display and five
 * header buttons, all kept in step with one channel's edit buffer. pageShown binds the channel,
 * reads everything through readAll and requests a dump. Dumps arriving in the buffer, program
 * changes seen by parameterChanged, and undo or redo all lead back to readAll. Buttons and
 * value-list requests leave the page as requests built by post, which adds the channel and its
 * current program ID. The page listens to every channel's buffer but acts only on the one shown.
 */
#include "ui/ProgramEdit.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/ProgramParameterEdit.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramLayout.h"
#include "model/ZP8Class.h"
#include "ui/LayerSumCont.h"
#include "ui/ProgComm_CommonCont.h"
#include "ui/ProgComm_FXCont.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/TorenLookAndFeel.h"

namespace
{
constexpr int commonTop = 44, commonHeight = 154;
constexpr int fxTop = 200, fxHeight = 116;
constexpr int layersTop = 318;
constexpr int noticeTop = 668;
} // namespace

ProgramEdit::ProgramEdit(MidiCntrState& s, UiSession& u) : Page(PageCode::programEditor), state(s), session(u)
{
    setWantsKeyboardFocus(true);

    common = std::make_unique<ProgComm_CommonCont>(state, session);
    fx = std::make_unique<ProgComm_FXCont>(state, session);
    layers = std::make_unique<LayerSumCont>(state, session);
    // All three panels share this handler. The requesting cell is kept in a SafePointer, so
    // getValueListCell returns null once the cell is gone, and then a valuePopup request is
    // posted.
    const auto keepCell = [this](QuelCont& cell)
    {
        valueListCell = &cell;
        post(PageRequest::valuePopup);
    };
    common->onValueList = keepCell;
    fx->onValueList = keepCell;
    layers->onValueList = keepCell;
    addAndMakeVisible(*common);
    addAndMakeVisible(*fx);
    addAndMakeVisible(*layers);

    display = std::make_unique<LCD_Comp>(0, 212, 103);
    display->place(10, 4, 1.0f);
    display->locked = true;
    addAndMakeVisible(*display);

    addButton("INFO", infoButton, 375, 100);
    addButton("ARP", arpButton, 490, 100);
    addButton("WRITE", writeButton, 605, 100);
    addButton("IMPORT LAYER", importButton, 720, 110);
    addButton("CLOSE", closeButton, 850, 90);

    // The default menu is anchored to the button whose id is importButton; if no button matches,
    // the target stays null.
    showMenu = [this](juce::PopupMenu menu, std::function<void(int)> done)
    {
        juce::Component* target = nullptr;
        for (auto& b : buttons)
            if (b->id == importButton)
                target = b.get();
        menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(target), std::move(done));
    };

    // One listener per channel buffer; changeListenerCallback filters for the shown channel, and
    // the destructor removes them all.
    for (int c = 0; c < ZP8Class::channelCount; ++c)
        state.deviceModel().programEdit(c).addChangeListener(this);
    setSize(editorWidth, 684);
}

ProgramEdit::~ProgramEdit()
{
    for (int c = 0; c < ZP8Class::channelCount; ++c)
        state.deviceModel().programEdit(c).removeChangeListener(this);
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

StsBut& ProgramEdit::addButton(const juce::String& caption, int id, int x, int width)
{
    auto b = std::make_unique<StsBut>(caption, id, 9, 13.0f);
    b->setBounds(x, 6, width, 34);
    b->addChangeListener(this);
    addAndMakeVisible(*b);
    buttons.push_back(std::move(b));
    // buttonX keeps each button's unshifted x so that resized can add the centring offset.
    buttonX.push_back(x);
    return *buttons.back();
}

int ProgramEdit::getProgramId() const
{
    return state.getHostParameter(HostParameterTable::programIndex(channel));
}

void ProgramEdit::resized()
{
    // The editor keeps its width, centred in the area it is given.
    const int dx = juce::jmax(0, (getWidth() - editorWidth) / 2);
    // With a width of 1150, dx is (1150 - 950) / 2 = 100; widths under 950 give 0.
    display->place(10 + dx, 4, 1.0f);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setTopLeftPosition(buttonX[i] + dx, 6);
    common->setBounds(dx, commonTop, editorWidth, commonHeight);
    fx->setBounds(dx, fxTop, editorWidth, fxHeight);
    layers->setTopLeftPosition(dx + 10, layersTop);
}

void ProgramEdit::paint(juce::Graphics& g)
{
    state.getFeelAndLook().drawPanel(g, getWidth(), getHeight(), juce::Colour(0x44000000));
    if (notice.isNotEmpty())
    {
        g.setColour(juce::Colour(0xFFFF8060));
        g.setFont(TorenLookAndFeel::arial(13.0f, juce::Font::bold));
        g.drawText(notice, juce::jmax(0, (getWidth() - editorWidth) / 2) + 14, noticeTop, editorWidth - 28,
                   16, juce::Justification::centredLeft, true);
    }
}

// ---- Showing -------------------------------------------------------------------------

void ProgramEdit::pageShown(const Args& args)
{
    channel = juce::jlimit(0, 15, args.index);
    readAll();
    // What the instrument holds now: its answer replaces what was loaded here.
    state.requestDump(2, channel, 0, 0);
    // Focus is taken only while the page is visible, so that the undo and redo keys reach
    // keyPressed.
    if (isShowing())
        grabKeyboardFocus();
}

void ProgramEdit::pageHidden()
{
    valueListCell = nullptr;
}

void ProgramEdit::readAll()
{
    const auto& edit = state.deviceModel().programEdit(channel);
    const int programId = getProgramId();
    const auto record = edit.view();

    juce::StringArray texts;
    texts.add(edit.name().trimEnd());
    texts.add(toren::programCategoryText(edit.category()));
    texts.add("Ch. " + juce::String(channel + 1));
    texts.add(edit.engineLabel());
    display->setContent(programId, edit.category(), edit.subcategory(), texts);

    // The layer count is clamped to the model maximum. present, the number of layers actually in
    // the record, decides the notice: a count of 4 with present at 2 reads "ends after layer 2 of
    // 4". An empty record is checked first.
    const int count = juce::jlimit(0, toren::program::maxLayers, edit.layerCount());
    const int present = edit.layersPresent();
    if (record.size == 0)
        notice = "No program is loaded on channel " + juce::String(channel + 1) +
                 ": pick one in program selection first.";
    else if (present < count)
        notice = "This program's data ends after layer " + juce::String(present) + " of " +
                 juce::String(count) +
                 ": the missing layers are not shown and nothing was changed. Receive the program again.";
    else
        notice.clear();

    common->bind(channel);
    fx->bind(channel);
    // The layer panel gets present, not count, so layers missing from a cut-short record are never
    // shown.
    layers->show(channel, present);
    repaint();
}

void ProgramEdit::parameterChanged(int index, int value)
{
    if (index == HostParameterTable::programIndex(channel))
    {
        // Another program on the channel: show it and ask for what the
        // instrument holds of it.
        readAll();
        state.requestDump(2, channel, 0, 0);
        return;
    }
    // Any other parameter counts only if it belongs to this channel and followHostParameter
    // returns true. Common and FX are then reread, and the layer rows are left as they are.
    if (state.hostParameters().channel(index) == channel &&
        ProgramParameterEdit::followHostParameter(state, index, value))
    {
        common->reread();
        fx->reread();
    }
}

// ---- Undo ----------------------------------------------------------------------------------

bool ProgramEdit::undo()
{
    // The history is chosen by channel and program ID, and the page is reread even when nothing
    // was undone.
    const bool done = session.programHistory(channel, getProgramId()).undo();
    readAll();
    return done;
}

bool ProgramEdit::redo()
{
    const bool done = session.programHistory(channel, getProgramId()).redo();
    readAll();
    return done;
}

bool ProgramEdit::keyPressed(const juce::KeyPress& key)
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
    return false;
}

// ---- Buttons and requests ---------------------------------------------------------------

void ProgramEdit::post(int code, int extra)
{
    postRequest(code, PageRequest::program, channel, getProgramId(), extra);
}

void ProgramEdit::pressButton(int id)
{
    switch (id)
    {
        case closeButton:
            post(PageRequest::close);
            break;
        case infoButton:
            post(PageRequest::openInfo, getProgramId());
            break;
        case writeButton:
            post(PageRequest::write);
            break;
        case arpButton:
            // ARP is the one request posted with arpContext as its kind instead of program.
            postRequest(PageRequest::openArpEditor, arpContext, channel, getProgramId());
            break;
        case importButton:
            importLayer();
            break;
        default:
            break;
    }
}

void ProgramEdit::importLayer()
{
    const int n = state.deviceModel().programEdit(channel).layersPresent();
    juce::PopupMenu menu;
    // Menu item d copies to layer d, and post gets d - 1 as the zero-based destination. A
    // dismissed menu returns 0 and posts nothing.
    for (int d = 1; d <= n; ++d)
        menu.addItem(d, "Copy to Layer " + juce::String(d));
    // The SafePointer stops the async callback from posting once the page has been deleted.
    juce::Component::SafePointer<ProgramEdit> safe(this);
    showMenu(menu,
             [safe](int item)
             {
                 if (safe != nullptr && item > 0)
                     safe->post(PageRequest::copy, item - 1);
             });
}

void ProgramEdit::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto& b : buttons)
        if (source == b.get())
        {
            pressButton(b->id);
            return;
        }
    if (source == &state.deviceModel().programEdit(channel))
    {
        // A dump of the channel's buffer (its layers, its common settings):
        // everything is read again. No new request: that would ask for the
        // dump it is answering.
        const int code = state.deviceModel().programEdit(channel).getChangeCode();
        // Auxiliary changes are ignored, and a hidden page waits for pageShown to read again.
        if (code != ObjProgramEditClass::changeAuxiliary && isShown())
            readAll();
    }
}

QuelCont* ProgramEdit::getValueListCell() const
{
    return valueListCell.getComponent();
}
