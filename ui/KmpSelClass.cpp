/*
 * The key map selector is AlgSelClass set up with the key map page code, selection kind, object
 * kind and title; the protected constructor lets a subclass pass its own.
 */
#include "ui/KmpSelClass.h"

#include "core/dialogs/PageCode.h"
#include "model/ObjectKinds.h"

KmpSelClass::KmpSelClass(MidiCntrState& s)
    : KmpSelClass(s, PageCode::keyMapSelector, PageRequest::keyMap, toren::kind::keyMap, "Key Maps")
{
}

KmpSelClass::KmpSelClass(MidiCntrState& s, int pageCode, int selectionKind, int objectKind,
                         const juce::String& title)
    : AlgSelClass(s, pageCode, selectionKind, objectKind, title)
{
}

KmpSelClass::~KmpSelClass() = default;
