// Leases as the main window opens them: from an empty database the new-lease wizard makes a lease
// whose first rent the views show, and the lease view adds and edits leases on their screen.
#include "LeaseScreenFixture.h"
#include "LeaseScreens.h"
#include "frmLease.h"
#include "frmLeaseWizard.h"

#include "Broadcast.h"
#include "FlexGrid.h"
#include "RecordTypes.h"
#include "ScreenRegistry.h"
#include "frmHollimar.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

namespace {

class LeaseMainWindow : public LeaseScreenTest {
protected:
    void SetUp() override
    {
        LeaseScreenTest::SetUp();
        // An empty database: no building, unit or tenant yet.
        for (const char* table : {"Building", "Unit", "Tenant"})
            ASSERT_TRUE(db_Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        ConnectLeaseScreens();
        frmHollimar::SetProgramEnd([] {});
        window = new frmHollimar;
        window->Setup();
    }
    void TearDown() override
    {
        delete window;
        frmHollimar::SetProgramEnd({});
        ClearScreens();
        LeaseScreenTest::TearDown();
    }
    QAction* menu(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    template <class T> static QList<T*> windows()
    {
        QList<T*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<T*>(w); s && s->isVisible())
                list << s;
        return list;
    }
    QStringList gridRow(int row) const
    {
        QStringList cells;
        for (int c = 0; c < window->Grid()->Cols(); ++c)
            cells << window->Grid()->TextMatrix(row, c);
        return cells;
    }
    frmHollimar* window = nullptr;
};

TEST_F(LeaseMainWindow, TheWizardTakesAnEmptyDatabaseToALeaseWhoseRentTheViewsShow)
{
    ASSERT_NE(nullptr, menu("mnuLeaseWizard"));
    ASSERT_TRUE(menu("mnuLeaseWizard")->isEnabled());
    menu("mnuLeaseWizard")->trigger();
    const QList<frmLeaseWizard*> wizards = windows<frmLeaseWizard>();
    ASSERT_EQ(1, wizards.size());
    frmLeaseWizard* w = wizards.first();
    const auto next = [w] { QTest::mouseClick(w->cmdAction(3), Qt::LeftButton); };
    const auto pick = [w](const char* name) {
        auto* option = w->findChild<QRadioButton*>(QLatin1String(name));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };
    next();
    pick("optProperty_1");
    QTest::keyClicks(w->findChild<QLineEdit*>("txtAddress"), "12 Elm Row");
    next();
    pick("optTenant_1");
    QTest::keyClicks(w->findChild<QLineEdit*>("txtLastName"), "Brandt");
    next();
    w->findChild<DatePicker*>("dpStartDate")->SetCurrentDate(QDate(2026, 3, 1));
    next();
    next();
    ASSERT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    QApplication::processEvents();

    // The lease opened on its screen with its first rent due.
    const QList<frmLease*> screens = windows<frmLease>();
    ASSERT_EQ(1, screens.size());
    EXPECT_EQ("Contracted", text(screens.first(), "txtStatus"));
    EXPECT_EQ("750.00", text(screens.first(), "txtRentDue")) << "the rent of 03/01 and its late fee after five days";

    window->SetSelectedDb(dbType::Lease);
    ASSERT_EQ(2, window->Grid()->Rows());
    const QString row = gridRow(1).join("|");
    EXPECT_TRUE(row.contains("Brandt")) << row.toStdString();
    EXPECT_TRUE(row.contains("700.00") || row.contains("750.00")) << row.toStdString();
    window->SetSelectedDb(dbType::Unit);
    ASSERT_EQ(2, window->Grid()->Rows());
    EXPECT_TRUE(gridRow(1).join("|").contains("12 Elm Row")) << gridRow(1).join("|").toStdString();
    window->SetSelectedDb(dbType::Tenant);
    ASSERT_EQ(2, window->Grid()->Rows());
}

TEST_F(LeaseMainWindow, TheLeaseViewAddsAndEditsLeases)
{
    window->SetSelectedDb(dbType::Lease);
    ASSERT_TRUE(menu("mnuAdd")->isEnabled());
    menu("mnuAdd")->trigger();
    ASSERT_EQ(1, windows<frmLease>().size());
    EXPECT_EQ(0, windows<frmLease>().first()->RecordId());
    delete windows<frmLease>().first();

    const int building = insertRow("Building", "IdBuilding", {{"Address", "4 Pier Lane"}});
    const int id = addLease({{"IdUnit", insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}, {"Rent", 900}})},
                             {"IdTenant", insertRow("Tenant", "IdTenant", {{"LastName", "Ortiz"}})}});
    // As a save elsewhere tells the open views.
    BroadcastNotifyUpdate(dbType::Lease, 1, 0);
    QApplication::processEvents();
    ASSERT_EQ(2, window->Grid()->Rows());
    window->Grid()->SetRow(1);
    ASSERT_TRUE(menu("mnuEdit")->isEnabled()) << gridRow(1).join("|").toStdString();
    menu("mnuEdit")->trigger();
    ASSERT_EQ(1, windows<frmLease>().size());
    EXPECT_EQ(id, windows<frmLease>().first()->RecordId());
}

} // namespace
