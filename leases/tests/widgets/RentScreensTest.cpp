// The payment screen, the charge editor and the split screen as a landlord drives them on a real
// database file: ticking and unticking charges with the total following, submitting, reopening a
// stored payment, editing and splitting a charge, deleting the highlighted one.
#include "frmRentLog.h"
#include "frmRentPayment.h"
#include "frmRentSplit.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "LeaseScreens.h"
#include "ModalScript.h"
#include "NoticeRecorder.h"
#include "Preferences.h"
#include "PromptScript.h"
#include "PropertyScreens.h"
#include "RecordDispatcher.h"
#include "RecordEditor.h"
#include "Registry.h"
#include "RentLog.h"
#include "ReportCatalog.h"
#include "ReportMenus.h"
#include "ScreenRegistry.h"
#include "SettingsScope.h"
#include "TestDatabase.h"
#include "TestMoney.h"
#include "TestRows.h"
#include "WindowCloser.h"
#include "ProgramParts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RentScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPreferences();
        Clock::setToday(QDate(2025, 4, 5));
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        ConnectLeaseScreens();
        const int building = insertRow("Building", "IdBuilding", {{"Address", "12 Elm St"}});
        const int unit = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "2B"}});
        m_idTenant = insertRow("Tenant", "IdTenant", {{"LastName", "Lindqvist"}, {"FirstName", "Maren"}});
        m_idAccount = insertRow("Account", "IdAccount", {{"AccountType", "Bank"}, {"ShowAs", "Oak Savings"}});
        m_idLease = insertRow("Lease", "IdLease",
                              {{"IdUnit", unit}, {"IdTenant", m_idTenant}, {"Status", "Contracted"},
                               {"TermType", "Month(s)"}, {"DateNextDue", "03/01/2025"},
                               {"RentAccount", m_idAccount}});
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        DisconnectProgramParts();
        m_db.reset();
        Clock::reset();
    }
    int charge(const QString& date, int lineClass, const QString& category, const char* amount, int flags,
               const QString& description = QString())
    {
        int id = 0;
        EXPECT_TRUE(SaveRentLog(m_idLease, 0, date, lineClass, category, money(amount),
                                description.isEmpty() ? category + " " + date : description, flags, id));
        return id;
    }
    void threeCharges()
    {
        charge("03/01/2025", 1, "Rent", "1000", 1);
        charge("03/06/2025", 1, "Late Fee", "50.25", 0);
        charge("04/01/2025", 1, "Rent", "1000", 1);
    }
    frmRentPayment* openPayment(int idTransaction, int cls = 1)
    {
        QObject* opened = nullptr;
        EXPECT_TRUE(OpenScreen("frmRentPayment", {idTransaction, m_idLease, cls, false}, &opened));
        return qobject_cast<frmRentPayment*>(opened);
    }
    template <class T> static T* child(QWidget* w, const char* name)
    {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, found) << name;
        return found;
    }
    static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    static void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }
    static void clickRow(QTreeWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
    }
    static void grab(QWidget* w, const char* file)
    {
        w->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/%1.png").arg(file)));
    }

    std::unique_ptr<TestDatabase> m_db;
    SettingsScope m_settings;
    PromptScript m_prompts;
    ModalScript m_modals;
    int m_idTenant = 0, m_idAccount = 0, m_idLease = 0;
};

