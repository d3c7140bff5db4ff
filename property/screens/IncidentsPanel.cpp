#include "IncidentsPanel.h"

#include "RecordTypes.h"
#include "RelatedDBs.h"

#include <QVBoxLayout>

IncidentsPanel::IncidentsPanel(QWidget* parent) : HostedPanel(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new RelatedDBs(this);
    layout->addWidget(m_list);
    m_list->SetdbType(dbType::Incident);
}

void IncidentsPanel::SetRecord(int, int id)
{
    m_list->SetId(id);
}

void IncidentsPanel::Refresh()
{
    m_list->Refresh();
}
