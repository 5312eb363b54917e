#pragma once

#include <juce_core/juce_core.h>

// What the application is asked to do on its command line.
class CommandLineOptions
{
public:
    static CommandLineOptions parse(const juce::StringArray& args);
    static juce::String usage();

    bool simulate = false;        // --simulate: offer the simulated instrument as a port
    juce::String simulatorModel;  // --sim-model NAME
    int simulatorDelayMs = 0;     // --sim-delay MS
    bool simulatorSilent = false; // --sim-silent
    bool simulatorSplit = false;  // --sim-split
    bool simulatorSlow = false;   // --sim-slow
    juce::String midiSocket;      // --midi-socket PATH
    juce::String exportRange;     // --export KIND[:FIRST-LAST] FILE
    juce::String exportFile;
    juce::String importFile; // --import FILE
    // Export and import run without a window and end the program.
    bool runsWithoutWindow() const { return exportFile.isNotEmpty() || importFile.isNotEmpty(); }
    bool help = false;
    juce::StringArray errors;
};
