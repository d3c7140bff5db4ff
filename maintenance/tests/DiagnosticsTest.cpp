// The diagnostics run over a database with Nulls, stray ledger rows and unlinked files, with the
// system's values set by the test: the log's lines, its banners and what the run changes.
#include "Diagnostics.h"
#include "Clock.h"
#include "Database.h"
#include "DbLocate.h"
#include "Format.h"
#include "Globals.h"
#include "MaintenanceFixture.h"
#include "Processes.h"
#include "PromptScript.h"
#include "Registry.h"
#include "ScopedHook.h"
#include "SystemChecks.h"
#include "SystemInfo.h"
#include "TestDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace {
class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
        RegSetString(RegKey::Databases, "Default", DbFolder);
        Clock::setNow(QDateTime(QDate(2026, 3, 4), QTime(14, 5, 9)));
        host.screenSize = [] { return QSize(1024, 768); };
        host.freeSpace = [this](const QString&) { return freeBytes; };
    }
    void TearDown() override
    {
        Clock::reset();
        RegDeleteKey(RegKey::Databases);
        RegDeleteKey(RegKey::Hollimar);
    }
    void run()
    {
        db_Close();
        RunDiagnostics(host);
    }
    QStringList log() const
    {
        QFile file(AppPath + "Cordexin.log");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The lines of one section, between its banner and the next empty line.
    QStringList section(const QString& title) const
    {
        const QStringList lines = log();
        const auto start = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(QString(29, '-') + " " + title + " -");
        });
        if (start == lines.end())
            return {"<no section " + title + ">"};
        return QStringList(start + 1, std::find(start + 1, lines.end(), QString()));
    }
    static QString value(const QString& sql) { return db_GetResult(sql).toString(); }

    TestDatabase tdb;
    PromptScript script;
    DiagnosticsHost host;
    double freeBytes = 5e9;
    QList<QUrl> opened;
    ScopedHook<UrlOpener> opener{SetUrlOpener, [this](const QUrl& url) {
                                     opened << url;
                                     return true;
                                 }};
    ScopedHook<SystemVersionSource> system{SetSystemVersionSource, [] {
                                               SystemVersionInfo v;
                                               v.platformId = PlatformId::WindowsNT;
                                               v.majorVersion = 5;
                                               v.minorVersion = 1;
                                               v.buildNumber = 2600;
                                               v.productType = 1;
                                               v.servicePackMajor = 1;
                                               v.csdVersion = "Service Pack 1";
                                               v.languageEnglish = "English";
                                               v.languageNative = "English";
                                               v.systemFolder = "C:\\WINDOWS";
                                               v.shortDateFormat = "M/d/yyyy";
                                               return v;
                                           }};
    ScopedHook<RunningProgramsSource> running{
        SetRunningProgramsSource, [] {
            return std::optional<QList<RunningProgram>>({{4711, "hollimar"}, {88, "cordexin"}});
        }};
};
} // namespace

