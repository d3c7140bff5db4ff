// The lease screen as a landlord uses it: a new lease's defaults and first save, the commands the
// screen offers for each status, and a payment arriving while the screen is open.
#include "LeaseScreenFixture.h"
#include "../LogSums.h"
#include "frmLease.h"

#include "Broadcast.h"
#include "ControlTags.h"
#include "Format.h"
#include "LeaseScreens.h"
#include "ModalScript.h"
#include "Preferences.h"
#include "RentLog.h"
#include "frmRentPayment.h"
#include "frmTransaction.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "ReportCatalog.h"
#include "ReportMenus.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "Transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Unpaid rent log lines of the lease, its balances stored as the engine stores them.
struct LogLine {
    const char* date;
    int lineClass;
    const char* category;
    int amount;
    int flags;
};
void addLines(int idLease, std::initializer_list<LogLine> lines)
{
    for (const LogLine& l : lines) {
        int id = 0;
        ASSERT_TRUE(SaveRentLog(idLease, 0, l.date, l.lineClass, l.category, Currency::fromUnits(l.amount),
                                QStringLiteral("%1 %2").arg(l.category, l.date), l.flags, id));
    }
    ASSERT_TRUE(StoreLeaseBalances(idLease));
}

frmLease* open(int id = 0, int unit = 0, int tenant = 0)
{
    auto* screen = new frmLease;
    screen->Setup(id, unit, tenant);
    return screen;
}

TEST_F(LeaseScreenTest, ANewLeaseStartsNextMonthOnTheConfiguredTerms)
{
    frmLease* screen = open();
    EXPECT_EQ("Adding New Lease", screen->windowTitle());
    EXPECT_EQ(QDate(2026, 4, 1), date(screen, "dpDateActive")->CurrentDate());
    EXPECT_EQ(QDate(2026, 4, 1), date(screen, "dpDateRenewed")->CurrentDate());
    EXPECT_EQ(QDate(2026, 4, 1), date(screen, "dpDateNextDue")->CurrentDate());
    EXPECT_TRUE(date(screen, "dpDateVacating")->IsEmpty());
    EXPECT_EQ("Year(s)", child<QComboBox>(screen, "cboTermType")->currentText());
    EXPECT_EQ("Renew", child<QComboBox>(screen, "cboExpireOption")->currentText());
    EXPECT_EQ("1", text(screen, "txtTerm"));
    EXPECT_EQ("50.00", text(screen, "txtOneTimeFee"));
    EXPECT_EQ("5", text(screen, "txtOneTimeDays"));
    EXPECT_EQ("", text(screen, "txtDiscountDays")) << "a zero shows as an empty box";
    EXPECT_EQ("0.00", text(screen, "txtDiscount"));
    EXPECT_EQ("30", text(screen, "txtNoticeDays"));
    EXPECT_EQ("", text(screen, "txtRent"));
    EXPECT_EQ("[ No Unit Selected ]", child<QComboBox>(screen, "cboIdUnit")->currentText());
    EXPECT_FALSE(screen->cmdAction(2)->isEnabled()) << "filling the screen is no edit";
    for (const char* command : {"mnuGiveNotice", "mnuCancelNotice", "mnuBreakLease", "mnuRenewLease",
                                "mnuRollForward", "mnuReprocess"})
        EXPECT_FALSE(action(screen, command)->isEnabled()) << command;

    // The unit's rent comes with the unit; a term without fixed length has no length or action.
    choose(child<QComboBox>(screen, "cboIdUnit"), m_unit);
    EXPECT_EQ("1,250.00", text(screen, "txtRent"));
    auto* termType = child<QComboBox>(screen, "cboTermType");
    termType->setCurrentText("MTM");
    EXPECT_FALSE(child<QLineEdit>(screen, "txtTerm")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(screen, "cboExpireOption")->isEnabled());
    termType->setCurrentText("Month(s)");
    EXPECT_TRUE(child<QLineEdit>(screen, "txtTerm")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(screen, "cboExpireOption")->isEnabled());

    // Moving the start date moves the renewal and the first due date with it.
    date(screen, "dpDateActive")->SetCurrentDate(QDate(2026, 5, 1));
    EXPECT_EQ(QDate(2026, 5, 1), date(screen, "dpDateRenewed")->CurrentDate());
    EXPECT_EQ(QDate(2026, 5, 1), date(screen, "dpDateNextDue")->CurrentDate());
}

