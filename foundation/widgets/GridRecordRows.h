#pragma once
// The records behind a grid filled from a recordset of one table whose rows come in the order of
// their rowids, sorted in memory (Recordset::Sort) or not: each body row's rowid and sort keys,
// and the widest text of each column. Rows the program wrote since can then be put in, given new
// texts or taken out where a reload of the same statement would show them, instead of reading
// and formatting every row again.
//
//   rs->Sort("[Amount] DESC");
//   LoadGridFromRecordset(grid, *rs);
//   rows.Capture(grid, *rs, 1, {{amountColumn, true}});   // false: it cannot follow row by row
//   ...
//   auto changed = db_OpenRecordset(sameStatement + " AND rowid IN (...)");
//   if (!rows.Apply(grid, *changed, rowids))     // false: nothing changed, reload instead
//       reload();
#include "DbValue.h"

#include <QString>
#include <cstdint>
#include <vector>

class FlexGrid;
class Recordset;

class GridRecordRows {
public:
    struct SortKey {
        int column = 0;
        bool descending = false;
    };
    // After LoadGridFromRecordset(grid, rs), rs sorted by those keys (none: as read): reads the
    // rowids and keys in the grid's order and measures the columns from firstCol on, as
    // AutoSizeGridColumns does. False, keeping nothing, when the recordset has no records, is not
    // of one table, or rows of equal keys are not in the order of their rowids.
    bool Capture(FlexGrid* grid, Recordset& rs, int firstCol, std::vector<SortKey> keys = {});
    void Forget();
    bool IsKept() const { return m_kept; }
    int RecordCount() const { return int(m_rowids.size()); }

    // Brings the grid up to date with the rows of those rowids: `changed` holds the rows of them
    // that the statement still selects (read with it), in any order; rowids missing there leave
    // the grid. A selected row that leaves or moves takes the selection with it. False, with the
    // grid as it was, when nothing is kept, no row would be left (a reload shows the empty grid its
    // way) or a column's kind differs (an expression's kind comes from all its values, so a
    // reload would format the whole column otherwise).
    bool Apply(FlexGrid* grid, Recordset& changed, const std::vector<int64_t>& rowids);
    // The widest text of each column from firstCol on, for SizeGridColumnsTo.
    const std::vector<int>& Widest() const { return m_widest; }
    int FirstCol() const { return m_firstCol; }

private:
    int gridRowOf(int64_t rowid) const;                                   // -1 when none
    std::vector<int> rowsOf(const std::vector<int64_t>& ascending) const; // gridRowOf of each
    std::vector<DbValue> keysOf(const Recordset& rs) const;
    // Negative, 0 or positive as the row of those keys and rowid comes before, at or after body
    // row i in the sort.
    int compareWithRow(const DbValue* keys, int64_t rowid, int i) const;
    int placeOf(const DbValue* keys, int64_t rowid) const; // the body row it goes before
    bool m_kept = false;
    int m_firstCol = 0;
    std::vector<SortKey> m_sortKeys;
    std::vector<FieldKind> m_keyKinds;
    std::vector<FieldKind> m_kinds; // of every column as the whole result gave them
    std::vector<int64_t> m_rowids;  // of the body rows
    std::vector<DbValue> m_keys;    // of the body rows, m_sortKeys.size() a row
    std::vector<int> m_widest;
};
