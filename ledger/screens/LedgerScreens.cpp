#include "LedgerScreens.h"

#include "Alerts.h"
#include "ScreenRegistry.h"
#include "frmAccount.h"
#include "frmFinExport.h"

#include <QPointer>

namespace {
// The export screen is one window: opening it again brings it forward.
QObject* openFinExport(const QVariantList&)
{
    static QPointer<frmFinExport> window;
    if (!window)
        window = new frmFinExport;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window.data();
}
} // namespace

void ConnectLedgerScreens()
{
    SetAlertsPanelFactory([](QWidget* parent) -> AlertsPanel* { return new Alerts(parent); });
    RegisterScreen(QStringLiteral("frmFinExport"), openFinExport);
    RegisterScreen(QStringLiteral("frmAccount"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmAccount;
        screen->Setup(args.value(0).toInt(), args.value(1).toString());
        return screen;
    });
}