TEST_F(LeaseScreenTest, TheFirstSaveChecksWarnsOnceOfNoRentAndWritesAPendingLeaseWithItsDeposits)
{
    insertRow("Deposit", "IdDeposit",
              {{"Description", "Security deposit"}, {"Amount", 500}, {"IsGlobal", true}, {"IdBuilding", 0}, {"IdUnit", 0}});
    frmLease* screen = open();
    QTest::keyClicks(child<QLineEdit>(screen, "txtRent"), "0");
    click(screen, "cmdAction_2");
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Whoa!", m_prompts.requests[0].title);
    EXPECT_TRUE(m_prompts.requests[0].text.contains("A unit must be specified.\n"));
    EXPECT_TRUE(m_prompts.requests[0].text.contains("A tenant must be specified.\n"));
    EXPECT_TRUE(m_prompts.requests[0].text.contains("Rent rate should not be zero."));
    EXPECT_EQ(0, db_RecordCount("Lease"));

    choose(child<QComboBox>(screen, "cboIdUnit"), m_unit);
    choose(child<QComboBox>(screen, "cboIdTenant"), m_tenant);
    type(screen, "txtRent", "0");
    m_prompts.clear();
    NoticeRecorder heard;
    click(screen, "cmdAction_2");
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString()
                                              << ": the zero-rent warning comes once";
    const int id = screen->RecordId();
    ASSERT_NE(0, id);
    EXPECT_EQ("Pending", field(id, "Status")) << "it starts next month";
    EXPECT_EQ("03-15-2026", field(id, "DateCreated"));
    EXPECT_EQ("04/01/2026", field(id, "DateRenewed"));
    EXPECT_EQ("9001", field(id, "RentAccount"));
    EXPECT_EQ("9002", field(id, "DepositAccount"));
    EXPECT_EQ(QStringList({"03/15/2026 Deposit 500"}), rentLog(id));
    EXPECT_TRUE(heard.notices.contains(Notice{2, 1, 0}));
    EXPECT_EQ(QString::number(id), screen->property("Tag").toString());
    EXPECT_EQ("Pending", text(screen, "txtStatus"));
    EXPECT_FALSE(child<QComboBox>(screen, "cboIdUnit")->isEnabled()) << "a saved lease keeps its unit";

    // A lease that starts today is running as soon as it is saved, and so are its unit and tenant.
    frmLease* second = open(0, m_unit, m_tenant);
    EXPECT_EQ("1,250.00", text(second, "txtRent")) << "the unit given takes its rent";
    date(second, "dpDateActive")->SetCurrentDate(QDate(2026, 3, 15));
    click(second, "cmdAction_2");
    ASSERT_NE(0, second->RecordId()) << m_prompts.texts().join("|").toStdString();
    EXPECT_EQ("Contracted", field(second->RecordId(), "Status"));
    EXPECT_EQ("Leased", unitStatus());
    EXPECT_EQ("Current", tenantStatus());
}

struct StateRow {
    const char* status;
    bool brk, notice, cancel, renew;
    bool start, renewed, vacating;
};

