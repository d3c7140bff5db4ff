// The mortgage screen driven as a user does: entering a loan, its schedule, saving with its
// questions, the rate change, the due-date buttons and the payoff.
#include "MortgageScreenFixture.h"

#include "ChartControl.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "LoanProgress.h"
#include "MortgagePayment.h"
#include "MortgageWizard.h"
#include "MortgageScreens.h"
#include "NoticeRecorder.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "../ThreeMonthLoan.h"
#include "Deletion.h"
#include "ScreenRegistry.h"
#include "mMortgage.h"
#include "FileObjects.h"
#include "Globals.h"
#include "MtgLog.h"
#include "PropertyScreens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QFile>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

namespace {

// A new payment of today of every charge the loan owes.
MortgagePayment everyChargeOf(int idMortgage)
{
    MortgagePayment p;
    p.IdMortgage = idMortgage;
    p.Effective = Clock::today();
    p.FromId = 11;
    p.ToId = 12;
    EXPECT_TRUE(LoadPaymentCharges(p, false));
    return p;
}

TEST_F(MortgageScreenTest, NewLoanInYearsShowsItsPaymentAndSchedule)
{
    frmMortgage* screen = open();
    EXPECT_EQ(screen->windowTitle(), "Adding New Mortgage");
    enterStandardLoan(screen);
    EXPECT_EQ(screen->PeriodUnit(frmMortgage::OrigPer), 12);
    EXPECT_EQ(screen->Mtg().Periods(), 360);
    EXPECT_EQ(text(screen, "txtOrig_3"), "536.82");
    EXPECT_EQ(text(screen, "txtOrig_2"), "30");
    EXPECT_EQ(text(screen, "txtCurrentPV"), "100,000.00");
    EXPECT_EQ(text(screen, "txtCurrentI"), "5.00");
    EXPECT_EQ(text(screen, "txtCurrentPmt"), "536.82");
    EXPECT_EQ(text(screen, "txtRemainingTerm"), "360");
    EXPECT_EQ(child<DatePicker>(screen, "dpDue")->CurrentDate(), QDate(2026, 1, 1));

    // Back to months: 30 years show as 360.
    click(screen, "optOrigPer_1");
    EXPECT_EQ(text(screen, "txtOrig_2"), "360");

    child<QTabBar>(screen, "tab1")->setCurrentIndex(4);
    auto* grid = child<FlexGrid>(screen, "grdMtg");
    EXPECT_TRUE(grid->isVisibleTo(screen));
    EXPECT_FALSE(child(screen, "chtMtg")->isVisibleTo(screen));
    ASSERT_EQ(grid->Rows(), 361);
    // Due, monthly detail on: No., Due, Rate, Pmt, Pri, Xtra Pri, Int, Balance, Remaining, PPM.
    ASSERT_EQ(grid->Cols(), 10);
    const QStringList first = {"1", "1/01/2026 ", "5.00", "536.82", "120.15", "0.00", "416.67", "99,879.85", "359", "0.00"};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(grid->TextMatrix(1, c), first[c]) << c;
    EXPECT_EQ(grid->TextMatrix(12, 7), "98,524.63");
    EXPECT_EQ(grid->TextMatrix(360, 7), "0.00");
    EXPECT_EQ(grid->TextMatrix(360, 1).trimmed(), "12/1/2055");
}

TEST_F(MortgageScreenTest, VerifySaveAsksAndOnlyYesWrites)
{
    NoticeRecorder notices;
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    // No account number: the error list, and nothing is asked or written.
    click(screen, "cmdAction_2");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Whoa!");
    EXPECT_EQ(asked[0].text, "The following errors have occured:\n\nAn account number entered.\n");
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM Mortgage").toInt(), 0);

    type(screen, "txtAccountNumber", "A-100");
    answers.push_back(PromptAnswer::No);
    click(screen, "cmdAction_2");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, "Verify Save");
    EXPECT_TRUE(asked[1].text.startsWith("Make sure all origination values are correct before saving this "
                                         "mortgage. Once these\nentries are saved they cannot be changed."));
    EXPECT_TRUE(asked[1].text.endsWith("\n\nDo you want to continue and save?"));
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM Mortgage").toInt(), 0);
    EXPECT_TRUE(screen->IsDirty());

