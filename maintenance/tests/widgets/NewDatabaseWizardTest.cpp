// The new-database wizard driven as a user drives it, opened as "cordexin /nodb /appstart=..."
// or as another program's hand-over opens it.
#include "Connection.h"
#include "CordexinStartup.h"
#include "WizardFixture.h"
#include "frmWizNew.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace {
class NewDatabaseWizardTest : public WizardFixture {
protected:
    frmWizNew* start(const QStringList& arguments)
    {
        window = StartCordexin(arguments);
        return qobject_cast<frmWizNew*>(window.data());
    }
    frmWizNew* startNoDb() { return start({"/nodb", "/appstart=" + caller()}); }
    QString caller() const { return AppPath + "hollimar"; }

    // From the opening page through the path page to the creation page.
    void toCreationPage(frmWizNew* w, const QString& folder = QString())
    {
        click(next(w));
        ASSERT_EQ(w->VisiblePage(), 1);
        if (!folder.isNull())
            w->txtNewDBPath()->setText(folder);
        click(next(w));
        ASSERT_EQ(w->VisiblePage(), 2);
    }
    // A complete database in a folder of its own, made the way the wizard makes one.
    QString makeDatabase(const QString& folder)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        frmWizNew helper;
        helper.txtNewDBPath()->setText(folder);
        helper.CreateDB_2();
        RegDeleteKey(RegKey::Databases);
        return AddBackslash(folder) + "Moravex.mdb";
    }
};
} // namespace

