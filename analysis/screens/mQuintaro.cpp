#include "mQuintaro.h"

#include "Configuration.h"
#include "ControlTags.h"
#include "Database.h"
#include "DbLocate.h"
#include "Globals.h"
#include "Preferences.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "ReportCatalog.h"
#include "ShellScreens.h"
#include "SingleInstance.h"
#include "SplashBox.h"
#include "SplashWait.h"
#include "WindowUtils.h"
#include "frmDiscNote.h"
#include "frmLeaseHold.h"
#include "frmQuintaro.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace {
std::unique_ptr<SingleInstance> g_instance;
QPointer<frmQuintaro> g_window;

QString programFolder()
{
    return AppPath.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : AppPath;
}

void bringWindowForward()
{
    if (!g_window)
        return;
    if (g_window->isMinimized())
        g_window->showNormal();
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

bool claimSingleInstance()
{
    if (g_instance && g_instance->IsClaimed())
        return true;
    g_instance = std::make_unique<SingleInstance>(SingleInstance::NameFor(QStringLiteral("quintaro"), programFolder()));
    if (!g_instance->Claim()) {
        g_instance.reset();
        return false;
    }
    QObject::connect(g_instance.get(), &SingleInstance::raiseRequested, [] { bringWindowForward(); });
    return true;
}
} // namespace

QWidget* OpenAnalysisEditor(int type, int Id)
{
    if (Id != 0 && ActivateOpenForm(QString::number(Id))) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (Tag(w) == QString::number(Id))
                return w;
        }
    }
    if (type == dbType::Analysis) {
        auto* editor = new frmLeaseHold;
        editor->Setup(Id);
        return editor;
    }
    if (type == dbType::DiscNote) {
        auto* editor = new frmDiscNote;
        editor->Setup(Id);
        return editor;
    }
    return nullptr;
}

void CloseAnalysisEditors()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<AnalysisEditor*>(w))
            w->deleteLater();
    }
}

frmQuintaro* QuintaroWindow()
{
    return g_window;
}

void ResetQuintaroForTests()
{
    g_instance.reset();
    if (g_window)
        delete g_window.data();
    g_window = nullptr;
}

QuintaroStart Main(const QStringList& arguments)
{
    if (!claimSingleInstance())
        return QuintaroStart::SecondInstance;

    InitGlobals(arguments);
    LoadPreferences();

    if (db_LocateDatabase(0) != LocateStatus::Ready)
        return HandOverToDatabaseTool() ? QuintaroStart::HandedOver : QuintaroStart::NoDatabaseTool;

    QString path;
    if (!db_Open(path)) {
        // Going on with a closed connection would fail at every turn; say why and end.
        ShowMessage(QStringLiteral("The database\r\n%1\r\ncould not be opened:\r\n%2").arg(DbFile, db_LastError()),
                    QStringLiteral("Database Error"), PromptKind::Critical);
        return QuintaroStart::OpenFailed;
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

    LoadReportCatalog();
    RegisterShellScreens();

    g_window = new frmQuintaro;
    g_window->setAttribute(Qt::WA_DeleteOnClose);
    frmQuintaro::SetOnClosed([] {
        CloseAnalysisEditors();
        QCoreApplication::quit();
    });
    g_window->show();
    g_window->repaint();

    if (splash) {
        SplashWait();
        splash->close();
    }
    return QuintaroStart::Running;
}
