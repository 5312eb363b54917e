/*
 * Drives JUCE components headlessly for widget tests. Mouse builds each synthesized MouseEvent
 * from its remembered press point, press time, button and held keys, and calls the component's
 * handlers directly, with no window or desktop routing. pump runs the message loop, ChangeCounter
 * registers for its whole lifetime, and drain turns a queue of raw 64-bit words into EventWords.
 * matchesSnapshot lays a rendered image on an opaque background, then either rewrites the
 * reference or compares it pixel by pixel and writes the actual picture under the build folder on
 * failure. A global gtest environment installs the application look and feel before the first test
 * and removes it after the last.
 */
#include "support/WidgetTestSupport.h"

#include "ui/widgets/TorenLookAndFeel.h"

#include <memory>

namespace toren::test
{

juce::MouseEvent Mouse::event(juce::Point<float> at, int clicks, bool dragged) const
{
    // The button and the held keyboard keys are merged into one ModifierKeys. The event and the
    // originating component are both the target, so positions stay in its own coordinates. The
    // mouse-down position and time come from the last down(), so a drag reports where its press
    // began.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                            buttons.withFlags(held.getRawFlags()), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, juce::Time::getCurrentTime(), pressAt, pressTime, clicks, dragged);
}

Mouse& Mouse::down(float x, float y, bool rightButton)
{
    // The chosen button replaces the previous one and stays for later drags and releases. up()
    // does not clear it.
    buttons = juce::ModifierKeys(rightButton ? juce::ModifierKeys::rightButtonModifier
                                             : juce::ModifierKeys::leftButtonModifier);
    // Both points are set so that a bare up() releases at the press point, and so that up() can
    // compare its point with pressAt.
    pressAt = last = {x, y};
    pressTime = juce::Time::getCurrentTime();
    component.mouseDown(event(pressAt, 1, false));
    return *this;
}

Mouse& Mouse::drag(float x, float y)
{
    last = {x, y};
    component.mouseDrag(event(last, 1, true));
    return *this;
}

Mouse& Mouse::up(float x, float y)
{
    last = {x, y};
    // A release counts as dragged only when it lands away from the press. For example, down(17,
    // 60).drag(17, 53).up() releases at (17, 53) with dragged true.
    component.mouseUp(event(last, 1, last != pressAt));
    return *this;
}

Mouse& Mouse::doubleClick(float x, float y)
{
    // A full click, then a second press, then the double-click callback with a click count of 2,
    // then the release. down() resets the button to left.
    click(x, y);
    down(x, y);
    component.mouseDoubleClick(event({x, y}, 2, false));
    return up(x, y);
}

Mouse& Mouse::wheel(float deltaY)
{
    juce::MouseWheelDetails details{};
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    // Wheel events use the last known position and a click count of 0. The sign of deltaY is
    // passed on unchanged.
    component.mouseWheelMove(event(last, 0, false), details);
    return *this;
}

Mouse& Mouse::enter(float x, float y)
{
    last = {x, y};
    component.mouseEnter(event(last, 0, false));
    return *this;
}

Mouse& Mouse::exit(float x, float y)
{
    last = {x, y};
    component.mouseExit(event(last, 0, false));
    return *this;
}

Mouse& Mouse::move(float x, float y)
{
    last = {x, y};
    component.mouseMove(event(last, 0, false));
    return *this;
}

void pump(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

ChangeCounter::ChangeCounter(juce::ChangeBroadcaster& source) : broadcaster(source)
{
    // The broadcaster is held by reference and unregistered in the destructor, so the counter must
    // end before its broadcaster does.
    broadcaster.addChangeListener(this);
}

ChangeCounter::~ChangeCounter()
{
    broadcaster.removeChangeListener(this);
}

std::vector<EventWord> drain(juce::Array<juce::int64>& queue)
{
    std::vector<EventWord> words;
    for (auto w : queue)
        words.push_back(EventWord::decode(w));
    // Clearing after decoding means a second drain returns only words queued since the first.
    queue.clear();
    return words;
}

juce::Image render(juce::Component& component, float scale)
{
    // The image is clipped to the component's bounds and scaled, so a scale of 2 gives twice the
    // width and height in pixels.
    return component.createComponentSnapshot(component.getLocalBounds(), true, scale);
}

namespace
{

juce::File snapshotFolder()
{
    // References live under the source tree, found through the compile-time TOREN_SOURCE_DIR.
    return juce::File(TOREN_SOURCE_DIR).getChildFile("tests/ui/widgets/snapshots");
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    // The old file is deleted first because a JUCE FileOutputStream appends to an existing file
    // rather than replacing it.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    // False when the file cannot be opened or encoding fails. The failure paths below ignore this
    // result.
    return out.openedOk() && png.writeImageToStream(image, out);
}

} // namespace

::testing::AssertionResult matchesSnapshot(const juce::Image& actual, const juce::String& name,
                                           int channelTolerance, double maxDifferentFraction)
{
    const auto reference = snapshotFolder().getChildFile(name + ".png");
    // Snapshots are stored opaque, so equal pictures compare equal however
    // the renderer left the alpha of uncovered pixels.
    juce::Image flat(juce::Image::RGB, actual.getWidth(), actual.getHeight(), true);
    {
        // The Graphics lives in its own block, so its drawing is finished before flat is written
        // or read.
        juce::Graphics g(flat);
        g.fillAll(juce::Colour(0xff191919));
        g.drawImageAt(actual, 0, 0);
    }

    // Only the exact value "1" selects update mode. In that mode nothing is compared, and the test
    // passes unless the write fails.
    if (juce::SystemStats::getEnvironmentVariable("TOREN_UPDATE_SNAPSHOTS", {}) == "1")
    {
        if (!writePng(flat, reference))
            return ::testing::AssertionFailure() << "could not write " << reference.getFullPathName();
        return ::testing::AssertionSuccess() << "reference rewritten";
    }

    // loadFrom gives an invalid image when the reference is missing or cannot be read.
    const auto expected = juce::ImageFileFormat::loadFrom(reference);
    // Failure copies go under TOREN_BINARY_DIR, so a failing run never changes the committed
    // references.
    const auto failureCopy =
        juce::File(TOREN_BINARY_DIR).getChildFile("snapshot-failures").getChildFile(name + ".png");
    if (!expected.isValid())
    {
        writePng(flat, failureCopy);
        return ::testing::AssertionFailure() << "no reference picture " << reference.getFullPathName()
                                             << " (run `make snapshots` to create it)";
    }
    // Sizes are checked before the pixel loop, which reads both images at the same coordinates.
    if (expected.getWidth() != flat.getWidth() || expected.getHeight() != flat.getHeight())
    {
        writePng(flat, failureCopy);
        return ::testing::AssertionFailure()
               << name << ": size " << flat.getWidth() << "x" << flat.getHeight()
               << " differs from the reference " << expected.getWidth() << "x" << expected.getHeight();
    }

    int different = 0, worst = 0;
    for (int y = 0; y < flat.getHeight(); ++y)
    {
        for (int x = 0; x < flat.getWidth(); ++x)
        {
            const auto a = flat.getPixelAt(x, y), b = expected.getPixelAt(x, y);
            // The difference of a pixel is its largest RGB channel difference; alpha is ignored
            // because both images are opaque. For example, (10, 20, 30) against (40, 20, 25) gives
            // 30, which exceeds the default tolerance of 24.
            const int d = juce::jmax(std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                                     std::abs(a.getBlue() - b.getBlue()));
            worst = juce::jmax(worst, d);
            if (d > channelTolerance)
                ++different;
        }
    }
    // For a 1024x768 picture (786432 pixels) and the default 0.003, up to 2359 differing pixels
    // still match.
    const double fraction = static_cast<double>(different) / (flat.getWidth() * flat.getHeight());
    if (fraction > maxDifferentFraction)
    {
        writePng(flat, failureCopy);
        return ::testing::AssertionFailure()
               << name << ": " << different << " pixels differ (worst channel " << worst
               << "), actual written to " << failureCopy.getFullPathName();
    }
    return ::testing::AssertionSuccess();
}

// Every test runs with the application's look and feel as the default, as
// the application itself does, so text is set in the same typeface.
class LookAndFeelEnvironment : public ::testing::Environment
{
public:
    // The typeface cache is cleared so typefaces cached before this default was set are not
    // reused.
    void SetUp() override
    {
        lookAndFeel = std::make_unique<TorenLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
        juce::Typeface::clearTypefaceCache();
    }
    void TearDown() override
    {
        // The default is unset before the object is destroyed, so JUCE keeps no pointer to a freed
        // look and feel.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        lookAndFeel.reset();
    }

private:
    std::unique_ptr<TorenLookAndFeel> lookAndFeel;
};

// gtest takes ownership of the environment. Registering during static initialisation makes it
// apply to every test in the binary.
[[maybe_unused]] const auto* const lookAndFeelEnvironment =
    ::testing::AddGlobalTestEnvironment(new LookAndFeelEnvironment());

} // namespace toren::test
