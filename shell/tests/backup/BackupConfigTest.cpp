// The backup settings file byte for byte, its defaults and short files, and the due test.
#include "BaRConfig.h"
#include "BackupTestSupport.h"
#include "Clock.h"
#include "Globals.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTest;

namespace {
class BackupConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppPathForTests(m_dir.path());
        DbFolder = AddBackslash(m_dir.path()) + "db/";
        ASSERT_TRUE(QDir().mkpath(DbFolder));
    }
    void TearDown() override
    {
        Clock::reset();
        DbFolder.clear();
        SetAppPathForTests(QString());
    }
    QString cfg() const { return DbFolder + "BaR.cfg"; }

    QTemporaryDir m_dir;
};

TEST_F(BackupConfigTest, WithoutAFileTheDefaultsHoldAndABackupIsDue)
{
    BaRConfig r;
    r.KeepPeriods = 99;
    BaR_LoadConfig(r);
    EXPECT_EQ(r.BackupPath, AppPath + "Backup");
    EXPECT_EQ(r.KeepInterval, 1);
    EXPECT_EQ(r.KeepPeriods, 14);
    EXPECT_EQ(r.BackupInterval, 1);
    EXPECT_EQ(r.BackupPeriods, 2);
    EXPECT_TRUE(r.BackupAllFiles);
    EXPECT_TRUE(r.LastBackup.trimmed().isEmpty());
    EXPECT_EQ(r.Reserved, QByteArray(1000, '\0'));
    EXPECT_TRUE(BaR_IsBackupDue());
}

TEST_F(BackupConfigTest, TheFileHoldsEachFieldAtItsOffset)
{
    BaRConfig r;
    r.BackupPath = "/srv/backups/";
    r.KeepInterval = 2;
    r.KeepPeriods = 300;
    r.BackupInterval = 3;
    r.BackupPeriods = -5;
    r.BackupAllFiles = true;
    r.LastBackup = "03-10-2008";
    r.Reserved = QByteArray(1000, '\0');
    r.Reserved[0] = 'R';
    r.Reserved[999] = '\x7f';
    ASSERT_TRUE(BaR_SaveConfig(r));
    const QByteArray b = readAll(cfg());
    ASSERT_EQ(b.size(), 1283);
    EXPECT_EQ(b.left(13), QByteArray("/srv/backups/"));
    EXPECT_EQ(b.mid(13, 242), QByteArray(242, ' '));
    EXPECT_EQ(hexAt(b, 255, 4), "02 00 00 00");
    EXPECT_EQ(hexAt(b, 259, 4), "2c 01 00 00");
    EXPECT_EQ(hexAt(b, 263, 4), "03 00 00 00");
    EXPECT_EQ(hexAt(b, 267, 4), "fb ff ff ff");
    EXPECT_EQ(hexAt(b, 271, 2), "ff ff");
    EXPECT_EQ(b.mid(273, 10), QByteArray("03-10-2008"));
    EXPECT_EQ(hexAt(b, 283, 1), "52");
    EXPECT_EQ(b.mid(284, 998), QByteArray(998, '\0'));
    EXPECT_EQ(hexAt(b, 1282, 1), "7f");

    r.BackupAllFiles = false;
    r.LastBackup.clear();
    ASSERT_TRUE(BaR_SaveConfig(r));
    const QByteArray c = readAll(cfg());
    EXPECT_EQ(hexAt(c, 271, 2), "00 00");
    EXPECT_EQ(c.mid(273, 10), QByteArray(10, ' '));
}

TEST_F(BackupConfigTest, SavingAndLoadingGivesBackEveryFieldAndKeepsBytesBeyondTheRecord)
{
    QByteArray tail("extra bytes after the record");
    ASSERT_TRUE(writeAll(cfg(), QByteArray(1283, 'x') + tail));
    BaRConfig r;
    r.BackupPath = QString::fromUtf8("/home/zoë/Backup/");
    r.KeepInterval = 4;
    r.KeepPeriods = 1;
    r.BackupInterval = 2;
    r.BackupPeriods = 7;
    r.BackupAllFiles = false;
    r.LastBackup = "12-31-2007";
    for (int i = 0; i < 1000; ++i)
        r.Reserved[i] = static_cast<char>(i % 256);
    ASSERT_TRUE(BaR_SaveConfig(r));
    EXPECT_EQ(readAll(cfg()).mid(1283), tail);

    BaRConfig back;
    BaR_LoadConfig(back);
    EXPECT_EQ(back.BackupPath.trimmed(), r.BackupPath);
    EXPECT_EQ(back.KeepInterval, 4);
    EXPECT_EQ(back.KeepPeriods, 1);
    EXPECT_EQ(back.BackupInterval, 2);
    EXPECT_EQ(back.BackupPeriods, 7);
    EXPECT_FALSE(back.BackupAllFiles);
    EXPECT_EQ(back.LastBackup, "12-31-2007");
    EXPECT_EQ(back.Reserved, r.Reserved);
    EXPECT_EQ(back.toBytes(), r.toBytes());
}

TEST_F(BackupConfigTest, AnyNonZeroBooleanReadsAsTrue)
{
    QByteArray b = BaRConfig::defaults().toBytes();
    b[271] = 1;
    b[272] = 0;
    EXPECT_TRUE(BaRConfig::fromBytes(b).BackupAllFiles);
    b[271] = 0;
    EXPECT_FALSE(BaRConfig::fromBytes(b).BackupAllFiles);
}

