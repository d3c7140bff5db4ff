#include "SystemChecks.h"

#include "Format.h"
#include "Globals.h"
#include "LogFile.h"
#include "Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <algorithm>

namespace {
// The suite's programs, as they are built beside one another.
const char* const kPrograms[] = {"quintaro", "cordexin", "hollimar", "ferrimot", "vistaglen"};

RunningProgramsSource& runningSource()
{
    static RunningProgramsSource s;
    return s;
}

QString fileLabel(const QString& name)
{
    return "{ } " + name.leftJustified(26, ' ') + ": ";
}
} // namespace

QString GetSpecialFolder(int folderNumber)
{
    QString path;
    if (folderNumber == SpecialFolder::System)
        path = QLibraryInfo::path(QLibraryInfo::LibrariesPath);
    else if (folderNumber == SpecialFolder::CommonFiles)
        path = QStringLiteral("/usr/share");
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return QString();
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QString GetFileDetails(const QString& path)
{
    const QString missing = "Missing/Error with file " + path;
    const QFileInfo info(path);
    // As a search for normal files: hidden files and folders are not found.
    if (!info.exists() || !info.isFile() || info.isHidden() || !info.isReadable())
        return missing;
    QString text(50, ' ');
    const QString attributes = QString(info.permission(QFile::WriteOwner) ? "-" : "R") + "---A";
    text.replace(0, 5, attributes);
    const QDateTime changed = info.lastModified();
    text.replace(6, 10, Format(changed.date(), QStringLiteral("mm/dd/yyyy")));
    text.replace(17, 8, changed.time().toString(QStringLiteral("hh:mm:ss")));
    const QString length = Format(info.size(), QStringLiteral("#,###")).rightJustified(14, ' ');
    if (length.size() > 14)
        return missing;
    text.replace(27, 20, length + " bytes");
    return text;
}

QList<DiagnosticFile> DiagnosticFileList()
{
    QList<DiagnosticFile> files;
    const auto add = [&files](const QString& folder, const QString& name) {
        files.append({fileLabel(name), AddBackslash(folder) + name});
    };
    for (const char* program : kPrograms)
        add(AppPath, QString::fromLatin1(program));
    for (const char* name : {"Moravex.chm", "Moravex.ddf", "References.mdb"})
        add(AppPath, QString::fromLatin1(name));
    files.append({QStringLiteral(" "), QString()});
    const QString libraries = GetSpecialFolder(SpecialFolder::System);
    for (const char* name : {"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6",
                             "libQt6PrintSupport.so.6", "libQt6Charts.so.6", "libsqlite3.so.0"})
        add(libraries, QString::fromLatin1(name));
    return files;
}

void LogFileList(int logFileNo)
{
    for (const DiagnosticFile& file : DiagnosticFileList())
        LogFileWrite(logFileNo, file.path.isEmpty() ? file.label : file.label + GetFileDetails(file.path));
}

std::optional<QList<RunningProgram>> SuiteRunningPrograms()
{
    if (runningSource())
        return runningSource()();
    QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return std::nullopt;
    QList<RunningProgram> list;
    const QString folder = QFileInfo(AppPath).canonicalFilePath();
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        // Only processes of this user can be read; the others are not the suite's anyway.
        const QFileInfo exe(proc.filePath(entry + "/exe"));
        const QString target = exe.symLinkTarget();
        if (target.isEmpty())
            continue;
        const QFileInfo program(target);
        if (program.absolutePath() != folder)
            continue;
        const QString name = program.fileName();
        if (std::any_of(std::begin(kPrograms), std::end(kPrograms),
                        [&name](const char* p) { return name == QLatin1String(p); }))
            list.append({pid, name});
    }
    return list;
}

RunningProgramsSource SetRunningProgramsSource(RunningProgramsSource source)
{
    RunningProgramsSource old = std::move(runningSource());
    runningSource() = std::move(source);
    return old;
}

void LogRunningApps(int logFileNo, bool includeAll)
{
    Q_UNUSED(includeAll);
    std::optional<QList<RunningProgram>> programs = SuiteRunningPrograms();
    if (!programs) {
        LogFileWrite(logFileNo,
                     QStringLiteral("{ } The list of running programs is not available on this platform"));
        return;
    }
    std::stable_sort(programs->begin(), programs->end(),
                     [](const RunningProgram& a, const RunningProgram& b) { return a.id < b.id; });
    for (const RunningProgram& p : *programs)
        LogFileWrite(logFileNo, ("{ } PID  = " + QString::number(p.id)).leftJustified(30, ' ') + ": " +
                                    p.title.trimmed());
}

void DeleteRegistryKey(const QString& key)
{
    RegDeleteKey(key);
}
