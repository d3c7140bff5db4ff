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
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    switch (Main(arguments)) {
    case StartResult::Running:
        return app.exec();
    case StartResult::SecondInstance:
    case StartResult::HandedOver:
        return 0;
    case StartResult::NoDatabaseTool:
    case StartResult::OpenFailed:
        return 1;
    }
    return 1;
}
