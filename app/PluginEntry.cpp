#include "app/PlugSEAudioProcessor.h"

// The plug-in wrappers create the processor through this function; the
// standalone application creates it itself and never calls it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PlugSEAudioProcessor();
}
