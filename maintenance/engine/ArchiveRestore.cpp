#include "ArchiveRestore.h"

#include "BaRConfig.h"
#include "BaRReading.h"
#include "DbLocate.h"
#include "Connection.h"
#include "Globals.h"
#include "MaintenanceLog.h"
#include "MaintenanceServices.h"
#include "Registry.h"
#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString DatabaseFileName = QStringLiteral("Moravex.mdb");

bool isDriveLetterPath(const QString& s)
{
    return s.size() >= 3 && s.at(0).isLetter() && s.at(0).unicode() < 128 && s.at(1) == u':' &&
           (s.at(2) == u'\\' || s.at(2) == u'/');
}

// The first symbolic link among the folders from base (itself not tested) down to path's folder.
QString firstLinkBelow(const QString& base, const QString& path)
{
    QStringList parts = path.mid(base.size() + 1).split(u'/');
    parts.removeLast();
    QString at = base;
    for (const QString& part : parts) {
        at += u'/' + part;
        if (QFileInfo(at).isSymLink())
            return at;
        if (!QFileInfo(at).exists())
            break;
    }
    return QString();
}

// The database folder the suite is set to use (its entry, else the one found at start), cleaned;
// "" when there is none.
QString configuredDatabaseFolder()
{
    QString folder = RegGetString(RegKey::Databases, AltDbName, QString()).trimmed();
    if (folder.isEmpty())
        folder = DbFolder.trimmed();
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

// The database, its Version file and its backup settings: the files a backup stores under the
// database folder's path as it is set, links included. Named exactly: on this file system
// "MORAVEX.MDB" is another file, which no backup stores there.
bool isDatabaseFolderFile(const QString& fileName)
{
    return fileName == DatabaseFileName || fileName == VersionFileName || fileName == BaRConfigFileName;
}

// The archive holds every byte of the entry.
bool entryIntact(const QString& archive, const BaRFileHeader& entry)
{
    return entry.DataStart >= 1 && entry.FileLength >= 0 &&
           qint64(entry.DataStart) - 1 + entry.FileLength <= QFileInfo(archive).size();
}
} // namespace

ArchivedPath SplitArchivedPath(const QString& storedPath)
{
    ArchivedPath parts;
    const QString s = storedPath.trimmed();
    if (s.contains(QChar(0))) {
        parts.problem = QStringLiteral("the archived path holds a NUL byte");
        return parts;
    }
    // Before trimming, which would drop a line break at either end unseen; only the blanks that
    // pad the header's field are not part of the name.
    for (const QChar c : storedPath) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            parts.problem = QStringLiteral("the archived path holds a control character");
            return parts;
        }
    }
    QString rest;
    bool backslashes = false; // a path of a system whose folders are separated by "\"
    if (isDriveLetterPath(s)) {
        parts.root = s.left(2);
        rest = s.mid(3);
        backslashes = true;
    } else if (s.startsWith(QLatin1String("\\\\"))) {
        const int end = s.indexOf(u'\\', 2);
        parts.root = QStringLiteral("//") + s.mid(2, end < 0 ? -1 : end - 2);
        rest = end < 0 ? QString() : s.mid(end + 1);
        backslashes = true;
    } else if (s.startsWith(u'/')) {
        parts.root = QStringLiteral("/");
        rest = s.mid(1);
    } else {
        parts.problem = QStringLiteral("the archived path is not a full path");
        return parts;
    }
    if (rest.endsWith(u'/') || (backslashes && rest.endsWith(u'\\'))) {
        parts = ArchivedPath();
        parts.problem = QStringLiteral("the archived path names no file");
        return parts;
    }
    static const QRegularExpression bothSeparators(QStringLiteral("[\\\\/]"));
    QStringList components = backslashes ? rest.split(bothSeparators) : rest.split(u'/');
    components.removeAll(QString());
    components.removeAll(QStringLiteral("."));
    if (components.contains(QStringLiteral(".."))) {
        parts = ArchivedPath();
        parts.problem = QStringLiteral("the archived path holds a \"..\" component");
        return parts;
    }
    if (components.isEmpty() || parts.root.size() < 1 || parts.root == QLatin1String("//")) {
        parts = ArchivedPath();
        parts.problem = QStringLiteral("the archived path names no file");
        return parts;
    }
    parts.fileName = components.takeLast();
    parts.folders = components;
    return parts;
}

