#pragma once
// Reading backup archives back: the list of entries from their headers, and the copy of one
// entry's bytes into a file. The upgrade's safety archive is written and restored with them.
#include "BaRArchive.h"

#include <QList>
#include <QString>

// Reads every entry header of the archive into Entries (replacing what it held) and returns their
// number; 0 for a missing, unreadable or damaged archive (a header whose length would lead the
// walk backwards or beyond 32-bit positions).
int BaR_ListEntries(const QString& ArchivePath, QList<BaRFileHeader>& Entries);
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
