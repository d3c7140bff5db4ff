// A whole backup run on a real database: its log rows, the archive it writes, related files,
// failures by kind, archive numbering and the expiry of old archives.
#include "BackupRun.h"
#include "BaRArchive.h"
#include "BackupTestSupport.h"
#include "Clock.h"
#include "Connection.h"
#include "Database.h"
#include "Globals.h"
#include "Leftovers.h"
#include "TestDatabase.h"

#include <QDir>
#include <algorithm>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BackupTest;

namespace {
struct Row {
    int icon;
    QString result, action;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << "(" << r.icon << ", \"" << r.result.toStdString() << "\", \"" << r.action.toStdString()
              << "\")";
}

class BackupRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isOpen()) << m_db.error().toStdString();
        m_config = BaRConfig::defaults();
        m_config.BackupPath = AppPath + "Backup/";
        m_config.BackupAllFiles = false;
        Clock::setToday(QDate::currentDate());
    }
    void TearDown() override { Clock::reset(); }

    BackupRunResult run()
    {
        m_rows.clear();
        return RunBackupSteps(m_config, [this](int icon, const QString& r, const QString& a) {
            m_rows.push_back({icon, r, a});
        });
    }
    QString backupFolder() const { return AppPath + "Backup/"; }
    // An archive of an earlier run, with one whole entry.
    void wholeArchive(const QString& path) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QString result;
        ASSERT_TRUE(BaR_Backup_File(path, DbFolder + "Version", BaRFileKind::Database, result))
            << result.toStdString();
    }
    QStringList archives() const
    {
        return QDir(backupFolder()).entryList({"Moravex.*.mvb"}, QDir::Files, QDir::Name);
    }
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString p = AppPath + "Files/" + name;
        EXPECT_TRUE(writeAll(p, bytes));
        return p;
    }

    TestDatabase m_db;
    BaRConfig m_config;
    std::vector<Row> m_rows;
};

TEST_F(BackupRunTest, ARunWritesTheThreeDatabaseFilesAndLogsEveryStep)
{
    ASSERT_TRUE(BaR_SaveConfig(m_config));
    const BackupRunResult r = run();
    const QString archive = backupFolder() + "Moravex.0.mvb";
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.archivePath, archive);
    const std::vector<Row> expected = {
        {1, "", "Testing destination directory"},  {2, "Success", backupFolder()},
        {1, "", "Found 3 files to back up"},       {1, "", "Backing up to file " + archive},
        {1, "", "Backing up database files"},      {2, "Success", DbFile},
        {2, "Success", DbFolder + "Version"},      {2, "Success", DbFolder + "BaR.cfg"},
        {1, "", "Backing up related files"},       {1, "", "Removing expired backups"},
        {2, "Success", "Removed 0 expired files"}, {2, "Success", "The backup was completed successfully."},
    };
    EXPECT_EQ(m_rows, expected);
    EXPECT_EQ(m_config.LastBackup, BaR_LastBackupText(Clock::today()));
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + "test.mvb"));

    const QList<Entry> entries = walk(readAll(archive));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].header.SourcePath.trimmed(), DbFile);
    EXPECT_EQ(entries[1].header.SourcePath.trimmed(), DbFolder + "Version");
    EXPECT_EQ(entries[1].data, QByteArray("9\r\n"));
    EXPECT_EQ(entries[2].header.SourcePath.trimmed(), DbFolder + "BaR.cfg");
    EXPECT_EQ(entries[2].data.size(), 1283);
    for (const Entry& e : entries)
        EXPECT_EQ(e.header.FileType, 1);

    // The archived database is a database, with the program's rows in it.
    const QString copy = AppPath + "restored.mdb";
    ASSERT_TRUE(writeAll(copy, entries[0].data));
    Connection c;
    ASSERT_TRUE(c.open(copy, Connection::NoInUseLock));
    EXPECT_EQ(c.getResult("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(c.getResult("SELECT Count(*) FROM Configuration").toInt(), 1);
}

// A settings file edited by hand may hold a blank or a relative folder: the archives go to the
// program folder's Backup folder, or below the program folder, whatever folder the program was
// started in, and never to the file-system root.
TEST_F(BackupRunTest, ABlankOrRelativeBackupFolderLiesInTheProgramFolder)
{
    const QByteArray nuls(255, '\0');
    const struct {
        QByteArray stored; // the folder field as the settings file holds it
        QString folder;    // below AppPath
    } cases[] = {
        {"", "Backup/"},
        {"          ", "Backup/"},
        {"Archives", "Archives/"},
        {"  Archives/Weekly/  ", "Archives/Weekly/"},
        {"./Kept", "./Kept/"},
        // Filled with NUL bytes (a file a crash left zeroed, a writer that pads with NUL): nothing
        // from the first NUL on is part of a name.
        {nuls, "Backup/"},
        {"Archives" + nuls.left(247), "Archives/"},
        {(AppPath + "Kept/").toUtf8() + '\0' + "junk", "Kept/"},
    };
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.left(c.stored.indexOf('\0')).toStdString() + (c.stored.contains('\0') ? "<NUL>..." : ""));
        const QString folder = AppPath + c.folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        QByteArray record = BaRConfig::defaults().toBytes();
        record.replace(0, 255, c.stored.leftJustified(255, ' '));
        m_config.BackupPath = BaRConfig::fromBytes(record).BackupPath;
        EXPECT_EQ(AddBackslash(BaR_BackupFolder(m_config.BackupPath)), folder);
        const BackupRunResult r = run();
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(QFileInfo(r.archivePath).absolutePath(), QFileInfo(folder).absolutePath());
        EXPECT_TRUE(BaR_IsWholeArchive(r.archivePath));
        EXPECT_EQ(m_rows.at(1), (Row{2, "Success", folder}));
        EXPECT_FALSE(QFileInfo::exists("/Moravex.0.mvb"));
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "nothing in the folder the program started in";
        QFile::remove(r.archivePath);
    }
    // A full path is taken as it stands.
    EXPECT_EQ(BaR_BackupFolder("  /srv/backups/  "), "/srv/backups/");
    ASSERT_TRUE(QDir::setCurrent(started));
}

