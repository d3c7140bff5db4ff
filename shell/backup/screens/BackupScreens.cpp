#include "BackupScreens.h"

#include "frmBackup.h"
#include "frmPort.h"

#include "ScreenRegistry.h"

QObject* OpenBackupScreen(const QVariantList&)
{
    auto* screen = new frmBackup;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->Setup();
    return screen;
}

QObject* OpenPortScreen(const QVariantList& args)
{
    static const ScreenOpener open = SingleWindowOpener<frmPort>(
        [](frmPort* window) { window->setAttribute(Qt::WA_DeleteOnClose); });
    return open(args);
}
