// The lease ledger panel as the lease screen hosts it: which tab lists which lines and enables
// which commands, Pay through the rent payment screen, the modal deposit charge and refund, the
// selection menus and Delete.
#include "Lease_Ledger.h"

#include "Clock.h"
#include "Database.h"
#include "ModalScript.h"
#include "NoticeRecorder.h"
#include "PromptScript.h"
#include "RecordTypes.h"
#include "ScreenRegistry.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "WindowCloser.h"
#include "ProgramParts.h"
#include "frmTransaction.h"

#include <functional>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LeaseLedgerPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setToday(QDate(2026, 3, 10));
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        m_account = insertRow("Account", "IdAccount", {{"ShowAs", "Harbour Lane Holdings"}});
        m_tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
        const int building = insertRow("Building", "IdBuilding", {{"Address", "12 Mill Road"}});
        const int unit = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}});
        m_lease = insertRow("Lease", "IdLease", {{"IdTenant", m_tenant}, {"IdUnit", unit}, {"DepositAccount", m_account},
                                                 {"DepositBalance", 450}});
        line("02/01/2026", 1, "Rent", 900, 1);
        line("02/06/2026", 1, "Late Fee", 25, 0);
        line("03/01/2026", 1, "Rent", 900, 1);
        line("01/01/2026", 1, "Rent", 900, 1, 777);
        line("01/03/2026", 1, "Rent Payment", -900, 2, 777);
        line("01/01/2026", 2, "Rent Subsidy", 300, 0);
        line("12/01/2025", 3, "Damage Deposit", 450, 0, 555);
        line("12/15/2025", 4, "Option Credit", 50, 0);
        line("01/15/2026", 4, "Option Credit", 50, 0, 777);
        m_panel = std::make_unique<Lease_Ledger>();
        m_panel->resize(780, 360);
        m_panel->show();
        // The lease screen passes every notice on.
        m_heard.onNotice = [this](const Notice& n) { m_panel->NotifyUpdate(n.dbType, n.action, n.id); };
    }
    void TearDown() override
    {
        m_panel.reset();
        CloseTopLevelWindows();
        DisconnectProgramParts();
        m_db.reset();
        Clock::reset();
    }
    int line(const QString& date, int cls, const QString& category, double amount, int flags, int paidBy = 0)
    {
        return insertRow("RentLog", "IdRentLog",
                         {{"IdLease", m_lease}, {"IdTransaction", paidBy}, {"DatePosted", date}, {"Class", cls},
                          {"Category", category}, {"Amount", amount}, {"Description", category}, {"Flags", flags}});
    }
    QStringList listed() const
    {
        auto* lvw = m_panel->findChild<QTreeWidget*>("lvw");
        QStringList rows;
        for (int i = 0; i < lvw->topLevelItemCount(); ++i)
            rows << lvw->topLevelItem(i)->text(0) + "|" + lvw->topLevelItem(i)->text(1) + "|" +
                        lvw->topLevelItem(i)->text(3);
        return rows;
    }
    QStringList selected() const
    {
        auto* lvw = m_panel->findChild<QTreeWidget*>("lvw");
        QStringList rows;
        for (int i = 0; i < lvw->topLevelItemCount(); ++i)
            if (lvw->topLevelItem(i)->isSelected())
                rows << lvw->topLevelItem(i)->text(0) + "|" + lvw->topLevelItem(i)->text(1);
        return rows;
    }
    // The enabled commands, in the order Pay, Charge, Refund, Add, Edit, Delete.
    QString enabledCommands() const
    {
        QString flags;
        for (const char* name : {"cmdRent", "cmdCharge", "cmdRefund", "cmdEdit_0", "cmdEdit_1", "cmdEdit_2"})
            flags += m_panel->findChild<QPushButton*>(name)->isEnabled() ? "1" : "0";
        return flags;
    }
    void clickRow(int index)
    {
        auto* lvw = m_panel->findChild<QTreeWidget*>("lvw");
        const QRect rect = lvw->visualItemRect(lvw->topLevelItem(index));
        QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void trigger(const char* action) { m_panel->findChild<QAction*>(action)->trigger(); }
    void registerEditors()
    {
        RegisterScreen("frmRentPayment", [this](const QVariantList& args) -> QObject* {
            m_opened << "frmRentPayment" + QVariant(args).toStringList().join(",");
            return nullptr;
        });
        RegisterScreen("frmRentLog", [this](const QVariantList& args) -> QObject* {
            m_opened << "frmRentLog" + QVariant(args).toStringList().join(",");
            return nullptr;
        });
    }

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Lease_Ledger> m_panel;
    NoticeRecorder m_heard;
    PromptScript m_prompts;
    QStringList m_opened;
    int m_account = 0, m_tenant = 0, m_lease = 0;
};