    answers.push_back(PromptAnswer::Yes);
    click(screen, "cmdAction_2");
    const int id = screen->RecordId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(Tag(screen), QString::number(id));
    EXPECT_EQ(screen->windowTitle(), "Mortgage: A-100");
    EXPECT_FALSE(screen->IsDirty());
    EXPECT_FALSE(child(screen, "txtOrig_0")->isEnabled());
    EXPECT_FALSE(child(screen, "dpFirstDue")->isEnabled());
    EXPECT_FALSE(child(screen, "dpDue")->isEnabled());
    EXPECT_TRUE(notices.notices.contains(Notice{dbType::Mortgage, 1, 0}));
    EXPECT_DOUBLE_EQ(db_GetResult("SELECT OrigPer FROM Mortgage").toDouble(), 360);
    EXPECT_DOUBLE_EQ(db_GetResult("SELECT OrigRate FROM Mortgage").toDouble(), 0.05);
    // A saved loan asks no "Verify Save" again.
    type(screen, "txtAccountNumber", "A-101");
    const size_t before = asked.size();
    click(screen, "cmdAction_2");
    EXPECT_EQ(asked.size(), before);
    EXPECT_EQ(db_GetResult("SELECT AccountNumber FROM Mortgage").toString(), "A-101");
}

TEST_F(MortgageScreenTest, SavingPostsTheDueInstalmentsAndNamesTheLoan)
{
    const int bank = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Account (IdAccount, AccountType, ShowAs) VALUES (?, 'Mortgagee', ?)",
                           {bank, "First Bank"}));
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    auto* lender = child<QComboBox>(screen, "cboIdMortgagee");
    lender->setCurrentIndex(lender->findData(bank));
    const int id = saveNewLoan(screen, "7731");
    ASSERT_NE(id, 0);
    EXPECT_EQ(db_GetResult("SELECT Description FROM Mortgage WHERE IdMortgage = ?", {id}).toString(),
              "First Bank 7731");
    EXPECT_EQ(screen->windowTitle(), "Mortgage: First Bank 7731");
    // January to March 2026 are due by the 15th of March.
    RecordsetPtr rs = db_OpenRecordset(
        "SELECT DatePosted, Period, Principal, Interest FROM MortgageLog WHERE IdMortgage = ? AND Flags = 1 "
        "ORDER BY Period",
        {id});
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->field("DatePosted").toString(), "01/01/2026");
    EXPECT_EQ(rs->field("Principal").toCurrency().toFixed(4), "120.1550");
    EXPECT_EQ(rs->field("Interest").toCurrency().toFixed(4), "416.6667");
    rs->MoveLast();
    EXPECT_EQ(rs->field("Period").toInt(), 3);
    EXPECT_EQ(db_GetResult("SELECT Status FROM Mortgage WHERE IdMortgage = ?", {id}).toString(), "Current");
    EXPECT_TRUE(screen->findChild<QAction*>("mnuPayoff")->isEnabled());

    // Without a lender the account number alone names the loan.
    frmMortgage* second = open();
    enterStandardLoan(second);
    const int other = saveNewLoan(second, "9000");
    EXPECT_EQ(db_GetResult("SELECT Description FROM Mortgage WHERE IdMortgage = ?", {other}).toString(), "9000");
}

// Saves an adjustable (or fixed) loan, then changes its rate to 6 % from period 13.
class RateChange : public MortgageScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RateChange, FromPeriod13ReamortisesOnlyAnAdjustableLoan)
{
    const bool adjustable = GetParam();
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    if (adjustable)
        click(screen, "chkARM");
    const int id = saveNewLoan(screen);
    ASSERT_NE(id, 0);
    // Make the loan current at period 13 so the command is enabled and the dialog offers it.
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET CurrentPeriod = 13 WHERE IdMortgage = ?", {id}));
    screen->Setup(id);
    ASSERT_TRUE(screen->findChild<QAction*>("mnuChangeRate")->isEnabled());
    ASSERT_FALSE(screen->IsDirty());

