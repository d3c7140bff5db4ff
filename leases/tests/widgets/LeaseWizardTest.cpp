// The new-lease wizard as a landlord walks it: each step's check, a lease from nothing (a new
// building, unit and tenant), a lease on an existing unit and tenant, a refused write that leaves
// nothing behind, and the introduction skipped next time.
#include "LeaseScreenFixture.h"
#include "LeaseScreens.h"
#include "frmLease.h"
#include "frmLeaseWizard.h"

#include "ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>

namespace {

class LeaseWizardTest : public LeaseScreenTest {
protected:
    void SetUp() override
    {
        LeaseScreenTest::SetUp();
        ConnectLeaseScreens();
    }
    void TearDown() override
    {
        ClearScreens();
        LeaseScreenTest::TearDown();
    }
    frmLeaseWizard* start()
    {
        auto* wizard = new frmLeaseWizard;
        wizard->Setup();
        return wizard;
    }
    static void next(frmLeaseWizard* w) { click(w, "cmdAction_3"); }
    static void previous(frmLeaseWizard* w) { click(w, "cmdAction_2"); }
    // Clicks the option's round button, as a user does.
    static void pick(QWidget* w, const QString& name)
    {
        auto* option = child<QRadioButton>(w, name);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        EXPECT_TRUE(option->isChecked()) << name.toStdString();
    }
    static QList<frmLease*> leaseScreens()
    {
        QList<frmLease*> screens;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmLease*>(w); s && s->isVisible())
                screens << s;
        return screens;
    }
    int count(const char* table) const { return db_RecordCount(QLatin1String(table)); }
};

TEST_F(LeaseWizardTest, EachStepChecksWhatItNeedsBeforeMovingOn)
{
    frmLeaseWizard* w = start();
    EXPECT_EQ("New Lease Wizard", w->windowTitle());
    EXPECT_EQ(0, w->CurrentStep());
    EXPECT_FALSE(w->cmdAction(2)->isEnabled());
    next(w);
    ASSERT_EQ(1, w->CurrentStep());
    EXPECT_EQ("STEP0", w->cmdAction(2)->property("Tag").toString());
    EXPECT_EQ("STEP2", w->cmdAction(3)->property("Tag").toString());

    next(w);
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Whoa!", m_prompts.requests[0].title);
    EXPECT_TRUE(m_prompts.requests[0].text.startsWith("The following errors have occured:"));
    EXPECT_TRUE(m_prompts.requests[0].text.contains("A valid property has not been selected."));
    EXPECT_EQ(1, w->CurrentStep());
    pick(w, "optProperty_1");
    EXPECT_FALSE(child<QComboBox>(w, "cboProperty")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(w, "txtAddress")->isEnabled());
    next(w);
    EXPECT_TRUE(m_prompts.requests.last().text.contains("A valid address has not been entered."));
    QTest::keyClicks(child<QLineEdit>(w, "txtAddress"), "   ");
    next(w);
    EXPECT_EQ(3, m_prompts.requests.size()) << "blanks are no address";
    QTest::keyClicks(child<QLineEdit>(w, "txtAddress"), "12 Elm Row");
    next(w);
    ASSERT_EQ(2, w->CurrentStep());

    next(w);
    EXPECT_TRUE(m_prompts.requests.last().text.contains("A valid tenant has not been selected."));
    pick(w, "optTenant_1");
    next(w);
    EXPECT_TRUE(m_prompts.requests.last().text.contains("A valid last name has not been entered."));
    // Previous goes back without a check.
    const int asked = m_prompts.requests.size();
    previous(w);
    EXPECT_EQ(1, w->CurrentStep());
    EXPECT_EQ(asked, m_prompts.requests.size());
    next(w);
    QTest::keyClicks(child<QLineEdit>(w, "txtLastName"), "Brandt");
    next(w);
    ASSERT_EQ(3, w->CurrentStep());
    EXPECT_EQ("700.00", text(w, "txtRent"));
    EXPECT_EQ("12", text(w, "txtTerm"));
    EXPECT_EQ("50.00", text(w, "txtLateFee"));
    EXPECT_EQ("5", text(w, "txtLateDays"));
    EXPECT_EQ(QDate(2026, 4, 1), date(w, "dpStartDate")->CurrentDate());
    EXPECT_EQ(2, child<QComboBox>(w, "cboTermType")->count());
    QTest::keyClicks(child<QLineEdit>(w, "txtTerm"), "x");
    EXPECT_EQ("12", text(w, "txtTerm")) << "a number box";
    date(w, "dpStartDate")->clear();
    next(w);
    ASSERT_EQ(4, w->CurrentStep());
    EXPECT_EQ("&Finish", w->cmdAction(3)->text());
    EXPECT_EQ("STEP99", w->cmdAction(3)->property("Tag").toString());
    next(w);
    EXPECT_TRUE(m_prompts.requests.last().text.contains("A valid start date has not been selected."));
    EXPECT_EQ(4, w->CurrentStep());
    EXPECT_EQ(0, count("Lease"));
    EXPECT_EQ(1, count("Building")) << "records are made only at Finish";
}

