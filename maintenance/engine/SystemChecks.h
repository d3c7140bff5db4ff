#pragma once
// The checks of the diagnostics log that look at the system around the database: the suite's
// program and library files, the suite's programs that are running, and the removal of settings
// keys. Lines go to the log file number given (0 writes nothing).
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Folder numbers of GetSpecialFolder: the common data folder and the system library folder.
namespace SpecialFolder {
enum : int { CommonFiles = 43, System = 37 };
}
// The folder's path without a trailing "/", or "" when it cannot be resolved.
QString GetSpecialFolder(int folderNumber);

// 50 characters: attributes "RHSDA" in 1 to 5 ("-" for each one not set), the last change as
// "mm/dd/yyyy" in 7 to 16 and "hh:mm:ss" in 18 to 25, the length "#,###" right-aligned in 14
// characters from 28 followed by " bytes". A missing, hidden or unreadable file, or a folder,
// gives "Missing/Error with file " + path.
QString GetFileDetails(const QString& path);

// One line of the file list: the label and the path whose details follow it. An empty path gives
// a line holding one blank (between the programs and the libraries).
struct DiagnosticFile {
    QString label;
    QString path;
};
// The suite's programs, help file, template and reference file beside the programs, then the
// libraries the programs are linked with.
QList<DiagnosticFile> DiagnosticFileList();
void LogFileList(int logFileNo);

// The suite's running programs: the process id and the program's name. Another program's windows
// are not the suite's to report, so no other process is listed.
struct RunningProgram {
    qint64 id = 0;
    QString title;
};
// Nothing when the list cannot be read on this platform.
using RunningProgramsSource = std::function<std::optional<QList<RunningProgram>>()>;
std::optional<QList<RunningProgram>> SuiteRunningPrograms();
RunningProgramsSource SetRunningProgramsSource(RunningProgramsSource source);
// One line per running program of the suite, sorted by id; or a line saying that the list is not
// available. includeAll is kept for the old call shape: every listed program has a name.
void LogRunningApps(int logFileNo, bool includeAll);

// Removes the settings key with its values and everything below it; the outcome is not looked at.
void DeleteRegistryKey(const QString& key);