TEST_F(BackupRunTest, AMissingSettingsFileMarksOnlyItsOwnRow)
{
    QFile::remove(DbFolder + "BaR.cfg");
    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(m_rows.at(7), (Row{3, "File not found", DbFolder + "BaR.cfg"}));
    EXPECT_EQ(m_rows.back(), (Row{2, "Success", "The backup was completed successfully."}));
    EXPECT_EQ(walk(readAll(r.archivePath)).size(), 2);
}

TEST_F(BackupRunTest, AnUnwritableDestinationStopsTheRunBeforeAnyArchive)
{
    m_config.BackupPath = AppPath + "NoSuchFolder/";
    m_config.LastBackup = "01-01-2001";
    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 0);
    const std::vector<Row> expected = {
        {1, "", "Testing destination directory"},
        {4, "Failed", "Error opening test file in " + AppPath + "NoSuchFolder/"},
    };
    EXPECT_EQ(m_rows, expected);
    EXPECT_EQ(m_config.LastBackup, "01-01-2001");
    EXPECT_TRUE(archives().isEmpty());
}

TEST_F(BackupRunTest, AMissingDatabaseFailsTheRunAndSkipsTheExpiry)
{
    wholeArchive(backupFolder() + "Moravex.0.mvb");
    ASSERT_TRUE(setModified(backupFolder() + "Moravex.0.mvb", QDateTime::currentDateTime().addYears(-3)));
    db_Close();
    const QString realFile = DbFile;
    DbFile = DbFolder + "Gone.mdb";
    const BackupRunResult r = run();
    DbFile = realFile;
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(m_rows.at(5), (Row{4, "File not found", DbFolder + "Gone.mdb"}));
    EXPECT_EQ(m_rows.back(), (Row{4, "Failed", "The database backup has failed."}));
    for (const Row& row : m_rows)
        EXPECT_NE(row.action, "Removing expired backups");
    EXPECT_TRUE(m_config.LastBackup.trimmed().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + "Moravex.0.mvb"));
}

