#include "BackupRun.h"

#include "BaRArchive.h"
#include "Clock.h"
#include "Connection.h"
#include "Globals.h"
#include "Shell.h"
#include "Leftovers.h"
#include "NoFollowFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

const QString PartialArchiveTemplate = QStringLiteral("Moravex.XXXXXX.mvb.part");

// Renames without replacing whatever has the new name; errno tells why not.
bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system that cannot rename without replacing: the name was free a moment ago.
    if (NameTaken(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(f.constData(), t.constData()) == 0;
}

// Gives the finished archive the first free number from the one chosen at the start (another run
// may have taken that meanwhile), never replacing a file; path is the name it got.
bool publishArchive(QTemporaryFile& archive, const QString& folder, QString& path)
{
    if (!archive.flush() || ::fsync(archive.handle()) != 0)
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (renameNoReplace(archive.fileName(), path)) {
            archive.setAutoRemove(false);
            return true;
        }
        if (errno != EEXIST)
            return false;
        path = BaR_NextArchivePath(folder);
    }
    return false;
}

const QString NumberedArchivePattern = QStringLiteral("Moravex\\.([0-9]+)\\.mvb");

// A regular file of this user's, not a link: the only kind a run renames.
bool ownRegularFile(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid();
}

// Renames a numbered archive that does not read whole to "Moravex.<k>.damaged.mvb" (or
// ".damaged.<n>.mvb" when that is taken); the name it got, or "" when it stays.
QString setAside(const QString& folder, const QString& name, const QString& number)
{
    const QString from = folder + name;
    for (int n = 0; n < 100; ++n) {
        const QString to = folder + BaR_SetAsideArchiveName(number, n);
        if (renameNoReplace(from, to))
            return to;
        if (errno != EEXIST)
            break;
    }
    return QString();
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

QString ArchivedPath(const QString& typed)
{
    const QFileInfo info(typed);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

BackupFolderCleaning CleanBackupFolder(const QString& folder)
{
    BackupFolderCleaning cleaning;
    cleaning.removed = RemoveLeftovers(folder, QStringLiteral("Moravex\\.[A-Za-z0-9]{6}\\.mvb\\.part"));
    const QString base = AddBackslash(folder);
    const QRegularExpression numbered(QRegularExpression::anchoredPattern(NumberedArchivePattern));
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (!m.hasMatch() || !ownRegularFile(base + name) || BaR_IsWholeArchive(base + name))
            continue;
        const QString kept = setAside(base, name, m.captured(1));
        if (!kept.isEmpty())
            cleaning.setAside.append({base + name, kept});
    }
    return cleaning;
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
    QDir dir(BaR_BackupFolder(config.BackupPath));
    dir.setNameFilters({QStringLiteral("Moravex.*.mvb")});
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    int removed = 0;
    for (const QFileInfo& info : dir.entryInfoList()) {
        // A damaged archive set aside waits for the user, whatever its age.
        if (info.absoluteFilePath() == keepPath || BaR_IsSetAsideArchive(info.fileName()))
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
    const QString folder = AddBackslash(BaR_BackupFolder(config.BackupPath));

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

    // What killed runs left goes before the next name is chosen; a damaged archive is kept aside.
    for (const auto& [from, to] : CleanBackupFolder(folder).setAside)
        log(BackupIcon::Warning, QStringLiteral("Set aside"),
            from + QStringLiteral(" does not read whole; it is kept as ") + to);
    run.archivePath = BaR_NextArchivePath(folder);
    // Written under a name of its own (made new, owner-only, so no file of another's sits there)
    // and numbered when whole: a kill leaves no numbered archive with a damaged entry.
    QTemporaryFile archive(folder + PartialArchiveTemplate);
    if (!archive.open()) {
        log(BackupIcon::Failure, QStringLiteral("Failed"),
            QStringLiteral("Error creating ") + run.archivePath + QStringLiteral(": ") + archive.errorString());
        run.archivePath.clear();
        return run;
    }
    // Held for the run, so another backup's cleaning does not take it.
    const LeftoverGuard held(archive.handle());
    const QString writing = archive.fileName();
    log(BackupIcon::Information, QString(), QStringLiteral("Backing up to file ") + run.archivePath);

    log(BackupIcon::Information, QString(), QStringLiteral("Backing up database files"));
    const QString dbFolder = AddBackslash(DbFolder);
    int status = archiveOne(writing, DbFile, BaRFileKind::Database, BackupIcon::Failure, log, true);
    const int version =
        archiveOne(writing, dbFolder + VersionFileName, BaRFileKind::Database, BackupIcon::Warning, log);
    if (status == BackupIcon::Success)
        status = version;
    // A missing settings file is the normal case before the screen first closes: its row only.
    archiveOne(writing, BaR_ConfigPath(), BaRFileKind::Database, BackupIcon::Warning, log);

    log(BackupIcon::Information, QString(), QStringLiteral("Backing up related files"));
    for (const QString& item : related) {
        const qint16 kind =
            item.startsWith(QLatin1String("[f]")) ? BaRFileKind::LinkedFile : BaRFileKind::Document;
        // Stored as typed, a relative path would name a file of whatever folder a restore runs in.
        const int one = archiveOne(writing, ArchivedPath(item.mid(3)), kind, BackupIcon::Warning, log);
        if (status == BackupIcon::Success)
            status = one;
        if (yield)
            yield();
    }

    if (archive.size() == 0) {
        run.archivePath.clear(); // not one file could be archived: no archive is made
    } else if (!publishArchive(archive, folder, run.archivePath)) {
        log(BackupIcon::Failure, QStringLiteral("Failed"),
            QStringLiteral("Error naming the archive ") + run.archivePath + QStringLiteral(": ") +
                QString::fromLocal8Bit(std::strerror(errno)));
        run.archivePath.clear();
        status = BackupIcon::Failure;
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