TEST_F(DiagnosticsTest, ReportsAndMendsTheDatabaseInItsLogLines)
{
    const int lease = db_NextId(), unit = db_NextId(), mortgage = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Lease (IdLease) VALUES (?)", {lease}));
    ASSERT_TRUE(db_Execute("INSERT INTO Unit (IdUnit) VALUES (?)", {unit})); // Rent and Unit are Null
    ASSERT_TRUE(db_Execute("INSERT INTO Mortgage (IdMortgage) VALUES (?)", {mortgage}));
    ASSERT_TRUE(db_Execute("INSERT INTO RentLog (IdRentLog, IdLease) VALUES (?, ?)", {db_NextId(), lease}));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(
            db_Execute("INSERT INTO RentLog (IdRentLog, IdLease) VALUES (?, ?)", {db_NextId(), 999999}));
    ASSERT_TRUE(db_Execute("INSERT INTO MortgageLog (IdMortgageLog, IdMortgage) VALUES (?, ?)",
                           {db_NextId(), mortgage}));
    ASSERT_TRUE(db_Execute("INSERT INTO MortgageLog (IdMortgageLog, IdMortgage) VALUES (?, ?)",
                           {db_NextId(), 999999}));
    const auto file = [](int type, int owner) {
        return db_Execute("INSERT INTO FileObject (IdFileObject, dbType, IdOwner) VALUES (?, ?, ?)",
                          {db_NextId(), type, owner});
    };
    ASSERT_TRUE(file(7, unit) && file(28, 999999) && file(29, unit));
    ASSERT_TRUE(
        db_Execute("UPDATE Configuration SET CompanyName = 'Elm Street Rentals', ShowAllAccounts = 1"));
    const QString nextId = value("SELECT NextId FROM Configuration");
    const QString keepAlerts = value("SELECT KeepAlerts FROM Configuration");
    QFile program(AppPath + "hollimar");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write(QByteArray(1234, 'x'));
    program.close();
    RegSetString(RegKey::Hollimar + "\\SortOrder", "Units", "Unit");
    RegSetString(RegKey::Hollimar + "\\ViewInfo", "Last", "7");
    RegSetString(RegKey::Hollimar + "\\Window", "Left", "10");

    run();

    const QStringList lines = log();
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines.mid(0, 7),
              QStringList(
                  {"Please email the information from this log file to " + SupportContact + " for technical",
                   "support. You can cut and paste the contents of this file or attach the file located",
                   "at " + AppPath + "Cordexin.log", "",
                   "If using Notepad to view turn off word wrap for better view.", "",
                   "{ } Testing started at 14:05:09"}));
    EXPECT_EQ(lines.last(), "{ } Testing completed at 14:05:09");
    EXPECT_EQ(lines[lines.size() - 2], QString(75, '-'));

    // Every banner with its own length.
    const struct {
        const char* title;
        int length;
    } banners[] = {{"Checking Files", 76},   {"Running Applications", 78}, {"Checking Database", 78},
                   {"Opening Database", 76}, {"Table Check", 75},          {"Configuration Info", 75},
                   {"Stray Records", 75},    {"Closing Database", 75},     {"Clean Up Registry", 75}};
    for (const auto& b : banners) {
        const QString title = QString::fromLatin1(b.title);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const QString& l) { return l.contains(" " + title + " -"); });
        ASSERT_NE(line, lines.end()) << b.title;
        EXPECT_EQ(line->size(), b.length) << b.title;
        EXPECT_EQ(*line, QString(29, '-') + " " + title + " " + QString(b.length - 31 - title.size(), '-'));
    }
    const QStringList systemBanners = lines.filter(" System Information ");
    ASSERT_EQ(systemBanners.size(), 2);
    EXPECT_EQ(systemBanners[0].size(), 80);
    EXPECT_EQ(systemBanners[1].size(), 76);

    EXPECT_EQ(lines.mid(lines.indexOf(systemBanners[0]) + 1, 11),
              QStringList(
                  {"{ } Application path          : " + AppPath,
                   "{ } Help File                 : " + AppPath + "Moravex.chm",
                   "{ } Free disk space           : 5,000,000,000", "{ } Database name tested      : Default",
                   "{ } Load file                 : ", "{ } Expert mode               : False",
                   "{ } App Start                 : ", "{ } Warn                      : True",
                   "{ } User ID                   : 1", "{ } User Name                 : Administrator",
                   "{ } Security Access Level     : 9"}));
    EXPECT_EQ(lines.mid(lines.indexOf(systemBanners[1]) + 1, 15),
              QStringList(
                  {"{ } Windows version           : Windows XP Professional Service Pack 1",
                   "{ } Platform ID               : 2", "{ } Platform type             : Windows NT Based",
                   "{ } Major number              : 5", "{ } Minor number              : 1",
                   "{ } Build number              : 2600", "{ } Service pack              : 1",
                   "{ } Extended information      : Service Pack 1",
                   "{ } Language (English)        : English", "{ } Language (Native)         : English",
                   "{ } Product family            : Workstation/Professional/Home",
                   "{ } Windows folder            : C:\\WINDOWS", "{ } Short Date Format         : M/d/yyyy",
                   "{ } Screen Width              : 1024", "{ } Screen Height             : 768"}));

    const QStringList files = section("Checking Files");
    ASSERT_GE(files.size(), 9);
    EXPECT_EQ(files[0], "{ } quintaro                  : Missing/Error with file " + AppPath + "quintaro");
    EXPECT_TRUE(files[2].startsWith("{ } hollimar                  : ----A " +
                                    Format(QFileInfo(program).lastModified().date(), "mm/dd/yyyy")))
        << files[2].toStdString();
    EXPECT_TRUE(files[2].endsWith("         1,234 bytes   "));
    EXPECT_EQ(files.indexOf(" "), 8) << "a line of one blank after the programs";

    EXPECT_EQ(section("Running Applications"), QStringList({"{ } PID  = 88                 : cordexin",
                                                            "{ } PID  = 4711               : hollimar"}));
    EXPECT_EQ(section("Checking Database").last(), "{ } Database check result     : OK");
    EXPECT_EQ(section("Opening Database"),
              QStringList({"{ } Opening database at " + DbFile, "{ } Database opened successfully"}));
    EXPECT_NE(section("Table Check")
                  .indexOf(QRegularExpression(
                      R"(\{ \} Database Table Name  : RentLog \{\d+ fields, 4 records\} )")),
              -1);

    const QStringList config = section("Configuration Info");
    EXPECT_EQ(
        config.mid(0, 9),
        QStringList({"{ } 1 configuration records found", "{ } Company Name          : Elm Street Rentals",
                     "{ } Next ID               : " + nextId, "{ } Enable Advanced       : False",
                     "{ } Show All Accounts     : True", "{ } Keep Alerts           : " + keepAlerts,
                     "{ } Receipt Template      : ", "{ } Rpt Include Graphic   : False",
                     "{ } Rpt Graphic Path      : "}));
    EXPECT_EQ(
        config.mid(9),
        QStringList({"{ } Backup Configuration",
                     "{ } Backup Path           : " + (AppPath + "Backup").leftJustified(255, ' '),
                     "{ } Backup All Files      : True", "{ } Last Backup Date      : " + QString(10, ' '),
                     "{ } Backup Interval       : 1", "{ } Backup Periods        : 2",
                     "{ } Keep Interval         : 1", "{ } Keep Periods          : 14"}));

    EXPECT_EQ(
        section("Stray Records"),
        QStringList({"{ } Checking 3 FileObjects", "{*} Unrecognized FileObject DBType (7)",
                     "{*} Unlinked FileObject DBType (Building)", "{ } Checking for stray Rent Log entries",
                     "{*} 3 stray Rent Log entries removed", "{ } Checking for stray Mortgage Log entries",
                     "{*} 1 stray Mortgage Log entries removed"}));
    EXPECT_EQ(section("Closing Database"), QStringList({"{ } Database closed successfully"}));
    EXPECT_EQ(section("Clean Up Registry"), QStringList({"{ } Entries Removed"}));

    // What the run changed: Nulls cleared, stray rows gone, the saved views and sort orders removed.
    EXPECT_EQ(LogFileNo, 0);
    EXPECT_FALSE(DbConnection().isOpen());
    ASSERT_TRUE(tdb.reopen());
    EXPECT_EQ(value("SELECT Rent || '/' || Unit FROM Unit WHERE IdUnit = " + QString::number(unit)), "0/");
    EXPECT_EQ(value("SELECT Count(*) FROM RentLog"), "1");
    EXPECT_EQ(value("SELECT Count(*) FROM MortgageLog"), "1");
    EXPECT_EQ(value("SELECT Count(*) FROM FileObject"), "3") << "linked files are only reported";
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\SortOrder", "Units", "<gone>"), "<gone>");
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\ViewInfo", "Last", "<gone>"), "<gone>");
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\Window", "Left", "<gone>"), "10");
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(AppPath + "Cordexin.log")}));
    EXPECT_TRUE(script.requests.isEmpty());
}

