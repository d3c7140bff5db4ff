#include "ScreenBase.h"

ScreenBase::ScreenBase()
{
    RegisterReceiver(this);
}

void ScreenBase::NotifyUpdate(int, int, int) {}
