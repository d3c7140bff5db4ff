// The payment screen, the mortgage log panel, the charge editor, the depreciation screen and the
// new-mortgage wizard as a user drives them, on a fixture database with the clock set.
#include "Clock.h"
#include "Database.h"
#include "DatePicker.h"
#include "Configuration.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "RecordTypes.h"
#include "ModalScript.h"
#include "MortgageScreens.h"
#include "NoticeRecorder.h"
#include "Preferences.h"
#include "PromptScript.h"
#include "PropertyScreens.h"
#include "RecordDispatcher.h"
#include "Registry.h"
#include "ScreenRegistry.h"
#include "TestDatabase.h"
#include "WindowCloser.h"
#include "WindowUtils.h"
#include "WizardFrame.h"
#include "clsMortgage.h"
#include "frmDepreciation.h"
#include "frmMortgage.h"
#include "frmMortgagePayment.h"
#include "frmMortgageWizard.h"
#include "frmMtgLog.h"
#include "mMortgage.h"
#include "ChargeList.h"
#include "ChartControl.h"
#include "MtgLog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kLoan = 100;

int ChargeListSelected(QTreeWidget* list)
{
    return int(list->selectedItems().size());
}

// The default loan (100,000 at 5 % over 360 months, instalment 536.82) first due 1/01/2026 with
// escrow 200 and a late fee of 25 after 5 days: on 3/15/2026 the three instalments, three escrow
// charges and three late fees of January to March are posted and unpaid.
class LedgerScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
        RegDeleteKey(RegKey::Root);
        ConfirmDelete = true;
        RegisterMortgageScreens();
        Clock::setToday(QDate(2026, 3, 15));
        clsMortgage m;
        m.setFirstDue("1/01/2026");
        ASSERT_TRUE(m.ReCalc());
        ASSERT_TRUE(m.SaveMtg(kLoan));
        ASSERT_TRUE(db_Execute("UPDATE Mortgage SET Description = 'First Bank L-1', AccountNumber = 'L-1', "
                               "DateUpdated = '12/31/2025', graceperiod = 5, EscrowAmount = 200, PMI = 0, "
                               "LateFee = 25 WHERE IdMortgage = ?",
                               {kLoan}));
        QString why;
        ASSERT_TRUE(PostMortgageChargesById(kLoan, false, false, &why)) << why.toStdString();
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        ClearScreens();
        Clock::reset();
    }

    template <typename T = QWidget> static T* child(QObject* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Clicks near the left edge, where a wide option button has its circle and caption.
    static void click(QObject* w, const QString& name)
    {
        QWidget* c = child(w, name);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(qMin(8, c->width() / 2), c->height() / 2));
    }
    static QDate dueDate(const QString& stored) { return QDate::fromString(stored.trimmed(), "M/d/yyyy"); }
    static void trigger(QObject* w, const QString& name) { child<QAction>(w, name)->trigger(); }
    static void type(QObject* w, const QString& name, const QString& text)
    {
        auto* edit = child<QLineEdit>(w, name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void grab(QWidget* w, const QString& file)
    {
        QCoreApplication::processEvents(); // the chart's scene repaints on the event loop
        w->grab().save(QStringLiteral("/tmp/") + file);
    }
    // Clicks the row as a user does, in the middle of its first cell.
    static void clickRow(QTreeWidget* list, int row, Qt::KeyboardModifiers keys = {})
    {
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, r.center());
    }
    static void toggleTick(QTreeWidget* list, int row)
    {
        QTreeWidgetItem* item = list->topLevelItem(row);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    static int unpaid() { return db_CountWhere("MortgageLog", "IdMortgage = ? AND IdTransaction = 0", {kLoan}); }
    static QList<int> rowFlags(QTreeWidget* list)
    {
        QList<int> flags;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            flags << db_GetResult("SELECT Flags FROM MortgageLog WHERE IdMortgageLog = ?",
                                  {list->topLevelItem(r)->data(0, Qt::UserRole + 2).toInt()})
                         .toInt();
        return flags;
    }
    frmMortgagePayment* openPayment()
    {
        QObject* opened = nullptr;
        EXPECT_TRUE(OpenScreen("frmMortgagePayment", {0, kLoan, false}, &opened));
        return qobject_cast<frmMortgagePayment*>(opened);
    }

    TestDatabase tdb;
};

} // namespace

