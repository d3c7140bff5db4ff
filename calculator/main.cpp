// Ferrimot, the financial calculator: one window, started with no arguments, nothing kept
// between runs.
#include "frmCalc.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ferrimot"));
    frmCalc window;
    window.show();
    return app.exec();
}
