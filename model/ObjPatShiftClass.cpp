/*
 * Builds a bank holder bound to the shift pattern object kind.
 */
#include "model/ObjPatShiftClass.h"

#include "model/ObjectKinds.h"

ObjPatShiftClass::ObjPatShiftClass() : ObjBankHolder(toren::kind::shiftPattern) {}

ObjPatShiftClass::~ObjPatShiftClass() = default;
