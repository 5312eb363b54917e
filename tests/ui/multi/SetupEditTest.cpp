#include "core/ArpParameterEdit.h"
#include "core/EditBufferDumps.h"
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/PageCode.h"
#include "model/ArpSettings.h"
#include "model/ObjMultiClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectKinds.h"
#include "model/ZP8Class.h"
#include "sim/SimProgramWire.h"
#include "support/ModelBuilders.h"
#include "support/PageHarness.h"
#include "support/ProgramEditing.h"
#include "ui/multi/Arp_Cont.h"
#include "ui/multi/Edit_Arp.h"
#include "ui/multi/Multi_Block.h"
#include "ui/multi/SetupEdit.h"
#include "ui/multi/Setp_Assign.h"
#include "ui/multi/Setp_Common.h"
#include "ui/multi/Setp_FX.h"
#include "ui/multi/Setp_Mix.h"
#include "ui/multi/Setp_Zone.h"
#include "ui/multi/Stp_Copy.h"
#include "ui/widgets/EventWord.h"
#include "ui/widgets/LCD_Comp.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsGrid.h"
#include "ui/widgets/ZoneKeyClass.h"

#include <gtest/gtest.h>

using namespace toren::test;

namespace
{
const auto cmd = juce::ModifierKeys::commandModifier;
constexpr int multiId = 1500;

modeltest::MultiPlan plan(int zones, const std::string& name = "Stage Split")
{
    modeltest::MultiPlan p;
    p.name = name;
    p.zones.clear();
    for (int i = 0; i < zones; ++i)
    {
        modeltest::ZonePlan z;
        z.program = 10 + i;
        z.lowKey = 12 * i;
        z.highKey = 12 * i + 30;
        z.channel = i + 1;
        z.controllers[4] = z.controllers[0] = true;
        z.switches[5] = z.switches[9] = true;
        p.zones.push_back(z);
    }
    return p;
}

juce::String request(int selector, int index)
{
    return toHex({0xF0, 0x07, 0x41, 0x01, 0x00, 0x0B, 0x00, 0x00, 0x00, static_cast<juce::uint8>(selector),
                  static_cast<juce::uint8>(index), 0x00, 0xF7});
}
const juce::String masterRequest = "F0 07 41 01 00 04 00 00 00 00 00 00 F7";

// The multi editor on a central state whose instrument is the simulator;
// both sides hold the same multi in their multi edit buffers.
struct MultiEditor : ::testing::Test
{
    std::unique_ptr<PageHarness> harness;
    MidiCntrState* state = nullptr;
    SetupEdit* editor = nullptr;

    void SetUp() override
    {
        harness = std::make_unique<PageHarness>();
        state = &harness->state();
        harness->add(PageCode::multiEditor,
                     [this] { return std::make_unique<SetupEdit>(*state, harness->session); });
        harness->add(PageCode::zoneCopy, [this]
                     { return std::make_unique<Stp_Copy>(*state, harness->session, copyTarget, false); });
    }
    void TearDown() override { harness.reset(); }

    TorenSimulator& instrument() { return harness->instrument(); }
    ObjMultiClass& multi() { return state->deviceModel().multi(); }

    SetupEdit& open(int zones = 4)
    {
        const auto record = modeltest::multiRecord(plan(zones));
        multi().setRecord(modeltest::toBlock(record));
        instrument().multiEditBuffers().load(record);
        state->hostParameters().setValue(HostParameterTable::multi, multiId);
        harness->forget();
        editor = dynamic_cast<SetupEdit*>(&harness->show(PageCode::multiEditor, {multiId, 14, 0}));
        answered();
        return *editor;
    }
    // Waits until what the instrument answered has been handled.
    void answered()
    {
        harness->link.settle();
        runPosted();
        pump(40);
    }
    QuelCont& cell(const juce::String& label, int n = 0)
    {
        auto* c = editor->getPage()->cellLabelled(label, n);
        if (c == nullptr)
            throw std::runtime_error(("no cell " + label).toStdString());
        return *c;
    }
    void tab(int pageNumber)
    {
        click(*editor->getTab(pageNumber));
        answered();
    }
    int copyTarget = 0;
};
} // namespace

