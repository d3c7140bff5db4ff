#include "ScreenDiagnostics.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

DiagnosticsHost ScreenDiagnosticsHost()
{
    DiagnosticsHost host;
    host.screenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize(0, 0);
    };
    host.setBusy = [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    };
    return host;
}
