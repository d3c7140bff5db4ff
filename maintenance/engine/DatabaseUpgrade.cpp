#include "DatabaseUpgrade.h"

#include "BaRReading.h"
#include "Configuration.h"
#include "Connection.h"
#include "DbLocate.h"
#include "DiagnosticChecks.h"
#include "FileReplace.h"
#include "Globals.h"
#include "Leftovers.h"
#include "MaintenanceLog.h"
#include "MaintenanceServices.h"
#include "SchemaSync.h"
#include "Template.h"
#include "UpgradeStatements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <memory>

namespace {
UpgradeStepHook& stepHook()
{
    static UpgradeStepHook hook;
    return hook;
}

QString& lastArchive()
{
    static QString path;
    return path;
}

// A safety archive is named "Moravex.upgrade.XXXXXX.part" while its run goes on, held under the
// leftover guard, and loses the ".part" when the run ends: what still carries it, unheld, a killed
// run left, and the next run removes it (a full copy of the database each).
const QString SafetyArchiveSuffix = QStringLiteral(".part");
const QString SafetyArchivePattern = QStringLiteral("Moravex\\.upgrade\\.[A-Za-z0-9]{6}\\.part");

class SafetyArchive {
public:
    // A new, empty archive readable by its owner only; "" when none could be made.
    QString create()
    {
        RemoveLeftovers(QDir::tempPath(), SafetyArchivePattern);
        m_file = std::make_unique<QTemporaryFile>(
            QDir::temp().filePath(QStringLiteral("Moravex.upgrade.XXXXXX") + SafetyArchiveSuffix));
        m_file->setAutoRemove(false);
        if (!m_file->open()) {
            m_file.reset();
            return QString();
        }
        m_guard = std::make_unique<LeftoverGuard>(m_file->handle());
        return m_file->fileName();
    }
    // Gives the archive its lasting name, then lets it go; returns that name.
    QString keep()
    {
        if (!m_file)
            return QString();
        const QString running = m_file->fileName();
        QString kept = running;
        kept.chop(SafetyArchiveSuffix.size());
        if (!QFile::rename(running, kept))
            kept = running;
        m_guard.reset();
        m_file.reset();
        return kept;
    }

private:
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<LeftoverGuard> m_guard;
};

class Upgrade {
public:
    explicit Upgrade(const CreationProgress& progress)
        : m_progress(progress), m_file(DbFolder + "Moravex.mdb"), m_versionFile(DbFolder + VersionFileName)
    {
    }
    bool run();

private:
    // The caption first, then the progress value, then the log line.
    void step(const QString& caption, int value, const QString& logLine = QString())
    {
        ReportStep(m_progress, caption, value, logLine);
    }
    static void yield()
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    // A step's own result, then the test hook's; the interface repaints after it.
    bool finish(int number, bool result)
    {
        if (result && stepHook() && !stepHook()(number)) {
            WriteLog(QStringLiteral("{*} Step %1 failed").arg(number));
            result = false;
        }
        yield();
        return result;
    }
    void settleDatabase();
    bool backUp();
    bool openWorkingCopy();
    bool putInPlace();
    void rollBack();

