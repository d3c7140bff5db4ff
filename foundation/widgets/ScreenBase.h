#pragma once
// Every screen with a change-notice entry joins the change broadcast through this base when it
// is created, so screens hear notices in the order they were opened, and leaves it when it is
// destroyed. Screens that ignore every notice keep the empty NotifyUpdate.
#include "Broadcast.h"

class ScreenBase : public UpdateReceiver {
public:
    void NotifyUpdate(int dbType, int Action, int Id) override;

protected:
    ScreenBase();
};
