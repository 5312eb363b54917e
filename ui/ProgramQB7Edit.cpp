/*
 * Builds an editor page for one channel's program from a display panel, an FX container, a drawbar
 * panel and four buttons that post page requests. pageShown clamps and stores the channel, which
 * every later call reads; readAll then fills each part from that channel's program edit buffer,
 * and a dump is requested. Later updates arrive as host-parameter changes through parameterChanged
 * or as broadcasts from the edit buffers in changeListenerCallback, and both paths reread. Undo
 * and redo go through the session's history for the channel and current program ID, then reread.
 */
#include "ui/ProgramQB7Edit.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/ProgramParameterEdit.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramLayout.h"
#include "model/ZP8Class.h"
#include "ui/B3drawers.h"
#include "ui/ProgComm_FXCont.h"
#include "ui/ProgramEdit.h"
#include "ui/widgets/FeelAndLook.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"

namespace
{
// Vertical positions in pixels; resized adds its centring offset only to x, so these stay fixed
// whatever the page width.
constexpr int fxTop = 120, fxHeight = 116, drawbarsTop = 244;
} // namespace

ProgramQB7Edit::ProgramQB7Edit(MidiCntrState& s, UiSession& u)
    : Page(PageCode::organEditor), state(s), session(u)
{
    setWantsKeyboardFocus(true);
    display = std::make_unique<LCD_Comp>(0, 212, 103);
    display->locked = true;
    addAndMakeVisible(*display);
    fx = std::make_unique<ProgComm_FXCont>(state, session);
    // The cell that asked for a value list is kept so getValueListCell can return it once the
    // valuePopup request has been posted.
    fx->onValueList = [this](QuelCont& cell)
    {
        valueListCell = &cell;
        post(PageRequest::valuePopup);
    };
    addAndMakeVisible(*fx);
    drawbars = std::make_unique<B3drawers>(state, session);
    addAndMakeVisible(*drawbars);

    const struct
    {
        const char* caption;
        int id, x, width;
    } rows[] = {{"INFO", ProgramEdit::infoButton, 375, 100},
                {"ARP", ProgramEdit::arpButton, 490, 100},
                {"WRITE", ProgramEdit::writeButton, 605, 100},
                {"CLOSE", ProgramEdit::closeButton, 850, 90}};
    // Each button's design x goes into buttonX at the same index as the button, so resized can
    // re-place it with the centring offset added.
    for (const auto& r : rows)
    {
        auto b = std::make_unique<StsBut>(r.caption, r.id, 9, 13.0f);
        b->setBounds(r.x, 6, r.width, 34);
        b->addChangeListener(this);
        addAndMakeVisible(*b);
        buttons.push_back(std::move(b));
        buttonX.push_back(r.x);
    }
    // Listens to the buffers of all channels, because pageShown can change the channel without
    // re-registering; changeListenerCallback reacts only to the current one.
    for (int c = 0; c < ZP8Class::channelCount; ++c)
        state.deviceModel().programEdit(c).addChangeListener(this);
    setSize(editorWidth, 684);
}

ProgramQB7Edit::~ProgramQB7Edit()
{
    // Unregisters from the same buffers the constructor registered with, so none of them calls
    // back into a destroyed page.
    for (int c = 0; c < ZP8Class::channelCount; ++c)
        state.deviceModel().programEdit(c).removeChangeListener(this);
    for (auto& b : buttons)
        b->removeChangeListener(this);
}

int ProgramQB7Edit::getProgramId() const
{
    // The program ID is read from the program host parameter of the current channel at each call.
    return state.getHostParameter(HostParameterTable::programIndex(channel));
}

void ProgramQB7Edit::resized()
{
    // Centring offset: at width 1150 it is (1150 - 950) / 2 = 100; pages narrower than 950 get 0,
    // so nothing moves off the left edge.
    const int dx = juce::jmax(0, (getWidth() - editorWidth) / 2);
    display->place(10 + dx, 4, 1.0f);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setTopLeftPosition(buttonX[i] + dx, 6);
    fx->setBounds(dx, fxTop, editorWidth, fxHeight);
    drawbars->setBounds(dx + 3, drawbarsTop, editorWidth - 6, 230);
}