TEST_F(LedgerScreens, PaymentListsTheUnpaidChargesAndKeepsBaseInstalmentsInOrder)
{
    PromptScript prompts;
    frmMortgagePayment* w = openPayment();
    ASSERT_TRUE(w);
    auto* lvw = child<QTreeWidget>(w, "lvw");
    ASSERT_EQ(lvw->topLevelItemCount(), 9);
    EXPECT_EQ(lvw->topLevelItem(0)->text(0), " 01/01/2026");
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(lvw->topLevelItem(r)->checkState(0), Qt::Checked);
    // 3 × 536.82 + 3 × 200 + 3 × 25 (two decimals of the rounded instalments).
    EXPECT_EQ(child<QLineEdit>(w, "txtTotalDue")->text(), w->PaymentAmount().toFixed(2));
    EXPECT_EQ(w->PaymentAmount().toFixed(2), "2285.46");
    EXPECT_EQ(child<QLineEdit>(w, "txtDescription")->text(), "Mortgage Payment for First Bank L-1");
    EXPECT_FALSE(child<QCheckBox>(w, "chkShowPending")->isVisible());

    // Rows in load order; the base instalments are bold dark red.
    QList<int> base;
    for (int r = 0; r < 9; ++r)
        if (w->Payment().Charges[lvw->topLevelItem(r)->data(0, Qt::UserRole + 2).toInt()].Flags == 1)
            base << r;
    ASSERT_EQ(base.size(), 3);
    EXPECT_TRUE(lvw->topLevelItem(base[0])->font(0).bold());
    EXPECT_EQ(lvw->topLevelItem(base[0])->foreground(0).color(), QColor(128, 0, 0));
    EXPECT_FALSE(lvw->topLevelItem(base[0] + 1)->font(0).bold());
    w->resize(760, 520);
    grab(w, "frmMortgagePayment.png");

    const QString total = child<QLineEdit>(w, "txtTotalDue")->text();
    toggleTick(lvw, base[1]);
    ASSERT_EQ(prompts.texts(), QStringList{"Following base payments must not be selected"});
    EXPECT_EQ(prompts.titles(), QStringList{"Note"});
    EXPECT_EQ(lvw->topLevelItem(base[1])->checkState(0), Qt::Checked);
    EXPECT_EQ(child<QLineEdit>(w, "txtTotalDue")->text(), total);

    toggleTick(lvw, base[2]); // the last may go
    toggleTick(lvw, base[1]);
    EXPECT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(w->PaymentAmount().toFixed(2), "1211.82"); // one instalment, three escrows, three fees
    toggleTick(lvw, base[2]);
    EXPECT_EQ(prompts.texts().last(), "Previous base payments must be selected");
    EXPECT_EQ(lvw->topLevelItem(base[2])->checkState(0), Qt::Unchecked);

    // Check > Payment: instalments and late fees, no escrow, no note.
    trigger(w, "mnuCheckPayment");
    EXPECT_EQ(prompts.requests.size(), 2);
    EXPECT_EQ(w->PaymentAmount().toFixed(2), "1685.46");

    click(w, "cmdAction_2");
    EXPECT_FALSE(w->isVisible());
    RecordsetPtr tr = db_OpenRecordset("SELECT Class, Amount FROM Transactions");
    ASSERT_EQ(tr->RecordCount(), 1);
    EXPECT_EQ(tr->field("Class").toInt(), 5);
    EXPECT_EQ(tr->field("Amount").toCurrency().toFixed(2), "1685.46");
    EXPECT_EQ(unpaid(), 3); // the escrow charges
    EXPECT_EQ(db_GetResult("SELECT CurrentPeriod FROM Mortgage").toInt(), 4);
}

TEST_F(LedgerScreens, PaymentDeletesTheHighlightedRowsNotTheLastClicked)
{
    PromptScript prompts({PromptAnswer::Yes, PromptAnswer::Yes});
    frmMortgagePayment* w = openPayment();
    ASSERT_TRUE(w);
    w->resize(760, 520);
    auto* lvw = child<QTreeWidget>(w, "lvw");
    clickRow(lvw, 0);
    const int clicked = w->CurrentChargeId();
    ASSERT_NE(clicked, 0);
    // The highlight moves on by keyboard: the one highlighted row is the one deleted.
    lvw->setFocus();
    QTest::keyClick(lvw, Qt::Key_Down);
    const int highlighted = lvw->topLevelItem(1)->data(0, Qt::UserRole + 2).toInt();
    const int highlightedId = w->Payment().Charges[highlighted].IdMortgageLog;
    trigger(w, "mnuDeleteSelected");
    EXPECT_EQ(prompts.texts(), QStringList{"Delete selected Mortgage charge?"});
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdMortgageLog = ?", {clicked}), 1);
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdMortgageLog = ?", {highlightedId}), 0);
    ASSERT_EQ(lvw->topLevelItemCount(), 8);

    // Several highlighted: one question, all deleted, one notice.
    NoticeRecorder notices;
    trigger(w, "mnuSelectPayment"); // instalments and late fees
    ASSERT_EQ(ChargeListSelected(lvw), 6);
    trigger(w, "mnuDeleteSelected");
    EXPECT_EQ(prompts.texts().last(), "Delete all selected charges?");
    EXPECT_EQ(notices.notices, (QList<Notice>{{23, 2, 0}}));
    EXPECT_EQ(unpaid(), 2);
    EXPECT_EQ(lvw->topLevelItemCount(), 2);
}

