#include "LedgerScreens.h"

#include "Alerts.h"

void ConnectLedgerScreens()
{
    SetAlertsPanelFactory([](QWidget* parent) -> AlertsPanel* { return new Alerts(parent); });
}
