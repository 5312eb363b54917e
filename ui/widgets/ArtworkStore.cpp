/*
 * Maps each ArtId role to an embedded PNG resource and decodes it into a per-role cache kept by
 * one store object, whose three parallel arrays (images, decoded flags, pending futures) are
 * indexed by the enum's integer value. get() decodes a role on its first request and returns the
 * cached image from then on. prefetch() can start that decode early on a worker thread, and the
 * next get() takes the result from the future instead of decoding again. preloadAll() simply runs
 * every role through get(). filmstripFrame() works out which rectangle of a filmstrip image holds
 * a given frame.
 */
#include "ui/widgets/ArtworkStore.h"

#include "TorenBinaryData.h"

// Defines the static instance storage that getInstance() creates and returns.
JUCE_IMPLEMENT_SINGLETON(ArtworkStore)

namespace
{

// Entries must follow the ArtId enum in exactly the same order, because a role's integer value is
// used directly as the index into this table.
const char* const fileNames[] = {"panel_top.png",
                                 "panel_bottom.png",
                                 "panel_left.png",
                                 "panel_right.png",
                                 "panel_tl.png",
                                 "panel_tr.png",
                                 "panel_bl.png",
                                 "panel_br.png",
                                 "panel_texture.png",
                                 "panel_overlay.png",
                                 "list_top.png",
                                 "list_bottom.png",
                                 "list_left.png",
                                 "list_right.png",
                                 "list_tl.png",
                                 "list_tr.png",
                                 "list_bl.png",
                                 "list_br.png",
                                 "wood.png",
                                 "frame_texture.png",
                                 "bottom_shade.png",
                                 "grid_bg.png",
                                 "but_body20.png",
                                 "but_end20.png",
                                 "but_body24.png",
                                 "but_end24.png",
                                 "lamp_on.png",
                                 "lamp_off.png",
                                 "check_on.png",
                                 "check_off.png",
                                 "lamp19_on.png",
                                 "lamp19_off.png",
                                 "box18_body.png",
                                 "box18_right.png",
                                 "qbox_left.png",
                                 "qbox_body.png",
                                 "qbox_right.png",
                                 "lbox_body.png",
                                 "lbox_drop.png",
                                 "box180.png",
                                 "btn34_up.png",
                                 "btn34_down.png",
                                 "plate54.png",
                                 "icon200.png",
                                 "icon201.png",
                                 "fader_cap.png",
                                 "fader_track.png",
                                 "hfader_cap.png",
                                 "hfader_track.png",
                                 "knob_strip.png",
                                 "bigknob_strip.png",
                                 "wheel_strip.png",
                                 "grid_track.png",
                                 "grid_track_top.png",
                                 "grid_track_bottom.png",
                                 "grid_thumb.png",
                                 "ls_up.png",
                                 "ls_down.png",
                                 "ls_left.png",
                                 "ls_right.png",
                                 "ls_vthumb.png",
                                 "ls_hthumb.png",
                                 "slider_thumb.png",
                                 "lcd_glass.png",
                                 "lcd_strip.png",
                                 "nameslot.png",
                                 "namestrip.png",
                                 "categories.png",
                                 "kbd505.png",
                                 "kbd341.png",
                                 "meter.png",
                                 "ktrl_bg.png",
                                 "ktrl_cap.png",
                                 "ktrl_meter.png",
                                 "ktrl_wheel.png",
                                 "logo.png",
                                 "window_buttons.png",
                                 "about.png"};

// Checks only that the counts agree; a reordering on either side still compiles and silently pairs
// roles with the wrong files.
static_assert(sizeof(fileNames) / sizeof(fileNames[0]) == static_cast<size_t>(ArtId::count),
              "one file name per picture role");

} // namespace

ArtworkStore::~ArtworkStore()
{
    // Resets the singleton pointer, so a later getInstance() builds a fresh store instead of
    // returning the deleted one.
    clearSingletonInstance();
}

