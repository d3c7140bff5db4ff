#include "LedgerScreens.h"

#include "Alerts.h"
#include "General_Ledger.h"
#include "HostedPanels.h"
#include "ScreenRegistry.h"
#include "frmAccount.h"
#include "frmFinExport.h"
#include "frmTransaction.h"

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
    RegisterScreen(QStringLiteral("frmTransaction"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmTransaction;
        screen->Setup(args.value(0).toInt(), frmTransaction::PresetsFromArguments(args));
        return screen;
    });
    RegisterPanel(QStringLiteral("General_Ledger"), [](QWidget* parent) -> HostedPanel* { return new General_Ledger(parent); });
}
