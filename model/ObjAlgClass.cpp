/*
 * Makes an algorithm holder a bank holder for the algorithm kind, with nothing added.
 */
#include "model/ObjAlgClass.h"

#include "model/ObjectKinds.h"

ObjAlgClass::ObjAlgClass() : ObjBankHolder(toren::kind::algorithm) {}

ObjAlgClass::~ObjAlgClass() = default;
