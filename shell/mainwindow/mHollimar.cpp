#include "mHollimar.h"

#include "Configuration.h"
#include "DailyUpdate.h"
#include "Database.h"
#include "DbLocate.h"
#include "Globals.h"
#include "Preferences.h"
#include "Prompt.h"
#include "ReportCatalog.h"
#include "SingleInstance.h"
#include "SplashBox.h"
#include "SplashWait.h"
#include "StartupFiles.h"
#include "frmHollimar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace {
std::unique_ptr<SingleInstance> g_instance;
QPointer<frmHollimar> g_mainWindow;

QString programFolder()
{
    return AppPath.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : AppPath;
}

void bringMainWindowForward()
{
    if (!g_mainWindow)
        return;
    if (g_mainWindow->isMinimized())
        g_mainWindow->showNormal();
    g_mainWindow->show();
    g_mainWindow->raise();
    g_mainWindow->activateWindow();
}

bool claimSingleInstance()
{
    // A start-up run again in the same process (tests) keeps the guard it holds.
    if (g_instance && g_instance->IsClaimed())
        return true;
    g_instance = std::make_unique<SingleInstance>(QStringLiteral("hollimar"), programFolder());
    if (!g_instance->Claim()) {
        g_instance.reset();
        return false;
    }
    QObject::connect(g_instance.get(), &SingleInstance::raiseRequested, [] { bringMainWindowForward(); });
    return true;
}

void installBusyPointer()
{
    CatchUpHooks hooks;
    hooks.beginBusy = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
    hooks.endBusy = [] { QApplication::restoreOverrideCursor(); };
    SetCatchUpHooks(hooks);
}
} // namespace

frmHollimar* MainWindow()
{
    return g_mainWindow;
}

void ResetHollimarForTests()
{
    g_instance.reset();
    if (g_mainWindow)
        delete g_mainWindow.data();
    g_mainWindow = nullptr;
}

StartResult Main(const QStringList& arguments)
{
    // 1. Nothing else runs when another instance is there: no globals, no database.
    if (!claimSingleInstance())
        return StartResult::SecondInstance;

    InitGlobals(arguments);
    LoadPreferences();

    if (db_LocateDatabase(0) != LocateStatus::Ready)
        return HandOverToDatabaseTool() ? StartResult::HandedOver : StartResult::NoDatabaseTool;

    QString path;
    if (!db_Open(path)) {
        // Going on with a closed connection would fail at every turn; say why and end.
        ShowMessage(
            QStringLiteral("The database\r\n%1\r\ncould not be opened:\r\n%2").arg(DbFile, db_LastError()),
            QStringLiteral("Database Error"), PromptKind::Critical);
        return StartResult::OpenFailed;
    }
    if (db_RecordCount(QStringLiteral("Configuration")) == 0)
        db_EnsureConfiguration(DbConnection(), 0);
    db_LoadConfiguration();

    std::unique_ptr<SplashBox> splash;
    if (ShowSplash) {
        splash = std::make_unique<SplashBox>();
        splash->show();
        splash->repaint();
        SplashWait();
    }

    installBusyPointer();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    RunDailyUpdate();
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();

    DeleteTempFiles();
    LoadReportCatalog();

    g_mainWindow = new frmHollimar;
    g_mainWindow->Setup();

    if (splash) {
        SplashWait();
        splash->close();
    }
    return StartResult::Running;
}