TEST_F(LeaseLedgerPanelTest, EachTabListsItsLinesAndEnablesItsCommands)
{
    EXPECT_EQ("000000", enabledCommands()) << "no lease: nothing to do";
    EXPECT_FALSE(m_panel->findChild<QAction*>("mnuAdd")->isEnabled());
    EXPECT_FALSE(m_panel->findChild<QAction*>("mnuDelete")->isEnabled());
    EXPECT_TRUE(listed().isEmpty());

    registerEditors();
    m_panel->setShowSubsidy(true);
    m_panel->setShowOption(true);
    m_panel->SetRecord(dbType::Lease, m_lease);
    auto* tabs = m_panel->findChild<QTabBar*>("tab1");
    const struct {
        const char* caption;
        QString commands;
        QStringList rows;
    } table[] = {
        {"Rent", "100111", {"03/01/2026|Rent|900.00", "02/06/2026|Late Fee|25.00", "02/01/2026|Rent|900.00"}},
        {"Rent History", "000010", {"01/03/2026|Rent Payment|(900.00)", "01/01/2026|Rent|900.00"}},
        {"Subsidy", "100111", {"01/01/2026|Rent Subsidy|300.00"}},
        {"Subsidy History", "000010", {}},
        {"Deposit", "100111", {}},
        {"Deposit History", "011010", {"12/01/2025|Damage Deposit|450.00"}},
        {"Option Credits", "000111", {"01/15/2026|Option Credit|50.00", "12/15/2025|Option Credit|50.00"}},
    };
    for (int index = 0; index < 7; ++index) {
        tabs->setCurrentIndex(index);
        EXPECT_EQ(table[index].caption, tabs->tabText(index));
        EXPECT_EQ(table[index].commands, enabledCommands()) << table[index].caption;
        EXPECT_EQ(table[index].rows, listed()) << table[index].caption;
        EXPECT_EQ(index + 1, m_panel->CurrentMode());
    }
    m_panel->grab().save("/tmp/Lease_Ledger_options.png");

    // Hiding the subsidy tabs goes back to Rent.
    m_panel->setShowSubsidy(false);
    EXPECT_EQ(0, tabs->currentIndex());
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_FALSE(tabs->isTabEnabled(3));
    EXPECT_TRUE(tabs->isTabEnabled(6));
    m_panel->grab().save("/tmp/Lease_Ledger_rent.png");
}

