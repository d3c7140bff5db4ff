#include "ShellScreens.h"

#include "ScreenRegistry.h"
#include "frmConfig.h"
#include "frmDBExplorer.h"
#include "frmPreferences.h"

void RegisterShellScreens()
{
    RegisterScreen(QStringLiteral("frmConfig"), SingleWindowOpener<frmConfig>([](frmConfig* w) { w->Setup(); }));
    RegisterScreen(QStringLiteral("frmPreferences"),
                   SingleWindowOpener<frmPreferences>([](frmPreferences* w) { w->show(); }));
    RegisterScreen(QStringLiteral("frmDBExplorer"),
                   SingleWindowOpener<frmDBExplorer>([](frmDBExplorer* w) { w->show(); }));
}