TEST_F(NewDatabaseWizardTest, CreatesADatabaseInTheOfferedFolderRecordsItAndRestartsTheCaller)
{
    frmWizNew* w = startNoDb();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), " Moravex Cordexin");
    EXPECT_EQ(w->lblTopMessage()->text(), "New Database Required");
    EXPECT_EQ(w->VisiblePage(), 0);
    EXPECT_TRUE(w->optNODB(0)->isChecked());
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_EQ(nextTag(w), "NEWDBPATH");

    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 1);
    EXPECT_EQ(w->txtNewDBPath()->text(), AppPath + "db/");
    EXPECT_TRUE(QFileInfo(AppPath + "db").isDir()); // the start-up made the working folders
    EXPECT_EQ(previous(w)->property("Tag").toString(), "NODB");
    EXPECT_EQ(nextTag(w), "CREATEDB_1");

    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 2);
    EXPECT_EQ(next(w)->text(), "&Start");
    EXPECT_EQ(next(w)->property("Picture").toString(), "START");
    EXPECT_EQ(nextTag(w), "CREATEDB_2");
    EXPECT_TRUE(w->pgbMakeDB()->isHidden());
    EXPECT_TRUE(w->lblCreateStatus()->isHidden());

    // The progress as the user sees it: each value with the status text shown at that moment.
    QStringList seen;
    QObject::connect(w->pgbMakeDB(), &QProgressBar::valueChanged, w, [&](int v) {
        seen << QString::number(v) + " " + w->lblCreateStatus()->text();
        EXPECT_FALSE(next(w)->isEnabled());
        EXPECT_FALSE(previous(w)->isEnabled());
        EXPECT_FALSE(w->cmdAction(MaintenanceWizard::Help)->isEnabled());
        EXPECT_TRUE(w->cmdAction(MaintenanceWizard::Cancel)->isEnabled());
    });
    click(next(w));
    EXPECT_EQ(seen, (QStringList{"5 Loading template ...", "15 Removing existing files ...",
                                 "20 Creating new database ...", "25 Opening new database ...",
                                 "40 Writing new fields ...", "60 Writing new indexes ...",
                                 "75 Writing default configuration ...", "85 Closing database ...",
                                 "95 Writing version file ...", "100 Database created successfully."}));
    EXPECT_EQ(w->VisiblePage(), 2);
    EXPECT_FALSE(w->pgbMakeDB()->isHidden());
    EXPECT_EQ(w->lblCreateStatus()->text(), "Database created successfully.");
    EXPECT_EQ(next(w)->text(), "&Next");
    EXPECT_EQ(nextTag(w), "FINISH_SUCCESS");
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_EQ(LogFileNo, 0);

    // The files, the entry and the log.
    const QString folder = AppPath + "db/";
    EXPECT_EQ(contents(folder + "Version"), QByteArray("9\r\n"));
    EXPECT_EQ(databaseEntry(), folder);
    const QStringList log = QString::fromUtf8(contents(AppPath + "Cordexin.log")).split("\r\n");
    EXPECT_EQ(log.value(0), "{-} CreateNewDB started");
    EXPECT_EQ(log.value(1), "{-} DB File: " + folder + "Moravex.mdb");
    EXPECT_TRUE(log.contains("{-} Writing version file"));
    {
        Connection db;
        ASSERT_TRUE(db.open(folder + "Moravex.mdb", Connection::ReadOnly | Connection::NoInUseLock));
        EXPECT_EQ(db.getResult("SELECT Count(*) FROM Configuration").toInt(), 1);
        EXPECT_EQ(db.getResult("SELECT Count(*) FROM TransCategory").toInt(), 26);
    }
    // Every program of the suite now finds a current database there.
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(DbFile, folder + "Moravex.mdb");
    EXPECT_TRUE(processes.programs().isEmpty());

    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 5);
    EXPECT_EQ(
        w->lblFinish()->text(),
        "The Moravex database is now ready for use.\n\nPerforming regular backups will help prevent data "
        "loss in the future due to disk failures or computer problems. Please read the help file for more "
        "information about database backups.");
    EXPECT_EQ(next(w)->text(), "&Finish");
    EXPECT_EQ(next(w)->property("Picture").toString(), "FINISH");
    EXPECT_EQ(nextTag(w), "EXIT");

    click(next(w));
    EXPECT_EQ(processes.programs(), QStringList{caller()});
    EXPECT_EQ(processes.started.value(0).arguments, QStringList());
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(NewDatabaseWizardTest, HandOverAndWizardAgreeOnEverySwitch)
{
    // What another program of the suite starts us with when its database "Office" is missing.
    InitGlobals({"/altdb=Office", "/expert"});
    const QString program = DatabaseToolProgram();
    const QStringList handOver = DatabaseToolArguments();
    EXPECT_EQ(program, AppPath + "cordexin");
    const QString caller = AppPath + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(handOver, (QStringList{"/nowarning", "/appstart=" + caller, "/altdb=Office"}));

    frmWizNew* w = start(handOver);
    ASSERT_NE(w, nullptr) << "a missing database opens the new-database wizard";
    // Every switch was understood: the caller and the entry name, and nothing else set.
    EXPECT_EQ(AppStart, caller);
    EXPECT_EQ(AltDbName, "Office");
    EXPECT_FALSE(ExpertMode);
    EXPECT_FALSE(NoDbMode);

    toCreationPage(w);
    click(next(w));
    ASSERT_EQ(nextTag(w), "FINISH_SUCCESS");
    EXPECT_EQ(databaseEntry("Office"), AppPath + "db/");
    EXPECT_EQ(databaseEntry("Default"), "<none>");
    click(next(w));
    click(next(w));
    // Started again under its own entry; the hand-over's "/nowarning" is not passed back.
    EXPECT_EQ(processes.programs(), QStringList{caller});
    EXPECT_EQ(processes.started.value(0).arguments, QStringList{"/altdb=Office"});

    // The caller, started so, finds the database the wizard made.
    InitGlobals(processes.started.value(0).arguments);
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(DbFolder, AppPath + "db/");
}

TEST_F(NewDatabaseWizardTest, APathWithoutTrailingSlashIsRecordedWithOne)
{
    const QString folder = AppPath + "elsewhere";
    ASSERT_TRUE(QDir().mkpath(folder));
    frmWizNew* w = startNoDb();
    toCreationPage(w, "  " + folder + "  ");
    click(next(w));
    ASSERT_EQ(nextTag(w), "FINISH_SUCCESS");
    EXPECT_EQ(databaseEntry(), folder + "/");
    EXPECT_TRUE(QFileInfo(folder + "/Moravex.mdb").isFile());
    EXPECT_EQ(contents(folder + "/Version"), QByteArray("9\r\n"));
}

