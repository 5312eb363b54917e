#pragma once

#include <juce_core/juce_core.h>

class ObjectBank;

// What the search field of program selection keeps of a list: the programs
// whose names hold every word typed, in any letter case. A name where each
// word typed begins a word of the name ("gra" in "Grand Piano", "pi" in
// "BrightPiano") comes before one that only holds it inside a word ("gra" in
// "Telegraph"); within each of the two groups the list keeps its order.
class ProgramSearch
{
public:
    enum class Match
    {
        none,
        inside,   // every word typed is in the name, one at least inside a word
        wordStart // every word typed begins a word of the name
    };

    explicit ProgramSearch(const juce::String& typed);

    // Nothing typed but spaces: every program is kept.
    bool isEmpty() const { return terms.isEmpty(); }
    Match match(const juce::String& name) const;

    // The IDs of `ids` (in that order) whose names in `bank` match, those
    // matching at word starts first.
    juce::Array<int> filter(const ObjectBank& bank, const juce::Array<int>& ids) const;

    // Where a word of the name begins: its first character, a letter or
    // digit after anything else, a capital after a small letter, a digit
    // after a letter and a letter after a digit.
    static bool startsWord(const juce::String& name, int index);

private:
    juce::StringArray terms; // lower case
};
