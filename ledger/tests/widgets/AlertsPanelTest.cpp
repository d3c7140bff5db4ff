// The alerts panel as a user meets it: alone on a fixture database, and as the main window's
// alerts view, with its notes kept from one start to the next.
#include "Alerts.h"

#include "../AlertsFileLimit.h"
#include "AlertsNotes.h"
#include "Clock.h"
#include "Database.h"
#include "LedgerScreens.h"
#include "Preferences.h"
#include "Prompt.h"
#include "PromptScript.h"
#include "Registry.h"
#include "ScreenRegistry.h"
#include "TestDatabase.h"
#include "frmHollimar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QDate Today(2025, 6, 10);

class AlertsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        ResetPreferences();
        ClearScreens();
        Clock::setToday(Today);
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        const int building =
            row("Building", "IdBuilding",
                {{"Address", "12 Harbour Lane"}, {"InsNextDue", "06/11/2025"}, {"MktValue", 250000}});
        const int unit = row("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "2B"}});
        const int tenant = row("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
        m_lease = row("Lease", "IdLease", {{"IdUnit", unit}, {"IdTenant", tenant}, {"RentStatus", "Late"}});
        m_building = building;
        ASSERT_TRUE(db_Execute("INSERT INTO Alerts (EntryDate, Description) VALUES (?, ?)",
                               {"06/09/2025", "Auto Event Launched: Gutter cleaning [06/09/2025]"}));
    }
    void TearDown() override
    {
        delete m_window;
        m_window = nullptr;
        SetAlertsPanelFactory({});
        frmHollimar::SetProgramEnd({});
        ClearScreens();
        m_db.reset();
        ResetPreferences();
        Clock::reset();
    }

    int row(const QString& table, const QString& key, const QList<QPair<QString, DbValue>>& fields)
    {
        const RecordsetPtr rs = db_OpenForAppend(table);
        EXPECT_TRUE(rs && rs->AddNew());
        const int id = db_NextId();
        rs->setField(key, id);
        for (const auto& [name, value] : fields)
            EXPECT_TRUE(rs->setField(name, value)) << name.toStdString();
        EXPECT_TRUE(rs->Update()) << rs->lastError().toStdString();
        return id;
    }

    // Hollimar's main window with the ledger's panel, as the program starts it.
    Alerts* startMainWindow()
    {
        delete m_window;
        ConnectLedgerScreens();
        frmHollimar::SetProgramEnd([this] { ++m_programEnds; });
        m_window = new frmHollimar;
        m_window->Setup();
        return m_window->findChild<Alerts*>(QStringLiteral("ucAlerts"));
    }
    void closeMainWindow()
    {
        ASSERT_TRUE(m_window->close());
        delete m_window;
        m_window = nullptr;
        ASSERT_TRUE(m_db->reopen());
    }

    static QStringList lines(const QWidget* panel)
    {
        QStringList texts;
        const auto* list = panel->findChild<QListWidget*>(QStringLiteral("lvwAlerts"));
        for (int i = 0; list && i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static QString caption(const QWidget* panel)
    {
        return panel->findChild<QLabel*>(QStringLiteral("lbl"))->text();
    }
    static QPlainTextEdit* notes(const QWidget* panel)
    {
        return panel->findChild<QPlainTextEdit*>(QStringLiteral("mtxtNotes"));
    }
    static void typeNotes(const QWidget* panel, const QString& text)
    {
        QPlainTextEdit* pad = notes(panel);
        pad->setFocus();
        pad->selectAll();
        QTest::keyClick(pad, Qt::Key_Delete);
        const QStringList typedLines = text.split('\n');
        for (int i = 0; i < typedLines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(pad, Qt::Key_Return);
            QTest::keyClicks(pad, typedLines[i]);
        }
    }
    static void doubleClickLine(const QWidget* panel, int i)
    {
        auto* list = panel->findChild<QListWidget*>(QStringLiteral("lvwAlerts"));
        const QPoint at = list->visualItemRect(list->item(i)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    void registerRecorder(const QString& screen)
    {
        RegisterScreen(screen, [this, screen](const QVariantList& args) -> QObject* {
            QStringList parts;
            for (const QVariant& arg : args)
                parts << arg.toString();
            m_opened << screen + "(" + parts.join(",") + ")";
            return nullptr;
        });
    }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_prompts;
    QStringList m_opened;
    frmHollimar* m_window = nullptr;
    int m_programEnds = 0;
    int m_lease = 0;
    int m_building = 0;
};

const QStringList FixtureLines = {
    "Rent Notice: Late for Lease Quill at 12 Harbour Lane unit 2B",
    "Insurance renewal due in 1 days for Building 12 Harbour Lane",
    "Auto Event Launched: Gutter cleaning [06/09/2025]",
};

TEST_F(AlertsPanelTest, CreatedEmptyAndFilledByTheFirstRefresh)
{
    Alerts panel;
    panel.resize(900, 600);
    panel.show();
    EXPECT_EQ("ucAlerts", panel.objectName());
    EXPECT_TRUE(lines(&panel).isEmpty());
    EXPECT_EQ("Active Alerts", caption(&panel));
    auto* info = panel.findChild<QTreeWidget*>(QStringLiteral("lvwInfo"));
    ASSERT_TRUE(info);
    EXPECT_EQ(0, info->topLevelItemCount());
    EXPECT_EQ("Item", info->headerItem()->text(0));
    EXPECT_EQ("Data", info->headerItem()->text(1));
    auto* bar = panel.findChild<QToolBox*>(QStringLiteral("smnu"));
    ASSERT_TRUE(bar);
    ASSERT_EQ(3, bar->count());
    EXPECT_EQ("Database Summary", bar->itemText(0));
    EXPECT_EQ("Wizards", bar->itemText(1));
    EXPECT_EQ("Notes", bar->itemText(2));

    panel.Refresh();
    EXPECT_EQ(FixtureLines, lines(&panel));
    EXPECT_EQ("(3) Active Alerts", caption(&panel));
    auto* list = panel.findChild<QListWidget*>(QStringLiteral("lvwAlerts"));
    EXPECT_EQ(0, list->currentRow());
    EXPECT_EQ("LEASE", list->item(0)->data(Qt::UserRole).toString());
    EXPECT_EQ("PROPERTY", list->item(1)->data(Qt::UserRole).toString());
    EXPECT_EQ("AUTOEVENT", list->item(2)->data(Qt::UserRole).toString());

    ASSERT_EQ(19, info->topLevelItemCount());
    EXPECT_EQ("Financial Information", info->topLevelItem(0)->text(0));
    EXPECT_TRUE(info->topLevelItem(0)->font(0).bold());
    EXPECT_EQ("Total Market Value", info->topLevelItem(17)->text(0));
    EXPECT_EQ("250,000.00", info->topLevelItem(17)->text(1));
    EXPECT_FALSE(info->topLevelItem(17)->font(0).bold());
    EXPECT_EQ(Qt::AlignRight, info->topLevelItem(17)->textAlignment(1) & Qt::AlignHorizontal_Mask);
    // The hint is a placeholder, never text of the pad.
    EXPECT_TRUE(notes(&panel)->toPlainText().isEmpty());
    EXPECT_EQ("Type here to enter notes or reminders.", notes(&panel)->placeholderText());
}

TEST_F(AlertsPanelTest, NothingToReportShowsThePlaceholder)
{
    ASSERT_TRUE(db_Execute("DELETE FROM Alerts"));
    ASSERT_TRUE(db_Execute("DELETE FROM Lease"));
    ASSERT_TRUE(db_Execute("UPDATE Building SET InsNextDue = ''"));
    registerRecorder("frmLease");
    Alerts panel;
    panel.show();
    panel.Refresh();
    EXPECT_EQ(QStringList({"No Active Alerts."}), lines(&panel));
    EXPECT_EQ("(0) Active Alerts", caption(&panel));
    EXPECT_EQ(
        "WARNING",
        panel.findChild<QListWidget*>(QStringLiteral("lvwAlerts"))->item(0)->data(Qt::UserRole).toString());
    doubleClickLine(&panel, 0);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(AlertsPanelTest, DoubleClickOpensTheRecordOfTheLine)
{
    registerRecorder("frmLease");
    registerRecorder("frmBuilding");
    Alerts panel;
    panel.resize(900, 600);
    panel.show();
    panel.Refresh();
    doubleClickLine(&panel, 0);
    doubleClickLine(&panel, 2); // a stored line names no record
    doubleClickLine(&panel, 1);
    EXPECT_EQ(QStringList({QStringLiteral("frmLease(%1,0)").arg(m_lease),
                           QStringLiteral("frmBuilding(%1,0)").arg(m_building)}),
              m_opened);
}

TEST_F(AlertsPanelTest, WizardLinksWaitForTheirWizards)
{
    Alerts panel;
    panel.show();
    auto* lease = panel.findChild<QPushButton*>(QStringLiteral("WIZ_LEASE"));
    auto* mortgage = panel.findChild<QPushButton*>(QStringLiteral("WIZ_MORTGAGE"));
    ASSERT_TRUE(lease && mortgage);
    EXPECT_EQ("New Lease Wizard", lease->text());
    EXPECT_EQ("New Mortgage Wizard", mortgage->text());
    EXPECT_FALSE(lease->isEnabled());
    EXPECT_FALSE(mortgage->isEnabled());

    registerRecorder("frmLeaseWizard");
    auto* bar = panel.findChild<QToolBox*>(QStringLiteral("smnu"));
    bar->setCurrentIndex(1);
    EXPECT_TRUE(lease->isEnabled());
    EXPECT_FALSE(mortgage->isEnabled());
    QTest::mouseClick(lease, Qt::LeftButton);
    EXPECT_EQ(QStringList({"frmLeaseWizard()"}), m_opened);
}

TEST_F(AlertsPanelTest, RefreshBringsBackTheNotesLastSaved)
{
    Alerts panel;
    panel.show();
    panel.Refresh();
    typeNotes(&panel, "Ring the roofer");
    panel.SaveNotes();
    typeNotes(&panel, "Not saved");
    panel.Refresh();
    EXPECT_EQ("Ring the roofer", notes(&panel)->toPlainText());

    typeNotes(&panel, "");
    EXPECT_TRUE(notes(&panel)->toPlainText().isEmpty());
    panel.SaveNotes();
    EXPECT_FALSE(QFile::exists(NotesFilePath()));
    panel.Refresh();
    EXPECT_TRUE(notes(&panel)->toPlainText().isEmpty());
}

TEST_F(AlertsPanelTest, NotesNeverShownAreNotOverwritten)
{
    ASSERT_TRUE(SaveNotesText("Keep me"));
    {
        Alerts panel;
        panel.SaveNotes(); // closed before its first refresh
    }
    EXPECT_EQ("Keep me", LoadNotesText().text);
}

TEST_F(AlertsPanelTest, AnUnreadableNotesFileIsNotReplacedByThePrompt)
{
    ASSERT_TRUE(QDir().mkpath(NotesFilePath()));
    Alerts panel;
    panel.Refresh();
    panel.SaveNotes();
    EXPECT_TRUE(QFileInfo(NotesFilePath()).isDir());
    EXPECT_TRUE(m_prompts.requests.isEmpty());
}

TEST_F(AlertsPanelTest, MainWindowOpensOnThePanelWithTheFixturesAlerts)
{
    Alerts* panel = startMainWindow();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(FixtureLines, lines(panel));
    EXPECT_EQ("(3) Active Alerts", caption(panel));

    // The stored line was shown and is kept; a new one shows after "&Refresh Summary".
    ASSERT_TRUE(
        db_Execute("INSERT INTO Alerts (EntryDate, Description) VALUES ('06/10/2025', 'Fresh line')"));
    EXPECT_EQ(FixtureLines, lines(panel));
    auto* refresh = m_window->findChild<QAction*>(QStringLiteral("mnuRefreshSummary"));
    ASSERT_TRUE(refresh);
    EXPECT_TRUE(refresh->isEnabled());
    refresh->trigger();
    EXPECT_EQ(FixtureLines + QStringList({"Fresh line"}), lines(panel));
    EXPECT_EQ("(4) Active Alerts", caption(panel));
}

TEST_F(AlertsPanelTest, NotesTypedSurviveARestart)
{
    Alerts* panel = startMainWindow();
    ASSERT_TRUE(panel);
    typeNotes(panel, "Gas safety check on 2B\nOrder keys");
    closeMainWindow();
    EXPECT_EQ(1, m_programEnds);

    panel = startMainWindow();
    ASSERT_TRUE(panel);
    EXPECT_EQ("Gas safety check on 2B\nOrder keys", notes(panel)->toPlainText());
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
}

TEST_F(AlertsPanelTest, AFailedWriteKeepsTheOldNotes)
{
    Alerts* panel = startMainWindow();
    ASSERT_TRUE(panel);
    typeNotes(panel, "Old notes");
    closeMainWindow();

    panel = startMainWindow();
    ASSERT_TRUE(panel);
    typeNotes(panel, "New notes, far longer than the disk allows");
    {
        FileSizeLimit limit(4);
        ASSERT_TRUE(limit.active());
        ASSERT_TRUE(m_window->close());
    }
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.requests[0].text.startsWith("The notes could not be saved")) << m_prompts.requests[0].text.toStdString();
    delete m_window;
    m_window = nullptr;
    ASSERT_TRUE(m_db->reopen());

    panel = startMainWindow();
    ASSERT_TRUE(panel);
    EXPECT_EQ("Old notes", notes(panel)->toPlainText());
}

} // namespace
