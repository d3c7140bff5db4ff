#pragma once
// The records behind a grid filled from a recordset of one table in the order of its rowids (a
// list without a sort of its own): each body row's rowid, and the widest text of each column. Rows
// the program wrote since can then be put in, given new texts or taken out where a reload of the
// same statement would show them, instead of reading and formatting every row again.
//
//   LoadGridFromRecordset(grid, *rs);
//   rows.Capture(grid, *rs, 1);                  // false: the grid cannot follow row by row
//   ...
//   auto changed = db_OpenRecordset(sameStatement + " AND rowid IN (...)");
//   if (!rows.Apply(grid, *changed, rowids))     // false: nothing changed, reload instead
//       reload();
#include <QString>
#include <cstdint>
#include <vector>

class FlexGrid;
class Recordset;

class GridRecordRows {
public:
    // After LoadGridFromRecordset(grid, rs): reads the rowids in the grid's order and measures
    // the columns from firstCol on, as AutoSizeGridColumns does. False, keeping nothing, when the
    // recordset has no records, is not of one table, or its rows are not in the order of their rowids.
    bool Capture(FlexGrid* grid, Recordset& rs, int firstCol);
    void Forget();
    bool IsKept() const { return m_kept; }
    int RecordCount() const { return int(m_rowids.size()); }

    // Brings the grid up to date with the rows of those rowids: `changed` holds the rows of them
    // that the statement still selects (read with it), in any order; rowids missing there leave
    // the grid. A selected row that leaves takes the selection with it. False, with the grid as it
    // was, when nothing is kept or no row would be left (a reload shows the empty grid its way).
    bool Apply(FlexGrid* grid, Recordset& changed, const std::vector<int64_t>& rowids);
    // The widest text of each column from firstCol on, for SizeGridColumnsTo.
    const std::vector<int>& Widest() const { return m_widest; }
    int FirstCol() const { return m_firstCol; }

private:
    int gridRowOf(int64_t rowid) const; // -1 when none
    bool m_kept = false;
    int m_firstCol = 0;
    std::vector<int64_t> m_rowids; // of the body rows, ascending
    std::vector<int> m_widest;
};
