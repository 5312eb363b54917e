/*
 * Sets up the song selector as an AlgSelClass with the song page code, request and kind.
 */
#include "ui/SngSelClass.h"

#include "core/dialogs/PageCode.h"
#include "model/ObjectKinds.h"

SngSelClass::SngSelClass(MidiCntrState& s)
    : AlgSelClass(s, PageCode::songSelector, PageRequest::song, toren::kind::song, "Songs")
{
}

SngSelClass::~SngSelClass() = default;
