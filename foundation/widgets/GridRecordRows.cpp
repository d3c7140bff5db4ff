#include "GridRecordRows.h"

#include "FlexGrid.h"
#include "GridRoutines.h"
#include "Recordset.h"
#include "ValueOrder.h"

#include <QHash>
#include <algorithm>

bool GridRecordRows::Capture(FlexGrid* grid, Recordset& rs, int firstCol, std::vector<SortKey> keys)
{
    Forget();
    if (!grid || !rs.IsOpen() || rs.RecordCount() == 0 ||
        rs.RecordCount() != grid->Rows() - grid->FixedRows() || firstCol < 0 || firstCol >= rs.FieldCount() ||
        rs.FieldCount() != grid->Cols())
        return false;
    for (int c = 0; c < rs.FieldCount(); ++c)
        m_kinds.push_back(rs.fieldInfo(c).kind);
    for (const SortKey& key : keys) {
        if (key.column < 0 || key.column >= rs.FieldCount())
            return false;
        m_keyKinds.push_back(rs.fieldInfo(key.column).kind);
    }
    m_sortKeys = std::move(keys);
    m_rowids.reserve(size_t(rs.RecordCount()));
    m_keys.reserve(size_t(rs.RecordCount()) * m_sortKeys.size());
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const int64_t rowid = rs.RowId();
        const std::vector<DbValue> rowKeys = keysOf(rs);
        // A reload puts rows of equal keys in the order they were read: that of their rowids.
        if (rowid == 0 ||
            (!m_rowids.empty() && compareWithRow(rowKeys.data(), rowid, int(m_rowids.size()) - 1) <= 0)) {
            Forget();
            return false;
        }
        m_rowids.push_back(rowid);
        m_keys.insert(m_keys.end(), rowKeys.begin(), rowKeys.end());
    }
    m_firstCol = firstCol;
    m_widest = GridWidestTexts(grid, firstCol, 0);
    m_kept = true;
    return true;
}

void GridRecordRows::Forget()
{
    m_kept = false;
    m_sortKeys.clear();
    m_keyKinds.clear();
    m_kinds.clear();
    m_rowids.clear();
    m_keys.clear();
    m_widest.clear();
}

int GridRecordRows::gridRowOf(int64_t rowid) const
{
    if (m_sortKeys.empty()) { // rows in the order of their rowids
        const auto it = std::lower_bound(m_rowids.begin(), m_rowids.end(), rowid);
        return it != m_rowids.end() && *it == rowid ? int(it - m_rowids.begin()) : -1;
    }
    const auto it = std::find(m_rowids.begin(), m_rowids.end(), rowid);
    return it != m_rowids.end() ? int(it - m_rowids.begin()) : -1;
}

std::vector<int> GridRecordRows::rowsOf(const std::vector<int64_t>& ascending) const
{
    std::vector<int> rows(ascending.size(), -1);
    if (m_sortKeys.empty()) {
        for (size_t i = 0; i < ascending.size(); ++i)
            rows[i] = gridRowOf(ascending[i]);
        return rows;
    }
    // One walk over a sorted grid rather than one for each rowid.
    for (size_t row = 0; row < m_rowids.size(); ++row) {
        const auto it = std::lower_bound(ascending.begin(), ascending.end(), m_rowids[row]);
        if (it != ascending.end() && *it == m_rowids[row])
            rows[size_t(it - ascending.begin())] = int(row);
    }
    return rows;
}

std::vector<DbValue> GridRecordRows::keysOf(const Recordset& rs) const
{
    std::vector<DbValue> keys;
    keys.reserve(m_sortKeys.size());
    for (const SortKey& key : m_sortKeys)
        keys.push_back(rs.field(key.column).value());
    return keys;
}

