#include "core/dialogs/ProgBar.h"

#include "core/MidiCntrState.h"
#include "model/ObjectKinds.h"

#include <iterator>

namespace
{
// The kinds the dialog offers: those with a transfer range.
const toren::KindInfo* rowOf(int kind)
{
    const auto* info = toren::kindInfo(kind);
    return info != nullptr && info->transferLastId > 0 ? info : nullptr;
}

// Kinds and IDs are two 7-bit groups on the wire.
constexpr int highestWireId = 16383;
} // namespace

ProgBar::ProgBar(MidiCntrState& s) : state(s), mailbox(s.deviceModel().mailbox()), store(s.deviceModel())
{
    setInterceptsMouseClicks(true, true);
    for (auto* label : {&title, &status, &notice})
    {
        label->setFont(juce::Font("Arial", 17.0f, juce::Font::bold));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible(*label);
    }
    status.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    notice.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    notice.setColour(juce::Label::textColourId, juce::Colour(0xFFFFC040));
    for (auto* label : {&fromLabel, &toLabel})
    {
        label->setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
        label->setColour(juce::Label::textColourId, juce::Colour(0xFFF3F3F3));
        addAndMakeVisible(*label);
    }
    for (auto* editor : {&fromEditor, &toEditor})
    {
        editor->setInputRestrictions(6);
        addAndMakeVisible(*editor);
    }
    addAndMakeVisible(track);
    addAndMakeVisible(fill);
    addAndMakeVisible(startBtn);
    addAndMakeVisible(cancelBtn);

    const int x = originX, y = originY;
    title.setBounds(x, y - 130, 440, 24);
    status.setBounds(x, y - 100, 440, 24);
    notice.setBounds(x, y - 76, 440, 16);
    fromLabel.setBounds(x + 8, y - 60, 80, 16);
    toLabel.setBounds(x + 108, y - 60, 80, 16);
    fromEditor.setBounds(x + 8, y - 40, 80, 24);
    toEditor.setBounds(x + 108, y - 40, 80, 24);
    track.setBounds(x, y, barWidth, 24);
    fill.setBounds(x, y, 0, 24);
    cancelBtn.setBounds(x + 180, y + 40, 90, 30);
    startBtn.setBounds(x + 290, y + 40, 90, 30);

    startBtn.onClick = [this] { start(); };
    cancelBtn.onClick = [this] { closeRequest.sendChangeMessage(); };
    mailbox.addChangeListener(this);
}

ProgBar::~ProgBar()
{
    mailbox.removeChangeListener(this);
    stopTimer();
}

const std::vector<int>& ProgBar::chain()
{
    static const std::vector<int> kinds(std::begin(toren::transferChain), std::end(toren::transferChain));
    return kinds;
}

juce::String ProgBar::kindLabel(int k)
{
    const auto* r = rowOf(k);
    return r != nullptr ? juce::String(r->label) : juce::String();
}

int ProgBar::defaultFirstId(int k)
{
    const auto* r = rowOf(k);
    return r != nullptr ? r->transferFirstId : 1;
}

int ProgBar::highestId(int k)
{
    const auto* r = rowOf(k);
    return r != nullptr ? r->transferLastId : 4095;
}

std::pair<int, int> ProgBar::clampRange(int k, int a, int b)
{
    // Programs, multis and FX chains are held to the bank's slots.
    const auto* info = toren::kindInfo(k);
    if (info != nullptr && info->rangeHeldToSlots)
    {
        if (a >= info->slots)
            a = info->slots - 1;
        if (b > info->slots)
            b = info->slots;
    }
    // Larger IDs do not fit the two 7-bit groups of the wire: they would ask
    // for another ID than the one shown.
    a = juce::jmin(a, highestWireId);
    b = juce::jmin(b, highestWireId);
    if (a <= 0)
        a = 1;
    if (b < a)
        b = a;
    return {a, b};
}

ObjectTransfer ProgBar::transfer()
{
    return ObjectTransfer(
        mailbox, store, [this](const juce::MemoryBlock& p) { state.sendToInstrument(p); }, this);
}