TEST_F(BackupRunTest, TheArchiveTakesTheSmallestFreeNumber)
{
    wholeArchive(backupFolder() + "Moravex.0.mvb");
    wholeArchive(backupFolder() + "Moravex.2.mvb");
    EXPECT_EQ(BaR_NextArchivePath(backupFolder()), backupFolder() + "Moravex.1.mvb");
    EXPECT_EQ(run().archivePath, backupFolder() + "Moravex.1.mvb");
    EXPECT_EQ(BaR_NextArchivePath(backupFolder()), backupFolder() + "Moravex.3.mvb");
}

TEST_F(BackupRunTest, RelatedFilesAreArchivedByKindAndAMissingOneOnlyWarns)
{
    const QString doc = file("letter.doc", patterned(300, 4));
    const QString pic = file("front.jpg", patterned(120000, 5));
    const QString gone = AppPath + "Files/gone.pdf";
    ASSERT_TRUE(db_Execute("INSERT INTO Doc (IdDoc, FilePath) VALUES (1, NULL), (2, ?)", {doc}));
    ASSERT_TRUE(
        db_Execute("INSERT INTO FileObject (IdFileObject, FilePath) VALUES (3, ?), (4, ?)", {gone, pic}));
    m_config.BackupAllFiles = true;
    EXPECT_EQ(GatherRelatedFiles(), QStringList({"[d]" + doc, "[f]" + gone, "[f]" + pic}));

    int yields = 0;
    m_rows.clear();
    const BackupRunResult r = RunBackupSteps(
        m_config,
        [this](int i, const QString& t, const QString& a) {
            m_rows.push_back({i, t, a});
        },
        [&] { ++yields; });
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(m_rows.at(2), (Row{1, "", "Found 6 files to back up"}));
    EXPECT_EQ(m_rows.at(9), (Row{2, "Success", doc}));
    EXPECT_EQ(m_rows.at(10), (Row{3, "File not found", gone}));
    EXPECT_EQ(m_rows.at(11), (Row{2, "Success", pic})); // a later success does not restore the status
    EXPECT_EQ(m_rows.back(),
              (Row{3, "Warning", "The backup was partially completed (database backup was OK)."}));
    EXPECT_EQ(m_config.LastBackup, BaR_LastBackupText(Clock::today()));

    const QList<Entry> entries = walk(readAll(r.archivePath));
    ASSERT_EQ(entries.size(), 4); // no settings file yet, and the missing linked file
    EXPECT_EQ(entries[2].header.FileType, 2);
    EXPECT_EQ(entries[2].data, patterned(300, 4));
    EXPECT_EQ(entries[3].header.FileType, 3);
    EXPECT_EQ(entries[3].data, patterned(120000, 5));
}

TEST_F(BackupRunTest, RelatedFilesAreArchivedUnderTheirCanonicalPathAndATooLongOneIsRefused)
{
    const QString pic = file("front.jpg", patterned(50, 6));
    ASSERT_TRUE(QFile::link(pic, AppPath + "Files/link.jpg"));
    // Deeper than the header's field holds; each folder within the system's limit.
    QString deep = AppPath + "Files/";
    for (int i = 0; i < 3; ++i)
        deep += QString(100, QChar('a' + i)) + "/";
    ASSERT_TRUE(QDir().mkpath(deep));
    deep += "plan.pdf";
    ASSERT_TRUE(writeAll(deep, "plan"));
    const QString typedRelative = "Files/../Files/front.jpg"; // as typed, from the program folder
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(AppPath));
    ASSERT_TRUE(db_Execute("INSERT INTO FileObject (IdFileObject, FilePath) VALUES (1, ?), (2, ?), (3, ?)",
                           {typedRelative, AppPath + "Files/link.jpg", deep}));
    m_config.BackupAllFiles = true;
    const BackupRunResult r = run();
    QDir::setCurrent(previous);

    const QString canonical = QFileInfo(pic).canonicalFilePath();
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(m_rows.at(9), (Row{2, "Success", canonical}));
    EXPECT_EQ(m_rows.at(10), (Row{2, "Success", canonical}));
    EXPECT_EQ(m_rows.at(11), (Row{3, "Error 7, the path is longer than 260 bytes", QFileInfo(deep).canonicalFilePath()}));
    const QList<Entry> entries = walk(readAll(r.archivePath));
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[2].header.SourcePath.trimmed(), canonical);
    EXPECT_EQ(entries[3].header.SourcePath.trimmed(), canonical);
    EXPECT_EQ(entries[3].data, patterned(50, 6));
}

