/*
 * Runs one command-line export or import on the banks as loaded from disk, prints the result and
 * turns it into an exit code.
 */
#include "app/CommandLineLibrarian.h"

#include "core/SysExLibrarian.h"
#include "model/ZP8Class.h"

#include <cstdio>

namespace
{
juce::File resolved(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

void print(std::FILE* to, const juce::String& line)
{
    std::fprintf(to, "%s\n", line.toRawUTF8());
}
} // namespace

int CommandLineLibrarian::run(const CommandLineOptions& options)
{
    SysExLibrarian::Range range;
    if (options.exportFile.isNotEmpty())
    {
        juce::String error;
        // A bad range is reported before any bank is loaded, and returns 2.
        if (!SysExLibrarian::parseRange(options.exportRange, range, error))
        {
            print(stderr, "Toren: " + error);
            return 2;
        }
    }

    // The banks as the application would find them at start-up.
    ZP8Class model;
    model.loadBanks();

    // Import is chosen whenever no export file is named.
    const auto result = options.exportFile.isNotEmpty()
                            ? SysExLibrarian::exportTo(model, range, resolved(options.exportFile))
                            : SysExLibrarian::importFrom(model, resolved(options.importFile));
    // Only failure gets the prefix and goes to stderr; listed problems always go to stderr, even
    // on success.
    print(result.ok ? stdout : stderr, (result.ok ? "" : "Toren: ") + result.message);
    for (const auto& p : result.problems)
        print(stderr, "Toren: " + p);
    return result.ok ? 0 : 1;
}
