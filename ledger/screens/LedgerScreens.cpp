#include "LedgerScreens.h"

#include "Alerts.h"
#include "ScreenRegistry.h"
#include "frmAccount.h"
#include "frmAutoEvent.h"
#include "frmAutoEventList.h"
#include "frmFinExport.h"
#include "frmMileage.h"
#include "frmMileageWiz.h"
#include "frmTransCategory.h"

#include <QPointer>

namespace {
// Screens of one window: opening one again brings it forward.
template <class Screen> Screen* bringForward(QPointer<Screen>& window)
{
    if (!window)
        window = new Screen;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window.data();
}

template <class Screen> QObject* openSingle(const QVariantList&)
{
    static QPointer<Screen> window;
    return bringForward(window);
}

QObject* openMileage(const QVariantList& args)
{
    static QPointer<frmMileage> window;
    frmMileage* screen = bringForward(window);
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
    RegisterScreen(QStringLiteral("frmFinExport"), openSingle<frmFinExport>);
    RegisterScreen(QStringLiteral("frmAutoEventList"), openSingle<frmAutoEventList>);
    RegisterScreen(QStringLiteral("frmMileageWiz"), openSingle<frmMileageWiz>);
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
}
