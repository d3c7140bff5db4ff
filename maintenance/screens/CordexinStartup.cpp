#include "CordexinStartup.h"

#include "DbLocate.h"
#include "Globals.h"
#include "ScreenDiagnostics.h"
#include "frmWizNew.h"
#include "frmWizOptions.h"
#include "frmWizUpgrade.h"

#include <QCoreApplication>

StartupChoice ChooseStartup(int locateStatus)
{
    if (DiagMode)
        return StartupChoice::Diagnostics;
    if (NoDbMode || locateStatus == LocateStatus::Missing)
        return StartupChoice::NewDatabase;
    if (UpgradeDbMode || locateStatus == LocateStatus::Old)
        return StartupChoice::Upgrade;
    return StartupChoice::Options;
}

QWidget* StartCordexin(const QStringList& arguments)
{
    InitGlobals(arguments);
    // No log is open during start-up.
    const int status = db_LocateDatabase(0);
    QWidget* wizard = nullptr;
    switch (ChooseStartup(status)) {
    case StartupChoice::NewDatabase:
        wizard = new frmWizNew;
        break;
    case StartupChoice::Upgrade:
        wizard = new frmWizUpgrade;
        break;
    case StartupChoice::Diagnostics:
        // The run is the whole program: it ends when the run returns.
        RunDiagnostics(ScreenDiagnosticsHost());
        break;
    case StartupChoice::Options:
        wizard = new frmWizOptions;
        break;
    }
    if (wizard) {
        wizard->setAttribute(Qt::WA_DeleteOnClose);
        wizard->show();
    }
    return wizard;
}

QWidget* StartCordexin()
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return StartCordexin(args);
}
