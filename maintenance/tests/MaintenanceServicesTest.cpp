#include "MaintenanceServices.h"
#include "Clock.h"
#include "Connection.h"
#include "Database.h"
#include "DatabaseFileCheck.h"
#include "MaintenanceFixture.h"
#include "Processes.h"
#include "TestDatabase.h"

#include "ProcessRecorder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {
class RestartCallerTest : public MaintenanceFixture {
protected:
    void TearDown() override
    {
        InitGlobals(QStringList());
        MaintenanceFixture::TearDown();
    }
};
} // namespace

TEST_F(RestartCallerTest, StartsTheCallerWithEachPassedSwitchAsItsOwnArgument)
{
    const QString caller = AppPath + "hollimar";
    const struct {
        QStringList commandLine;
        QStringList expected;
    } cases[] = {
        {{"/nowarning", "/appstart=" + caller}, {}},
        {{"/nowarning", "/appstart=" + caller, "/altdb=Office"}, {"/altdb=Office"}},
        {{"/appstart=" + caller, "/EXPERT"}, {"/expert"}},
        {{"/appstart=" + caller, "/altdb=Two Words", "/expert"}, {"/altdb=Two Words", "/expert"}},
        // "Default" is the name used when the switch is absent, so it is not passed on.
        {{"/appstart=" + caller, "/altdb=Default"}, {}},
    };
    for (const auto& c : cases) {
        InitGlobals(c.commandLine);
        ProcessRecorder starts;
        RestartCaller();
        ASSERT_EQ(starts.programs(), QStringList{caller}) << c.commandLine.join(' ').toStdString();
        EXPECT_EQ(starts.started.front().arguments, c.expected) << c.commandLine.join(' ').toStdString();
    }
}

TEST_F(RestartCallerTest, WithoutAppstartNothingIsStartedAndAFailedStartIsNotReported)
{
    InitGlobals({"/nowarning", "/altdb=Office"});
    {
        ProcessRecorder starts;
        RestartCaller();
        EXPECT_TRUE(starts.programs().isEmpty());
    }
    InitGlobals({"/appstart=" + AppPath + "missing program"});
    ProcessRecorder starts;
    starts.succeed = false;
    RestartCaller();
    EXPECT_EQ(starts.programs(), QStringList{AppPath + "missing program"});
}

TEST(GetNextIdTest, CountsOnTheGivenConnectionAndSeedsANullCounter)
{
    TestDatabase tdb;
    ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
    Clock::setNow(QDateTime(QDate(2000, 1, 2), QTime(0, 10)));
    ASSERT_TRUE(db_Execute("UPDATE Configuration SET NextId = NULL"));
    db_Close();

    Connection own;
    ASSERT_TRUE(own.open(tdb.file()));
    // 1 day and 10 minutes after 1/1/2000.
    EXPECT_EQ(GetNextId(own), 1450);
    EXPECT_EQ(GetNextId(own), 1451);
    EXPECT_EQ(own.getResult("SELECT NextId FROM Configuration").toInt(), 1452);
    {
        Transaction tx(own);
        EXPECT_EQ(GetNextId(own), 1452);
        ASSERT_TRUE(tx.commit());
    }
    ASSERT_TRUE(own.execute("DELETE FROM Configuration"));
    EXPECT_EQ(GetNextId(own), 0);
    own.close();
    Clock::reset();
}

TEST(CloseRecordsetTest, ClosesAnOpenRecordsetAndIgnoresAClosedOne)
{
    TestDatabase tdb;
    ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Configuration");
    ASSERT_TRUE(rs && rs->IsOpen());
    CloseRecordset(rs);
    EXPECT_FALSE(rs && rs->IsOpen());
    CloseRecordset(rs);
    RecordsetPtr none;
    CloseRecordset(none);
}

