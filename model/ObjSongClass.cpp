/*
 * Builds the song holder on its bank-holder base, tagged with the song kind code; destruction adds
 * nothing.
 */
#include "model/ObjSongClass.h"

#include "model/ObjectKinds.h"

ObjSongClass::ObjSongClass() : ObjBankHolder(toren::kind::song) {}

ObjSongClass::~ObjSongClass() = default;