TEST_F(LedgerScreens, LogPanelTabsCommandsAndMultiDelete)
{
    PromptScript prompts({PromptAnswer::Yes});
    auto* fresh = new frmMortgage;
    fresh->Setup(0);
    auto* none = child<MtgLog>(fresh, "ucMtgLog");
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(child<QPushButton>(none, QStringLiteral("cmdEdit_%1").arg(i))->isEnabled()) << i;
    EXPECT_EQ(child<QTreeWidget>(none, "lvw")->topLevelItemCount(), 0);

    // A paid instalment for the history.
    MortgagePayment paid;
    paid.IdMortgage = kLoan;
    paid.Effective = QDate(2026, 1, 3);
    ASSERT_TRUE(LoadPaymentCharges(paid, false));
    for (ChargeLine& c : paid.Charges)
        c.Selected = c.Period == 1 && c.Flags == 1;
    ASSERT_TRUE(SubmitPayment(paid));

    auto* screen = new frmMortgage;
    screen->Setup(kLoan);
    screen->resize(900, 600);
    screen->show();
    auto* log = child<MtgLog>(screen, "ucMtgLog");
    auto* list = child<QTreeWidget>(log, "lvw");
    EXPECT_EQ(log->IdMortgage(), kLoan);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(child<QPushButton>(log, QStringLiteral("cmdEdit_%1").arg(i))->isEnabled()) << i;
    ASSERT_EQ(list->topLevelItemCount(), 8);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "03/06/2026"); // newest first: March's late fee

    child<QTabBar>(screen, "tab1")->setCurrentIndex(3); // the Payments page
    grab(screen, "frmMortgage_Payments.png");

    auto* tabs = child<QTabBar>(log, "tab1");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(log->CurrentMode(), MtgLog::PaymentHistory);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QStringList totals = {list->topLevelItem(0)->text(7), list->topLevelItem(1)->text(7)};
    totals.sort();
    EXPECT_EQ(totals, (QStringList{"(536.82)", "536.82"}));
    EXPECT_FALSE(child<QPushButton>(log, "cmdEdit_0")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(log, "cmdEdit_2")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(log, "cmdEdit_1")->isEnabled());
    // Edit on a settled row opens the payment behind it, through the dispatcher, in a window of its
    // own that lists what it paid.
    clickRow(list, 0);
    click(log, "cmdEdit_1");
    frmMortgagePayment* edit = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmMortgagePayment*>(top); p && p->isVisible())
            edit = p;
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->Payment().IdTransaction, paid.IdTransaction);
    EXPECT_TRUE(child<QCheckBox>(edit, "chkShowPending")->isVisible());
    EXPECT_EQ(child<QTreeWidget>(edit, "lvw")->topLevelItemCount(), 1);
    EXPECT_EQ(child<QLineEdit>(edit, "txtTotalDue")->text(), "536.82");
    child<QCheckBox>(edit, "chkShowPending")->click();
    EXPECT_EQ(child<QTreeWidget>(edit, "lvw")->topLevelItemCount(), 9);
    EXPECT_EQ(child<QLineEdit>(edit, "txtTotalDue")->text(), "536.82"); // the pending ones come unticked
    edit->close();

    tabs->setCurrentIndex(0);
    ASSERT_EQ(list->topLevelItemCount(), 8);
    trigger(log, "mnuSelectPI");
    EXPECT_EQ(ChargeListSelected(list), 2);
    NoticeRecorder notices;
    trigger(log, "mnuSelectAll");
    click(log, "cmdEdit_2");
    EXPECT_EQ(prompts.texts(), QStringList{"Delete all selected items?"});
    EXPECT_EQ(notices.notices, (QList<Notice>{{23, 2, 0}}));
    EXPECT_EQ(unpaid(), 0);
    EXPECT_EQ(list->topLevelItemCount(), 0); // the host passed the notice on
}

TEST_F(LedgerScreens, LogPanelDeletesTheOneHighlightedRow)
{
    PromptScript prompts({PromptAnswer::Yes});
    auto* screen = new frmMortgage;
    screen->Setup(kLoan);
    screen->resize(900, 600);
    screen->show();
    child<QTabBar>(screen, "tab1")->setCurrentIndex(3);
    auto* log = child<MtgLog>(screen, "ucMtgLog");
    auto* list = child<QTreeWidget>(log, "lvw");
    clickRow(list, 0);
    const int clicked = log->SelectedId();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    const int highlighted = list->topLevelItem(1)->data(0, Qt::UserRole + 2).toInt();
    ASSERT_NE(clicked, highlighted);
    click(log, "cmdEdit_2");
    EXPECT_EQ(prompts.texts(), QStringList{"Delete selected Mortgage charge?"});
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdMortgageLog = ?", {clicked}), 1);
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdMortgageLog = ?", {highlighted}), 0);
}

