// The transaction screen and the general ledger panel as a landlord drives them on a real
// database: the party rules, the references that follow a lease or a unit, the modal use of the
// lease ledger, and a transaction added, changed and deleted from an account's ledger tab.
#include "frmTransaction.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "General_Ledger.h"
#include "LedgerScreens.h"
#include "ModalScript.h"
#include "NoticeRecorder.h"
#include "Preferences.h"
#include "PromptScript.h"
#include "RecordTypes.h"
#include "ReportCatalog.h"
#include "ReportMenus.h"
#include "ReportServices.h"
#include "RecordDispatcher.h"
#include "ScreenRegistry.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "WindowCloser.h"
#include "frmAccount.h"
#include "frmBuilding.h"
#include "Configuration.h"
#include "PropertyScreens.h"
#include "RecordEditor.h"
#include "ScopedHook.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace {

class TransactionScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setToday(QDate(2026, 3, 10));
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        ConnectLedgerScreens();
        m_owner = insertRow("Account", "IdAccount", {{"ShowAs", "Harbour Lane Holdings"}, {"Company", "Harbour Lane Holdings"}});
        m_vendor = insertRow("Account", "IdAccount", {{"ShowAs", "Brightwater Plumbing"}, {"Company", "Brightwater Plumbing"}});
        m_tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
        m_building = insertRow("Building", "IdBuilding", {{"Address", "12 Mill Road"}, {"Distance", 12.5}});
        m_unit = insertRow("Unit", "IdUnit", {{"IdBuilding", m_building}, {"Unit", "1A"}});
        m_lease = insertRow("Lease", "IdLease", {{"IdTenant", m_tenant}, {"IdUnit", m_unit}});
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        ClearScreens();
        m_db.reset();
        Clock::reset();
    }
    int addTransaction(const QDate& date, double amount, int debitId, const QString& debit, int creditId,
                       const QString& credit, const Fields& more = {})
    {
        Fields fields = {{"DateEffective", db_DateText(date)}, {"Amount", amount}, {"DebitType", 1},
                         {"DebitId", debitId}, {"DebitDesc", debit}, {"CreditType", 1}, {"CreditId", creditId},
                         {"CreditDesc", credit}, {"TaxCategory", "Repairs"}, {"Description", "row"},
                         {"IdUnit", 0}, {"IdBuilding", 0}, {"IdTenant", 0}};
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        return insertRow("Transactions", "IdTransaction", fields);
    }
    static QStringList rows(const FlexGrid* grid, int from = 1)
    {
        QStringList list;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            QStringList cells;
            for (int c = from; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c);
            if (!cells.join("").isEmpty())
                list << cells.join("|");
        }
        return list;
    }
    static void selectGridRow(FlexGrid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row - grid->FixedRows(), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void pick(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text, Qt::MatchContains);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    frmTransaction* openedScreen() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* screen = qobject_cast<frmTransaction*>(w); screen && screen->isVisible())
                return screen;
        return nullptr;
    }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_prompts;
    int m_owner = 0, m_vendor = 0, m_tenant = 0, m_building = 0, m_unit = 0, m_lease = 0;
};

