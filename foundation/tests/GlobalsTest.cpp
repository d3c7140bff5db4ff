#include "Globals.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// What the parser set, as a text naming only what differs from the defaults.
QString parse(const QStringList& args)
{
    InitGlobals({});
    ParseCommandLine(args);
    QStringList set;
    if (ExpertMode)
        set << "expert";
    if (DiagMode)
        set << "diag";
    if (NoDbMode)
        set << "nodb";
    if (UpgradeDbMode)
        set << "upgradedb";
    if (!LoadFile.isEmpty())
        set << "loadfile=" + LoadFile;
    if (AltDbName != "Default")
        set << "altdb=" + AltDbName;
    if (!AppStart.isEmpty())
        set << "appstart=" + AppStart;
    return set.join(' ');
}

class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppPathForTests(m_dir.path());
    }
    void TearDown() override
    {
        InitGlobals({}); // default switches, made while the folder is still the temporary one
        SetAppPathForTests(QString());
    }
    QTemporaryDir m_dir;
};
} // namespace

TEST_F(GlobalsTest, CommandLineTable)
{
    struct Case {
        const char* what;
        QStringList args;
        const char* expected;
    };
    const QList<Case> cases = {
        {"text before the first switch is ignored; values keep their case",
         {"/home/pat/data", "x", "/EXPERT", "/AltDb=Office"},
         "expert altdb=Office"},
        {"the last of a repeated switch wins", {"/altdb=a", "/altdb=b"}, "altdb=b"},
        {"a value switch without = stores the empty value", {"/altdb"}, "altdb="},
        {"a blank where = belongs makes one unknown name", {"/loadfile", "vg.ini"}, ""},
        {"a path in its own argument is a switch of its own", {"/loadfile", "/home/pat/vg.ini"}, ""},
        {"slashes inside a value stay in it",
         {"/loadfile=/home/pat/Lists/vg.ini"},
         "loadfile=/home/pat/Lists/vg.ini"},
        {"a flag with a value is still set", {"/expert=no"}, "expert"},
        {"blanks around name, = and value",
         {"  /appstart =  /opt/Moravex/hollimar  "},
         "appstart=/opt/Moravex/hollimar"},
        {"arguments without a slash join the switch", {"/appstart", "=", "hollimar"}, "appstart=hollimar"},
        {"the maintenance switches", {"/NoDb", "/DIAG", "/upgradedb", "/nowarning"}, "diag nodb upgradedb"},
        {"an empty switch and unknown names are ignored", {"/", "/foo=bar", "/expertx", "/expert"}, "expert"},
        {"a double slash makes no switch", {"//expert"}, ""},
        {"no switch at all", {"expert", "altdb=x"}, ""},
        {"the switches of a restart",
         {"/nowarning", "/appstart=/opt/Moravex/Hollimar", "/altdb=Office 2"},
         "altdb=Office 2 appstart=/opt/Moravex/Hollimar"},
        {"an equals sign inside the value", {"/loadfile=a=b"}, "loadfile=a=b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.args), QString::fromLatin1(c.expected)) << c.what;
    parse({"/nowarning"});
    EXPECT_TRUE(WarnFlag);
}

TEST_F(GlobalsTest, InitGlobalsFillsTheFixedValues)
{
    InitGlobals({"/expert", "/altdb=Branch"});
    EXPECT_EQ(AppPath, QDir(m_dir.path()).absolutePath() + "/");
    EXPECT_EQ(ReportsPath, AppPath + "Reports/");
    EXPECT_EQ(HelpFilePath, AppPath + "Moravex.chm");
    EXPECT_EQ(SysReportName, "SysReport");
    EXPECT_EQ(RecordTypeNames.size(), 31);
    EXPECT_EQ(RecordTypeNames.at(29), "Unit");
    EXPECT_EQ(RecordTypeNames.at(21), "");
    EXPECT_EQ(UserId, 1);
    EXPECT_EQ(UserName, "Administrator");
    EXPECT_EQ(SecurityLevel, 9);
    EXPECT_EQ(LogFileNo, 0);
    EXPECT_TRUE(ExpertMode);
    EXPECT_EQ(AltDbName, "Branch");
    for (const char* folder : {"db", "Backup", "Docs", "Files"})
        EXPECT_TRUE(QFileInfo(AppPath + folder).isDir()) << folder;
    // A second start with the folders there changes nothing and resets the switches.
    InitGlobals({});
    EXPECT_FALSE(ExpertMode);
    EXPECT_EQ(AltDbName, "Default");
    EXPECT_TRUE(QFileInfo(AppPath + "db").isDir());
}

TEST_F(GlobalsTest, ReferencesDatabaseMustBeAPlainFile)
{
    QDir(m_dir.path()).mkdir("References.mdb");
    InitGlobals({});
    EXPECT_FALSE(HasReferencesDb);
    QDir(m_dir.path()).rmdir("References.mdb");
    QFile f(m_dir.filePath("References.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SetAppPathForTests(m_dir.path()); // the derived values follow the folder at once
    EXPECT_TRUE(HasReferencesDb);
}

TEST_F(GlobalsTest, PathsAndFileTests)
{
    EXPECT_EQ(AddBackslash(""), "/");
    EXPECT_EQ(AddBackslash("/"), "/");
    EXPECT_EQ(AddBackslash("/home/pat"), "/home/pat/");
    EXPECT_EQ(AddBackslash("/home/pat/"), "/home/pat/");

    QFile plain(m_dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile hidden(m_dir.filePath(".hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    EXPECT_TRUE(FileExists(m_dir.filePath("plain.txt")));
    EXPECT_FALSE(FileExists(m_dir.filePath(".hidden")));
    EXPECT_FALSE(FileExists(m_dir.path()));
    EXPECT_FALSE(FileExists(m_dir.filePath("missing.txt")));
    EXPECT_FALSE(FileExists(""));
}
