/*
 * Holds the multi common bytes as one block: setBytes replaces it whole, while writeAt patches it
 * in place and never grows it.
 */
#include "model/subObjMltCommon.h"

#include <cstring>

subObjMltCommon::subObjMltCommon() = default;

subObjMltCommon::~subObjMltCommon() = default;

void subObjMltCommon::setBytes(const void* data, size_t size, bool extendedLayout)
{
    block.replaceAll(data, size);
    extended = extendedLayout;
}

void subObjMltCommon::writeAt(int k, const void* data, size_t size)
{
    if (k < 0 || static_cast<size_t>(k) >= block.getSize() || data == nullptr)
        return;
    // Clipped at the block's end: 10 bytes at offset 95 of a 100-byte block copy only 5.
    const size_t n = std::min(size, block.getSize() - static_cast<size_t>(k));
    std::memcpy(static_cast<char*>(block.getData()) + k, data, n);
}
