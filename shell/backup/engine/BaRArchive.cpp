#include "BaRArchive.h"

#include "BaRBytes.h"
#include "Connection.h"
#include "Globals.h"
#include "Leftovers.h"
#include "NoFollowFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <limits>
#include <sqlite3.h>

namespace {
// The header's fields at their offsets; 500 bytes in all.
const BaRBytes::Layout<BaRFileHeader>& layout()
{
    static const BaRBytes::Layout<BaRFileHeader> fields = {
        {0, BaRSourcePathWidth, &BaRFileHeader::SourcePath},
        {260, 2, &BaRFileHeader::FileType},
        {262, 2, &BaRFileHeader::EntryMark},
        {264, 4, &BaRFileHeader::FileLength},
        {268, 4, &BaRFileHeader::DataStart},
        {272, BaRFileDateWidth, &BaRFileHeader::FileDate},
        {302, 2, &BaRFileHeader::Reserved1},
        {304, 2, &BaRFileHeader::Reserved2},
        {306, 194, &BaRFileHeader::Reserved3},
    };
    return fields;
}
constexpr qint64 MaxPosition = std::numeric_limits<qint32>::max();
// How long a copy of the database waits for a writer to finish, in steps of 100 ms.
constexpr int SnapshotAttempts = 100;

bool fail(QString& result, int number, const QString& description)
{
    result = QStringLiteral("Error %1, %2").arg(number).arg(description);
    return false;
}

bool fileFail(QString& result, const QFileDevice& file)
{
    return fail(result, static_cast<int>(file.error()), file.errorString());
}

// Appends the bytes of dataFile as an entry stored under storedPath.
bool appendEntry(const QString& archivePath, const QString& storedPath, const QString& dataFile, qint16 type,
                 const QDateTime& modified, QString& result)
{
    QFile source(dataFile);
    if (!source.open(QIODevice::ReadOnly))
        return fileFail(result, source);
    // A link placed at the archive's name would send the backup elsewhere.
    NoFollowFile archive;
    if (!archive.openAt(archivePath, NoFollowOpen::CreateReadWrite))
        return fileFail(result, archive);
    const qint64 start = archive.size();
    const qint64 length = source.size();
    if (start + BaRHeaderSize + length > MaxPosition)
        return fail(result, 6, QStringLiteral("the archive cannot grow beyond %1 bytes").arg(MaxPosition));

    // Cut to the field, a path would name a different file at restore.
    if (storedPath.toUtf8().size() > BaRSourcePathWidth)
        return fail(result, 7, QStringLiteral("the path is longer than %1 bytes").arg(BaRSourcePathWidth));
    BaRFileHeader header;
    header.SourcePath = storedPath;
    header.FileType = type;
    header.FileLength = static_cast<qint32>(length);
    header.DataStart = static_cast<qint32>(start + BaRHeaderSize + 1);
    header.FileDate = BaR_FileDateText(modified);

    // Data first, then the header in front of them; on any failure the archive is cut back.
    const auto undo = [&](const QFileDevice& failed) {
        const bool r = fileFail(result, failed);
        archive.resize(start);
        return r;
    };
    if (!archive.seek(start + BaRHeaderSize))
        return undo(archive);
    qint64 copied = 0;
    while (copied < length) {
        const QByteArray chunk = source.read(qMin<qint64>(BaRChunkSize, length - copied));
        if (chunk.isEmpty()) {
            if (source.error() != QFileDevice::NoError)
                return undo(source);
            archive.resize(start);
            return fail(result, QFileDevice::ReadError,
                        QStringLiteral("the file became shorter while it was read"));
        }
        if (archive.write(chunk) != chunk.size())
            return undo(archive);
        copied += chunk.size();
    }
    const QByteArray bytes = header.toBytes();
    if (!archive.seek(start) || archive.write(bytes) != bytes.size() || !archive.flush())
        return undo(archive);
    result = QStringLiteral("Success");
    return true;
}

// A consistent copy of the database in copyPath, made by the engine's online backup.
bool snapshot(const QString& databaseFile, const QString& copyPath, QString& result)
{
    Connection source, copy;
    if (!source.open(databaseFile, Connection::ReadOnly))
        return fail(result, source.lastErrorCode(), source.lastError());
    if (!copy.open(copyPath, Connection::Create | Connection::NoInUseLock))
        return fail(result, copy.lastErrorCode(), copy.lastError());
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
    if (!backup)
        return fail(result, sqlite3_errcode(copy.handle()), QString::fromUtf8(sqlite3_errmsg(copy.handle())));
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < SnapshotAttempts; ++attempt) {
        rc = sqlite3_backup_step(backup, -1); // all pages under one read lock
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        QThread::msleep(100);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return fail(result, rc, QString::fromUtf8(sqlite3_errstr(rc)));
    return copy.close() && source.close();
}
} // namespace

