#include "support/PageHarness.h"

#include "model/UserFiles.h"
#include "ui/widgets/QuelCont.h"
#include "ui/widgets/StsBut.h"
#include "ui/widgets/StsCont.h"

namespace toren::test
{
// ---- The simulated instrument ---------------------------------------------------------

const SimulatedLink::Options& SimulatedLink::defaults()
{
    static const Options options;
    return options;
}

SimulatedLink::SimulatedLink(const Options& options)
{
    TorenSimulator::Identity identity;
    if (TorenSimulator::identityForModel(options.model, identity))
        sim->instrument().setIdentity(identity);
    sim->setFaults(options.faults);
    MidiPortRegistry::addVirtualPort(sim->makePort());
    if (options.openPorts)
    {
        // The simulator is the only port: port number 1 on both sides.
        auto settings = UserFiles::defaultSettings();
        settings.set(1, "1");
        settings.set(2, "1");
        EXPECT_TRUE(UserFiles::saveSettings(settings));
    }
}

SimulatedLink::~SimulatedLink() = default;

std::vector<Bytes> SimulatedLink::received()
{
    const auto all = sim->instrument().received();
    std::vector<Bytes> out;
    for (size_t i = seen; i < all.size(); ++i)
        if (all[i] != Bytes{0xFE})
            out.push_back(all[i]);
    seen = all.size();
    return out;
}

std::vector<juce::String> SimulatedLink::receivedHex()
{
    std::vector<juce::String> out;
    for (const auto& m : received())
        out.push_back(toHex(m));
    return out;
}

void SimulatedLink::forget()
{
    seen = sim->instrument().received().size();
}

bool SimulatedLink::flush(MIDI_OUT_Control& output)
{
    // Waits for a marker behind everything queued, not for a guessed time.
    const auto before = sim->instrument().received().size();
    return flushOutput(output,
                       [this, before]
                       {
                           const auto all = sim->instrument().received();
                           return all.size() > before && endsWithMarker(all);
                       });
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

PageHarness::PageHarness(const Options& options) : link(options)
{
    central = std::make_unique<MidiCntrState>();
    if (options.openPorts)
    {
        central->openInput(1);
        central->getOutput().open(1);
    }
    window.setSize(1024, 768);
    host.setAreas({16, 64, 992, 684}, window.getLocalBounds());
}

PageHarness::~PageHarness()
{
    // The pages go before the central state they read.
    host.hideExclusive();
}

void PageHarness::add(int pageCode, std::function<std::unique_ptr<Page>()> create, PageHost::Area area)
{
    PageHost::Spec spec;
    spec.code = pageCode;
    spec.area = area;
    spec.create = std::move(create);
    host.add(std::move(spec));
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
    pump(30);
    auto out = std::move(taken);
    taken.clear();
    return out;
}

std::vector<juce::String> PageHarness::sent()
{
    EXPECT_TRUE(link.flush(central->getOutput()));
    return link.receivedHex();
}

void PageHarness::forget()
{
    pump(30);
    taken.clear();
    requestCount = 0;
    EXPECT_TRUE(link.flush(central->getOutput()));
    link.forget();
}

void PageHarness::pageRequest(Page&, const PageRequest& request)
{
    ++requestCount;
    taken.push_back(request);
}

// ---- The whole editor --------------------------------------------------------------------------

EditorHarness::EditorHarness(const Options& options) : link(options)
{
    processor = std::make_unique<PlugSEAudioProcessor>();
    main = std::make_unique<MainComp>(*processor);
    main->setSize(1024, 768);
    // Nothing is on screen here: the pages are built on the next message.
    EXPECT_TRUE(waitFor([&] { return main->isStartUpFinished(); }));
}

EditorHarness::~EditorHarness()
{
    main.reset();
    processor.reset();
}

std::vector<juce::String> EditorHarness::sent()
{
    EXPECT_TRUE(link.flush(state().getOutput()));
    return link.receivedHex();
}

void EditorHarness::forget()
{
    EXPECT_TRUE(link.flush(state().getOutput()));
    link.forget();
}

void EditorHarness::events()
{
    pump(20);
    main->handleCentralStateEvents();
}
} // namespace toren::test
