#include "model/ZP8Class.h"

#include "model/FIFO_Class.h"

ZP8Class::ZP8Class()
{
    fifo = new FIFO_Class();
    addChildComponent(fifo);
}

ZP8Class::~ZP8Class()
{
    deleteAllChildren();
}
