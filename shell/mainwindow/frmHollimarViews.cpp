// The main window's views: switching, the lists, the statement, filling and sorting the grid,
// the selection and the change notices.
#include "frmHollimar.h"

#include "AlertsPanel.h"
#include "Broadcast.h"
#include "Clock.h"
#include "ComboRoutines.h"
#include "Configuration.h"
#include "Database.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "GridRoutines.h"
#include "Preferences.h"
#include "RecordDispatcher.h"
#include "RecordTypes.h"
#include "Registry.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "WriteWatch.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <utility>

namespace {
const QString kAll = QStringLiteral("All");
const QString kAsc = QStringLiteral("ASC");
const QString kDesc = QStringLiteral("DESC");
// Past this many rows written a reload is quicker than placing them one by one.
constexpr int kRowsByRow = 100;

QString viewKey(const char* name)
{
    return RegKey::Hollimar + QStringLiteral("\\") + QLatin1String(name);
}

// Light yellow and light red status cells, as &HBBGGRR.
const QColor kDue = ColorFromBgr(0x80FFFF);
const QColor kLate = ColorFromBgr(0x8080FF);

void setAction(QWidget* window, const char* name, bool enabled)
{
    if (auto* action = window->findChild<QAction*>(QLatin1String(name)))
        action->setEnabled(enabled);
}

void showAction(QWidget* window, const char* name, bool visible)
{
    if (auto* action = window->findChild<QAction*>(QLatin1String(name)))
        action->setVisible(visible);
}

void addItem(QComboBox* list, const QString& text, int value)
{
    list->addItem(text, value);
}
} // namespace

void frmHollimar::Setup()
{
    m_busy = true;
    qApp->installEventFilter(this);
    LoadViewLists();
    SetSelectedDb(dbType::Alert);
    show();
    repaint();
    m_tmr->start();
    m_busy = false;
}

void frmHollimar::LoadViewLists()
{
    showAction(this, "mnuRestoreTransCategories", ExpertMode);
    m_showHidden = false;
    m_chkShowHidden->setChecked(false);
    SetGridStyle(m_grd);

    m_cboDays->clear();
    for (const auto& [text, days] : DayRanges())
        addItem(m_cboDays, text, days);
    m_cboDays->setCurrentIndex(DefaultDayRangeIndex);
    m_daysIndex = DefaultDayRangeIndex;

    m_cboFilter->clear();
    for (const QString& kind : FilterKinds())
        addItem(m_cboFilter, kind, 0);
    m_cboFilter->setCurrentIndex(0);
    m_filterIndex = 0;

    m_cboFilterItem->clear();
    addItem(m_cboFilterItem, kAll, 0);
    m_cboFilterItem->setCurrentIndex(0);
    m_filterItemIndex = 0;

    m_alerts->Refresh();
}

void frmHollimar::storeViewSettings()
{
    const QString tag = m_grd->property("Tag").toString();
    if (tag.isEmpty())
        return;
    RegSetString(viewKey("ViewInfo"), tag, m_cboView->currentText());
    RegSetString(viewKey("SortOrder"), tag, m_sortOrder);
    RegSetString(viewKey("PrevOrder"), tag, m_prevOrder);
    RegSetString(viewKey("SortField"), tag, m_sortField);
    RegSetString(viewKey("PrevField"), tag, m_prevField);
    SaveGridColumns(m_grd);
}

void frmHollimar::loadViewSettings(QString& status)
{
    const QString tag = m_grd->property("Tag").toString();
    status = RegGetString(viewKey("ViewInfo"), tag, kAll);
    m_sortOrder = RegGetString(viewKey("SortOrder"), tag, kAsc);
    m_prevOrder = RegGetString(viewKey("PrevOrder"), tag, kAsc);
    m_sortField = RegGetString(viewKey("SortField"), tag, QString());
    m_prevField = RegGetString(viewKey("PrevField"), tag, QString());
}

