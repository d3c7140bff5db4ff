#include "Deposits.h"

#include "Broadcast.h"
#include "ColumnRule.h"
#include "Database.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "frmDeposit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

Deposits::Deposits(QWidget* parent) : HostedPanel(parent)
{
    setObjectName(QStringLiteral("ucDeposits"));
    m_tab1 = new QTabBar(this);
    m_tab1->setObjectName(QStringLiteral("tab1"));
    for (const char* caption : {"All", "Global", "Building", "Unit"})
        m_tab1->addTab(QString::fromLatin1(caption));
    m_grd = new FlexGrid(this);
    m_grd->setObjectName(QStringLiteral("grd"));
    m_grd->SetSelectRows(true);
    SetGridStyle(m_grd);
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    m_cmdAdd = button("cmdAdd", "&Add");
    m_cmdEdit = button("cmdEdit", "&Edit");
    m_cmdDelete = button("cmdDelete", "&Delete");

    auto* commands = new QHBoxLayout;
    commands->addWidget(m_cmdAdd);
    commands->addWidget(m_cmdEdit);
    commands->addWidget(m_cmdDelete);
    commands->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tab1);
    layout->addWidget(m_grd, 1);
    layout->addLayout(commands);

    m_cmdAdd->setEnabled(false);
    RefreshTabs();
    connect(m_tab1, &QTabBar::currentChanged, this, &Deposits::tab1_Click);
    connect(m_cmdAdd, &QPushButton::clicked, this, &Deposits::cmdAdd_Click);
    connect(m_cmdEdit, &QPushButton::clicked, this, &Deposits::cmdEdit_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &Deposits::cmdDelete_Click);
    connect(m_grd, &QAbstractItemView::doubleClicked, this, &Deposits::cmdEdit_Click);
    connect(m_grd, &FlexGrid::SelectedRowChanged, this, &Deposits::rowChanged);
}

void Deposits::SetIdBuilding(int id)
{
    m_idBuilding = id;
    RefreshTabs();
}

void Deposits::SetIdUnit(int id)
{
    m_idUnit = id;
    RefreshTabs();
}

void Deposits::SetRecord(int dbType, int id)
{
    if (dbType == dbType::Building)
        SetIdBuilding(id);
    else if (dbType == dbType::Unit)
        SetIdUnit(id);
}

void Deposits::Refresh() { LoadList(); }

void Deposits::NotifyUpdate(int dbType, int, int)
{
    if (dbType == dbType::Deposit)
        Refresh();
}

void Deposits::RefreshTabs()
{
    m_tab1->setTabEnabled(2, m_idBuilding != 0);
    m_tab1->setTabEnabled(3, m_idUnit != 0);
}

void Deposits::LoadList()
{
    QStringList parts;
    DbParams params;
    if (m_mode == All || m_mode == Global)
        parts << QStringLiteral("SELECT IdDeposit, Description, 'Global' AS Type, Amount FROM Deposit "
                                "WHERE (IdUnit = 0) AND (IdBuilding = 0)");
    if ((m_mode == All || m_mode == Building) && m_idBuilding != 0) {
        parts << QStringLiteral("SELECT IdDeposit, Description, 'Building' AS Type, Amount FROM Deposit "
                                "WHERE (IdBuilding = ?)");
        params.push_back(m_idBuilding);
    }
    if ((m_mode == All || m_mode == Unit) && m_idUnit != 0) {
        parts << QStringLiteral("SELECT IdDeposit, Description, 'Unit' AS Type, Amount FROM Deposit WHERE (IdUnit = ?)");
        params.push_back(m_idUnit);
    }
    m_idDeposit = 0;
    auto rs = db_OpenRecordset(parts.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY Description"),
                               params);
    if (!rs) {
        m_grd->Clear();
        return;
    }
    LoadGridFromRecordset(m_grd, *rs);
    // Description, type and amount share the grid's width; the id column is hidden.
    ShareColumns(m_grd, {0, 0.54, 0.25, 0.20});
    rowChanged();
}

void Deposits::rowChanged()
{
    const int row = m_grd->SelectedRow();
    m_idDeposit = row >= m_grd->FixedRows() && row < m_grd->Rows() ? m_grd->TextMatrix(row, 0).toInt() : 0;
}

void Deposits::tab1_Click(int index)
{
    const int mode = index + 1;
    if (mode == m_mode)
        return;
    m_mode = mode;
    m_cmdAdd->setEnabled(m_mode != All);
    LoadList();
}

void Deposits::cmdAdd_Click()
{
    frmDeposit dialog(this);
    if (m_mode == Global)
        dialog.Setup(0, 0, 0);
    else if (m_mode == Building)
        dialog.Setup(0, m_idBuilding, 0);
    else if (m_mode == Unit)
        dialog.Setup(0, 0, m_idUnit);
}

void Deposits::cmdEdit_Click()
{
    rowChanged();
    if (m_idDeposit == 0)
        return;
    frmDeposit dialog(this);
    dialog.Setup(m_idDeposit, 0, 0);
}

void Deposits::cmdDelete_Click()
{
    // The row the user sees highlighted, not one remembered from an earlier click.
    rowChanged();
    if (m_idDeposit == 0)
        return;
    if (!db_Execute(QStringLiteral("DELETE FROM Deposit WHERE IdDeposit = ?"), {m_idDeposit})) {
        ShowMessage(QStringLiteral("The deposit template could not be deleted:\r\n") + db_LastError(),
                    QStringLiteral("Whoa!"), PromptKind::Warning, this);
        return;
    }
    m_idDeposit = 0;
    BroadcastNotifyUpdate(dbType::Deposit, 1, 0);
}
