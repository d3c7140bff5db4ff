// The deposit templates panel as the building screen hosts it: its tabs, Add, Edit and Delete
// through the template dialog, and a template deleted elsewhere.
#include "Deposits.h"

#include "Database.h"
#include "FlexGrid.h"
#include "ModalScript.h"
#include "NoticeRecorder.h"
#include "PromptScript.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "WindowCloser.h"
#include "frmDeposit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DepositsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        m_building = insertRow("Building", "IdBuilding", {{"Address", "3 Quay Street"}});
        m_unit = insertRow("Unit", "IdUnit", {{"IdBuilding", m_building}, {"Unit", "1A"}});
        addTemplate("Security", 100, true, 0, 0);
        addTemplate("Keys", 25, false, m_building, 0);
        addTemplate("Pets", 50, false, 0, m_unit);
        addTemplate("Elsewhere", 75, false, m_building + 1000, 0);
        m_panel = std::make_unique<Deposits>();
        m_panel->resize(420, 240);
        m_panel->show();
        // The host passes its notices on, as the building screen does.
        m_heard.onNotice = [this](const Notice& n) { m_panel->NotifyUpdate(n.dbType, n.action, n.id); };
    }
    void TearDown() override
    {
        m_panel.reset();
        CloseTopLevelWindows();
        m_db.reset();
    }
    int addTemplate(const QString& description, int amount, bool global, int building, int unit)
    {
        return insertRow("Deposit", "IdDeposit",
                         {{"Description", description}, {"Amount", amount}, {"IsGlobal", global},
                          {"IdBuilding", building}, {"IdUnit", unit}});
    }
    QStringList listed() const
    {
        auto* grid = m_panel->findChild<FlexGrid*>("grd");
        QStringList rows;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            if (!grid->TextMatrix(r, 1).isEmpty())
                rows << grid->TextMatrix(r, 1) + "/" + grid->TextMatrix(r, 2) + "/" + grid->TextMatrix(r, 3);
        return rows;
    }
    QTabBar* tabs() const { return m_panel->findChild<QTabBar*>("tab1"); }
    void click(const char* name) { QTest::mouseClick(m_panel->findChild<QPushButton*>(name), Qt::LeftButton); }
    // A click on the grid's row (1 is the first below the header).
    void selectRow(int row)
    {
        auto* grid = m_panel->findChild<FlexGrid*>("grd");
        const QRect cell = grid->visualRect(grid->model()->index(row - grid->FixedRows(), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Deposits> m_panel;
    NoticeRecorder m_heard;
    PromptScript m_prompts;
    ModalScript m_dialogs;
    int m_building = 0;
    int m_unit = 0;
};

TEST_F(DepositsPanelTest, EachTabListsItsTemplates)
{
    m_panel->SetIdBuilding(m_building);
    EXPECT_FALSE(tabs()->isTabEnabled(3)) << "no unit yet";
    m_panel->Refresh();
    EXPECT_EQ((QStringList{"Keys/Building/25.00", "Security/Global/100.00"}), listed());
    EXPECT_FALSE(m_panel->findChild<QPushButton*>("cmdAdd")->isEnabled()) << "nothing is added to All";

    m_panel->SetIdUnit(m_unit);
    EXPECT_TRUE(tabs()->isTabEnabled(3));
    m_panel->Refresh();
    EXPECT_EQ((QStringList{"Keys/Building/25.00", "Pets/Unit/50.00", "Security/Global/100.00"}), listed());
    tabs()->setCurrentIndex(3);
    EXPECT_EQ((QStringList{"Pets/Unit/50.00"}), listed());
    EXPECT_TRUE(m_panel->findChild<QPushButton*>("cmdAdd")->isEnabled());
}

TEST_F(DepositsPanelTest, AddEditAndDeleteThroughTheDialog)
{
    m_panel->SetIdBuilding(m_building);
    tabs()->setCurrentIndex(2);
    m_dialogs.steps.push_back([](QDialog& d) {
        EXPECT_EQ(" Add / Edit Deposit", d.windowTitle());
        EXPECT_EQ("New Deposit", d.findChild<QLineEdit*>("txtItemDescription")->text());
        EXPECT_EQ("0.00", d.findChild<QLineEdit*>("txtAmount")->text());
        EXPECT_FALSE(d.findChild<QCheckBox*>("chkIsGlobal")->isChecked());
        EXPECT_EQ("3 Quay Street", d.findChild<QComboBox*>("cboBuilding")->currentText().left(13));
        EXPECT_FALSE(d.findChild<QComboBox*>("cboBuilding")->isEnabled());
        d.findChild<QLineEdit*>("txtItemDescription")->setText("Cleaning");
        d.findChild<QLineEdit*>("txtAmount")->setText("80");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAction_2"), Qt::LeftButton);
        return d.result();
    });
    click("cmdAdd");
    EXPECT_EQ(QStringList{"frmDeposit"}, m_dialogs.opened);
    EXPECT_EQ((QList<Notice>{{16, 1, 0}}), m_heard.notices);
    EXPECT_EQ((QStringList{"Cleaning/Building/80.00", "Keys/Building/25.00"}), listed());

    selectRow(2);
    m_dialogs.steps.push_back([](QDialog& d) {
        EXPECT_EQ("Keys", d.findChild<QLineEdit*>("txtItemDescription")->text());
        d.findChild<QLineEdit*>("txtAmount")->setText("30");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAction_2"), Qt::LeftButton);
        return d.result();
    });
    click("cmdEdit");
    EXPECT_TRUE(m_dialogs.steps.empty());
    EXPECT_EQ((QStringList{"Cleaning/Building/80.00", "Keys/Building/30.00"}), listed());

    selectRow(1);
    click("cmdDelete");
    EXPECT_EQ((QStringList{"Keys/Building/30.00"}), listed()) << "the highlighted row went";
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << "delete asks nothing";
}

TEST_F(DepositsPanelTest, ATemplateDeletedElsewhereIsNotReportedSaved)
{
    const int gone = addTemplate("Gone", 10, true, 0, 0);
    frmDeposit dialog;
    m_dialogs.steps.push_back([gone](QDialog& d) -> int {
        EXPECT_TRUE(db_Execute("DELETE FROM Deposit WHERE IdDeposit = ?", {gone}));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAction_2"), Qt::LeftButton);
        return d.result();
    });
    dialog.Setup(gone);
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.texts()[0].contains("deleted")) << m_prompts.texts()[0].toStdString();
    EXPECT_TRUE(m_heard.notices.isEmpty());
    EXPECT_EQ(0, db_CountWhere("Deposit", "Description = 'Gone'"));
}

} // namespace
