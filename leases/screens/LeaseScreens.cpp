#include "LeaseScreens.h"

#include "Deposits.h"
#include "HostedPanels.h"
#include "Lease_Ledger.h"
#include "ScreenRegistry.h"
#include "frmTenant.h"

void ConnectLeaseScreens()
{
    RegisterScreen(QStringLiteral("frmTenant"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmTenant;
        screen->Setup(args.value(0).toInt());
        return screen;
    });
    RegisterPanel(QStringLiteral("Deposits"), [](QWidget* parent) -> HostedPanel* { return new Deposits(parent); });
    RegisterPanel(QStringLiteral("Lease_Ledger"),
                  [](QWidget* parent) -> HostedPanel* { return new Lease_Ledger(parent); });
}
