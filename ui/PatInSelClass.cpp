/*
 * Gives the shared selector base the intonation selector's page code, request code, object kind
 * and title.
 */
#include "ui/PatInSelClass.h"

#include "core/dialogs/PageCode.h"
#include "model/ObjectKinds.h"

PatInSelClass::PatInSelClass(MidiCntrState& s)
    : AlgSelClass(s, PageCode::intonationSelector, PageRequest::intonationTable, toren::kind::intonation,
                  "Intonation Tables")
{
}

PatInSelClass::~PatInSelClass() = default;