void ProgBar::setUp(int kindOr999, int m)
{
    mode = m;
    all = kindOr999 == allObjects;
    kind = all ? chain().front() : kindOr999;
    for (juce::Component* c :
         {static_cast<juce::Component*>(&fromEditor), static_cast<juce::Component*>(&toEditor),
          static_cast<juce::Component*>(&fromLabel), static_cast<juce::Component*>(&toLabel)})
        c->setVisible(!all);

    firstId = defaultFirstId(kind);
    lastId = highestId(kind);
    if (firstId == lastId)
        lastId = firstId + 1;
    fromEditor.setText(juce::String(firstId), false);
    toEditor.setText(juce::String(lastId), false);
    fromEditor.setEnabled(true);
    toEditor.setEnabled(true);

    title.setText("Receive " + kindLabel(kind), juce::dontSendNotification);
    track.setVisible(true);
    fill.setVisible(true);
    fill.setSize(0, 24);
    status.setText({}, juce::dontSendNotification);
    notice.setText({}, juce::dontSendNotification);
    startBtn.setVisible(true);
    cancelBtn.setTopLeftPosition(originX + 180, originY + 40);
}

void ProgBar::hideControls()
{
    for (juce::Component* c :
         {static_cast<juce::Component*>(&fromEditor), static_cast<juce::Component*>(&toEditor),
          static_cast<juce::Component*>(&fromLabel), static_cast<juce::Component*>(&toLabel),
          static_cast<juce::Component*>(&startBtn), static_cast<juce::Component*>(&cancelBtn)})
        c->setVisible(false);
}

void ProgBar::setUpReadBack(int k, int id)
{
    setUp(k, receiveMode);
    hideControls();
    firstId = lastId = id;
}

void ProgBar::start()
{
    const auto range =
        clampRange(kind, fromEditor.getText().trim().getIntValue(), toEditor.getText().trim().getIntValue());
    fromEditor.setText(juce::String(range.first), false);
    toEditor.setText(juce::String(range.second), false);
    fromEditor.setEnabled(false);
    toEditor.setEnabled(false);
    firstId = range.first;
    lastId = range.second;

    cancelBtn.setTopLeftPosition(startBtn.getPosition());
    startBtn.setVisible(false);

    mailbox.transfer().nameText.clear();
    mailbox.transfer().currentId = firstId;
    showProgress();
    transfer().startRun(kind, firstId, lastId);
}

void ProgBar::showProgress()
{
    const auto& t = mailbox.transfer();
    juce::String text;
    if (t.nameText.isNotEmpty())
    {
        text << "Receiving ID#: " << t.currentId << " " << t.nameText;
        const int width = lastId == firstId ? 0
                                            : static_cast<int>(static_cast<double>(barWidth) /
                                                               (lastId - firstId) * (t.currentId - firstId));
        fill.setSize(juce::jlimit(0, barWidth, width), 24);
    }
    else
    {
        text << "Checking...  ID#: " << t.currentId;
    }
    status.setText(text, juce::dontSendNotification);
}

void ProgBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x88000000));
}

void ProgBar::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &mailbox)
        return;
    auto messages = mailbox.takeMessages();
    for (const auto& m : messages)
    {
        if (!mailbox.transfer().active)
            break;
        transfer().handle(m);
    }
}

void ProgBar::requestSent()
{
    notice.setText({}, juce::dontSendNotification);
    startTimer(noAnswerMs);
}

void ProgBar::timerCallback()
{
    stopTimer();
    const auto& t = mailbox.transfer();
    if (t.active && t.awaiting != FIFO_Class::Transfer::Awaiting::nothing)
        notice.setText("No answer from the instrument - waiting (CANCEL to stop)",
                       juce::dontSendNotification);
}

void ProgBar::objectRefused(int)
{
    showProgress();
}

void ProgBar::runEnded()
{
    stopTimer();
    notice.setText({}, juce::dontSendNotification);
    if (all)
    {
        const auto& kinds = chain();
        const auto it = std::find(kinds.begin(), kinds.end(), kind);
        if (it != kinds.end() && it + 1 != kinds.end())
        {
            kind = *(it + 1);
            title.setText("Receive " + kindLabel(kind), juce::dontSendNotification);
            // Every kind of the chain uses the same range, clamped per kind.
            start();
            return;
        }
    }
    saveChanges();
    closeRequest.sendChangeMessage();
}

void ProgBar::readFinished()
{
    stopTimer();
    notice.setText({}, juce::dontSendNotification);
    saveChanges();
}

void ProgBar::saveChanges()
{
    (void)store.saveChangedKinds();
    (void)state.saveSettings();
}

void ProgBar::finishTransfer()
{
    stopTimer();
    transfer().cancel();
    saveChanges();
}
