/*
 * Gives the KmpSelClass base the velocity pattern selector's page code, request code, object kind
 * and title.
 */
#include "ui/PatVlSelClass.h"

#include "core/dialogs/PageCode.h"
#include "model/ObjectKinds.h"

PatVlSelClass::PatVlSelClass(MidiCntrState& s)
    : KmpSelClass(s, PageCode::velocityPatternSelector, PageRequest::velocityPattern,
                  toren::kind::velocityPattern, "Velocity Patterns")
{
}

PatVlSelClass::~PatVlSelClass() = default;