TEST_F(MultiEditor, OpensOnZoneOneWithOneZoneRequestAndOnlyTheMultisZones)
{
    open(4);
    const auto sent = harness->sent();
    EXPECT_EQ(sent, std::vector<juce::String>{request(2, 0)});
    EXPECT_EQ(editor->getZone(), 0);
    EXPECT_EQ(editor->getPageNumber(), SetupEdit::zonePage);
    ASSERT_NE(dynamic_cast<Setp_Zone*>(editor->getPage()), nullptr);
    for (int z = 0; z < 16; ++z)
        EXPECT_EQ(editor->getZoneButton(z).isVisible(), z < 4) << z;
    EXPECT_TRUE(editor->getZoneButton(0).on);
    EXPECT_EQ(editor->getDisplay().getNumber(), multiId);
    EXPECT_EQ(editor->getDisplay().getLine(0), "Stage Split");
    EXPECT_EQ(cell("Channel").getValue(), 1);
    EXPECT_EQ(cell("Key Zone High").getValue(), 30);

    // Zone 3: its values, one request for it.
    click(editor->getZoneButton(2));
    answered();
    EXPECT_EQ(harness->sent(), std::vector<juce::String>{request(2, 2)});
    EXPECT_EQ(cell("Key Zone Low").getValue(), 24);
    EXPECT_EQ(cell("Channel").getValue(), 3);
}

TEST_F(MultiEditor, EachPageAsksForWhatItShows)
{
    open(4);
    harness->forget();
    struct Case
    {
        int page;
        std::vector<juce::String> onSwitch;
        std::vector<juce::String> onZone3; // picking zone 3 on that page
    };
    const Case cases[] = {
        {SetupEdit::commonPage, {request(0, 0), request(2, 0)}, {request(0, 0), masterRequest}},
        {SetupEdit::fxPage, {request(1, 0)}, {request(1, 0)}},
        {SetupEdit::sliderPage, {request(2, 0)}, {request(2, 2)}},
        {SetupEdit::mixPage, {request(2, 0)}, {request(2, 2)}},
        // The arpeggiator editor asks for the zone it edits.
        {SetupEdit::arpPage, {request(2, 0)}, {request(2, 2)}},
    };
    for (const auto& c : cases)
    {
        click(editor->getZoneButton(0));
        answered();
        harness->forget();
        tab(c.page);
        EXPECT_EQ(harness->sent(), c.onSwitch) << c.page;
        click(editor->getZoneButton(2));
        answered();
        EXPECT_EQ(harness->sent(), c.onZone3) << c.page;
    }
    ASSERT_NE(editor->getArpEditor(), nullptr);
    EXPECT_EQ(editor->getArpEditor()->getTarget(), ArpTarget::zone(2));
}

TEST_F(MultiEditor, AnEditIsSentHeldAndUndoneWithTheEarlierValueSent)
{
    open(4);
    click(editor->getZoneButton(1));
    answered();
    harness->forget();

    // Key Zone Low of zone 2 (12) dragged up by three steps of four pixels.
    auto& low = cell("Key Zone Low");
    ASSERT_EQ(low.getValue(), 12);
    dragBy(low, 0, -12);
    answered();
    const int after = low.getValue();
    ASSERT_GT(after, 12);
    const auto sent = harness->sent();
    ASSERT_FALSE(sent.empty());
    // Zone parameters: channel 0, address 5, zone, 0, 0, 15.
    const auto last = std::vector<juce::String>(sent.end() - 7, sent.end());
    EXPECT_EQ(last, addressedRun(0, {5, 1, 0, 0, 15}, after));
    EXPECT_EQ(multi().readParameter(1, 43, 17), after) << "the buffer holds what was sent";
    EXPECT_EQ(instrument().multiEditBuffers().zone(1)[18], after) << "and so does the instrument";

    // Undo: one step for the whole drag, the value from before it sent again.
    harness->forget();
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress('z', cmd, 0)));
    answered();
    EXPECT_EQ(harness->sent(), addressedRun(0, {5, 1, 0, 0, 15}, 12));
    EXPECT_EQ(low.getValue(), 12);
    EXPECT_EQ(multi().readParameter(1, 43, 17), 12);
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress('z', cmd | juce::ModifierKeys::shiftModifier, 0)));
    answered();
    EXPECT_EQ(harness->sent(), addressedRun(0, {5, 1, 0, 0, 15}, after));
    EXPECT_EQ(low.getValue(), after);
}