TEST_F(TransactionScreenTest, ANewTransactionKeepsTypedPartiesAsTextAndFollowsItsLeaseAndUnit)
{
    auto* screen = new frmTransaction;
    screen->Setup(0, frmTransaction::Presets{});
    EXPECT_EQ("Adding New Transaction", screen->windowTitle());
    auto* from = screen->findChild<QComboBox*>("cboFrom");
    auto* to = screen->findChild<QComboBox*>("cboTo");
    EXPECT_EQ("", from->currentText());
    EXPECT_EQ("No Category Selected", screen->findChild<QComboBox*>("cboCategory")->currentText());
    EXPECT_EQ("0.00", screen->findChild<QLineEdit*>("txtAmount")->text());
    EXPECT_FALSE(screen->cmdAction(2)->isEnabled());

    QTest::keyClicks(from->lineEdit(), "Corner shop");
    EXPECT_TRUE(screen->cmdAction(2)->isEnabled());
    pick(to, "Brightwater");
    screen->findChild<QLineEdit*>("txtAmount")->setText("42.50");
    pick(screen->findChild<QComboBox*>("cboCategory"), "Repairs");

    auto* building = screen->findChild<QComboBox*>("cboBuilding");
    pick(screen->findChild<QComboBox*>("cboUnit"), "1A");
    EXPECT_EQ(m_building, building->currentData().toInt());
    EXPECT_FALSE(building->isEnabled()) << "a unit decides its building";
    pick(screen->findChild<QComboBox*>("cboUnit"), "[ No Unit");
    EXPECT_TRUE(building->isEnabled());
    auto* lease = screen->findChild<QComboBox*>("cboLease");
    pick(lease, lease->itemText(lease->findData(m_lease)));
    EXPECT_EQ(m_tenant, screen->findChild<QComboBox*>("cboTenant")->currentData().toInt());
    EXPECT_EQ(m_unit, screen->findChild<QComboBox*>("cboUnit")->currentData().toInt());

    NoticeRecorder heard;
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    EXPECT_EQ((QList<Notice>{{10, 1, 0}}), heard.notices);
    const int id = screen->RecordId();
    ASSERT_NE(0, id);
    EXPECT_EQ(QString::number(id), screen->property("Tag").toString());
    EXPECT_FALSE(screen->CancelPressed());
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Transactions WHERE IdTransaction = ?", {id});
    EXPECT_EQ(0, rs->field("DebitId").toInt());
    EXPECT_EQ("Corner shop", rs->field("DebitDesc").toString());
    EXPECT_EQ(m_vendor, rs->field("CreditId").toInt());
    EXPECT_EQ("42.5", rs->field("Amount").toCurrency().toString());
    EXPECT_EQ("Repairs", rs->field("TaxCategory").toString());
    EXPECT_EQ(1, rs->field("IEN").toInt());
    EXPECT_EQ(m_lease, rs->field("IdLease").toInt());
    EXPECT_EQ(m_building, rs->field("IdBuilding").toInt());
    EXPECT_FALSE(rs->field("DebitExported").toBool());

    screen->resize(screen->sizeHint().expandedTo(screen->size()));
    screen->grab().save("/tmp/frmTransaction_general.png");
    screen->findChild<QTabWidget*>("tab1")->setCurrentIndex(1);
    screen->grab().save("/tmp/frmTransaction_references.png");
}

TEST_F(TransactionScreenTest, ANewScreenClosedAtOnceStoresAnEmptyTransaction)
{
    auto* screen = new frmTransaction;
    screen->Setup(0, frmTransaction::Presets{});
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << "nothing is checked";
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Transactions");
    ASSERT_EQ(1, rs->RecordCount());
    EXPECT_EQ("0", rs->field("Amount").toCurrency().toString());
    EXPECT_EQ("No Category Selected", rs->field("TaxCategory").toString());
    EXPECT_EQ(0, rs->field("IEN").toInt());
    EXPECT_EQ("03/10/2026", rs->field("DateEffective").toString());
}

TEST_F(TransactionScreenTest, TheMileageBoxWritesTheTripAndAStoredRowClosesSavedAsItIs)
{
    ASSERT_TRUE(db_Execute("UPDATE Configuration SET DefaultCar = 'Van'"));
    insertRow("Mileage", "IdMileage", {{"EntryDate", "03/01/2026"}, {"Vehicle", "Van"}, {"oEnd", 1000}});
    const int id = addTransaction(QDate(2026, 3, 9), 80, m_owner, "Harbour Lane Holdings", m_vendor,
                                  "Brightwater Plumbing", {{"IdBuilding", m_building}});
    auto* screen = new frmTransaction;
    screen->Setup(id, frmTransaction::Presets{});
    EXPECT_EQ("Transaction: row", screen->windowTitle());
    EXPECT_EQ(m_vendor, screen->findChild<QComboBox*>("cboTo")->currentData().toInt());
    EXPECT_FALSE(screen->cmdAction(2)->isEnabled()) << "loading marks nothing changed";
    QTest::mouseClick(screen->findChild<QCheckBox*>("chkMileage"), Qt::LeftButton);
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    EXPECT_TRUE(screen->findChild<QCheckBox*>("chkMileage")->isChecked());
    EXPECT_NE(0, screen->MileageId());
    EXPECT_EQ("1000|1025|25", db_GetResult("SELECT oBegin || '|' || oEnd || '|' || Mileage FROM Mileage "
                                           "WHERE IdMileage = ?", {screen->MileageId()}).toString().remove(".0"));
    // Close saves whether anything changed or not, and the trip keeps its readings.
    QPointer<frmTransaction> alive(screen);
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(1025, db_GetResult("SELECT MAX(oEnd) FROM Mileage").toDouble());
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << "the screen asks nothing";
}