// Both charge lists act on the one row they show highlighted: not on a row clicked before the list
// was reloaded, the highlight moved by key, or the row unhighlighted by a Ctrl+click.
TEST_F(LedgerScreens, ChargeListsEditAndDeleteOnlyTheHighlightedRow)
{
    struct List {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> edit, remove, reload;
    };
    const std::vector<List> lists = {
        {"the log panel",
         [] {
             auto* screen = new frmMortgage;
             screen->Setup(kLoan);
             screen->resize(900, 600);
             screen->show();
             child<QTabBar>(screen, "tab1")->setCurrentIndex(3);
             return child<MtgLog>(screen, "ucMtgLog");
         },
         [](QWidget* w) { click(w, "cmdEdit_1"); }, [](QWidget* w) { click(w, "cmdEdit_2"); },
         [](QWidget* w) { static_cast<MtgLog*>(w)->NotifyUpdate(dbType::MortgageLog, 2, 0); }},
        {"the payment screen", [this] { return openPayment(); },
         [](QWidget* w) { trigger(w, "mnuEditSelected"); }, [](QWidget* w) { trigger(w, "mnuDeleteSelected"); },
         [](QWidget* w) { static_cast<frmMortgagePayment*>(w)->NotifyUpdate(dbType::MortgageLog, 2, 0); }},
    };
    for (const List& l : lists) {
        SCOPED_TRACE(l.name);
        ConfirmDelete = false;
        PromptScript prompts;
        ModalScript modals;
        QList<int> edited;
        const auto editorShows = [&] {
            modals.steps.push_back([&](QDialog& d) {
                edited << static_cast<frmMtgLog&>(d).Charge().IdMortgageLog;
                return int(QDialog::Rejected);
            });
        };
        QWidget* w = l.open();
        ASSERT_TRUE(w);
        auto* list = child<QTreeWidget>(w, "lvw");
        const auto idAt = [&](int row) {
            const int key = list->topLevelItem(row)->data(0, ChargeList::IdRole).toInt();
            if (auto* payment = qobject_cast<frmMortgagePayment*>(w))
                return payment->Payment().Charges[key].IdMortgageLog;
            return key;
        };
        const int charges = unpaid();

        // Clicked, then the list reloads: nothing is highlighted and nothing is acted on.
        clickRow(list, 0);
        l.reload(w);
        ASSERT_TRUE(list->selectedItems().isEmpty());
        l.remove(w);
        l.edit(w);
        EXPECT_EQ(unpaid(), charges) << "nothing deleted after the reload";
        EXPECT_TRUE(edited.isEmpty()) << "nothing edited after the reload";

        // Clicked, then the highlight moved on by key: Edit and Delete take the highlighted row.
        clickRow(list, 0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        const int highlighted = idAt(1);
        editorShows();
        l.edit(w);
        EXPECT_EQ(edited, QList<int>{highlighted});

        // Clicked and unhighlighted again by a Ctrl+click: nothing is acted on.
        clickRow(list, 0);
        clickRow(list, 0, Qt::ControlModifier);
        ASSERT_TRUE(list->selectedItems().isEmpty());
        l.remove(w);
        EXPECT_EQ(unpaid(), charges) << "nothing deleted after the Ctrl+click";
        EXPECT_TRUE(prompts.texts().isEmpty());
        CloseTopLevelWindows();
    }
}

TEST_F(LedgerScreens, ChargeEditorEnablesByKindAndRefusesLetters)
{
    PromptScript prompts;
    ModalScript modals;
    const int base = db_GetResult("SELECT IdMortgageLog FROM MortgageLog WHERE Flags = 1 AND Period = 2").toInt();
    const int escrow = db_GetResult("SELECT IdMortgageLog FROM MortgageLog WHERE Flags = 8 AND Period = 2").toInt();
    QStringList states;
    const auto enabled = [&states](QDialog& d) {
        QString s;
        for (const char* name : {"cboCategory", "txtPrincipal", "txtPaydown", "txtInterest", "txtOther"})
            s += d.findChild<QWidget*>(QLatin1String(name))->isEnabled() ? '1' : '0';
        states << s;
    };
    modals.steps.push_back([&](QDialog& d) {
        enabled(d);
        grab(&d, "frmMtgLog.png");
        EXPECT_EQ(d.windowTitle(), " Editing Mortgage Charge");
        type(&d, "txtInterest", "4l6.50");
        click(&d, "cmdAction_2");
        EXPECT_TRUE(d.isVisible()) << "letters are no amount";
        type(&d, "txtInterest", "416.50");
        click(&d, "cmdAction_2");
        return d.result();
    });
    modals.steps.push_back([&](QDialog& d) {
        enabled(d);
        return int(QDialog::Rejected);
    });
    NoticeRecorder notices;
    OpenRecordEditor(23, base);
    OpenRecordEditor(23, escrow);
    EXPECT_EQ(states, (QStringList{"01110", "10001"}));
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().value(0).contains("Interest is not an amount.")) << prompts.texts().value(0).toStdString();
    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM MortgageLog WHERE IdMortgageLog = ?", {base});
    EXPECT_EQ(rs->field("Interest").toCurrency().toFixed(2), "416.50");
    EXPECT_EQ(rs->field("Flags").toInt(), 1);
    EXPECT_EQ(rs->field("Total").toCurrency(),
              rs->field("Principal").toCurrency() + rs->field("PayDown").toCurrency() + Currency::fromRaw(4165000));
    EXPECT_EQ(notices.notices, (QList<Notice>{{23, 1, 0}}));

    // Add from the log panel: a new charge of this loan, only Other among the amounts.
    auto* screen = new frmMortgage;
    screen->Setup(kLoan);
    modals.steps.push_back([&](QDialog& d) {
        enabled(d);
        EXPECT_EQ(child<QComboBox>(&d, "cboCategory")->currentText(), "Misc Charge");
        EXPECT_EQ(child<QLineEdit>(&d, "txtOther")->text(), ".00");
        type(&d, "txtOther", "35");
        click(&d, "cmdAction_2");
        return d.result();
    });
    click(child<MtgLog>(screen, "ucMtgLog"), "cmdEdit_0");
    EXPECT_EQ(states.last(), "10001");
    RecordsetPtr added = db_OpenRecordset("SELECT * FROM MortgageLog WHERE Category = 'Misc Charge'");
    ASSERT_EQ(added->RecordCount(), 1);
    EXPECT_EQ(added->field("Flags").toInt(), 0);
    EXPECT_EQ(added->field("Period").toInt(), 0);
    EXPECT_EQ(added->field("IdTransaction").toInt(), 0);
    EXPECT_EQ(added->field("IdMortgage").toInt(), kLoan);
    EXPECT_EQ(added->field("Total").toCurrency().toFixed(2), "35.00");
    EXPECT_EQ(added->field("DatePosted").toString(), "03/15/2026");
}

