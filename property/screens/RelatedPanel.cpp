#include "RelatedPanel.h"

#include "Database.h"
#include "Deletion.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "RecordDispatcher.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>

RelatedPanel::RelatedPanel(QWidget* parent) : QWidget(parent)
{
    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("fraButtons"));
    auto* band = new QHBoxLayout(m_band);
    band->setContentsMargins(0, 0, 0, 0);
    const auto button = [this, band](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, m_band);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        band->addWidget(b);
        return b;
    };
    m_cmdAdd = button("cmdAdd", QStringLiteral("&Add"));
    m_cmdEdit = button("cmdEdit", QStringLiteral("&Edit"));
    m_cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    band->addStretch(1);
    m_cmdAdd->setEnabled(false);

    m_grd = new FlexGrid(this);
    m_grd->setObjectName(QStringLiteral("grd"));
    SetGridStyle(m_grd);
    m_grd->SetSelectRows(true);

    connect(m_cmdAdd, &QPushButton::clicked, this, &RelatedPanel::AddRecord);
    connect(m_cmdEdit, &QPushButton::clicked, this, &RelatedPanel::EditRecord);
    connect(m_cmdDelete, &QPushButton::clicked, this, &RelatedPanel::DeleteRecord);
    // The highlighted row only: a reload, or a current cell made by the focus, selects nothing.
    connect(m_grd, &FlexGrid::SelectedRowChanged, this, &RelatedPanel::rowChanged);
    connect(m_grd, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_cmdEdit->isEnabled())
            EditRecord();
    });
}

void RelatedPanel::rowChanged(int gridRow)
{
    m_selectedId = gridRow >= m_grd->FixedRows() && gridRow < m_grd->Rows()
                       ? m_grd->TextMatrix(gridRow, 0).trimmed().toInt()
                       : 0;
}

bool RelatedPanel::LoadGrid(const QString& sql, int hostId)
{
    RecordsetPtr rs = db_OpenRecordset(sql, {hostId}, true);
    if (!rs)
        return false;
    m_grd->SetRedraw(false);
    LoadGridFromRecordset(m_grd, *rs, true);
    m_grd->SetRedraw(true);
    db_CloseRecordset(rs);
    return true;
}

void RelatedPanel::UpdateButtons()
{
    const bool editorThere = CanOpenRecordEditor(ChildKind());
    m_cmdAdd->setEnabled(CanAdd() && editorThere);
    m_cmdEdit->setEnabled(editorThere);
    m_cmdDelete->setEnabled(ChildKind() != 0);
}

void RelatedPanel::AddRecord()
{
    OpenRecordEditor(ChildKind(), 0, HostId(), 0, 0);
}

void RelatedPanel::EditRecord()
{
    OpenRecordEditor(ChildKind(), m_selectedId, 0, 0, 0);
}

void RelatedPanel::DeleteRecord()
{
    // Nothing selected deletes nothing, without a question about it.
    if (m_selectedId != 0 && db_DeleteRecord(ChildKind(), m_selectedId, true, false))
        m_selectedId = 0; // the row is gone; a second Delete must not ask about it again
}
