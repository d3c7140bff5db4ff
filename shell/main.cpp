// Hollimar, the main program: the records of the business on one database.
#include "DesktopServices.h"
#include "HollimarParts.h"
#include "LeaseScreens.h"
#include "LedgerScreens.h"
#include "MortgageScreens.h"
#include "PropertyScreens.h"
#include "mHollimar.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hollimar"));
    QApplication::setApplicationVersion(QStringLiteral("2.6.0"));
    InstallDesktopHandlers();
    ConnectHollimarParts();
    ConnectPropertyScreens();
    ConnectLedgerScreens();
    RegisterMortgageScreens();
    ConnectLeaseScreens();
    return RunStartedProgram(Main(ProgramArguments()));
}
