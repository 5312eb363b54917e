/*
 * Builds the sample holder on its bank-holder base, tagged with the sample kind code; destruction
 * adds nothing.
 */
#include "model/ObjSampleClass.h"

#include "model/ObjectKinds.h"

ObjSampleClass::ObjSampleClass() : ObjBankHolder(toren::kind::sample) {}

ObjSampleClass::~ObjSampleClass() = default;
