#include "ShellScreens.h"

#include "ScreenRegistry.h"
#include "frmConfig.h"
#include "frmDBExplorer.h"
#include "frmPreferences.h"

#include <QPointer>

namespace {
template <class Screen, class Open> ScreenOpener singleWindow(Open open)
{
    return [open](const QVariantList&) -> QObject* {
        static QPointer<Screen> window;
        if (!window) {
            window = new Screen;
            open(window.data());
        } else {
            if (window->isMinimized())
                window->showNormal();
            window->show();
        }
        window->raise();
        window->activateWindow();
        return window.data();
    };
}
} // namespace

void RegisterShellScreens()
{
    RegisterScreen(QStringLiteral("frmConfig"), singleWindow<frmConfig>([](frmConfig* w) { w->Setup(); }));
    RegisterScreen(QStringLiteral("frmPreferences"),
                   singleWindow<frmPreferences>([](frmPreferences* w) { w->show(); }));
    RegisterScreen(QStringLiteral("frmDBExplorer"),
                   singleWindow<frmDBExplorer>([](frmDBExplorer* w) { w->show(); }));
}