TEST_F(RentScreensTest, TickUntickTotalsAndSubmit)
{
    threeCharges();
    frmRentPayment* screen = openPayment(0);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("Rent Payment", screen->windowTitle());
    EXPECT_FALSE(screen->IsDirty());
    EXPECT_FALSE(child<QCheckBox>(screen, "chkShowPending")->isVisible()) << "only for a stored payment";
    EXPECT_EQ("Rent Payment for Lindqvist, 12 Elm St 2B", text(screen, "txtDescription"));
    EXPECT_EQ("Tenant", child<QComboBox>(screen, "cboFromType")->currentText());
    EXPECT_EQ("Oak Savings", child<QComboBox>(screen, "cboTo")->currentText());
    auto* list = child<QTreeWidget>(screen, "lvw");
    ASSERT_EQ(3, list->topLevelItemCount());
    EXPECT_EQ(" 03/01/2025", list->topLevelItem(0)->text(0));
    EXPECT_EQ("1,000.00", list->topLevelItem(0)->text(3));
    EXPECT_TRUE(list->topLevelItem(0)->font(0).bold()) << "a rent line";
    EXPECT_FALSE(list->topLevelItem(1)->font(0).bold());
    EXPECT_EQ("2050.25", text(screen, "txtTotalDue"));
    grab(screen, "frmRentPayment");

    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ("2000.00", text(screen, "txtTotalDue"));
    screen->findChild<QAction*>("mnuCheckOther")->trigger();
    EXPECT_EQ("50.25", text(screen, "txtTotalDue"));
    EXPECT_EQ(Qt::Unchecked, list->topLevelItem(0)->checkState(0));
    screen->findChild<QAction*>("mnuCheckAll")->trigger();
    EXPECT_EQ("2050.25", text(screen, "txtTotalDue"));

    EXPECT_FALSE(screen->findChild<QAction*>("mnuChargeEdit")->isEnabled());
    clickRow(list, 1);
    EXPECT_EQ(screen->Payment().Charges()[1].IdRentLog, screen->CurrentCharge());
    EXPECT_TRUE(screen->findChild<QAction*>("mnuChargeEdit")->isEnabled());

    QTest::keyClicks(child<QLineEdit>(screen, "txtCheckNumber"), "1041");
    ConfirmCancel = true;
    m_prompts.answers = {PromptAnswer::No};
    click(screen, "cmdAction_1");
    EXPECT_TRUE(screen->isVisible()) << "No keeps the screen and its edits";

    QPointer<frmRentPayment> watch(screen);
    NoticeRecorder heard;
    click(screen, "cmdAction_2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "Submit closes the screen";
    EXPECT_EQ(1, db_RecordCount("Transactions"));
    EXPECT_EQ(money("2050.25"), db_GetResult("SELECT Amount FROM Transactions").toCurrency());
    EXPECT_EQ("1041", db_GetResult("SELECT CheckNum FROM Transactions").toString());
    EXPECT_EQ(0, db_CountWhere("RentLog", "IdTransaction = 0"));
    EXPECT_EQ("05/01/2025", db_GetResult("SELECT DateNextDue FROM Lease").toString());
    EXPECT_EQ((QList<Notice>{{10, 1, 0}, {2, 1, m_idLease}, {30, 1, 0}}), heard.notices);
}

TEST_F(RentScreensTest, AStoredPaymentReopens)
{
    threeCharges();
    frmRentPayment* first = openPayment(0);
    child<QTreeWidget>(first, "lvw")->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    ASSERT_TRUE(first->Submit());
    first->close();
    const int id = db_GetResult("SELECT IdTransaction FROM Transactions").toInt();

    OpenRecordEditor(10, id);
    OpenRecordEditor(10, id);
    QList<frmRentPayment*> screens;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmRentPayment*>(w); s && s->isVisible())
            screens << s;
    ASSERT_EQ(2, screens.size()) << "a stored payment opened twice opens two screens";
    frmRentPayment* screen = screens.first();
    auto* list = child<QTreeWidget>(screen, "lvw");
    ASSERT_EQ(2, list->topLevelItemCount()) << "its own charges, not its payment line";
    EXPECT_EQ(Qt::Checked, list->topLevelItem(1)->checkState(0));
    EXPECT_EQ("Rent Payment", child<QComboBox>(screen, "cboPaymentType")->currentText());
    EXPECT_EQ("Lindqvist, Maren", child<QComboBox>(screen, "cboFrom")->currentText());
    auto* pending = child<QCheckBox>(screen, "chkShowPending");
    EXPECT_TRUE(pending->isVisible());
    EXPECT_FALSE(pending->isChecked());
    pending->setChecked(true);
    ASSERT_EQ(3, list->topLevelItemCount());
    EXPECT_EQ(Qt::Unchecked, list->topLevelItem(2)->checkState(0));
    EXPECT_EQ("1050.25", text(screen, "txtTotalDue")) << "the pending charge is not counted until ticked";
    list->topLevelItem(2)->setCheckState(0, Qt::Checked);
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ("2000.00", text(screen, "txtTotalDue"));
    grab(screen, "frmRentPayment_stored");
    click(screen, "cmdAction_2");
    EXPECT_EQ(money("2000"), db_GetResult("SELECT Amount FROM Transactions").toCurrency());
    EXPECT_EQ(1, db_CountWhere("RentLog", "IdTransaction = 0 AND Category = 'Late Fee'"));
    EXPECT_EQ("05/01/2025", db_GetResult("SELECT DateNextDue FROM Lease").toString())
        << "the rent line taken on moves the due date on once; the late fee released moves none";
}

