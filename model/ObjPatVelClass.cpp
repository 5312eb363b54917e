/*
 * Builds a bank holder bound to the velocity pattern object kind.
 */
#include "model/ObjPatVelClass.h"

#include "model/ObjectKinds.h"

ObjPatVelClass::ObjPatVelClass() : ObjBankHolder(toren::kind::velocityPattern) {}

ObjPatVelClass::~ObjPatVelClass() = default;
