#include "LedgerScreens.h"

#include "Alerts.h"
#include "General_Ledger.h"
#include "HostedPanels.h"
#include "ScreenRegistry.h"
#include "frmAccount.h"
#include "frmAutoEvent.h"
#include "frmAutoEventList.h"
#include "frmFinExport.h"
#include "frmMileage.h"
#include "frmMileageWiz.h"
#include "frmTransCategory.h"
#include "frmTransaction.h"

namespace {
// The mileage log is one window; each opening shows the row asked for.
QObject* openMileage(const QVariantList& args)
{
    static const ScreenOpener bringForward = SingleWindowOpener<frmMileage>([](frmMileage*) {});
    auto* screen = static_cast<frmMileage*>(bringForward(args));
    screen->Setup(args.value(0).toInt());
    return screen;
}

QObject* openTransCategory(const QVariantList&)
{
    frmTransCategory screen;
    screen.Show();
    return nullptr;
}
} // namespace

void ConnectLedgerScreens()
{
    SetAlertsPanelFactory([](QWidget* parent) -> AlertsPanel* { return new Alerts(parent); });
    const auto show = [](QWidget* w) { w->show(); };
    RegisterScreen(QStringLiteral("frmFinExport"), SingleWindowOpener<frmFinExport>(show));
    RegisterScreen(QStringLiteral("frmAutoEventList"), SingleWindowOpener<frmAutoEventList>(show));
    RegisterScreen(QStringLiteral("frmMileageWiz"), SingleWindowOpener<frmMileageWiz>(show));
    RegisterScreen(QStringLiteral("frmMileage"), openMileage);
    RegisterScreen(QStringLiteral("frmTransCategory"), openTransCategory);
    RegisterScreen(QStringLiteral("frmAutoEvent"), [](const QVariantList& args) -> QObject* {
        auto* screen = new frmAutoEvent;
        screen->Setup(args.value(0).toInt());
        return screen;
    });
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