TEST_F(RentScreensTest, DeleteWithOneRowHighlightedDeletesThatRow)
{
    threeCharges();
    frmRentPayment* screen = openPayment(0);
    auto* list = child<QTreeWidget>(screen, "lvw");
    clickRow(list, 0); // the current charge is the first
    const int highlighted = screen->Payment().Charges()[1].IdRentLog;
    list->clearSelection();
    list->topLevelItem(1)->setSelected(true);
    m_prompts.answers = {PromptAnswer::Yes};
    screen->findChild<QAction*>("mnuChargeDelete")->trigger();
    EXPECT_EQ(0, db_CountWhere("RentLog", "IdRentLog = ?", {highlighted}));
    EXPECT_EQ(2, db_RecordCount("RentLog"));
    EXPECT_EQ(2, list->topLevelItemCount()) << "the notice reloads the list";

    // Two rows highlighted as a user does it: a click, then a Ctrl-click.
    clickRow(list, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->topLevelItem(1)).center());
    ASSERT_EQ(2, list->selectedItems().size());
    m_prompts.clear();
    m_prompts.answers = {PromptAnswer::Yes};
    NoticeRecorder heard;
    screen->findChild<QAction*>("mnuChargeDelete")->trigger();
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Delete all selected charges?", m_prompts.requests[0].text);
    EXPECT_EQ(0, db_RecordCount("RentLog"));
    EXPECT_EQ((QList<Notice>{{30, 2, 0}}), heard.notices);
    EXPECT_EQ(".00", text(screen, "txtTotalDue"));
}

// A row clicked and then Ctrl-clicked off is no longer chosen: Edit, Split and Delete act on no
// row the list does not show highlighted.
TEST_F(RentScreensTest, ARowWhoseHighlightWasTakenOffIsNotActedOn)
{
    threeCharges();
    frmRentPayment* screen = openPayment(0);
    auto* list = child<QTreeWidget>(screen, "lvw");
    clickRow(list, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->topLevelItem(0)).center());
    ASSERT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(0, screen->CurrentCharge());
    for (const char* command : {"mnuChargeEdit", "mnuChargeSplit", "mnuChargeDelete"})
        EXPECT_FALSE(screen->findChild<QAction*>(command)->isEnabled()) << command;
    m_prompts.answers = {PromptAnswer::Yes};
    screen->findChild<QAction*>("mnuChargeDelete")->trigger();
    EXPECT_EQ(3, db_RecordCount("RentLog")) << "nothing highlighted, nothing deleted";

    // Highlighted again by a key, the row is the one acted on.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    ASSERT_EQ(1, list->selectedItems().size());
    EXPECT_EQ(screen->Payment().Charges()[list->topLevelItem(1)->data(0, Qt::UserRole).toInt() - 1].IdRentLog,
              screen->CurrentCharge());
    EXPECT_TRUE(screen->findChild<QAction*>("mnuChargeEdit")->isEnabled());
}

