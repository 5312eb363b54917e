#include "ui/widgets/FeelAndLook.h"