TEST_F(LeaseScreenTest, EachStatusOffersItsOwnCommandsAndDates)
{
    const StateRow rows[] = {
        {"Pending", true, false, false, false, true, true, false},
        {"Contracted", true, true, false, false, false, true, false},
        {"MTM", true, true, false, false, false, true, false},
        {"WTW", true, true, false, false, false, true, false},
        {"Notice", false, false, true, false, false, true, true},
        {"Expired", false, false, false, true, false, true, true},
        {"Broken", false, false, false, true, false, true, true},
        {"Odd", false, false, false, false, true, true, true},
    };
    for (const StateRow& row : rows) {
        SCOPED_TRACE(row.status);
        const QString status = QString::fromLatin1(row.status);
        Fields fields = {{"Status", status}, {"DateVacating", "06/30/2026"}};
        if (status == "Pending")
            fields["DateActive"] = "04/01/2026";
        if (status == "MTM" || status == "WTW")
            fields["TermType"] = status;
        frmLease* screen = open(addLease(fields));
        ASSERT_EQ(status, text(screen, "txtStatus"));
        EXPECT_EQ(row.brk, action(screen, "mnuBreakLease")->isEnabled());
        EXPECT_EQ(row.notice, action(screen, "mnuGiveNotice")->isEnabled());
        EXPECT_EQ(row.cancel, action(screen, "mnuCancelNotice")->isEnabled());
        EXPECT_EQ(row.renew, action(screen, "mnuRenewLease")->isEnabled());
        EXPECT_TRUE(action(screen, "mnuRollForward")->isEnabled());
        EXPECT_TRUE(action(screen, "mnuReprocess")->isEnabled());
        EXPECT_EQ(row.start, date(screen, "dpDateActive")->isEnabled());
        EXPECT_EQ(row.start, child<QLabel>(screen, "lblDateActive")->isEnabled());
        EXPECT_EQ(row.renewed, date(screen, "dpDateRenewed")->isEnabled());
        EXPECT_EQ(row.vacating, date(screen, "dpDateVacating")->isEnabled());
        EXPECT_EQ(row.vacating, !date(screen, "dpDateVacating")->IsEmpty()) << "a closed vacating date is emptied";
        EXPECT_FALSE(child<QComboBox>(screen, "cboIdUnit")->isEnabled());
        EXPECT_FALSE(child<QComboBox>(screen, "cboIdTenant")->isEnabled());
        EXPECT_FALSE(screen->IsDirty());
        screen->close();
    }
}

TEST_F(LeaseScreenTest, AVacatingDateCanBeTakenBack)
{
    const int id = addLease({{"Status", "Expired"}, {"DateVacating", "03-01-2026"}});
    frmLease* screen = open(id);
    DatePicker* vacating = date(screen, "dpDateVacating");
    ASSERT_EQ(QDate(2026, 3, 1), vacating->CurrentDate()) << "the hyphenated form is read";
    vacating->setFocus();
    vacating->selectAll();
    QTest::keyClick(vacating, Qt::Key_Delete);
    EXPECT_TRUE(vacating->IsEmpty());
    EXPECT_TRUE(screen->IsDirty());
    click(screen, "cmdAction_2");
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    EXPECT_EQ("", field(id, "DateVacating"));
}

TEST_F(LeaseScreenTest, APaymentWhileTheScreenIsOpenKeepsBothTheEditsAndThePayment)
{
    const int id = addLease();
    frmLease* screen = open(id);
    auto* notes = child<QPlainTextEdit>(screen, "mtxt_0");
    QTest::keyClicks(notes, "Pays by cheque");
    type(screen, "txtNoticeDays", "45");
    ASSERT_TRUE(screen->IsDirty());

    // A payment moves the due date on and settles the balance, then tells the open screens.
    ASSERT_TRUE(db_Execute("UPDATE Lease SET DateNextDue = '05/01/2026', RentDue = 250 WHERE IdLease = ?", {id}));
    BroadcastNotifyUpdate(2, 1, id);
    EXPECT_EQ(QDate(2026, 5, 1), date(screen, "dpDateNextDue")->CurrentDate());
    EXPECT_EQ("250.00", text(screen, "txtRentDue"));
    EXPECT_EQ("Pays by cheque", notes->toPlainText());
    EXPECT_EQ("45", text(screen, "txtNoticeDays"));
    EXPECT_TRUE(screen->IsDirty());

    // A second payment that the screen never heard of: its save still keeps the stored due date.
    ASSERT_TRUE(db_Execute("UPDATE Lease SET DateNextDue = '06/01/2026', RentDue = 0 WHERE IdLease = ?", {id}));
    click(screen, "cmdAction_2");
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    EXPECT_EQ("06/01/2026", field(id, "DateNextDue"));
    EXPECT_EQ("0", field(id, "RentDue"));
    EXPECT_EQ("Pays by cheque", field(id, "Notes"));
    EXPECT_EQ("45", field(id, "NoticeDays"));

    // A due date the user sets is the one written.
    date(screen, "dpDateNextDue")->SetCurrentDate(QDate(2026, 7, 1));
    click(screen, "cmdAction_2");
    EXPECT_EQ("07/01/2026", field(id, "DateNextDue"));
}