TEST_F(LeaseLedgerPanelTest, WithoutTheRentPaymentScreenPayStaysOffAndWithItPaySignalsAtOnce)
{
    m_panel->SetRecord(dbType::Lease, m_lease);
    EXPECT_FALSE(m_panel->findChild<QPushButton*>("cmdRent")->isEnabled());
    EXPECT_FALSE(m_panel->findChild<QPushButton*>("cmdEdit_0")->isEnabled()) << "no charge editor yet";

    registerEditors();
    m_panel->SetRecord(dbType::Lease, m_lease);
    QSignalSpy changing(m_panel.get(), &Lease_Ledger::LedgerChanging);
    QSignalSpy changed(m_panel.get(), &Lease_Ledger::LedgerChanged);
    QTest::mouseClick(m_panel->findChild<QPushButton*>("cmdRent"), Qt::LeftButton);
    EXPECT_EQ(QStringList{"frmRentPayment0," + QString::number(m_lease) + ",1,false"}, m_opened);
    EXPECT_EQ(1, changing.count());
    EXPECT_EQ(1, changed.count());

    clickRow(1);
    QTest::mouseClick(m_panel->findChild<QPushButton*>("cmdEdit_1"), Qt::LeftButton);
    EXPECT_TRUE(m_opened.last().startsWith("frmRentLog")) << m_opened.last().toStdString();
}

