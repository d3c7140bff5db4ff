#pragma once
// The backup settings of a database: one fixed record of 1283 bytes in "BaR.cfg" beside the
// database, read at the backup screen's start and at the program's exit, written when the backup
// screen closes. The database maintenance program reads it to find the backup folder.
//
//   offset  width  field
//        0    255  BackupPath      text, blank padded
//      255      4  KeepInterval    32-bit, interval code
//      259      4  KeepPeriods     32-bit
//      263      4  BackupInterval  32-bit, interval code
//      267      4  BackupPeriods   32-bit
//      271      2  BackupAllFiles  16-bit Boolean, -1 true (any non-zero reads as true)
//      273     10  LastBackup      text "mm-dd-yyyy", ten blanks for never
//      283   1000  Reserved        kept as read
//
// Integers are little-endian; texts are UTF-8 cut on a character boundary. Interval codes: 1 days,
// 2 weeks, 3 months, 4 years.
#include <QByteArray>
#include <QDate>
#include <QString>

inline constexpr int BaRConfigSize = 1283;
inline const QString BaRConfigFileName = QStringLiteral("BaR.cfg");
#include "DbLocate.h"  // VersionFileName: the one spelling (file names are case-sensitive)

namespace BaRInterval {
enum : int { Days = 1, Weeks = 2, Months = 3, Years = 4 };
}

struct BaRConfig {
    QString BackupPath; // as stored, blanks included: trim before use
    qint32 KeepInterval = BaRInterval::Days;
    qint32 KeepPeriods = 14;
    qint32 BackupInterval = BaRInterval::Days;
    qint32 BackupPeriods = 2;
    bool BackupAllFiles = true;
    QString LastBackup; // "mm-dd-yyyy"; blank means never
    QByteArray Reserved = QByteArray(1000, '\0');

    // The defaults: AppPath + "Backup", keep 14 days, a backup every 2 days, all files, never.
    static BaRConfig defaults();
    // The record's bytes, and the record read from bytes: a field the bytes do not wholly hold
    // keeps its default, so a short file yields what it has.
    QByteArray toBytes() const;
    static BaRConfig fromBytes(const QByteArray& bytes);
};

// DbFolder + "BaR.cfg".
QString BaR_ConfigPath();
// The folder a BackupPath names, up to a NUL and trimmed: a blank one is the program folder's "Backup" folder (the
// default) and a relative one lies below the program folder, so neither depends on the folder
// the program was started in nor lands in the file-system root. Without a trailing "/" added.
QString BaR_BackupFolder(const QString& backupPath);
// Defaults, then the file over them when it exists; never reports an error.
void BaR_LoadConfig(BaRConfig& record);
// Writes the record as the file's first 1283 bytes (bytes beyond them stay); false on any error.
bool BaR_SaveConfig(const BaRConfig& record);
// True when a backup should be offered at exit: no settings file, or no backup yet, or at least
// BackupPeriods whole units of BackupInterval since the last one. Any failure says not due.
bool BaR_IsBackupDue();

// Whole units of the interval code from a to b (negative when b is before a): days, days / 7,
// calendar months, calendar years. False in ok for a code outside 1 to 4.
int BaR_CountUnits(int intervalCode, const QDate& a, const QDate& b, bool* ok = nullptr);
// "mm-dd-yyyy", the form of LastBackup.
QString BaR_LastBackupText(const QDate& date);
