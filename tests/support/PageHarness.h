#pragma once

// The fixture every test that talks to the instrument builds on: the
// simulated instrument on the port list, a central state (or a page, or the
// whole editor) connected to it, pressed and dragged like a user does, with
// what reached the instrument and what the pages asked of the main component
// read back. Waits are for markers (a message behind the others), never for
// a guessed time.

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
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace toren::test
{
// Runs everything posted to the message loop before now: returns once a
// message posted behind it has run. Whatever those messages post in turn
// runs later. False on timeout.
bool runPosted(int timeoutMs = 3000);

// Removes the bank files a central state saves when it ends, so that the next
// central state within the same test starts from the factory banks again
// (every test starts without any).
void removeBankFiles();

std::vector<juce::String> hexOf(const std::vector<Bytes>& messages);

// The simulated instrument on the port list (port 1 both ways, the only
// port), and how the system finds it.
struct SimulatedLink
{
    struct Options
    {
        // silent: the instrument answers nothing, for tests that play its
        // part by hand (deliver). A flush marker counts as a received
        // message for silentAfterMessages.
        SimulatedInstrumentPort::Faults faults;
        juce::String model = "toren"; // what it identifies as (see toren-sim --model)
        // The system's ports are opened on the simulator: a central state's
        // explicitly, the whole editor's at start-up from the settings.
        bool openPorts = true;
        // Further settings entries (by index) the whole editor starts with.
        std::map<int, juce::String> settings;
    };
    static const Options& defaults();
    // An instrument that answers nothing by itself: the test plays its part.
    static Options silent();

    SimulatedLink() : SimulatedLink(defaults()) {}
    explicit SimulatedLink(const Options& options);
    ~SimulatedLink();

    PortListGuard guard;
    std::shared_ptr<SimulatedInstrumentPort> sim = SimulatedInstrumentPort::create();

    TorenSimulator& instrument() { return sim->instrument(); }

    // Opens the state's input and output on the simulator.
    void connect(MidiCntrState& state);
    // Names the simulator's ports in the settings, so that a processor built
    // afterwards opens them at its start-up, as it does for a user.
    void nameInSettings(const std::map<int, juce::String>& entries = {});

    // The instrument sends a message (or a piece of one) of its own; returns
    // once it has reached the system's input. The system handles it on its
    // message thread.
    bool deliver(const Bytes& message);
    // Waits until everything the instrument received is answered and the
    // answers delivered.
    bool settle();

    // Waits until every message `output` sent before now has reached the
    // instrument: a marker goes behind them and this waits for that marker.
    bool flush(MIDI_OUT_Control& output);
    // The messages that reached the instrument since the last call or
    // forget(), markers left out: once at least `atLeast` have (3 s at most),
    // then everything `output` sent before the marker that ends the wait.
    std::vector<Bytes> take(MIDI_OUT_Control& output, size_t atLeast = 0);
    // Lets everything `output` sent reach the instrument and the answers come
    // back, then forgets what the instrument received and the live changes it
    // recorded. (Clear the instrument's record only through here.)
    void forget(MIDI_OUT_Control& output);

private:
    size_t markersArrived() const;
    size_t seen = 0;
};

// A central state with its ports on the simulated instrument: the setting of
// the tests of the central state, its cells and transfers, and the base of
// the page harness. The link is there before the state and goes after it.
class LinkedState
{
public:
    using Options = SimulatedLink::Options;
    LinkedState() : LinkedState(SimulatedLink::defaults()) {}
    explicit LinkedState(const Options& options);
    virtual ~LinkedState();

    SimulatedLink link;
    std::unique_ptr<MidiCntrState> central;

    MidiCntrState& state() { return *central; }
    TorenSimulator& instrument() { return link.instrument(); }
    SimulatedInstrumentPort& port() { return *link.sim; }

    // The instrument sends a message (or a piece of one); then the message
    // thread handles what has arrived.
    void receive(const Bytes& message);

    // What reached the instrument since the last call or forget(), markers
    // left out; first waits until at least `atLeast` messages have (3 s at
    // most), then for everything sent before now.
    std::vector<Bytes> sentBytes(size_t atLeast = 0);
    // The same in hex ("B0 0A 5D").
    std::vector<juce::String> sent(size_t atLeast = 0);

    // The event codes the central state posted since the last call.
    std::vector<int> events();
    // The parameter changes (index, value) it posted since the last call.
    std::vector<std::pair<int, int>> changes();

    // Lets everything sent so far reach the instrument and its answers be
    // handled, then forgets what was sent and posted.
    virtual void forget();

private:
    void takePosted();
    std::vector<int> postedEvents;
    std::vector<std::pair<int, int>> postedChanges;
};

// Finding controls on a page by what the user sees or by their identifier.
juce::Component* findControl(juce::Component& root, const juce::String& label);
juce::Component* findControlById(juce::Component& root, int id);
// A click in the middle of a control, as the user gives it (framework
// buttons through their own click), then what it posted runs.
void click(juce::Component& control);
// A drag from the middle of a control by (dx, dy) pixels (negative dy: up),
// in steps, as the mouse moves.
void dragBy(juce::Component& control, float dx, float dy);

// One page (or several) on a central state whose ports lead to the simulated
// instrument, shown by a page host in a 1024 x 768 window. The pages go
// before the central state they read, which goes before the link.
class PageHarness : public LinkedState, public Page::Listener
{
public:
    PageHarness() : PageHarness(SimulatedLink::defaults()) {}
    explicit PageHarness(const Options& options);
    ~PageHarness() override;

    UiSession session;
    juce::Component window;
    PageHost host{window, session, *this};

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

    // The requests the pages made since the last call (what was posted runs
    // first).
    std::vector<PageRequest> requests();
    // Forgets requests, what was sent and what was posted so far.
    void forget() override;

    void pageRequest(Page& source, const PageRequest& request) override;

    // Requests reported since the last forget(), taken or not.
    int requestCount = 0;

private:
    std::vector<PageRequest> taken;
};

// The whole editor (processor and main component) on the simulated
// instrument, as the application runs it: the settings name the simulator's
// ports, so the processor opens them at start-up.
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
    // What reached the instrument since the last call or forget(), in hex,
    // markers left out: once at least `atLeast` messages have (3 s at most),
    // what the editor posted runs (the central state's notices to the main
    // component among it), then everything sent before now.
    std::vector<juce::String> sent(size_t atLeast = 0);
    // Runs what was posted, lets everything sent reach the instrument, then
    // forgets it.
    void forget();
    // Runs what was posted, then hands everything the central state posted
    // to the main component (as its timer does).
    void events();
};
} // namespace toren::test
