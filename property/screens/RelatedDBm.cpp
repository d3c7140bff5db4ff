#include "RelatedDBm.h"

#include "FlexGrid.h"
#include "GridRoutines.h"
#include "RelatedQueries.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

RelatedDBm::RelatedDBm(QWidget* parent) : RelatedPanel(parent)
{
    setObjectName(QStringLiteral("ucRelatedDB"));
    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    m_tab1->setExpanding(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ButtonBand());
    layout->addWidget(m_tab1);
    layout->addWidget(Grid(), 1);
    connect(m_tab1, &QTabBar::currentChanged, this, &RelatedDBm::tabChosen);
    buildTabs();
}

void RelatedDBm::SetId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    buildTabs();
    loadGrid();
}

void RelatedDBm::SetdbType(int type)
{
    if (type == m_dbType)
        return;
    m_dbType = type;
    buildTabs();
    loadGrid();
}

void RelatedDBm::Refresh()
{
    loadGrid();
}

void RelatedDBm::buildTabs()
{
    const QList<RelatedTab> tabs = RelatedTabsOf(m_dbType);
    {
        m_building = true;
        const QSignalBlocker quiet(m_tab1);
        while (m_tab1->count() > 0)
            m_tab1->removeTab(0);
        if (tabs.isEmpty()) {
            m_tab1->addTab(QStringLiteral("No DB type selected"));
        } else {
            for (const RelatedTab& tab : tabs)
                m_tab1->addTab(tab.caption);
            m_childKind = tabs.first().childKind;
            ClearSelection();
        }
        m_tab1->setCurrentIndex(0);
        m_building = false;
    }
    UpdateButtons();
}

void RelatedDBm::tabChosen(int index)
{
    if (m_building || index < 0)
        return;
    if (const int kind = RelatedKindOfCaption(m_tab1->tabText(index)); kind != 0) {
        m_childKind = kind;
        ClearSelection();
    }
    UpdateButtons();
    loadGrid();
}

void RelatedDBm::loadGrid()
{
    const RelatedStatement statement = RelatedTabStatement(m_childKind);
    if (!statement.isValid())
        return;
    Grid()->setProperty("Tag", statement.gridTag);
    if (LoadGrid(statement.sql, m_id))
        FitGridColumnsByLength(Grid(), 1, 0);
}
