#include "DbLocate.h"

#include "Connection.h"
#include "Globals.h"
#include "LogFile.h"
#include "Processes.h"
#include "Prompt.h"
#include "Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <cstdlib>
#include <optional>

namespace {
QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString ownProgramPath()
{
    // The running program's own file name, in the program folder.
    QString name = QStringLiteral("hollimar");
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return AppPath + name;
}
} // namespace

namespace {
// The number the Version file holds, if it holds one.
std::optional<int> versionFileNumber()
{
    if (DbFolder.isEmpty())
        return std::nullopt;
    QFile file(DbFolder + VersionFileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One number, as the writer leaves it: digits and a line end. No schema is numbered below 1
    // (0 is what a reader makes of nothing), so 0 or a negative number names no version either.
    const QString text = QString::fromLatin1(file.read(64)).trimmed();
    const QString first = text.section(QRegularExpression("[\\s,]"), 0, 0);
    bool ok = false;
    const int version = first.toInt(&ok);
    if (!ok || version < 1 || version > 32767)
        return std::nullopt;
    return version;
}

// The stamp in a database file's header (0 when it carries none), read from the file rather
// than through a connection: nothing is locked or made. Nothing when the file is no database.
std::optional<int> headerStamp(const QString& databaseFile)
{
    QFile file(databaseFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return std::nullopt;
    const qint32 stamp = qFromBigEndian<qint32>(header.constData() + 60);
    return stamp > 0 && stamp <= 32767 ? stamp : 0;
}

// Stamps a current database file that predates the stamp. Only one with the current tables is
// stamped, on a connection that shares the file with other programs and does not wait for them
// (a running upgrade or restore holds it alone, another program may be reading or writing: the
// stamp is left for the next start, which is not held up); a failure leaves it as it was.
void stampCurrentDatabase(int logFileNo)
{
    Connection db;
    if (!db.open(DbFile, Connection::OpenExisting | Connection::NoWait))
        return;
    const bool current = db.tableExists(QStringLiteral("Configuration")) && db_VersionFromTables(db) == 8;
    const bool stamped =
        current && db.execute("PRAGMA user_version = " + QString::number(CurrentSchemaVersion));
    db.close();
    if (stamped && logFileNo != 0)
        LogFileWrite(logFileNo, "{ } DB stamped with version " + QString::number(CurrentSchemaVersion));
}
} // namespace

int db_ReadVersionFile()
{
    return versionFileNumber().value_or(0);
}

bool db_VersionFileHoldsNumber()
{
    return versionFileNumber().has_value();
}

int db_VersionFromTables(Connection& db)
{
    if (db.tableExists(QStringLiteral("Property")))
        return 0;
    const DbValue oldFields = db.getResult(QStringLiteral(
        "SELECT (SELECT Count(*) FROM pragma_table_info('Tenant') WHERE name IN ('PermAddress', "
        "'PrevAddress', 'EmpName')) + (SELECT Count(*) FROM pragma_table_info('Mortgage') WHERE name IN "
        "('Amortization', 'PV', 'Payment'))"));
    return oldFields.toInt() > 0 ? 5 : 8;
}

int db_ReadStampedVersion(const QString& databaseFile)
{
    return headerStamp(databaseFile).value_or(0);
}

int db_ReadVersion()
{
    const int stamped = DbFolder.isEmpty() ? 0 : db_ReadStampedVersion(DbFolder + "Moravex.mdb");
    return stamped > 0 ? stamped : db_ReadVersionFile();
}

int db_LocateDatabase(int logFileNo)
{
    DbFolder.clear();
    DbFile.clear();
    bool entryFound = false;
    bool fileExists = false;
    int version = 0;
    int versionFile = 0;
    std::optional<int> stamp; // nothing while there is no database file

    // An older per-user setting is not read: no installation of this system ever wrote one.
    const QString folder = RegGetString(RegKey::Databases, AltDbName, QString());
    if (!folder.isEmpty()) {
        entryFound = true;
        // Kept with its trailing "/", so the folder's other files are named by appending.
        DbFolder = AddBackslash(folder);
        DbFile = DbFolder + "Moravex.mdb";
        fileExists = FileExists(DbFile);
        // Each file is read once: this runs at every program's start.
        stamp = headerStamp(DbFile);
        versionFile = db_ReadVersionFile();
        version = stamp.value_or(0) > 0 ? *stamp : versionFile;
    }

    if (logFileNo != 0) {
        LogFileWrite(logFileNo, "{ } Registry value exists : " + boolText(entryFound));
        LogFileWrite(logFileNo, "{ } Database path         : " + DbFolder);
        LogFileWrite(logFileNo, "{ } Database file         : " + DbFile);
        LogFileWrite(logFileNo, "{ } DB File exists        : " + boolText(fileExists));
        LogFileWrite(logFileNo, "{ } DB Current Version    : " + QString::number(CurrentSchemaVersion));
        LogFileWrite(logFileNo, "{ } DB Existing Version   : " + QString::number(version));
        if (versionFile != version)
            LogFileWrite(logFileNo, "{*} Version file holds " + QString::number(versionFile) +
                                        "; the database is stamped " + QString::number(version));
    }

    if (!fileExists)
        return LocateStatus::Missing;
    // A stamped database costs nothing more here.
    if (stamp == 0 && versionFile == CurrentSchemaVersion)
        stampCurrentDatabase(logFileNo);
    return version >= CurrentSchemaVersion ? LocateStatus::Ready : LocateStatus::Old;
}

QString DatabaseToolProgram()
{
    return AppPath + "cordexin";
}

QStringList DatabaseToolArguments()
{
    QStringList args{QStringLiteral("/nowarning"), "/appstart=" + ownProgramPath()};
    if (AltDbName != QLatin1String("Default"))
        args << "/altdb=" + AltDbName;
    return args;
}

bool HandOverToDatabaseTool()
{
    ShowMessage("Database is missing or needs upgrading.\r\n"
                "\r\n"
                "The Cordexin will automatically be started to help correct\r\n"
                "this problem. All other Moravex programs should be shut down.\r\n"
                "\r\n"
                "Press OK to continue.",
                "Database Notice", PromptKind::Information);
    const QString program = DatabaseToolProgram();
    if (!FileExists(program)) {
        ShowMessage("Error locating Moravex Cordexin. Please contact your system administrator "
                    "for assistance.",
                    "Error", PromptKind::Critical);
        return false;
    }
    return StartProcess(program, DatabaseToolArguments());
}

void StartDatabaseTool()
{
    const bool started = HandOverToDatabaseTool();
    // Nothing has been opened yet, so the program ends here without its exit code.
    std::exit(started ? EXIT_SUCCESS : EXIT_FAILURE);
}
