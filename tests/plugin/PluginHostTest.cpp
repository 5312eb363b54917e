// The built plug-in in a real host: JUCE's own VST3 and LV2 hosting code
// loads the bundles from the build folder, as a plug-in host would.

#include <gtest/gtest.h>

#include <cstring>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int projectParameters = 2312;

struct Loaded
{
    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

Loaded load(std::unique_ptr<juce::AudioPluginFormat> format, const juce::String& identifier)
{
    Loaded loaded;
    loaded.format = std::move(format);
    juce::OwnedArray<juce::PluginDescription> types;
    loaded.format->findAllTypesForFile(types, identifier);
    if (types.isEmpty())
        return loaded;
    juce::String error;
    loaded.instance = loaded.format->createInstanceFromDescription(*types[0], 48000.0, 256, error);
    EXPECT_TRUE(error.isEmpty()) << error;
    return loaded;
}

Loaded loadVst3()
{
    return load(std::make_unique<juce::VST3PluginFormat>(), TOREN_VST3_BUNDLE);
}

Loaded loadLv2()
{
    // The LV2 host knows the plug-ins of the folders it searched.
    auto format = std::make_unique<juce::LV2PluginFormat>();
    const juce::FileSearchPath folder(juce::File(TOREN_LV2_BUNDLE).getParentDirectory().getFullPathName());
    format->searchPathsForPlugins(folder, true, false);
    return load(std::move(format), TOREN_LV2_URI);
}

// The state file the processor writes when it is destroyed: the
// current-program chunk.
juce::MemoryBlock stateFile()
{
    juce::MemoryBlock data;
    juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Library/Toren/preset.torenarr")
        .loadFileAsData(data);
    return data;
}

// The project's own parameters in their table order. The VST3 wrapper adds a
// bypass parameter and a program-change parameter after them and keeps the
// order; the LV2 host adds a program parameter and lists parameters in the
// order of their IDs' text ("p0", "p1", "p10", ...), so they are put back in
// order by the index in their ID.
juce::Array<juce::AudioProcessorParameter*> projectParametersOf(juce::AudioPluginInstance& p)
{
    juce::Array<juce::AudioProcessorParameter*> own;
    std::vector<std::pair<int, juce::AudioProcessorParameter*>> byId;
    for (auto* parameter : p.getParameters())
    {
        if (parameter == p.getBypassParameter() || parameter->getName(1024) == "Program")
            continue;
        own.add(parameter);
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(parameter))
        {
            const auto id = hosted->getParameterID().fromLastOccurrenceOf(":", false, false);
            if (id.startsWithChar('p') && id.substring(1).containsOnly("0123456789"))
                byId.emplace_back(id.substring(1).getIntValue(), parameter);
        }
    }
    if ((int)byId.size() == own.size())
    {
        std::sort(byId.begin(), byId.end(), [](auto& x, auto& y) { return x.first < y.first; });
        own.clearQuick();
        for (auto& entry : byId)
            own.add(entry.second);
    }
    return own;
}

void pump(int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

void processWithMidi(juce::AudioPluginInstance& p)
{
    p.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> audio(juce::jmax(2, p.getTotalNumOutputChannels()), 256);
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(2, 7, 99), 10);
    midi.addEvent(juce::MidiMessage::programChange(3, 5), 20);
    midi.addEvent(juce::MidiMessage::noteOff(1, 60), 30);
    for (int block = 0; block < 4; ++block)
        p.processBlock(audio, midi);
    EXPECT_TRUE(midi.isEmpty()) << "the plug-in produces no MIDI";
    EXPECT_EQ(audio.getMagnitude(0, 256), 0.0f);
    p.releaseResources();
}