TEST_F(BackupRunTest, AFailedVersionFileMakesTheRunAWarning)
{
    QFile::remove(DbFolder + "Version");
    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(m_rows.at(6), (Row{3, "File not found", DbFolder + "Version"}));
    EXPECT_FALSE(m_config.LastBackup.trimmed().isEmpty());
}

TEST_F(BackupRunTest, OldArchivesExpireByTheKeepPeriod)
{
    struct Case {
        int interval, periods;
        QDate today;
        int daysOld; // before today, or a calendar date when set below
        QDate dated;
        bool removed;
    } cases[] = {
        {2, 2, QDate(2008, 3, 20), 13, {}, false}, // one whole week
        {2, 2, QDate(2008, 3, 20), 14, {}, true},
        {1, 14, QDate(2008, 3, 20), 13, {}, false},
        {1, 14, QDate(2008, 3, 20), 14, {}, true},
        {3, 0, QDate(2008, 3, 20), 1, {}, true}, // 0: one day, whatever the unit
        {3, 0, QDate(2008, 3, 20), 0, {}, false},
        {3, 1, QDate(2008, 3, 1), 0, QDate(2008, 2, 29), true},
        {3, 1, QDate(2008, 3, 31), 0, QDate(2008, 3, 1), false},
        {4, 1, QDate(2008, 1, 1), 0, QDate(2007, 12, 31), true}, // calendar years
        {9, 1, QDate(2008, 1, 1), 0, QDate(2007, 12, 31), true}, // an unknown code counts years
        {9, 1, QDate(2008, 12, 31), 0, QDate(2008, 1, 1), false},
        {1, -3, QDate(2008, 3, 20), 0, {}, false}, // below 0: one day, never today's
        {1, 2, QDate(2008, 3, 20), -5, {}, false}, // dated after today
    };
    for (const Case& c : cases) {
        const QString old = backupFolder() + "Moravex.7.mvb";
        ASSERT_TRUE(writeAll(old, "old"));
        const QDate dated = c.dated.isValid() ? c.dated : c.today.addDays(-c.daysOld);
        ASSERT_TRUE(setModified(old, QDateTime(dated, QTime(12, 0))));
        ASSERT_TRUE(writeAll(backupFolder() + "unrelated.mvb", "x"));
        ASSERT_TRUE(
            setModified(backupFolder() + "unrelated.mvb", QDateTime(QDate(1999, 1, 1), QTime(12, 0))));
        Clock::setToday(c.today);
        m_config.KeepInterval = c.interval;
        m_config.KeepPeriods = c.periods;
        EXPECT_EQ(RemoveExpiredBackups(m_config), c.removed ? 1 : 0)
            << c.interval << "/" << c.periods << " dated " << dated.toString().toStdString();
        EXPECT_EQ(QFileInfo::exists(old), !c.removed);
        EXPECT_TRUE(QFileInfo::exists(backupFolder() + "unrelated.mvb"));
        QFile::remove(old);
    }
}

TEST_F(BackupRunTest, TheArchiveJustWrittenSurvivesItsOwnExpiry)
{
    // A clock that runs ahead of the files' dates must not remove the new archive.
    Clock::setToday(QDate::currentDate().addYears(5));
    m_config.KeepInterval = 1;
    m_config.KeepPeriods = 1;
    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(QFileInfo::exists(r.archivePath));
    const QString older = backupFolder() + "Moravex.0.mvb";
    EXPECT_EQ(r.archivePath, older);
    const BackupRunResult second = run();
    EXPECT_TRUE(QFileInfo::exists(second.archivePath));
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_EQ(m_rows.at(m_rows.size() - 2), (Row{2, "Success", "Removed 1 expired files"}));
}
} // namespace

