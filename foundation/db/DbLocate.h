#pragma once
// Finding the database before anything opens it: the database name (altdb switch, "Default")
// names an entry under SOFTWARE\Moravex\Global\Databases holding the database folder; the folder
// holds "Moravex.mdb" and the "Version" file. A missing or old database is handed over to the
// maintenance program, which starts the calling program again when it is done.
#include <QString>
#include <QStringList>

// The schema version this release expects, and the file beside the database that holds it.
inline constexpr int CurrentSchemaVersion = 9;
inline const QString VersionFileName = QStringLiteral("Version");

namespace LocateStatus {
enum : int { Ready = 0, Missing = 1, Old = 2 };
}

// Fills DbFolder (ending in "/") and DbFile, and returns 0 when the file exists and its version is
// 9 or more, 1 when the entry or the file is missing, 2 when the version is below 9 (no "Version"
// file counts as 0). With a log file number other than 0 it writes six "{ } " lines there.
// A current database that carries no stamp yet (its Version file says 9 and its tables are not
// those of an old version) is stamped here, so every program of the suite stamps it on its first
// start and the Version file alone never decides again.
int db_LocateDatabase(int logFileNo);

// The schema version of the database in DbFolder. Databases made or upgraded by this release
// carry it inside (their user_version), written in the same transaction as the schema it
// describes, so that stamp is trusted whenever it is set; the "Version" file beside the database
// only stands for databases older than the stamp, or it would outlive a kill between the two
// renames. 0 when neither says.
int db_ReadVersion();
// The number held by DbFolder + "Version"; 0 when it is missing, unreadable or holds no version.
int db_ReadVersionFile();
// Whether DbFolder + "Version" holds a version number (1 to 32767) at all. One that is empty,
// garbled, 0 or negative says no more than a missing one: the version is then read off the
// tables (db_VersionFromTables).
bool db_VersionFileHoldsNumber();
// The schema version an unstamped database without a readable Version file has, read off its
// tables: 0 while buildings and units still share the Property table, 5 while tenants or mortgages
// keep their old fields, else 8 (only the schema is brought in line). Reading it as 0 would run
// every old conversion over current data, zeroing balances and moving folders.
class Connection;
int db_VersionFromTables(Connection& db);
// The schema version stamped inside a database file; 0 when none is or it is no database.
int db_ReadStampedVersion(const QString& databaseFile);

// The maintenance program and the arguments that hand over to it: "/nowarning",
// "/appstart=" + this program's path, and "/altdb=" + the name when it is not "Default". Each
// switch is one argument; no shell sees them.
QString DatabaseToolProgram();
QStringList DatabaseToolArguments();

// Tells the user, starts the maintenance program when it is beside this one (or says it is
// missing), and returns whether it started. StartDatabaseTool does the same and then ends the
// program at once.
bool HandOverToDatabaseTool();
[[noreturn]] void StartDatabaseTool();