void checkHostView(juce::AudioPluginInstance& p, int expectedTotal, bool programsInOrder)
{
    EXPECT_EQ(p.getName(), "QuellmarToren");
    EXPECT_EQ(p.getParameters().size(), expectedTotal);
    const auto own = projectParametersOf(p);
    ASSERT_EQ(own.size(), projectParameters);

    const std::pair<int, const char*> names[] = {
        {0, "Insert Ch.1"}, {14, "Index 214 Ch.1"}, {250, "Level Ch.16"},    {251, "Program Ch.16"},
        {2304, "Multi"},    {2305, "Playing Mode"}, {2311, "AUX 2 Ovr Mod"},
    };
    for (auto [index, name] : names)
        EXPECT_EQ(own[index]->getName(1024), juce::String(name)) << index;
    // Controller rows carry the names of the virtual parameters that the
    // programs loaded at start-up assign, or "MIDI <n> Ch.<c>".
    for (int ch = 0; ch < 16; ++ch)
        for (int cc : {0, 1, 32})
            EXPECT_EQ(own[256 + ch * 128 + cc]->getName(1024),
                      "MIDI " + juce::String(cc) + " Ch." + juce::String(ch + 1));

    // The 64 host programs. An LV2 host lists them as presets, in an order
    // of its own.
    ASSERT_EQ(p.getNumPrograms(), 64);
    juce::StringArray programs;
    for (int i = 0; i < 64; ++i)
        programs.add(p.getProgramName(i).trimEnd());
    if (programsInOrder)
    {
        EXPECT_EQ(programs[0], "EDM");
        EXPECT_EQ(programs[1], "Hip Hop");
        EXPECT_EQ(programs[2], "Rock");
    }
    programs.sort(false);
    juce::StringArray expected{"EDM", "Hip Hop", "Rock"};
    for (int i = 3; i < 64; ++i)
        expected.add("------------------------");
    expected.sort(false);
    EXPECT_EQ(programs, expected);
}
} // namespace

TEST(PluginHost, Vst3ParametersProgramsAndNames)
{
    auto loaded = loadVst3();
    ASSERT_NE(loaded.instance, nullptr) << "no VST3 plug-in at " << TOREN_VST3_BUNDLE;
    auto& p = *loaded.instance;
    checkHostView(p, projectParameters + 2, true);
    ASSERT_NE(p.getBypassParameter(), nullptr);

    // Values and texts as the host reads them: "Pan" starts centred.
    auto own = projectParametersOf(p);
    EXPECT_FLOAT_EQ(own[9]->getValue(), 0.5f);
    EXPECT_EQ(own[9]->getCurrentValueAsText(), "< 0 >");
    EXPECT_EQ(own[10]->getCurrentValueAsText(), "0 dB");

    // Read only: nothing for the host to automate.
    for (int index : {0, 10, 300, 2305})
        EXPECT_FALSE(own[index]->isAutomatable()) << index;
}

TEST(PluginHost, Vst3ProgramChoiceAndStateRoundTrip)
{
    auto first = loadVst3();
    ASSERT_NE(first.instance, nullptr);
    auto& a = *first.instance;

    // The host chooses host program 1 ("Hip Hop", multi mode); the plug-in
    // takes the choice with the next block and, when it goes, leaves the
    // program's values in its state file as a current-program chunk.
    a.setCurrentProgram(1);
    processWithMidi(a);
    pump(50);
    EXPECT_EQ(a.getCurrentProgram(), 1);
    // The bank chunk travels through the host's state and back.
    juce::MemoryBlock state;
    a.getStateInformation(state);
    ASSERT_GT(state.getSize(), 64u * 300u);

    // Inside the host's state the plug-in's own chunk is the bank chunk:
    // rename host program 5 in it.
    auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), (int)state.getSize());
    ASSERT_NE(xml, nullptr);
    auto* component = xml->getChildByName("IComponent");
    ASSERT_NE(component, nullptr);
    juce::MemoryBlock chunk;
    ASSERT_TRUE(chunk.fromBase64Encoding(component->getAllSubText()));
    ASSERT_GE(chunk.getSize(), 25u + 64u * 300u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(chunk.getData()), 25),
              "TorenPluginBankVersion100");
    const char name[] = "Renamed In The Host Test";
    chunk.copyFrom(name, 25 + 5 * 300, 24);
    component->deleteAllTextElements();
    component->addTextElement(chunk.toBase64Encoding());
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary(*xml, edited);

    auto second = loadVst3();
    ASSERT_NE(second.instance, nullptr);
    auto& b = *second.instance;
    b.setStateInformation(edited.getData(), (int)edited.getSize());
    pump(50);
    // The plug-in's own state now holds the renamed program: its state is
    // built from its host program bank.
    juce::MemoryBlock again;
    b.getStateInformation(again);
    EXPECT_EQ(again, edited);

    processWithMidi(b);

    first.instance.reset();
    const auto saved = stateFile();
    ASSERT_EQ(saved.getSize(), 329u);
    const auto* bytes = static_cast<const char*>(saved.getData());
    EXPECT_EQ(juce::String::fromUTF8(bytes, 29), "TorenPluginSettingsVersion100");
    EXPECT_EQ(juce::String::fromUTF8(bytes + 29, 24).trimEnd(), "Hip Hop");
    EXPECT_EQ(bytes[29 + 58], 2) << "the playing mode of host program 1";
}