TEST_F(MultiEditor, KeyAndVelocityRulesCorrectTheScreenOnly)
{
    open(1);
    auto& page = *dynamic_cast<Setp_Zone*>(editor->getPage());
    auto& low = cell("Key Zone Low");
    auto& high = cell("Key Zone High");
    high.setValue(60);
    low.setValue(40);
    harness->forget();
    low.setValueAndSend(70);
    answered();
    EXPECT_EQ(high.getValue(), 70);
    EXPECT_EQ(page.getKeys().getLow(), 70);
    EXPECT_EQ(page.getKeys().getHigh(), 70);
    EXPECT_EQ(harness->sent(), addressedRun(0, {5, 0, 0, 0, 15}, 70)) << "only the low key is sent";

    auto& vlow = cell("Low");
    auto& vhigh = cell("Velocity High");
    vlow.setValue(30);
    vhigh.setValueAndSend(20);
    answered();
    EXPECT_EQ(vlow.getValue(), 19);

    // Velocity mode 1: the fixed velocity instead of scale, offset and curve.
    cell("Velocity Mode").setValueAndSend(1);
    answered();
    EXPECT_TRUE(cell("", 0).isVisible());
    EXPECT_FALSE(cell("Scale").isVisible());
    EXPECT_FALSE(cell("Offset").isVisible());
    EXPECT_FALSE(cell("Velocity Curve").isVisible());
}

TEST_F(MultiEditor, TheInstrumentsDumpsAreShownAndBadOnesDropped)
{
    open(2);
    // The instrument's zone 1 differs: its dump replaces what was loaded.
    auto theirs = plan(2);
    theirs.zones[0].highKey = 99;
    const auto theirRecord = modeltest::multiRecord(theirs);
    instrument().multiEditBuffers().load(theirRecord);
    const auto zone0 = instrument().multiEditBuffers().zone(0);
    harness->receive(SimProgramWire::dump(11, 0, 2, 0, zone0));
    runPosted();
    EXPECT_EQ(cell("Key Zone High").getValue(), 99);

    // A zone the multi does not have (zone 5 of two) is dropped: zone 1's
    // page and bytes stay, and nothing is read beyond what arrived.
    const auto before = modeltest::fromBlock(multi().zoneBytes(0));
    harness->receive(SimProgramWire::dump(11, 0, 2, 4, zone0));
    runPosted();
    EXPECT_TRUE(multi().zoneBytes(4).isEmpty());
    EXPECT_EQ(modeltest::fromBlock(multi().zoneBytes(0)), before);

    // A common B dump one byte short (or long): dropped.
    tab(SetupEdit::fxPage);
    const int chainBefore = multi().readParameter(0, 272, 0);
    for (const size_t n : {393u, 395u, 0u})
    {
        modeltest::Bytes block(n, 0x11);
        harness->receive(SimProgramWire::dump(11, 0, 1, 0, block));
        runPosted();
        EXPECT_EQ(multi().readParameter(0, 272, 0), chainBefore) << n;
    }
}

