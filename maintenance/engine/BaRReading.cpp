#include "BaRReading.h"

#include "BaRConfig.h"
#include "DbLocate.h"
#include "FileReplace.h"
#include "Globals.h"
#include "MaintenanceLog.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {
// A header cut short by the end of the archive, filled up: blanks in its texts, so the path and
// date it holds still show, and zeros in its numbers.
QByteArray wholeHeader(const QByteArray& bytes)
{
    if (bytes.size() >= BaRHeaderSize)
        return bytes;
    QByteArray whole = bytes + QByteArray(BaRHeaderSize - bytes.size(), '\0');
    const int texts[][2] = {{0, BaRSourcePathWidth}, {272, BaRFileDateWidth}};
    for (const auto& t : texts)
        for (int i = qMax(t[0], int(bytes.size())); i < t[0] + t[1]; ++i)
            whole[i] = ' ';
    return whole;
}
} // namespace

int BaR_ListEntries(const QString& ArchivePath, QList<BaRFileHeader>& Entries, bool* lastDamaged)
{
    if (lastDamaged)
        *lastDamaged = false;
    QFile archive(ArchivePath.trimmed());
    if (!QFileInfo(archive).isFile() || !archive.open(QIODevice::ReadOnly))
        return 0;
    const qint64 length = archive.size();
    QList<BaRFileHeader> found;
    bool damaged = false;
    qint64 pos = 1;
    while (pos < length && !damaged) {
        if (!archive.seek(pos - 1))
            return 0;
        const QByteArray bytes = archive.read(BaRHeaderSize);
        if (bytes.isEmpty())
            return 0;
        const BaRFileHeader header = BaRFileHeader::fromBytes(wholeHeader(bytes));
        found.append(header);
        // Every way out of a damaged archive ends the walk on the entry that shows it, so the walk
        // never loops or runs backwards and the whole entries before it still list.
        const qint64 next = pos + BaRHeaderSize + qint64(header.FileLength);
        damaged = bytes.size() < BaRHeaderSize || header.FileLength < 0 || next - 1 > length ||
                  next > std::numeric_limits<qint32>::max();
        pos = next;
    }
    Entries = found;
    if (lastDamaged)
        *lastDamaged = damaged;
    return int(found.size());
}

QString BaR_GetBackupPath()
{
    BaRConfig record;
    BaR_LoadConfig(record);
    return BaR_BackupFolder(record.BackupPath);
}

QString BaR_KindName(qint16 FileKind)
{
    switch (FileKind) {
    case BaRFileKind::Database:
        return QStringLiteral("Moravex Database");
    case BaRFileKind::Document:
        return QStringLiteral("AutoFill Document");
    case BaRFileKind::LinkedFile:
        return QStringLiteral("Related File");
    case BaRFileKind::Other:
        return QStringLiteral("Other File");
    default:
        return QStringLiteral("Unknown");
    }
}

bool BaR_Restore_File(const QString& ArchivePath, const QString& TargetPath, qint32 StartPos,
                      qint32 FileLength)
{
    const QString archive = ArchivePath.trimmed();
    const QString target = TargetPath.trimmed();
    WriteLog(QStringLiteral("--- BaR_Restore_File ------------------------------"));
    WriteLog("{ } Restoring from        : " + archive);
    WriteLog("{ } Restoring file        : " + target);
    WriteLog("{ } Start position        : " + QString::number(StartPos));
    WriteLog("{ } File length           : " + QString::number(FileLength));
    if (StartPos < 1 || FileLength < 0 || !QFileInfo(archive).isFile())
        return false;
    // An archive that ends inside the entry is refused rather than restored short.
    if (QFileInfo(archive).size() < qint64(StartPos) - 1 + FileLength)
        return false;
    WriteLog("{ } 100k chunks           : " + QString::number(FileLength / 100000));
    WriteLog("{ } Remainder             : " + QString::number(FileLength % 100000));
    const QString copy = DOS_CopyBeside(archive, qint64(StartPos) - 1, FileLength, target);
    if (copy.isEmpty())
        return false;
    return DOS_ReplaceFile(copy, target);
}

bool BaR_BackupDatabaseFiles(const QString& archivePath)
{
    QString result;
    const bool ok = BaR_Backup_File(archivePath, DbFolder + "Moravex.mdb", BaRFileKind::Database, result);
    if (!ok)
        WriteLog("{*} Error backing up " + DbFolder + "Moravex.mdb {" + result + "}");
    QString ignored;
    BaR_Backup_File(archivePath, DbFolder + VersionFileName, BaRFileKind::Database, ignored);
    return ok;
}

bool BaR_RestoreDatabaseFiles(const QString& archivePath)
{
    QList<BaRFileHeader> entries;
    const int count = BaR_ListEntries(archivePath, entries);
    bool ok = true;
    for (int n = 0; n < count; ++n) {
        const BaRFileHeader& entry = entries.at(n);
        if (entry.FileType != BaRFileKind::Database)
            continue;
        const QString path = entry.SourcePath.trimmed();
        // Written beside and renamed over the file, never after deleting it first.
        if (!BaR_Restore_File(archivePath, path, entry.DataStart, entry.FileLength)) {
            ok = false;
            continue;
        }
        // A journal left beside the replaced file belongs to the content it replaced.
        if (QFile::exists(path + "-journal"))
            QFile::remove(path + "-journal");
    }
    return ok;
}
