/*
 * Builds a bank holder bound to the intonation object kind.
 */
#include "model/ObjPatIntClass.h"

#include "model/ObjectKinds.h"

ObjPatIntClass::ObjPatIntClass() : ObjBankHolder(toren::kind::intonation) {}

ObjPatIntClass::~ObjPatIntClass() = default;
