#include "core/HandlerComp.h"
