/*
 * Only the defaulted constructor and destructor are defined here.
 */
#include "model/SubObjProgramCommClass.h"

SubObjProgramCommClass::SubObjProgramCommClass() = default;

SubObjProgramCommClass::~SubObjProgramCommClass() = default;
