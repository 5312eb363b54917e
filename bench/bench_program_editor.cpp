// The program editor: opening it on a 32-layer program and painting it,
// against the paint of the widget benchmark's page (the yardstick of every
// page); and the time from a synthesized knob drag to the bytes of the
// addressed run leaving the MIDI port (median and worst of many drags).

#include "BenchSupport.h"
#include "BenchWidgetPage.h"

#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/MidiPortRegistry.h"
#include "core/UiSession.h"
#include "core/VirtualMidiOutPort.h"
#include "core/VirtualMidiInPort.h"
#include "core/MidiInputSlot.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "ui/ProgComm_CommonCont.h"
#include "ui/ProgramEdit.h"
#include "ui/widgets/TorenLookAndFeel.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace
{
// The port the editor sends to: it notes when the last byte of a message left.
std::atomic<double> lastWrite{0.0};
std::atomic<int> runsCompleted{0};

MidiPortRegistry::VirtualPort timingPort()
{
    auto slot = std::make_shared<MidiInputSlot>();
    MidiPortRegistry::VirtualPort port;
    port.name = "timing";
    port.openInput = [slot](juce::MidiInputCallback& cb) -> std::unique_ptr<MidiInPort>
    { return std::make_unique<VirtualMidiInPort>(slot, cb); };
    port.openOutput = []() -> std::unique_ptr<MidiOutPort>
    {
        return std::make_unique<VirtualMidiOutPort>(
            "timing",
            [](const juce::uint8* data, size_t size)
            {
                // Controller 119 closes an addressed run.
                if (size == 3 && (data[0] & 0xF0) == 0xB0 && data[1] == 119)
                {
                    lastWrite = juce::Time::getMillisecondCounterHiRes();
                    ++runsCompleted;
                }
            });
    };
    return port;
}

juce::MouseEvent mouseAt(juce::Component& c, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                            juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                            juce::Time::getCurrentTime(), down, juce::Time::getCurrentTime(), 1, dragged);
}

int programWith32Layers(MidiCntrState& state)
{
    const auto& programs = state.deviceModel().programBank();
    for (int id : programs.bank().listIds(4, 0))
        if (programs.layerCount(id) == 32)
            return id;
    return 0;
}
} // namespace

int main()
{
    auto home = juce::File::createTempFile("toren-bench-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    {
        juce::ScopedJuceInitialiser_GUI gui;
        TorenLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        MidiPortRegistry::setFrameworkDevicesEnabled(false);
        MidiPortRegistry::addVirtualPort(timingPort());
        {
            MidiCntrState state;
            state.getOutput().open(1);
            UiSession session;
            const int id = programWith32Layers(state);
            if (id == 0)
            {
                std::printf("no 32-layer program in the factory set\n");
                return 1;
            }
            state.setHostParameter(HostParameterTable::programIndex(0), id, false);

            // The yardstick: the widget benchmark's page.
            FeelAndLook painter;
            bench::WidgetPage widgets(state, painter);
            juce::Image image(juce::Image::RGB, bench::pageWidth, bench::pageHeight, true);
            const auto paintWidgets = [&]
            {
                juce::Graphics g(image);
                widgets.paintEntireComponent(g, true);
            };
            paintWidgets();
            const double yardstick = bench::bestOf(15, paintWidgets);

            // Opening the editor (building what it shows from the buffer) and
            // painting it, as a user opening it sees it.
            ProgramEdit editor(state, session);
            const juce::Rectangle<int> area(0, 0, 992, 684);
            const auto openAndPaint = [&]
            {
                editor.hidePage();
                editor.showIn(area, {id, 11, 0});
                juce::Graphics g(image);
                editor.paintEntireComponent(g, true);
            };
            const double first = bench::secondsOf(openAndPaint);
            const double open = bench::bestOf(15, openAndPaint);
            const double repaint = bench::bestOf(15,
                                                 [&]
                                                 {
                                                     juce::Graphics g(image);
                                                     editor.paintEntireComponent(g, true);
                                                 });

            std::printf("Program editor on program %d (32 layers), 992 x 684\n", id);
            bench::printRow("widget page paint (yardstick, best of 15)", yardstick);
            bench::printRow("first open and paint of the editor", first);
            bench::printRow("open and paint of the editor (best of 15)", open);
            bench::printRow("repaint of the open editor (best of 15)", repaint);
            std::printf("  ratio open and paint / widget page:  %.2f\n", open / yardstick);
            std::printf("  ratio repaint / widget page:         %.2f\n", repaint / yardstick);

            // A drag on "Out Gain": the send happens in the drag itself; the
            // port's own thread writes the bytes.
            auto& knob = *editor.getCommon().cellFor(ProgramParameters::outGain);
            const juce::Point<float> centre(knob.getWidth() / 2.0f, knob.getHeight() / 2.0f);
            knob.mouseDown(mouseAt(knob, centre, centre, false));
            std::vector<double> latencies;
            const int drags = 400;
            for (int i = 1; i <= drags; ++i)
            {
                const int before = runsCompleted.load();
                const float dy = (i % 2 == 0) ? -8.0f : -4.0f; // alternately two values: every drag sends
                const double t0 = juce::Time::getMillisecondCounterHiRes();
                knob.mouseDrag(mouseAt(knob, centre.translated(0, dy), centre, true));
                while (runsCompleted.load() == before &&
                       juce::Time::getMillisecondCounterHiRes() - t0 < 1000.0)
                    juce::Thread::yield();
                latencies.push_back(lastWrite.load() - t0);
                // The page drains the cell's events as it would between drags.
                juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
            }
            knob.mouseUp(mouseAt(knob, centre, centre, true));
            std::sort(latencies.begin(), latencies.end());
            std::printf("Knob drag to the last byte of its addressed run leaving the port (%d drags)\n",
                        drags);
            std::printf("  median %.3f ms, 90th percentile %.3f ms, worst %.3f ms\n",
                        latencies[latencies.size() / 2], latencies[latencies.size() * 9 / 10],
                        latencies.back());
        }
        MidiPortRegistry::clearVirtualPorts();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }
    home.deleteRecursively();
    return 0;
}
