#include "GridRecordRows.h"

#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Recordset.h"

#include <QHash>
#include <algorithm>

bool GridRecordRows::Capture(FlexGrid* grid, Recordset& rs, int firstCol)
{
    Forget();
    if (!grid || !rs.IsOpen() || rs.RecordCount() == 0 || rs.RecordCount() != grid->Rows() - grid->FixedRows())
        return false;
    std::vector<int64_t> rowids;
    rowids.reserve(size_t(rs.RecordCount()));
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const int64_t rowid = rs.RowId();
        if (rowid == 0 || (!rowids.empty() && rowid <= rowids.back()))
            return false;
        rowids.push_back(rowid);
    }
    m_rowids = std::move(rowids);
    m_firstCol = firstCol;
    m_widest = GridWidestTexts(grid, firstCol, 0);
    m_kept = true;
    return true;
}

void GridRecordRows::Forget()
{
    m_kept = false;
    m_rowids.clear();
    m_widest.clear();
}

int GridRecordRows::gridRowOf(int64_t rowid) const
{
    const auto it = std::lower_bound(m_rowids.begin(), m_rowids.end(), rowid);
    return it != m_rowids.end() && *it == rowid ? int(it - m_rowids.begin()) : -1;
}

bool GridRecordRows::Apply(FlexGrid* grid, Recordset& changed, const std::vector<int64_t>& rowids)
{
    if (!m_kept || !grid || !changed.IsOpen() || changed.FieldCount() != grid->Cols())
        return false;
    QHash<int64_t, std::vector<QString>> texts;
    for (changed.MoveFirst(); !changed.IsEOF(); changed.MoveNext()) {
        if (changed.RowId() == 0)
            return false;
        texts.insert(changed.RowId(), GridRowTexts(changed));
    }
    std::vector<int64_t> sorted = rowids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    qsizetype records = qsizetype(m_rowids.size());
    for (const int64_t rowid : sorted) {
        const bool shown = gridRowOf(rowid) >= 0;
        if (!texts.contains(rowid))
            records -= shown ? 1 : 0;
        else
            records += shown ? 0 : 1;
    }
    if (records <= 0)
        return false;

    // The widths of the texts that leave and come, to keep each column's widest.
    const int fixed = grid->FixedRows();
    const int cols = grid->Cols();
    std::vector<QString> leaving, coming;
    GridModel* model = grid->Model();
    for (const int64_t rowid : sorted) {
        const int row = gridRowOf(rowid);
        if (row >= 0) {
            for (int c = m_firstCol; c < cols; ++c)
                leaving.push_back(model->TextMatrix(row + fixed, c));
        }
        if (const auto it = texts.constFind(rowid); it != texts.constEnd())
            coming.insert(coming.end(), it->begin() + m_firstCol, it->end());
    }
    const std::vector<int> leftWidths = GridTextWidths(grid, leaving);
    const std::vector<int> cameWidths = GridTextWidths(grid, coming);
    const int measured = cols - m_firstCol;
    std::vector<int> cameWidest(size_t(std::max(0, measured)), 0);
    for (size_t i = 0; i < cameWidths.size(); ++i)
            cameWidest[i % size_t(measured)] = std::max(cameWidest[i % size_t(measured)], cameWidths[i]);
    bool measureAgain = false;
    for (size_t i = 0; i < leftWidths.size(); ++i) {
        const size_t c = i % size_t(measured);
        if (leftWidths[i] >= m_widest[c] && cameWidest[c] < m_widest[c])
            measureAgain = true;
    }

    for (const int64_t rowid : sorted) {
        const int row = gridRowOf(rowid);
        const auto it = texts.find(rowid);
        if (it == texts.end()) {
            if (row < 0)
                continue;
            const QModelIndex current = grid->currentIndex();
            if (current.isValid() && current.row() == row) {
                grid->setCurrentIndex(QModelIndex());
                grid->clearSelection();
            }
            model->RemoveRow(row + fixed);
            m_rowids.erase(m_rowids.begin() + row);
        } else if (row >= 0) {
            model->SetRowTexts(row + fixed, std::move(*it));
        } else {
            const auto at = std::lower_bound(m_rowids.begin(), m_rowids.end(), rowid);
            const int to = int(at - m_rowids.begin());
            m_rowids.insert(at, rowid);
            model->InsertRow(to + fixed, std::move(*it));
        }
    }
    if (measureAgain) {
        m_widest = GridWidestTexts(grid, m_firstCol, 0);
    } else {
        for (size_t c = 0; c < m_widest.size(); ++c)
            m_widest[c] = std::max(m_widest[c], cameWidest[c]);
    }
    return true;
}