void frmHollimar::SetSelectedDb(int code)
{
    if (m_currentView != dbType::Alert && m_currentView != 0)
        storeViewSettings();
    m_currentView = code;
    forgetGridRows();

    setAction(this, "mnuPrint", false);
    setAction(this, "mnuRefreshSummary", false);
    for (const char* name : {"mnuPayRent", "mnuPayMortgage", "mnuDatabaseSep", "mnuCopy"})
        showAction(this, name, false);

    const ViewDefinition* view = FindViewDefinition(code);
    if (view) {
        m_reportFormCode = view->reportFormCode;
        m_alerts->setVisible(!view->isGrid);
        m_fraGeneral->setVisible(view->isGrid && !view->isLedger);
        m_fraLedger->setVisible(view->isLedger);
        m_grd->setVisible(view->isGrid);
        if (view->isGrid)
            m_grd->setProperty("Tag", view->gridTag);
        showAction(this, "mnuPayRent", code == dbType::Lease);
        showAction(this, "mnuPayMortgage", code == dbType::Mortgage);
        showAction(this, "mnuDatabaseSep", code == dbType::Lease || code == dbType::Mortgage);
        showAction(this, "mnuCopy", code == dbType::Transaction || code == dbType::Unit);
        setAction(this, "mnuRefreshSummary", !view->isGrid);
    }
    checkViewButton();
    QCoreApplication::processEvents();

    if (!view || !view->isGrid) {
        m_selectedId = 0;
        // The record count of the grid view left says nothing about the summary.
        m_stbPanel->clear();
        Enable_EditButtons();
        return;
    }
    Setup_FilterView();
    QString status;
    loadViewSettings(status);
    const bool wasBusy = m_busy;
    m_busy = true;
    // A stored status the list no longer offers (an account type gone) falls back to "All".
    SelectByText(m_cboView, status, true, false);
    RefreshGrid();
    m_busy = wasBusy;
    QCoreApplication::processEvents();
}

void frmHollimar::checkViewButton()
{
    static const QList<QPair<int, QString>> tags = {
        {dbType::Alert, "ALERTS"},       {dbType::Account, "ACCOUNTS"},    {dbType::Transaction, "FINANCIAL"},
        {dbType::Lease, "LEASES"},       {dbType::Unit, "UNITS"},          {dbType::Tenant, "TENANTS"},
        {dbType::Mortgage, "MORTGAGES"}, {dbType::WorkOrder, "WORKORDERS"}};
    for (const auto& [code, tag] : tags) {
        if (code == m_currentView) {
            if (auto* action = findChild<QAction*>(QStringLiteral("tlb_") + tag))
                action->setChecked(true);
        }
    }
}

void frmHollimar::Setup_FilterView()
{
    m_cboView->clear();
    addItem(m_cboView, kAll, 0);
    const ViewDefinition* view = FindViewDefinition(m_currentView);
    if (!view)
        return;
    for (const QString& status : view->statuses)
        addItem(m_cboView, status, 0);
    if (!view->statusSql.isEmpty()) {
        RecordsetPtr rs = db_OpenRecordset(view->statusSql, {}, true);
        if (rs) {
            for (; !rs->IsEOF(); rs->MoveNext()) {
                if (!rs->field(0).isNull())
                    addItem(m_cboView, rs->field(0).toString(), 0);
            }
        }
    }
}

ViewConditions frmHollimar::conditions() const
{
    ViewConditions c;
    c.status = m_cboView->currentIndex() >= 0 ? m_cboView->currentText() : QString();
    c.showHidden = m_showHidden;
    c.days = m_cboDays->currentData().toInt();
    c.today = Clock::today();
    c.filterKind = m_cboFilter->currentText();
    c.filterItemText = m_cboFilterItem->currentText();
    c.filterItemValue = m_cboFilterItem->currentData().toInt();
    return c;
}

QString frmHollimar::BuildViewSql(bool NoIdColumn) const
{
    return ::BuildViewSql(m_currentView, conditions(), NoIdColumn);
}

void frmHollimar::RefreshGrid()
{
    const ViewDefinition* view = FindViewDefinition(m_currentView);
    if (!view || !view->isGrid)
        return;
    m_grd->SetRedraw(false);
    forgetGridRows();
    RecordsetPtr rs = db_OpenRecordset(BuildViewSql(false), {}, true);
    QString status;
    if (!rs) {
        // The view cannot be read: an empty grid, and the reason where the count would be.
        m_grd->Model()->Reset(2, 1, std::vector<QString>(2));
        status = QStringLiteral("The %1 records could not be read: %2").arg(view->typeName, db_LastError());
    } else {
        if (!m_sortField.isEmpty()) {
            QString keys = QStringLiteral("[") + m_sortField + QStringLiteral("] ") + m_sortOrder;
            if (!m_prevField.isEmpty())
                keys += QStringLiteral(", [") + m_prevField + QStringLiteral("] ") + m_prevOrder;
            rs->Sort(keys);
        }
        LoadGridFromRecordset(m_grd, *rs, true);
        keepGridRows(*rs);
        int sortedCol = -1;
        for (int col = 0; !m_sortField.isEmpty() && col < m_grd->Cols(); ++col) {
            if (m_grd->TextMatrix(0, col) == m_sortField)
                sortedCol = col;
        }
        m_grd->ShowSortArrow(sortedCol, m_sortOrder != kDesc);
        shadeStatusCells();
        status = recordCountText(rs->RecordCount());
    }
    m_stbPanel->setText(status);
    sizeColumns();
    // Sorting is the window's own, by its two keys; the id column stays out of sight.
    m_grd->SetSortOnHeaderClick(false);
    m_grd->SetRedraw(true);
    QCoreApplication::processEvents();
    m_grd->viewport()->update();
    m_selectedId = 0;
    Enable_EditButtons();
}

