// The backup screen driven as a user does: its first showing, typed settings, START, the folder
// button, and the settings written back when it closes.
#include "BaRArchive.h"
#include "BackupScreens.h"
#include "Clock.h"
#include "Globals.h"
#include "ScreenTestSupport.h"
#include "TestDatabase.h"
#include "Twips.h"
#include "frmBackup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
class BackupScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_db.isOpen()) << m_db.error().toStdString(); }

    template <typename T> static T* find(const QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void click(const QWidget& w, const char* name)
    {
        QTest::mouseClick(find<QPushButton>(w, name), Qt::LeftButton);
    }
    static QStringList logActions(const QWidget& w)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(w, "lstResults");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(1);
        return out;
    }
    static void retype(QLineEdit* box, const QString& keys)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
    }
    static BaRConfig stored()
    {
        BaRConfig r;
        BaR_LoadConfig(r);
        return r;
    }

    TestDatabase m_db;
    DialogScript m_dialogs;
};

TEST_F(BackupScreenTest, TheFirstExitWithANewDatabaseShowsTheDefaults)
{
    ASSERT_FALSE(QFile::exists(DbFolder + "BaR.cfg"));
    frmBackup w;
    w.Setup();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Moravex Database Backup");
    EXPECT_EQ(find<QLabel>(w, "lblHeading")->text(), "A backup is ready to be performed");
    EXPECT_EQ(find<QLineEdit>(w, "txtBackupPath")->text(), AppPath + "Backup");
    EXPECT_EQ(find<QLineEdit>(w, "txtKeepPeriods")->text(), "14");
    EXPECT_EQ(find<QComboBox>(w, "cboKeepInterval")->currentText(), "Day(s)");
    EXPECT_EQ(find<QLineEdit>(w, "txtBackupPeriods")->text(), "2");
    EXPECT_EQ(find<QComboBox>(w, "cboBackupInterval")->currentText(), "Day(s)");
    EXPECT_TRUE(find<QCheckBox>(w, "chkBackupAllFiles")->isChecked());
    EXPECT_EQ(find<QLabel>(w, "lblLastBackup")->text(), "Last Backup: Never");
    EXPECT_EQ(logActions(w), QStringList({"Press Start when ready to begin backup"}));
    auto* combo = find<QComboBox>(w, "cboBackupInterval");
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(3), "Year(s)");
    EXPECT_EQ(combo->itemData(3).toInt(), 4);
    const char* tags[] = {"HELP", "START", "CLOSE"};
    const char* captions[] = {"&Help", "&Start", "&Close"};
    for (int i = 0; i < 3; ++i) {
        auto* b = w.findChild<QPushButton*>(QStringLiteral("cmdAction_%1").arg(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->property("Tag").toString(), tags[i]);
        EXPECT_EQ(b->text(), captions[i]);
    }
}

TEST_F(BackupScreenTest, ClosingWithoutAStartWritesTheSettingsButStaysDue)
{
    QPointer<QObject> screen = OpenBackupScreen();
    auto* w = qobject_cast<frmBackup*>(screen.data());
    ASSERT_NE(w, nullptr);
    click(*w, "cmdAction_2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull()) << "the screen is gone, which ends the program";
    const BaRConfig r = stored();
    EXPECT_EQ(r.BackupPath.trimmed(), AppPath + "Backup/");
    EXPECT_TRUE(r.LastBackup.trimmed().isEmpty());
    EXPECT_TRUE(BaR_IsBackupDue());
}

TEST_F(BackupScreenTest, StartRunsABackupAndTheDateReachesTheFileWhenTheScreenCloses)
{
    Clock::setToday(QDate::currentDate());
    frmBackup w;
    w.Setup();
    find<QCheckBox>(w, "chkBackupAllFiles")->setChecked(false);
    click(w, "cmdAction_1");
    const QStringList actions = logActions(w);
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions.at(1), "Starting backup");
    EXPECT_EQ(actions.last(), "The backup was completed successfully.");
    auto* list = find<QTreeWidget>(w, "lstResults");
    QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
    EXPECT_EQ(last->text(0), "Success");
    EXPECT_EQ(last->data(0, Qt::UserRole + 1).toInt(), 2);
    EXPECT_EQ(last->data(0, Qt::UserRole).toInt(), list->topLevelItemCount()); // rows numbered from 1
    const QString today = QDate::currentDate().toString("MM-dd-yyyy");
    EXPECT_EQ(find<QLabel>(w, "lblLastBackup")->text(), "Last Backup: " + today);
    EXPECT_TRUE(QFile::exists(AppPath + "Backup/Moravex.0.mvb"));
    EXPECT_FALSE(QFile::exists(DbFolder + "BaR.cfg")) << "the date reaches the file only at close";

    click(w, "cmdAction_1"); // a second run appends to the same log and writes a new archive
    EXPECT_TRUE(QFile::exists(AppPath + "Backup/Moravex.1.mvb"));
    EXPECT_EQ(logActions(w).count("Starting backup"), 2);

    w.close();
    EXPECT_EQ(stored().LastBackup, today);
    EXPECT_FALSE(stored().BackupAllFiles);
    EXPECT_FALSE(BaR_IsBackupDue());
    Clock::reset();
}

