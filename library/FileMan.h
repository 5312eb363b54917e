#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The file dialogs of the arrangement and .syx files: native choosers that start in
// the user's documents folder and hand back the chosen file (or none).
class FileMan
{
public:
    enum class Kind
    {
        loadArrangement,
        saveArrangement,
        loadLibrary,
        saveLibrary,
        exportObjects,
        importObjects
    };

    static constexpr const char* arrangementExtension = ".torenarr";
    static constexpr const char* libraryExtension = ".torenarrlib";
    static constexpr const char* sysExExtension = ".syx";

    using Done = std::function<void(const juce::File& chosen)>;

    FileMan() = default;

    // Shows the chooser; `done` runs on the message thread with the chosen
    // file, or with juce::File() when the user cancelled.
    void choose(Kind kind, const juce::String& defaultName, Done done);

    // Where the choosers start: the user's documents folder.
    static juce::File defaultFolder();
    static juce::String titleFor(Kind kind);
    static juce::String filterFor(Kind kind);

    // Lets tests (and scripted runs) answer in place of the user.
    static std::function<juce::File(Kind kind, const juce::String& defaultName)> responder;

private:
    std::unique_ptr<juce::FileChooser> chooser;
};
