/*
 * Gives the shared selector base the shift pattern selector's page code, request code, object kind
 * and title.
 */
#include "ui/PatShSelClass.h"

#include "core/dialogs/PageCode.h"
#include "model/ObjectKinds.h"

PatShSelClass::PatShSelClass(MidiCntrState& s)
    : AlgSelClass(s, PageCode::shiftPatternSelector, PageRequest::shiftPattern, toren::kind::shiftPattern,
                  "Shift Patterns")
{
}

PatShSelClass::~PatShSelClass() = default;