    whenAdjustDialogShows([](frmMortgageAdjust* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("txtPer_Int")->text(), "13");
        EXPECT_EQ(d->findChild<QLineEdit*>("txtI_Int")->text(), "5");
        QLineEdit* rate = d->findChild<QLineEdit*>("txtI_Int");
        rate->selectAll();
        QTest::keyClicks(rate, "6");
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAction_1"), Qt::LeftButton);
    });
    trigger(screen, "mnuChangeRate");
    EXPECT_TRUE(screen->IsDirty());
    EXPECT_EQ(screen->Mtg().GetPMT(12).toFixed(2), "536.82");
    EXPECT_EQ(screen->Mtg().GetPMT(13).toFixed(2), adjustable ? "598.05" : "536.82");
    EXPECT_EQ(text(screen, "txtCurrentI"), adjustable ? "6.00" : "5.00");

    // Saved and read back, the rate path stays: 6 % is 0.06 and the loan's own rate is not
    // taken for a change.
    click(screen, "cmdAction_3");
    clsMortgage stored;
    ASSERT_TRUE(stored.LoadMtg(id));
    ASSERT_TRUE(stored.ReCalc());
    EXPECT_DOUBLE_EQ(stored.xRate(12), 0.05);
    EXPECT_DOUBLE_EQ(stored.xRate(13), 0.06);
    EXPECT_DOUBLE_EQ(stored.xRate(360), 0.06);
    EXPECT_EQ(stored.GetPMT(13).toFixed(2), adjustable ? "598.05" : "536.82");
}
INSTANTIATE_TEST_SUITE_P(FixedOrAdjustable, RateChange, ::testing::Bool());

TEST_F(MortgageScreenTest, ClosingAfterARateChangeAsksFirst)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    click(screen, "chkARM");
    const int id = saveNewLoan(screen);
    screen->Setup(id);
    whenAdjustDialogShows([](frmMortgageAdjust* d) {
        QLineEdit* rate = d->findChild<QLineEdit*>("txtI_Int");
        rate->selectAll();
        QTest::keyClicks(rate, "7");
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAction_1"), Qt::LeftButton);
    });
    trigger(screen, "mnuChangeRate");
    answers.push_back(PromptAnswer::No);
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(asked.back().text, "Close without saving changes?");
}

TEST_F(MortgageScreenTest, DueDateButtonsMoveTheCurrentPeriod)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    screen->Setup(id);
    ASSERT_FALSE(screen->IsDirty());

    answers.push_back(PromptAnswer::Yes);
    click(screen, "cmdChangeDueDate_0");
    EXPECT_EQ(asked.back().title, "Confirm Action");
    EXPECT_EQ(asked.back().text, "Increment Due Date?");
    EXPECT_EQ(screen->Mtg().CurrentPeriod(), 2);
    EXPECT_EQ(child<DatePicker>(screen, "dpDue")->CurrentDate(), QDate(2026, 2, 1));
    EXPECT_EQ(text(screen, "txtCurrentPV"), "99,879.85");
    EXPECT_TRUE(screen->IsDirty());

    // Down twice: period 1 is as low as it goes; No still recalculates and marks the screen.
    for (int i = 0; i < 2; ++i) {
        answers.push_back(PromptAnswer::Yes);
        click(screen, "cmdChangeDueDate_1");
    }
    EXPECT_EQ(asked.back().text, "Decrement Due Date?");
    EXPECT_EQ(screen->Mtg().CurrentPeriod(), 1);
    answers.push_back(PromptAnswer::No);
    click(screen, "cmdChangeDueDate_0");
    EXPECT_EQ(screen->Mtg().CurrentPeriod(), 1);

    answers.push_back(PromptAnswer::Yes);
    click(screen, "cmdChangeDueDate_0");
    click(screen, "cmdAction_2");
    EXPECT_EQ(db_GetResult("SELECT CurrentPeriod FROM Mortgage WHERE IdMortgage = ?", {id}).toInt(), 2);
    EXPECT_EQ(db_GetResult("SELECT NextDue FROM Mortgage WHERE IdMortgage = ?", {id}).toString().trimmed(),
              "2/1/2026");
}