TEST_F(LedgerScreens, DepreciationScheduleOfEachBuilding)
{
    QObject* first = nullptr;
    ASSERT_TRUE(OpenScreen("frmDepreciation",
                           {"d7", "03/10/2005", QVariant::fromValue(Currency::fromUnits(100000)), "Straight Line",
                            "12 Elm Street", 27.5},
                           &first));
    auto* w = qobject_cast<frmDepreciation*>(first);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Depreciation Schedule for 12 Elm Street");
    EXPECT_EQ(w->property("Tag").toString(), "d7");
    EXPECT_TRUE(ActivateOpenForm("d7")); // the building editor brings it forward instead of a second one
    auto* grd = child<FlexGrid>(w, "grd");
    // Placed in service in March: 2.879 % the first year, 3.636 % after.
    EXPECT_EQ(grd->TextMatrix(1, 1), "12/31/2005");
    EXPECT_EQ(grd->TextMatrix(1, 3), "2879.00");
    EXPECT_EQ(grd->TextMatrix(2, 3), "3636.00");
    EXPECT_EQ(grd->TextMatrix(2, 4), "93485.00");
    EXPECT_EQ(grd->TextMatrix(1, 5), "Straight Line");
    EXPECT_TRUE(grd->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "cht")->isVisible());
    // At its first size every date and method reads whole.
    QApplication::processEvents();
    for (int c : {1, 5})
        EXPECT_GE(grd->columnWidth(c), grd->fontMetrics().horizontalAdvance(grd->TextMatrix(1, c))) << c;
    // And after a resize, once the grid has its new width.
    w->resize(w->width() + 200, 480);
    QApplication::processEvents();
    int columns = 0;
    for (int c = 0; c < grd->Cols(); ++c)
        columns += grd->columnWidth(c);
    EXPECT_GT(columns, grd->viewport()->width() - 40);
    w->resize(720, 480);
    grab(w, "frmDepreciation_grid.png");
    child<QTabBar>(w, "tab1")->setCurrentIndex(1);
    EXPECT_FALSE(grd->isVisible());
    EXPECT_TRUE(child<QGroupBox>(w, "fraChartoptions")->isVisible());
    EXPECT_EQ(child<ChartControl>(w, "cht")->ChartType(), ChartControl::Line2d);
    EXPECT_EQ(child<QComboBox>(w, "cboChartType")->currentText(), "2D Line");
    grab(w, "frmDepreciation_chart.png");

    QObject* second = nullptr;
    ASSERT_TRUE(OpenScreen("frmDepreciation",
                           {"d8", "01/05/2010", QVariant::fromValue(Currency::fromUnits(50000)), "Straight Line", "", 27.5},
                           &second));
    ASSERT_NE(second, first);
    EXPECT_EQ(static_cast<QWidget*>(second)->windowTitle(), "Depreciation Schedule");
    // January: 3.485 % of 50,000.
    EXPECT_EQ(child<FlexGrid>(second, "grd")->TextMatrix(1, 3), "1742.50");
    click(w, "cmdAction_0");
    EXPECT_FALSE(w->isVisible());
}

