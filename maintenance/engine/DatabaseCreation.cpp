#include "DatabaseCreation.h"

#include "Categories.h"
#include "Configuration.h"
#include "Connection.h"
#include "Database.h"
#include "DbLocate.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "Prompt.h"
#include "SchemaSync.h"
#include "Template.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
        if (m_progress.setStatus)
            m_progress.setStatus(status);
        if (value >= 0 && m_progress.setProgress)
            m_progress.setProgress(value);
        if (!logLine.isEmpty())
            WriteLog(logLine);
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
    void discardTemporaryFile();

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
    m_lock = DbFileLock::tryExclusive(m_file);
    if (m_lock.isLocked())
        return true;
    WriteLog("{*} Database is in use by another program: " + m_file);
    ShowMessage("The database " + m_file +
                    " is open in another program.\r\n\r\nClose every other Moravex program and try again.",
                "Database in Use", PromptKind::Warning);
    return false;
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
    // The old file's journal belongs to it alone: left by a crash, it would be played back into
    // the new file. No other program has the database open (the exclusive lock), so it can go.
    const QString oldJournal = m_file + "-journal";
    if (QFile::exists(oldJournal) && !QFile::remove(oldJournal)) {
        WriteLog("{*} Error removing " + oldJournal);
        return false;
    }
    // rename() replaces the old file in one step: there is never a moment without a database.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_file).constData()) != 0) {
        WriteLog("{*} Error replacing " + m_file + " {" + QString::fromLocal8Bit(std::strerror(errno)) + "}");
        return false;
    }
    m_tempPath.clear();
    return true;
}

void Creation::discardTemporaryFile()
{
    if (m_tempPath.isEmpty())
        return;
    QFile::remove(m_tempPath);
    QFile::remove(m_tempPath + "-journal");
    m_tempPath.clear();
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
        ok = putInPlace();
        if (ok && !WriteVersionFile(m_folder)) {
            WriteLog("{*} Error writing version file: " + m_folder + VersionFileName);
            ok = false;
        }
        yield();
    }
    discardTemporaryFile();
    m_lock.release();
    step(ok ? "Database created successfully." : "Database creation failed.", 100, QString());
    return ok;
}
} // namespace

bool CreateNewDB(const CreationProgress& progress, const QString& folder)
{
    Creation creation(progress, folder);
    return creation.run();
}