const char* ArtworkStore::fileName(ArtId id)
{
    const auto index = static_cast<int>(id);
    // Any value outside 0..count-1, ArtId::count included, gives an empty string instead of
    // reading past the table.
    return index >= 0 && index < static_cast<int>(ArtId::count) ? fileNames[index] : "";
}

juce::Image ArtworkStore::decode(int index)
{
    // Resource names replace the dot of the file name by an underscore.
    const auto resource = juce::String(fileNames[index]).replaceCharacter('.', '_');
    // getNamedResource reports the byte count through size. A null pointer or zero size means no
    // such resource, and the role then decodes to an invalid image, for example "panel_top.png"
    // looked up as "panel_top_png". decode uses only the table and the resource data, never the
    // store's members, which is what lets prefetch run it on a worker thread.
    int size = 0;
    if (const auto* data = TorenData::getNamedResource(resource.toRawUTF8(), size);
        data != nullptr && size > 0)
        return juce::ImageFileFormat::loadFrom(data, static_cast<size_t>(size));
    // An invalid image here is cached by get() like any other result, so callers must test
    // isValid() before drawing.
    return {};
}

juce::Image ArtworkStore::get(ArtId id)
{
    const auto index = static_cast<int>(id);
    if (index < 0 || index >= static_cast<int>(ArtId::count))
        return {};
    // The first call creates the store.
    auto& store = *getInstance();
    if (!store.decoded[index])
    {
        // The flag is set before decoding, so a role whose data is missing is not decoded again on
        // later calls; its invalid image stays cached.
        store.decoded[index] = true;
        // A pending future's get() blocks until the worker finishes and leaves the future invalid.
        // The decoded flag then keeps prefetch from starting that role again.
        store.images[index] = store.pending[index].valid() ? store.pending[index].get() : decode(index);
    }
    return store.images[index];
}

void ArtworkStore::prefetch(ArtId id)
{
    const auto index = static_cast<int>(id);
    if (index < 0 || index >= static_cast<int>(ArtId::count))
        return;
    auto& store = *getInstance();
    // A second prefetch of a role that is already decoded or already in flight does nothing.
    if (store.decoded[index] || store.pending[index].valid())
        return;
    try
    {
        // With std::launch::async the decode runs on its own thread. If no thread can be started,
        // a std::system_error is thrown and the future stays invalid, so get() falls back to
        // decoding on the calling thread.
        store.pending[index] = std::async(std::launch::async, [index] { return decode(index); });
    }
    catch (const std::system_error&)
    {
        // No thread to spare: get() decodes it when it is needed.
    }
}

void ArtworkStore::preloadAll()
{
    // Runs each role through get(), so a role with a prefetch in flight waits for it and every
    // other role is decoded on this thread, one after another.
    for (int i = 0; i < static_cast<int>(ArtId::count); ++i)
        get(static_cast<ArtId>(i));
}

// The step between frames is pitch when given, otherwise the frame's size along the strip. For
// example, 100 x 100 frames in a vertical strip 3600 pixels tall give (3600 - 100) / 100 + 1 = 36
// frames, so frame numbers are clamped to 0..35.
juce::Rectangle<int> toren::filmstripFrame(const juce::Image& strip, int frameWidth, int frameHeight,
                                           int frame, bool horizontal, int pitch)
{
    if (!strip.isValid() || frameWidth <= 0 || frameHeight <= 0)
        return {};
    const int step = pitch > 0 ? pitch : (horizontal ? frameWidth : frameHeight);
    const int frames = horizontal ? (strip.getWidth() - frameWidth) / step + 1
                                  : (strip.getHeight() - frameHeight) / step + 1;
    // jmax keeps the upper bound at zero or more when the strip is shorter than one frame, so the
    // clamp still yields frame 0.
    const int f = juce::jlimit(0, juce::jmax(0, frames - 1), frame);
    // Only the coordinate along the strip moves, by f times step; the other stays at 0.
    return horizontal ? juce::Rectangle<int>(f * step, 0, frameWidth, frameHeight)
                      : juce::Rectangle<int>(0, f * step, frameWidth, frameHeight);
}