TEST_F(MultiEditor, SwitchBlocksFollowTheirModeAndSendTheDestinationTwice)
{
    open(2);
    tab(SetupEdit::pedalSwitchPage);
    auto* page = dynamic_cast<Setp_Assign*>(editor->getPage());
    ASSERT_NE(page, nullptr);
    auto* pedal1 = page->blockCaptioned("Pedal SW 1");
    ASSERT_NE(pedal1, nullptr);
    // Switch entry 5 is a full entry in this multi: mode 0 shows its destination.
    EXPECT_EQ(pedal1->getMode(), multi().readParameter(0, 39, 507));
    auto& cells = pedal1->getCells();
    ASSERT_EQ(cells.size(), 16u);
    pedal1->applyMode(1);
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->isVisible(), i < 2 || i >= 7) << i;
    pedal1->applyMode(0);
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->isVisible(), i < 7) << i;

    harness->forget();
    cells[2]->setValueAndSend(42);
    answered();
    auto expected = addressedRun(0, {5, 0, 3, 5, 0}, 42);
    const auto second = addressedRun(0, {5, 0, 3, 5, 1}, 42);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(harness->sent(), expected);
    EXPECT_EQ(multi().readParameter(0, 39, 500), 42);

    // "Zone 2 Sw." (controller 9): the same message twice.
    tab(SetupEdit::switchesPage);
    page = dynamic_cast<Setp_Assign*>(editor->getPage());
    auto* zone2 = page->blockCaptioned("Zone 2 Sw.");
    ASSERT_NE(zone2, nullptr);
    zone2->applyMode(0);
    harness->forget();
    zone2->getCells()[2]->setValueAndSend(7);
    answered();
    auto twice = addressedRun(0, {5, 0, 3, 9, 0}, 7);
    const auto again = twice;
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_EQ(harness->sent(), twice);

    // The scroll bar moves the tenth block to 324 at 360.
    page->scrollTo(360);
    EXPECT_EQ(page->blockCaptioned("Switch 5")->getY(), 76 * 9 - 360);
}

TEST_F(MultiEditor, AFreshBlockShowsItsFirstCellsOnly)
{
    open(1);
    tab(SetupEdit::sliderPage);
    auto* page = dynamic_cast<Setp_Assign*>(editor->getPage());
    ASSERT_NE(page, nullptr);
    // Slider A (controller 4) has a full entry: mode 0 reads, all seven show.
    auto* a = page->blockCaptioned("Slider A");
    EXPECT_EQ(a->getMode(), 0);
    for (auto* c : a->getCells())
        EXPECT_TRUE(c->isVisible());
    // Slider B: an empty entry, mode -1, only "Mode".
    auto* b = page->blockCaptioned("Slider B");
    EXPECT_EQ(b->getMode(), -1);
    for (size_t i = 0; i < b->getCells().size(); ++i)
        EXPECT_EQ(b->getCells()[i]->isVisible(), i == 0) << i;
    // Mode 0 chosen by the user: the mode is sent; turning the entry on
    // changes the zone's length, so the zone is asked for again and what
    // the instrument answers is shown (this one keeps the entry off).
    harness->forget();
    b->modeCell()->setValueAndSend(0);
    answered();
    auto expected = addressedRun(0, {5, 0, 2, 5, 14}, 0);
    expected.push_back(request(2, 0));
    EXPECT_EQ(harness->sent(), expected);
    answered();
    EXPECT_EQ(b->getMode(), -1);
    EXPECT_EQ(multi().readParameter(0, 37, 57), -1);

    // Any other field of an entry that is on is taken into the buffer at once.
    harness->forget();
    a->getCells()[1]->setValueAndSend(33);
    answered();
    EXPECT_EQ(harness->sent(), addressedRun(0, {5, 0, 2, 4, 0}, 33));
    EXPECT_EQ(multi().readParameter(0, 37, 40), 33);
}

TEST_F(MultiEditor, EffectsPageShowsTheMultisZonesAndCommonTheClock)
{
    open(3);
    tab(SetupEdit::fxPage);
    auto* fx = dynamic_cast<Setp_FX*>(editor->getPage());
    ASSERT_NE(fx, nullptr);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(fx->isColumnShown(c), c < 3) << c;
    // Sixteen zones still fit the page.
    EXPECT_LE(50 + Setp_FX::columnPitch(16) * 15 + 46, Setp_Base::pageWidth);
    EXPECT_EQ(Setp_FX::columnPitch(3), 80);

    // The mix page shows the zones the multi has among its first four.
    tab(SetupEdit::mixPage);
    auto* mix = dynamic_cast<Setp_Mix*>(editor->getPage());
    ASSERT_NE(mix, nullptr);
    for (int k = 0; k < Setp_Mix::columns; ++k)
        EXPECT_EQ(mix->isColumnShown(k), k < 3) << k;
    EXPECT_FALSE(cell("Volume", 3).isVisible());
    EXPECT_TRUE(cell("Volume", 2).isVisible());

    tab(SetupEdit::commonPage);
    auto& clock = cell("Clock Source");
    clock.setValueAndSend(1);
    answered();
    EXPECT_FALSE(cell("Tempo").isVisible());
    EXPECT_FALSE(cell("Fraction").isVisible());
    clock.setValueAndSend(0);
    answered();
    EXPECT_TRUE(cell("Tempo").isVisible());
}

