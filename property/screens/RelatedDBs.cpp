#include "RelatedDBs.h"

#include "ColumnRule.h"
#include "FlexGrid.h"
#include "InventoryRecords.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "RelatedQueries.h"

#include <QVBoxLayout>

RelatedDBs::RelatedDBs(QWidget* parent) : RelatedPanel(parent)
{
    setObjectName(QStringLiteral("ucRelatedDB"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid(), 1);
    layout->addWidget(ButtonBand());
    UpdateButtons();
}

void RelatedDBs::Refresh()
{
    const RelatedStatement statement = ChildListStatement(m_dbType);
    if (!statement.isValid())
        return;
    m_share = statement.share;
    // A host not yet stored lists nothing.
    if (LoadGrid(statement.sql, m_id == 0 ? -1 : m_id))
        shareColumns();
}

void RelatedDBs::AddRecord()
{
    if (m_dbType != dbType::ServiceContract) {
        RelatedPanel::AddRecord();
        return;
    }
    // The host is the appliance: the contract's building is the appliance's, so the new contract
    // is listed here once saved.
    OpenRecordEditor(dbType::ServiceContract, 0, BuildingOfAppliance(m_id), 0, m_id);
}

void RelatedDBs::SetId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    UpdateButtons();
    Refresh();
}

void RelatedDBs::SetdbType(int type)
{
    m_dbType = type;
    UpdateButtons();
    Refresh();
}

// The id column is hidden; the others keep their shares of the grid's width as it changes.
void RelatedDBs::shareColumns()
{
    FlexGrid* grid = Grid();
    if (grid->Cols() == 0)
        return;
    // The id column hidden, the rest their shares of the grid's real width: a list filled on a
    // page not shown yet would otherwise keep the shares of a width of a few pixels.
    std::vector<double> shares{0.0};
    for (int col = 1; col < grid->Cols(); ++col)
        shares.push_back(m_share.value(col - 1, 0.0));
    ShareColumns(grid, std::move(shares));
}