TEST_F(TransactionScreenTest, AModalDepositChargeTellsItsOpenerWhetherItWasSaved)
{
    ModalScript dialogs;
    frmTransaction::Presets charge;
    charge.FromType = 1;
    charge.FromId = m_owner;
    charge.ToType = 1;
    charge.CategoryPipeIEN = "Deposit Charge|0";
    charge.Amount = Currency::fromDouble(300);
    charge.Description = "Deposit Charge";
    charge.IdLease = m_lease;
    charge.IdTenant = m_tenant;
    charge.Modality = 1;
    charge.Class = 3;
    charge.Flags = 4;

    dialogs.steps.push_back([](QDialog& d) {
        auto* screen = d.findChild<frmTransaction*>();
        EXPECT_EQ("Adding New Transaction", d.windowTitle());
        QTest::mouseClick(screen->cmdAction(1), Qt::LeftButton);
        return d.result();
    });
    auto cancelled = std::make_unique<frmTransaction>();
    cancelled->Setup(0, charge);
    EXPECT_TRUE(dialogs.steps.empty());
    EXPECT_TRUE(cancelled->CancelPressed());
    EXPECT_EQ(0, db_RecordCount("Transactions"));

    dialogs.steps.push_back([](QDialog& d) {
        auto* screen = d.findChild<frmTransaction*>();
        EXPECT_EQ("Deposit Charge", screen->findChild<QComboBox*>("cboCategory")->currentText());
        EXPECT_EQ("300.00", screen->findChild<QLineEdit*>("txtAmount")->text());
        d.grab().save("/tmp/frmTransaction_modal.png");
        QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
        return d.result();
    });
    auto saved = std::make_unique<frmTransaction>();
    saved->Setup(0, charge);
    EXPECT_FALSE(saved->CancelPressed());
    EXPECT_FALSE(saved->isVisible());
    EXPECT_EQ(QStringList({"frmTransaction", "frmTransaction"}), dialogs.opened);
    EXPECT_EQ("3|4|300", db_GetResult("SELECT Class || '|' || Flags || '|' || Amount FROM RentLog").toString());
}

TEST_F(TransactionScreenTest, ACopyStartsChangedOnTodayWithTheRowsParties)
{
    const int id = addTransaction(QDate(2025, 12, 1), 55, m_owner, "Harbour Lane Holdings", m_vendor,
                                  "Brightwater Plumbing", {{"TaxCategory", "Old Category"}, {"IEN", 2}});
    OpenRecordEditor(dbType::Transaction, 0, 0, id, 0);
    frmTransaction* screen = openedScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(0, screen->RecordId());
    EXPECT_TRUE(screen->cmdAction(2)->isEnabled()) << "a copy starts changed";
    EXPECT_EQ(QDate(2026, 3, 10), screen->findChild<DatePicker*>("dpEffectiveDate")->CurrentDate());
    EXPECT_EQ("Old Category", screen->findChild<QComboBox*>("cboCategory")->currentText());
    EXPECT_EQ(m_owner, screen->findChild<QComboBox*>("cboFrom")->currentData().toInt());
}