QString frmHollimar::recordCountText(int records) const
{
    const ViewDefinition* view = FindViewDefinition(m_currentView);
    QString status =
        QStringLiteral("Selected %1 %2 records").arg(records).arg(view ? view->typeName : QString());
    if (!m_sortField.isEmpty())
        status += QStringLiteral(" sorted by %1 [%2]").arg(m_sortField, m_sortOrder);
    return status;
}

// A view of one table follows the rows written to it one by one (see ViewRowTable); the window's
// sort keeps rows of equal keys in the order they were read, that of their rowids.
void frmHollimar::keepGridRows(Recordset& rs)
{
    const QString table = ViewRowTable(m_currentView);
    if (table.isEmpty())
        return;
    std::vector<GridRecordRows::SortKey> keys;
    if (!m_sortField.isEmpty()) {
        // Only a sort that took: one naming a field the view lacks leaves the rows as read.
        if (rs.SortText().isEmpty())
            return;
        keys.push_back({rs.fieldIndex(QStringLiteral("[") + m_sortField + u']'),
                        m_sortOrder.compare(kDesc, Qt::CaseInsensitive) == 0});
        if (!m_prevField.isEmpty())
            keys.push_back({rs.fieldIndex(QStringLiteral("[") + m_prevField + u']'),
                            m_prevOrder.compare(kDesc, Qt::CaseInsensitive) == 0});
    }
    if (!m_gridRows.Capture(m_grd, rs, 1, std::move(keys)))
        return;
    m_loadedConditions = conditions();
    m_viewWrites = std::make_unique<RowWriteWatch>(DbConnection(), QStringList{table}, kRowsByRow);
}

void frmHollimar::forgetGridRows()
{
    m_gridRows.Forget();
    m_viewWrites.reset();
}

bool frmHollimar::updateGridRows()
{
    if (!m_gridRows.IsKept() || !m_viewWrites || !m_viewWrites->IsComplete())
        return false;
    const ViewConditions now = conditions();
    std::vector<int64_t> rowids = m_viewWrites->Rowids();
    if (::BuildViewSql(m_currentView, now, false) !=
        ::BuildViewSql(m_currentView, m_loadedConditions, false)) {
        // Only the day may have moved on: the rows between the first day shown and the new one.
        const auto moved = ViewRowsOfMovedDays(m_currentView, m_loadedConditions, now, kRowsByRow);
        if (!moved)
            return false;
        rowids.insert(rowids.end(), moved->begin(), moved->end());
    }
    if (rowids.size() > size_t(kRowsByRow))
        return false;
    if (!rowids.empty()) {
        RecordsetPtr changed = OpenViewRows(m_currentView, now, rowids);
        // No redraw switched off and on here: switching it on repaints the whole grid, where the
        // grid itself repaints only the rows that show.
        const std::vector<int> widest = m_gridRows.Widest();
        if (!changed || !m_gridRows.Apply(m_grd, *changed, rowids))
            return false;
        m_stbPanel->setText(recordCountText(m_gridRows.RecordCount()));
        if (m_gridRows.Widest() != widest)
            sizeColumns();
    }
    m_loadedConditions = now;
    m_viewWrites->Restart();
    Enable_EditButtons();
    return true;
}

void frmHollimar::shadeStatusCells()
{
    int col = -1;
    if (m_currentView == dbType::Mortgage)
        col = 6;
    else if (m_currentView == dbType::Lease)
        col = 7;
    if (col < 0)
        return;
    for (int row = 1; row < m_grd->Rows(); ++row) {
        const QString value = m_grd->TextMatrix(row, col);
        QColor colour;
        if (m_currentView == dbType::Mortgage) {
            if (value == PmtStatus::Due)
                colour = kDue;
            else if (value == PmtStatus::Late)
                colour = kLate;
        } else if (value == RentStatus::Due || value == RentStatus::Late) {
            colour = kDue;
        } else if (value == RentStatus::Warning || value == RentStatus::Eviction) {
            colour = kLate;
        }
        if (colour.isValid())
            ShadeGridRow(m_grd, col, row, colour);
    }
}