TEST_F(LeaseScreenTest, ANoticeOfAnotherLeaseOrOfNoLeaseLeavesANewLeaseAlone)
{
    frmLease* screen = open();
    QTest::keyClicks(child<QLineEdit>(screen, "txtRent"), "900");
    BroadcastNotifyUpdate(2, 1, 0);
    EXPECT_EQ("900", text(screen, "txtRent"));
    EXPECT_EQ(0, screen->RecordId());
    // A unit added elsewhere joins the list of a new lease, keeping the choice.
    choose(child<QComboBox>(screen, "cboIdUnit"), m_unit);
    const int other = insertRow("Unit", "IdUnit", {{"IdBuilding", m_building}, {"Unit", "3C"}, {"Rent", 800}});
    BroadcastNotifyUpdate(29, 1, 0);
    EXPECT_EQ(m_unit, child<QComboBox>(screen, "cboIdUnit")->currentData().toInt());
    EXPECT_GE(child<QComboBox>(screen, "cboIdUnit")->findData(other), 0);
}

TEST_F(LeaseScreenTest, AUnitsLeaseTabOpensANewLeaseOnThatUnit)
{
    ConnectLeaseScreens();
    OpenRecordEditor(2, 0, m_unit);
    frmLease* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmLease*>(w); s && s->isVisible())
            screen = s;
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(0, screen->RecordId());
    EXPECT_EQ(m_unit, child<QComboBox>(screen, "cboIdUnit")->currentData().toInt());
    EXPECT_EQ("1,250.00", text(screen, "txtRent"));
    EXPECT_TRUE(child<QComboBox>(screen, "cboIdUnit")->isEnabled());
    ClearScreens();
}

TEST_F(LeaseScreenTest, ThePayorListFollowsThePayorTypeAndSurvivesAnAccountNotice)
{
    const int id = addLease({{"Subs", true}, {"SubsidyType", 5}, {"SubsidyId", m_tenant}, {"SubsAmt", 200}});
    frmLease* screen = open(id);
    auto* payor = child<QComboBox>(screen, "cboSubsidy");
    EXPECT_EQ("Tenant", child<QComboBox>(screen, "cboSubsidyType")->currentText());
    EXPECT_EQ(m_tenant, payor->currentData().toInt()) << "the stored payor is found among the tenants";
    EXPECT_TRUE(payor->isEnabled());
    EXPECT_FALSE(screen->IsDirty());
    BroadcastNotifyUpdate(1, 1, 0);
    EXPECT_EQ(m_tenant, payor->currentData().toInt());
    EXPECT_EQ("Quill, Amara", payor->currentText());
    EXPECT_FALSE(screen->IsDirty());
    // Unticking the subsidy switches its frame off.
    QTest::mouseClick(child<QCheckBox>(screen, "chkSubsidy"), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_FALSE(payor->isEnabled());
    EXPECT_TRUE(screen->IsDirty());
}

TEST_F(LeaseScreenTest, ARefusedDepositLeavesNoNewLeaseBehind)
{
    insertRow("Deposit", "IdDeposit",
              {{"Description", "Key deposit"}, {"Amount", 40}, {"IsGlobal", true}, {"IdBuilding", 0}, {"IdUnit", 0}});
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refuse BEFORE INSERT ON RentLog BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    frmLease* screen = open(0, m_unit, m_tenant);
    date(screen, "dpDateActive")->SetCurrentDate(QDate(2026, 3, 15));
    click(screen, "cmdAction_2");
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.requests[0].text.contains("refused")) << m_prompts.texts().join("|").toStdString();
    EXPECT_EQ(0, db_RecordCount("Lease"));
    EXPECT_EQ("Avaliable", unitStatus()) << "the state machine's unit status went back too";
    EXPECT_EQ(0, screen->RecordId());
    EXPECT_TRUE(screen->IsDirty());
}

