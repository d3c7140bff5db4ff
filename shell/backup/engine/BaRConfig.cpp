#include "BaRConfig.h"

#include "BaRBytes.h"
#include "Clock.h"
#include "DbValue.h"
#include "Globals.h"
#include "NoFollowFile.h"

#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>

namespace {
// The record's fields at their offsets; 1283 bytes in all.
const BaRBytes::Layout<BaRConfig>& layout()
{
    static const BaRBytes::Layout<BaRConfig> fields = {
        {0, 255, &BaRConfig::BackupPath},    {255, 4, &BaRConfig::KeepInterval},
        {259, 4, &BaRConfig::KeepPeriods},   {263, 4, &BaRConfig::BackupInterval},
        {267, 4, &BaRConfig::BackupPeriods}, {271, 2, &BaRConfig::BackupAllFiles},
        {273, 10, &BaRConfig::LastBackup},   {283, 1000, &BaRConfig::Reserved},
    };
    return fields;
}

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
    return BaRBytes::write(*this, BaRConfigSize, layout());
}

BaRConfig BaRConfig::fromBytes(const QByteArray& bytes)
{
    BaRConfig r = defaults();
    BaRBytes::read(r, bytes, layout());
    return r;
}

QString BaR_ConfigPath()
{
    return AddBackslash(DbFolder) + BaRConfigFileName;
}

QString BaR_BackupFolder(const QString& backupPath)
{
    // A NUL ends the name (a field padded with NUL, a file a crash left zeroed): no path holds one.
    const QString path = backupPath.left(backupPath.indexOf(QChar(0))).trimmed();
    if (path.isEmpty())
        return BaRConfig::defaults().BackupPath;
    return path.startsWith(u'/') ? path : AddBackslash(AppPath) + path;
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
    // Owner-only, like the database and the archives; never written through a link.
    NoFollowFile file;
    if (!file.openAt(BaR_ConfigPath(), NoFollowOpen::CreateReadWrite))
        return false;
    const QByteArray bytes = record.toBytes();
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        return false;
    if (info.st_nlink <= 1)
        return file.seek(0) && file.write(bytes) == bytes.size() && file.flush();
    // A hard link planted at the name shares its bytes with a file elsewhere: a new file takes the
    // name instead, with the bytes the old one held beyond the record.
    const QByteArray beyond = file.seek(BaRConfigSize) ? file.readAll() : QByteArray();
    file.close();
    QTemporaryFile fresh(BaR_ConfigPath() + QStringLiteral(".XXXXXX"));
    if (!fresh.open() || fresh.write(bytes + beyond) != bytes.size() + beyond.size() || !fresh.flush())
        return false;
    if (::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(BaR_ConfigPath()).constData()) != 0)
        return false;
    fresh.setAutoRemove(false);
    return true;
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
