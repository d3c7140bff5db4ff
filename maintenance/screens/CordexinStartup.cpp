#include "CordexinStartup.h"

#include "DbLocate.h"
#include "Globals.h"
#include "Prompt.h"
#include "frmWizNew.h"
#include "frmWizUpgrade.h"

#include <QCoreApplication>

namespace StartupText {
const QString Title = QStringLiteral("Moravex Cordexin");
const QString NoDiagnostics =
    QStringLiteral("This version of Moravex Cordexin cannot run the diagnostics yet.");
const QString NoOptions =
    QStringLiteral("This version of Moravex Cordexin cannot compact, check or restore a database yet.");
} // namespace StartupText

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
        ShowMessage(StartupText::NoDiagnostics, StartupText::Title, PromptKind::Information);
        break;
    case StartupChoice::Options:
        ShowMessage(StartupText::NoOptions, StartupText::Title, PromptKind::Information);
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