TEST(PluginHost, Lv2ParametersProgramsStateAndMidi)
{
    auto loaded = loadLv2();
    ASSERT_NE(loaded.instance, nullptr) << "no LV2 plug-in " << TOREN_LV2_URI;
    auto& p = *loaded.instance;
    checkHostView(p, projectParameters + 1, false);

    juce::MemoryBlock state;
    p.getStateInformation(state);
    ASSERT_FALSE(state.isEmpty());

    // The host's state carries the plug-in's bank chunk as text: rename host
    // program 5 inside it, so that the restored state differs from what a
    // fresh instance has.
    const auto key = juce::String(TOREN_LV2_URI) + ":StateString> \"";
    const auto text = state.toString();
    const int from = text.indexOf(key);
    ASSERT_GE(from, 0) << text.substring(0, 400);
    const int begin = from + key.length();
    const int end = text.indexOf(begin, "\"");
    ASSERT_GT(end, begin);
    juce::MemoryBlock chunk;
    ASSERT_TRUE(chunk.fromBase64Encoding(text.substring(begin, end)));
    ASSERT_GE(chunk.getSize(), 25u + 64u * 300u);
    auto* bytes = static_cast<char*>(chunk.getData());
    std::memcpy(bytes + 25 + 5 * 300, "Renamed In The Host     ", 24);
    const auto edited = text.substring(0, begin) + chunk.toBase64Encoding() + text.substring(end);
    const juce::MemoryBlock editedState(edited.toRawUTF8(), edited.getNumBytesAsUTF8());

    auto second = loadLv2();
    ASSERT_NE(second.instance, nullptr);
    second.instance->setStateInformation(editedState.getData(), (int)editedState.getSize());
    juce::MemoryBlock again;
    second.instance->getStateInformation(again);
    EXPECT_EQ(again.toString(), edited);
    EXPECT_TRUE(again.toString().contains(chunk.toBase64Encoding()));
    EXPECT_NE(again, state);

    processWithMidi(p);
}

// An LV2 host learns the values of the plug-in's parameters only from what
// the plug-in sends after each block: after a host program change it reads
// the plug-in's values, not what it knew before.
TEST(PluginHost, Lv2HostReadsValuesAfterProgramChanges)
{
    auto loaded = loadLv2();
    ASSERT_NE(loaded.instance, nullptr) << "no LV2 plug-in " << TOREN_LV2_URI;
    auto& p = *loaded.instance;
    const auto own = projectParametersOf(p);
    ASSERT_EQ(own.size(), projectParameters);

    p.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> audio(juce::jmax(2, p.getTotalNumOutputChannels()), 256);
    const auto settle = [&](juce::MidiBuffer midi)
    {
        for (int block = 0; block < 80; ++block)
        {
            audio.clear();
            p.processBlock(audio, midi);
            midi.clear();
            pump(20);
        }
    };
    settle({});
    constexpr int playingMode = 2305;
    EXPECT_FLOAT_EQ(own[playingMode]->getValue(), 0.0f) << "program mode (1 of 1 to 3) at start";

    int hipHop = -1;
    for (int i = 0; i < p.getNumPrograms(); ++i)
        if (p.getProgramName(i).trimEnd() == "Hip Hop")
            hipHop = i;
    ASSERT_GE(hipHop, 0);
    p.setCurrentProgram(hipHop);
    settle({});
    EXPECT_FLOAT_EQ(own[playingMode]->getValue(), 0.5f)
        << "multi mode (2 of 1 to 3) after the program change";

    // Back to a program-mode set: a value returning to its default is a
    // change the host must hear of too.
    int edm = -1;
    for (int i = 0; i < p.getNumPrograms(); ++i)
        if (p.getProgramName(i).trimEnd() == "EDM")
            edm = i;
    ASSERT_GE(edm, 0);
    p.setCurrentProgram(edm);
    settle({});
    EXPECT_FLOAT_EQ(own[playingMode]->getValue(), 0.0f) << "program mode again";
    p.releaseResources();
}

// ---- Edits made in the plug-in's own editor ----------------------------------------------
//
// A host cannot set the plug-in's parameters; the user changes them in the
// plug-in's editor. These tests open the editor in a real host window and
// move a mixer control with real X input (xdotool, as a user's mouse makes
// it), then read the value back through the host. They need a display: the
// build runs them under Xvfb.

