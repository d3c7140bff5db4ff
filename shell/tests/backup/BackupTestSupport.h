#pragma once
// Files, hex views and an archive walk for the backup tests.
#include "BaRArchive.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

namespace BackupTest {
inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Bytes offset .. offset + length - 1 as lower-case hex pairs separated by blanks ("02 00 00 00").
inline QString hexAt(const QByteArray& bytes, int offset, int length)
{
    return QString::fromLatin1(bytes.mid(offset, length).toHex(' '));
}

// A file of the given length whose bytes follow a pattern, so misplaced data show.
inline QByteArray patterned(int length, int seed)
{
    QByteArray b(length, '\0');
    for (int i = 0; i < length; ++i)
        b[i] = static_cast<char>((i * 7 + seed) % 251);
    return b;
}

struct Entry {
    qint64 offset = 0; // 0-based offset of the header
    BaRFileHeader header;
    QByteArray data;
};

// Walks an archive by FileLength as a restore does; stops at a damaged header.
inline QList<Entry> walk(const QByteArray& archive)
{
    QList<Entry> entries;
    qint64 pos = 0;
    while (pos + BaRHeaderSize <= archive.size()) {
        Entry e;
        e.offset = pos;
        e.header = BaRFileHeader::fromBytes(archive.mid(pos, BaRHeaderSize));
        if (e.header.FileLength < 0 || pos + BaRHeaderSize + e.header.FileLength > archive.size())
            break;
        e.data = archive.mid(e.header.DataStart - 1, e.header.FileLength);
        entries << e;
        pos += BaRHeaderSize + e.header.FileLength;
    }
    return entries;
}

// Sets a file's modification time (the expiry reads it).
inline bool setModified(const QString& path, const QDateTime& when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}
} // namespace BackupTest
