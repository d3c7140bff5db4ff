#include "Globals.h"

#include "RecordTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList RecordTypeNames;
QString LoadFile;
bool ExpertMode = false;
QString AppStart;
bool WarnFlag = true;
QString AltDbName = QStringLiteral("Default");
QString AppPath;
QString ReportsPath;
QString SysReportName = QStringLiteral("SysReport");
QString HelpFilePath;
bool HasReferencesDb = false;
int LogFileNo = 0;
int& LogFileNumber = LogFileNo;
bool DiagMode = false;
bool NoDbMode = false;
bool UpgradeDbMode = false;
QString DbFolder;
QString DbFile;
int UserId = 1;
QString UserName = QStringLiteral("Administrator");
int SecurityLevel = 9;

namespace {
QString g_testAppPath;

QString programFolder()
{
    if (!g_testAppPath.isEmpty())
        return g_testAppPath;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QStringList processArguments()
{
    if (!QCoreApplication::instance())
        return {};
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

void setProgramPaths()
{
    AppPath = AddBackslash(programFolder());
    ReportsPath = AppPath + "Reports/";
    HelpFilePath = AppPath + "Moravex.chm";
    HasReferencesDb = FileExists(AppPath + "References.mdb");
}
} // namespace

void SetAppPathForTests(const QString& path)
{
    g_testAppPath = path;
    setProgramPaths();
}

QString AddBackslash(const QString& path)
{
    if (path.endsWith('/'))
        return path;
    return path + '/';
}

void MakeAppFolders()
{
    QDir dir(AppPath);
    for (const char* name : {"db", "Backup", "Docs", "Files"})
        dir.mkdir(QString::fromLatin1(name));
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

void ParseCommandLine(const QStringList& arguments)
{
    // Join the arguments into "/" segments: only an argument that starts with "/" opens one.
    QStringList segments;
    bool open = false;
    for (const QString& argument : arguments) {
        const QString arg = argument.trimmed();
        if (arg.startsWith('/')) {
            segments.append(arg.mid(1));
            open = true;
        } else if (open) {
            segments.last() += ' ' + arg;
        }
    }
    for (const QString& segment : segments) {
        const int eq = segment.indexOf('=');
        const QString key = (eq < 0 ? segment : segment.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : segment.mid(eq + 1).trimmed();
        if (key == "nodb")
            NoDbMode = true;
        else if (key == "diag")
            DiagMode = true;
        else if (key == "upgradedb")
            UpgradeDbMode = true;
        else if (key == "expert")
            ExpertMode = true;
        else if (key == "loadfile")
            LoadFile = value;
        else if (key == "altdb")
            AltDbName = value;
        else if (key == "appstart")
            AppStart = value;
        // "nowarning" and unknown keys change nothing.
    }
}

void ParseCommandLine()
{
    ParseCommandLine(processArguments());
}

void InitGlobals(const QStringList& arguments)
{
    RecordTypeNames = recordTypeNameTable();
    LoadFile.clear();
    AppStart.clear();
    ExpertMode = false;
    DiagMode = false;
    NoDbMode = false;
    UpgradeDbMode = false;
    WarnFlag = true;
    LogFileNo = 0;
    AltDbName = QStringLiteral("Default");
    setProgramPaths();
    SysReportName = QStringLiteral("SysReport");
    UserId = 1;
    UserName = QStringLiteral("Administrator");
    SecurityLevel = 9;
    ParseCommandLine(arguments);
    MakeAppFolders();
}

void InitGlobals()
{
    InitGlobals(processArguments());
}