    CreationProgress m_progress;
    QString m_file;
    QString m_versionFile;
    QString m_archive;
    SafetyArchive m_safety;
    QString m_work;
    Connection m_db;
    DbFileLock m_lock;
    int m_oldVersion = 0;
    bool m_versionExisted = false;
    bool m_backupMade = false;
};

// A journal left beside the database by a program that ended mid-write is SQLite's to play back:
// opening the file and reading from it does that, so the copies below hold a consistent database.
void Upgrade::settleDatabase()
{
    Connection db;
    if (!db.open(m_file, Connection::OpenExisting | Connection::NoInUseLock) ||
        db.getResult(QStringLiteral("SELECT Count(*) FROM sqlite_master")).isNull())
        WriteLog("{*} Error reading " + m_file + " {" + db.lastError() + "}");
    db.close();
}

bool Upgrade::backUp()
{
    if (!LockDatabaseExclusively(m_file, m_lock))
        return false;
    // With the lock held no other run's copy is in the making: what is there a killed run left.
    DOS_RemoveLeftoverCopies(DbFolder);
    if (m_archive.isEmpty()) {
        WriteLog(QStringLiteral("{*} No temporary file for the safety archive"));
        return false;
    }
    settleDatabase();
    m_backupMade = BaR_BackupDatabaseFiles(m_archive);
    return m_backupMade;
}

bool Upgrade::openWorkingCopy()
{
    m_work = DOS_CopyBeside(m_file, 0, -1, m_file);
    if (m_work.isEmpty()) {
        WriteLog("{*} Error copying " + m_file);
        return false;
    }
    WriteLog("{ } Opening database at " + m_work);
    // The copy is nobody else's until it is renamed into place, and it is thrown away on failure:
    // it needs no flush to disk per statement and no journal on disk (a failed statement still
    // rolls back from the journal in memory). It is flushed once before the rename.
    if (!m_db.open(m_work, Connection::OpenExisting | Connection::NoInUseLock) ||
        !m_db.execute(QStringLiteral("PRAGMA synchronous = OFF")) ||
        m_db.getResult(QStringLiteral("PRAGMA journal_mode = MEMORY")).toString().toLower() != "memory") {
        WriteLog("{*} Error " + QString::number(m_db.lastErrorCode()) + " opening database {" +
                 m_db.lastError() + "}");
        return false;
    }
    return true;
}

bool Upgrade::putInPlace()
{
    QString error = QStringLiteral("cannot write it to disk");
    if (!DOS_SyncFile(m_work) || !DOS_ReplaceFile(m_work, m_file, &error)) {
        WriteLog("{*} Error replacing " + m_file + " {" + error + "}");
        DOS_DiscardCopy(m_work);
        return false;
    }
    m_work.clear();
    // Only now, with the new file complete in place, is a journal beside it stale.
    if (QFile::exists(m_file + "-journal"))
        QFile::remove(m_file + "-journal");
    return true;
}

void Upgrade::rollBack()
{
    const bool restored = BaR_RestoreDatabaseFiles(m_archive);
    // A Version file that the old database did not have must not make it look current.
    if (!m_versionExisted && QFile::exists(m_versionFile))
        QFile::remove(m_versionFile);
    if (restored)
        WriteLog("{ } Database restored from the safety archive " + m_archive);
    else
        WriteLog("{*} Error restoring the database from the safety archive " + m_archive);
}

bool Upgrade::run()
{
    m_archive = m_safety.create();
    lastArchive() = m_archive;
    m_backupMade = false;
    WriteLog(QStringLiteral("{ } UpgradeDB started"));
    WriteLog("{ } DB File: " + m_file);

    step(QStringLiteral("Reading version file ..."), 0);
    m_oldVersion = db_ReadVersion();
    m_versionExisted = QFile::exists(m_versionFile);

    step(QStringLiteral("Loading template ..."), 5, QStringLiteral("{-} Loading template"));
    bool ok = finish(UpgradeStep::LoadTemplate, LoadTemplate(FieldState::Unchanged));

    struct Step {
        int number;
        const char* caption;
        int progress;
        const char* log;
        std::function<bool()> action;
    };
    const Step steps[] = {
        {UpgradeStep::Backup, "Backing up database ...", 10, "{-} Backing up database",
         [this] { return backUp(); }},
        {UpgradeStep::Open, "Opening database ...", 15, "{-} Opening database",
         [this] {
             if (!openWorkingCopy())
                 return false;
             if (db_ReadStampedVersion(m_file) != 0)
                 return true;
             const int tables = db_VersionFromTables(m_db);
             // An empty or garbled Version file says no more than a missing one.
             if (!db_VersionFileHoldsNumber()) {
                 m_oldVersion = tables;
                 WriteLog((m_versionExisted ? QStringLiteral("{ } The Version file holds no version: ")
                                            : QStringLiteral("{ } No Version file: ")) +
                          QStringLiteral("the tables are those of version %1").arg(m_oldVersion));
             } else if (tables == 8 && m_oldVersion < tables) {
                 // Tables without an old table or field leave the old conversions nothing to
                 // convert: run over current data they would only overwrite it (a Version file
                 // copied from an old book, or edited by hand).
                 WriteLog(QStringLiteral("{ } The Version file holds %1, but the tables are those of version %2")
                              .arg(m_oldVersion)
                              .arg(tables));
                 m_oldVersion = tables;
             }
             return true;
         }},
        {UpgradeStep::CleanNulls, "Cleaning up NULL fields ...", 20, "{-} Cleaning up NULL fields",
         [this] {
             CheckTables(m_db); // what it could not clean, the steps after it meet
             return true;
         }},
        {UpgradeStep::DeleteIndexes, "Deleting indexes ...", 25, "{-} Deleting indexes",
         [this] { return prv_DeleteIndexes(m_db); }},
        {UpgradeStep::ReadSchema, "Reading DB Schema ...", 30, "{-} Reading DB schema",
         [this] { return ReadSchema(m_db); }},
        {UpgradeStep::Compare, "Comparing structure ...", 35, "{-} Comparing structure",
         [] { return CompareSchema(); }},
        {UpgradeStep::AddFields, "Adding new fields ...", 40, "{-} Adding new fields",
         [this] { return AddNewFields(m_db); }},
        {UpgradeStep::UpdateFields, "Updating fields ...", 50, "{-} Updating fields",
         [this] { return ChangeFieldTypes(m_db); }},
        {UpgradeStep::Scripts, "Upgrade scripts ...", 55, "{-} Starting SQL updates",
         [this] { return RunConversionGroups(m_db, m_oldVersion, [] { yield(); }); }},
        {UpgradeStep::DeleteFields, "Deleting obsolete fields ...", 70, "{-} Deleting obsolete fields",
         [this] {
             // Read again: the conversions may have added old fields of their own.
             return ReadSchema(m_db) && CompareSchema() && DeleteObsoleteFields(m_db);
         }},
        {UpgradeStep::DeleteTables, "Deleting obsolete tables ...", 75, "{-} Deleting obsolete tables",
         [this] { return DeleteObsoleteTables(m_db); }},
        {UpgradeStep::AddIndexes, "Adding indexes ...", 80, "{-} Adding indexes",
         [this] { return AddIndexes(m_db); }},
        {UpgradeStep::Configuration, "Updating configuration ...", 85, "{-} Updating configuration",
         [this] {
             if (!db_EnsureConfiguration(m_db, m_oldVersion)) {
                 WriteLog("{*} Error updating the configuration {" + m_db.lastError() + "}");
                 return false;
             }
             return StampSchemaVersion(m_db);
         }},
    };
    for (const Step& s : steps) {
        if (!ok)
            break;
        step(QString::fromLatin1(s.caption), s.progress, QString::fromLatin1(s.log));
        ok = finish(s.number, s.action());
    }

    step(QStringLiteral("Closing database ..."), 90, QStringLiteral("{-} Closing database"));
    const bool closed = m_db.close();
    ok = finish(UpgradeStep::Close, closed) && ok;

    if (ok) {
        step(QStringLiteral("Writing version file ..."), 95, QStringLiteral("{-} Writing version file"));
        // The Version file is ready before the database goes into place and follows it there.
        QString version = WriteVersionBeside(DbFolder);
        bool written = !version.isEmpty() && putInPlace() && PlaceVersionFile(version, DbFolder);
        if (!written)
            WriteLog("{*} Error writing version file: " + m_versionFile);
        DOS_DiscardCopy(version);
        ok = finish(UpgradeStep::WriteVersion, written);
    }
    DOS_DiscardCopy(m_work);
    // Past here a kill leaves the database whole (old or new), so the archive keeps for good.
    if (!m_archive.isEmpty())
        m_archive = lastArchive() = m_safety.keep();
    if (!ok && m_backupMade) {
        step(QStringLiteral("Restoring database ..."), 95, QStringLiteral("{-} Restoring database"));
        rollBack();
        yield();
    }
    m_lock.release();

    step(ok ? QStringLiteral("Database upgraded successfully.") : QStringLiteral("Database upgrade failed."),
         100);
    yield();
    return ok;
}
} // namespace

bool UpgradeDB(const CreationProgress& progress)
{
    Upgrade upgrade(progress);
    return upgrade.run();
}

UpgradeStepHook SetUpgradeStepHook(UpgradeStepHook hook)
{
    UpgradeStepHook old = std::move(stepHook());
    stepHook() = std::move(hook);
    return old;
}

QString LastUpgradeSafetyArchive()
{
    return lastArchive();
}
