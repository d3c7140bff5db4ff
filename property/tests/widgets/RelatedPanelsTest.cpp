// The one-grid related-records panel on its own, as the tenant, work-order and appliance windows
// will host it: what it lists, in which order, and when it can add.
#include "PropertyTestBed.h"

#include "FlexGrid.h"
#include "RelatedDBm.h"
#include "RelatedDBs.h"

#include <QTabBar>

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