TEST_F(LeaseWizardTest, FinishFromNothingMakesTheBuildingUnitTenantAndPostedLease)
{
    insertRow("Deposit", "IdDeposit",
              {{"Description", "Security deposit"}, {"Amount", 300}, {"IsGlobal", true}, {"IdBuilding", 0}, {"IdUnit", 0}});
    frmLeaseWizard* w = start();
    next(w);
    pick(w, "optProperty_1");
    QTest::keyClicks(child<QLineEdit>(w, "txtAddress"), "12 Elm Row");
    QTest::keyClicks(child<QLineEdit>(w, "txtZipCode"), "99999");
    next(w);
    pick(w, "optTenant_1");
    QTest::keyClicks(child<QLineEdit>(w, "txtLastName"), "Brandt");
    QTest::keyClicks(child<QLineEdit>(w, "txtFirstName"), "Ada");
    next(w);
    date(w, "dpStartDate")->SetCurrentDate(QDate(2026, 3, 1));
    next(w);
    EXPECT_TRUE(child<QCheckBox>(w, "chkOpenLease")->isChecked());
    QPointer<frmLeaseWizard> alive(w);
    NoticeRecorder heard;
    next(w);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    ASSERT_NE(0, alive ? alive->CreatedLease() : -1);

    RecordsetPtr lease = db_OpenRecordset("SELECT * FROM Lease");
    ASSERT_TRUE(lease && lease->RecordCount() == 1);
    const int id = lease->field("IdLease").toInt();
    RecordsetPtr unit = db_OpenRecordset("SELECT * FROM Unit WHERE IdUnit = ?", {lease->field("IdUnit").toInt()});
    ASSERT_TRUE(unit && !unit->IsEOF());
    EXPECT_EQ("", unit->field("Unit").toString());
    EXPECT_EQ("700", unit->field("Rent").toCurrency().toString());
    EXPECT_EQ("Leased", unit->field("Status").toString());
    EXPECT_EQ("Added by Lease Wizard", unit->field("Notes").toString());
    RecordsetPtr building =
        db_OpenRecordset("SELECT * FROM Building WHERE IdBuilding = ?", {unit->field("IdBuilding").toInt()});
    ASSERT_TRUE(building && !building->IsEOF());
    EXPECT_NE(m_building, building->field("IdBuilding").toInt()) << "a building of its own";
    EXPECT_EQ("12 Elm Row", building->field("Address").toString());
    EXPECT_EQ("99999", building->field("Zip").toString());
    RecordsetPtr tenant =
        db_OpenRecordset("SELECT * FROM Tenant WHERE IdTenant = ?", {lease->field("IdTenant").toInt()});
    ASSERT_TRUE(tenant && !tenant->IsEOF());
    EXPECT_EQ("Brandt", tenant->field("LastName").toString());
    EXPECT_EQ("Ada", tenant->field("FirstName").toString());
    EXPECT_EQ("Current", tenant->field("Status").toString());

    EXPECT_EQ("Added by Lease Wizard", lease->field("Notes").toString());
    EXPECT_EQ("03/15/2026", lease->field("DateCreated").toString());
    EXPECT_EQ("03/01/2026", lease->field("DateActive").toString());
    EXPECT_EQ("Contracted", lease->field("Status").toString()) << "it started, so it runs";
    EXPECT_EQ("Renew", lease->field("ExpireOption").toString());
    EXPECT_EQ("12", lease->field("Term").toString());
    EXPECT_EQ("9001", lease->field("RentAccount").toString());
    EXPECT_EQ("50", lease->field("OneTimeFee").toCurrency().toString());
    const QStringList lines = rentLog(id);
    EXPECT_TRUE(lines.contains("03/01/2026 Rent 700")) << lines.join("|").toStdString();
    EXPECT_TRUE(lines.contains("03/15/2026 Deposit 300")) << lines.join("|").toStdString();
    EXPECT_EQ("300", lease->field("DepositTotal").toCurrency().toString()) << "the balances count the deposits";

    // The notices go out once everything is stored, and the new lease opens on its screen.
    for (int type : {28, 29, 5, 2})
        EXPECT_TRUE(heard.notices.contains(Notice{type, 1, 0})) << type;
    const QList<frmLease*> screens = leaseScreens();
    ASSERT_EQ(1, screens.size());
    EXPECT_EQ(id, screens[0]->RecordId());
    EXPECT_TRUE(!alive || !alive->isVisible()) << "the wizard closed";
}