void ProgramQB7Edit::paint(juce::Graphics& g)
{
    state.getFeelAndLook().drawPanel(g, getWidth(), getHeight(), juce::Colour(0x44000000));
}

void ProgramQB7Edit::pageShown(const Args& args)
{
    // Out-of-range indexes are clamped, so 20 opens channel 15 and -1 opens channel 0.
    channel = juce::jlimit(0, 15, args.index);
    readAll();
    // Shows what the buffer holds now, then asks the instrument for a dump of this channel.
    state.requestDump(2, channel, 0, 0);
    if (isShowing())
        grabKeyboardFocus();
}

void ProgramQB7Edit::pageHidden()
{
    // getValueListCell returns nullptr while the page is hidden.
    valueListCell = nullptr;
}

void ProgramQB7Edit::readAll()
{
    const auto& edit = state.deviceModel().programEdit(channel);
    juce::StringArray texts;
    texts.add(edit.name().trimEnd());
    texts.add(toren::programCategoryText(edit.category()));
    texts.add("Ch. " + juce::String(channel + 1));
    texts.add("QB7");
    display->setContent(getProgramId(), edit.category(), edit.subcategory(), texts);
    fx->bind(channel);
    drawbars->setChannel(channel);
}

void ProgramQB7Edit::parameterChanged(int index, int value)
{
    // A program change on this channel rereads everything and requests a new dump; the drawbars
    // and FX handling below are skipped for it.
    if (index == HostParameterTable::programIndex(channel))
    {
        readAll();
        state.requestDump(2, channel, 0, 0);
        return;
    }
    // The drawbars see every parameter change; the FX container is reread only for parameters of
    // this channel for which followHostParameter returns true.
    drawbars->parameterChanged(index, value);
    if (state.hostParameters().channel(index) == channel &&
        ProgramParameterEdit::followHostParameter(state, index, value))
        fx->reread();
}

bool ProgramQB7Edit::undo()
{
    // The history is chosen by channel and program ID at the time of the call; readAll runs
    // whether or not anything was undone.
    const bool done = session.programHistory(channel, getProgramId()).undo();
    readAll();
    return done;
}

bool ProgramQB7Edit::redo()
{
    const bool done = session.programHistory(channel, getProgramId()).redo();
    readAll();
    return done;
}

bool ProgramQB7Edit::keyPressed(const juce::KeyPress& key)
{
    // Undo and redo keys are consumed even when there is nothing to undo or redo.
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

void ProgramQB7Edit::post(int code, int extra)
{
    // Every request of this page carries the program kind, the channel and the current program ID;
    // extra defaults to 0.
    postRequest(code, PageRequest::program, channel, getProgramId(), extra);
}

void ProgramQB7Edit::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A matching button returns at once, so a button press never reaches the edit buffer check
    // below.
    for (auto& b : buttons)
        if (source == b.get())
        {
            switch (b->id)
            {
                case ProgramEdit::closeButton:
                    post(PageRequest::close);
                    break;
                case ProgramEdit::infoButton:
                    post(PageRequest::openInfo, getProgramId());
                    break;
                case ProgramEdit::writeButton:
                    post(PageRequest::write);
                    break;
                case ProgramEdit::arpButton:
                    // ARP is posted with arpContext as its kind instead of the program kind used
                    // by post.
                    postRequest(PageRequest::openArpEditor, ProgramEdit::arpContext, channel, getProgramId());
                    break;
                default:
                    break;
            }
            return;
        }
    // Only the current channel's buffer counts, only while shown, and changes marked
    // changeAuxiliary cause no reread.
    if (source == &state.deviceModel().programEdit(channel) && isShown() &&
        state.deviceModel().programEdit(channel).getChangeCode() != ObjProgramEditClass::changeAuxiliary)
        readAll();
}

QuelCont* ProgramQB7Edit::getValueListCell() const
{
    // SafePointer yields nullptr once the cell has been deleted.
    return valueListCell.getComponent();
}