TEST_F(LeaseScreenTest, TheZoomButtonsOpenTheChosenUnitAndTenant)
{
    QStringList opened;
    for (const char* name : {"frmBuilding", "frmTenant"})
        RegisterScreen(QLatin1String(name), [&opened, name](const QVariantList& args) -> QObject* {
            QStringList parts;
            for (const QVariant& a : args)
                parts << a.toString();
            opened << QStringLiteral("%1(%2)").arg(QLatin1String(name), parts.join(","));
            return nullptr;
        });
    frmLease* screen = open();
    click(screen, "cmdZoom_0");
    click(screen, "cmdZoom_1");
    EXPECT_TRUE(opened.isEmpty()) << "nothing while no unit or tenant is chosen";
    choose(child<QComboBox>(screen, "cboIdUnit"), m_unit);
    choose(child<QComboBox>(screen, "cboIdTenant"), m_tenant);
    click(screen, "cmdZoom_0");
    click(screen, "cmdZoom_1");
    EXPECT_EQ(QStringList({QStringLiteral("frmBuilding(0,%1,0)").arg(m_unit), QStringLiteral("frmTenant(%1)").arg(m_tenant)}),
              opened);
    ClearScreens();
}

TEST_F(LeaseScreenTest, TheLeaseFormsReportsRunForTheLeaseShown)
{
    ReportCatalog = {NewCatalogEntry("SysReport", ReportKind::Scratch)};
    ReportCatalogEntry summary = NewCatalogEntry("LeaseSummary.rpt", ReportKind::Report);
    summary.FormCode = 3;
    summary.Description = "Lease Summary";
    ReportCatalogEntry other = NewCatalogEntry("Tenants.rpt", ReportKind::Report);
    other.FormCode = 5;
    ReportCatalog << summary << other;
    ReportCount = int(ReportCatalog.size());
    QList<QPair<int, int>> runs;
    const RecordReportHooks previous = RecordEditor::SetReportHooks(
        {BuildReportMenu, BuildReceiptMenu, [&runs](int id, int index) { runs.append({id, index}); }, {}});

    frmLease* fresh = open();
    EXPECT_FALSE(action(fresh, "mnuReportItem_1")->isEnabled()) << "nothing to report on before the save";
    const int id = addLease();
    frmLease* screen = open(id);
    QAction* item = action(screen, "mnuReportItem_1");
    EXPECT_EQ("(&1) Lease Summary", item->text());
    EXPECT_EQ(nullptr, screen->findChild<QAction*>("mnuReportItem_2")) << "only the lease form's reports";
    item->trigger();
    EXPECT_EQ((QList<QPair<int, int>>{{id, 2}}), runs);

    RecordEditor::SetReportHooks(previous);
    ReportCatalog.clear();
    ReportCount = 0;
}

// The balances the lease screen shows after each change made through its own ledger panel, set
// beside what the lease row stores and what its rent log sums to.
TEST_F(LeaseScreenTest, AfterALedgerPaymentADepositPaymentAndARefundTheScreenShowsTheStoredBalances)
{
    ConnectLeaseScreens();
    const int id = addLease({{"RentAccount", 9001}, {"DepositAccount", 9002}});
    addLines(id, {{"03/01/2026", 1, "Rent", 1000, 1}, {"03/06/2026", 1, "Late Fee", 50, 0},
                  {"01/01/2026", 3, "Damage Deposit", 600, 0}});
    frmLease* screen = open(id);
    auto* ledger = child<QWidget>(screen, "ucLL");
    auto* tabs = child<QTabBar>(ledger, "tab1");
    ModalScript dialogs;

    const char* balances[] = {"RentDue", "DepositTotal", "DepositPaid", "DepositDue", "DepositCharged",
                              "DepositRefunded", "DepositBalance", "OptionBalance", "SubsDue"};
    const auto compare = [&](const char* after) {
        SCOPED_TRACE(after);
        int shown = 0;
        for (const char* name : balances) {
            const Currency stored =
                db_GetResult(QStringLiteral("SELECT %1 FROM Lease WHERE IdLease = ?").arg(name), {id}).toCurrency();
            for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
                if (Tag(box) == QStringLiteral("$") + name) {
                    ++shown;
                    EXPECT_EQ(Format(stored, MoneyFormat).toStdString(), box->text().toStdString()) << name;
                }
            }
        }
        EXPECT_EQ(int(std::size(balances)), shown) << "every balance has its box";
        EXPECT_EQ(BalancesText(LogSums(id)), BalancesText(StoredBalances(id))) << "the row holds what the log sums to";
    };
    // Pay on the Rent tab: the shared payment screen, submitted as it opens.
    const auto pay = [&](int tab) {
        tabs->setCurrentIndex(tab);
        click(ledger, "cmdRent");
        frmRentPayment* payment = frmRentPayment::SharedInstance();
        ASSERT_TRUE(payment->isVisible());
        click(payment, "cmdAction_2");
        EXPECT_FALSE(payment->isVisible());
    };

    pay(0);
    EXPECT_EQ("0", field(id, "RentDue"));
    EXPECT_EQ("05/01/2026", field(id, "DateNextDue")) << "one rent line paid";
    compare("the rent paid from the ledger");

    pay(4);
    EXPECT_EQ("600", field(id, "DepositPaid"));
    EXPECT_EQ("0", field(id, "DepositDue"));
    compare("the deposit paid");

    tabs->setCurrentIndex(5);
    dialogs.steps.push_back([](QDialog& d) {
        auto* refund = d.findChild<frmTransaction*>();
        EXPECT_EQ("600.00", refund->findChild<QLineEdit*>("txtAmount")->text()) << "the deposit held";
        refund->findChild<QLineEdit*>("txtAmount")->setText("250");
        QTest::mouseClick(refund->cmdAction(3), Qt::LeftButton);
        return d.result();
    });
    click(ledger, "cmdRefund");
    EXPECT_EQ("250", field(id, "DepositRefunded"));
    EXPECT_EQ("350", field(id, "DepositBalance"));
    compare("the refund");
    ClearScreens();
}