// A loan paid off stands past its schedule; its due date cannot be moved further on, and "+"
// leaves it closed rather than owing its last instalment again.
TEST_F(MortgageScreenTest, IncrementingTheDueDateOfAClosedLoanLeavesItClosed)
{
    QString why;
    const int id = AddThreeMonthLoan(&why);
    ASSERT_NE(id, 0) << why.toStdString();
    MortgagePayment all = everyChargeOf(id);
    ASSERT_EQ(all.Charges.size(), 3);
    ASSERT_TRUE(SubmitPayment(all, &why)) << why.toStdString();
    const auto stored = [id](const char* field) {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Mortgage WHERE IdMortgage = ?").arg(field), {id});
    };
    ASSERT_EQ(stored("Status").toString(), "Closed");

    frmMortgage* screen = open(id);
    answers.push_back(PromptAnswer::Yes);
    click(screen, "cmdChangeDueDate_0");
    EXPECT_EQ(asked.back().text, "Increment Due Date?");
    EXPECT_EQ(screen->Mtg().CurrentPeriod(), 4);
    EXPECT_EQ(text(screen, "txtCurrentPV"), "0.00");
    click(screen, "cmdAction_2");
    EXPECT_EQ(stored("CurrentPeriod").toInt(), 4);
    EXPECT_DOUBLE_EQ(stored("CurrentPV").toDouble(), 0);
    EXPECT_EQ(stored("Status").toString(), "Closed");
    EXPECT_EQ(stored("NextDue").toString().trimmed(), "");
}

class Payoff : public MortgageScreenTest {
protected:
    int loanWithCharges(frmMortgage*& screen)
    {
        screen = open();
        enterStandardLoan(screen);
        const int id = saveNewLoan(screen);
        screen->Setup(id);
        return id;
    }
    static QStringList unpaid(int id)
    {
        QStringList rows;
        RecordsetPtr rs = db_OpenRecordset("SELECT Category, Principal, PayDown, Interest, Total FROM MortgageLog "
                                           "WHERE IdMortgage = ? AND IdTransaction = 0 ORDER BY IdMortgageLog",
                                           {id});
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(rs->field("Category").toString(), rs->field("Principal").toCurrency().toFixed(4),
                             rs->field("PayDown").toCurrency().toFixed(4),
                             rs->field("Interest").toCurrency().toFixed(4), rs->field("Total").toCurrency().toFixed(4));
        return rows;
    }
};

TEST_F(Payoff, PostsOneChargeForTheBalanceAndClosesTheLoanOncePaid)
{
    NoticeRecorder notices;
    frmMortgage* screen = nullptr;
    const int id = loanWithCharges(screen);
    ASSERT_EQ(unpaid(id).size(), 3);

    answers.push_back(PromptAnswer::No);
    trigger(screen, "mnuPayoff");
    EXPECT_EQ(asked.back().title, "Close Mortgage?");
    EXPECT_EQ(unpaid(id).size(), 3);

    answers.push_back(PromptAnswer::Yes);
    trigger(screen, "mnuPayoff");
    EXPECT_EQ(asked.back().title, "Payoff Posted");
    // Period 1 is due: its principal and interest from the schedule, the rest of the balance as
    // pay-down; the total is the balance plus the period's interest.
    EXPECT_EQ(unpaid(id), QStringList{"Mortgage Payoff 120.1550 99879.8450 416.6667 100416.6667"});
    EXPECT_TRUE(notices.notices.contains(Notice{dbType::MortgageLog, 0, 0}));

    // Paid as the payment screen pays a charge: the pay-down goes into the schedule and nothing is
    // owed; the loan is closed and the daily run keeps it so.
    ASSERT_TRUE(db_Execute("UPDATE MortgageLog SET IdTransaction = 1 WHERE IdMortgage = ?", {id}));
    QString why;
    ASSERT_TRUE(FollowBaseInstalments(id, {{1, 99879.8450}}, &why)) << why.toStdString();
    EXPECT_DOUBLE_EQ(db_GetResult("SELECT CurrentPV FROM Mortgage WHERE IdMortgage = ?", {id}).toDouble(), 0);
    EXPECT_EQ(db_GetResult("SELECT Status FROM Mortgage WHERE IdMortgage = ?", {id}).toString(), "Closed");
    Clock::setToday(FixtureToday.addDays(1));
    ASSERT_TRUE(PostMortgageChargesById(id, false, false));
    EXPECT_EQ(db_GetResult("SELECT Status FROM Mortgage WHERE IdMortgage = ?", {id}).toString(), "Closed");
}

