#include "mHollimar.h"

#include "DailyUpdate.h"
#include "Preferences.h"
#include "ReportCatalog.h"
#include "SplashWait.h"
#include "StartupFiles.h"
#include "frmHollimar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace {
QPointer<frmHollimar> g_mainWindow;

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
    ReleaseProgramInstance();
    if (g_mainWindow)
        delete g_mainWindow.data();
    g_mainWindow = nullptr;
}

StartResult Main(const QStringList& arguments)
{
    // 1. Nothing else runs when another instance is there: no globals, no database.
    if (!ClaimProgramInstance(QStringLiteral("hollimar"), [] { BringWindowForward(g_mainWindow); }))
        return StartResult::SecondInstance;

    if (const StartResult opened = OpenProgramDatabase(arguments); opened != StartResult::Running)
        return opened;

    StartupSplash splash([] { SplashWait(); });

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

    splash.Finish();
    return StartResult::Running;
}
