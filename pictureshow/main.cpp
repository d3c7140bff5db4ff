// Vistaglen, the picture show: started by Hollimar with the picture list of a record
// (/loadfile=<list>), or by hand to pick pictures from disk.
#include "DesktopServices.h"
#include "mVistaglen.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vistaglen"));
    QApplication::setApplicationVersion(QStringLiteral("2.6.0"));
    InstallDesktopHandlers();
    Main();
    // The program ends when its last window closes.
    return app.exec();
}