// Rent Due as stored after each charge added, edited and deleted, from the lease's own ledger and
// from the payment screen opened on it; filling the balances in is no edit, so Cancel asks nothing
// after a delete or a refund.
TEST_F(LeaseScreenTest, TheScreenShowsTheStoredRentDueAfterEveryChargeAndAsksNothingAfterwards)
{
    ConnectLeaseScreens();
    ConfirmCancel = true;
    const int id = addLease({{"RentAccount", 9001}, {"DepositAccount", 9002}});
    addLines(id, {{"03/01/2026", 1, "Rent", 1500, 1}, {"01/01/2026", 3, "Damage Deposit", 600, 0}});
    frmLease* screen = open(id);
    auto* ledger = child<QWidget>(screen, "ucLL");
    auto* tabs = child<QTabBar>(ledger, "tab1");
    QLineEdit* rentDue = nullptr;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>())
        if (Tag(box) == QLatin1String("$RentDue"))
            rentDue = box;
    ASSERT_NE(nullptr, rentDue);
    ModalScript dialogs;
    const auto expectShown = [&](const char* after, const char* amount) {
        SCOPED_TRACE(after);
        EXPECT_EQ(amount, field(id, "RentDue"));
        EXPECT_EQ(Format(*Currency::parse(amount), MoneyFormat), rentDue->text());
        EXPECT_FALSE(screen->IsDirty());
        EXPECT_FALSE(screen->cmdAction(2)->isEnabled()) << "Apply stays off";
    };
    // The charge editor answered with an amount and OK.
    const auto chargeOf = [&](const char* amount) {
        dialogs.steps.push_back([amount](QDialog& d) {
            d.findChild<QLineEdit*>("txtAmount")->setText(amount);
            QTest::mouseClick(d.findChild<QPushButton*>("cmdAction_2"), Qt::LeftButton);
            return d.result();
        });
    };
    // Highlights the row of a list whose amount column reads amount, as a click does.
    const auto clickRowOf = [](QTreeWidget* list, int column, const QString& amount) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(column) == amount) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->topLevelItem(i)).center());
                return;
            }
        }
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(column);
        ADD_FAILURE() << "no row of " << amount.toStdString() << " in " << rows.join(";").toStdString();
    };
    auto* lvw = child<QTreeWidget>(ledger, "lvw");
    auto* pages = child<QTabWidget>(screen, "tab1");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(ledger))
            pages->setCurrentIndex(i);
    ASSERT_TRUE(lvw->isVisible());
    expectShown("opened", "1500");

    chargeOf("25");
    click(ledger, "cmdEdit_0");
    expectShown("a charge added in the ledger", "1525");
    clickRowOf(lvw, 3, "25.00");
    chargeOf("40");
    click(ledger, "cmdEdit_1");
    expectShown("the charge edited in the ledger", "1540");
    clickRowOf(lvw, 3, "40.00");
    m_prompts.answers = {PromptAnswer::Yes};
    click(ledger, "cmdEdit_2");
    expectShown("the charge deleted in the ledger", "1500");

    // The payment screen opened from the ledger, its charges changed before it is submitted.
    click(ledger, "cmdRent");
    frmRentPayment* payment = frmRentPayment::SharedInstance();
    ASSERT_TRUE(payment->isVisible());
    auto* charges = child<QTreeWidget>(payment, "lvw");
    chargeOf("35");
    action(payment, "mnuChargeAdd")->trigger();
    expectShown("a charge added on the payment screen", "1535");
    clickRowOf(charges, 3, "35.00");
    chargeOf("45");
    action(payment, "mnuChargeEdit")->trigger();
    expectShown("the charge edited on the payment screen", "1545");
    clickRowOf(charges, 3, "45.00");
    m_prompts.answers = {PromptAnswer::Yes};
    action(payment, "mnuChargeDelete")->trigger();
    expectShown("the charge deleted on the payment screen", "1500");
    payment->close();

    // The deposit paid and refunded from the ledger.
    tabs->setCurrentIndex(4);
    click(ledger, "cmdRent");
    click(frmRentPayment::SharedInstance(), "cmdAction_2");
    EXPECT_TRUE(pages->currentWidget()->isAncestorOf(ledger)) << "the payment's reload keeps the page in front";
    tabs->setCurrentIndex(5);
    dialogs.steps.push_back([](QDialog& d) {
        QTest::mouseClick(d.findChild<frmTransaction*>()->cmdAction(3), Qt::LeftButton);
        return d.result();
    });
    click(ledger, "cmdRefund");
    EXPECT_EQ("600", field(id, "DepositRefunded"));
    expectShown("the deposit refunded", "1500");

    m_prompts.clear();
    QPointer<frmLease> closing = screen;
    screen->close();
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
}

} // namespace

