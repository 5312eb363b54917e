#pragma once

#include <juce_core/juce_core.h>

// Reads the bank images that start-up is about to load (the user's bank
// file of each kind or, where there is none, the built-in factory image) on
// a worker thread, so that the reading and unpacking overlap the framework's
// own start-up instead of following it. ZP8Class::loadBanks takes the
// images; a kind that was not prefetched is read there as before.
class BankPrefetch
{
public:
    // Starts the worker once; later calls do nothing.
    static void start();

    // Hands over the prefetched image of a kind (waiting for the worker if it
    // is still busy) and forgets it: true when there was one.
    static bool take(int kind, juce::MemoryBlock& image, bool& userFileUnreadable);

    // Reads the image start-up loads for a kind, as loadBanks does; tells
    // whether the user's file was there but could not be read.
    static juce::MemoryBlock read(int kind, bool& userFileUnreadable);
};