TEST_F(TransactionScreenTest, PrintAndReceiptItemsRunTheirReportForTheTransactionShown)
{
    const QList<ReportCatalogEntry> savedCatalog = ReportCatalog;
    const int savedCount = ReportCount;
    ReportCatalog = {NewCatalogEntry("SysReport", ReportKind::Scratch), NewCatalogEntry("Ledger.rpt", ReportKind::Printable),
                     NewCatalogEntry("Paid.rcpt", ReportKind::Receipt), NewCatalogEntry("Lease.rpt", ReportKind::Report)};
    ReportCatalog[1].FormCode = 7;
    ReportCatalog[2].FormCode = 7;
    ReportCatalog[2].Description = "Payment receipt";
    ReportCatalog[3].FormCode = 3;
    ReportCount = ReportCatalog.size();
    QStringList ran;
    const RecordReportHooks saved = RecordEditor::SetReportHooks(
        {BuildReportMenu, BuildReceiptMenu, [&ran](int id, int index) { ran << QString("%1:%2").arg(id).arg(index); },
         {}});
    const int id = addTransaction(QDate(2026, 3, 9), 80, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater");
    auto* screen = new frmTransaction;
    screen->Setup(id, frmTransaction::Presets{});
    screen->findChild<QAction*>("mnuPrint")->trigger();
    auto* receipt = screen->findChild<QAction*>("mnuReceiptItem_1");
    ASSERT_TRUE(receipt);
    EXPECT_EQ("Print Payment receipt", receipt->text());
    receipt->trigger();
    EXPECT_FALSE(screen->findChild<QAction*>("mnuReportItem_1")) << "another form's report is not listed";
    EXPECT_EQ((QStringList{QString("%1:2").arg(id), QString("%1:3").arg(id)}), ran);
    RecordEditor::SetReportHooks(saved);
    ReportCatalog = savedCatalog;
    ReportCount = savedCount;
}

TEST_F(TransactionScreenTest, TheDocumentsMenuMergesATransactionTemplateWithTheTransactionShown)
{
    ScopedHook documents(SetDocumentsMenuBuilder, DocumentsMenuBuilder{});
    ConnectPropertyScreens();
    const QString folder = m_db->programFolder();
    QFile file(folder + "paid.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Paid: <<Description>>");
    file.close();
    insertRow("Doc", "IdDoc", {{"Description", "Paid note"}, {"FilePath", folder + "paid.txt"}, {"selTransaction", true}});
    insertRow("Doc", "IdDoc", {{"Description", "Tenant only"}, {"FilePath", folder + "paid.txt"}, {"selTenant", true}});
    const bool savedAssociate = ConfigurationRecord.AssociateDocs;
    const QString savedFolder = ConfigurationRecord.DocDirectory;
    ConfigurationRecord.AssociateDocs = true;
    ConfigurationRecord.DocDirectory = folder + "Kept/";
    QDir().mkpath(folder + "Kept");

    const int id = addTransaction(QDate(2026, 3, 9), 80, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater",
                                  {{"Description", "Boiler repair"}});
    auto* screen = new frmTransaction;
    screen->Setup(id, frmTransaction::Presets{});
    EXPECT_TRUE(screen->findChild<QAction*>("mnuDocMgmt")->isEnabled());
    auto* item = screen->findChild<QAction*>("mnuDocItem_1");
    ASSERT_TRUE(item);
    EXPECT_EQ("&1. Paid note", item->text());
    EXPECT_FALSE(screen->findChild<QAction*>("mnuDocItem_2")) << "another kind's template is not offered";
    item->trigger();
    const QStringList kept = QDir(folder + "Kept").entryList(QDir::Files);
    ASSERT_EQ(1, kept.size());
    QFile copy(folder + "Kept/" + kept.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("Paid: Boiler repair"), copy.readAll());

    // A template added while the screen is open is offered at once.
    insertRow("Doc", "IdDoc", {{"Description", "Second"}, {"FilePath", folder + "paid.txt"}, {"selTransaction", true}});
    BroadcastNotifyUpdate(dbType::Document, 1, 0);
    EXPECT_TRUE(screen->findChild<QAction*>("mnuDocItem_2"));
    ConfigurationRecord.AssociateDocs = savedAssociate;
    ConfigurationRecord.DocDirectory = savedFolder;
}

class GeneralLedgerTest : public TransactionScreenTest {};

TEST_F(GeneralLedgerTest, AnAccountSeesWhatItReceivedAndPaidNewestFirstWithinThePeriod)
{
    addTransaction(QDate(2026, 3, 1), 100, 0, "Quill, Amara", m_owner, "Harbour Lane Holdings",
                   {{"TaxCategory", "Rent"}});
    addTransaction(QDate(2026, 3, 5), 40, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing");
    addTransaction(QDate(2026, 1, 20), 7, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                   {{"TaxCategory", "Old"}});
    addTransaction(QDate(2026, 3, 6), 9, 0, "Someone", 0, "Someone else");
    General_Ledger panel;
    panel.resize(700, 300);
    panel.show();
    panel.SetRecord(dbType::Account, m_owner);
    panel.Refresh();
    auto* grid = panel.findChild<FlexGrid*>("grdDb");
    EXPECT_EQ((QStringList{"03/05/2026|Repairs|Brightwater Plumbing|(40.00)", "03/01/2026|Rent|Quill, Amara|100.00",
                           "01/20/2026|Old|Brightwater Plumbing|(7.00)"}),
              rows(grid));
    EXPECT_EQ(0, grid->ColWidth(0)) << "the id column is hidden";
    EXPECT_FALSE(panel.findChild<QRadioButton*>("optView_0")->isVisible());
    panel.grab().save("/tmp/General_Ledger_account.png");

    auto* days = panel.findChild<QComboBox*>("cboDays");
    EXPECT_EQ("Last 180 days", days->currentText());
    pick(days, "Last 30 days");
    EXPECT_EQ(2, rows(grid).size());

    // The vendor's ledger shows the same rows from the other side.
    panel.SetRecord(dbType::Account, m_vendor);
    panel.Refresh();
    EXPECT_EQ((QStringList{"03/05/2026|Repairs|Harbour Lane Holdings|40.00"}), rows(grid));
}

TEST_F(GeneralLedgerTest, ABuildingListsItsUnitlessRowsAndANewOneListsNothing)
{
    addTransaction(QDate(2026, 3, 1), 10, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                   {{"IdBuilding", m_building}, {"Description", "roof"}});
    addTransaction(QDate(2026, 3, 2), 20, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                   {{"IdBuilding", m_building}, {"IdUnit", m_unit}, {"Description", "tap"}});
    addTransaction(QDate(2026, 3, 3), 30, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                   {{"Description", "no building"}});
    General_Ledger panel;
    panel.resize(700, 300);
    panel.show();
    auto* grid = panel.findChild<FlexGrid*>("grdDb");
    const auto descriptions = [&] {
        QStringList list;
        for (const QString& row : rows(grid))
            list << row.section('|', -1);
        return list;
    };
    // A building not saved yet: neither view lists the rows that belong to no unit or building.
    panel.SetRecord(dbType::Building, 0);
    panel.SetRecord(dbType::Unit, 0);
    panel.Refresh();
    EXPECT_TRUE(descriptions().isEmpty());
    QTest::mouseClick(panel.findChild<QRadioButton*>("optView_0"), Qt::LeftButton);
    EXPECT_TRUE(descriptions().isEmpty());
    EXPECT_FALSE(panel.findChild<QPushButton*>("cmdAdd")->isEnabled());

    panel.SetRecord(dbType::Building, m_building);
    panel.SetRecord(dbType::Unit, m_unit);
    panel.Refresh();
    EXPECT_EQ(QStringList{"roof"}, descriptions());
    QTest::mouseClick(panel.findChild<QRadioButton*>("optView_1"), Qt::LeftButton);
    EXPECT_EQ(QStringList{"tap"}, descriptions());
    panel.grab().save("/tmp/General_Ledger_unit.png");
}

TEST_F(GeneralLedgerTest, ATransactionAddedChangedAndDeletedOnTheAccountsLedger)
{
    auto* account = new frmAccount;
    account->Setup(m_owner, QString());
    auto* panel = account->findChild<General_Ledger*>("ucLedger");
    ASSERT_TRUE(panel) << "the account screen hosts the general ledger";
    auto* grid = panel->findChild<FlexGrid*>("grdDb");
    EXPECT_TRUE(rows(grid).isEmpty());
    NoticeRecorder heard;

    QTest::mouseClick(panel->findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
    frmTransaction* screen = openedScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ("", screen->findChild<QComboBox*>("cboFrom")->currentText()) << "the account view presets no party";
    pick(screen->findChild<QComboBox*>("cboTo"), "Harbour");
    screen->findChild<QLineEdit*>("txtAmount")->setText("120");
    screen->findChild<QLineEdit*>("txtDescription")->setText("Laundry coins");
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    EXPECT_EQ((QList<Notice>{{10, 1, 0}}), heard.notices);
    ASSERT_EQ(1, rows(grid).size());
    EXPECT_TRUE(rows(grid)[0].endsWith("|120.00")) << rows(grid)[0].toStdString();

    selectGridRow(grid, 1);
    ASSERT_NE(0, panel->SelectedId());
    QTest::mouseClick(panel->findChild<QPushButton*>("cmdEdit"), Qt::LeftButton);
    screen = openedScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ("Transaction: Laundry coins", screen->windowTitle());
    screen->findChild<QLineEdit*>("txtAmount")->setText("125");
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    EXPECT_TRUE(rows(grid)[0].endsWith("|125.00"));

    heard.notices.clear();
    selectGridRow(grid, 1);
    m_prompts.answers = {PromptAnswer::Yes};
    QTest::mouseClick(panel->findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
    ASSERT_EQ(1, m_prompts.texts().size());
    // The question says which transaction goes.
    EXPECT_TRUE(m_prompts.texts()[0].endsWith(", 125.00, to Harbour Lane Holdings, Laundry coins\n\nDelete selected transaction?"))
        << m_prompts.texts()[0].toStdString();
    EXPECT_EQ(QList<int>{10}, heard.types());
    EXPECT_TRUE(rows(grid).isEmpty());
    EXPECT_EQ(0, db_RecordCount("Transactions"));
    account->findChild<QTabWidget*>("tab1")->setCurrentWidget(panel);
    account->grab().save("/tmp/frmAccount_ledger.png");
}

TEST_F(GeneralLedgerTest, TheBuildingScreenShowsItsBuildingsAndItsUnitsRows)
{
    addTransaction(QDate(2026, 3, 1), 10, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                   {{"IdBuilding", m_building}, {"Description", "roof"}});
    addTransaction(QDate(2026, 3, 2), 20, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                   {{"IdBuilding", m_building}, {"IdUnit", m_unit}, {"Description", "tap"}});
    auto* screen = new frmBuilding;
    screen->Setup(m_building, m_unit, 0);
    auto* panel = screen->findChild<General_Ledger*>("ucLedger");
    ASSERT_TRUE(panel) << "the building screen hosts the general ledger";
    auto* tabs = screen->findChild<QTabWidget*>("tab1");
    EXPECT_TRUE(tabs->isTabEnabled(tabs->indexOf(panel)));
    tabs->setCurrentWidget(panel);
    auto* grid = panel->findChild<FlexGrid*>("grdDb");
    ASSERT_EQ(1, rows(grid).size());
    EXPECT_TRUE(rows(grid)[0].endsWith("|tap"));
    QTest::mouseClick(panel->findChild<QRadioButton*>("optView_0"), Qt::LeftButton);
    ASSERT_EQ(1, rows(grid).size());
    EXPECT_TRUE(rows(grid)[0].endsWith("|roof"));

    // The building screen passes every notice on: a new row of the building shows at once.
    addTransaction(QDate(2026, 3, 4), 30, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                   {{"IdBuilding", m_building}, {"Description", "gutter"}});
    BroadcastNotifyUpdate(dbType::Transaction, 1, 0);
    EXPECT_EQ(2, rows(grid).size());
    screen->grab().save("/tmp/frmBuilding_ledger.png");
}


// Stored values a Close must not change when the user left their controls alone: a description
// longer than its box takes, an amount with more decimals than shown, a category no longer listed,
// Null check numbers, classes and references; a field the user changed is written, and the Null
// fields beside it stay Null.
TEST_F(TransactionScreenTest, CloseKeepsWhatTheUserLeftAlone)
{
    const QString longText = QString("Boiler service, flue check and the tenant's spare key ").repeated(3).left(120);
    const QStringList columns = {"DateEffective", "Amount", "Description", "CheckNum", "TaxCategory", "IEN",
                                 "DebitType", "DebitId", "DebitDesc", "CreditType", "CreditId", "CreditDesc",
                                 "IdTenant", "IdBuilding", "IdUnit"};
    const Fields cases[] = {
        {{"Description", longText}},
        {{"Amount", 12.3456}},
        {{"Amount", 12.345678}},
        {{"Amount", 1086.755}, {"CheckNum", "1042"}},
        {{"TaxCategory", "Old heating levy"}, {"IEN", 7}},
        {{"CheckNum", DbValue()}, {"IEN", DbValue()}, {"IdTenant", DbValue()}, {"IdBuilding", DbValue()},
         {"IdUnit", DbValue()}, {"IdLease", DbValue()}, {"IdWorkOrder", DbValue()}},
    };
    for (const Fields& c : cases) {
        SCOPED_TRACE(c.firstKey().toStdString());
        Fields fields;
        for (auto it = c.begin(); it != c.end(); ++it)
            fields[it.key()] = it.value();
        const int id = addTransaction(QDate(2026, 3, 2), 250, m_owner, "Harbour Lane Holdings", m_vendor,
                                      "Brightwater Plumbing", fields);
        const std::string before = storedRow("Transactions", "IdTransaction", id, columns);
        auto* screen = new frmTransaction;
        screen->Setup(id, frmTransaction::Presets{});
        QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
        EXPECT_EQ(storedRow("Transactions", "IdTransaction", id, columns), before);
    }
    const int id = addTransaction(QDate(2026, 3, 2), 12.3456, m_owner, "Harbour Lane Holdings", m_vendor,
                                  "Brightwater Plumbing",
                                  {{"Description", longText}, {"CheckNum", DbValue()}, {"IEN", DbValue()},
                                   {"IdUnit", DbValue()}, {"IdLease", DbValue()}});
    const QStringList nulls = {"CheckNum", "IEN", "IdUnit", "IdLease"};
    const std::string nullsBefore = storedRow("Transactions", "IdTransaction", id, nulls);
    auto* screen = new frmTransaction;
    screen->Setup(id, frmTransaction::Presets{});
    auto* description = screen->findChild<QLineEdit*>("txtDescription");
    description->selectAll();
    QTest::keyClicks(description, "Boiler service");
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    EXPECT_EQ(db_GetResult("SELECT Description FROM Transactions WHERE IdTransaction = ?", {id}).toString(), "Boiler service");
    EXPECT_DOUBLE_EQ(db_GetResult("SELECT Amount FROM Transactions WHERE IdTransaction = ?", {id}).toDouble(), 12.3456);
    EXPECT_EQ(storedRow("Transactions", "IdTransaction", id, nulls), nullsBefore);
}
} // namespace

namespace {
// Other roads to a save of a stored row: an edit taken back with Ctrl+Z is no edit; a stored date
// that is no date gives way to the date the picker shows, so the row can be saved; a row removed
// meanwhile is written anew from the controls as they stand.
TEST_F(TransactionScreenTest, EditsTakenBackBadDatesAndRemovedRowsSave)
{
    const QStringList columns = {"DateEffective", "CheckNum", "IEN", "IdLease", "Description", "Amount"};
    const auto open = [](int id) {
        auto* screen = new frmTransaction;
        screen->Setup(id, frmTransaction::Presets{});
        return screen;
    };
    const auto retype = [](frmTransaction* screen, const char* name, const char* text) {
        auto* box = screen->findChild<QLineEdit*>(name);
        box->selectAll();
        QTest::keyClicks(box, text);
        return box;
    };
    const QString longText = QString("Boiler service, flue check and the tenant's spare key ").repeated(3).left(120);
    int id = addTransaction(QDate(2026, 3, 2), 10, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                            {{"CheckNum", DbValue()}, {"IEN", DbValue()}, {"IdLease", DbValue()}, {"Description", longText}});
    const std::string before = storedRow("Transactions", "IdTransaction", id, columns);
    frmTransaction* screen = open(id);
    QLineEdit* check = retype(screen, "txtCheckNumber", "77");
    QTest::keyClick(check, Qt::Key_Z, Qt::ControlModifier);
    auto* description = screen->findChild<QLineEdit*>("txtDescription");
    QTest::keyClicks(description, "x");
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.requests.isEmpty());
    EXPECT_EQ(storedRow("Transactions", "IdTransaction", id, columns), before);

    id = addTransaction(QDate(2026, 3, 2), 10, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                        {{"DateEffective", "13/45/2026"}, {"CheckNum", DbValue()}});
    screen = open(id);
    const QString shown = screen->findChild<DatePicker*>()->DateText();
    retype(screen, "txtDescription", "Changed");
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join(" ").toStdString();
    EXPECT_EQ(storedRow("Transactions", "IdTransaction", id, {"DateEffective", "CheckNum", "Description"}),
              "DateEffective=" + shown.toStdString() + "; CheckNum=NULL; Description=Changed");

    id = addTransaction(QDate(2026, 3, 2), 10, m_owner, "Harbour Lane Holdings", m_vendor, "Brightwater Plumbing",
                        {{"CheckNum", "55"}});
    screen = open(id);
    ASSERT_TRUE(db_Execute("DELETE FROM Transactions WHERE IdTransaction = ?", {id}));
    retype(screen, "txtDescription", "Changed");
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join(" ").toStdString();
    EXPECT_EQ(storedRow("Transactions", "IdTransaction", id, {"DateEffective", "CheckNum", "Description"}),
              "DateEffective=03/02/2026; CheckNum=55; Description=Changed");
}
} // namespace

namespace {
// Random typing, typing back what was shown, changes by another screen and Apply (fixed seeds)
// against the rule: Apply writes a box the user changed to a value the row does not already read
// as; a box showing what the last load showed, or one equal to what the row reads, keeps the row's
// stored value, Null and another screen's change included.
TEST_F(TransactionScreenTest, RandomEditsAndAppliesWriteOnlyWhatTheUserChanged)
{
    const char* const fields[] = {"CheckNum", "Description"};
    const char* const boxes[] = {"txtCheckNumber", "txtDescription"};
    const char* const texts[] = {"", "77", "Gutters", nullptr}; // nullptr: what the last load showed
    for (unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const int id = addTransaction(QDate(2026, 3, 2), 10, m_owner, "Harbour Lane Holdings", m_vendor,
                                      "Brightwater Plumbing", {{"CheckNum", DbValue()}, {"Description", DbValue()}});
        auto* screen = new frmTransaction;
        screen->Setup(id, frmTransaction::Presets{});
        QLineEdit* box[2] = {screen->findChild<QLineEdit*>(boxes[0]), screen->findChild<QLineEdit*>(boxes[1])};
        QString shown[2] = {box[0]->text(), box[1]->text()};
        const auto stored = [id](const char* field, bool raw) {
            const DbValue v = db_GetResult(
                QStringLiteral("SELECT %1(%2) FROM Transactions WHERE IdTransaction = ?").arg(raw ? "quote" : "", field), {id});
            return v.isNull() ? QString() : v.toString();
        };
        for (int step = 0; step < 30; ++step) {
            SCOPED_TRACE(step);
            const int f = std::rand() % 2;
            switch (std::rand() % 3) {
            case 0: {
                const char* text = texts[std::rand() % 4];
                box[f]->selectAll();
                QTest::keyClick(box[f], Qt::Key_Delete);
                QTest::keyClicks(box[f], text ? QString::fromLatin1(text) : shown[f]);
                break;
            }
            case 1:
                ASSERT_TRUE(db_Execute(QStringLiteral("UPDATE Transactions SET %1 = ? WHERE IdTransaction = ?").arg(fields[f]),
                                       {std::rand() % 2 ? DbValue() : DbValue(QStringLiteral("Elsewhere")), id}));
                break;
            default: {
                const bool saves = screen->cmdAction(2)->isEnabled();
                QString raw[2], expected[2];
                for (int i = 0; i < 2; ++i) {
                    raw[i] = stored(fields[i], true);
                    const bool keeps = !saves || box[i]->text() == shown[i] || box[i]->text() == stored(fields[i], false);
                    expected[i] = keeps ? raw[i] : QLatin1Char('\'') + box[i]->text() + QLatin1Char('\'');
                }
                QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
                for (int i = 0; i < 2; ++i) {
                    EXPECT_EQ(stored(fields[i], true), expected[i]) << fields[i];
                    if (saves)
                        shown[i] = box[i]->text();
                }
            }
            }
        }
        EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join(' ').toStdString();
        screen->close();
        m_prompts.clear();
    }
}
} // namespace
