#include "BackupScreens.h"

#include "frmBackup.h"
#include "frmPort.h"

#include <QPointer>

QObject* OpenBackupScreen(const QVariantList&)
{
    auto* screen = new frmBackup;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->Setup();
    return screen;
}

QObject* OpenPortScreen(const QVariantList&)
{
    static QPointer<frmPort> open;
    if (!open) {
        open = new frmPort;
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}