TEST_F(RentScreensTest, TheChargeEditorByClass)
{
    const struct {
        int cls;
        const char* caption;
        int listed;
        const char* category;
    } cases[] = {{1, " Editing Rent Charge", 7, "Misc Charge"},
                 {2, " Editing Subsidy Charge", 6, "Misc Charge"},
                 {3, " Editing Deposit Charge", 5, "Misc Deposit"},
                 {4, " Editing Lease Option Charge", 2, "Misc Credit"},
                 {9, " Lease Charge Item", 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        m_modals.steps.push_back([&](QDialog& w) {
            EXPECT_EQ(c.caption, w.windowTitle());
            EXPECT_EQ(c.listed, child<QComboBox>(&w, "cboCategory")->count());
            EXPECT_EQ(c.category, child<QComboBox>(&w, "cboCategory")->currentText());
            EXPECT_EQ(c.category, text(&w, "txtItemDescription"));
            EXPECT_EQ(".00", text(&w, "txtAmount"));
            if (c.cls == 1)
                grab(&w, "frmRentLog");
            return int(QDialog::Rejected);
        });
        OpenRecordEditor(30, 0, m_idLease, 0, c.cls);
    }
    EXPECT_EQ(0, db_RecordCount("RentLog")) << "Cancel writes nothing";

    // A line written elsewhere with a long description: shown and saved cut to 50.
    const int id = charge("03/01/2025", 2, "Rent Subsidy", "300", 0, QString(60, 'd'));
    m_modals.steps.push_back([](QDialog& w) {
        EXPECT_EQ(QString(50, 'd'), text(&w, "txtItemDescription"));
        EXPECT_EQ("Rent Subsidy", child<QComboBox>(&w, "cboCategory")->currentText());
        EXPECT_EQ(0, child<QComboBox>(&w, "cboCategory")->currentIndex());
        child<QLineEdit>(&w, "txtAmount")->setText("0");
        click(&w, "cmdAction_2");
        return w.result();
    });
    NoticeRecorder heard;
    OpenRecordEditor(30, id, m_idLease, 0, 2);
    EXPECT_EQ(QString(50, 'd'), db_GetResult("SELECT Description FROM RentLog").toString());
    EXPECT_EQ(Currency(), db_GetResult("SELECT Amount FROM RentLog").toCurrency()) << "0 is written";
    EXPECT_EQ((QList<Notice>{{30, 1, 0}}), heard.notices);

    m_modals.opened.clear();
    OpenRecordEditor(30, 999999, m_idLease, 0, 1);
    EXPECT_TRUE(m_modals.opened.isEmpty());
    ASSERT_FALSE(m_prompts.requests.isEmpty());
    EXPECT_EQ("No Record Found", m_prompts.requests.last().title);
}

TEST_F(RentScreensTest, SplittingARentCharge)
{
    const int id = charge("03/01/2025", 1, "Rent", "1000", 1, "Rent due 03/01/2025");
    ASSERT_TRUE(OpenScreen("frmRentSplit", {id}));
    frmRentSplit* split = frmRentSplit::SharedInstance();
    EXPECT_EQ(" Splitting Rent Charge", split->windowTitle());
    EXPECT_EQ("1,000.00", text(split, "txtAmount_0"));
    EXPECT_EQ("500.00", text(split, "txtAmount_1"));
    EXPECT_EQ("500.00", text(split, "txtAmount_2"));
    EXPECT_FALSE(child<QLineEdit>(split, "txtAmount_2")->isEnabled()) << "Auto Calc";
    EXPECT_EQ("Deferred Rent due 03/01/2025", text(split, "txtDescription_2"));
    EXPECT_EQ(8, child<QComboBox>(split, "cboCategory_1")->count());
    EXPECT_TRUE(child<QRadioButton>(split, "optIsRent_1")->isChecked());
    grab(split, "frmRentSplit");

    auto* first = child<QLineEdit>(split, "txtAmount_1");
    first->selectAll();
    QTest::keyClicks(first, "300");
    EXPECT_EQ("700.00", text(split, "txtAmount_2"));
    child<QRadioButton>(split, "optIsRent_2")->setChecked(true);
    NoticeRecorder heard;
    click(split, "cmdAction_2");
    EXPECT_EQ(0, db_CountWhere("RentLog", "IdRentLog = ?", {id}));
    EXPECT_EQ(1, db_CountWhere("RentLog", "Amount = 300 AND Flags = 0"));
    EXPECT_EQ(1, db_CountWhere("RentLog", "Amount = 700 AND Flags = 1"));
    EXPECT_FALSE(heard.notices.isEmpty());
    EXPECT_TRUE(RegGetBool(RegKey::Hollimar + "\\RentSplit", "AutoCalc", false));
}

TEST_F(RentScreensTest, ASplitOfTwoZerosIsRefused)
{
    const int id = charge("03/01/2025", 3, "Deposit", "100.01", 0);
    ASSERT_TRUE(OpenScreen("frmRentSplit", {id}));
    frmRentSplit* split = frmRentSplit::SharedInstance();
    EXPECT_EQ(" Splitting Deposit Charge", split->windowTitle());
    EXPECT_FALSE(child<QRadioButton>(split, "optIsRent_1")->isVisible()) << "not a rent line";
    EXPECT_EQ("50.00", text(split, "txtAmount_1"));
    EXPECT_EQ("50.01", text(split, "txtAmount_2"));
    child<QCheckBox>(split, "chkAutoCalc")->click();
    EXPECT_TRUE(child<QLineEdit>(split, "txtAmount_2")->isEnabled());
    child<QLineEdit>(split, "txtAmount_1")->setText("0");
    child<QLineEdit>(split, "txtAmount_2")->setText("0");
    click(split, "cmdAction_2");
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.requests[0].text.contains("Both parts")) << m_prompts.texts()[0].toStdString();
    EXPECT_EQ(1, db_CountWhere("RentLog", "IdRentLog = ?", {id})) << "the charge is kept";
    EXPECT_TRUE(split->isVisible());
    click(split, "cmdAction_1");
    EXPECT_FALSE(RegGetBool(RegKey::Hollimar + "\\RentSplit", "AutoCalc", true)) << "Auto Calc off is kept";
}

