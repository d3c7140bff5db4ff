// Quintaro, the investment analysis program: cash-flow analyses of a holding and note purchase
// analyses, kept in the suite's database.
#include "DesktopServices.h"
#include "mQuintaro.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintaro"));
    QApplication::setApplicationVersion(QStringLiteral("2.6.0"));
    InstallDesktopHandlers();
    ConnectQuintaroParts();
    return RunStartedProgram(Main(ProgramArguments()));
}