namespace {
// A backup folder is a place others may write: no link found there may make the backup write,
// truncate or change the permissions of a file elsewhere.
class BackupLinkTest : public BackupRunTest {
protected:
    QString outside(const QString& name, const QByteArray& bytes) const
    {
        const QString p = m_elsewhere.filePath(name);
        EXPECT_TRUE(writeAll(p, bytes));
        QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return p;
    }
    QTemporaryDir m_elsewhere;
};

TEST_F(BackupLinkTest, ATestFileThatIsALinkLeavesItsTargetWhole)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString target = outside("precious.txt", "keep me");
    ASSERT_TRUE(QFile::link(target, backupFolder() + "test.mvb"));
    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(readAll(target), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(backupFolder() + "test.mvb").isSymLink());
}

TEST_F(BackupLinkTest, ADanglingLinkNamedLikeTheNextArchiveIsPassedOver)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString target = m_elsewhere.filePath("stolen.mvb");
    ASSERT_TRUE(QFile::link(target, backupFolder() + "Moravex.0.mvb"));
    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.archivePath, backupFolder() + "Moravex.1.mvb");
    EXPECT_FALSE(QFileInfo::exists(target)) << "nothing was written through the link";
    EXPECT_GE(walk(readAll(r.archivePath)).size(), 2) << "the database and its Version file";
    // And an archive opened by name refuses a link at that name outright.
    QString result;
    EXPECT_FALSE(BaR_Backup_File(backupFolder() + "Moravex.0.mvb", DbFolder + "Version", 1, result));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(BackupLinkTest, AnExpiredArchiveThatIsALinkGoesAsALink)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString target = outside("old.mvb", "not an archive of ours");
    ASSERT_TRUE(QFile::link(target, backupFolder() + "Moravex.7.mvb"));
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    m_config.KeepPeriods = 1;
    Clock::setToday(QDate::currentDate().addDays(5));
    run();
    EXPECT_FALSE(QFileInfo(backupFolder() + "Moravex.7.mvb").isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("not an archive of ours"));
    EXPECT_EQ(QFile::permissions(target) & QFileDevice::WriteOwner, QFileDevice::Permissions())
        << "the target's permissions are as they were";
}

TEST_F(BackupLinkTest, WhatKilledRunsLeftInTheBackupFolderIsCleanedAtTheNextRun)
{
    const QString f = backupFolder();
    ASSERT_TRUE(QDir().mkpath(f));
    const QByteArray copy = patterned(4096, 1);
    const QStringList leftovers{"Moravex.Ab3dEf.tmp", "Moravex.Ab3dEf.tmp-journal", "Moravex.0.mvb",
                                "Moravex.1.mvb"};
    for (const QString& name : leftovers)
        ASSERT_TRUE(writeAll(f + name, name.endsWith(".mvb") && name != "Moravex.0.mvb" ? QByteArray() : copy));
    wholeArchive(f + "Moravex.2.mvb");
    // Names the runs never make, links, and a copy a running backup holds all stay.
    const QStringList others{"Moravex.Ab3dE.tmp", "Moravex.Ab3dEf.tmp.keep", "Moravex.x.mvb", "moravex.3.mvb"};
    for (const QString& name : others)
        ASSERT_TRUE(writeAll(f + name, copy));
    const QString target = outside("mine.tmp", "keep me");
    ASSERT_TRUE(QFile::link(target, f + "Moravex.Zz9zZz.tmp"));
    const QString emptyTarget = outside("empty.mvb", "");
    ASSERT_TRUE(QFile::link(emptyTarget, f + "Moravex.5.mvb"));
    QFile held(f + "Moravex.Held01.tmp");
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    const LeftoverGuard holding(held.handle());

    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.archivePath, f + "Moravex.0.mvb");
    EXPECT_TRUE(BaR_IsWholeArchive(r.archivePath));
    const QStringList entries = QDir(f).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : leftovers.mid(0, 2) + QStringList{"Moravex.1.mvb"})
        EXPECT_FALSE(entries.contains(name)) << name.toStdString();
    for (const QString& name : others + QStringList{"Moravex.2.mvb", "Moravex.Held01.tmp"})
        EXPECT_TRUE(entries.contains(name)) << name.toStdString();
    // Numbered files that do not read as archives are set aside, not deleted.
    EXPECT_EQ(readAll(f + "Moravex.0.damaged.mvb"), copy);
    EXPECT_TRUE(QFileInfo::exists(f + "Moravex.1.damaged.mvb"));
    EXPECT_TRUE(QFileInfo(f + "Moravex.Zz9zZz.tmp").isSymLink());
    EXPECT_TRUE(QFileInfo(f + "Moravex.5.mvb").isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo::exists(emptyTarget));
}