namespace
{
// Where channel 1's level fader sits in the editor at its opening size: the
// mixer's strips start 27 pixels from the editor's left edge (wood side,
// centring), its fader runs from y 502 down to 682.
constexpr int levelFaderX = 27 + 18 + 17, levelFaderY = 560;
constexpr int levelCh1 = 10;

bool xdotool(const juce::String& arguments)
{
    return std::system(("xdotool " + arguments).toRawUTF8()) == 0;
}

// The host's editor window, borderless at the screen's origin, so that a
// position in the editor is a position on the screen.
class ShownEditor
{
public:
    explicit ShownEditor(juce::AudioPluginInstance& p) : editor(p.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;
        editor->setTopLeftPosition(0, 0);
        editor->addToDesktop(0);
        editor->setVisible(true);
    }

    ~ShownEditor()
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    juce::AudioProcessorEditor* get() const { return editor.get(); }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// Runs the host as it would run: blocks for the plug-in (an LV2 host hears of
// values in what a block leaves) and the message loop (where both the
// plug-in's editor and its announcements live), until the condition holds or
// the time is up.
template <typename Condition>
bool runHostUntil(juce::AudioPluginInstance& p, int timeoutMs, Condition&& condition)
{
    juce::AudioBuffer<float> audio(juce::jmax(2, p.getTotalNumOutputChannels()), 256);
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32)timeoutMs;
    while (juce::Time::getMillisecondCounter() < end)
    {
        audio.clear();
        juce::MidiBuffer midi;
        p.processBlock(audio, midi);
        pump(20);
        if (condition())
            return true;
    }
    return condition();
}

// Channel 1's level starts at "0 dB". One notch of the wheel over its fader
// raises it by one step, to "1 dB"; a double click puts it back to its
// neutral value. After each edit the host must read the plug-in's new value.
// A VST3 host asks the plug-in for a value's text; an LV2 host shows numbers.
void editLevelInTheEditor(juce::AudioPluginInstance& p, bool hostShowsPluginText)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display (the build runs this under Xvfb)";
    const auto own = projectParametersOf(p);
    ASSERT_EQ(own.size(), projectParameters);
    auto* level = own[levelCh1];
    ASSERT_EQ(level->getName(1024), "Level Ch.1");

    p.prepareToPlay(48000.0, 256);
    ShownEditor shown(p);
    ASSERT_NE(shown.get(), nullptr);
    // The editor shows its splash first; an LV2 host also hears every value
    // once after the plug-in started running.
    runHostUntil(p, 3500, [] { return false; });
    const float before = level->getValue();
    ASSERT_FLOAT_EQ(before, 96.0f / 120.0f) << level->getCurrentValueAsText();
    if (hostShowsPluginText)
    {
        ASSERT_EQ(level->getCurrentValueAsText(), "0 dB");
    }

    const auto at = juce::String(levelFaderX) + " " + juce::String(levelFaderY);
    ASSERT_TRUE(xdotool("mousemove " + at + " click 4")) << "xdotool failed";
    const bool heard = runHostUntil(p, 5000, [&] { return level->getValue() != before; });
    EXPECT_TRUE(heard) << "the host never heard of the edit";
    EXPECT_FLOAT_EQ(level->getValue(), 97.0f / 120.0f);
    if (hostShowsPluginText)
    {
        EXPECT_EQ(level->getCurrentValueAsText(), "1 dB");
    }

    ASSERT_TRUE(xdotool("mousemove " + at + " click --repeat 2 --delay 60 1")) << "xdotool failed";
    EXPECT_TRUE(runHostUntil(p, 5000, [&] { return level->getValue() == before; }))
        << "the host still reads " << level->getCurrentValueAsText() << " after the double click";
    if (hostShowsPluginText)
    {
        EXPECT_EQ(level->getCurrentValueAsText(), "0 dB");
    }
    p.releaseResources();
}
} // namespace

TEST(PluginHostEditor, Vst3HostReadsAnEditMadeInTheEditor)
{
    auto loaded = loadVst3();
    ASSERT_NE(loaded.instance, nullptr) << "no VST3 plug-in at " << TOREN_VST3_BUNDLE;
    editLevelInTheEditor(*loaded.instance, true);
}

TEST(PluginHostEditor, Lv2HostReadsAnEditMadeInTheEditor)
{
    auto loaded = loadLv2();
    ASSERT_NE(loaded.instance, nullptr) << "no LV2 plug-in " << TOREN_LV2_URI;
    editLevelInTheEditor(*loaded.instance, false);
}
