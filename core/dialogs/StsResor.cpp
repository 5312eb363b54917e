#include "core/dialogs/StsResor.h"
