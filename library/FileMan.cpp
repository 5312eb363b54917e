/*
 * Opens native file choosers for arrangements, libraries and .syx files, picking a title and file
 * filter for each kind, and passes the chosen file to a callback. When the static responder is
 * set, it answers instead of the user.
 */
#include "library/FileMan.h"

std::function<juce::File(FileMan::Kind, const juce::String&)> FileMan::responder;

juce::String FileMan::titleFor(Kind kind)
{
    switch (kind)
    {
        case Kind::loadArrangement:
            return "Load Arrangement";
        case Kind::saveArrangement:
            return "Save Arrangement";
        case Kind::loadLibrary:
            return "Load Arrangements";
        case Kind::saveLibrary:
            return "Save Arrangements";
        case Kind::exportObjects:
            return "Export Objects";
        case Kind::importObjects:
            return "Import Objects";
    }
    // Reached only for a value outside the enum.
    return {};
}

juce::String FileMan::filterFor(Kind kind)
{
    if (kind == Kind::exportObjects || kind == Kind::importObjects)
        return juce::String("*") + sysExExtension;
    const bool library = kind == Kind::loadLibrary || kind == Kind::saveLibrary;
    return juce::String("*") + (library ? libraryExtension : arrangementExtension);
}

juce::File FileMan::defaultFolder()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
}

void FileMan::choose(Kind kind, const juce::String& defaultName, Done done)
{
    if (responder)
    {
        // The answer still goes through callAsync, so done runs later on the message thread, as it
        // would with a real chooser.
        const auto file = responder(kind, defaultName);
        juce::MessageManager::callAsync([done, file] { done(file); });
        return;
    }

    // The saving kinds also warn before an existing file is overwritten.
    const bool saving =
        kind == Kind::saveArrangement || kind == Kind::saveLibrary || kind == Kind::exportObjects;
    auto start = defaultFolder();
    // A fresh account may have no documents folder yet: the chooser would
    // open somewhere unrelated and a save there could fail.
    start.createDirectory();
    if (defaultName.isNotEmpty())
        start = start.getChildFile(defaultName);
    // Held in a member because JUCE requires a chooser to outlive its asynchronous launch.
    chooser = std::make_unique<juce::FileChooser>(titleFor(kind), start, filterFor(kind));
    const int flags =
        saving ? (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                  juce::FileBrowserComponent::warnAboutOverwriting)
               : (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);
    chooser->launchAsync(flags, [done](const juce::FileChooser& fc) { done(fc.getResult()); });
}