TEST_F(MaintenanceFixture, FolderWritableCreatesNothingAndLeavesNothingBehind)
{
    const QString folder = AppPath + "target";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(DOS_FolderWritable(folder));
    EXPECT_TRUE(DOS_FolderWritable(folder + "/"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    // A file of the probe's name already there is neither written through nor removed.
    QFile own(folder + "/testfile.ok.to.delete");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("keep");
    own.close();
    EXPECT_TRUE(DOS_FolderWritable(folder));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("keep"));

    const QString missing = AppPath + "missing/deeper";
    EXPECT_FALSE(DOS_FolderWritable(missing));
    EXPECT_FALSE(QFileInfo::exists(AppPath + "missing"));
    EXPECT_FALSE(DOS_FolderWritable(QString()));
    EXPECT_FALSE(DOS_FolderWritable(own.fileName())); // a file, not a folder
    // A folder nobody may write to, whoever runs the test.
    EXPECT_FALSE(DOS_FolderWritable("/proc"));
}

TEST_F(MaintenanceFixture, FolderWritableRefusesAReadOnlyFolderForAnOrdinaryUser)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder";
    const QString folder = AppPath + "readonly";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(DOS_FolderWritable(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(MaintenanceFixture, FolderTreeMakesEveryMissingLevel)
{
    ASSERT_TRUE(QDir().mkpath(AppPath + "one"));
    EXPECT_TRUE(DOS_MakeFolderTree(AppPath + "one/two/three"));
    EXPECT_TRUE(QFileInfo(AppPath + "one/two/three").isDir());
    EXPECT_TRUE(DOS_MakeFolderTree(AppPath + "one/two/three/"));
    EXPECT_TRUE(DOS_MakeFolderTree("/proc/cannot/be/made"));
}

TEST_F(MaintenanceFixture, FreeDiskSpaceOfAVolumeAndOfNothing)
{
    EXPECT_GT(DOS_FreeDiskSpace(AppPath), 0.0);
    EXPECT_EQ(DOS_FreeDiskSpace(AppPath + "no/such/folder"), 0.0);
}

TEST_F(MaintenanceFixture, TempFileIsNewEmptyOwnerOnlyAndNamedByThePrefix)
{
    const QString a = DOS_GetTempFile("template");
    const QString b = DOS_GetTempFile("template");
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    const QFileInfo info(a);
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.size(), 0);
    EXPECT_TRUE(info.fileName().startsWith("tem"));
    // Only the prefix's first three letters are kept, then six characters chosen at random.
    EXPECT_EQ(info.fileName().size(), 9);
    EXPECT_EQ(info.absolutePath(), QDir(QDir::tempPath()).absolutePath());
    EXPECT_EQ(info.permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    QFile::remove(a);
    QFile::remove(b);
}

TEST_F(MaintenanceFixture, DatabaseFileCheckTellsTheKindWithoutOpeningForeignFiles)
{
    TestDatabase tdb;
    ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
    const QString ours = tdb.file();
    EXPECT_EQ(CheckDatabaseFile(ours), DatabaseFileKind::Database);

    const QString folder = AppPath;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return folder + name;
    };
    // The header of a database of the old desktop engine.
    const QByteArray oldEngine =
        QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\x7f');
    const QString foreign = write("old.mdb", oldEngine);
    EXPECT_EQ(CheckDatabaseFile(foreign), DatabaseFileKind::NotSqlite);
    EXPECT_EQ(CheckDatabaseFile(write("empty.mdb", QByteArray())), DatabaseFileKind::NotSqlite);
    EXPECT_EQ(CheckDatabaseFile(write("text.mdb", "SQLite format 2 and some text")),
              DatabaseFileKind::NotSqlite);
    // Left exactly as it was and no journal made beside it.
    QFile check(foreign);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), oldEngine);
    EXPECT_FALSE(QFileInfo::exists(foreign + "-journal"));

    {
        Connection other;
        ASSERT_TRUE(other.open(folder + "other.db", Connection::Create | Connection::NoInUseLock));
        ASSERT_TRUE(other.execute("CREATE TABLE Notes (Text TEXT)"));
    }
    EXPECT_EQ(CheckDatabaseFile(folder + "other.db"), DatabaseFileKind::OtherSqlite);
    EXPECT_EQ(
        CheckDatabaseFile(write("damaged.mdb", QByteArray("SQLite format 3\0", 16) + QByteArray(100, 'x'))),
        DatabaseFileKind::OtherSqlite);
    EXPECT_EQ(CheckDatabaseFile(folder + "none.mdb"), DatabaseFileKind::Missing);
    EXPECT_EQ(CheckDatabaseFile(folder), DatabaseFileKind::Missing);
}
