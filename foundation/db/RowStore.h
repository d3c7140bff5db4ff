#pragma once
// The rows of a recordset in memory. Rows read from the database are packed, a chunk of rows to
// one block: per column of the chunk its numbers in as few of their 8 bytes as every value of it
// needs, its texts as UTF-8 one after the other, Null as a bit; a DbValue is made only when a
// cell is read. A row changed or added since is kept loose, as DbValues, until the store is reset.
//
//   store.reset(columns);
//   while (sqlite3_step(stmt) == SQLITE_ROW) store.appendRead(stmt, kinds);
//   store.endRead();
//   store.read(row, column);  // a reference, valid until that column of another row is read
#include "DbValue.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

class RowStore {
public:
    void reset(int columns);
    int rows() const { return m_packedRows + static_cast<int>(m_added.size()); }

    // Reading a result: the statement's current row, its columns read as the kinds say (a Date
    // column's bare dates in the stored "mm/dd/yyyy" form).
    void appendRead(sqlite3_stmt* stmt, const FieldKind* kinds);
    void endRead(); // packs the rows read since the last full chunk

    // What a cell holds now: the loose row's own value, or one made from the packed row and kept
    // until the same column of another row is read.
    const DbValue& read(int row, int column) const
    {
        if (row >= m_packedRows)
            return m_added[size_t(row - m_packedRows)][size_t(column)];
        if (!m_edited.empty()) {
            if (const auto it = m_edited.find(row); it != m_edited.end())
                return it->second[size_t(column)];
        }
        if (m_viewRow[size_t(column)] != row) {
            m_view[size_t(column)] = value(row, column);
            m_viewRow[size_t(column)] = row;
        }
        return m_view[size_t(column)];
    }
    DbValue value(int row, int column) const; // a fresh copy
    DbValue::Type typeAt(int row, int column) const;

    // A text in place of the cell's text; in its packed row when it has the same length.
    void setText(int row, int column, const QString& text);
    DbValue* appendRow();          // a loose row of Nulls
    DbValue* editableRow(int row); // the row made loose, its cells to change in place

private:
    static constexpr int ChunkShift = 10;
    static constexpr int RowsPerChunk = 1 << ChunkShift;
    struct ColumnLayout {
        uint32_t nulls = 0; // offset of the Null bits; 0 when the column has no Null here
        uint32_t types = 0; // offset of a type byte a row where types differ; 0 when one type
        uint32_t data = 0;  // offset of the values (texts: the end of each row's text)
        uint32_t text = 0;  // offset of the column's first text
        uint8_t type = 0;   // the DbValue::Type of every value that is not Null, or Mixed
        uint8_t width = 0;  // bytes a value
    };
    struct Chunk {
        std::unique_ptr<unsigned char[]> block;
        std::vector<ColumnLayout> columns;
    };
    void pack();
    // A packed cell's type, and its number's bytes or where its text lies in its chunk's block
    // (the offset above 32 bits, the length below).
    uint64_t packedBits(int row, int column, uint8_t& type) const;

    int m_columns = 0;
    int m_packedRows = 0;
    std::vector<Chunk> m_chunks;
    int m_stagedRows = 0; // read, waiting in the thread's staging area to be packed
    std::vector<std::vector<DbValue>> m_added;
    std::unordered_map<int, std::vector<DbValue>> m_edited;
    mutable std::vector<DbValue> m_view;
    mutable std::vector<int> m_viewRow;
};
