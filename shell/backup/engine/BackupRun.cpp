#include "BackupRun.h"

#include "BaRArchive.h"
#include "Clock.h"
#include "Connection.h"
#include "Globals.h"
#include "Shell.h"
#include "NoFollowFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The rows of a query's first column that are not Null, each after the mark; false on error.
bool gather(Connection& db, const QString& sql, const QString& mark, QStringList& list)
{
    auto rs = db.openRecordset(sql);
    if (!rs)
        return false;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!rs->field(0).isNull())
            list << mark + rs->field(0).toString();
    }
    return true;
}

// Archives one file and logs its row; the status it earned (success, else the failure icon given).
int archiveOne(const QString& archive, const QString& path, qint16 kind, int failureIcon,
               const BackupLog& log, bool database = false)
{
    QString result;
    const bool ok =
        database ? BaR_Backup_Database(archive, path, result) : BaR_Backup_File(archive, path, kind, result);
    const int status = ok ? BackupIcon::Success : failureIcon;
    log(status, result, path);
    return status;
}
} // namespace

QStringList GatherRelatedFiles()
{
    QStringList list;
    Connection db;
    if (!db.open(DbFile, Connection::ReadOnly))
        return list;
    if (!gather(db, QStringLiteral("SELECT FilePath FROM Doc"), QStringLiteral("[d]"), list) ||
        !gather(db, QStringLiteral("SELECT FilePath FROM FileObject"), QStringLiteral("[f]"), list))
        list.clear();
    db.close();
    return list;
}

QString BaR_NextArchivePath(const QString& folder)
{
    const QString base = AddBackslash(folder);
    for (int k = 0;; ++k) {
        const QString path = base + QStringLiteral("Moravex.%1.mvb").arg(k);
        // A dangling link is a name taken too: writing "through" it would land outside the folder.
        if (!NameTaken(path))
            return path;
    }
}

int RemoveExpiredBackups(const BaRConfig& config, const QString& keep)
{
    int unit = config.KeepInterval;
    if (unit < BaRInterval::Days || unit > BaRInterval::Years)
        unit = BaRInterval::Years;
    int n = config.KeepPeriods;
    // A keep count below 1 would remove the archive just written, or every archive.
    if (n <= 0) {
        n = 1;
        unit = BaRInterval::Days;
    }
    const QDate today = Clock::today();
    const QString keepPath = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    QDir dir(config.BackupPath.trimmed());
    dir.setNameFilters({QStringLiteral("Moravex.*.mvb")});
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    int removed = 0;
    for (const QFileInfo& info : dir.entryInfoList()) {
        if (info.absoluteFilePath() == keepPath)
            continue;
        if (BaR_CountUnits(unit, info.lastModified().date(), today) < n)
            continue;
        // A link is removed as a link; making it writable first would change its target.
        if (info.isSymLink() ? RemoveFileOrLink(info.absoluteFilePath()) : DOS_KillFile(info.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

BackupRunResult RunBackupSteps(BaRConfig& config, const BackupLog& log, const std::function<void()>& yield)
{
    BackupRunResult run;
    const QString folder = AddBackslash(config.BackupPath.trimmed());

    log(BackupIcon::Information, QString(), QStringLiteral("Testing destination directory"));
    // The test file is made new: whatever has its name (a link among them) is removed as it is.
    const QString testPath = folder + QStringLiteral("test.mvb");
    if (NameTaken(testPath))
        RemoveFileOrLink(testPath);
    NoFollowFile test;
    if (!test.openAt(testPath, NoFollowOpen::CreateExclusive)) {
        log(BackupIcon::Failure, QStringLiteral("Failed"),
            QStringLiteral("Error opening test file in ") + folder);
        return run;
    }
    test.close();
    RemoveFileOrLink(testPath);
    log(BackupIcon::Success, QStringLiteral("Success"), folder);

    const QStringList related = config.BackupAllFiles ? GatherRelatedFiles() : QStringList();
    log(BackupIcon::Information, QString(),
        QStringLiteral("Found %1 files to back up").arg(related.size() + 3));

    run.archivePath = BaR_NextArchivePath(folder);
    {
        NoFollowFile archive; // made new here, so no file of another's sits at the name
        if (!archive.openAt(run.archivePath, NoFollowOpen::CreateExclusive)) {
            log(BackupIcon::Failure, QStringLiteral("Failed"),
                QStringLiteral("Error creating ") + run.archivePath + QStringLiteral(": ") + archive.errorString());
            return run;
        }
    }
    log(BackupIcon::Information, QString(), QStringLiteral("Backing up to file ") + run.archivePath);

    log(BackupIcon::Information, QString(), QStringLiteral("Backing up database files"));
    const QString dbFolder = AddBackslash(DbFolder);
    int status = archiveOne(run.archivePath, DbFile, BaRFileKind::Database, BackupIcon::Failure, log, true);
    const int version = archiveOne(run.archivePath, dbFolder + VersionFileName, BaRFileKind::Database,
                                   BackupIcon::Warning, log);
    if (status == BackupIcon::Success)
        status = version;
    // A missing settings file is the normal case before the screen first closes: its row only.
    archiveOne(run.archivePath, BaR_ConfigPath(), BaRFileKind::Database, BackupIcon::Warning, log);

    log(BackupIcon::Information, QString(), QStringLiteral("Backing up related files"));
    for (const QString& item : related) {
        const qint16 kind =
            item.startsWith(QLatin1String("[f]")) ? BaRFileKind::LinkedFile : BaRFileKind::Document;
        const int one = archiveOne(run.archivePath, item.mid(3), kind, BackupIcon::Warning, log);
        if (status == BackupIcon::Success)
            status = one;
        if (yield)
            yield();
    }

    if (status != BackupIcon::Failure) {
        log(BackupIcon::Information, QString(), QStringLiteral("Removing expired backups"));
        const int removed = RemoveExpiredBackups(config, run.archivePath);
        log(BackupIcon::Success, QStringLiteral("Success"),
            QStringLiteral("Removed %1 expired files").arg(removed));
        config.LastBackup = BaR_LastBackupText(Clock::today());
    }

    switch (status) {
    case BackupIcon::Success:
        log(status, QStringLiteral("Success"), QStringLiteral("The backup was completed successfully."));
        break;
    case BackupIcon::Warning:
        log(status, QStringLiteral("Warning"),
            QStringLiteral("The backup was partially completed (database backup was OK)."));
        break;
    default:
        log(status, QStringLiteral("Failed"), QStringLiteral("The database backup has failed."));
        break;
    }
    run.status = status;
    return run;
}
