#include "Compaction.h"

#include "Connection.h"
#include "FileReplace.h"
#include "Format.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "MaintenanceServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
CompactionHook& hook()
{
    static CompactionHook h;
    return h;
}

void yield()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

qint64 sizeKb(const QString& path)
{
    return QFileInfo(path).size() / 1024;
}

// The reason a run failed, for the message; thrown inside the run only.
struct Failure {
    QString reason;
    bool logged = false;
};

void writeCompactedCopy(const QString& database, const QString& copy)
{
    Connection db;
    // The exclusive lock is ours already: this connection takes no shared one beside it.
    if (!db.open(database, Connection::OpenExisting | Connection::NoInUseLock))
        throw Failure{"The database could not be opened: " + db.lastError()};
    // Reading the file first plays back a journal left by an interrupted write.
    if (db.getResult(QStringLiteral("SELECT Count(*) FROM sqlite_master")).isNull())
        throw Failure{"The database could not be read: " + db.lastError()};
    if (!db.execute(QStringLiteral("VACUUM INTO ?"), {copy}))
        throw Failure{"The database could not be compacted: " + db.lastError()};
    db.close();
}

void checkCopy(const QString& copy)
{
    Connection db;
    if (!db.open(copy, Connection::OpenExisting | Connection::NoInUseLock) ||
        db.getResult(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
        throw Failure{"The compacted copy failed its check: " + db.lastError()};
    db.close();
    if (!DOS_SyncFile(copy))
        throw Failure{QStringLiteral("The compacted copy could not be written to disk.")};
}
} // namespace

CompactionHook SetCompactionHook(CompactionHook h)
{
    CompactionHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

QString CompactionSaving(qint64 oldKb, qint64 newKb)
{
    if (oldKb <= 0)
        return QStringLiteral("0");
    return Format(100.0 - double(newKb) / double(oldKb) * 100.0, QStringLiteral("#0"));
}

bool CompressDatabase(QString& message)
{
    const QString database = DbFile;
    QString copy;
    DbFileLock lock;
    try {
        if (database.isEmpty() || !QFileInfo(database).isFile())
            throw Failure{"The database file " + database + " was not found."};
        if (!LockDatabaseExclusively(database, lock))
            throw Failure{"The database " + database + " is open in another program.", true};
        // Copies a killed run left beside the database go before this run makes its own.
        DOS_RemoveLeftoverCopies(QFileInfo(database).absolutePath());
        copy = DOS_NewFileBeside(database);
        if (copy.isEmpty())
            throw Failure{"No temporary file could be made beside " + database + "."};
        WriteLog(QStringLiteral("{-} Database compression started"));
        WriteLog(LogValueLine(QStringLiteral("Source"), 22, database));
        WriteLog(LogValueLine(QStringLiteral("Destination"), 22, copy));
        const qint64 oldKb = sizeKb(database);

        WriteLog(QStringLiteral("{-} First pass compacting"));
        writeCompactedCopy(database, copy);
        yield();
        checkCopy(copy);
        if (hook() && !hook()(copy))
            throw Failure{QStringLiteral("The compaction was stopped before the database was replaced.")};
        // A journal beside the database now would be played back over the new file.
        if (QFile::exists(database + "-journal"))
            throw Failure{"A journal of the database is still present: " + database + "-journal"};

        WriteLog(QStringLiteral("{-} Replacing original database file"));
        QString error;
        if (!DOS_ReplaceFile(copy, database, &error))
            throw Failure{"The database file could not be replaced: " + error};
        copy.clear();
        yield();
        const qint64 newKb = sizeKb(database);
        WriteLog("{ } Old file size         : " + QString::number(oldKb) + " KB");
        WriteLog("{ } new file size         : " + QString::number(newKb) + " KB");

        message = "Compression completed.\r\nOld file size: " + Format(oldKb, QStringLiteral("#,###")) +
                  "kb\r\nNew file size: " + Format(newKb, QStringLiteral("#,###")) +
                  "kb\r\nThis realized a saving of " + CompactionSaving(oldKb, newKb) + "%";
        WriteLog(QStringLiteral("{-} Compaction successful"));
        return true;
    } catch (const Failure& failure) {
        DOS_DiscardCopy(copy);
        message = "The following error has occured:\r\n" + failure.reason;
        if (!failure.logged)
            WriteLog("{*} " + failure.reason);
        return false;
    }
}
