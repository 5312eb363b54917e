#pragma once

// The fixture every page test builds on: a page (or the whole editor) against
// the in-process simulated instrument, pressed and dragged like a user does,
// with what reached the instrument and what the page asked of the main
// component read back.

#include "app/PlugSEAudioProcessor.h"
#include "core/MidiCntrState.h"
#include "core/UiSession.h"
#include "core/dialogs/Page.h"
#include "core/dialogs/PageHost.h"
#include "sim/SimulatedInstrumentPort.h"
#include "support/TestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/MainComp.h"

#include <functional>
#include <memory>
#include <vector>

namespace toren::test
{
// The simulated instrument on the port list, and how the system finds it.
struct SimulatedLink
{
    struct Options
    {
        SimulatedInstrumentPort::Faults faults;
        juce::String model = "toren"; // what it identifies as (see toren-sim --model)
        bool openPorts = true;        // the settings name its ports, so start-up opens them
    };
    static const Options& defaults();

    explicit SimulatedLink(const Options& options);
    ~SimulatedLink();

    PortListGuard guard;
    std::shared_ptr<SimulatedInstrumentPort> sim = SimulatedInstrumentPort::create();

    TorenSimulator& instrument() { return sim->instrument(); }
    // Every complete message the instrument received since the last forget(),
    // without the flush markers.
    std::vector<Bytes> received();
    std::vector<juce::String> receivedHex();
    void forget();

    // Waits until every message sent before now has reached the instrument.
    bool flush(MIDI_OUT_Control& output);

private:
    size_t seen = 0;
};

// Finding controls on a page by what the user sees or by their identifier.
juce::Component* findControl(juce::Component& root, const juce::String& label);
juce::Component* findControlById(juce::Component& root, int id);
// A click in the middle of a control, as the user gives it (framework
// buttons through their own click).
void click(juce::Component& control);
// A drag from the middle of a control by (dx, dy) pixels (negative dy: up),
// in steps, as the mouse moves.
void dragBy(juce::Component& control, float dx, float dy);

// One page (or several) on a central state whose ports lead to the simulated
// instrument, shown by a page host in a 1024 x 768 window.
class PageHarness : public Page::Listener
{
public:
    using Options = SimulatedLink::Options;
    PageHarness() : PageHarness(SimulatedLink::defaults()) {}
    explicit PageHarness(const Options& options);
    ~PageHarness() override;

    SimulatedLink link;
    std::unique_ptr<MidiCntrState> central;
    UiSession session;
    juce::Component window;
    PageHost host{window, session, *this};

    MidiCntrState& state() { return *central; }
    SimulatedInstrumentPort& instrument() { return *link.sim; }

    // Registers a page (built on first show) with the content area as its
    // place unless told otherwise.
    void add(int pageCode, std::function<std::unique_ptr<Page>()> create,
             PageHost::Area area = PageHost::Area::content);
    Page& show(int pageCode, const Page::Args& args = {});
    void close(int pageCode);
    template <class P> P* page(int pageCode) { return host.get<P>(pageCode); }

    // Controls of the shown pages.
    juce::Component& control(const juce::String& label);
    void press(const juce::String& label);
    void pressId(int id);

    // The requests the pages made since the last call (the loop is run first).
    std::vector<PageRequest> requests();
    // What reached the instrument since the last call, in hex, markers left out.
    std::vector<juce::String> sent();
    // Forgets requests and what was sent so far.
    void forget();

    void pageRequest(Page& source, const PageRequest& request) override;

    // Requests reported since the last forget(), taken or not.
    int requestCount = 0;

private:
    std::vector<PageRequest> taken;
};

// The whole editor (processor and main component) on the simulated
// instrument, as the application runs it.
class EditorHarness
{
public:
    using Options = SimulatedLink::Options;
    EditorHarness() : EditorHarness(SimulatedLink::defaults()) {}
    explicit EditorHarness(const Options& options);
    ~EditorHarness();

    SimulatedLink link;
    std::unique_ptr<PlugSEAudioProcessor> processor;
    std::unique_ptr<MainComp> main;

    MidiCntrState& state() { return processor->getCentralState(); }
    UiSession& session() { return processor->getUiSession(); }
    // What reached the instrument since the last call, in hex, markers left out.
    std::vector<juce::String> sent();
    void forget();
    // Runs the loop, then hands everything the central state posted to the
    // main component.
    void events();
};
} // namespace toren::test
