#pragma once
// The maintenance log "Cordexin.log" beside the programs. Each operation opens it anew when it
// starts, so it holds the last operation only. Lines begin "{ } " for a value, "{-} " for a step,
// "{*} " for a problem and "{i} " for a failed SQL statement.
#include <QString>

class Connection;

// Whom the wizards' failure texts and the diagnostics log send the user to.
inline const QString SupportContact = QStringLiteral("your system administrator");

// Opens AppPath + "Cordexin.log" for output and stores its number in LogFileNo. False when it
// cannot be opened; the operation then runs without a log.
bool OpenMaintenanceLog();
// Closes the log and sets LogFileNo back to 0.
void CloseMaintenanceLog();
// Writes one line while the log is open.
void WriteLog(const QString& line);
// The text with every control character (line breaks included) written as "\xNN", so that a
// name from outside can neither break a log line nor forge one.
QString LogEscaped(const QString& text);
// "{ } " + label padded to width + ": " + value, so the colons of a group stand in one column.
QString LogValueLine(const QString& label, int width, const QString& value);

// Runs one statement on the given database. On failure logs "{i} SQL Update failed  : " and the
// statement and returns False; nothing is rolled back and the caller goes on.
bool ExecuteSQL(Connection& db, const QString& sql);

// A new "Version" file (holding "9" and CR LF) is written whole under a temporary name in folder
// before the database it describes is put in place, and renamed to folder + "Version" only after
// that: no new Version ever stands beside an old database. WriteVersionBeside returns the
// temporary file's path, "" on any error; PlaceVersionFile renames it (removed on failure).
QString WriteVersionBeside(const QString& folder);
bool PlaceVersionFile(const QString& temporaryPath, const QString& folder);
// Stamps the schema version inside the database too, so a Version file that does not match it is
// known when it is read. False (logged) on failure.
bool StampSchemaVersion(Connection& db);
