#pragma once
// The rows of a recordset in memory. Rows read from the database are packed a chunk of rows to
// one block (PackedChunk); a DbValue is made only when a cell is read as one. A row added is kept
// as it was written (AddedRows); a row changed since is kept loose, as DbValues, until the store
// is reset.
//
//   store.reset(columns);
//   while (sqlite3_step(stmt) == SQLITE_ROW) store.appendRead(stmt, kinds);
//   store.endRead();
//   store.read(row, column);  // a reference, valid until that column of another row is read
//   store.int64At(row, column), store.stringAt(row, column), ...   // as the DbValue converts
#include "AddedRows.h"
#include "PackedChunk.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

class RowStore {
public:
    static constexpr int ChunkShift = 10;
    static constexpr int RowsPerChunk = 1 << ChunkShift;

    void reset(int columns);
    int rows() const { return m_packedRows + m_added.rows(); }
    int columns() const { return m_columns; }

    // Reading a result: the statement's current row, its columns read as the kinds say (a Date
    // column's bare dates in the stored "mm/dd/yyyy" form).
    void appendRead(sqlite3_stmt* stmt, const FieldKind* kinds);
    void endRead(); // packs the rows read since the last full chunk

    // What a cell holds now: the changed row's own value, or one made from the packed or added
    // row and kept until the same column of another row is read.
    const DbValue& read(int row, int column) const
    {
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
    DbValue value(int row, int column) const // a fresh copy
    {
        if (const PackedColumn* l = plainColumn(row, column, DbValue::Type::Text, DbValue::Type::Text)) {
            const uint64_t bits = m_cursorChunk->textBitsAt(m_cursorRecord, m_cursorIndex, *l);
            return DbValue(m_cursorChunk->textOf(bits));
        }
        return anyValue(row, column);
    }
    DbValue::Type typeAt(int row, int column) const;
    // What read(row, column).toInt64() and the others give, without making a DbValue of a packed
    // number, nor a QString of a packed text that can be no number.
    // A packed value of the type asked for is read where it lies; any other is converted.
    bool isNullAt(int row, int column) const
    {
        if (!onPacked(row))
            return read(row, column).isNull();
        uint8_t type = 0;
        packedBits(row, column, type);
        return type == code(DbValue::Type::Null);
    }
    int64_t int64At(int row, int column) const
    {
        if (const PackedColumn* l = plainColumn(row, column, DbValue::Type::Integer, DbValue::Type::Boolean))
            return static_cast<int64_t>(plainBits(*l));
        uint64_t bits = 0; // a packed Boolean is 0 or 1
        return packedAs(row, column, DbValue::Type::Integer, DbValue::Type::Boolean, bits)
                   ? static_cast<int64_t>(bits)
                   : convertedInt64(row, column);
    }
    double doubleAt(int row, int column) const
    {
        uint64_t bits = 0;
        if (const PackedColumn* l = plainColumn(row, column, DbValue::Type::Real, DbValue::Type::Real))
            bits = plainBits(*l);
        else if (!packedAs(row, column, DbValue::Type::Real, DbValue::Type::Real, bits))
            return convertedDouble(row, column);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    Currency currencyAt(int row, int column) const
    {
        if (const PackedColumn* l = plainColumn(row, column, DbValue::Type::Currency, DbValue::Type::Currency))
            return Currency::fromRaw(static_cast<int64_t>(plainBits(*l)));
        uint64_t bits = 0;
        return packedAs(row, column, DbValue::Type::Currency, DbValue::Type::Currency, bits)
                   ? Currency::fromRaw(static_cast<int64_t>(bits))
                   : convertedCurrency(row, column);
    }
    bool boolAt(int row, int column) const
    {
        if (const PackedColumn* l = plainColumn(row, column, DbValue::Type::Boolean, DbValue::Type::Boolean))
            return plainBits(*l) != 0;
        uint64_t bits = 0;
        return packedAs(row, column, DbValue::Type::Boolean, DbValue::Type::Boolean, bits)
                   ? bits != 0
                   : convertedBool(row, column);
    }
    QString stringAt(int row, int column) const;

    // A text in place of the cell's text; in its packed row when it has the same length.
    void setText(int row, int column, const QString& text);
    void appendAdded(const AddedRows::Cell* cells); // a row written to the database
    DbValue* editableRow(int row); // the row made loose, its cells to change in place

private:
    static constexpr uint8_t code(DbValue::Type t) { return PackedChunk::code(t); }
    void packStaged(); // the rows staged, as the last chunk
    DbValue anyValue(int row, int column) const;
    bool isLoose(int row) const
    {
        return row >= m_packedRows || (!m_edited.empty() && m_edited.count(row) > 0);
    }
    // Where a packed text begins, from its packedBits (their low 32 bits are its length in bytes).
    const char* packedText(int row, uint64_t bits) const
    {
        return m_chunks[size_t(row >> ChunkShift)].textAt(bits);
    }
    QString packedString(int row, uint64_t bits) const { return m_chunks[size_t(row >> ChunkShift)].textOf(bits); } // decoded
    // A packed cell's type, and its number's bytes or where its text lies in its chunk's block
    // (the offset above 32 bits, the length below).
    uint64_t packedBits(int row, int column, uint8_t& type) const
    {
        seek(row);
        return m_cursorChunk->bitsAt(m_cursorRecord, m_cursorIndex, column, type);
    }
    // The reads of a row's fields one after another find its record once.
    void seek(int row) const
    {
        if (row == m_cursorRow)
            return;
        const PackedChunk& chunk = m_chunks[size_t(row >> ChunkShift)];
        m_cursorChunk = &chunk;
        m_cursorIndex = uint32_t(row) & (RowsPerChunk - 1);
        m_cursorRecord = chunk.record(m_cursorIndex);
        m_cursorRow = row;
    }
    // A walk reads the row it read last: where that row's column holds one of the two types in
    // every row of its chunk and no Null, the column's layout, its cell read at once; else null,
    // and the general reading decides.
    const PackedColumn* plainColumn(int row, int column, DbValue::Type one, DbValue::Type other) const
    {
        if (row != m_cursorRow)
            return nullptr;
        const PackedColumn& l = m_cursorChunk->columns[size_t(column)];
        return l.nullBit == PackedColumn::NoPart && (l.type == code(one) || l.type == code(other)) ? &l : nullptr;
    }
    uint64_t plainBits(const PackedColumn& l) const { return PackedChunk::loadNumber(m_cursorRecord + l.offset, l.width); }
    // Whether the row is packed and unchanged; the cursor then stands on it.
    bool onPacked(int row) const
    {
        if (row == m_cursorRow)
            return true;
        if (isLoose(row))
            return false;
        seek(row);
        return true;
    }
    // Whether the cell is packed as one of the two types; its bits then.
    bool packedAs(int row, int column, DbValue::Type one, DbValue::Type other, uint64_t& bits) const
    {
        if (!onPacked(row))
            return false;
        uint8_t type = 0;
        bits = packedBits(row, column, type);
        return type == code(one) || type == code(other);
    }
    // Any other cell, as its DbValue converts it; read gives how a loose cell's value is taken,
    // textMayBeNoNumber whether a packed text no number could be read from is 0 undecoded.
    template <typename Read> auto converted(int row, int column, bool textMayBeNoNumber, Read read) const;
    int64_t convertedInt64(int row, int column) const;
    double convertedDouble(int row, int column) const;
    Currency convertedCurrency(int row, int column) const;
    bool convertedBool(int row, int column) const;

    int m_columns = 0;
    int m_packedRows = 0;
    std::vector<PackedChunk> m_chunks;
    int m_stagedRows = 0; // read, waiting in the thread's staging area to be packed
    AddedRows m_added; // the rows after the packed ones
    std::unordered_map<int, std::vector<DbValue>> m_edited;
    mutable std::vector<DbValue> m_view;
    mutable std::vector<int> m_viewRow;
    // The packed row read last (-1 for none): only ever one packed and unchanged.
    mutable int m_cursorRow = -1;
    mutable const PackedChunk* m_cursorChunk = nullptr;
    mutable uint32_t m_cursorIndex = 0;
    mutable const unsigned char* m_cursorRecord = nullptr;
};