namespace {
frmMortgageWizard* openWizard()
{
    QObject* opened = nullptr;
    EXPECT_TRUE(OpenScreen("frmMortgageWizard", {}, &opened));
    return qobject_cast<frmMortgageWizard*>(opened);
}
void next(QWidget* w)
{
    QTest::mouseClick(w->findChild<QPushButton*>("cmdAction_3"), Qt::LeftButton);
}
} // namespace

TEST_F(LedgerScreens, WizardFinishWithTheDefaults)
{
    PromptScript prompts;
    NoticeRecorder notices;
    ASSERT_TRUE(db_Execute("DELETE FROM Mortgage"));
    ASSERT_TRUE(db_Execute("DELETE FROM MortgageLog"));
    frmMortgageWizard* w = openWizard();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CurrentStep(), 0);
    grab(w, "frmMortgageWizard_0.png");
    next(w);
    // The lender options read whole in the wizard's fixed size.
    for (const char* option : {"optAccount_0", "optAccount_1"}) {
        auto* o = child<QRadioButton>(w, option);
        EXPECT_GE(o->width(), o->sizeHint().width()) << option;
    }
    grab(w, "frmMortgageWizard_1.png");
    next(w);
    EXPECT_EQ(child<QLineEdit>(w, "txtOrigPmt")->text(), "733.76");
    child<QAction>(w, "cmdPmt")->trigger(); // the payment of 100,000 at 8 % over 360 months
    EXPECT_EQ(child<QLineEdit>(w, "txtOrigPmt")->text(), "733.76");
    grab(w, "frmMortgageWizard_2.png");
    next(w);
    ASSERT_EQ(w->CurrentStep(), 3);
    next(w);
    EXPECT_EQ(prompts.texts(), QStringList{"The following errors have occured:\n\nA valid loan number has not been entered.\n"});
    EXPECT_EQ(w->CurrentStep(), 3);
    type(w, "txtLoanNumber", "L-77");
    grab(w, "frmMortgageWizard_3.png");
    next(w);
    EXPECT_FALSE(child<QLineEdit>(w, "txtCurrInt")->isEnabled());
    grab(w, "frmMortgageWizard_4.png");
    next(w);
    ASSERT_EQ(w->CurrentStep(), 5);
    EXPECT_EQ(child<QPushButton>(w, "cmdAction_3")->text(), "&Finish");
    child<QCheckBox>(w, "chkOpenMtg")->setChecked(false);
    grab(w, "frmMortgageWizard_5.png");
    next(w);
    EXPECT_FALSE(w->isVisible());

    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Mortgage");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_NEAR(rs->field("OrigPmt").toDouble(), 733.76, 0.00001);
    EXPECT_NEAR(rs->field("OrigPer").toDouble(), 360.01, 0.01);
    EXPECT_NEAR(rs->field("OrigRate").toDouble(), 0.08, 1e-12);
    EXPECT_EQ(rs->field("FirstDue").toString(), "04/01/2026");
    EXPECT_EQ(dueDate(rs->field("NextDue").toString()), QDate(2026, 4, 1));
    EXPECT_EQ(rs->field("graceperiod").toInt(), 15);
    EXPECT_EQ(rs->field("Notes").toString(), "Added by Mortgage Wizard");
    EXPECT_EQ(rs->field("Description").toString(), "L-77");
    EXPECT_EQ(rs->field("AccountNumber").toString(), "L-77");
    EXPECT_EQ(rs->field("IdMortgagee").toInt(), 0);
    // The wizard asks for neither: the mortgage screen it opens is where they are chosen.
    EXPECT_EQ(rs->field("IdBuilding").toInt(), 0);
    EXPECT_EQ(rs->field("IdMortgagor").toInt(), 0);
    EXPECT_EQ(rs->field("CurrentPeriod").toInt(), 1);
    EXPECT_EQ(rs->field("Status").toString(), "Current");
    EXPECT_EQ(rs->field("PmtStatus").toString(), "OK");
    EXPECT_EQ(db_RecordCount("MortgageLog"), 0);
    EXPECT_EQ(notices.notices, (QList<Notice>{{3, 1, 0}}));
}

