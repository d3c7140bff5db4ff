// Cordexin, the database maintenance program: started by hand, or by another program of the suite
// that found the database missing or old and names itself with /appstart to be started again.
#include "CordexinStartup.h"
#include "DesktopServices.h"
#include "RestoreScreen.h"
#include "SingleInstance.h"
#include "frmRestore.h"
#include "WindowUtils.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Moravex Cordexin"));

    SingleInstance instance(QStringLiteral("cordexin"), QCoreApplication::applicationDirPath());
    if (!instance.Claim())
        return 0; // the running copy has been brought forward
    QObject::connect(&instance, &SingleInstance::raiseRequested, [] { RaiseVisibleWindows(); });

    InstallDesktopHandlers();
    SetRestoreScreenOpener([]() -> QWidget* { return NewRestoreScreen(); });
    if (!StartCordexin())
        return 0;
    // The program ends when its last window closes.
    return app.exec();
}
