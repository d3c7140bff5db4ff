// The main window's commands: the dispatcher, printing, the calculator, the categories, the
// screens of later subsystems, the day timer and the exit.
#include "WindowTestBed.h"
#include "ScopedHook.h"

#include "AlertsPanel.h"
#include "Database.h"
#include "Globals.h"
#include "RecordDispatcher.h"
#include "RecordEditor.h"
#include "RecordTypes.h"
#include "TableUnits.h"
#include "ReportCatalog.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

namespace {
using MainWindowCommands = WindowTest;

TEST_F(MainWindowCommands, CommandsWithoutTheirScreenAreDisabled)
{
    toolbar("LEASES");
    for (const char* name :
         {"mnuAdd", "tlb_ADD", "mnuDocMgmt", "mnuGeneralReports", "tlb_REPORTS", "mnuFinExport", "mnuMileage",
          "mnuLeaseWizard", "mnuMortgageWizard", "mnuDBExplorer", "mnuPort", "mnuAutoEvents",
          "mnuTransCategory", "mnuBackup", "mnuPreferences", "mnuGlobalConfig", "mnuPrintGrid"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    for (const char* name : {"mnuPrintSetup", "mnuExit", "mnuCalculator", "mnuAnalysis", "mnuHelpAbout", "mnuSysInfo",
                             "mnuHelpContents", "mnuHelpDownloads", "mnuHelpUserForum"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;

    registerEditor("frmLease");
    registerEditor("frmMileage");
    registerEditor("frmReports");
    window->Enable_EditButtons();
    EXPECT_TRUE(action("mnuAdd")->isEnabled());
    EXPECT_TRUE(action("mnuMileage")->isEnabled());
    EXPECT_TRUE(action("tlb_REPORTS")->isEnabled());
    trigger("mnuMileage");
    toolbar("REPORTS");
    EXPECT_EQ(log, QStringList({"open frmMileage 0", "open frmReports 0"}));
}

TEST_F(MainWindowCommands, EditBringsAnOpenEditorForwardAndAddAlwaysOpensANewOne)
{
    registerEditor("frmLease");
    registerEditor("frmTenant");
    toolbar("LEASES");
    selectRow("Tenant", "O'Brien, Pat Q");
    trigger("mnuEdit");
    ASSERT_EQ(editors().size(), 1);
    trigger("mnuEdit");
    EXPECT_EQ(editors().size(), 1) << "the open editor came forward";
    // Another code for the same id finds the same editor.
    OpenRecordEditor(dbType::Tenant, leaseA);
    EXPECT_EQ(editors().size(), 1);
    trigger("mnuAdd");
    trigger("mnuAdd");
    EXPECT_EQ(editors().size(), 3);
    EXPECT_EQ(log, QStringList({QStringLiteral("open frmLease %1").arg(leaseA), "open frmLease 0",
                                "open frmLease 0"}));

    // A double-click edits the selected record.
    toolbar("TENANTS");
    selectRow("Name", "Adams, Lee R");
    const int row = column("Name").indexOf("Adams, Lee R");
    const QRect cell = grid()->visualRect(grid()->model()->index(row, 2));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(log.contains(QStringLiteral("open frmTenant %1").arg(tenantB)));
}

TEST_F(MainWindowCommands, CopyOpensANewRecordCopiedFromTheSelection)
{
    registerEditor("frmBuilding");
    toolbar("UNITS");
    selectRow("Unit", "2");
    trigger("mnuCopy");
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(editors()[0]->args(), QVariantList({0, 0, unitB}));
}

TEST_F(MainWindowCommands, AKindWithoutAnEditorOpensNothing)
{
    OpenRecordEditor(dbType::Alert, 0);
    OpenRecordEditor(dbType::Configuration, 5);
    OpenRecordEditor(dbType::Lease, leaseA); // no lease editor yet
    EXPECT_TRUE(editors().isEmpty());
    EXPECT_FALSE(CanOpenRecordEditor(dbType::Lease));
}

TEST_F(MainWindowCommands, DeleteAsksAndRemovesTheSelectedRecord)
{
    toolbar("TENANTS");
    selectRow("Name", "Adams, Lee R");
    prompts->answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    trigger("mnuDelete");
    EXPECT_FALSE(prompts->requests.isEmpty());
    EXPECT_EQ(db_CountWhere("Tenant", "IdTenant = ?", {tenantB}), 0);
    EXPECT_EQ(column("Name"), QStringList({"O'Brien, Pat Q"}));
}

TEST_F(MainWindowCommands, GridPrintWritesTheScratchReportAndRunsIt)
{
    QList<int> runs;
    ReportServices reports;
    reports.runReport = [&](int index) { runs << index; };
    SetReportServices(reports);
    toolbar("FINANCIAL");
    pick("cboDays", "Last 30 days");
    pick("cboFilter", "To");
    pick("cboFilterItem", "O'Hara Supply");
    clickHeader("Amount");
    trigger("mnuPrintGrid");
    EXPECT_EQ(runs, QList<int>({1}));
    QFile file(ReportsPath + "SysReport");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sql = "SELECT DateValue(DateEffective) AS [Effective Date], DebitDesc AS [From], "
                        "CreditDesc AS [To], Amount, TaxCategory AS [Category], CheckNum AS [Check #], Description "
                        "FROM Transactions WHERE (DateValue(DateEffective) >= '2024-05-11') "
                        "AND (CreditDesc = 'O''Hara Supply' ) ";
    // The columns' units come from their widest value and heading (GridPrintTest looks at the pages).
    const QString units = TableUnitsOfQuery(sql, 1);
    EXPECT_EQ(units.split(',').size(), 7);
    EXPECT_EQ(file.readAll(), ("[GENERAL]\r\n\r\n[HEADER]\r\nTitle=Moravex Data View\r\n\r\n[DATA]\r\n"
                               "SQLQuery=" + sql + "\r\nShowTable\r\nTableUnits=" + units +
                               "\r\n\r\n[FOOTER]\r\n\r\n")
                                  .toUtf8());
}

TEST_F(MainWindowCommands, GridPrintOpensTheScratchReportInTheViewer)
{
    ReportServices reports;
    reports.runReport = [](int index) { RunReport(index); };
    SetReportServices(reports);
    LoadReportCatalog();
    toolbar("FINANCIAL");
    trigger("mnuPrintGrid");
    frmReportViewer* viewer = ReportViewer();
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_GE(viewer->Control().PageCount(), 1);
    EXPECT_TRUE(PageTexts(viewer->Control().Document().Pages[0]).contains("Moravex Data View"));
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReportCatalog.clear();
    ReportCount = 0;
}

TEST_F(MainWindowCommands, PrintSelectedRecordUsesTheFormsPrintableReport)
{
    QList<QPair<int, int>> runs;
    ReportServices reports;
    reports.runReportFor = [&](int id, int index) { runs.append({id, index}); };
    SetReportServices(reports);
    // Entry 1 is SysReport, then "a_list.rpt" and "b_lease.rpt" by name.
    QDir().mkpath(ReportsPath);
    for (const auto& [name, text] : {std::pair{"a_list.rpt", "[GENERAL]\r\nForm=Lease\r\n"},
                                     std::pair{"b_lease.rpt", "[GENERAL]\r\nForm=Lease\r\nPrint=True\r\n"}}) {
        QFile file(ReportsPath + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    LoadReportCatalog();
    window->Enable_EditButtons();
    toolbar("LEASES");
    selectRow("Tenant", "Adams, Lee R");
    trigger("mnuPrint");
    EXPECT_EQ(runs, (QList<QPair<int, int>>{{leaseB, 3}}));

    toolbar("TENANTS");
    selectRow("Name", "Adams, Lee R");
    trigger("mnuPrint");
    ASSERT_EQ(prompts->requests.size(), 1);
    EXPECT_EQ(prompts->requests[0].text, QStringLiteral("No default report was found for this record type."));
    EXPECT_EQ(prompts->requests[0].title, QStringLiteral("No Report Found"));
    EXPECT_EQ(runs.size(), 1);
}

TEST_F(MainWindowCommands, CalculatorStartsOnlyWhenItIsThere)
{
    trigger("mnuCalculator");
    EXPECT_TRUE(processes->started.isEmpty());
    EXPECT_TRUE(prompts->requests.isEmpty()) << "nothing is said";
    QFile program(AppPath + "ferrimot");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    trigger("mnuCalculator");
    ASSERT_EQ(processes->started.size(), 1);
    EXPECT_EQ(processes->started[0].program, AppPath + "ferrimot");
    EXPECT_TRUE(processes->started[0].arguments.isEmpty());
}

TEST_F(MainWindowCommands, InvestmentAnalysisStartsQuintaroWhenItIsThere)
{
    trigger("mnuAnalysis");
    EXPECT_TRUE(processes->started.isEmpty());
    QFile program(AppPath + "quintaro");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    trigger("mnuAnalysis");
    ASSERT_EQ(processes->started.size(), 1);
    EXPECT_EQ(processes->started[0].program, AppPath + "quintaro");
    EXPECT_TRUE(processes->started[0].arguments.isEmpty());
}

TEST_F(MainWindowCommands, RestoringCategoriesAddsTheMissingOnesAndKeepsTheUsers)
{
    delete window;
    ExpertMode = true;
    window = new frmHollimar;
    window->Setup();
    ExpertMode = false;
    EXPECT_TRUE(action("mnuRestoreTransCategories")->isVisible());
    const int standard = db_RecordCount("TransCategory");
    db_Execute("DELETE FROM TransCategory WHERE Category = 'Repairs'");
    ASSERT_TRUE(db_Execute("INSERT INTO TransCategory (Category, IEN) VALUES ('Snow Removal', 1)"));
    prompts->answers = {PromptAnswer::No};
    trigger("mnuRestoreTransCategories");
    EXPECT_EQ(db_RecordCount("TransCategory"), standard);
    prompts->answers = {PromptAnswer::Yes};
    trigger("mnuRestoreTransCategories");
    EXPECT_EQ(db_RecordCount("TransCategory"), standard + 1);
    EXPECT_EQ(db_CountWhere("TransCategory", "Category = 'Snow Removal'"), 1);
    ASSERT_EQ(prompts->requests.size(), 3);
    EXPECT_EQ(prompts->requests[0].title, QStringLiteral("Confirm Action"));
    EXPECT_EQ(prompts->requests[2].text,
              QStringLiteral("Default Transaction Categories have been restored."));
}

TEST_F(MainWindowCommands, RestoreCategoriesIsHiddenOutsideExpertMode)
{
    EXPECT_FALSE(action("mnuRestoreTransCategories")->isVisible());
}

TEST_F(MainWindowCommands, HelpPagesOpenInTheBrowser)
{
    QList<QUrl> opened;
    ScopedHook hook(SetUrlOpener, [&](const QUrl& url) {
        opened << url;
        return true;
    });
    trigger("mnuHelpDownloads");
    trigger("mnuHelpUserForum");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), frmHollimar::DownloadsUrl());
    EXPECT_EQ(opened[1].toString(), frmHollimar::ForumUrl());
}

TEST_F(MainWindowCommands, TheDayTimerRunsTheCatchUpOncePerDayChange)
{
    auto engines = std::make_shared<RecordingEngines>();
    ScopedHook installed(SetCatchUpEngines, engines);
    auto* timer = window->findChild<QTimer*>("tmr");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 60000);
    EXPECT_TRUE(timer->isActive());

    Clock::setNow(QDateTime(QDate(2024, 6, 10), QTime(23, 59, 30)));
    window->tmr_Timer();
    window->tmr_Timer();
    EXPECT_TRUE(engines->calls.isEmpty());
    Clock::setNow(QDateTime(QDate(2024, 6, 11), QTime(0, 0, 30)));
    window->tmr_Timer();
    EXPECT_EQ(engines->calls, QStringList({"autoevents", "mortgages", "leases"}));
    Clock::setNow(QDateTime(QDate(2024, 6, 11), QTime(0, 1, 30)));
    window->tmr_Timer();
    EXPECT_EQ(engines->calls.size(), 3);

    // A tick during a catch-up notes nothing, so the next free tick still sees the change.
    Clock::setNow(QDateTime(QDate(2024, 6, 12), QTime(0, 0, 30)));
    engines->duringAutoEvents = [&] { window->tmr_Timer(); };
    window->tmr_Timer();
    EXPECT_EQ(engines->calls.size(), 6) << "one run, not a nested second one";
    EXPECT_EQ(window->DayRule().LastDay(), 12);
}

// The exit: other screens close first (last opened first) and may ask; the notes are stored and
// the database closed only once they are gone.
class RecordingAlerts : public AlertsPanel {
public:
    explicit RecordingAlerts(QWidget* parent, QStringList* log) : AlertsPanel(parent), m_log(log) {}
    void Refresh() override { m_log->append("alerts refreshed"); }
    void SaveNotes() override
    {
        m_log->append(
            QStringLiteral("notes saved, database %1").arg(DbConnection().isOpen() ? "open" : "closed"));
    }

private:
    QStringList* m_log;
};

class ExitTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        registerEditor("frmLease");
        registerEditor("frmTenant");
        log.clear();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        frmHollimar::SetBackupDueTest({});
    }
    // Installed before the window opens and removed after it is gone.
    ScopedHook<AlertsPanelFactory> m_alerts{
        SetAlertsPanelFactory, [this](QWidget* parent) { return new RecordingAlerts(parent, &log); }};
    ScopedHook<frmHollimar::ProgramEnd> m_end{frmHollimar::SetProgramEnd, [this] {
                                                  log << QStringLiteral("program ends, database %1")
                                                             .arg(DbConnection().isOpen() ? "open" : "closed");
                                              }};
};

TEST_F(ExitTest, AKeptEditorStopsTheExit)
{
    OpenRecordEditor(dbType::Lease, leaseA);
    OpenRecordEditor(dbType::Tenant, tenantA);
    ASSERT_EQ(editors().size(), 2);
    for (FakeEditor* e : editors()) {
        if (e->property("Tag").toString() == QString::number(leaseA))
            e->dirty = true;
    }
    log.clear();
    prompts->answers = {PromptAnswer::No};
    trigger("mnuExit");
    EXPECT_EQ(log,
              QStringList({QStringLiteral("closed %1").arg(tenantA), QStringLiteral("kept %1").arg(leaseA)}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(DbConnection().isOpen());
    EXPECT_TRUE(window->findChild<QTimer*>("tmr")->isActive());
    EXPECT_FALSE(window->Busy());

    // Asked again, the user lets it go.
    log.clear();
    prompts->answers = {PromptAnswer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(log, QStringList({QStringLiteral("closed %1").arg(leaseA), "notes saved, database open",
                                "program ends, database closed"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(DbConnection().isOpen());
}

// A real editor on the Room table: typed changes make it ask before it closes.
class RoomEditor : public RecordEditor {
public:
    RoomEditor() : RecordEditor({"frmRoom", dbType::Room, "Room", "IdRoom", "Room"})
    {
        auto* body = new QWidget(this);
        auto* form = new QFormLayout(body);
        auto* type = new QLineEdit(body);
        type->setObjectName("txtRoomType");
        type->setProperty("Tag", "_RoomType");
        form->addRow("Type", type);
        SetBody(body);
    }
};

TEST_F(ExitTest, AnEditorWithUnsavedChangesCanSaveBeforeTheDatabaseCloses)
{
    const int room = InsertRow("Room", "IdRoom", {{"IdUnit", unitA}, {"RoomType", "Den"}});
    RegisterScreen("frmRoom", [](const QVariantList& args) -> QObject* {
        auto* editor = new RoomEditor;
        editor->Setup(args.value(0).toInt(), args.value(1).toInt());
        return editor;
    });
    OpenRecordEditor(dbType::Room, room, unitA);
    RecordEditor* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "frmRoom" && w->isVisible())
            editor = static_cast<RecordEditor*>(w);
    }
    ASSERT_TRUE(editor);
    auto* type = editor->findChild<QLineEdit*>("txtRoomType");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->text(), QStringLiteral("Den"));
    type->selectAll();
    QTest::keyClicks(type, "Study");
    ASSERT_TRUE(editor->IsDirty());

    // The user keeps the editor: nothing else happens.
    prompts->answers = {PromptAnswer::No};
    trigger("mnuExit");
    ASSERT_EQ(prompts->requests.size(), 1);
    EXPECT_EQ(prompts->requests[0].text, QStringLiteral("Close without saving changes?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(DbConnection().isOpen());
    EXPECT_TRUE(log.isEmpty());

    // Applies, and the exit goes through without a question.
    editor->RunCommand("APPLY");
    EXPECT_EQ(db_GetResult("SELECT RoomType FROM Room WHERE IdRoom = ?", {room}).toString(),
              QStringLiteral("Study"));
    trigger("mnuExit");
    EXPECT_EQ(prompts->requests.size(), 1);
    EXPECT_EQ(log, QStringList({"notes saved, database open", "program ends, database closed"}));
}

// The catch-up yields between its passes, so the user can ask to exit in the middle of it.
class DatabaseWatchingEngines : public RecordingEngines {
public:
    QString PostMortgages(const std::function<void()>& between) override
    {
        calls << QStringLiteral("mortgages, database %1").arg(DbConnection().isOpen() ? "open" : "closed");
        return RecordingEngines::PostMortgages(between);
    }
};

TEST_F(ExitTest, AnExitAskedDuringTheCatchUpWaitsForItToEnd)
{
    auto engines = std::make_shared<DatabaseWatchingEngines>();
    ScopedHook installed(SetCatchUpEngines, engines);
    bool closedAtOnce = true;
    engines->duringAutoEvents = [&] { closedAtOnce = window->close(); };
    Clock::setNow(QDateTime(QDate(2024, 6, 10), QTime(23, 59, 30)));
    window->tmr_Timer();
    Clock::setNow(QDateTime(QDate(2024, 6, 11), QTime(0, 0, 30)));
    window->tmr_Timer();
    EXPECT_FALSE(closedAtOnce);
    EXPECT_TRUE(engines->calls.contains("mortgages, database open")) << engines->calls.join(", ").toStdString();
    EXPECT_EQ(engines->calls.last(), "leases");
    // Once the catch-up is done, the exit the user asked for goes ahead.
    EXPECT_EQ(log, QStringList({"notes saved, database open", "program ends, database closed"}));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ExitTest, BackupOnExitOpensTheBackupScreen)
{
    QStringList backups;
    RegisterScreen("frmBackup", [&](const QVariantList&) -> QObject* {
        backups << "backup";
        return nullptr;
    });
    window->Enable_EditButtons();
    QAction* backup = action("mnuBackup");
    EXPECT_TRUE(backup->isEnabled());
    EXPECT_FALSE(backup->isChecked()) << "cleared at every start";
    backup->trigger();
    EXPECT_TRUE(backup->isChecked());
    window->close();
    EXPECT_EQ(backups, QStringList({"backup"}));
}

TEST_F(ExitTest, ADueBackupOpensTheBackupScreenToo)
{
    int opened = 0;
    RegisterScreen("frmBackup", [&](const QVariantList&) -> QObject* {
        ++opened;
        return nullptr;
    });
    frmHollimar::SetBackupDueTest([] { return true; });
    window->close();
    EXPECT_EQ(opened, 1);
}
} // namespace

namespace {
// The first window is wide enough for the whole toolbar: no command hides behind its chevron.
TEST_F(MainWindowCommands, TheFirstWindowShowsEveryToolbarButton)
{
    auto* bar = window->findChild<QToolBar*>();
    ASSERT_TRUE(bar);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_GE(window->width(), bar->sizeHint().width());
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        QWidget* button = bar->widgetForAction(a);
        ASSERT_TRUE(button) << a->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString() << " hides behind the chevron";
    }
}
} // namespace
