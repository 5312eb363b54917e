/*
 * Builds the multi bank holder on its bank-holder base, tagged with the multi kind code;
 * destruction adds nothing.
 */
#include "model/ObjSetupBankClass.h"

#include "model/ObjectKinds.h"

ObjSetupBankClass::ObjSetupBankClass() : ObjBankHolder(toren::kind::multi) {}

ObjSetupBankClass::~ObjSetupBankClass() = default;