QByteArray BaRFileHeader::toBytes() const
{
    return BaRBytes::write(*this, BaRHeaderSize, layout());
}

BaRFileHeader BaRFileHeader::fromBytes(const QByteArray& bytes)
{
    BaRFileHeader h;
    BaRBytes::read(h, bytes, layout());
    return h;
}

QString BaR_FileDateText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

bool BaR_Backup_File(const QString& ArchivePath, const QString& SourceFile, qint16 FileType, QString& Result)
{
    if (!FileExists(SourceFile)) {
        Result = QStringLiteral("File not found");
        return false;
    }
    return appendEntry(ArchivePath, SourceFile, SourceFile, FileType, QFileInfo(SourceFile).lastModified(),
                       Result);
}

bool BaR_Backup_Database(const QString& ArchivePath, const QString& DatabaseFile, QString& Result)
{
    if (!FileExists(DatabaseFile)) {
        Result = QStringLiteral("File not found");
        return false;
    }
    const QDateTime modified = QFileInfo(DatabaseFile).lastModified();
    // Beside the archive rather than in a shared folder; owner-only, and gone when done. What a
    // killed run left there goes first; a running backup's copy is held and stays.
    const QString folder = QFileInfo(ArchivePath).absolutePath();
    RemoveLeftovers(folder, QStringLiteral("Moravex\\.[A-Za-z0-9]{6}\\.tmp(-journal)?"));
    QTemporaryFile copy(folder + QStringLiteral("/Moravex.XXXXXX.tmp"));
    if (!copy.open())
        return fileFail(Result, copy);
    const LeftoverGuard held(copy.handle());
    if (!snapshot(DatabaseFile, copy.fileName(), Result))
        return false;
    return appendEntry(ArchivePath, DatabaseFile, copy.fileName(), BaRFileKind::Database, modified, Result);
}

bool BaR_IsWholeArchive(const QString& ArchivePath)
{
    QFile archive(ArchivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = archive.size();
    qint64 pos = 0;
    // The header is written after its data, so a kill mid-copy leaves zeros where it belongs.
    while (pos < size) {
        if (pos + BaRHeaderSize > size || !archive.seek(pos))
            return false;
        const BaRFileHeader h = BaRFileHeader::fromBytes(archive.read(BaRHeaderSize));
        if (h.EntryMark != 2 || h.DataStart != pos + BaRHeaderSize + 1 || h.FileLength < 0 ||
            h.SourcePath.trimmed().isEmpty() || pos + BaRHeaderSize + h.FileLength > size)
            return false;
        pos += BaRHeaderSize + h.FileLength;
    }
    return size > 0;
}

QString BaR_SetAsideArchiveName(const QString& number, int n)
{
    return QStringLiteral("Moravex.%1.damaged%2.mvb").arg(number, n == 0 ? QString() : QStringLiteral(".%1").arg(n));
}

bool BaR_IsSetAsideArchive(const QString& fileName)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("Moravex\\.[0-9]+\\.damaged(\\.[0-9]+)?\\.mvb")));
    return pattern.match(fileName).hasMatch();
}
