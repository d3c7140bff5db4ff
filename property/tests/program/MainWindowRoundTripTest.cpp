// The main program's way into the building editor: a building with two units added from the
// units view, closed, and opened again from the list and from the database explorer.
#include "../widgets/PropertyTestBed.h"

#include "FlexGrid.h"
#include "frmBuilding.h"
#include "frmDBExplorer.h"
#include "frmHollimar.h"

#include <QAction>
#include <QTreeWidget>

namespace {
class MainWindowRoundTrip : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        main = new frmHollimar;
        main->Setup();
        main->SetSelectedDb(29);
    }
    void trigger(const QString& name)
    {
        auto* a = main->findChild<QAction*>(name);
        ASSERT_TRUE(a) << name.toStdString();
        ASSERT_TRUE(a->isEnabled()) << name.toStdString();
        a->trigger();
    }
    frmHollimar* main = nullptr;
};

TEST_F(MainWindowRoundTrip, ABuildingWithTwoUnitsIsAddedClosedAndOpenedAgain)
{
    ASSERT_EQ(main->CurrentView(), 29);
    trigger("mnuAdd");
    frmBuilding* screen = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(screen);
    type(screen, "txtAddress", "21 Lantern Row");
    type(screen, "txtUnit", "1");
    click(screen, "cmdAction_2");
    ASSERT_NE(screen->IdBuilding(), 0);
    answers = {PromptAnswer::Yes}; // convert to a multi-unit building
    screen->findChild<QAction*>("mnuAddUnit")->trigger();
    screen->findChild<QAction*>("mnuAddUnit")->trigger();
    type(screen, "txtUnit", "2");
    const int building = screen->IdBuilding();
    const int second = screen->IdUnit();
    click(screen, "cmdAction_3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window<frmBuilding>("frmBuilding"));
    EXPECT_EQ(db_CountWhere("Unit", "IdBuilding = ?", {building}), 2);
    EXPECT_EQ(value("SELECT Unit FROM Unit WHERE IdUnit = ?", {second}).toString(), QStringLiteral("2"));

    // The units view lists both; Edit on the second opens it in the editor.
    FlexGrid* grid = main->Grid();
    int row = -1;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0).toInt() == second)
            row = r;
    ASSERT_GE(row, 0);
    grid->SetRow(row);
    trigger("mnuEdit");
    screen = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->IdUnit(), second);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Building: 21 Lantern Row"));
    screen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* explorer = new frmDBExplorer;
    explorer->show();
    QTreeWidgetItem* node = explorer->FindNode(QStringLiteral("b+%1").arg(building));
    ASSERT_TRUE(node);
    emit explorer->Tree()->itemDoubleClicked(node, 0);
    screen = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->IdBuilding(), building);
    EXPECT_TRUE(screen->Multi());
}
} // namespace