TEST_F(MultiEditor, AValueListRequestReachesTheMainComponentWithItsCell)
{
    open(2);
    harness->forget();
    auto& program = cell("Program Assign");
    program.mouseDoubleClick(juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f}, {}, 1.0f, 0, 0, 0, 0, &program,
        &program, juce::Time::getCurrentTime(), {5.0f, 5.0f}, juce::Time::getCurrentTime(), 2, false));
    // The cell tells the page, the page the editor, the editor the main component.
    for (int i = 0; i < 3; ++i)
        runPosted();
    const auto requests = harness->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].code, PageRequest::valuePopup);
    EXPECT_EQ(editor->getValueListCell(), &program);
    EXPECT_TRUE(editor->getPage()->requests.isEmpty());
}

TEST_F(MultiEditor, ButtonsPostWriteCopyAndClose)
{
    open(2);
    click(editor->getZoneButton(1));
    answered();
    harness->requests();
    click(*editor->getButton(SetupEdit::writeButton));
    click(*editor->getButton(SetupEdit::importButton));
    click(*editor->getButton(SetupEdit::closeButton));
    const auto r = harness->requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (PageRequest{PageRequest::write, 14, 0, multiId, 0}));
    EXPECT_EQ(r[1], (PageRequest{PageRequest::copy, 14, 1, multiId, 0}));
    EXPECT_EQ(r[2], (PageRequest{PageRequest::close, 14, 0, multiId, 0}));
}

TEST_F(MultiEditor, ACopiedZoneKeepsItsChannelAndReachesTheInstrument)
{
    open(4);
    // The source: another multi in the bank, zone 3 on channel 12, program 777.
    auto source = plan(4, "Source Multi");
    source.zones[2].channel = 12;
    source.zones[2].program = 777;
    const auto sourceRecord = modeltest::multiRecord(source);
    state->deviceModel().setupBank().bank().replaceRecord(
        1600, juce::MemoryBlock(sourceRecord.data(), 20),
        juce::MemoryBlock(sourceRecord.data() + 20, sourceRecord.size() - 20));

    copyTarget = 1; // zone 2, on channel 2
    auto& dialog = *dynamic_cast<Stp_Copy*>(&harness->show(PageCode::zoneCopy, {multiId, 14, 1}));
    dialog.pickZone(2); // nothing chosen yet: nothing happens
    EXPECT_EQ(multi().readParameter(1, 43, 93), 11);
    dialog.chooseSource(1600);
    EXPECT_EQ(dialog.getOverviewBounds().getHeight(), 4 * 28 + 20);
    harness->forget();
    dialog.pickZone(2);
    answered();
    EXPECT_EQ(multi().readParameter(1, 43, 93), 777);
    EXPECT_EQ(multi().readParameter(1, 43, 3), 2) << "the copy keeps the target's channel";
    EXPECT_TRUE(dialog.getStatus().startsWith("Source Multi: zone 3: "));
    EXPECT_TRUE(dialog.getStatus().endsWith(" - Copied."));
    const auto sent = harness->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].startsWith("F0 07 41 01 00 0B 00 00 00 02 01 01 ")) << sent[0];
    auto expected = modeltest::fromBlock(multi().zoneBytes(1));
    EXPECT_EQ(instrument().multiEditBuffers().zone(1), expected);

    // Undo puts the zone back, here and in the instrument.
    harness->forget();
    EXPECT_TRUE(harness->session.multiHistory(multiId).undo());
    answered();
    EXPECT_EQ(multi().readParameter(1, 43, 93), 11);
    EXPECT_EQ(instrument().multiEditBuffers().zone(1), modeltest::fromBlock(multi().zoneBytes(1)));
}