TEST_F(LeaseWizardTest, FinishOnAnExistingUnitAndTenantOpensNothingWhenAskedNotTo)
{
    frmLeaseWizard* w = start();
    next(w);
    choose(child<QComboBox>(w, "cboProperty"), m_unit);
    next(w);
    choose(child<QComboBox>(w, "cboTenant"), m_tenant);
    next(w);
    EXPECT_EQ("1,250.00", text(w, "txtRent")) << "the unit's rent";
    next(w);
    child<QCheckBox>(w, "chkOpenLease")->setChecked(false);
    next(w);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    EXPECT_EQ(1, count("Lease"));
    EXPECT_EQ(1, count("Building"));
    EXPECT_EQ(1, count("Unit"));
    EXPECT_EQ(1, count("Tenant"));
    const int id = db_GetResult("SELECT IdLease FROM Lease").toInt();
    EXPECT_EQ(QString::number(m_unit), field(id, "IdUnit"));
    EXPECT_EQ(QString::number(m_tenant), field(id, "IdTenant"));
    EXPECT_EQ("Pending", field(id, "Status")) << "it starts next month";
    EXPECT_TRUE(leaseScreens().isEmpty());
}

TEST_F(LeaseWizardTest, ARefusedLeaseWriteLeavesNoBuildingUnitOrTenantBehind)
{
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refuse BEFORE INSERT ON Lease BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    frmLeaseWizard* w = start();
    next(w);
    pick(w, "optProperty_1");
    QTest::keyClicks(child<QLineEdit>(w, "txtAddress"), "12 Elm Row");
    next(w);
    pick(w, "optTenant_1");
    QTest::keyClicks(child<QLineEdit>(w, "txtLastName"), "Brandt");
    next(w);
    next(w);
    NoticeRecorder heard;
    next(w);
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.requests[0].text.contains("The lease could not be created"));
    EXPECT_TRUE(m_prompts.requests[0].text.contains("refused"));
    EXPECT_EQ(0, count("Lease"));
    EXPECT_EQ(1, count("Building"));
    EXPECT_EQ(1, count("Unit"));
    EXPECT_EQ(1, count("Tenant"));
    EXPECT_TRUE(heard.notices.isEmpty()) << "nothing was stored to tell of";
    EXPECT_EQ(4, w->CurrentStep()) << "the wizard stays to try again";
    EXPECT_TRUE(w->isVisible());
}

TEST_F(LeaseWizardTest, TheIntroductionIsSkippedNextTimeWhenAsked)
{
    QPointer<frmLeaseWizard> first = start();
    child<QCheckBox>(first, "chkSkip")->setChecked(true);
    click(first, "cmdAction_1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_EQ(1, RegGetDword(WizardFrame::SkipKey(), "frmLeaseWizard_SkipIntro", 0));
    EXPECT_EQ(0, count("Lease"));

    // The opener keeps one wizard.
    QObject* opened = nullptr;
    ASSERT_TRUE(OpenScreen("frmLeaseWizard", {}, &opened));
    auto* w = qobject_cast<frmLeaseWizard*>(opened);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(1, w->CurrentStep());
    previous(w);
    EXPECT_EQ(0, w->CurrentStep());
    QObject* again = nullptr;
    OpenScreen("frmLeaseWizard", {}, &again);
    EXPECT_EQ(opened, again);
    EXPECT_EQ(1, w->CurrentStep()) << "a second start begins again";
}

} // namespace
