// The options wizard driven as a user drives it on a current database: a compaction to its finish,
// a refused compaction, the diagnostics run, and the hand-over to the restore screen.
#include "Connection.h"
#include "CordexinStartup.h"
#include "DatabaseCreation.h"
#include "RestoreScreen.h"
#include "WizardFixture.h"
#include "frmWizOptions.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QUrl>

namespace {
class OptionsWizardTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        folder = AppPath + "data/";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(CreateNewDB(CreationProgress(), folder));
        db_Close();
        QFile version(folder + "Version");
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write("9\r\n");
        version.close();
        RegSetString(RegKey::Databases, "Default", folder);
    }
    frmWizOptions* start()
    {
        window = StartCordexin(QStringList());
        return qobject_cast<frmWizOptions*>(window.data());
    }
    QString log() const { return QString::fromUtf8(contents(AppPath + "Cordexin.log")); }

    QString folder;
    QList<QUrl> opened;
    ScopedHook<UrlOpener> opener{SetUrlOpener, [this](const QUrl& url) {
                                     opened << url;
                                     return true;
                                 }};
};
} // namespace

TEST_F(OptionsWizardTest, CompactsTheDatabaseToTheSuccessPage)
{
    frmWizOptions* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Moravex Cordexin");
    EXPECT_EQ(w->lblTopMessage()->text(), "Moravex Cordexin");
    EXPECT_EQ(w->VisiblePage(), 0);
    EXPECT_TRUE(w->optOptions(0)->isChecked());
    EXPECT_FALSE(w->optOptions(2)->isEnabled()) << "no restore screen is there to open";
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_EQ(nextTag(w), "COMPRESS_1");
    grab(w, "i37_options_page0");

    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 1);
    EXPECT_EQ(next(w)->text(), "&Start");
    EXPECT_FALSE(w->lblResult()->isVisible());
    EXPECT_FALSE(w->imgSuccess()->isVisible());
    grab(w, "i37_options_compress1");
    click(previous(w));
    ASSERT_EQ(w->VisiblePage(), 0);
    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 1);

    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 1);
    EXPECT_TRUE(w->lblResult()->isVisible());
    EXPECT_TRUE(w->lblResult()->text().startsWith("Compression completed.\nOld file size: "))
        << w->lblResult()->text().toStdString();
    EXPECT_TRUE(w->lblResult()->text().contains("\nThis realized a saving of "));
    EXPECT_TRUE(w->imgSuccess()->isVisible());
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_FALSE(w->cmdAction(MaintenanceWizard::Help)->isEnabled());
    EXPECT_EQ(next(w)->text(), "&Next");
    EXPECT_EQ(nextTag(w), "FINISH_SUCCESS");
    EXPECT_TRUE(log().contains("{-} Compaction successful"));
    EXPECT_EQ(LogFileNo, 0);
    grab(w, "i37_options_compress2");

    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 2);
    EXPECT_EQ(
        w->lblFinish()->text(),
        MaintenanceWizard::SuccessText("The database compression was successful.").replace("\r\n", "\n"));
    EXPECT_EQ(next(w)->text(), "&Finish");
    EXPECT_EQ(nextTag(w), "EXIT");
    grab(w, "i37_options_finish");
    click(next(w));
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(processes.started.isEmpty()) << "finishing restarts nothing";

    Connection db;
    ASSERT_TRUE(db.open(folder + "Moravex.mdb"));
    EXPECT_EQ(db.getResult("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(db.getResult("SELECT Count(*) FROM TransCategory").toInt(), 26);
}

TEST_F(OptionsWizardTest, ACompactionRefusedWhileInUseEndsOnTheFailurePage)
{
    frmWizOptions* w = start();
    ASSERT_NE(w, nullptr);
    const QByteArray before = contents(folder + "Moravex.mdb");
    DbFileLock other = DbFileLock::tryShared(folder + "Moravex.mdb");
    ASSERT_TRUE(other.isLocked());
    click(next(w));
    click(next(w));
    EXPECT_TRUE(w->lblResult()->text().startsWith("The following error has occured:\n"));
    EXPECT_FALSE(w->imgSuccess()->isVisible());
    EXPECT_EQ(nextTag(w), "FINISH_FAILURE");
    EXPECT_EQ(promptTitles(), QStringList({"Database in Use"}));
    EXPECT_EQ(contents(folder + "Moravex.mdb"), before);
    grab(w, "i37_options_compress_failed");

    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 2);
    EXPECT_EQ(w->lblFinish()->text(),
              MaintenanceWizard::FailureText("Database compression failure.").replace("\r\n", "\n"));
    EXPECT_EQ(nextTag(w), "EXIT") << "the options wizard finishes a failure by closing too";
    grab(w, "i37_options_finish_failed");
    click(next(w));
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(processes.started.isEmpty());
}

TEST_F(OptionsWizardTest, TheDiagnosticsRunToTheirLogAndTheWizardCloses)
{
    frmWizOptions* w = start();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->optOptions(1), Qt::LeftButton);
    EXPECT_EQ(nextTag(w), "DIAGS");
    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 2);
    EXPECT_TRUE(w->lblFinish()->text().startsWith("You have selected to run database diagnostics."));
    EXPECT_EQ(next(w)->text(), "&Finish");
    EXPECT_EQ(nextTag(w), "RUNDIAGS");
    grab(w, "i37_options_diags");
    click(previous(w));
    ASSERT_EQ(w->VisiblePage(), 0);
    EXPECT_EQ(nextTag(w), "DIAGS") << "the option chosen decides again";
    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 2);

    click(next(w));
    EXPECT_TRUE(windowClosed());
    const QString text = log();
    EXPECT_TRUE(text.contains("{ } Database check result     : OK"));
    EXPECT_TRUE(text.contains("{ } Database closed successfully"));
    EXPECT_TRUE(text.contains("{ } Testing completed at "));
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(AppPath + "Cordexin.log")}));
    EXPECT_EQ(LogFileNo, 0);
    EXPECT_FALSE(DbConnection().isOpen());
}

TEST_F(OptionsWizardTest, RestoreOpensTheRestoreScreenInTheWizardsPlace)
{
    QPointer<QWidget> restore;
    ScopedHook registered(SetRestoreScreenOpener, [&restore] {
        restore = new QWidget;
        restore->setObjectName("frmRestore");
        restore->show();
        return restore.data();
    });
    frmWizOptions* w = start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->optOptions(2)->isEnabled());
    QTest::mouseClick(w->optOptions(2), Qt::LeftButton);
    EXPECT_EQ(nextTag(w), "RESTORE");
    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 2);
    EXPECT_TRUE(w->lblFinish()->text().startsWith("You have selected to restore database files."));
    EXPECT_EQ(next(w)->text(), "&Finish");
    EXPECT_EQ(nextTag(w), "START_RESTORE");
    grab(w, "i37_options_restore");
    click(next(w));
    EXPECT_TRUE(windowClosed());
    ASSERT_FALSE(restore.isNull());
    EXPECT_TRUE(restore->isVisible());
    delete restore.data();
}