int GridRecordRows::compareWithRow(const DbValue* keys, int64_t rowid, int i) const
{
    const size_t n = m_sortKeys.size();
    for (size_t k = 0; k < n; ++k) {
        const int r = db_CompareValues(keys[k], m_keys[size_t(i) * n + k], m_keyKinds[k]);
        if (r != 0)
            return m_sortKeys[k].descending ? -r : r;
    }
    return rowid < m_rowids[size_t(i)] ? -1 : rowid > m_rowids[size_t(i)] ? 1 : 0;
}

int GridRecordRows::placeOf(const DbValue* keys, int64_t rowid) const
{
    int low = 0, high = int(m_rowids.size());
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compareWithRow(keys, rowid, mid) > 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

bool GridRecordRows::Apply(FlexGrid* grid, Recordset& changed, const std::vector<int64_t>& rowids)
{
    if (!m_kept || !grid || !changed.IsOpen() || changed.FieldCount() != grid->Cols() ||
        changed.FieldCount() != int(m_kinds.size()))
        return false;
    for (int c = 0; c < changed.FieldCount(); ++c) {
        const FieldKind kind = changed.fieldInfo(c).kind;
        if (kind != m_kinds[size_t(c)] && kind != FieldKind::Empty) // Empty: only Nulls, shown alike
            return false;
    }
    QHash<int64_t, std::vector<QString>> texts;
    QHash<int64_t, std::vector<DbValue>> keys;
    for (changed.MoveFirst(); !changed.IsEOF(); changed.MoveNext()) {
        if (changed.RowId() == 0)
            return false;
        texts.insert(changed.RowId(), GridRowTexts(changed));
        keys.insert(changed.RowId(), keysOf(changed));
    }
    std::vector<int64_t> sorted = rowids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const std::vector<int> shownAt = rowsOf(sorted);
    qsizetype records = qsizetype(m_rowids.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        const int64_t rowid = sorted[i];
        const bool shown = shownAt[i] >= 0;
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
    for (size_t i = 0; i < sorted.size(); ++i) {
        const int64_t rowid = sorted[i];
        const int row = shownAt[i];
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

    const size_t n = m_sortKeys.size();
    const auto removeRow = [&](int row) {
        const QModelIndex current = grid->currentIndex();
        if (current.isValid() && current.row() == row) {
            grid->setCurrentIndex(QModelIndex());
            grid->clearSelection();
        }
        model->RemoveRow(row + fixed);
        m_rowids.erase(m_rowids.begin() + row);
        m_keys.erase(m_keys.begin() + qsizetype(size_t(row) * n),
                     m_keys.begin() + qsizetype(size_t(row + 1) * n));
    };
    for (const int64_t rowid : sorted) {
        int row = gridRowOf(rowid);
        const auto it = texts.find(rowid);
        if (it == texts.end()) {
            if (row >= 0)
                removeRow(row);
            continue;
        }
        const std::vector<DbValue>& rowKeys = keys.value(rowid);
        // A row whose keys still put it between its neighbours keeps its place.
        if (row >= 0 && (row == 0 || compareWithRow(rowKeys.data(), rowid, row - 1) > 0) &&
            (row + 1 == int(m_rowids.size()) || compareWithRow(rowKeys.data(), rowid, row + 1) < 0)) {
            model->SetRowTexts(row + fixed, std::move(*it));
            std::copy(rowKeys.begin(), rowKeys.end(), m_keys.begin() + qsizetype(size_t(row) * n));
            continue;
        }
        if (row >= 0)
            removeRow(row);
        row = placeOf(rowKeys.data(), rowid);
        m_rowids.insert(m_rowids.begin() + row, rowid);
        m_keys.insert(m_keys.begin() + qsizetype(size_t(row) * n), rowKeys.begin(), rowKeys.end());
        model->InsertRow(row + fixed, std::move(*it));
    }
    if (measureAgain) {
        m_widest = GridWidestTexts(grid, m_firstCol, 0);
    } else {
        for (size_t c = 0; c < m_widest.size(); ++c)
            m_widest[c] = std::max(m_widest[c], cameWidest[c]);
    }
    return true;
}