// A blank folder box is the program folder's Backup folder, not the root, and stays blank in the file.
TEST_F(BackupScreenTest, ABlankFolderBoxBacksUpIntoTheProgramFoldersBackupFolder)
{
    Clock::setToday(QDate::currentDate());
    QDir().mkpath(AppPath + "Backup");
    frmBackup w;
    w.Setup();
    find<QCheckBox>(w, "chkBackupAllFiles")->setChecked(false);
    retype(find<QLineEdit>(w, "txtBackupPath"), "   ");
    click(w, "cmdAction_1");
    EXPECT_EQ(logActions(w).last(), "The backup was completed successfully.");
    EXPECT_TRUE(BaR_IsWholeArchive(AppPath + "Backup/Moravex.0.mvb"));
    EXPECT_FALSE(QFile::exists("/Moravex.0.mvb"));
    w.close();
    EXPECT_EQ(stored().BackupPath.trimmed(), "");
    Clock::reset();
}

TEST_F(BackupScreenTest, AFailedRunLeavesTheLastBackupLabel)
{
    frmBackup w;
    w.Setup();
    auto* path = find<QLineEdit>(w, "txtBackupPath");
    path->setText(AppPath + "NoSuchFolder");
    click(w, "cmdAction_1");
    EXPECT_EQ(logActions(w).last(), "Error opening test file in " + AppPath + "NoSuchFolder/");
    EXPECT_EQ(find<QLabel>(w, "lblLastBackup")->text(), "Last Backup: Never");
    EXPECT_TRUE(w.findChild<QPushButton*>("cmdAction_1")->isEnabled());
}

TEST_F(BackupScreenTest, TypedPeriodsAreFilteredRoundedAndStored)
{
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {
        {"1.5", "1.5", 2},     {"2.5", "2.5", 2}, {"3.5", "3.5", 4}, {"-7", "7", 7},
        {"12345", "123", 123}, {"a9b", "9", 9},   {"", "", 0},
    };
    for (const Case& c : cases) {
        frmBackup w;
        w.Setup();
        retype(find<QLineEdit>(w, "txtBackupPeriods"), c.typed);
        retype(find<QLineEdit>(w, "txtKeepPeriods"), c.typed);
        EXPECT_EQ(find<QLineEdit>(w, "txtBackupPeriods")->text(), c.shown) << c.typed;
        w.close();
        EXPECT_EQ(stored().BackupPeriods, c.stored) << c.typed;
        EXPECT_EQ(stored().KeepPeriods, c.stored) << c.typed;
    }
}

TEST_F(BackupScreenTest, AnUnknownStoredIntervalShowsTheFirstEntryAndIsStoredAsItsCode)
{
    BaRConfig r = BaRConfig::defaults();
    r.KeepInterval = 7;
    r.BackupInterval = 3;
    r.LastBackup = "03-10-2008";
    ASSERT_TRUE(BaR_SaveConfig(r));
    frmBackup w;
    w.Setup();
    EXPECT_EQ(find<QComboBox>(w, "cboKeepInterval")->currentText(), "Day(s)");
    EXPECT_EQ(find<QComboBox>(w, "cboBackupInterval")->currentText(), "Month(s)");
    EXPECT_EQ(find<QLabel>(w, "lblLastBackup")->text(), "Last Backup: 03-10-2008");
    find<QComboBox>(w, "cboBackupInterval")->setCurrentIndex(1);
    w.close();
    EXPECT_EQ(stored().KeepInterval, 1);
    EXPECT_EQ(stored().BackupInterval, 2);
    EXPECT_EQ(stored().LastBackup, "03-10-2008");
}

TEST_F(BackupScreenTest, TheFolderButtonFillsThePathAndCancelLeavesIt)
{
    frmBackup w;
    w.Setup();
    auto* path = find<QLineEdit>(w, "txtBackupPath");
    m_dialogs.answers = {AppPath + "Elsewhere/", std::nullopt};
    click(w, "cmdBackupPath");
    EXPECT_EQ(path->text(), AppPath + "Elsewhere");
    ASSERT_EQ(m_dialogs.folderTitles.size(), 1);
    EXPECT_EQ(m_dialogs.folderTitles[0], "Select directory for backups to be written to:");
    click(w, "cmdBackupPath");
    EXPECT_EQ(path->text(), AppPath + "Elsewhere");
}

TEST_F(BackupScreenTest, TheCheckBoxSetsTheRecordAtOnceAndTheWindowKeepsItsMinimumSize)
{
    frmBackup w;
    w.Setup();
    auto* check = find<QCheckBox>(w, "chkBackupAllFiles");
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2)); // on the box
    EXPECT_FALSE(w.Record().BackupAllFiles);
    w.resize(10, 10);
    EXPECT_GE(w.width(), TwipsToPixelsX(7000, &w));
    EXPECT_GE(w.height(), TwipsToPixelsY(4000, &w));
}
} // namespace
