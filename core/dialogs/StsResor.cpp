#include "core/dialogs/StsResor.h"

StsResor::StsResor()
{
    ArtworkStore::preloadAll();
}
