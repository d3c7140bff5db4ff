#include "DatabaseCreation.h"

#include "Categories.h"
#include "Configuration.h"
#include "Connection.h"
#include "Database.h"
#include "DbLocate.h"
#include "FileReplace.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "MaintenanceServices.h"
#include "SchemaSync.h"
#include "Template.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

namespace {
class Creation {
public:
    Creation(const CreationProgress& progress, const QString& folder)
        : m_progress(progress), m_folder(AddBackslash(folder)), m_file(m_folder + "Moravex.mdb")
    {
    }
    bool run();

private:
    // Within a step: the status text first, then the progress value, then the log line.
    void step(const QString& status, int value, const QString& logLine)
    {
        ReportStep(m_progress, status, value, logLine);
    }
    // After every action, so the caller's label and progress bar repaint.
    static void yield()
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    bool openLogged(Connection& connection);
    bool lockOldFile();
    bool makeTemporaryFile();
    bool buildSchema();
    bool writeCategories();
    bool putInPlace();

    CreationProgress m_progress;
    QString m_folder;
    QString m_file;
    QString m_tempPath;
    DbFileLock m_lock;
};

bool Creation::openLogged(Connection& connection)
{
    WriteLog("{ } Opening database at " + m_tempPath);
    // The file is not in place yet, so no program can be sharing it: no ".inuse" lock beside it.
    if (connection.open(m_tempPath, Connection::OpenExisting | Connection::NoInUseLock))
        return true;
    WriteLog("{*} Error " + QString::number(connection.lastErrorCode()) + " opening database {" +
             connection.lastError() + "}");
    return false;
}

bool Creation::lockOldFile()
{
    // Taken whether or not a file is there, so two creations in one folder cannot cross.
    if (!LockDatabaseExclusively(m_file, m_lock))
        return false;
    // With the lock held no other run's copy is in the making: what is there a killed run left.
    DOS_RemoveLeftoverCopies(m_folder);
    return true;
}

bool Creation::makeTemporaryFile()
{
    // Beside the target, so the final rename stays on one file system; readable by its owner only.
    QTemporaryFile temp(m_folder + "Moravex.XXXXXX.new");
    temp.setAutoRemove(false);
    if (!temp.open()) {
        WriteLog("{*} Error creating database file {" + temp.errorString() + "}");
        return false;
    }
    m_tempPath = temp.fileName();
    temp.close();
    return true;
}

bool Creation::buildSchema()
{
    Connection connection;
    step("Opening new database ...", 25, "{-} Opening new database file");
    bool ok = openLogged(connection);
    yield();
    {
        // One transaction for the whole schema: every column is not a separate disk flush, and a
        // refusal leaves nothing behind.
        Transaction tx(connection);
        if (ok) {
            step("Writing new fields ...", 40, "{-} Writing new fields");
            ok = AddNewFields(connection);
        }
        if (ok) {
            step("Writing new indexes ...", 60, "{-} Writing new indexes");
            ok = AddIndexes(connection);
        }
        if (ok) {
            step("Writing default configuration ...", 75, "{-} Writing new configuration");
            ok = db_EnsureConfiguration(connection, 0);
            if (!ok)
                WriteLog("{*} Error writing the configuration {" + connection.lastError() + "}");
        }
        if (ok)
            ok = StampSchemaVersion(connection);
        if (ok && !tx.commit()) {
            WriteLog("{*} Error writing the new database {" + connection.lastError() + "}");
            ok = false;
        }
    }
    yield();
    step("Closing database ...", 85, "{-} Closing database");
    connection.close();
    yield();
    return ok;
}

bool Creation::writeCategories()
{
    step("Writing default transaction categories ...", 85, "{-} Writing default transaction categories");
    // The categories are written through the program's own connection.
    Connection& global = DbConnection();
    db_Close(global);
    if (openLogged(global)) {
        AddDefaultCategories();
        yield();
        db_Close(global);
    }
    return true;
}

bool Creation::putInPlace()
{
    QString error;
    // rename() replaces the old file in one step: there is never a moment without a database.
    if (!DOS_ReplaceFile(m_tempPath, m_file, &error)) {
        WriteLog("{*} Error replacing " + m_file + " {" + error + "}");
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    // A journal of the old file, left by a crash, belongs to the old content and would be played
    // back into the new file; it stays until the new file is in place, so a failed replacement
    // leaves the old database with it. No other program opens the file meanwhile (the lock).
    const QString oldJournal = m_file + "-journal";
    if (QFile::exists(oldJournal) && !QFile::remove(oldJournal)) {
        WriteLog("{*} Error removing " + oldJournal);
        return false;
    }
    return true;
}

bool Creation::run()
{
    WriteLog("{-} CreateNewDB started");
    WriteLog("{-} DB File: " + m_file);
    step("Database Creation", -1, QString());

    step("Loading template ...", 5, "{-} Loading template");
    bool ok = LoadTemplate(FieldState::Add);
    yield();
    if (ok) {
        step("Removing existing files ...", 15, "{-} Checking for old file to delete");
        ok = lockOldFile();
        yield();
    }
    if (ok) {
        step("Creating new database ...", 20, "{-} Creating new database file");
        ok = makeTemporaryFile();
        yield();
    }
    if (ok) {
        ok = buildSchema();
    } else {
        step("Closing database ...", 85, "{-} Closing database");
    }
    if (ok)
        writeCategories();
    if (ok) {
        step("Writing version file ...", 95, "{-} Writing version file");
        // The Version file is ready before the database goes into place and follows it there.
        QString version = WriteVersionBeside(m_folder);
        if (version.isEmpty()) {
            WriteLog("{*} Error writing version file: " + m_folder + VersionFileName);
            ok = false;
        }
        if (ok && !putInPlace())
            ok = false;
        if (ok && !PlaceVersionFile(version, m_folder)) {
            WriteLog("{*} Error writing version file: " + m_folder + VersionFileName);
            ok = false;
        }
        DOS_DiscardCopy(version);
        yield();
    }
    DOS_DiscardCopy(m_tempPath);
    m_lock.release();
    step(ok ? "Database created successfully." : "Database creation failed.", 100, QString());
    return ok;
}
} // namespace

void ReportStep(const CreationProgress& progress, const QString& status, int value, const QString& logLine)
{
    if (progress.setStatus)
        progress.setStatus(status);
    if (value >= 0 && progress.setProgress)
        progress.setProgress(value);
    if (!logLine.isEmpty())
        WriteLog(logLine);
}

bool CreateNewDB(const CreationProgress& progress, const QString& folder)
{
    Creation creation(progress, folder);
    return creation.run();
}