TEST_F(LedgerScreens, WizardRunningLoanWithANewLender)
{
    PromptScript prompts;
    NoticeRecorder notices;
    frmMortgageWizard* w = openWizard();
    ASSERT_TRUE(w);
    next(w);
    click(w, "optAccount_1");
    next(w);
    EXPECT_EQ(prompts.texts().value(0),
              "The following errors have occured:\n\nA valid company name has not been entered.\n");
    EXPECT_EQ(w->CurrentStep(), 1);
    type(w, "txtAccount", "Granite Bank");
    next(w);
    type(w, "txtOrigPV", "200000");
    type(w, "txtOrigInt", "6");
    child<QAction>(w, "cmdPmt")->trigger();
    EXPECT_EQ(child<QLineEdit>(w, "txtOrigPmt")->text(), "1199.10");
    next(w);
    type(w, "txtLoanNumber", "G-9");
    child<DatePicker>(w, "dpFirstDue")->SetCurrentDate(QDate(2024, 1, 1));
    next(w);
    EXPECT_EQ(child<QLineEdit>(w, "txtCurrPV")->text(), "200000");
    child<DatePicker>(w, "dpNextDue")->SetCurrentDate(QDate(2026, 4, 1));
    type(w, "txtCurrPV", "190000");
    // Going back checks nothing.
    QTest::mouseClick(child<QPushButton>(w, "cmdAction_2"), Qt::LeftButton);
    EXPECT_EQ(w->CurrentStep(), 3);
    next(w);
    next(w);
    child<QCheckBox>(w, "chkOpenMtg")->setChecked(false);
    next(w);
    ASSERT_FALSE(w->isVisible()) << prompts.texts().join("|").toStdString();

    RecordsetPtr acct = db_OpenRecordset("SELECT * FROM Account WHERE ShowAs = 'Granite Bank'");
    ASSERT_EQ(acct->RecordCount(), 1);
    EXPECT_EQ(acct->field("AccountType").toString(), "Mortgagee");
    EXPECT_EQ(acct->field("Notes").toString(), "Added by Mortgage Wizard");
    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Mortgage WHERE AccountNumber = 'G-9'");
    ASSERT_EQ(rs->RecordCount(), 1);
    const int id = rs->field("IdMortgage").toInt();
    EXPECT_EQ(rs->field("IdMortgagee").toInt(), acct->field("IdAccount").toInt());
    EXPECT_EQ(rs->field("Description").toString(), "Granite Bank G-9");
    // 1/2024 to 4/2026: the next due date is period 28, owed from there with the balance given.
    EXPECT_EQ(rs->field("CurrentPeriod").toInt(), 28);
    EXPECT_EQ(dueDate(rs->field("NextDue").toString()), QDate(2026, 4, 1));
    EXPECT_NEAR(rs->field("CurrentPV").toDouble(), 190000, 0.01);
    // The instalments before it are not posted as unpaid; April is not due yet.
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdMortgage = ?", {id}), 0);
    EXPECT_EQ(rs->field("PmtStatus").toString(), "OK");
    EXPECT_EQ(notices.notices, (QList<Notice>{{1, 1, 0}, {3, 1, 0}}));
}