TEST_F(DiagnosticsTest, AMissingDatabaseSkipsToTheSettingsCleanUp)
{
    RegSetString(RegKey::Databases, "Default", AppPath + "nowhere/");
    run();
    const QStringList lines = log();
    EXPECT_EQ(section("Checking Database").last(), "{*} Database check result     : Database missing");
    for (const char* skipped :
         {"Opening Database", "Table Check", "Configuration Info", "Stray Records", "Closing Database"})
        EXPECT_TRUE(lines.filter(QString(" ") + skipped + " -").isEmpty()) << skipped;
    EXPECT_EQ(section("Clean Up Registry"), QStringList({"{ } Entries Removed"}));
    EXPECT_EQ(lines.last(), "{ } Testing completed at 14:05:09");
    EXPECT_FALSE(QFile::exists(AppPath + "nowhere"));
}

TEST_F(DiagnosticsTest, AnOlderDatabaseIsStillChecked)
{
    // A database made before schema versions were stamped inside it: its Version file says.
    ASSERT_TRUE(db_Execute("PRAGMA user_version = 0"));
    QFile version(DbFolder + "Version");
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("8\r\n");
    version.close();
    run();
    EXPECT_EQ(section("Checking Database").last(), "{*} Database check result     : Upgrade required");
    EXPECT_EQ(section("Stray Records").mid(0, 1), QStringList({"{ } No FileObjects to check"}));
    EXPECT_EQ(section("Stray Records").mid(1),
              QStringList({"{ } Checking for stray Rent Log entries", "{ } no stray Rent Log entries found",
                           "{ } Checking for stray Mortgage Log entries",
                           "{ } no stray Mortgage Log entries found"}));
}