TEST_F(LeaseLedgerPanelTest, ChargeAndRefundOpenAModalTransactionAndSignalOnlyWhenSaved)
{
    m_panel->SetRecord(dbType::Lease, m_lease);
    m_panel->findChild<QTabBar*>("tab1")->setCurrentIndex(5);
    QSignalSpy changing(m_panel.get(), &Lease_Ledger::LedgerChanging);
    QSignalSpy changed(m_panel.get(), &Lease_Ledger::LedgerChanged);
    ModalScript dialogs;

    dialogs.steps.push_back([](QDialog& d) {
        QTest::mouseClick(d.findChild<frmTransaction*>()->cmdAction(1), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(m_panel->findChild<QPushButton*>("cmdCharge"), Qt::LeftButton);
    EXPECT_EQ(1, changing.count());
    EXPECT_EQ(0, changed.count()) << "cancelled: nothing changed";
    EXPECT_EQ(0, db_RecordCount("Transactions"));

    const QString tenant = QString::number(m_tenant);
    dialogs.steps.push_back([this](QDialog& d) {
        auto* screen = d.findChild<frmTransaction*>();
        EXPECT_EQ(m_account, screen->findChild<QComboBox*>("cboFrom")->currentData().toInt());
        EXPECT_EQ("Tenant", screen->findChild<QComboBox*>("cboToType")->currentText());
        EXPECT_EQ(m_tenant, screen->findChild<QComboBox*>("cboTo")->currentData().toInt());
        EXPECT_EQ("Deposit Refund", screen->findChild<QComboBox*>("cboCategory")->currentText());
        EXPECT_EQ("450.00", screen->findChild<QLineEdit*>("txtAmount")->text());
        screen->findChild<QLineEdit*>("txtAmount")->setText("200");
        QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(m_panel->findChild<QPushButton*>("cmdRefund"), Qt::LeftButton);
    EXPECT_EQ(2, changing.count());
    EXPECT_EQ(1, changed.count());
    EXPECT_EQ((QStringList{"03/10/2026|Deposit Refund|200.00", "12/01/2025|Damage Deposit|450.00"}), listed());
    EXPECT_EQ("3|3|2", db_GetResult("SELECT Class || '|' || Flags || '|' || IEN FROM Transactions").toString());
    EXPECT_EQ(QStringList({"frmTransaction", "frmTransaction"}), dialogs.opened);
}

TEST_F(LeaseLedgerPanelTest, SelectRentPicksTheDueDateLinesAndDeleteTakesTheHighlightedRow)
{
    m_panel->SetRecord(dbType::Lease, m_lease);
    trigger("mnuSelectRent");
    EXPECT_EQ((QStringList{"03/01/2026|Rent", "02/01/2026|Rent"}), selected());
    trigger("mnuSelectOther");
    EXPECT_EQ((QStringList{"02/06/2026|Late Fee"}), selected());
    trigger("mnuSelectAll");
    EXPECT_EQ(3, selected().size());

    // Clicked the late fee, then highlighted the March rent alone: Delete takes the March rent.
    clickRow(1);
    const int lateFee = m_panel->RememberedRow();
    ASSERT_NE(0, lateFee);
    auto* lvw = m_panel->findChild<QTreeWidget*>("lvw");
    lvw->clearSelection();
    lvw->topLevelItem(0)->setSelected(true);
    m_prompts.answers = {PromptAnswer::Yes};
    QTest::mouseClick(m_panel->findChild<QPushButton*>("cmdEdit_2"), Qt::LeftButton);
    EXPECT_EQ(QStringList{"Delete selected item?"}, m_prompts.texts());
    EXPECT_EQ((QStringList{"02/06/2026|Late Fee|25.00", "02/01/2026|Rent|900.00"}), listed());

    // Two highlighted: one question, one notice after both went.
    m_prompts.clear();
    m_heard.notices.clear();
    trigger("mnuSelectAll");
    m_prompts.answers = {PromptAnswer::Yes};
    QTest::mouseClick(m_panel->findChild<QPushButton*>("cmdEdit_2"), Qt::LeftButton);
    EXPECT_EQ(QStringList{"Delete all selected items?"}, m_prompts.texts());
    EXPECT_EQ(QStringList{"Confirm Delete"}, m_prompts.titles());
    EXPECT_EQ((QList<Notice>{{30, 2, 0}}), m_heard.notices);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(LeaseLedgerPanelTest, TheFocusArrivingChoosesNoLineForEdit)
{
    registerEditors();
    m_panel->SetRecord(dbType::Lease, m_lease);
    auto* lvw = m_panel->findChild<QTreeWidget*>("lvw");
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(lvw, &in);
    ASSERT_TRUE(lvw->currentItem()) << "the list makes a line current by itself";
    EXPECT_FALSE(lvw->currentItem()->isSelected());
    trigger("mnuEdit");
    EXPECT_TRUE(m_opened.isEmpty()) << "that line is nobody's choice";
    clickRow(1);
    trigger("mnuEdit");
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_opened[0].startsWith("frmRentLog")) << "the clicked line opens";
}

// Edit takes the one line the list shows highlighted: not a line clicked before the list reloaded,
// nor one a Ctrl+click unhighlighted, nor the last clicked of several.
TEST_F(LeaseLedgerPanelTest, EditTakesOnlyTheOneHighlightedLine)
{
    registerEditors();
    m_panel->SetRecord(dbType::Lease, m_lease);
    auto* lvw = m_panel->findChild<QTreeWidget*>("lvw");
    ASSERT_GE(lvw->topLevelItemCount(), 2);
    const auto ctrlClick = [&](int index) {
        const QRect rect = lvw->visualItemRect(lvw->topLevelItem(index));
        QTest::mouseClick(lvw->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    };
    const struct {
        const char* road;
        std::function<void()> run;
    } roads[] = {
        {"a reload", [&] { m_panel->NotifyUpdate(dbType::RentLog, 2, 0); }},
        {"a Ctrl+click on the line", [&] { ctrlClick(0); }},
        {"a Ctrl+click on another line", [&] { ctrlClick(1); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        clickRow(0);
        r.run();
        ASSERT_NE(lvw->selectedItems().size(), 1);
        trigger("mnuEdit");
        EXPECT_TRUE(m_opened.isEmpty()) << m_opened.join(" ").toStdString();
        m_opened.clear();
    }
}

TEST_F(LeaseLedgerPanelTest, AUserSortSurvivesAReload)
{
    m_panel->SetRecord(dbType::Lease, m_lease);
    auto* lvw = m_panel->findChild<QTreeWidget*>("lvw");
    emit lvw->header()->sectionClicked(3);
    EXPECT_EQ((QStringList{"02/06/2026|Late Fee|25.00", "03/01/2026|Rent|900.00", "02/01/2026|Rent|900.00"}),
              listed());
    emit lvw->header()->sectionClicked(0);
    m_panel->Refresh();
    EXPECT_EQ((QStringList{"02/01/2026|Rent|900.00", "02/06/2026|Late Fee|25.00", "03/01/2026|Rent|900.00"}),
              listed());
}

} // namespace
