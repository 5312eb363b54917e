#include "model/subObjZone.h"

subObjZone::subObjZone()
{
    rewalk();
}

subObjZone::~subObjZone() = default;

void subObjZone::setBytes(const void* data, size_t size, bool extendedLayout)
{
    block.replaceAll(data, size);
    extended = extendedLayout;
    rewalk();
}

void subObjZone::clear()
{
    block.reset();
    rewalk();
}

void subObjZone::rewalk()
{
    positions = toren::walkZone(view(), 0, extended);
}
