// The multi editor: switching between its pages and painting each, against
// the paint of the widget benchmark's page (the yardstick of every page);
// and a multi with sixteen zones, the most the editor's zone row holds:
// walking its record, taking it into the edit buffer, and stepping the
// editor through all its zones.

#include "BenchSupport.h"
#include "BenchWidgetPage.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/MidiPortRegistry.h"
#include "core/UiSession.h"
#include "model/MultiLayout.h"
#include "model/ObjMultiClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjectBank.h"
#include "model/ZP8Class.h"
#include "ui/multi/SetupEdit.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <cstdio>
#include <vector>

namespace
{
// A factory multi grown to sixteen zones: its common part, then its first
// zone sixteen times, with the zone count to match.
juce::MemoryBlock sixteenZones(MidiCntrState& state, int& sourceId)
{
    // The source multi is the first listed record that loads, is extended, and has at least one
    // walked zone. If none qualifies, sourceId stays 0, an empty block is returned, and main exits
    // with status 1.
    const auto& bank = state.deviceModel().setupBank().bank();
    ObjMultiClass multi;
    for (int id : bank.listIds(4, 0))
        if (multi.load(bank, id) && multi.isExtended() && multi.walkedZones() > 0)
        {
            sourceId = id;
            break;
        }
    if (sourceId == 0)
        return {};
    // The grown record keeps the first commonLengthExtended bytes of the source record and appends
    // zone 0 maxZones times. With a common part of C bytes and a zone of Z bytes, it is C +
    // maxZones × Z bytes long.
    juce::MemoryBlock record(multi.record().getData(), toren::multi::commonLengthExtended);
    const auto zone = multi.zoneBytes(0);
    for (int i = 0; i < toren::multi::maxZones; ++i)
        record.append(zone.getData(), zone.getSize());
    // The zone count byte inside the common part is overwritten to match the appended zones; the
    // rest of the common part stays as the source had it.
    static_cast<juce::uint8*>(record.getData())[toren::multi::zoneCountExtended] = toren::multi::maxZones;
    return record;
}
} // namespace

int main()
{
    auto home = juce::File::createTempFile("toren-bench-home");
    home.createDirectory();
    // HOME is redirected before the GUI, the state or the editor is built; the folder is removed
    // at the very end, after the GUI initialiser has gone.
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        juce::ScopedJuceInitialiser_GUI gui;
        TorenLookAndFeel lookAndFeel;
        // The look and feel becomes the default for every component created below; it is cleared
        // again before `lookAndFeel` is destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        MidiPortRegistry::setFrameworkDevicesEnabled(false);
        {
            MidiCntrState state;
            UiSession session;

            FeelAndLook painter;
            bench::WidgetPage widgets(state, painter);
            // A single image is the target of every paint below, the widget page and every editor
            // page alike.
            juce::Image image(juce::Image::RGB, bench::pageWidth, bench::pageHeight, true);
            const auto paintWidgets = [&]
            {
                juce::Graphics g(image);
                widgets.paintEntireComponent(g, true);
            };
            // An untimed first paint keeps first-paint work out of the yardstick's fifteen runs.
            paintWidgets();
            const double yardstick = bench::bestOf(15, paintWidgets);

            int sourceId = 0;
            const auto big = sixteenZones(state, sourceId);
            if (big.isEmpty())
            {
                std::printf("no factory multi with zones\n");
                return 1;
            }
            // The grown record is placed in the edit buffer and the host parameter is set to its
            // source id before the editor is built, so the editor opens on the sixteen-zone multi.
            state.deviceModel().multi().setRecord(big);
            state.hostParameters().setValue(HostParameterTable::multi, sourceId);

            SetupEdit editor(state, session);
            const juce::Rectangle<int> area(0, 0, 996, 636);
            editor.showIn(area, {sourceId, 14, 0});

            std::printf("Multi editor, 996 x 636, multi %d grown to 16 zones (%zu bytes)\n", sourceId,
                        big.getSize());
            bench::printRow("widget page paint (yardstick, best of 15)", yardstick);
            double sum = 0.0, worst = 0.0;
            // Every tab is switched to and painted ten times. The sum of the timings gives the
            // mean over all tabs and the largest gives the worst, both later divided by the
            // yardstick.
            for (const auto& tab : SetupEdit::tabs())
            {
                const auto switchAndPaint = [&]
                {
                    editor.switchPage(tab.pageNumber);
                    juce::Graphics g(image);
                    editor.paintEntireComponent(g, true);
                };
                const double t = bench::bestOf(10, switchAndPaint);
                sum += t;
                worst = juce::jmax(worst, t);
                bench::printRow(std::string("switch to ") + tab.caption + " and paint (best of 10)", t);
            }
            const double mean = sum / static_cast<double>(SetupEdit::tabs().size());
            std::printf("  ratio mean page switch and paint / widget page:  %.2f\n", mean / yardstick);
            std::printf("  ratio worst page switch and paint / widget page: %.2f\n", worst / yardstick);

            // The sixteen zones.
            long long end = 0;
            const double walk = bench::bestOf(200,
                                              [&]
                                              {
                                                  // The walk reads `big` directly; `end` is summed and
                                                  // passed to bench::keep so each walk's result is
                                                  // used.
                                                  const toren::RecordView v(big.getData(), big.getSize());
                                                  end += toren::walkMulti(v).end;
                                              });
            bench::keep(end);
            const double take = bench::bestOf(50, [&] { state.deviceModel().multi().setRecord(big); });
            // The editor is put on the zone page once, before timing, so the runs measure only
            // zone selection and painting.
            editor.switchPage(SetupEdit::zonePage);
            const double zones = bench::bestOf(5,
                                               [&]
                                               {
                                                   // A single run covers all maxZones zones, so the
                                                   // ratio printed below divides the time by maxZones
                                                   // to get one step.
                                                   for (int z = 0; z < toren::multi::maxZones; ++z)
                                                   {
                                                       editor.selectZone(z);
                                                       juce::Graphics g(image);
                                                       editor.paintEntireComponent(g, true);
                                                   }
                                               });
            bench::printRow("walk of the 16-zone record (best of 200)", walk);
            bench::printRow("taking it into the edit buffer (best of 50)", take);
            bench::printRow("zone page through all 16 zones, painted (best of 5)", zones);
            std::printf("  ratio one zone step and paint / widget page:     %.2f\n",
                        zones / toren::multi::maxZones / yardstick);
        }
        // Clearing the default before `lookAndFeel` goes out of scope at the end of this block
        // means no default is left pointing at a destroyed object.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }
    home.deleteRecursively();
    return 0;
}
