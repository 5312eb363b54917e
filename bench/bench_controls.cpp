// A burst of 10,000 controller messages from the instrument, handled by the
// whole editor (processor, main component, pages) as the application runs
// it: the time until the burst is drained with the controls page shown,
// against the same burst with the mixer shown instead (the controls page
// hidden). While the controls page shows, every area the burst asks to be
// drawn again is recorded by a stand-in window that only counts: the burst
// sweeps one slider of one channel, so only that control of that channel's
// miniature may be drawn again.
//
//   bench_controls

#include "BenchSupport.h"

#include "app/PlugSEAudioProcessor.h"
#include "core/HostParameterTable.h"
#include "core/MidiCntrState.h"
#include "core/dialogs/FrameCode.h"
#include "core/dialogs/PageCode.h"
#include "ui/MainComp.h"
#include "ui/kontrols.h"
#include "ui/widgets/KontrolClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int burst = 10000;
constexpr int sweptChannel = 8; // MIDI channel 9
constexpr int sweptSlider = 3;  // "D", controller 23

// A window that is never on a screen: it records the areas its component
// asks to have drawn again, and does nothing else.
class CountingPeer : public juce::ComponentPeer
{
public:
    CountingPeer(juce::Component& c, std::vector<juce::Rectangle<int>>& areas)
        : juce::ComponentPeer(c, 0), repainted(areas)
    {
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    void setBounds(const juce::Rectangle<int>& b, bool) override { bounds = b; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal(juce::Point<float> p) override
    {
        return p + bounds.getPosition().toFloat();
    }
    juce::Point<float> globalToLocal(juce::Point<float> p) override
    {
        return p - bounds.getPosition().toFloat();
    }
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    bool contains(juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains(p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return false; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void repaint(const juce::Rectangle<int>& area) override { repainted.push_back(area); }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {"Software"}; }
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

private:
    juce::Rectangle<int> bounds;
    std::vector<juce::Rectangle<int>>& repainted;
};

class CountingWindow : public juce::Component
{
public:
    std::vector<juce::Rectangle<int>> repainted;

    juce::ComponentPeer* createNewPeer(int, void*) override { return new CountingPeer(*this, repainted); }
};

// The burst: slider D of channel 9 swept up and down, 10,000 moves.
std::vector<juce::MidiMessage> makeBurst()
{
    std::vector<juce::MidiMessage> messages;
    const int controller = HostParameterTable::sliderControllers[sweptSlider];
    for (int i = 0; i < burst; ++i)
    {
        const int phase = i % 254;
        const int value = phase < 127 ? phase + 1 : 254 - phase;
        messages.push_back(juce::MidiMessage::controllerEvent(sweptChannel + 1, controller, value));
    }
    return messages;
}

// Delivers the burst as the input thread does, then lets the editor handle
// it; seconds until nothing of it is left.
double drain(MidiCntrState& state, MainComp& main, const std::vector<juce::MidiMessage>& messages)
{
    return bench::secondsOf(
        [&]
        {
            for (const auto& m : messages)
                state.handleIncomingMidiMessage(nullptr, m);
            state.processPendingInput();
            main.handleCentralStateEvents();
        });
}
} // namespace

int main()
{
    // The editor reads and writes the user's library folder: a folder of its
    // own keeps the real one out of it.
    const auto home = juce::File::createTempFile("toren-bench-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    int status = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        PlugSEAudioProcessor processor;
        auto& state = processor.getCentralState();
        CountingWindow window;
        window.setSize(1028, 720);
        auto main = std::make_unique<MainComp>(processor);
        window.addAndMakeVisible(*main);
        main->finishStartUp();
        main->showAbout(false);
        window.addToDesktop(0);
        window.setVisible(true);

        const auto messages = makeBurst();
        std::printf("burst of %d controller messages from the instrument (slider D of channel 9)\n", burst);

        // Hidden: the mixer shows (the controls page exists but is away).
        main->handleTab(FrameCode::tabControls);
        main->handleTab(FrameCode::tabMixer);
        drain(state, *main, messages); // warm-up
        double hidden = 1e9, shown = 1e9;
        for (int run = 0; run < 5; ++run)
            hidden = juce::jmin(hidden, drain(state, *main, messages));

        main->handleTab(FrameCode::tabControls);
        auto* page = main->getPages().get<kontrols>(PageCode::controls);
        drain(state, *main, messages);
        for (int run = 0; run < 5; ++run)
            shown = juce::jmin(shown, drain(state, *main, messages));

        bench::printRow("drain with the controls page hidden (best of 5)", hidden);
        bench::printRow("drain with the controls page shown (best of 5)", shown);
        std::printf("  ratio shown / hidden:                %.2f\n", shown / hidden);

        // One more burst, counting what it asks to be drawn again.
        window.repainted.clear();
        drain(state, *main, messages);
        const auto& mini = page->getMiniature(sweptChannel);
        const auto allowed =
            mini.controlArea(sweptSlider).translated(mini.getX(), mini.getY()) + page->getPosition();
        int outside = 0;
        long long pixels = 0;
        for (const auto& r : window.repainted)
        {
            pixels += static_cast<long long>(r.getWidth()) * r.getHeight();
            if (!allowed.contains(r) && ++outside <= 4)
                std::printf("  drawn again outside it: %d, %d, %d x %d\n", r.getX(), r.getY(), r.getWidth(),
                            r.getHeight());
        }
        std::printf("  areas asked to be drawn again:        %d (%lld pixels in all)\n",
                    static_cast<int>(window.repainted.size()), pixels);
        std::printf("  of them outside the swept control:    %d\n", outside);
        std::printf("  the swept control's area:             %d x %d\n", allowed.getWidth(),
                    allowed.getHeight());
        if (outside != 0)
        {
            std::printf("FAIL: areas that did not move were drawn again\n");
            status = 1;
        }
        window.removeFromDesktop();
        main.reset();
    }
    home.deleteRecursively();
    return status;
}
