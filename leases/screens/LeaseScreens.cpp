#include "LeaseScreens.h"

#include "Deposits.h"
#include "HostedPanels.h"
#include "Lease_Ledger.h"
#include "ScreenRegistry.h"
#include "frmLease.h"
#include "frmLeaseWizard.h"
#include "frmRentLog.h"
#include "frmRentPayment.h"
#include "frmRentSplit.h"
#include "frmTenant.h"

#include <QPointer>

void ConnectLeaseScreens()
{
    RegisterScreen(QStringLiteral("frmTenant"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmTenant;
        screen->Setup(args.value(0).toInt());
        return screen;
    });
    // Setup(IdLease, IdUnit, IdTenant): the dispatcher passes the lease, and a unit's lease tab
    // the unit of a new lease.
    RegisterScreen(QStringLiteral("frmLease"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmLease;
        screen->Setup(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
        return screen;
    });
    // One wizard window: a second start begins it again.
    RegisterScreen(QStringLiteral("frmLeaseWizard"), [](const QVariantList&) -> QObject* {
        static QPointer<frmLeaseWizard> shared;
        if (!shared)
            shared = new frmLeaseWizard;
        shared->Setup();
        return shared.data();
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
    RegisterPanel(QStringLiteral("Lease_Ledger"),
                  [](QWidget* parent) -> HostedPanel* { return new Lease_Ledger(parent); });
}
