/*
 * Maps each request field onto an event word field and back: code to type, extra to source,
 * channel to sub-number, kind and value unchanged.
 */
#include "core/dialogs/PageRequest.h"

#include "ui/widgets/EventWord.h"

juce::int64 PageRequest::encode(const PageRequest& r)
{
    return EventWord::encode(r.code, r.extra, r.kind, r.channel, r.value);
}

PageRequest PageRequest::decode(juce::int64 word)
{
    const auto e = EventWord::decode(word);
    PageRequest r;
    r.code = e.type;
    r.extra = e.source;
    r.kind = e.kind;
    r.channel = e.subNumber;
    r.value = e.value;
    return r;
}
