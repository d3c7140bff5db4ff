#include "DbLocate.h"
#include "Connection.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "Globals.h"
#include "LogFile.h"
#include "Processes.h"
#include "Prompt.h"
#include "Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class DbLocateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAppPathForTests(dir.path());
        AltDbName = "Default";
        RegDeleteKey(RegKey::Databases);
        dbFolder = dir.path() + "/db/";
        QDir().mkpath(dbFolder);
    }
    void TearDown() override
    {
        RegDeleteKey(RegKey::Databases);
        AltDbName = "Default";
        DbFolder.clear();
        DbFile.clear();
        SetAppPathForTests(QString());
    }
    void touch(const QString& path, const QByteArray& content = {}) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList readLines(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }

    QTemporaryDir dir;
    QString dbFolder;
};

TEST_F(DbLocateTest, StatusFollowsEntryFileAndVersion)
{
    struct Case {
        const char* name;
        bool entry;
        bool file;
        const char* version; // nullptr: no Version file
        int status;
    };
    const Case cases[] = {
        {"no entry", false, true, "9\r\n", LocateStatus::Missing},
        {"entry, no file", true, false, "9\r\n", LocateStatus::Missing},
        {"current", true, true, "9\r\n", LocateStatus::Ready},
        {"newer", true, true, "10\r\n", LocateStatus::Ready},
        {"no version file", true, true, nullptr, LocateStatus::Old},
        {"older", true, true, "8\r\n", LocateStatus::Old},
        {"not a number", true, true, "nine\r\n", LocateStatus::Old},
        {"empty version file", true, true, "", LocateStatus::Old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteKey(RegKey::Databases);
        QFile::remove(dbFolder + "Moravex.mdb");
        QFile::remove(dbFolder + "Version");
        if (c.entry)
            RegSetString(RegKey::Databases, "Default", dbFolder);
        if (c.file)
            touch(dbFolder + "Moravex.mdb");
        if (c.version)
            touch(dbFolder + "Version", c.version);
        EXPECT_EQ(db_LocateDatabase(0), c.status);
        EXPECT_EQ(DbFolder, c.entry ? dbFolder : QString());
        EXPECT_EQ(DbFile, c.entry ? dbFolder + "Moravex.mdb" : QString());
    }
}

TEST_F(DbLocateTest, EntryIsNamedByTheDatabaseNameAndFolderGetsItsSlash)
{
    touch(dbFolder + "Moravex.mdb");
    touch(dbFolder + "Version", "9\r\n");
    // Stored without the trailing slash: the folder's files are still found.
    RegSetString(RegKey::Databases, "Office", dir.path() + "/db");
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Missing);
    AltDbName = "Office";
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(DbFolder, dbFolder);
    EXPECT_EQ(db_ReadVersion(), 9);
}

TEST_F(DbLocateTest, SixLogLinesDescribeWhatWasFound)
{
    RegSetString(RegKey::Databases, "Default", dbFolder);
    touch(dbFolder + "Moravex.mdb");
    touch(dbFolder + "Version", "7\r\n");
    const QString logPath = dir.path() + "/check.log";
    const int log = LogFileOpen(logPath);
    ASSERT_NE(log, 0);
    EXPECT_EQ(db_LocateDatabase(log), LocateStatus::Old);
    LogFileClose(log);
    EXPECT_EQ(readLines(logPath), (QStringList{
                                      "{ } Registry value exists : True",
                                      "{ } Database path         : " + dbFolder,
                                      "{ } Database file         : " + dbFolder + "Moravex.mdb",
                                      "{ } DB File exists        : True",
                                      "{ } DB Current Version    : 9",
                                      "{ } DB Existing Version   : 7",
                                  }));
}

