/*
 * Builds a bank holder bound to the key map object kind.
 */
#include "model/ObjKeyMapClass.h"

#include "model/ObjectKinds.h"

ObjKeyMapClass::ObjKeyMapClass() : ObjBankHolder(toren::kind::keyMap) {}

ObjKeyMapClass::~ObjKeyMapClass() = default;