// An archive whose last entry is cut short (a header of zeros, data that stop early, or a copy
// of a whole run's archive cut in its Version entry) is set aside at the next run under a name
// that says so, byte for byte, and logged; only the unfinished archive under its temporary name
// goes. The set-aside archive outlives any keep period.
TEST_F(BackupLinkTest, AnArchiveCutInItsLastEntryIsSetAsideNeverDeleted)
{
    const QString f = backupFolder();
    const BackupRunResult earlier = run();
    ASSERT_EQ(earlier.archivePath, f + "Moravex.0.mvb");
    ASSERT_EQ(walk(readAll(earlier.archivePath)).size(), 2) << "the database and its Version file";
    const QByteArray whole0 = readAll(earlier.archivePath);
    const QByteArray cut0 = whole0.left(whole0.size() - 10);
    ASSERT_TRUE(writeAll(f + "Moravex.0.mvb", cut0));
    wholeArchive(f + "Moravex.1.mvb");
    const QByteArray first = readAll(f + "Moravex.1.mvb");
    ASSERT_TRUE(writeAll(f + "Moravex.1.mvb", first + QByteArray(BaRHeaderSize + 40, '\0')));
    wholeArchive(f + "Moravex.2.mvb");
    wholeArchive(f + "Moravex.3.mvb");
    const QByteArray two = readAll(f + "Moravex.3.mvb");
    ASSERT_TRUE(writeAll(f + "Moravex.3.mvb", two.left(two.size() - 3)));
    // A name already taken by an earlier set-aside archive is not replaced.
    ASSERT_TRUE(writeAll(f + "Moravex.3.damaged.mvb", "set aside before"));
    ASSERT_TRUE(writeAll(f + "Moravex.Ab3dEf.mvb.part", first));
    QFile held(f + "Moravex.Held01.mvb.part");
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    const LeftoverGuard holding(held.handle());

    const BackupRunResult r = run();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.archivePath, f + "Moravex.0.mvb");
    EXPECT_EQ(archives(), (QStringList{"Moravex.0.damaged.mvb", "Moravex.0.mvb", "Moravex.1.damaged.mvb",
                                       "Moravex.2.mvb", "Moravex.3.damaged.1.mvb", "Moravex.3.damaged.mvb"}));
    EXPECT_EQ(readAll(f + "Moravex.0.damaged.mvb"), cut0);
    EXPECT_EQ(readAll(f + "Moravex.1.damaged.mvb"), first + QByteArray(BaRHeaderSize + 40, '\0'));
    EXPECT_EQ(readAll(f + "Moravex.3.damaged.1.mvb"), two.left(two.size() - 3));
    EXPECT_EQ(readAll(f + "Moravex.3.damaged.mvb"), QByteArray("set aside before"));
    EXPECT_EQ(readAll(f + "Moravex.2.mvb"), first) << "a whole archive stays as it was";
    for (const char* k : {"0", "1", "3"}) {
        const QString from = f + "Moravex." + k + ".mvb";
        const QString to = f + "Moravex." + k + (QString(k) == "3" ? ".damaged.1.mvb" : ".damaged.mvb");
        EXPECT_NE(std::find(m_rows.begin(), m_rows.end(),
                            Row{3, "Set aside", from + " does not read whole; it is kept as " + to}),
                  m_rows.end())
            << k;
    }
    EXPECT_EQ(m_rows.back(), (Row{2, "Success", "The backup was completed successfully."}));
    EXPECT_FALSE(QFileInfo::exists(f + "Moravex.Ab3dEf.mvb.part"));
    EXPECT_TRUE(QFileInfo::exists(f + "Moravex.Held01.mvb.part")) << "a running backup's archive stays";

    // Long past every keep period, the whole archives expire and the set-aside ones stay.
    m_config.KeepPeriods = 1;
    Clock::setToday(QDate::currentDate().addYears(3));
    EXPECT_EQ(run().archivePath, f + "Moravex.1.mvb");
    EXPECT_EQ(archives(), (QStringList{"Moravex.0.damaged.mvb", "Moravex.1.damaged.mvb", "Moravex.1.mvb",
                                       "Moravex.3.damaged.1.mvb", "Moravex.3.damaged.mvb"}));
    EXPECT_EQ(readAll(f + "Moravex.0.damaged.mvb"), cut0);
}