TEST_F(NewDatabaseWizardTest, FoldersThatCannotTakeADatabaseAreRefusedOnThePathPage)
{
    frmWizNew* w = startNoDb();
    click(next(w));
    const QString cases[] = {AppPath + "not/there", "", "db", "/proc"};
    for (const QString& folder : cases) {
        prompts.clear();
        w->txtNewDBPath()->setText(folder);
        click(next(w));
        EXPECT_EQ(w->VisiblePage(), 1) << folder.toStdString();
        ASSERT_EQ(prompts.size(), 1) << folder.toStdString();
        EXPECT_EQ(prompts[0].title, "Invalid Directory");
        EXPECT_EQ(prompts[0].kind, PromptKind::Information);
        EXPECT_EQ(prompts[0].text, "The directory path selected is not valid. Please select a directory\r\n"
                                   "that exists and you have access rights to, and also make sure\r\n"
                                   "there is disk space avaliable.\r\n\r\nPress OK to continue.");
    }
    // The wizard never makes folders.
    EXPECT_FALSE(QFileInfo::exists(AppPath + "not"));
    EXPECT_EQ(databaseEntry(), "<none>");
}

TEST_F(NewDatabaseWizardTest, AnExistingDatabaseIsReplacedOnlyWhenTheUserSaysYes)
{
    const QString file = AppPath + "db/Moravex.mdb";
    frmWizNew* w = startNoDb();
    ASSERT_TRUE(QDir().mkpath(AppPath + "db"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the landlord's records");
    old.close();

    click(next(w));
    answers = {PromptAnswer::No};
    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 1);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].title, "Database Exists");
    EXPECT_EQ(prompts[0].kind, PromptKind::Question);
    EXPECT_EQ(prompts[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompts[0].defaultAnswer, PromptAnswer::No);
    // One paragraph the message box wraps, then the question.
    EXPECT_EQ(prompts[0].text, "A database already exists at the selected location. If you choose to "
                               "create a new database the old one will be overwritten and you will lose "
                               "all existing data.\r\n\r\nDo you want to continue creating a new database?");
    EXPECT_EQ(contents(file), QByteArray("the landlord's records"));

    answers = {PromptAnswer::Yes};
    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 2);
    click(next(w));
    EXPECT_EQ(nextTag(w), "FINISH_SUCCESS");
    EXPECT_TRUE(contents(file).startsWith(QByteArray("SQLite format 3\0", 16)));
}

TEST_F(NewDatabaseWizardTest, PreviousLeadsBackToThePathPageAndTheChoice)
{
    frmWizNew* w = startNoDb();
    toCreationPage(w);
    click(previous(w));
    EXPECT_EQ(w->VisiblePage(), 1);
    EXPECT_EQ(next(w)->text(), "&Next");
    EXPECT_EQ(next(w)->property("Picture").toString(), "NEXT");
    click(previous(w));
    EXPECT_EQ(w->VisiblePage(), 0);
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(AppPath + "db/Moravex.mdb"));
}

TEST_F(NewDatabaseWizardTest, ChangePathTakesTheChosenFolderAndKeepsTheTextWhenCancelled)
{
    frmWizNew* w = startNoDb();
    click(next(w));
    folders.folder = AppPath + "Docs";
    click(w->cmdAction(4));
    EXPECT_EQ(folders.folderTitles, QStringList{"Select directory for new database:"});
    EXPECT_EQ(w->txtNewDBPath()->text(), AppPath + "Docs");
    folders.folder.reset();
    w->show();
    w->cmdAction(4)->setFocus();
    click(w->cmdAction(4));
    EXPECT_EQ(w->txtNewDBPath()->text(), AppPath + "Docs");
    EXPECT_NE(w->focusWidget(), w->cmdAction(1)) << "a cancelled folder dialog leaves Cancel alone";
    EXPECT_EQ(w->focusWidget(), w->cmdAction(4));
    click(next(w));
    click(next(w));
    EXPECT_EQ(databaseEntry(), AppPath + "Docs/");
}

