#include "Diagnostics.h"

#include "Clock.h"
#include "Database.h"
#include "DbLocate.h"
#include "DiagnosticChecks.h"
#include "Format.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "MaintenanceServices.h"
#include "Prompt.h"
#include "Registry.h"
#include "Shell.h"
#include "SystemChecks.h"
#include "SystemInfo.h"

#include <QStorageInfo>

namespace DiagnosticsText {
const QString Title = QStringLiteral("Moravex Troubleshooter");
const QString LogFailed =
    QStringLiteral("There was an error creating the log file. Please contact support for assistance.");

QString LowDiskSpace(const QString& drive)
{
    return "It appears you are running low on disk space on the " + drive +
           " drive. If you are sure that there\r\nis more than 1 meg of free space press OK, otherwise press "
           "Cancel and correct the problem";
}

QString Banner(const QString& title, int dashesAfter)
{
    return QString(29, '-') + " " + title + " " + QString(dashesAfter, '-');
}
} // namespace DiagnosticsText

namespace {
using DiagnosticsText::Banner;

constexpr double kLowSpace = 1000000;
constexpr int kLabelWidth = 26;

void value(const QString& label, const QString& text)
{
    WriteLog(LogValueLine(label, kLabelWidth, text));
}

QString word(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString timeNow()
{
    return Clock::now().time().toString(QStringLiteral("hh:mm:ss"));
}

void header()
{
    WriteLog("Please email the information from this log file to " + SupportContact + " for technical");
    WriteLog(QStringLiteral(
        "support. You can cut and paste the contents of this file or attach the file located"));
    WriteLog("at " + AddBackslash(AppPath) + "Cordexin.log");
    WriteLog(QString());
    WriteLog(QStringLiteral("If using Notepad to view turn off word wrap for better view."));
    WriteLog(QString());
    WriteLog("{ } Testing started at " + timeNow());
}

void programSettings(double freeBytes)
{
    WriteLog(Banner(QStringLiteral("System Information"), 31));
    value(QStringLiteral("Application path"), AppPath);
    value(QStringLiteral("Help File"), HelpFilePath);
    value(QStringLiteral("Free disk space"), Format(freeBytes, QStringLiteral("#,###")));
    value(QStringLiteral("Database name tested"), AltDbName);
    value(QStringLiteral("Load file"), LoadFile);
    value(QStringLiteral("Expert mode"), word(ExpertMode));
    value(QStringLiteral("App Start"), AppStart);
    value(QStringLiteral("Warn"), word(WarnFlag));
    value(QStringLiteral("User ID"), QString::number(UserId));
    value(QStringLiteral("User Name"), UserName);
    value(QStringLiteral("Security Access Level"), QString::number(SecurityLevel));
    WriteLog(QString());
}

void systemSection(const DiagnosticsHost& host)
{
    const QSize screen = host.screenSize ? host.screenSize() : QSize(0, 0);
    WriteLog(Banner(QStringLiteral("System Information"), 27));
    value(QStringLiteral("Windows version"), GetWindowsVersion());
    value(QStringLiteral("Platform ID"), QString::number(GetPlatformId()));
    value(QStringLiteral("Platform type"), GetPlatformType() + " Based");
    value(QStringLiteral("Major number"), QString::number(GetMajorVersion()));
    value(QStringLiteral("Minor number"), QString::number(GetMinorVersion()));
    value(QStringLiteral("Build number"), QString::number(GetBuildNumber()));
    value(QStringLiteral("Service pack"), GetServicePack());
    value(QStringLiteral("Extended information"), GetCSDVersion());
    value(QStringLiteral("Language (English)"), GetLanguage(true));
    value(QStringLiteral("Language (Native)"), GetLanguage(false));
    value(QStringLiteral("Product family"), GetProductFamily());
    value(QStringLiteral("Windows folder"), GetWindowsFolder());
    value(QStringLiteral("Short Date Format"), GetShortDateFormat());
    value(QStringLiteral("Screen Width"), QString::number(screen.width()));
    value(QStringLiteral("Screen Height"), QString::number(screen.height()));
    WriteLog(QString());
}

// The database sections; they end early where the database is missing or cannot be opened.
void databaseSections()
{
    WriteLog(Banner(QStringLiteral("Checking Database"), 30));
    const int status = db_LocateDatabase(LogFileNo);
    if (status == LocateStatus::Ready)
        WriteLog(QStringLiteral("{ } Database check result     : OK"));
    else if (status == LocateStatus::Missing)
        WriteLog(QStringLiteral("{*} Database check result     : Database missing"));
    else if (status == LocateStatus::Old)
        WriteLog(QStringLiteral("{*} Database check result     : Upgrade required"));
    WriteLog(QString());
    if (status == LocateStatus::Missing)
        return;

    WriteLog(Banner(QStringLiteral("Opening Database"), 29));
    QString path = DbFile;
    const bool opened = db_Open(DbConnection(), path);
    WriteLog(opened ? QStringLiteral("{ } Database opened successfully")
                    : QStringLiteral("{*} Database open failed"));
    WriteLog(QString());
    if (!opened)
        return;

    WriteLog(Banner(QStringLiteral("Table Check"), 33));
    CheckTables(DbConnection());
    WriteLog(QString());
    WriteLog(Banner(QStringLiteral("Configuration Info"), 26));
    LogConfiguration();
    WriteLog(QString());
    WriteLog(Banner(QStringLiteral("Stray Records"), 31));
    CheckFileObjects();
    RemoveStrayLogRows();
    WriteLog(QString());
    WriteLog(Banner(QStringLiteral("Closing Database"), 28));
    WriteLog(db_Close(DbConnection()) ? QStringLiteral("{ } Database closed successfully")
                                      : QStringLiteral("{*} Database close failed"));
    WriteLog(QString());
}

void registryCleanUp()
{
    WriteLog(Banner(QStringLiteral("Clean Up Registry"), 27));
    for (const char* key : {"\\SortOrder", "\\PrevOrder", "\\SortField", "\\PrevField", "\\ViewInfo"})
        DeleteRegistryKey(RegKey::Hollimar + QString::fromLatin1(key));
    WriteLog(QStringLiteral("{ } Entries Removed"));
    WriteLog(QString());
    WriteLog(QString(75, '-'));
}
} // namespace

void RunDiagnostics(const DiagnosticsHost& host)
{
    const QStorageInfo volume(AppPath);
    const QString drive = volume.isValid() ? volume.rootPath() : AppPath.left(1);
    const double freeBytes = host.freeSpace ? host.freeSpace(AppPath) : DOS_FreeDiskSpace(AppPath);
    if (freeBytes < kLowSpace) {
        PromptRequest ask;
        ask.kind = PromptKind::Warning;
        ask.buttons = PromptButtons::OkCancel;
        ask.title = DiagnosticsText::Title;
        ask.text = DiagnosticsText::LowDiskSpace(drive);
        if (Prompt(ask) == PromptAnswer::Cancel)
            return;
    }
    const auto busy = [&host](bool on) {
        if (host.setBusy)
            host.setBusy(on);
    };
    busy(true);
    if (!OpenMaintenanceLog()) {
        ShowMessage(DiagnosticsText::LogFailed, DiagnosticsText::Title, PromptKind::Critical);
        busy(false);
        return;
    }
    header();
    programSettings(freeBytes);
    systemSection(host);
    WriteLog(Banner(QStringLiteral("Checking Files"), 31));
    LogFileList(LogFileNo);
    WriteLog(QString());
    WriteLog(Banner(QStringLiteral("Running Applications"), 27));
    LogRunningApps(LogFileNo, false);
    WriteLog(QString());
    databaseSections();
    registryCleanUp();
    WriteLog("{ } Testing completed at " + timeNow());
    CloseMaintenanceLog();
    // Opening the log for the user is a courtesy: a desktop without a text viewer changes nothing.
    QString error;
    DOS_ShellOpen(AppPath + "Cordexin.log", error);
    busy(false);
}
