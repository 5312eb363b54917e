// Compiled as part of a layer below core: must not build.
#include "core/MidiCntrState.h"
