#include "LeaseScreens.h"

#include "Deposits.h"
#include "HostedPanels.h"
#include "ScreenRegistry.h"
#include "frmRentLog.h"
#include "frmRentPayment.h"
#include "frmRentSplit.h"
#include "frmTenant.h"

void ConnectLeaseScreens()
{
    RegisterScreen(QStringLiteral("frmTenant"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmTenant;
        screen->Setup(args.value(0).toInt());
        return screen;
    });
    // New payments share one window; a stored payment opened from a list gets its own.
    RegisterScreen(QStringLiteral("frmRentPayment"), [](const QVariantList& args) -> QObject* {
        const int id = args.value(0).toInt();
        frmRentPayment* screen = id != 0 ? new frmRentPayment : frmRentPayment::SharedInstance();
        screen->Setup(id, args.value(1).toInt(), args.value(2).toInt(), args.value(3).toBool());
        return screen;
    });
    RegisterScreen(QStringLiteral("frmRentSplit"), [](const QVariantList& args) -> QObject* {
        frmRentSplit* screen = frmRentSplit::SharedInstance();
        screen->Setup(args.value(0).toInt());
        return screen->isVisible() ? screen : nullptr;
    });
    // Modal: closed again when the opener returns.
    RegisterScreen(QStringLiteral("frmRentLog"), [](const QVariantList& args) -> QObject* {
        frmRentLog dialog;
        dialog.Setup(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
        return nullptr;
    });
    RegisterPanel(QStringLiteral("Deposits"), [](QWidget* parent) -> HostedPanel* { return new Deposits(parent); });
}
