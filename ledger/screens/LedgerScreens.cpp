#include "LedgerScreens.h"

#include "Alerts.h"
#include "ScreenRegistry.h"
#include "frmAccount.h"
#include "frmFinExport.h"

void ConnectLedgerScreens()
{
    SetAlertsPanelFactory([](QWidget* parent) -> AlertsPanel* { return new Alerts(parent); });
    RegisterScreen(QStringLiteral("frmFinExport"),
                   SingleWindowOpener<frmFinExport>([](frmFinExport* w) { w->show(); }));
    RegisterScreen(QStringLiteral("frmAccount"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmAccount;
        screen->Setup(args.value(0).toInt(), args.value(1).toString());
        return screen;
    });
}
