// The one-grid related-records panel on its own, as the tenant, work-order and appliance windows
// will host it: what it lists, in which order, and when it can add.
#include "PropertyTestBed.h"

#include "FlexGrid.h"
#include "RelatedDBm.h"
#include "RelatedDBs.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
using RelatedPanels = PropertyTest;

QStringList column(const FlexGrid* grid, int col)
{
    QStringList texts;
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
        texts << grid->TextMatrix(row, col);
    return texts;
}

TEST_F(RelatedPanels, IncidentsAreListedNewestFirstAndOnlyAStoredHostCanAdd)
{
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}});
    for (const char* date : {"12/30/2024", "01/02/2025", "11/15/2024"})
        insertRow("Incident", "IdIncident", {{"IdTenant", tenant}, {"EntryDate", date}, {"Description", date}});
    RelatedDBs panel;
    panel.resize(600, 300);
    panel.show();
    panel.SetdbType(7);
    EXPECT_FALSE(panel.cmdAdd()->isEnabled());
    EXPECT_EQ(column(panel.Grid(), 3), QStringList({""}));
    panel.SetId(tenant);
    EXPECT_EQ(column(panel.Grid(), 1), QStringList({"01/02/2025", "12/30/2024", "11/15/2024"}));
    EXPECT_EQ(panel.Grid()->ColWidth(0), 0);
    grab(&panel, "incidents");
    // A stored tenant's incidents can be added and opened.
    EXPECT_TRUE(panel.cmdAdd()->isEnabled());
    EXPECT_TRUE(panel.cmdEdit()->isEnabled());
    // Without the incident editor the rows are listed but not opened.
    RegisterScreen("frmIncident", {});
    panel.SetdbType(7);
    EXPECT_FALSE(panel.cmdAdd()->isEnabled());
    EXPECT_FALSE(panel.cmdEdit()->isEnabled());
}

// Filled on a page not shown yet (the tenant's Incidents and Notes tab), the list's columns get
// their shares of the width the page has once shown, not of the few pixels it had when filled.
TEST_F(RelatedPanels, ColumnsFilledOnAHiddenPageTakeTheirSharesOfTheRealWidth)
{
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}});
    insertRow("Incident", "IdIncident", {{"IdTenant", tenant}, {"EntryDate", "01/02/2025"}, {"Description", "Noise"}});
    QTabWidget tabs;
    tabs.addTab(new QWidget, "General");
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* panel = new RelatedDBs(page);
    layout->addWidget(panel);
    tabs.addTab(page, "Incidents");
    tabs.resize(700, 400);
    tabs.show();
    panel->SetdbType(7);
    panel->SetId(tenant);
    tabs.setCurrentIndex(1);
    QApplication::processEvents();
    const FlexGrid* grid = panel->Grid();
    const int visible = grid->viewport()->width();
    ASSERT_GT(visible, 500);
    int used = 0;
    for (int col = 1; col < grid->Cols(); ++col)
        used += grid->columnWidth(col);
    EXPECT_GT(used, visible * 9 / 10) << "the columns fill the list";
    EXPECT_LE(used, visible) << "and end inside it";
    EXPECT_EQ(grid->ColWidth(0), 0);
}

TEST_F(RelatedPanels, ATabbedPanelWithoutAHostTypeShowsOneTab)
{
    RelatedDBm panel;
    ASSERT_EQ(panel.Tabs()->count(), 1);
    EXPECT_EQ(panel.Tabs()->tabText(0), QStringLiteral("No DB type selected"));
    EXPECT_FALSE(panel.cmdAdd()->isEnabled());
    panel.SetdbType(28);
    EXPECT_EQ(panel.Tabs()->count(), 4);
    // A new building has no id yet, so nothing can be added to it.
    EXPECT_FALSE(panel.cmdAdd()->isEnabled());
}
} // namespace