TEST_F(LedgerScreens, WizardFailureWritesNeitherLenderNorLoan)
{
    PromptScript prompts;
    frmMortgageWizard* w = openWizard();
    ASSERT_TRUE(w);
    next(w);
    click(w, "optAccount_1");
    type(w, "txtAccount", "Granite Bank");
    next(w);
    type(w, "txtOrigPmt", "5"); // below the first month's interest
    for (int i = 0; i < 4; ++i) {
        if (w->CurrentStep() == 3)
            type(w, "txtLoanNumber", "X-1");
        next(w);
    }
    ASSERT_EQ(w->CurrentStep(), 5);
    next(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(prompts.texts().last().startsWith("The mortgage could not be created")) << prompts.texts().last().toStdString();
    EXPECT_EQ(db_CountWhere("Account", "ShowAs = 'Granite Bank'"), 0);
    EXPECT_EQ(db_CountWhere("Mortgage", "AccountNumber = 'X-1'"), 0);
}

TEST_F(LedgerScreens, WizardSkipsTheIntroductionAndStartsAgainInPlace)
{
    PromptScript prompts;
    RegSetDword(WizardFrame::SkipKey(), WizardFrame::SkipValueName("frmMortgageWizard"), 1);
    frmMortgageWizard* w = openWizard();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CurrentStep(), 1);
    QTest::mouseClick(child<QPushButton>(w, "cmdAction_2"), Qt::LeftButton);
    EXPECT_EQ(w->CurrentStep(), 0);
    EXPECT_TRUE(w->SkipBox()->isChecked());

    // Started again while open: the lender option stays, its name is emptied and the list enabled.
    next(w);
    click(w, "optAccount_1");
    type(w, "txtAccount", "Granite Bank");
    next(w);
    type(w, "txtOrigPV", "5");
    ASSERT_EQ(w->CurrentStep(), 2);
    EXPECT_EQ(openWizard(), w);
    EXPECT_EQ(w->CurrentStep(), 1);
    EXPECT_TRUE(child<QRadioButton>(w, "optAccount_1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "txtAccount")->text(), "");
    EXPECT_FALSE(child<QLineEdit>(w, "txtAccount")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(w, "cboAccount")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "txtOrigPV")->text(), "100000.00");
    next(w);
    EXPECT_EQ(w->CurrentStep(), 1);
    EXPECT_TRUE(prompts.texts().value(0).contains("A valid company name has not been entered."));

    // Cancel keeps the skip choice as the box shows it.
    w->SkipBox()->setChecked(false);
    QTest::mouseClick(child<QPushButton>(w, "cmdAction_1"), Qt::LeftButton);
    EXPECT_EQ(RegGetDword(WizardFrame::SkipKey(), WizardFrame::SkipValueName("frmMortgageWizard"), -1), 0);
    EXPECT_EQ(db_CountWhere("Account", "ShowAs = 'Granite Bank'"), 0);
}

namespace {

// The payment screen offers the templates of payments, merged with the payment shown, as the
// record screens offer theirs.
TEST_F(LedgerScreens, PaymentDocumentsMenuMergesATemplateWithThePayment)
{
    ConnectPropertyScreens();
    QFile file(AppPath + "receipt.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Mortgage payment received");
    file.close();
    ASSERT_TRUE(db_Execute("INSERT INTO Doc (IdDoc, Description, FilePath, selTransaction) VALUES (?, ?, ?, 1)",
                           {db_NextId(), "Payment receipt", AppPath + "receipt.txt"}));
    ASSERT_TRUE(db_Execute("INSERT INTO Doc (IdDoc, Description, FilePath, selLease) VALUES (?, ?, ?, 1)",
                           {db_NextId(), "Lease only", AppPath + "receipt.txt"}));
    ConfigurationRecord.AssociateDocs = true;
    ConfigurationRecord.DocDirectory = AppPath + "Kept/";
    QDir().mkpath(AppPath + "Kept");

    frmMortgagePayment* w = openPayment();
    ASSERT_TRUE(w);
    click(w, "cmdAction_2");
    const int idTransaction = db_GetResult("SELECT IdTransaction FROM Transactions").toInt();
    ASSERT_NE(idTransaction, 0);
    QObject* opened = nullptr;
    ASSERT_TRUE(OpenScreen("frmMortgagePayment", {idTransaction, 0, false}, &opened));
    auto* edit = qobject_cast<frmMortgagePayment*>(opened);
    ASSERT_TRUE(edit);
    auto* item = edit->findChild<QAction*>("mnuDocItem_1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("&1. Payment receipt"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(edit->findChild<QAction*>("mnuDocItem_2"));
    EXPECT_TRUE(edit->findChild<QAction*>("mnuDocSep1")->isVisible());
    item->trigger();
    EXPECT_EQ(db_CountWhere("FileObject", "dbType = ? AND IdOwner = ?", {int(dbType::Transaction), idTransaction}), 1);
    edit->close();
}

} // namespace

namespace {

// The charge list takes its column widths from its own width once laid out, at the first showing
// and after each resize, so dates and amounts are readable from the start.
TEST_F(LedgerScreens, PaymentChargeColumnsFollowTheListsWidth)
{
    frmMortgagePayment* w = openPayment();
    ASSERT_TRUE(w);
    QApplication::processEvents();
    auto* lvw = child<QTreeWidget>(w, "lvw");
    const auto check = [&] {
        const int width = lvw->viewport()->width();
        const QVector<int> shares = {19, 8, 22, 34, 14};
        // The last column stretches over what the shares leave.
        for (int c = 0; c < shares.size(); ++c)
            EXPECT_GE(lvw->columnWidth(c), width * shares[c] / 100) << c;
        for (int c = 0; c + 1 < shares.size(); ++c)
            EXPECT_EQ(lvw->columnWidth(c), width * shares[c] / 100) << c;
        // A base instalment's bold date and category, beside the tick.
        QFont bold = lvw->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(lvw->columnWidth(0), metrics.horizontalAdvance(" 01/01/2026") + 24);
        EXPECT_GE(lvw->columnWidth(2), metrics.horizontalAdvance("Mortgage Payment") + 8);
    };
    check();
    w->resize(w->width() + 300, w->height());
    QApplication::processEvents();
    check();
    w->close();
}

} // namespace