TEST_F(RentScreensTest, AFailedSubmitSaysWhyAndKeepsTheScreen)
{
    threeCharges();
    frmRentPayment* screen = openPayment(0);
    ASSERT_TRUE(db_Execute("CREATE TRIGGER injected BEFORE UPDATE OF IdTransaction ON RentLog "
                           "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    click(screen, "cmdAction_2");
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.requests[0].text.contains("nothing was changed")) << m_prompts.texts()[0].toStdString();
    EXPECT_TRUE(m_prompts.requests[0].text.contains("injected failure"));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(0, db_RecordCount("Transactions"));
    EXPECT_EQ(3, db_CountWhere("RentLog", "IdTransaction = 0"));
    ASSERT_TRUE(db_Execute("DROP TRIGGER injected"));
    click(screen, "cmdAction_2");
    EXPECT_EQ(1, db_RecordCount("Transactions")) << "the same screen submits once the fault is gone";
}

TEST_F(RentScreensTest, TheSharedScreenTakesTheNextLeaseAndAReloadResetsTheTicks)
{
    threeCharges();
    frmRentPayment* screen = openPayment(0);
    QTest::keyClicks(child<QLineEdit>(screen, "txtCheckNumber"), "77");
    auto* list = child<QTreeWidget>(screen, "lvw");
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    BroadcastNotifyUpdate(30, 1, 0);
    EXPECT_EQ(Qt::Checked, list->topLevelItem(0)->checkState(0)) << "ticks made by hand are lost";
    EXPECT_EQ("2050.25", text(screen, "txtTotalDue"));

    const int other = insertRow("Lease", "IdLease", {{"IdUnit", 0}, {"IdTenant", m_idTenant}});
    QObject* again = nullptr;
    ASSERT_TRUE(OpenScreen("frmRentPayment", {0, other, 1, true}, &again));
    EXPECT_EQ(screen, again) << "new payments share one window";
    EXPECT_EQ(0, list->topLevelItemCount());
    EXPECT_EQ(".00", text(screen, "txtTotalDue"));
    EXPECT_EQ("77", text(screen, "txtCheckNumber")) << "a check number typed stays";
    EXPECT_EQ("", text(screen, "txtDescription")) << "a lease without its unit has no description";
}

// Typed at full speed, as a landlord types: the amount boxes take whole cents only, Auto Calc
// gives the second part the rest of the charge, and what OK stores is what the boxes show.
TEST_F(RentScreensTest, SplitAmountsAreTypedInWholeCents)
{
    const int id = charge("03/01/2025", 1, "Rent", "100", 1, "Rent due 03/01/2025");
    ASSERT_TRUE(OpenScreen("frmRentSplit", {id}));
    frmRentSplit* split = frmRentSplit::SharedInstance();
    auto* first = child<QLineEdit>(split, "txtAmount_1");
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, "33.333");
    EXPECT_EQ("33.33", first->text()) << "no third decimal";
    EXPECT_EQ("66.67", text(split, "txtAmount_2"));
    // A point typed among the figures may not leave three decimals behind it either.
    first->selectAll();
    QTest::keyClicks(first, "33333");
    QTest::keyClick(first, Qt::Key_Home);
    QTest::keyClicks(first, "33.");
    EXPECT_EQ("3333333", first->text());
    first->selectAll();
    QTest::keyClicks(first, "33.33");
    click(split, "cmdAction_2");
    EXPECT_EQ(1, db_CountWhere("RentLog", "Amount = 33.33 AND Flags = 1"));
    EXPECT_EQ(1, db_CountWhere("RentLog", "Amount = 66.67 AND Flags = 0"));
    EXPECT_EQ(money("100"), db_GetResult("SELECT RentDue FROM Lease").toCurrency()) << "stored with the split";
}