namespace {
// Writes down what the lease screen shows as Rent Due each time a notice reaches it; registered
// after the screen, it hears every notice right after the screen did.
class ShownRentDue : public UpdateReceiver {
public:
    explicit ShownRentDue(const QLineEdit* box) : m_box(box) { RegisterReceiver(this); }
    void NotifyUpdate(int, int, int) override { seen << m_box->text(); }
    QStringList seen;

private:
    const QLineEdit* m_box;
};
} // namespace

// The notices of a catch-up's commit come as one batch: the screen reads the lease's balances
// once, after the batch, not once for each charge or transaction notice in it.
TEST_F(LeaseScreenTest, ABatchOfChargeAndTransactionNoticesReloadsTheBalancesOnceAtItsEnd)
{
    const int id = addLease({{"RentAccount", 9001}});
    addLines(id, {{"03/01/2026", 1, "Rent", 1500, 1}});
    frmLease* screen = open(id);
    QLineEdit* rentDue = nullptr;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>())
        if (Tag(box) == QLatin1String("$RentDue"))
            rentDue = box;
    ASSERT_NE(nullptr, rentDue);
    const QString before = Format(Currency::fromUnits(1500), MoneyFormat);
    ASSERT_EQ(before, rentDue->text());
    addLines(id, {{"04/01/2026", 1, "Rent", 1500, 1}});
    ShownRentDue probe(rentDue);
    {
        const NoticeBatch batch;
        BroadcastNotifyUpdate(dbType::RentLog, 1, 0);
        BroadcastNotifyUpdate(dbType::Transaction, 1, 0);
        BroadcastNotifyUpdate(dbType::RentLog, 2, 0);
    }
    EXPECT_EQ(QStringList(3, before), probe.seen) << "nothing read while the batch is delivered";
    EXPECT_EQ(Format(Currency::fromUnits(3000), MoneyFormat), rentDue->text()) << "read once it ended";
    EXPECT_FALSE(screen->IsDirty());

    // A notice of its own, outside a batch, is shown at once.
    addLines(id, {{"05/01/2026", 1, "Rent", 1500, 1}});
    BroadcastNotifyUpdate(dbType::RentLog, 1, 0);
    EXPECT_EQ(Format(Currency::fromUnits(4500), MoneyFormat), rentDue->text());
    EXPECT_FALSE(screen->IsDirty());
}
