#include "ProgramStart.h"

#include "Configuration.h"
#include "Database.h"
#include "DbLocate.h"
#include "Globals.h"
#include "Preferences.h"
#include "Prompt.h"
#include "SingleInstance.h"
#include "SplashBox.h"

#include <QApplication>
#include <QWidget>
#include <memory>

namespace {
std::unique_ptr<SingleInstance> g_instance;

QString programFolder()
{
    return AppPath.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : AppPath;
}
} // namespace

bool ClaimProgramInstance(const QString& program, std::function<void()> bringForward)
{
    if (g_instance && g_instance->IsClaimed())
        return true;
    g_instance = std::make_unique<SingleInstance>(program, programFolder());
    if (!g_instance->Claim()) {
        g_instance.reset();
        return false;
    }
    QObject::connect(g_instance.get(), &SingleInstance::raiseRequested, [bringForward] {
        if (bringForward)
            bringForward();
    });
    return true;
}

void ReleaseProgramInstance()
{
    g_instance.reset();
}

StartResult OpenProgramDatabase(const QStringList& arguments)
{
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
    return StartResult::Running;
}

void BringWindowForward(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

StartupSplash::StartupSplash(std::function<void()> pause) : m_pause(std::move(pause))
{
    if (!ShowSplash)
        return;
    m_box = new SplashBox;
    m_box->show();
    m_box->repaint();
    if (m_pause)
        m_pause();
}

StartupSplash::~StartupSplash()
{
    delete m_box;
}

void StartupSplash::Finish()
{
    if (!m_box)
        return;
    if (m_pause)
        m_pause();
    m_box->close();
    delete m_box;
    m_box = nullptr;
}

QStringList ProgramArguments()
{
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

int RunStartedProgram(StartResult result)
{
    switch (result) {
    case StartResult::Running:
        return QApplication::exec();
    case StartResult::SecondInstance:
    case StartResult::HandedOver:
        return 0;
    case StartResult::NoDatabaseTool:
    case StartResult::OpenFailed:
        return 1;
    }
    return 1;
}