TEST_F(BackupConfigTest, AShortFileGivesTheFieldsItHoldsAndDefaultsTheRest)
{
    BaRConfig r = BaRConfig::defaults();
    r.BackupPath = "/short/";
    r.KeepPeriods = 30;
    r.LastBackup = "01-02-2003";
    ASSERT_TRUE(writeAll(cfg(), r.toBytes().left(275))); // ends inside LastBackup
    BaRConfig back;
    BaR_LoadConfig(back);
    EXPECT_EQ(back.BackupPath.trimmed(), "/short/");
    EXPECT_EQ(back.KeepPeriods, 30);
    EXPECT_TRUE(back.BackupAllFiles);
    EXPECT_TRUE(back.LastBackup.trimmed().isEmpty());
    EXPECT_EQ(back.Reserved, QByteArray(1000, '\0'));

    ASSERT_TRUE(writeAll(cfg(), QByteArray()));
    BaR_LoadConfig(back);
    EXPECT_EQ(back.BackupPath, AppPath + "Backup");
}

TEST_F(BackupConfigTest, TextsAreCutOnACharacterBoundaryAndOldCodePageTextReads)
{
    BaRConfig r;
    r.BackupPath = QString(254, 'a') + QString::fromUtf8("é"); // the two bytes of é do not fit
    r.LastBackup = "12-31-2007 and more";
    const QByteArray b = r.toBytes();
    EXPECT_EQ(b.left(255), QByteArray(254, 'a') + ' ');
    EXPECT_EQ(b.mid(273, 10), QByteArray("12-31-2007"));
    EXPECT_EQ(BaRConfig::fromBytes(b).BackupPath.trimmed(), QString(254, 'a'));

    QByteArray old = b;
    old.replace(0, 255, QByteArray("C:\\Sauvegard\xe9") + QByteArray(242, ' '));
    EXPECT_EQ(BaRConfig::fromBytes(old).BackupPath.trimmed(), QString::fromUtf8("C:\\Sauvegardé"));
}

TEST_F(BackupConfigTest, TheDueTestCountsWholeUnitsOfTheSchedule)
{
    struct Case {
        const char* last;
        int interval, periods;
        QDate today;
        bool due;
    } cases[] = {
        {"", 0, 2, QDate(2008, 3, 11), true}, // blank decides before the unit
        {"03-10-2008", 1, 2, QDate(2008, 3, 11), false},
        {"03-10-2008", 1, 2, QDate(2008, 3, 12), true},
        {"03-01-2008", 2, 1, QDate(2008, 3, 7), false}, // 6 days: no whole week
        {"03-01-2008", 2, 1, QDate(2008, 3, 8), true},
        {"01-31-2008", 3, 1, QDate(2008, 2, 1), true}, // calendar months
        {"01-01-2008", 3, 1, QDate(2008, 1, 31), false},
        {"12-31-2007", 4, 1, QDate(2008, 1, 1), true}, // calendar years
        {"01-01-2008", 4, 1, QDate(2008, 12, 31), false},
        {"03-10-2008", 1, 0, QDate(2008, 3, 10), true},  // periods 0: every exit
        {"03-20-2008", 1, 2, QDate(2008, 3, 10), false}, // clock set back
        {"03-20-2008", 1, -20, QDate(2008, 3, 10), true},
        {"not a date", 1, 2, QDate(2008, 3, 10), false},
        {"03-10-2008", 5, 2, QDate(2009, 3, 10), false}, // no unit to count in
        {"03-10-2008", 0, 2, QDate(2009, 3, 10), false},
    };
    for (const Case& c : cases) {
        BaRConfig r = BaRConfig::defaults();
        r.LastBackup = c.last;
        r.BackupInterval = c.interval;
        r.BackupPeriods = c.periods;
        r.KeepInterval = 99; // the keep period plays no part
        r.KeepPeriods = -1;
        ASSERT_TRUE(BaR_SaveConfig(r));
        Clock::setToday(c.today);
        EXPECT_EQ(BaR_IsBackupDue(), c.due) << c.last << " interval " << c.interval << " periods "
                                            << c.periods << " on " << c.today.toString().toStdString();
    }
}

TEST_F(BackupConfigTest, UnitsAreCountedInWholeCalendarUnitsEitherWay)
{
    const QDate a(2008, 1, 31);
    EXPECT_EQ(BaR_CountUnits(1, a, QDate(2008, 3, 1)), 30);
    EXPECT_EQ(BaR_CountUnits(2, a, QDate(2008, 2, 13)), 1);
    EXPECT_EQ(BaR_CountUnits(2, a, QDate(2008, 1, 18)), -1);
    EXPECT_EQ(BaR_CountUnits(2, a, QDate(2008, 1, 25)), 0);
    EXPECT_EQ(BaR_CountUnits(3, a, QDate(2007, 12, 1)), -1);
    EXPECT_EQ(BaR_CountUnits(4, a, QDate(2010, 1, 1)), 2);
    bool ok = true;
    EXPECT_EQ(BaR_CountUnits(7, a, a, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(BaR_LastBackupText(QDate(2008, 3, 9)), "03-09-2008");
}
} // namespace
