#include "frmAutoEventList.h"

#include "ControlTags.h"
#include "Database.h"
#include "Deletion.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Preferences.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "Twips.h"
#include "WindowPositions.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

frmAutoEventList::frmAutoEventList(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmAutoEventList"));
    setWindowTitle(QStringLiteral("Automated Events"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_grdDb = new FlexGrid(this);
    m_grdDb->setObjectName(QStringLiteral("grdDb"));
    auto* fraCmd = new QWidget(this);
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    auto* buttons = new QHBoxLayout(fraCmd);
    const char* tags[] = {"NEW", "EDIT", "DELETE", "CLOSE"};
    const char* captions[] = {"&New", "&Edit", "&Delete", "&Close"};
    for (int i = 0; i < 4; ++i) {
        m_cmdAction[i] = new QPushButton(QString::fromLatin1(captions[i]), fraCmd);
        m_cmdAction[i]->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), i));
        SetTag(m_cmdAction[i], QString::fromLatin1(tags[i]));
        const QString tag = QString::fromLatin1(tags[i]);
        connect(m_cmdAction[i], &QPushButton::clicked, this, [this, tag] { cmdAction_Click(tag); });
        if (i == 3)
            buttons->addStretch();
        buttons->addWidget(m_cmdAction[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grdDb, 1);
    layout->addWidget(fraCmd);
    SetLeastSize(this, 5730, 2500);
    resize(TwipsToPixelsX(7000, this), TwipsToPixelsY(4200, this));

    RestoreFormPosition(this);
    SetGridStyle(m_grdDb);
    m_grdDb->SetSelectRows(true);
    connect(m_grdDb, &QAbstractItemView::doubleClicked, this, &frmAutoEventList::editSelected);
    connect(m_grdDb, &FlexGrid::SelectedRowChanged, this, &frmAutoEventList::currentRowChanged);
    UpdateGrid();
}

void frmAutoEventList::UpdateGrid()
{
    if (!m_firstLoad && AutoSize == 0)
        SaveGridColumns(m_grdDb);
    m_firstLoad = false;
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT IdAutoEvent, Description, Enabled, LastRun AS [Last Ran] "
                       "FROM AutoEvent WHERE EventType = 1 "
                       "UNION "
                       "SELECT IdAutoEvent, Description, Enabled, 'n/a' AS [Last Ran] "
                       "FROM AutoEvent WHERE EventType = 2 "));
    m_grdDb->SetRedraw(false);
    if (rs)
        LoadGridFromRecordset(m_grdDb, *rs);
    if (AutoSize != 0) {
        AutoSizeGridColumns(m_grdDb, this, AutoSize, 1, 0);
    } else {
        LoadGridColumns(m_grdDb);
        m_grdDb->SetColWidth(0, 0);
    }
    m_grdDb->SetRedraw(true);
    m_grdDb->clearSelection();
    m_selectedId = 0;
}

void frmAutoEventList::currentRowChanged()
{
    const int row = m_grdDb->SelectedRow();
    m_selectedId = row >= m_grdDb->FixedRows() ? m_grdDb->TextMatrix(row, 0).toInt() : 0;
}

void frmAutoEventList::NotifyUpdate(int dbType, int, int)
{
    if (dbType == dbType::AutoEvent)
        UpdateGrid();
}

void frmAutoEventList::editSelected()
{
    if (m_selectedId != 0)
        OpenRecordEditor(dbType::AutoEvent, m_selectedId, 0, 0, 0);
}

void frmAutoEventList::cmdAction_Click(const QString& tag)
{
    if (tag == QLatin1String("NEW")) {
        OpenRecordEditor(dbType::AutoEvent, 0, 0, 0, 0);
    } else if (tag == QLatin1String("EDIT")) {
        editSelected();
    } else if (tag == QLatin1String("DELETE")) {
        if (m_selectedId != 0)
            db_DeleteRecord(dbType::AutoEvent, m_selectedId, true, false);
    } else if (tag == QLatin1String("CLOSE")) {
        close();
    }
}

void frmAutoEventList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (AutoSize == 1 && !isMinimized())
        AutoSizeGridColumns(m_grdDb, this, 1, 1, 0);
}

void frmAutoEventList::closeEvent(QCloseEvent* event)
{
    SaveGridColumns(m_grdDb);
    SaveFormPosition(this);
    event->accept();
}
