/*
 * Splits the typed text into lower-case terms at spaces and tabs, then grades names. A name
 * matches only if it contains every term; it ranks as wordStart only if each term has at least one
 * occurrence where startsWord holds on the name in its own letter case. filter keeps the matching
 * IDs in two order-keeping groups, word-start matches first.
 */
#include "model/ProgramSearch.h"

#include "model/ObjectBank.h"

ProgramSearch::ProgramSearch(const juce::String& typed)
{
    terms.addTokens(typed.toLowerCase(), " \t", "");
    terms.removeEmptyStrings();
}

bool ProgramSearch::startsWord(const juce::String& name, int index)
{
    // Index 0 and any negative index count as a word start.
    if (index <= 0)
        return true;
    const auto here = name[index], before = name[index - 1];
    const bool hereAlnum = juce::CharacterFunctions::isLetterOrDigit(here);
    const bool beforeAlnum = juce::CharacterFunctions::isLetterOrDigit(before);
    if (!hereAlnum)
        return false;
    if (!beforeAlnum)
        return true;
    if (juce::CharacterFunctions::isUpperCase(here) && juce::CharacterFunctions::isLowerCase(before))
        return true;
    // A change between digit and letter starts a word: in "Pad2", the '2' at index 3 does. A
    // capital after a small letter also does: the 'P' of "BrightPiano" at index 6.
    return juce::CharacterFunctions::isDigit(here) != juce::CharacterFunctions::isDigit(before);
}

ProgramSearch::Match ProgramSearch::match(const juce::String& name) const
{
    if (terms.isEmpty())
        return Match::wordStart;
    const auto lower = name.toLowerCase();
    bool allAtStarts = true;
    for (const auto& term : terms)
    {
        int at = lower.indexOf(term);
        if (at < 0)
            return Match::none;
        bool atStart = false;
        // Every occurrence is tried until one starts a word. "gra" in "telegraph grand" is found
        // first at 4, inside "telegraph", and then at 10, the start of "grand", so that term
        // counts as a word start.
        for (; at >= 0 && !atStart; at = lower.indexOf(at + 1, term))
            atStart = startsWord(name, at);
        allAtStarts = allAtStarts && atStart;
    }
    return allAtStarts ? Match::wordStart : Match::inside;
}

juce::Array<int> ProgramSearch::filter(const ObjectBank& bank, const juce::Array<int>& ids) const
{
    // With no terms the input list is returned unchanged, in its own order.
    if (terms.isEmpty())
        return ids;
    juce::Array<int> first, later;
    for (const int id : ids)
    {
        const auto m = match(bank.name(id));
        if (m == Match::wordStart)
            first.add(id);
        else if (m == Match::inside)
            later.add(id);
    }
    // The inside matches follow the word-start ones; IDs whose names match no term are left out.
    first.addArray(later);
    return first;
}