// Backups killed at moments spread over a run (the database, its files, the linked files): after
// the next run every numbered archive is whole, and no unfinished one is left.
TEST_F(BackupRunTest, ABackupKilledAtAnyMomentLeavesOnlyWholeArchivesAfterTheNextRun)
{
    for (int i = 0; i < 3; ++i) {
        const QString linked = file(QStringLiteral("linked%1.bin").arg(i), patterned(4000000, i));
        ASSERT_TRUE(db_Execute("INSERT INTO FileObject (IdFileObject, FilePath) VALUES (?, ?)",
                               {db_NextId(), linked}));
    }
    const QString f = backupFolder();
    ASSERT_TRUE(QDir().mkpath(f));
    const auto start = [&](QProcess& p) {
        p.start(QStringLiteral(BACKUP_WORKER), {AppPath, DbFile, f});
        return p.waitForReadyRead(30000);
    };
    // How long a whole run takes once the program is ready.
    QElapsedTimer timer;
    {
        QProcess p;
        ASSERT_TRUE(start(p));
        timer.start();
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0);
    }
    const qint64 whole = qMax<qint64>(timer.elapsed(), 10);
    constexpr int Kills = 12;
    for (int k = 0; k < Kills; ++k) {
        QProcess p;
        ASSERT_TRUE(start(p));
        QThread::msleep(static_cast<unsigned long>(whole * k / Kills));
        p.kill();
        p.waitForFinished(10000);
    }
    m_config.BackupAllFiles = true;
    ASSERT_EQ(run().status, 2);
    for (const QString& name : archives())
        EXPECT_TRUE(BaR_IsWholeArchive(f + name)) << name.toStdString();
    EXPECT_EQ(QDir(f).entryList({"*.part"}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

TEST_F(BackupLinkTest, TheSettingsFileIsOwnerOnlyAndNeverWrittenThroughALink)
{
    QFile::remove(BaR_ConfigPath());
    ASSERT_TRUE(BaR_SaveConfig(m_config));
    EXPECT_EQ(QFile::permissions(BaR_ConfigPath()) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile::remove(BaR_ConfigPath());
    const QString target = outside("elsewhere.cfg", "x");
    ASSERT_TRUE(QFile::link(target, BaR_ConfigPath()));
    EXPECT_FALSE(BaR_SaveConfig(m_config));
    EXPECT_EQ(readAll(target), QByteArray("x"));
}

// A hard link at the settings file's name shares the bytes of a file elsewhere: the save gives the
// name a new file of its own and leaves the other file as it was.
TEST_F(BackupLinkTest, AHardLinkedSettingsFileIsReplacedNeverWrittenInPlace)
{
    QFile::remove(BaR_ConfigPath());
    const QByteArray other = QByteArray(BaRConfigSize, 'o') + "tail";
    const QString target = outside("shared.cfg", other);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(BaR_ConfigPath()).constData()), 0);
    m_config.LastBackup = "03-10-2008";
    ASSERT_TRUE(BaR_SaveConfig(m_config));
    EXPECT_EQ(readAll(target), other);
    EXPECT_EQ(readAll(BaR_ConfigPath()), m_config.toBytes() + "tail");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(BaR_ConfigPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_EQ(info.st_mode & 077, 0u) << "owner-only";
    BaRConfig read;
    BaR_LoadConfig(read);
    EXPECT_EQ(read.LastBackup, "03-10-2008");
}
} // namespace
