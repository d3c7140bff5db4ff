#include "FlexGrid.h"

#include "Twips.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    verticalHeader()->hide();
    // Fixed row heights: sizing rows to their contents would visit every row of a long list.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetAllowUserResizing(0);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &FlexGrid::headerClicked);
    // After the view's own handlers (connected by setModel), so the selection is already up to date;
    // a reset clears the selection without a signal of its own.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FlexGrid::noteSelectedRow);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::noteSelectedRow);
    connect(m_model, &QAbstractItemModel::modelReset, this, &FlexGrid::noteSelectedRow);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FlexGrid::noteSelectedRow);
    // When the selected row goes the view makes a neighbour current without selecting it; like the
    // focus's current cell, that would only be taken for a choice, and the next arrow key would
    // start from it.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (SelectedRow() < 0 && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        noteSelectedRow();
    });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &FlexGrid::noteSelectedRow);
}

int FlexGrid::SelectedRow() const
{
    const QItemSelectionModel* selection = selectionModel();
    const QModelIndex current = currentIndex();
    if (!selection || !current.isValid() || !selection->isSelected(current))
        return -1;
    for (const QItemSelectionRange& range : selection->selection()) {
        if (range.top() != current.row() || range.bottom() != current.row())
            return -1;
    }
    return current.row() + FixedRows();
}

void FlexGrid::noteSelectedRow()
{
    const int row = SelectedRow();
    if (row != m_selectedRow) {
        m_selectedRow = row;
        emit SelectedRowChanged(row);
    }
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    // The view makes its first cell current when it gets the focus without one; that cell would be
    // taken for the user's choice. Without it the first arrow key selects the first row.
    const bool hadCurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void FlexGrid::SetFixedRows(int fixedRows)
{
    m_model->SetFixedRows(fixedRows);
    horizontalHeader()->setVisible(m_model->FixedRows() > 0);
}

int FlexGrid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + FixedRows() : -1;
}

int FlexGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void FlexGrid::SetRow(int row)
{
    const int col = std::max(Col(), 0);
    setCurrentIndex(m_model->index(row - FixedRows(), col));
}

void FlexGrid::SetCol(int col)
{
    const int row = std::max(Row(), FixedRows());
    setCurrentIndex(m_model->index(row - FixedRows(), col));
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols() || isColumnHidden(col))
        return 0;
    return PixelsToTwipsX(columnWidth(col), this);
}

void FlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, TwipsToPixelsX(twips, this));
}

Qt::Alignment FlexGrid::alignmentOfCode(int code)
{
    if (code == 9)
        return Qt::Alignment();
    static const Qt::Alignment vertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    static const Qt::Alignment horizontal[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return horizontal[code / 3] | vertical[code % 3];
}

int FlexGrid::codeOfAlignment(Qt::Alignment alignment)
{
    if (alignment == Qt::Alignment())
        return 9;
    const int h = alignment & Qt::AlignRight ? 2 : (alignment & Qt::AlignHCenter ? 1 : 0);
    const int v = alignment & Qt::AlignBottom ? 2 : (alignment & Qt::AlignTop ? 0 : 1);
    return h * 3 + v;
}

int FlexGrid::ColAlignment(int col) const
{
    return codeOfAlignment(m_model->ColAlignment(col));
}

void FlexGrid::SetColAlignment(int col, int code)
{
    m_model->SetColAlignment(col, alignmentOfCode(code));
}

int FlexGrid::ColAlignmentFixed(int col) const
{
    return codeOfAlignment(m_model->ColAlignmentFixed(col));
}

void FlexGrid::SetColAlignmentFixed(int col, int code)
{
    m_model->SetColAlignmentFixed(col, alignmentOfCode(code));
}

void FlexGrid::SetRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
}

int FlexGrid::WidthTwips() const
{
    return PixelsToTwipsX(viewport()->width(), this);
}

void FlexGrid::SetAllowUserResizing(int mode)
{
    m_allowUserResizing = mode;
    horizontalHeader()->setSectionResizeMode(mode > 0 ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void FlexGrid::SetAllowBigSelection(bool on)
{
    m_allowBigSelection = on;
    // The table view selects a column when its header is pressed; that is the big selection.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, &QTableView::selectColumn);
    if (on)
        connect(horizontalHeader(), &QHeaderView::sectionPressed, this, &QTableView::selectColumn);
}

void FlexGrid::SetSelectRows(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QFont FlexGrid::FontFixed() const
{
    return horizontalHeader()->font();
}

void FlexGrid::SetFontFixed(const QFont& f)
{
    horizontalHeader()->setFont(f);
}

void FlexGrid::headerClicked(int section)
{
    if (m_sortOnHeaderClick) {
        m_sortedAscending = section == m_sortedColumn ? !m_sortedAscending : true;
        m_sortedColumn = section;
        Sort(section, m_sortedAscending);
        ShowSortArrow(section, m_sortedAscending);
    }
}

void FlexGrid::ShowSortArrow(int col, bool ascending)
{
    QHeaderView* header = horizontalHeader();
    header->setSortIndicatorShown(col >= 0);
    header->setSortIndicator(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
