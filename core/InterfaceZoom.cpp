#include "core/InterfaceZoom.h"

#include <algorithm>

int InterfaceZoom::fromSetting(int stored)
{
    // A settings file from before the zoom existed holds "0" here.
    return std::find(steps.begin(), steps.end(), stored) != steps.end() ? stored : normal;
}