TEST_F(Payoff, AFailedPostingLeavesEveryCharge)
{
    frmMortgage* screen = nullptr;
    const int id = loanWithCharges(screen);
    const QStringList before = unpaid(id);
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refusePayoff BEFORE INSERT ON MortgageLog "
                           "WHEN NEW.Category = 'Mortgage Payoff' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    answers.push_back(PromptAnswer::Yes);
    trigger(screen, "mnuPayoff");
    EXPECT_EQ(asked.back().title, "Error!");
    EXPECT_EQ(unpaid(id), before);
}

TEST_F(Payoff, AMissingRowRemovesNothing)
{
    frmMortgage* screen = nullptr;
    const int id = loanWithCharges(screen);
    ASSERT_TRUE(db_Execute("DELETE FROM Mortgage WHERE IdMortgage = ?", {id}));
    answers.push_back(PromptAnswer::Yes);
    trigger(screen, "mnuPayoff");
    EXPECT_EQ(asked.back().text, "Error: Mortgage information could not be retrieved.\n\nPress OK to continue");
    EXPECT_EQ(unpaid(id).size(), 3);
}

TEST_F(MortgageScreenTest, ReprocessAsksThenSavesAndPostsNothingWhenRefused)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    screen->Setup(id);
    type(screen, "txtAccountNumber", "");
    answers.push_back(PromptAnswer::Yes);
    trigger(screen, "mnuReprocess");
    EXPECT_EQ(asked[asked.size() - 2].title, "Confirm Reprocess");
    EXPECT_TRUE(asked.back().text.contains("An account number entered."));
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM MortgageLog WHERE IdMortgage = ?", {id}).toInt(), 3);

    // Reprocess with the number back re-posts the due charges from the due date on.
    type(screen, "txtAccountNumber", "A-100");
    answers.push_back(PromptAnswer::Yes);
    trigger(screen, "mnuReprocess");
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM MortgageLog WHERE IdMortgage = ?", {id}).toInt(), 6);
    EXPECT_FALSE(screen->IsDirty());
}

// The screen of a loan paid off while it is open offers no more the commands of a running loan;
// the payment deleted with its charges kept, the loan runs again and they come back.
TEST_F(MortgageScreenTest, ALoanPaidOffOrReopenedWhileOpenOffersTheCommandsOfItsState)
{
    QString why;
    const int id = AddThreeMonthLoan(&why);
    ASSERT_NE(id, 0) << why.toStdString();
    frmMortgage* screen = open(id);
    const QStringList commands = {"mnuReprocess", "mnuRollFOrward", "mnuPayoff"};
    const auto offered = [screen, &commands](bool on) {
        for (const QString& name : commands) {
            auto* entry = screen->findChild<QAction*>(name);
            ASSERT_NE(entry, nullptr) << name.toStdString();
            EXPECT_EQ(entry->isEnabled(), on) << name.toStdString();
        }
    };
    offered(true);

    MortgagePayment all = everyChargeOf(id);
    ASSERT_TRUE(SubmitPayment(all, &why)) << why.toStdString();
    EXPECT_EQ(text(screen, "txtCurrentPV"), "0.00");
    offered(false);

    ASSERT_TRUE(db_DeleteRecord(dbType::Transaction, all.IdTransaction, false, true, LogLinesAnswer::Keep));
    EXPECT_EQ(text(screen, "txtCurrentPV"), "3,000.00");
    offered(true);
    EXPECT_FALSE(screen->IsDirty());
}

TEST_F(MortgageScreenTest, AnOwnPaymentNoticeReloadsTheTermsButKeepsTyping)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    screen->Setup(id);
    auto* notes = child<QPlainTextEdit>(screen, "txtm_0");
    notes->setFocus();
    QTest::keyClicks(notes, "typed");
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET CurrentPeriod = 4 WHERE IdMortgage = ?", {id}));
    BroadcastNotifyUpdate(dbType::Mortgage, 1, 0);
    EXPECT_EQ(screen->Mtg().CurrentPeriod(), 1);
    BroadcastNotifyUpdate(dbType::Mortgage, 3, id);
    EXPECT_EQ(screen->Mtg().CurrentPeriod(), 4);
    EXPECT_EQ(child<DatePicker>(screen, "dpDue")->CurrentDate(), QDate(2026, 4, 1));
    EXPECT_EQ(notes->toPlainText(), "typed");
}

} // namespace