RestoreTarget ResolveRestoreTarget(const QString& storedPath, const QString& AltPath)
{
    RestoreTarget target;
    const ArchivedPath parts = SplitArchivedPath(storedPath);
    if (!parts.isValid()) {
        target.refusal = parts.problem;
        return target;
    }
    const QString below = (QStringList(parts.folders) << parts.fileName).join(u'/');
    const QString alt = AltPath.trimmed();
    QString base; // the folder the target must stay inside; "" for the archived place
    if (alt.isEmpty()) {
        if (!parts.isLocal()) {
            target.refusal = QStringLiteral("the file was archived from ") + parts.root +
                             QStringLiteral(", which is not on this system: restore it to a new location");
            return target;
        }
    } else {
        if (!alt.startsWith(u'/')) {
            target.refusal = QStringLiteral("the new location is not a full path");
            return target;
        }
        base = QDir::cleanPath(alt);
        if (base == QLatin1String("/"))
            base.clear();
    }
    target.path = base + u'/' + below;
    // Without ".." the path stays where its text says; a linked folder on the way could still
    // lead elsewhere, in either mode. The database folder as it is set (books kept on another
    // disk through a link) is where the programs open the database every day: its own files may
    // go back there.
    const QString configured = configuredDatabaseFolder();
    const bool databaseFolder = !configured.isEmpty() && isDatabaseFolderFile(parts.fileName) &&
                                QFileInfo(target.path).path() == configured;
    const QString link = databaseFolder ? QString() : firstLinkBelow(base, target.path);
    if (!link.isEmpty()) {
        target.refusal = QStringLiteral("a symbolic link stands at ") + link;
        target.path.clear();
        return target;
    }
    if (QFileInfo(target.path).isSymLink()) {
        target.refusal = QStringLiteral("the target is a symbolic link");
        target.path.clear();
    }
    return target;
}

bool PathTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString RenamedRestoreTarget(const QString& path)
{
    QString candidate = path + QStringLiteral(".restored");
    for (int k = 0; PathTaken(candidate); ++k)
        candidate = path + QStringLiteral(".restored.") + QString::number(k);
    return candidate;
}

int RestoreArchiveEntries(const QString& ArchivePath, const QList<BaRFileHeader>& Entries,
                          const QList<bool>& Selected, int Overwrite_Option, const QString& AltPath,
                          bool LinkDB, QStringList* problems, const std::function<void()>& yield)
{
    const QString archive = ArchivePath.trimmed();
    OpenMaintenanceLog();
    int restored = 0;
    auto problem = [problems](const QString& path, const QString& reason) {
        if (problems)
            *problems << path + QStringLiteral(": ") + reason;
    };
    for (int i = 0; i < Entries.size(); ++i) {
        if (!Selected.value(i))
            continue;
        const BaRFileHeader& entry = Entries.at(i);
        // Only the blanks that pad the header's field go: a control character at either end of
        // the name is refused with it, not trimmed away.
        QString stored = entry.SourcePath;
        while (stored.endsWith(u' '))
            stored.chop(1);
        const RestoreTarget resolved = ResolveRestoreTarget(stored, AltPath);
        QString target = resolved.path;
        if (target.isEmpty()) {
            WriteLog("{*} Restore refused for   : " + LogEscaped(stored) + " {" + resolved.refusal + "}");
            problem(LogEscaped(stored), resolved.refusal);
            continue;
        }
        if (PathTaken(target)) {
            if (QFileInfo(target).isDir()) {
                WriteLog("{*} Restore failed for    : " + target + " {a folder has that name}");
                problem(target, QStringLiteral("a folder has that name"));
                continue;
            }
            if (Overwrite_Option == RestoreMode::Skip)
                target.clear();
            else if (Overwrite_Option == RestoreMode::Rename)
                target = RenamedRestoreTarget(target);
            // Overwrite: the old file stays until the restored one is renamed over it.
        }
        if (yield)
            yield();
        if (target.isEmpty())
            continue;

        DOS_MakeFolderTree(DOS_GetFolder(target));
        const bool isDatabase =
            QFileInfo(target).fileName().compare(DatabaseFileName, Qt::CaseInsensitive) == 0;
        DbFileLock lock;
        QString reason;
        bool ok = false;
        if (isDatabase && !LockDatabaseExclusively(target, lock)) {
            reason = QStringLiteral("the database is open in another program");
        } else if (!entryIntact(archive, entry)) {
            reason = QStringLiteral("the archive ends inside this entry");
        } else {
            ok = BaR_Restore_File(archive, target, entry.DataStart, entry.FileLength);
            if (!ok)
                reason = QStringLiteral("the file could not be written");
        }
        if (ok && isDatabase) {
            // The old journal belongs to the content just replaced: rolled back into the new file
            // it would damage it.
            QFile::remove(target + QStringLiteral("-journal"));
        }
        lock.release();
        if (!ok) {
            WriteLog("{*} Restore failed for    : " + target);
            problem(target, reason);
            continue;
        }
        WriteLog("{ } Restore succeeded for : " + target);
        if (LinkDB && target.endsWith(DatabaseFileName, Qt::CaseInsensitive))
            RegSetString(RegKey::Databases, AltDbName, target.left(target.size() - DatabaseFileName.size()));
        ++restored;
    }
    CloseMaintenanceLog();
    return restored;
}
