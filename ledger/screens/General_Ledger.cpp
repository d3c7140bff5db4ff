#include "General_Ledger.h"

#include "Clock.h"
#include "ColumnRule.h"
#include "ComboRoutines.h"
#include "ControlTags.h"
#include "Database.h"
#include "Deletion.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Preferences.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "frmTransaction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The owner id of a view whose owner is not saved yet: no row has it, so the view lists nothing.
constexpr int kNoOwner = -1;

const struct {
    const char* text;
    int days;
} kPeriods[] = {{"Last 30 days", 30}, {"Last 60 days", 60},   {"Last 90 days", 90}, {"Last 180 days", 180},
                {"Last Year", 365},   {"Last 2 Years", 731}, {"All", 0}};
constexpr int kStartPeriod = 3;

const QString kPartySelect = QStringLiteral("SELECT IdTransaction, DateValue(DateEffective) AS [Effective Date], "
                                            "DebitDesc AS [From], CreditDesc AS [To], "
                                            "Amount, TaxCategory AS [Category], Description "
                                            "FROM Transactions WHERE ");
} // namespace

General_Ledger::General_Ledger(QWidget* parent) : HostedPanel(parent)
{
    setObjectName(QStringLiteral("ucLedger"));
    auto* shp = new QFrame(this);
    shp->setObjectName(QStringLiteral("shp"));
    shp->setFrameShape(QFrame::StyledPanel);
    shp->setAutoFillBackground(true);
    const auto button = [shp](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), shp);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_cmdAdd = button("cmdAdd", "&Add");
    m_cmdEdit = button("cmdEdit", "&Edit");
    // The host's Documents menu takes D.
    m_cmdDelete = button("cmdDelete", "Dele&te");
    m_lblView = new QLabel(QStringLiteral("View:"), shp);
    m_lblView->setObjectName(QStringLiteral("lblView"));
    m_optBuilding = new QRadioButton(QStringLiteral("Building"), shp);
    m_optBuilding->setObjectName(QStringLiteral("optView_0"));
    m_optUnit = new QRadioButton(QStringLiteral("Unit"), shp);
    m_optUnit->setObjectName(QStringLiteral("optView_1"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_optBuilding, 0);
    group->addButton(m_optUnit, 1);
    auto* lblDays = new QLabel(QStringLiteral("Display"), shp);
    lblDays->setObjectName(QStringLiteral("lblDays"));
    m_cboDays = new QComboBox(shp);
    m_cboDays->setObjectName(QStringLiteral("cboDays"));
    for (const auto& period : kPeriods)
        m_cboDays->addItem(QString::fromLatin1(period.text), period.days);
    m_cboDays->setCurrentIndex(kStartPeriod);

    auto* band = new QHBoxLayout(shp);
    band->setContentsMargins(4, 2, 4, 2);
    band->addWidget(m_cmdAdd);
    band->addWidget(m_cmdEdit);
    band->addWidget(m_cmdDelete);
    band->addStretch(1);
    band->addWidget(m_lblView);
    band->addWidget(m_optBuilding);
    band->addWidget(m_optUnit);
    band->addSpacing(12);
    band->addWidget(lblDays);
    band->addWidget(m_cboDays);

    m_grdDb = new FlexGrid(this);
    m_grdDb->setObjectName(QStringLiteral("grdDb"));
    SetGridStyle(m_grdDb);
    m_grdDb->SetSelectRows(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(shp);
    layout->addWidget(m_grdDb, 1);

    m_optUnit->setChecked(true);
    m_lblView->hide();
    m_optBuilding->hide();
    m_optUnit->hide();
    for (QPushButton* b : {m_cmdAdd, m_cmdEdit, m_cmdDelete})
        b->setEnabled(false);

    connect(m_cmdAdd, &QPushButton::clicked, this, &General_Ledger::cmdAdd_Click);
    connect(m_cmdEdit, &QPushButton::clicked, this, &General_Ledger::cmdEdit_Click);
    connect(m_cmdDelete, &QPushButton::clicked, this, &General_Ledger::cmdDelete_Click);
    connect(m_grdDb, &QAbstractItemView::doubleClicked, this, &General_Ledger::cmdEdit_Click);
    connect(m_cboDays, &QComboBox::activated, this, &General_Ledger::Refresh);
    connect(group, &QButtonGroup::idClicked, this, &General_Ledger::Refresh);
    connect(m_grdDb, &FlexGrid::SelectedRowChanged, this, &General_Ledger::rowChanged);
}

void General_Ledger::setDbType(int type)
{
    m_dbType = type;
    const bool buildingView = type == dbType::Unit;
    m_lblView->setVisible(buildingView);
    m_optBuilding->setVisible(buildingView);
    m_optUnit->setVisible(buildingView);
}

void General_Ledger::setId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    Refresh();
}

void General_Ledger::setIdBuilding(int id)
{
    if (id == m_idBuilding)
        return;
    m_idBuilding = id;
    Refresh();
}