void frmHollimar::sizeColumns()
{
    if (m_grd->Cols() < 1)
        return;
    if (AutoSize != 0 && m_gridRows.IsKept()) {
        SizeGridColumnsTo(m_grd, AutoSize, m_gridRows.FirstCol(), m_gridRows.Widest());
    } else if (AutoSize != 0) {
        AutoSizeGridColumns(m_grd, this, AutoSize, 1, 0);
    } else {
        LoadGridColumns(m_grd);
    }
    m_grd->SetColWidth(0, 0);
}

void frmHollimar::onRowChanged(int gridRow)
{
    const QString text = gridRow >= m_grd->FixedRows() ? m_grd->TextMatrix(gridRow, 0).trimmed() : QString();
    bool ok = false;
    const double value = text.toDouble(&ok);
    m_selectedId = ok ? int(std::nearbyint(value)) : 0;
    Enable_EditButtons();
}

void frmHollimar::onHeaderClicked(int col)
{
    const QString field = m_grd->TextMatrix(0, col);
    if (field.isEmpty())
        return;
    if (field != m_sortField) {
        m_prevField = m_sortField;
        m_prevOrder = m_sortOrder;
        m_sortField = field;
    } else {
        m_sortOrder = m_sortOrder == kAsc ? kDesc : kAsc;
    }
    RefreshGrid();
}

void frmHollimar::onDaysPicked(int index)
{
    if (m_busy || index == m_daysIndex)
        return;
    m_daysIndex = index;
    RefreshGrid();
}

void frmHollimar::onFilterItemPicked(int index)
{
    if (m_busy || index == m_filterItemIndex)
        return;
    m_filterItemIndex = index;
    RefreshGrid();
}

void frmHollimar::onViewPicked(int)
{
    if (!m_busy)
        RefreshGrid();
}

void frmHollimar::onShowHiddenClicked()
{
    m_showHidden = m_chkShowHidden->isChecked();
    RefreshGrid();
}

void frmHollimar::onFilterPicked(int index)
{
    if (m_busy || index == m_filterIndex)
        return;
    const QString sql = FilterItemSql(m_cboFilter->itemText(index));
    m_cboFilterItem->clear();
    addItem(m_cboFilterItem, kAll, 0);
    if (!sql.isEmpty()) {
        RecordsetPtr rs = db_OpenRecordset(sql, {}, true);
        if (rs) {
            for (; !rs->IsEOF(); rs->MoveNext()) {
                if (!rs->field("Description").isNull())
                    addItem(m_cboFilterItem, rs->field("Description").toString(), rs->field("ID").toInt());
            }
        }
    }
    m_busy = true;
    m_cboFilterItem->setCurrentIndex(0);
    m_filterItemIndex = 0;
    m_busy = false;
    m_filterIndex = index;
    RefreshGrid();
}

void frmHollimar::NotifyUpdate(int code, int, int)
{
    if (code == m_currentView) {
        if (IsDeliveringNoticeBatch())
            m_reloadAfterBatch = true;
        else
            RefreshGrid();
    }
    if (code == dbType::Configuration)
        setCaption();
}

void frmHollimar::NotifyBatchEnd()
{
    if (std::exchange(m_reloadAfterBatch, false) && !updateGridRows())
        RefreshGrid();
}

void frmHollimar::Enable_EditButtons()
{
    const ViewDefinition* view = FindViewDefinition(m_currentView);
    const bool gridView = view && view->isGrid;
    const bool selected = gridView && m_selectedId > 0;
    const bool canOpen = gridView && CanOpenRecordEditor(m_currentView);
    const ReportServices& reports = Reports();

    setAction(this, "mnuAdd", canOpen);
    setAction(this, "tlb_ADD", canOpen);
    setAction(this, "mnuPrintGrid", gridView && bool(reports.runReport));
    setAction(this, "mnuEdit", selected && canOpen);
    setAction(this, "tlb_EDIT", selected && canOpen);
    setAction(this, "mnuCopy", selected && canOpen);
    setAction(this, "mnuDelete", selected);
    setAction(this, "tlb_DELETE", selected);
    setAction(this, "mnuPrint", selected && bool(reports.runReportFor));
    setAction(this, "mnuPayRent", selected && HasScreen(QStringLiteral("frmRentPayment")));
    setAction(this, "mnuPayMortgage", selected && HasScreen(QStringLiteral("frmMortgagePayment")));
    for (const auto& [action, screen] : m_screenCommands)
        action->setEnabled(HasScreen(screen));
    setAction(this, "tlb_REPORTS", HasScreen(QStringLiteral("frmReports")));
}
