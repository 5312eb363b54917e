/*
 * Turns command-line tokens into option fields, collecting every problem in errors instead of
 * stopping at the first, and supplies the matching usage text.
 */
#include "app/CommandLineOptions.h"

CommandLineOptions CommandLineOptions::parse(const juce::StringArray& args)
{
    CommandLineOptions o;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto a = args[i].trim();
        // Takes the next token as this option's value by advancing the loop index, so that token
        // is never read as an option, and values are not trimmed; at the end of the list it
        // records an error and gives an empty string.
        auto value = [&]() -> juce::String
        {
            if (i + 1 < args.size())
                return args[++i];
            o.errors.add(a + " needs a value");
            return {};
        };
        if (a.isEmpty())
            continue;
        if (a == "--simulate")
            o.simulate = true;
        else if (a == "--sim-model")
        {
            // Each simulator setting also turns on simulate, so --simulate need not be given as
            // well.
            o.simulate = true;
            o.simulatorModel = value();
        }
        else if (a == "--sim-delay")
        {
            o.simulate = true;
            // A negative or non-numeric delay becomes 0.
            o.simulatorDelayMs = juce::jmax(0, value().getIntValue());
        }
        else if (a == "--sim-silent")
            o.simulate = o.simulatorSilent = true;
        else if (a == "--sim-split")
            o.simulate = o.simulatorSplit = true;
        else if (a == "--sim-slow")
            o.simulate = o.simulatorSlow = true;
        else if (a == "--midi-socket")
            o.midiSocket = value();
        else if (a == "--export")
        {
            // The range comes first, then the file: "--export patches" alone sets the range to
            // patches, records that --export needs a value and leaves the file empty.
            o.exportRange = value();
            o.exportFile = value();
        }
        else if (a == "--import")
            o.importFile = value();
        else if (a == "--help" || a == "-h")
            o.help = true;
        else
            o.errors.add("unknown option " + a);
    }
    // Only named files count, so an --export missing its file leaves just its earlier error.
    if (o.exportFile.isNotEmpty() && o.importFile.isNotEmpty())
        o.errors.add("--export and --import cannot be given together");
    return o;
}

juce::String CommandLineOptions::usage()
{
    return "Usage: Toren [options]\n"
           "  --simulate           offer the simulated instrument \"Toren Simulator\" as a MIDI port\n"
           "  --sim-model NAME     model the simulator identifies as (toren, se, zp8, zp8le, zp8k,\n"
           "                       rl4, rl5, orvan, unknown, mismatch)\n"
           "  --sim-delay MS       the simulator answers this much later\n"
           "  --sim-silent         the simulator answers nothing\n"
           "  --sim-split          the simulator's SysEx arrives in pieces\n"
           "  --sim-slow           the simulator's link runs at DIN MIDI speed\n"
           "  --midi-socket PATH   offer \"Socket PATH\", a MIDI byte stream over a Unix socket\n"
           "  --export KIND[:FIRST-LAST] FILE.syx\n"
           "                       write the stored objects of a kind (or of a range of its IDs) from\n"
           "                       the local banks to a SysEx file, then exit\n"
           "  --import FILE.syx    read the objects of a SysEx file into the local banks, then exit\n"
           "  --help               this text\n";
}