TEST_F(NewDatabaseWizardTest, AFailedCreationEndsOnTheFailurePageWithoutRestartOrEntry)
{
    RegSetString(RegKey::Databases, "Default", "/earlier/folder/");
    QFile::remove(AppPath + "Moravex.ddf");
    frmWizNew* w = startNoDb();
    toCreationPage(w);
    click(next(w));
    EXPECT_EQ(w->lblCreateStatus()->text(), "Database creation failed.");
    EXPECT_EQ(w->pgbMakeDB()->value(), 0) << "a refused creation is no finished one";
    EXPECT_EQ(nextTag(w), "FINISH_FAILURE");
    EXPECT_EQ(databaseEntry(), "/earlier/folder/");
    EXPECT_FALSE(QFileInfo::exists(AppPath + "db/Moravex.mdb"));
    EXPECT_FALSE(QFileInfo::exists(AppPath + "db/Version"));

    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 5);
    EXPECT_EQ(w->lblFinish()->text(),
              "Database creation failure.\n\nA log has been created that can be used for troubleshooting the "
              "problem. Please contact your system administrator for assistance or you can view the log file "
              "called Cordexin.log located in the " +
                  AppPath + " directory.");
    EXPECT_EQ(next(w)->text(), "&Finish");
    EXPECT_EQ(nextTag(w), "FAILED");
    click(next(w));
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(processes.programs().isEmpty());
    EXPECT_TRUE(contents(AppPath + "Cordexin.log").contains("{*} "));
}

TEST_F(NewDatabaseWizardTest, CancelDuringTheRunClosesOnlyOnceTheDatabaseIsComplete)
{
    frmWizNew* w = startNoDb();
    toCreationPage(w);
    bool stillOpenAfterCancel = false;
    QObject::connect(w->pgbMakeDB(), &QProgressBar::valueChanged, w, [&](int v) {
        if (v == 40) {
            QTest::mouseClick(w->cmdAction(MaintenanceWizard::Cancel), Qt::LeftButton);
            stillOpenAfterCancel = w->isVisible();
        }
    });
    click(next(w));
    EXPECT_TRUE(stillOpenAfterCancel);
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(processes.programs().isEmpty());
    EXPECT_EQ(contents(AppPath + "db/Version"), QByteArray("9\r\n"));
    Connection db;
    ASSERT_TRUE(db.open(AppPath + "db/Moravex.mdb", Connection::ReadOnly | Connection::NoInUseLock));
    EXPECT_EQ(db.getResult("SELECT Count(*) FROM Configuration").toInt(), 1);
}

TEST_F(NewDatabaseWizardTest, CancelAndTheCloseBoxEndWithoutRestart)
{
    frmWizNew* w = startNoDb();
    click(next(w));
    click(w->cmdAction(MaintenanceWizard::Cancel));
    EXPECT_TRUE(windowClosed());
    w = startNoDb();
    w->close();
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(processes.programs().isEmpty());
    EXPECT_EQ(databaseEntry(), "<none>");
}

TEST_F(NewDatabaseWizardTest, TheSecondOptionLeadsToTheConnectPage)
{
    frmWizNew* w = startNoDb();
    QTest::mouseClick(w->optNODB(1), Qt::LeftButton);
    EXPECT_EQ(nextTag(w), "BROWSECONNECT");
    QTest::mouseClick(w->optNODB(0), Qt::LeftButton);
    EXPECT_EQ(nextTag(w), "NEWDBPATH");
    QTest::mouseClick(w->optNODB(1), Qt::LeftButton);
    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 3);
    EXPECT_EQ(w->txtConnectPath()->text(), AppPath + "db");
    EXPECT_FALSE(next(w)->isEnabled()) << "no database in the offered folder";
    EXPECT_EQ(previous(w)->property("Tag").toString(), "NODB");
    EXPECT_EQ(nextTag(w), "CONNECTDB");
}