// The ARP tab is the arpeggiator editor of the current zone, over the whole
// editor: it shows the zone's settings as the instrument sends them, sends
// every edit to the zone's address, keeps it in the zone's copy, undoes it
// with the multi's edits, cannot change the mode there, and its own CLOSE
// returns to the zone page.
TEST_F(MultiEditor, TheArpTabEditsTheCurrentZonesArpeggiator)
{
    using F = ArpSettings;
    open(4);
    const auto zoneArp = [this] { return ArpSettings::read(multi().zone(2).arpSettings()); };
    const auto instrumentArp = [this]
    {
        ObjMultiClass held;
        held.setRecord(modeltest::toBlock(instrument().multiEditBuffers().record()));
        return ArpSettings::read(held.zone(2).arpSettings());
    };
    // The instrument's zone 3 arpeggiator is not what the local copy holds.
    ASSERT_TRUE(instrument().multiEditBuffers().applyAddressed(0, 5, 2, 5, 0,
                                                               ArpParameterEdit::settingNumber(F::beats), 7));
    click(editor->getZoneButton(2));
    answered();
    harness->forget();
    tab(SetupEdit::arpPage);
    EXPECT_EQ(harness->sent(), std::vector<juce::String>{request(2, 2)});
    auto* arp = editor->getArpEditor();
    ASSERT_NE(arp, nullptr);
    auto& panel = *arp->getPanel();
    EXPECT_EQ(arp->getBounds(), editor->getLocalBounds());
    EXPECT_TRUE(waitFor([&] { return panel.cellFor(F::beats)->getValue() == 7; }));
    EXPECT_FALSE(editor->getButton(SetupEdit::closeButton)->isVisible());
    EXPECT_FALSE(panel.cellFor(F::tempo)->isVisible());
    EXPECT_FALSE(panel.cellFor(F::fraction)->isVisible());
    EXPECT_TRUE(panel.cellFor(F::syncType)->isVisible());

    // The mode is the preset's.
    harness->forget();
    click(*panel.cellFor(F::mode));
    pump(30);
    EXPECT_EQ(panel.cellFor(F::mode)->getValue(), 0);
    EXPECT_TRUE(panel.getMessage().startsWith("The Arp Mode cannot be changed here."));
    EXPECT_TRUE(harness->sent().empty());
    EXPECT_TRUE(waitFor([&] { return panel.getMessage().isEmpty(); }, 4000)) << "gone after two seconds";

    // State (on in this zone) switched off: to the zone's address, into both
    // copies; undone with Ctrl+Z.
    ASSERT_EQ(zoneArp()[F::state], 1);
    click(*panel.cellFor(F::state));
    answered();
    EXPECT_EQ(harness->sent(), addressedRun(0, {5, 2, 5, 0, 2}, 0));
    EXPECT_EQ(zoneArp()[F::state], 0);
    EXPECT_EQ(instrumentArp()[F::state], 0);
    EXPECT_EQ(zoneArp()[F::beats], 7) << "the instrument's dump was taken";
    harness->forget();
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress('z', cmd, 0)));
    answered();
    EXPECT_EQ(harness->sent(), addressedRun(0, {5, 2, 5, 0, 2}, 1));
    EXPECT_EQ(panel.cellFor(F::state)->getValue(), 1);
    EXPECT_EQ(zoneArp()[F::state], 1);
    EXPECT_EQ(instrumentArp()[F::state], 1);

    // Its CLOSE: back to the zone page of the same zone, nothing asked of
    // the main component.
    harness->requests();
    click(panel.getCloseButton());
    runPosted();
    EXPECT_EQ(editor->getArpEditor(), nullptr);
    EXPECT_EQ(editor->getPageNumber(), SetupEdit::zonePage);
    EXPECT_NE(dynamic_cast<Setp_Zone*>(editor->getPage()), nullptr);
    EXPECT_TRUE(editor->getButton(SetupEdit::closeButton)->isVisible());
    EXPECT_EQ(editor->getZone(), 2);
    EXPECT_TRUE(harness->requests().empty());
}
