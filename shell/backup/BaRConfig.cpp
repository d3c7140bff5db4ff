#include "BaRConfig.h"

#include "BaRBytes.h"
#include "Clock.h"
#include "DbValue.h"
#include "Globals.h"

#include <QFile>

namespace {
enum Offset : int {
    BackupPathAt = 0,
    KeepIntervalAt = 255,
    KeepPeriodsAt = 259,
    BackupIntervalAt = 263,
    BackupPeriodsAt = 267,
    BackupAllFilesAt = 271,
    LastBackupAt = 273,
    ReservedAt = 283,
};
constexpr int PathWidth = 255;
constexpr int DateWidth = 10;
constexpr int ReservedWidth = 1000;

bool readFile(QByteArray& bytes)
{
    QFile file(BaR_ConfigPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.read(BaRConfigSize);
    return file.error() == QFileDevice::NoError;
}
} // namespace

BaRConfig BaRConfig::defaults()
{
    BaRConfig record;
    record.BackupPath = AppPath + QStringLiteral("Backup");
    return record;
}

QByteArray BaRConfig::toBytes() const
{
    using namespace BaRBytes;
    QByteArray bytes(BaRConfigSize, '\0');
    putText(bytes, BackupPathAt, PathWidth, BackupPath);
    putInt32(bytes, KeepIntervalAt, KeepInterval);
    putInt32(bytes, KeepPeriodsAt, KeepPeriods);
    putInt32(bytes, BackupIntervalAt, BackupInterval);
    putInt32(bytes, BackupPeriodsAt, BackupPeriods);
    putInt16(bytes, BackupAllFilesAt, BackupAllFiles ? -1 : 0);
    putText(bytes, LastBackupAt, DateWidth, LastBackup);
    bytes.replace(ReservedAt, ReservedWidth, Reserved.leftJustified(ReservedWidth, '\0', true));
    return bytes;
}

BaRConfig BaRConfig::fromBytes(const QByteArray& bytes)
{
    using namespace BaRBytes;
    BaRConfig r = defaults();
    if (holds(bytes, BackupPathAt, PathWidth))
        r.BackupPath = textAt(bytes, BackupPathAt, PathWidth);
    if (holds(bytes, KeepIntervalAt, 4))
        r.KeepInterval = int32At(bytes, KeepIntervalAt);
    if (holds(bytes, KeepPeriodsAt, 4))
        r.KeepPeriods = int32At(bytes, KeepPeriodsAt);
    if (holds(bytes, BackupIntervalAt, 4))
        r.BackupInterval = int32At(bytes, BackupIntervalAt);
    if (holds(bytes, BackupPeriodsAt, 4))
        r.BackupPeriods = int32At(bytes, BackupPeriodsAt);
    if (holds(bytes, BackupAllFilesAt, 2))
        r.BackupAllFiles = int16At(bytes, BackupAllFilesAt) != 0;
    if (holds(bytes, LastBackupAt, DateWidth))
        r.LastBackup = textAt(bytes, LastBackupAt, DateWidth);
    if (holds(bytes, ReservedAt, ReservedWidth))
        r.Reserved = bytes.mid(ReservedAt, ReservedWidth);
    return r;
}

QString BaR_ConfigPath()
{
    return AddBackslash(DbFolder) + BaRConfigFileName;
}

void BaR_LoadConfig(BaRConfig& record)
{
    record = BaRConfig::defaults();
    QByteArray bytes;
    if (FileExists(BaR_ConfigPath()) && readFile(bytes))
        record = BaRConfig::fromBytes(bytes);
}

bool BaR_SaveConfig(const BaRConfig& record)
{
    QFile file(BaR_ConfigPath());
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = record.toBytes();
    return file.seek(0) && file.write(bytes) == bytes.size() && file.flush();
}

bool BaR_IsBackupDue()
{
    if (!FileExists(BaR_ConfigPath()))
        return true;
    QByteArray bytes;
    if (!readFile(bytes))
        return false;
    const BaRConfig record = BaRConfig::fromBytes(bytes);
    const QString last = record.LastBackup.trimmed();
    if (last.isEmpty())
        return true;
    const QDate lastDate = db_ParseDate(last);
    if (!lastDate.isValid())
        return false;
    bool ok = false;
    const int units = BaR_CountUnits(record.BackupInterval, lastDate, Clock::today(), &ok);
    return ok && units >= record.BackupPeriods;
}

int BaR_CountUnits(int intervalCode, const QDate& a, const QDate& b, bool* ok)
{
    if (ok)
        *ok = true;
    switch (intervalCode) {
    case BaRInterval::Days:
        return static_cast<int>(a.daysTo(b));
    case BaRInterval::Weeks:
        return static_cast<int>(a.daysTo(b) / 7);
    case BaRInterval::Months:
        return (12 * b.year() + b.month()) - (12 * a.year() + a.month());
    case BaRInterval::Years:
        return b.year() - a.year();
    default:
        break;
    }
    if (ok)
        *ok = false;
    return 0;
}

QString BaR_LastBackupText(const QDate& date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}