// A kill between renaming the database into place and renaming its Version file leaves the two
// disagreeing: the stamp inside the database is what it is.
TEST_F(DbLocateTest, TheVersionStampedInTheDatabaseOutweighsItsVersionFile)
{
    RegSetString(RegKey::Databases, "Default", dbFolder);
    const struct {
        int stamp; // 0: a database from before the stamp
        const char* file; // nullptr: no Version file
        int version, status;
    } cases[] = {
        {9, "8\r\n", 9, LocateStatus::Ready}, {8, "9\r\n", 8, LocateStatus::Old},
        {9, nullptr, 9, LocateStatus::Ready},  {0, "9\r\n", 9, LocateStatus::Ready},
        {0, "8\r\n", 8, LocateStatus::Old},   {0, nullptr, 0, LocateStatus::Old},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        SCOPED_TRACE(c.file ? c.file : "none");
        QFile::remove(dbFolder + "Moravex.mdb");
        QFile::remove(dbFolder + "Version");
        {
            Connection db;
            ASSERT_TRUE(db.open(dbFolder + "Moravex.mdb", Connection::Create | Connection::NoInUseLock));
            ASSERT_TRUE(db.execute("CREATE TABLE Property (IdProperty INTEGER)"));
            ASSERT_TRUE(db.execute("PRAGMA user_version = " + QString::number(c.stamp)));
        }
        if (c.file)
            touch(dbFolder + "Version", c.file);
        const QString logPath = dir.path() + "/check.log";
        QFile::remove(logPath);
        const int log = LogFileOpen(logPath);
        EXPECT_EQ(db_LocateDatabase(log), c.status);
        LogFileClose(log);
        EXPECT_EQ(db_ReadVersion(), c.version);
        EXPECT_EQ(db_ReadStampedVersion(DbFile), c.stamp);
        const QStringList lines = readLines(logPath);
        ASSERT_GE(lines.size(), 6);
        EXPECT_EQ(lines[5], "{ } DB Existing Version   : " + QString::number(c.version));
        const int fileVersion = c.file ? QByteArray(c.file).trimmed().toInt() : 0;
        if (fileVersion == c.version)
            EXPECT_EQ(lines.size(), 6);
        else
            EXPECT_EQ(lines.value(6), QStringLiteral("{*} Version file holds %1; the database is stamped %2")
                                          .arg(fileVersion)
                                          .arg(c.version));
    }
    // Whatever is not a database carries no stamp.
    touch(dbFolder + "Other.mdb", QByteArray(200, 'x'));
    EXPECT_EQ(db_ReadStampedVersion(dbFolder + "Other.mdb"), 0);
    EXPECT_EQ(db_ReadStampedVersion(dbFolder + "Gone.mdb"), 0);
}

TEST_F(DbLocateTest, LogLinesWithoutAnEntry)
{
    const QString logPath = dir.path() + "/check.log";
    const int log = LogFileOpen(logPath);
    EXPECT_EQ(db_LocateDatabase(log), LocateStatus::Missing);
    LogFileClose(log);
    EXPECT_EQ(readLines(logPath), (QStringList{
                                      "{ } Registry value exists : False",
                                      "{ } Database path         : ",
                                      "{ } Database file         : ",
                                      "{ } DB File exists        : False",
                                      "{ } DB Current Version    : 9",
                                      "{ } DB Existing Version   : 0",
                                  }));
}

class HandOverTest : public DbLocateTest {
protected:
    ProcessRecorder processes;
    PromptScript script;
    QList<PromptRequest>& prompts = script.requests;

    int starts() const { return int(processes.started.size()); }
    QString startedProgram() const { return starts() ? processes.started.last().program : QString(); }
    QStringList startedArgs() const { return starts() ? processes.started.last().arguments : QStringList(); }
};

TEST_F(HandOverTest, StartsTheToolWithEachSwitchAsItsOwnArgument)
{
    touch(AppPath + "cordexin");
    ASSERT_TRUE(HandOverToDatabaseTool());
    ASSERT_EQ(starts(), 1);
    EXPECT_EQ(startedProgram(), AppPath + "cordexin");
    const QString self = AppPath + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(startedArgs(), (QStringList{"/nowarning", "/appstart=" + self}));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].title, "Database Notice");
    EXPECT_EQ(prompts[0].kind, PromptKind::Information);
    EXPECT_EQ(prompts[0].text, "Database is missing or needs upgrading.\r\n\r\n"
                               "The Cordexin will automatically be started to help correct\r\n"
                               "this problem. All other Moravex programs should be shut down.\r\n\r\n"
                               "Press OK to continue.");
}

TEST_F(HandOverTest, NamedDatabaseIsPassedOnAndBlanksStayInsideTheirArgument)
{
    touch(AppPath + "cordexin");
    AltDbName = "Office Copy";
    ASSERT_TRUE(HandOverToDatabaseTool());
    ASSERT_EQ(startedArgs().size(), 3);
    EXPECT_EQ(startedArgs()[2], "/altdb=Office Copy");
    // "default" in another case is a name of its own and is passed on too.
    AltDbName = "default";
    EXPECT_EQ(DatabaseToolArguments().value(2), "/altdb=default");
}

TEST_F(HandOverTest, MissingToolIsReportedAndNothingStarts)
{
    EXPECT_FALSE(HandOverToDatabaseTool());
    EXPECT_EQ(starts(), 0);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[1].title, "Error");
    EXPECT_EQ(prompts[1].kind, PromptKind::Critical);
    EXPECT_TRUE(prompts[1].text.startsWith("Error locating Moravex Cordexin. Please contact "));
    EXPECT_TRUE(prompts[1].text.endsWith(" for assistance."));
}
} // namespace
