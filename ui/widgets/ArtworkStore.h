#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <future>

// Every picture the application carries, by role. The pictures are drawn at
// build time (tools/artgen) and embedded as PNG data.
enum class ArtId
{
    panelTop,
    panelBottom,
    panelLeft,
    panelRight,
    panelTopLeft,
    panelTopRight,
    panelBottomLeft,
    panelBottomRight,
    panelTexture,
    panelOverlay,
    listTop,
    listBottom,
    listLeft,
    listRight,
    listTopLeft,
    listTopRight,
    listBottomLeft,
    listBottomRight,
    wood,
    frameTexture,
    bottomShade,
    gridBackground,
    buttonBody20,
    buttonEnd20,
    buttonBody24,
    buttonEnd24,
    lampOn,
    lampOff,
    checkOn,
    checkOff,
    lamp19On,
    lamp19Off,
    box18Body,
    box18Right,
    valueBoxLeft,
    valueBoxBody,
    valueBoxRight,
    listBoxBody,
    listBoxDrop,
    box180,
    smallButtonUp,
    smallButtonDown,
    plate54,
    icon200,
    icon201,
    faderCap,
    faderTrack,
    hFaderCap,
    hFaderTrack,
    knobStrip,
    bigKnobStrip,
    wheelStrip,
    gridTrack,
    gridTrackTop,
    gridTrackBottom,
    gridThumb,
    scrollUp,
    scrollDown,
    scrollLeft,
    scrollRight,
    scrollThumbV,
    scrollThumbH,
    sliderThumb,
    lcdGlass,
    lcdStrip,
    nameSlot,
    nameStrip,
    categories,
    keyboard505,
    keyboard341,
    meter,
    kontrolBackground,
    kontrolCap,
    kontrolMeter,
    kontrolWheel,
    logo,
    windowButtons,
    about,
    count
};

// Decodes each picture once, on first request, and keeps it until the
// framework shuts down. Message thread only.
class ArtworkStore : private juce::DeletedAtShutdown
{
public:
    ArtworkStore() = default;
    ~ArtworkStore() override;

    // The picture for a role; an invalid image when the data is missing.
    static juce::Image get(ArtId id);

    // The embedded file name of a role, e.g. "panel_top.png".
    static const char* fileName(ArtId id);

    // Decodes every picture now, so no page pays for it later.
    static void preloadAll();

    // Starts decoding a picture on a worker thread; the next get() takes the
    // result (waiting for it if need be). For the picture start-up shows
    // first, so that it is decoded while the banks load.
    static void prefetch(ArtId id);

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(ArtworkStore)

private:
    static juce::Image decode(int index);

    juce::Image images[static_cast<int>(ArtId::count)];
    bool decoded[static_cast<int>(ArtId::count)]{};
    std::future<juce::Image> pending[static_cast<int>(ArtId::count)];

    JUCE_DECLARE_NON_COPYABLE(ArtworkStore)
};

namespace toren
{

// Source rectangle of frame f of a filmstrip: frames stacked from the top, or
// side by side `pitch` pixels apart when horizontal. f is clamped to the strip.
juce::Rectangle<int> filmstripFrame(const juce::Image& strip, int frameWidth, int frameHeight, int frame,
                                    bool horizontal = false, int pitch = 0);

} // namespace toren
