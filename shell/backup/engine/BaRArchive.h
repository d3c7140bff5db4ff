#pragma once
// Backup archives ("Moravex.<n>.mvb"): entries one after the other, each a 500-byte header and
// then the file's bytes, with no archive header and no compression. Entry n + 1 starts 500 +
// FileLength bytes after entry n; positions are 1-based and 32-bit.
//
//   offset  width  field
//        0    260  SourcePath  the archived file's full path, blank padded
//      260      2  FileType    1 database files, 2 document template, 3 linked file
//      262      2  EntryMark   always 2
//      264      4  FileLength  data bytes after the header
//      268      4  DataStart   1-based position of the first data byte (header position + 500)
//      272     30  FileDate    "mm/dd/yyyy hh:nn:ss", blank padded
//      302      2  Reserved1   0
//      304      2  Reserved2   0
//      306    194  Reserved3   zero bytes
//
// Integers are little-endian; texts are UTF-8 cut on a character boundary.
#include <QByteArray>
#include <QDateTime>
#include <QString>

inline constexpr int BaRHeaderSize = 500;
inline constexpr int BaRChunkSize = 100000;
inline constexpr int BaRSourcePathWidth = 260;
inline constexpr int BaRFileDateWidth = 30;

namespace BaRFileKind {
enum : qint16 { Database = 1, Document = 2, LinkedFile = 3, Other = 4 };
}

struct BaRFileHeader {
    QString SourcePath; // blanks included as read: trim before use
    qint16 FileType = 0;
    qint16 EntryMark = 2;
    qint32 FileLength = 0;
    qint32 DataStart = 0;
    QString FileDate;
    qint16 Reserved1 = 0;
    qint16 Reserved2 = 0;
    QByteArray Reserved3 = QByteArray(194, '\0');

    QByteArray toBytes() const;
    // Fields the bytes do not wholly hold keep their defaults.
    static BaRFileHeader fromBytes(const QByteArray& bytes);
};

// The file date form of the headers: "mm/dd/yyyy hh:nn:ss" on the 24-hour clock.
QString BaR_FileDateText(const QDateTime& moment);

// Appends one entry for the file to the archive (made, readable by its owner only, when missing).
// The data go first and the header after them, and a failed copy cuts the archive back to its
// earlier length, so no header ever names data that are not there. True with Result "Success";
// else False with "File not found" or "Error <number>, <description>".
bool BaR_Backup_File(const QString& ArchivePath, const QString& SourceFile, qint16 FileType, QString& Result);
// The same for a database file (kind 1), copied through the database engine first, so the entry is
// a consistent database even while another program writes to it. The temporary copies of killed
// runs ("Moravex.XXXXXX.tmp" beside the archive) are removed first. A path longer than the header's
// field is refused ("Error 7, ...").
bool BaR_Backup_Database(const QString& ArchivePath, const QString& DatabaseFile, QString& Result);
// Whether every entry of the archive is whole, from its first byte to its last: each a sound
// header (its mark, its place, a path) and all the data it names, and at least one of them. A
// run killed part-way, before archives were written under a temporary name, left one that is not.
bool BaR_IsWholeArchive(const QString& ArchivePath);
// The name a backup run gives the damaged archive "Moravex.<k>.mvb" it sets aside:
// "Moravex.<k>.damaged.mvb" for n 0, else "Moravex.<k>.damaged.<n>.mvb".
QString BaR_SetAsideArchiveName(const QString& number, int n);
// Whether a file name is one BaR_SetAsideArchiveName gives; the expiry passes these over.
bool BaR_IsSetAsideArchive(const QString& fileName);
