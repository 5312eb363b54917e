// Compiled as part of any layer: must build, so that the probe which must not
// build fails for its include alone.
#include "model/ZP8Class.h"

int torenLayerProbe()
{
    return sizeof(ZP8Class) > 0 ? 1 : 0;
}
