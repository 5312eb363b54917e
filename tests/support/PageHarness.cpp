#include "support/PageHarness.h"

#include "core/dialogs/MIDI_scan.h"

#include "core/CentralEvent.h"
#include "model/UserFiles.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsCont.h"

#include <algorithm>
#include <atomic>

namespace toren::test
{
namespace
{
// What flush() sends behind everything else: active sensing, which the
// system itself never sends.
const Bytes marker{0xFE};
} // namespace

bool runPosted(int timeoutMs)
{
    // Shared, so that a marker that runs after a timeout writes nothing gone.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([ran] { *ran = true; });
    return waitFor([ran] { return ran->load(); }, timeoutMs);
}

void removeBankFiles()
{
    for (const auto& f : UserFiles::libraryFolder().findChildFiles(juce::File::findFiles, false, "TRN_*.dat"))
        f.deleteFile();
}

std::vector<juce::String> hexOf(const std::vector<Bytes>& messages)
{
    std::vector<juce::String> out;
    for (const auto& m : messages)
        out.push_back(toHex(m));
    return out;
}

// ---- The simulated instrument ---------------------------------------------------------

const SimulatedLink::Options& SimulatedLink::defaults()
{
    static const Options options;
    return options;
}

SimulatedLink::Options SimulatedLink::silent()
{
    Options options;
    options.faults.silent = true;
    return options;
}

SimulatedLink::SimulatedLink(const Options& options)
{
    TorenSimulator::Identity identity;
    if (TorenSimulator::identityForModel(options.model, identity))
        sim->instrument().setIdentity(identity);
    else
        ADD_FAILURE() << "no simulated model " << options.model;
    sim->setFaults(options.faults);
    MidiPortRegistry::addVirtualPort(sim->makePort());
}

SimulatedLink::~SimulatedLink()
{
    // No answer is on its way when the port list is cleared for the next test.
    sim->waitUntilIdle(2000);
}

void SimulatedLink::connect(MidiCntrState& state)
{
    state.openInput(1);
    state.getOutput().open(1);
    EXPECT_TRUE(state.isInputOpen() && state.getOutput().isOpen()) << "the simulator's ports did not open";
}

void SimulatedLink::nameInSettings(const std::map<int, juce::String>& entries)
{
    auto settings = UserFiles::defaultSettings();
    settings.set(1, "1");
    settings.set(2, "1");
    for (const auto& [index, text] : entries)
        settings.set(index, text);
    EXPECT_TRUE(UserFiles::saveSettings(settings));
}

bool SimulatedLink::deliver(const Bytes& message)
{
    sim->sendFromInstrument(message);
    return settle();
}

bool SimulatedLink::settle()
{
    return sim->waitUntilIdle(3000);
}

size_t SimulatedLink::markersArrived() const
{
    const auto all = sim->instrument().received();
    return static_cast<size_t>(std::count(all.begin(), all.end(), marker));
}

bool SimulatedLink::flush(MIDI_OUT_Control& output)
{
    // Counted, not "the last message is a marker": something sent after the
    // marker (an identity poll) must not hide it, and an earlier marker must
    // not stand in for it. The output keeps its order, so when this marker
    // has arrived, everything sent before it has too.
    const auto expected = markersArrived() + 1;
    return flushOutput(output, [this, expected] { return markersArrived() >= expected; });
}

std::vector<Bytes> SimulatedLink::take(MIDI_OUT_Control& output, size_t atLeast)
{
    std::vector<Bytes> out;
    const auto collect = [this, &out]
    {
        const auto all = sim->instrument().received();
        for (size_t i = seen; i < all.size(); ++i)
            if (all[i] != marker)
                out.push_back(all[i]);
        seen = std::max(seen, all.size());
    };
    if (atLeast > 0)
        waitFor(
            [&]
            {
                collect();
                return out.size() >= atLeast;
            });
    EXPECT_TRUE(flush(output));
    EXPECT_TRUE(settle());
    collect();
    return out;
}

void SimulatedLink::forget(MIDI_OUT_Control& output)
{
    EXPECT_TRUE(flush(output));
    EXPECT_TRUE(settle());
    sim->instrument().clearReceived();
    sim->instrument().live().clearChanges();
    seen = 0;
}

// ---- A central state on it ------------------------------------------------------------------

LinkedState::LinkedState(const Options& options) : link(options)
{
    central = std::make_unique<MidiCntrState>();
    if (options.openPorts)
        link.connect(*central);
}

LinkedState::~LinkedState()
{
    // The state closes its ports (and saves its banks) while the link is there.
    central.reset();
}

void LinkedState::receive(const Bytes& message)
{
    EXPECT_TRUE(link.deliver(message));
    central->processPendingInput();
}

std::vector<Bytes> LinkedState::sentBytes(size_t atLeast)
{
    return link.take(central->getOutput(), atLeast);
}

std::vector<juce::String> LinkedState::sent(size_t atLeast)
{
    return hexOf(sentBytes(atLeast));
}

void LinkedState::takePosted()
{
    juce::Array<int> codes;
    juce::Array<juce::int64> items;
    central->takeEvents(codes, items);
    postedEvents.insert(postedEvents.end(), codes.begin(), codes.end());
    for (auto item : items)
    {
        const auto c = CentralEvent::decodeParameterChange(item);
        postedChanges.emplace_back(c.index, (int)(juce::int16)(juce::uint16)(c.value & 0xFFFF));
    }
}

std::vector<int> LinkedState::events()
{
    takePosted();
    return std::exchange(postedEvents, {});
}

std::vector<std::pair<int, int>> LinkedState::changes()
{
    takePosted();
    return std::exchange(postedChanges, {});
}

void LinkedState::forget()
{
    link.forget(central->getOutput());
    central->processPendingInput();
    takePosted();
    postedEvents.clear();
    postedChanges.clear();
}

// ---- Controls -------------------------------------------------------------------------------

namespace
{
juce::String labelOf(juce::Component& c)
{
    if (auto* b = dynamic_cast<StsBut*>(&c))
        return b->caption;
    if (auto* b = dynamic_cast<juce::Button*>(&c))
        return b->getButtonText();
    if (auto* cell = dynamic_cast<StsCont*>(&c))
        return cell->getLabel();
    if (auto* cell = dynamic_cast<QuelCont*>(&c))
        return cell->getLabel();
    if (auto* l = dynamic_cast<juce::Label*>(&c))
        return l->getText();
    return c.getName();
}

int idOf(juce::Component& c, bool& has)
{
    has = true;
    if (auto* b = dynamic_cast<StsBut*>(&c))
        return b->id;
    if (auto* cell = dynamic_cast<StsCont*>(&c))
        return cell->getId();
    has = false;
    return 0;
}

template <class Match> juce::Component* search(juce::Component& root, Match match)
{
    for (auto* child : root.getChildren())
    {
        if (!child->isVisible())
            continue;
        if (match(*child))
            return child;
        if (auto* found = search(*child, match))
            return found;
    }
    return nullptr;
}
} // namespace

juce::Component* findControl(juce::Component& root, const juce::String& label)
{
    return search(root, [&label](juce::Component& c) { return labelOf(c) == label; });
}

juce::Component* findControlById(juce::Component& root, int id)
{
    return search(root,
                  [id](juce::Component& c)
                  {
                      bool has = false;
                      const int own = idOf(c, has);
                      return has && own == id;
                  });
}

void click(juce::Component& control)
{
    if (auto* b = dynamic_cast<StsBut*>(&control))
        if (auto* inner = b->getInnerButton())
        {
            inner->triggerClick();
            pump(20);
            return;
        }
    if (auto* b = dynamic_cast<juce::Button*>(&control))
    {
        b->triggerClick();
        pump(20);
        return;
    }
    Mouse(control).click(control.getWidth() / 2.0f, control.getHeight() / 2.0f);
    pump(20);
}

void dragBy(juce::Component& control, float dx, float dy)
{
    const float x = control.getWidth() / 2.0f, y = control.getHeight() / 2.0f;
    Mouse mouse(control);
    mouse.down(x, y);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        mouse.drag(x + dx * (float)i / steps, y + dy * (float)i / steps);
    mouse.up(x + dx, y + dy);
    pump(20);
}

// ---- One page --------------------------------------------------------------------------------

PageHarness::PageHarness(const Options& options) : LinkedState(options)
{
    window.setSize(1024, 768);
    host.setAreas({16, 64, 992, 684}, window.getLocalBounds());
}

PageHarness::~PageHarness()
{
    // Hidden while everything they may tell on hiding is still there; the
    // host (declared after the session and window) deletes them next, and
    // the central state and the link go last, with the base.
    host.hideExclusive();
}

void PageHarness::add(int pageCode, std::function<std::unique_ptr<Page>()> create, PageHost::Area area)
{
    PageHost::Registration registration;
    registration.code = pageCode;
    registration.area = area;
    registration.create = std::move(create);
    host.add(std::move(registration));
}

Page& PageHarness::show(int pageCode, const Page::Args& args)
{
    return host.show(pageCode, args);
}

void PageHarness::close(int pageCode)
{
    host.close(pageCode);
}

juce::Component& PageHarness::control(const juce::String& label)
{
    auto* c = findControl(window, label);
    if (c == nullptr)
        throw std::runtime_error(("no control " + label).toStdString());
    return *c;
}

void PageHarness::press(const juce::String& label)
{
    click(control(label));
}

void PageHarness::pressId(int id)
{
    auto* c = findControlById(window, id);
    if (c == nullptr)
        throw std::runtime_error(("no control with id " + juce::String(id)).toStdString());
    click(*c);
}

std::vector<PageRequest> PageHarness::requests()
{
    EXPECT_TRUE(runPosted());
    return std::exchange(taken, {});
}

void PageHarness::forget()
{
    EXPECT_TRUE(runPosted());
    LinkedState::forget();
    taken.clear();
    requestCount = 0;
}

void PageHarness::pageRequest(Page&, const PageRequest& request)
{
    ++requestCount;
    taken.push_back(request);
}

// ---- The whole editor --------------------------------------------------------------------------

EditorHarness::EditorHarness(const Options& options) : link(options)
{
    if (options.openPorts)
        link.nameInSettings(options.settings);
    processor = std::make_unique<PlugSEAudioProcessor>();
    main = std::make_unique<MainComp>(*processor);
    main->setSize(1024, 768);
    // Nothing is on screen here: the pages are built on the next message.
    EXPECT_TRUE(waitFor([&] { return main->isStartUpFinished(); }));
    // The start-up connection poll asks again on every tick until the
    // instrument has answered; on a slow run (the sanitizer build) a late
    // request would land among what a test checks. A silent instrument never
    // answers: its tests play that part themselves.
    if (options.openPorts && !options.faults.silent)
        waitFor(
            [&]
            {
                auto* poll = main->getConnectionPanel();
                return state().isIdentified() && (poll == nullptr || poll->isFinished());
            },
            5000);
}

EditorHarness::~EditorHarness()
{
    main.reset();
    processor.reset();
}

std::vector<juce::String> EditorHarness::sent(size_t atLeast)
{
    auto out = link.take(state().getOutput(), atLeast);
    EXPECT_TRUE(runPosted());
    for (auto& m : link.take(state().getOutput()))
        out.push_back(std::move(m));
    return hexOf(out);
}

void EditorHarness::forget()
{
    EXPECT_TRUE(runPosted());
    link.forget(state().getOutput());
}

void EditorHarness::events()
{
    EXPECT_TRUE(runPosted());
    main->handleCentralStateEvents();
}
} // namespace toren::test