void General_Ledger::SetRecord(int type, int id)
{
    // The host reloads with Refresh; the properties' own reloads are for hosts that set them alone.
    if (type == dbType::Building) {
        setDbType(dbType::Unit);
        m_idBuilding = id;
    } else {
        setDbType(type);
        m_id = id;
    }
}

void General_Ledger::NotifyUpdate(int type, int, int)
{
    if (type == dbType::Transaction)
        Refresh();
}

void General_Ledger::Refresh()
{
    if (m_dbType == 0)
        return;
    const bool hasOwner = m_id != 0;
    for (QPushButton* b : {m_cmdAdd, m_cmdEdit, m_cmdDelete})
        b->setEnabled(hasOwner);
    const int owner = hasOwner ? m_id : kNoOwner;
    if (m_loaded && AutoSize == 0)
        SaveGridColumns(m_grdDb);

    const int days = m_cboDays->currentData().toInt();
    QString period;
    const QString since = db_SqlDate(Clock::today().addDays(-days));
    if (days > 0)
        period = QStringLiteral("AND (DateValue(DateEffective) >= ?) ");

    QString sql;
    DbParams params;
    const auto withPeriod = [&] {
        if (days > 0)
            params.push_back(since);
    };
    switch (m_dbType) {
    case dbType::Account:
        SetTag(m_grdDb, QStringLiteral("ucLedger.Account"));
        sql = QStringLiteral("SELECT IdTransaction, DateValue(DateEffective) AS [Effective Date], "
                             "TaxCategory AS [Category], DebitDesc AS [Party], Amount "
                             "FROM Transactions WHERE (CreditId = ?) ") +
              period +
              QStringLiteral("UNION SELECT IdTransaction, DateValue(DateEffective) AS [Effective Date], "
                             "TaxCategory AS [Category], CreditDesc AS [Party], -1 * Amount "
                             "FROM Transactions WHERE (DebitId = ?) ") +
              period;
        params.push_back(owner);
        withPeriod();
        params.push_back(owner);
        withPeriod();
        break;
    case dbType::Tenant:
        SetTag(m_grdDb, QStringLiteral("ucLedger.Tenant"));
        sql = kPartySelect + QStringLiteral("(IdTenant = ?) ") + period;
        params.push_back(owner);
        withPeriod();
        break;
    case dbType::Unit:
        SetTag(m_grdDb, QStringLiteral("ucLedger.Unit"));
        // A building or unit not saved yet (id 0) has no rows: the unit-less rows of no building
        // are nobody's ledger.
        if (m_optBuilding->isChecked()) {
            sql = kPartySelect + QStringLiteral("(IdBuilding = ?) AND (IdUnit = 0) ") + period;
            params.push_back(m_idBuilding != 0 ? m_idBuilding : kNoOwner);
        } else {
            sql = kPartySelect + QStringLiteral("(IdUnit = ?) ") + period;
            params.push_back(owner);
        }
        withPeriod();
        break;
    default:
        return;
    }
    sql += QStringLiteral(" ORDER BY 2 DESC");
    RecordsetPtr rs = db_OpenRecordset(sql, params);
    if (!rs)
        return;
    m_grdDb->SetRedraw(false);
    LoadGridFromRecordset(m_grdDb, *rs, true);
    if (AutoSize != 0) {
        FitGridColumnsByLength(m_grdDb, 1, 0);
    } else {
        LoadGridColumns(m_grdDb);
        m_grdDb->SetColWidth(0, 0);
    }
    m_grdDb->SetRedraw(true);
    m_selectedId = 0;
    m_loaded = true;
}

void General_Ledger::resizeEvent(QResizeEvent* event)
{
    HostedPanel::resizeEvent(event);
    // Stored widths give way to the fitted shares, which then follow the grid's width themselves.
    if (m_loaded && !HasColumnRule(m_grdDb))
        FitGridColumnsByLength(m_grdDb, 1, 0);
}

void General_Ledger::rowChanged()
{
    const int row = m_grdDb->SelectedRow();
    m_selectedId = row >= m_grdDb->FixedRows() && row < m_grdDb->Rows() ? m_grdDb->TextMatrix(row, 0).toInt() : 0;
}

void General_Ledger::cmdEdit_Click()
{
    if (m_selectedId != 0)
        OpenRecordEditor(dbType::Transaction, m_selectedId, 0, 0, 0);
}

void General_Ledger::cmdDelete_Click()
{
    if (m_selectedId != 0)
        db_DeleteRecord(dbType::Transaction, m_selectedId, true, false);
}

void General_Ledger::cmdAdd_Click()
{
    frmTransaction::Presets p;
    p.FromType = dbType::Account;
    p.ToType = dbType::Account;
    if (m_dbType == dbType::Tenant)
        p.IdTenant = m_id;
    if (m_dbType == dbType::Unit) {
        p.IdBuilding = m_idBuilding;
        if (m_optUnit->isChecked())
            p.IdUnit = m_id;
    }
    (new frmTransaction)->Setup(0, p);
}