TEST_F(NewDatabaseWizardTest, ConnectsToAnExistingDatabaseAndRestartsTheCaller)
{
    const QString file = makeDatabase(AppPath + "db");
    frmWizNew* w = startNoDb();
    QTest::mouseClick(w->optNODB(1), Qt::LeftButton);
    click(next(w));
    EXPECT_TRUE(next(w)->isEnabled()) << "the offered folder already holds a database";
    QTest::keyClicks(w->txtConnectPath(), "x");
    EXPECT_FALSE(next(w)->isEnabled());
    QTest::keyClick(w->txtConnectPath(), Qt::Key_Backspace);
    EXPECT_TRUE(next(w)->isEnabled());
    const QByteArray before = contents(file);

    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 4);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(databaseEntry(), AppPath + "db/");
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_EQ(nextTag(w), "FINISH_SUCCESS");
    EXPECT_EQ(contents(file), before);
    click(next(w));
    EXPECT_EQ(w->VisiblePage(), 5);
    click(next(w));
    EXPECT_EQ(processes.programs(), QStringList{caller()});
    EXPECT_TRUE(windowClosed());
}

TEST_F(NewDatabaseWizardTest, ChangePathOnTheConnectPageTestsTheChosenFolder)
{
    makeDatabase(AppPath + "Files");
    frmWizNew* w = startNoDb();
    QTest::mouseClick(w->optNODB(1), Qt::LeftButton);
    click(next(w));
    folders.folder = AppPath + "Files";
    click(w->cmdAction(5));
    EXPECT_EQ(folders.folderTitles, QStringList{"Select directory where database is located:"});
    EXPECT_EQ(w->txtConnectPath()->text(), AppPath + "Files");
    EXPECT_TRUE(next(w)->isEnabled());
    click(next(w));
    EXPECT_EQ(databaseEntry(), AppPath + "Files/");
}

TEST_F(NewDatabaseWizardTest, AFileThatIsNotADatabaseOfThisSystemIsRefusedUnopened)
{
    const QByteArray oldEngine =
        QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\x11');
    const struct {
        const char* folder;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"old", oldEngine, "is not a Moravex database"},
        {"other", QByteArray(), "is the database of another program"},
        {"damaged", QByteArray("SQLite format 3\0", 16) + QByteArray(600, 'x'),
         "is the database of another program"},
    };
    for (const auto& c : cases) {
        const QString folder = AppPath + c.folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.bytes.isEmpty()) {
            Connection other;
            ASSERT_TRUE(other.open(folder + "/Moravex.mdb", Connection::Create | Connection::NoInUseLock));
            ASSERT_TRUE(other.execute("CREATE TABLE Notes (Text TEXT)"));
        } else {
            QFile f(folder + "/Moravex.mdb");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
    }
    frmWizNew* w = startNoDb();
    QTest::mouseClick(w->optNODB(1), Qt::LeftButton);
    click(next(w));
    for (const auto& c : cases) {
        const QString file = AppPath + c.folder + "/Moravex.mdb";
        const QByteArray before = contents(file);
        prompts.clear();
        w->txtConnectPath()->setText(AppPath + c.folder);
        click(next(w));
        EXPECT_EQ(w->VisiblePage(), 3) << c.folder;
        ASSERT_EQ(prompts.size(), 1) << c.folder;
        EXPECT_EQ(prompts[0].title, "Invalid Database");
        EXPECT_TRUE(prompts[0].text.contains(file)) << prompts[0].text.toStdString();
        EXPECT_TRUE(prompts[0].text.contains(c.says)) << prompts[0].text.toStdString();
        EXPECT_EQ(contents(file), before) << c.folder;
        EXPECT_FALSE(QFileInfo::exists(file + "-journal"));
        EXPECT_EQ(databaseEntry(), "<none>");
    }
}