TEST_F(RentScreensTest, TheProposalOfAnOddChargeKeepsItsCentAndAutoCalcOffStoresWhatIsTyped)
{
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(db_Execute("DELETE FROM RentLog"));
        const int id = charge("03/01/2025", 1, "Rent", "100.01", 0);
        ASSERT_TRUE(OpenScreen("frmRentSplit", {id}));
        frmRentSplit* split = frmRentSplit::SharedInstance();
        auto* autoCalc = child<QCheckBox>(split, "chkAutoCalc");
        if (autoCalc->isChecked())
            autoCalc->click();
        EXPECT_EQ("50.00", text(split, "txtAmount_1"));
        EXPECT_EQ("50.01", text(split, "txtAmount_2")) << "the second part proposed is the rest";
        if (typed) {
            for (auto [name, amount] : {std::pair{"txtAmount_1", "40"}, std::pair{"txtAmount_2", "60.5"}}) {
                auto* box = child<QLineEdit>(split, name);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, amount);
            }
        }
        click(split, "cmdAction_2");
        const QString stored = db_GetResult("SELECT group_concat(Amount, '+') FROM RentLog").toString();
        EXPECT_EQ(typed ? "40+60.5" : "50+50.01", stored) << "stored as the boxes show, not re-split";
    }
}

TEST_F(RentScreensTest, TheTotalPaymentAmountOnlyShowsTheTotal)
{
    threeCharges();
    frmRentPayment* screen = openPayment(0);
    auto* total = child<QLineEdit>(screen, "txtTotalDue");
    EXPECT_TRUE(total->isReadOnly());
    EXPECT_EQ(Qt::NoFocus, total->focusPolicy());
    EXPECT_EQ(total->palette().color(QPalette::Window), total->palette().color(QPalette::Base))
        << "drawn like the suite's other display boxes";
    // Tabbing through the whole screen never lands on it.
    child<QLineEdit>(screen, "txtCheckNumber")->setFocus();
    QSet<QWidget*> visited;
    for (int i = 0; i < 30 && screen->focusWidget(); ++i) {
        QTest::keyClick(screen->focusWidget(), Qt::Key_Tab);
        visited << screen->focusWidget();
    }
    EXPECT_GT(visited.size(), 5) << "the tab order goes round the screen";
    EXPECT_FALSE(visited.contains(total));
    QTest::mouseClick(total, Qt::LeftButton);
    QTest::keyClicks(total, "99");
    EXPECT_EQ("2050.25", total->text());
}