namespace {

TEST_F(MortgageScreenTest, PeriodBoxesConvertTheirUnits)
{
    frmMortgage* screen = open();
    // 30 months shown in years is 2 (the remainder dropped), which the loan then takes as 24.
    type(screen, "txtOrig_2", "30");
    click(screen, "optOrigPer_12");
    EXPECT_EQ(text(screen, "txtOrig_2"), "2");
    EXPECT_DOUBLE_EQ(screen->Mtg().OrigPer(), 24);

    // Balloon terms round halves to even; years count twelve months.
    click(screen, "chkBalloon");
    EXPECT_TRUE(screen->Mtg().Balloon());
    EXPECT_TRUE(child(screen, "txtBalloon_0")->isEnabled());
    for (auto [typed, months] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}}) {
        type(screen, "txtBalloon_0", typed);
        EXPECT_EQ(screen->Mtg().BalloonPer(), months) << typed;
    }
    click(screen, "optBalloonPer_12");
    type(screen, "txtBalloon_0", "7.5");
    EXPECT_EQ(screen->Mtg().BalloonPer(), 90);
    // The adjustable-rate terms wait for their box.
    EXPECT_FALSE(child(screen, "txtARM_0")->isEnabled());
    click(screen, "chkARM");
    EXPECT_TRUE(child(screen, "txtARM_0")->isEnabled());
    EXPECT_TRUE(screen->findChild<QAction*>("mnuChangeRate")->isEnabled());
}

// A term the wizard derived from the payment is longer than its box; a save that did not touch
// it keeps it, and with it the payment and the balance.
TEST_F(MortgageScreenTest, ATermNotEditedIsSavedAsStored)
{
    WizardLoan w;
    w.firstDue = w.nextDue = QDate(2026, 4, 1);
    w.origPV = w.currentPV = 235000;
    w.origRate = w.currentRate = 0.067;
    w.payment = 1516.96;
    w.loanNumber = "W-235";
    WizardResult made;
    QString why;
    ASSERT_TRUE(CreateWizardMortgage(w, made, &why)) << why.toStdString();
    const auto stored = [&made](const char* field) {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Mortgage WHERE IdMortgage = ?").arg(field), {made.IdMortgage});
    };
    const double term = stored("OrigPer").toDouble();
    const double payment = stored("OrigPmt").toDouble();
    const double balance = stored("CurrentPV").toDouble();
    ASSERT_GT(QString::number(term, 'g', 15).size(), 8) << term;
    const int building = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Building (IdBuilding, Address) VALUES (?, ?)", {building, "Elm Court"}));

    frmMortgage* screen = open(made.IdMortgage);
    EXPECT_EQ(text(screen, "txtOrig_2"), "359.5771") << "the box shows what fits";
    auto* buildings = child<QComboBox>(screen, "cboIdBuilding");
    buildings->setFocus();
    QTest::keyClick(buildings, Qt::Key_Down);
    ASSERT_TRUE(screen->cmdAction(2)->isEnabled());
    click(screen, "cmdAction_2");
    EXPECT_FALSE(screen->IsDirty());
    EXPECT_EQ(stored("IdBuilding").toInt(), building);
    EXPECT_DOUBLE_EQ(stored("OrigPer").toDouble(), term);
    EXPECT_DOUBLE_EQ(stored("OrigPmt").toDouble(), payment);
    EXPECT_DOUBLE_EQ(stored("CurrentPV").toDouble(), balance);
    EXPECT_EQ(text(screen, "txtOrig_3"), "1,516.96");
}

TEST_F(MortgageScreenTest, TheDispatcherOpensAndFindsMortgages)
{
    RegisterMortgageScreens();
    EXPECT_TRUE(CanOpenRecordEditor(dbType::Mortgage));
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    delete screen;

    OpenRecordEditor(dbType::Mortgage, id);
    QList<frmMortgage*> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmMortgage*>(w))
            opened << s;
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]->RecordId(), id);
    EXPECT_EQ(opened[0]->windowTitle(), "Mortgage: A-100");
    // A second open of the same loan brings the open window forward.
    OpenRecordEditor(dbType::Mortgage, id);
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<frmMortgage*>(w) != nullptr;
    EXPECT_EQ(count, 1);
    // A new loan opens with the building given.
    const int building = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Building (IdBuilding, Address) VALUES (?, ?)", {building, "Elm Court"}));
    OpenRecordEditor(dbType::Mortgage, 0, building);
    frmMortgage* fresh = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmMortgage*>(w); s && s->RecordId() == 0)
            fresh = s;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GetSelectedItemData(child<QComboBox>(fresh, "cboIdBuilding")), building);
    RegisterScreen("frmMortgage", {});
}

} // namespace