TEST_F(DiagnosticsTest, LowDiskSpaceAsksFirstAndCancelLeavesTheLastLog)
{
    QFile old(AppPath + "Cordexin.log");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the last operation\r\n");
    old.close();
    RegSetString(RegKey::Hollimar + "\\SortOrder", "Units", "Unit");
    freeBytes = 999999;
    script.answers = {PromptAnswer::Cancel};
    run();
    ASSERT_EQ(script.requests.size(), 1);
    EXPECT_EQ(script.requests[0].title, "Moravex Troubleshooter");
    EXPECT_EQ(script.requests[0].buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(script.requests[0].text.startsWith("It appears you are running low on disk space on the /"));
    EXPECT_EQ(log(), QStringList({"the last operation"}));
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\SortOrder", "Units", "<gone>"), "Unit");
    EXPECT_TRUE(opened.isEmpty());

    script.answers = {PromptAnswer::Ok};
    run();
    EXPECT_EQ(log().value(6), "{ } Testing started at 14:05:09");
    EXPECT_EQ(section("System Information").value(2), "{ } Free disk space           : 999,999");
}

TEST_F(DiagnosticsTest, ALogThatCannotBeCreatedChangesNothing)
{
    ASSERT_TRUE(QDir().mkpath(AppPath + "Cordexin.log")); // a folder where the log would go
    RegSetString(RegKey::Hollimar + "\\SortOrder", "Units", "Unit");
    ASSERT_TRUE(db_Execute("INSERT INTO RentLog (IdRentLog, IdLease) VALUES (?, ?)", {db_NextId(), 999999}));
    run();
    ASSERT_EQ(script.requests.size(), 1);
    EXPECT_EQ(script.requests[0].text, DiagnosticsText::LogFailed);
    EXPECT_EQ(script.requests[0].kind, PromptKind::Critical);
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\SortOrder", "Units", "<gone>"), "Unit");
    ASSERT_TRUE(tdb.reopen());
    EXPECT_EQ(value("SELECT Count(*) FROM RentLog"), "1");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DiagnosticsTest, RunningProgramsAreTheSuitesOwnOrSaidToBeUnavailable)
{
    ScopedHook none(SetRunningProgramsSource, [] { return std::optional<QList<RunningProgram>>(); });
    run();
    EXPECT_EQ(section("Running Applications"),
              QStringList({"{ } The list of running programs is not available on this platform"}));
}

TEST(SystemChecksTest, FileDetailsInTheirColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234567, 'x'));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime(QDate(2025, 7, 9), QTime(8, 30, 1)), QFileDevice::FileModificationTime));
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    EXPECT_EQ(GetFileDetails(path), "R---A 07/09/2025 08:30:01       1,234,567 bytes   ");
    EXPECT_EQ(GetFileDetails(path).size(), 50);

    QFile empty(dir.filePath("empty"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(GetFileDetails(empty.fileName()).mid(27), QString(14, ' ') + " bytes" + QString(3, ' '))
        << "0 formats as nothing";

    QFile hidden(dir.filePath(".hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    for (const QString& missing : {dir.filePath("none"), hidden.fileName(), dir.path()})
        EXPECT_EQ(GetFileDetails(missing), "Missing/Error with file " + missing);
}

TEST_F(DiagnosticsTest, WhatAnOlderDatabaseLacksIsToldAndTheRunGoesOn)
{
    ASSERT_TRUE(db_Execute("ALTER TABLE Configuration DROP COLUMN ReceiptTemplate"));
    ASSERT_TRUE(db_Execute("DROP TABLE FileObject"));
    ASSERT_TRUE(db_Execute("DROP TABLE Mortgage"));
    run();
    EXPECT_EQ(section("Configuration Info").value(6), "{*} Configuration field ReceiptTemplate is missing");
    const QStringList stray = section("Stray Records");
    ASSERT_EQ(stray.size(), 5) << stray.join('\n').toStdString();
    EXPECT_TRUE(stray[0].startsWith("{*} Error reading FileObject {"));
    EXPECT_EQ(stray.mid(1, 2), QStringList({"{ } Checking for stray Rent Log entries",
                                            "{ } no stray Rent Log entries found"}));
    EXPECT_EQ(stray.mid(3), QStringList({"{ } Checking for stray Mortgage Log entries", "{*} Table Mortgage is missing"}));
    EXPECT_EQ(log().last(), "{ } Testing completed at 14:05:09");
}