// The menus of a payment come from its record type's templates and reports through the shared
// builders, as on every record screen.
TEST_F(RentScreensTest, TheMenusHoldTheTemplatesAndReportsOfTransactions)
{
    const QList<ReportCatalogEntry> savedCatalog = ReportCatalog;
    const int savedCount = ReportCount;
    ReportCatalog = {NewCatalogEntry("SysReport", ReportKind::Scratch),
                     NewCatalogEntry("TransactionRecord.rpt", ReportKind::Printable),
                     NewCatalogEntry("RentReceipt.rcpt", ReportKind::Receipt),
                     NewCatalogEntry("PaymentSummary.rpt", ReportKind::Report),
                     NewCatalogEntry("LeaseRecord.rpt", ReportKind::Report)};
    const char* descriptions[] = {"", "Transaction Record", "Rent Receipt", "Payment Summary", "Lease Record"};
    for (int i = 1; i < ReportCatalog.size(); ++i) {
        ReportCatalog[i].FormCode = i == 4 ? ReportForm::Lease : ReportForm::Transaction;
        ReportCatalog[i].Description = descriptions[i];
    }
    ReportCount = ReportCatalog.size();
    QStringList ran;
    int listsOpened = 0;
    const RecordReportHooks savedHooks = RecordEditor::SetReportHooks(
        {BuildReportMenu, BuildReceiptMenu, [&ran](int id, int index) { ran << QString("%1:%2").arg(id).arg(index); },
         [&listsOpened] { ++listsOpened; }});
    ConnectPropertyScreens();
    insertRow("Doc", "IdDoc", {{"Description", "Payment letter"}, {"selTransaction", true}});
    insertRow("Doc", "IdDoc", {{"Description", "Lease renewal"}, {"selLease", true}});
    threeCharges();
    frmRentPayment* first = openPayment(0);
    ASSERT_TRUE(first->Submit());
    first->close();
    const int id = db_GetResult("SELECT IdTransaction FROM Transactions").toInt();
    OpenRecordEditor(10, id);
    frmRentPayment* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmRentPayment*>(w); s && s->isVisible())
            screen = s;
    ASSERT_TRUE(screen);

    const auto texts = [screen](const char* menu) {
        QStringList list;
        for (QAction* a : child<QMenu>(screen, menu)->actions())
            if (a->isVisible() && !a->isSeparator())
                list << a->text();
        return list;
    };
    EXPECT_EQ((QStringList{"&Print Record", "Print Rent Receipt", "&Cancel", "&Submit"}), texts("mnuFile"));
    EXPECT_EQ((QStringList{"View &All Reports", "(&1) Payment Summary"}), texts("mnuReports"))
        << "the record's print report once, in File; another form's report not at all";
    EXPECT_EQ((QStringList{"&Document Management", "&1. Payment letter"}), texts("mnuDocuments"));

    child<QAction>(screen, "mnuPrint")->trigger();
    child<QAction>(screen, "mnuReceiptItem_1")->trigger();
    child<QAction>(screen, "mnuReportItem_1")->trigger();
    // Catalogue numbers count from 1.
    EXPECT_EQ((QStringList{QString("%1:2").arg(id), QString("%1:3").arg(id), QString("%1:4").arg(id)}), ran);
    child<QAction>(screen, "mnuAllReports")->trigger();
    EXPECT_EQ(1, listsOpened) << "View All Reports opens the report list";

    SetDocumentsMenuBuilder({});
    RecordEditor::SetReportHooks(savedHooks);
    ReportCatalog = savedCatalog;
    ReportCount = savedCount;
}

} // namespace
