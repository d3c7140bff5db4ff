#include "BaRArchive.h"

#include "BaRBytes.h"
#include "Connection.h"
#include "Globals.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <limits>
#include <sqlite3.h>

namespace {
enum Offset : int {
    SourcePathAt = 0,
    FileTypeAt = 260,
    EntryMarkAt = 262,
    FileLengthAt = 264,
    DataStartAt = 268,
    FileDateAt = 272,
    Reserved1At = 302,
    Reserved2At = 304,
    Reserved3At = 306,
};
constexpr int Reserved3Width = 194;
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
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadWrite, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fileFail(result, archive);
    const qint64 start = archive.size();
    const qint64 length = source.size();
    if (start + BaRHeaderSize + length > MaxPosition)
        return fail(result, 6, QStringLiteral("the archive cannot grow beyond %1 bytes").arg(MaxPosition));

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
    using namespace BaRBytes;
    QByteArray bytes(BaRHeaderSize, '\0');
    putText(bytes, SourcePathAt, BaRSourcePathWidth, SourcePath);
    putInt16(bytes, FileTypeAt, FileType);
    putInt16(bytes, EntryMarkAt, EntryMark);
    putInt32(bytes, FileLengthAt, FileLength);
    putInt32(bytes, DataStartAt, DataStart);
    putText(bytes, FileDateAt, BaRFileDateWidth, FileDate);
    putInt16(bytes, Reserved1At, Reserved1);
    putInt16(bytes, Reserved2At, Reserved2);
    bytes.replace(Reserved3At, Reserved3Width, Reserved3.leftJustified(Reserved3Width, '\0', true));
    return bytes;
}

BaRFileHeader BaRFileHeader::fromBytes(const QByteArray& bytes)
{
    using namespace BaRBytes;
    BaRFileHeader h;
    if (holds(bytes, SourcePathAt, BaRSourcePathWidth))
        h.SourcePath = textAt(bytes, SourcePathAt, BaRSourcePathWidth);
    if (holds(bytes, FileTypeAt, 2))
        h.FileType = int16At(bytes, FileTypeAt);
    if (holds(bytes, EntryMarkAt, 2))
        h.EntryMark = int16At(bytes, EntryMarkAt);
    if (holds(bytes, FileLengthAt, 4))
        h.FileLength = int32At(bytes, FileLengthAt);
    if (holds(bytes, DataStartAt, 4))
        h.DataStart = int32At(bytes, DataStartAt);
    if (holds(bytes, FileDateAt, BaRFileDateWidth))
        h.FileDate = textAt(bytes, FileDateAt, BaRFileDateWidth);
    if (holds(bytes, Reserved1At, 2))
        h.Reserved1 = int16At(bytes, Reserved1At);
    if (holds(bytes, Reserved2At, 2))
        h.Reserved2 = int16At(bytes, Reserved2At);
    if (holds(bytes, Reserved3At, Reserved3Width))
        h.Reserved3 = bytes.mid(Reserved3At, Reserved3Width);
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
    // Beside the archive rather than in a shared folder; owner-only, and gone when done.
    QTemporaryFile copy(QFileInfo(ArchivePath).absolutePath() + QStringLiteral("/Moravex.XXXXXX.tmp"));
    if (!copy.open())
        return fileFail(Result, copy);
    if (!snapshot(DatabaseFile, copy.fileName(), Result))
        return false;
    return appendEntry(ArchivePath, DatabaseFile, copy.fileName(), BaRFileKind::Database, modified, Result);
}
