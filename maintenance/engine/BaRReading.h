#pragma once
// Reading backup archives back: the list of entries from their headers, and the copy of one
// entry's bytes into a file. The upgrade's safety archive is written and restored with them.
#include "BaRArchive.h"

#include <QList>
#include <QString>

// Reads every entry header of the archive into Entries (replacing what it held) and returns their
// number; 0 for a missing or unreadable archive. A damaged archive lists what it holds: the walk
// stops at a negative length, a header or an entry running past the end of the archive, or a
// position beyond 32 bits, and that last entry is the damaged one (*lastDamaged set); its bytes
// cannot be restored.
int BaR_ListEntries(const QString& ArchivePath, QList<BaRFileHeader>& Entries, bool* lastDamaged = nullptr);

// The backup folder of the current database ("BaR.cfg" beside it, else the default AppPath +
// "Backup"), as BaR_BackupFolder reads it; it may or may not end in "/".
QString BaR_GetBackupPath();
// The kind names of the restore screen: "Moravex Database", "AutoFill Document", "Related File",
// "Other File", and "Unknown" for any other value.
QString BaR_KindName(qint16 FileKind);
// Copies FileLength bytes from the 1-based StartPos of the archive into TargetPath, which then
// holds exactly those bytes. The copy is made beside the target and renamed over it when
// complete, so a failure leaves an existing target as it was. Logs its values while the
// maintenance log is open.
bool BaR_Restore_File(const QString& ArchivePath, const QString& TargetPath, qint32 StartPos,
                      qint32 FileLength);

// Appends the database file and then the Version file of DbFolder to the archive, both of kind 1.
// The result is the database file's: a missing Version file is left out silently.
bool BaR_BackupDatabaseFiles(const QString& archivePath);
// Puts every kind-1 entry of the archive back at its stored path; True when each one was.
bool BaR_RestoreDatabaseFiles(const QString& archivePath);