namespace {

TEST_F(MortgageScreenTest, RollForwardPostsTheNextDueDate)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    // Three instalments paid: April is due next, and rolling forward posts it now.
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET CurrentPeriod = 4 WHERE IdMortgage = ?", {id}));
    screen->Setup(id);
    answers.push_back(PromptAnswer::No);
    trigger(screen, "mnuRollFOrward");
    EXPECT_EQ(asked.back().title, "Confirm Roll Forward");
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM MortgageLog WHERE IdMortgage = ?", {id}).toInt(), 3);
    answers.push_back(PromptAnswer::Yes);
    trigger(screen, "mnuRollFOrward");
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM MortgageLog WHERE IdMortgage = ? AND Period = 4 AND "
                           "DatePosted = '04/01/2026'",
                           {id})
                  .toInt(),
              1);
    EXPECT_EQ(screen->RecordId(), id);
    EXPECT_EQ(screen->Mtg().CurrentPeriod(), 4);
}

} // namespace

namespace {

TEST_F(MortgageScreenTest, AccountAndBuildingNoticesRefillTheListsKeepingTheChoice)
{
    const int bank = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Account (IdAccount, AccountType, ShowAs) VALUES (?, 'Mortgagee', ?)",
                           {bank, "First Bank"}));
    frmMortgage* untouched = open();
    frmMortgage* screen = open();
    auto* lender = child<QComboBox>(screen, "cboIdMortgagee");
    lender->setCurrentIndex(lender->findData(bank));
    const int other = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Account (IdAccount, AccountType, ShowAs) VALUES (?, 'Mortgagee', ?)",
                           {other, "Second Bank"}));
    const int building = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Building (IdBuilding, Address) VALUES (?, ?)", {building, "Elm Court"}));
    BroadcastNotifyUpdate(dbType::Account, 1, 0);
    BroadcastNotifyUpdate(dbType::Building, 1, 0);
    EXPECT_GE(lender->findData(other), 0);
    EXPECT_EQ(GetSelectedItemData(lender), bank);
    EXPECT_EQ(GetSelectedItemData(child<QComboBox>(screen, "cboIdEscrow")), 0);
    EXPECT_GE(child<QComboBox>(screen, "cboIdBuilding")->findData(building), 0);
    // Refills made for a notice are no edits.
    EXPECT_FALSE(untouched->IsDirty());
}

} // namespace

namespace {

// The payment shown on the General page and the grid's first row, for the loan as it stands.
struct ShownPayment {
    QString general;
    QString gridPayment, gridPrincipal, gridBalance;
};

TEST_F(MortgageScreenTest, InterestOnlyRecalculatesTheTermsBothWays)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const auto shown = [&] {
        auto* tabs = child<QTabBar>(screen, "tab1");
        tabs->setCurrentIndex(4);
        auto* grid = child<FlexGrid>(screen, "grdMtg");
        ShownPayment s{text(screen, "txtCurrentPmt"), grid->TextMatrix(1, 3), grid->TextMatrix(1, 4),
                       grid->TextMatrix(360, 7)};
        tabs->setCurrentIndex(1);
        return s;
    };
    child<QTabBar>(screen, "tab1")->setCurrentIndex(1);

    // Clicked on its box, as a user does.
    auto* intOnly = child<QCheckBox>(screen, "chkIntOnly");
    const QPoint onBox(6, intOnly->height() / 2);
    QTest::mouseClick(intOnly, Qt::LeftButton, {}, onBox);
    EXPECT_TRUE(screen->Mtg().IntOnly());
    EXPECT_TRUE(screen->IsDirty());
    EXPECT_TRUE(child<QPushButton>(screen, "cmdAction_2")->isEnabled());
    EXPECT_EQ(text(screen, "txtOrig_3"), "416.67");
    ShownPayment s = shown();
    EXPECT_EQ(s.general, "416.67");
    EXPECT_EQ(s.gridPayment, "416.67");
    EXPECT_EQ(s.gridPrincipal, "0.00");
    EXPECT_EQ(s.gridBalance, "100,000.00"); // an interest-only loan never amortises

    QTest::mouseClick(intOnly, Qt::LeftButton, {}, onBox);
    EXPECT_FALSE(screen->Mtg().IntOnly());
    EXPECT_EQ(text(screen, "txtOrig_3"), "536.82");
    s = shown();
    EXPECT_EQ(s.general, "536.82");
    EXPECT_EQ(s.gridPayment, "536.82");
    EXPECT_EQ(s.gridPrincipal, "120.15");
    EXPECT_EQ(s.gridBalance, "0.00");
}

TEST_F(MortgageScreenTest, TypingATermShowsTheNewPaymentAtOnce)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    child<QTabBar>(screen, "tab1")->setCurrentIndex(1);
    // Typed, not yet left: the payment and the status follow each key, the box keeps the typing.
    auto* amount = child<QLineEdit>(screen, "txtOrig_0");
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, "200000");
    EXPECT_EQ(amount->text(), "200000");
    EXPECT_EQ(text(screen, "txtOrig_3"), "1,073.64");
    EXPECT_EQ(text(screen, "txtCurrentPmt"), "1,073.64");
    EXPECT_EQ(text(screen, "txtCurrentPV"), "200,000.00");
    auto* rate = child<QLineEdit>(screen, "txtOrig_1");
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, "6");
    EXPECT_EQ(text(screen, "txtOrig_3"), "1,199.10");
    EXPECT_EQ(text(screen, "txtCurrentI"), "6.00");
    EXPECT_EQ(amount->text(), "200,000.00"); // the box left shows its own format again
    EXPECT_TRUE(screen->IsDirty());
}

TEST_F(MortgageScreenTest, AFileLinkedOnTheLoanIsStoredWithItAndListedAgain)
{
    ConnectPropertyScreens();
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    ASSERT_NE(id, 0);
    auto* tabs = child<QTabBar>(screen, "tab1");
    ASSERT_EQ(tabs->tabText(5), "Files and Pictures");
    EXPECT_TRUE(tabs->isTabEnabled(5));
    tabs->setCurrentIndex(5);
    auto* panel = child<FileObjects>(screen, "ucFOB");
    EXPECT_TRUE(panel->isVisibleTo(screen));
    EXPECT_FALSE(child(screen, "chtMtg")->isVisibleTo(screen));

    QFile note(AppPath + "promissory note.pdf");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("%PDF");
    note.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(note.fileName())});
    QWidget* target = panel->findChild<QTreeWidget*>("lvwFile")->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(db_CountWhere("FileObject", "dbType = ? AND IdOwner = ?", {int(dbType::Mortgage), id}), 1);

    delete screen;
    frmMortgage* again = open(id);
    child<QTabBar>(again, "tab1")->setCurrentIndex(5);
    auto* files = child<FileObjects>(again, "ucFOB")->findChild<QTreeWidget*>("lvwFile");
    ASSERT_EQ(files->topLevelItemCount(), 1);
    EXPECT_EQ(files->topLevelItem(0)->text(0), "promissory note");
}

TEST_F(MortgageScreenTest, RollForwardShowsTheNewChargeOnThePaymentsPage)
{
    frmMortgage* screen = open();
    enterStandardLoan(screen);
    const int id = saveNewLoan(screen);
    ASSERT_TRUE(db_Execute("DELETE FROM MortgageLog WHERE IdMortgage = ?", {id}));
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET CurrentPeriod = 4 WHERE IdMortgage = ?", {id}));
    screen->Setup(id);
    child<QTabBar>(screen, "tab1")->setCurrentIndex(3);
    auto* list = child<MtgLog>(screen, "ucMtgLog")->findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    answers.push_back(PromptAnswer::Yes);
    trigger(screen, "mnuRollFOrward");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "04/01/2026");
    EXPECT_EQ(text(screen, "txtCurrentPmt"), "536.82");
}

} // namespace
