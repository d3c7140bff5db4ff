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
#include <cstring>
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
    // What read(row, column).toInt64() and the others give, without making a DbValue of a packed
    // number, nor a QString of a packed text that can be no number.
    // A packed value of the type asked for is read where it lies; any other is converted.
    bool isNullAt(int row, int column) const
    {
        if (isLoose(row))
            return read(row, column).isNull();
        uint8_t type = 0;
        packedBits(row, column, type);
        return type == code(DbValue::Type::Null);
    }
    int64_t int64At(int row, int column) const
    {
        if (!isLoose(row)) {
            uint8_t type = 0;
            const uint64_t bits = packedBits(row, column, type);
            if (type == code(DbValue::Type::Integer) || type == code(DbValue::Type::Boolean))
                return static_cast<int64_t>(bits); // a packed Boolean is 0 or 1
        }
        return convertedInt64(row, column);
    }
    double doubleAt(int row, int column) const
    {
        if (!isLoose(row)) {
            uint8_t type = 0;
            const uint64_t bits = packedBits(row, column, type);
            if (type == code(DbValue::Type::Real)) {
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return d;
            }
        }
        return convertedDouble(row, column);
    }
    Currency currencyAt(int row, int column) const
    {
        if (!isLoose(row)) {
            uint8_t type = 0;
            const uint64_t bits = packedBits(row, column, type);
            if (type == code(DbValue::Type::Currency))
                return Currency::fromRaw(static_cast<int64_t>(bits));
        }
        return convertedCurrency(row, column);
    }
    bool boolAt(int row, int column) const
    {
        if (!isLoose(row)) {
            uint8_t type = 0;
            const uint64_t bits = packedBits(row, column, type);
            if (type == code(DbValue::Type::Boolean))
                return bits != 0;
        }
        return convertedBool(row, column);
    }
    QString stringAt(int row, int column) const;

    static constexpr uint32_t NoPart = 0xffffffffu;
    static constexpr uint8_t Mixed = 0xff; // the type of a column whose values differ in type
    static constexpr uint8_t code(DbValue::Type t) { return static_cast<uint8_t>(t); }

    // A text in place of the cell's text; in its packed row when it has the same length.
    void setText(int row, int column, const QString& text);
    DbValue* appendRow();          // a loose row of Nulls
    DbValue* editableRow(int row); // the row made loose, its cells to change in place

private:
    static constexpr int ChunkShift = 10;
    static constexpr int RowsPerChunk = 1 << ChunkShift;
    // A chunk's rows lie one after another, each a record of its cells' bytes, so that a walk
    // reads memory in order; the texts follow, row after row.
    struct ColumnLayout {
        uint32_t offset = 0;  // of the value in a row's record
        uint32_t nullBit = 0; // the bit of the record that marks the cell Null; NoPart when none is
        uint32_t typeAt = 0;  // of a type byte in the record where types differ; NoPart when one type
        uint32_t startAt = 0; // texts: of the end of the row's text before this one; NoPart when
                              // that is the last text of the row before
        uint8_t type = 0;     // the DbValue::Type of every value that is not Null, or Mixed
        uint8_t width = 0;    // bytes a value
    };
    struct Chunk {
        std::unique_ptr<unsigned char[]> block;
        std::vector<ColumnLayout> columns;
        uint32_t stride = 0;     // bytes of a row's record
        uint32_t text = 0;       // offset of the texts of the columns that hold only texts
        uint32_t mixedText = 0;  // offset of the texts of the columns of mixed types
        uint32_t lastTextAt = 0; // of the end of a row's last text in its record
    };
    void pack();
    bool isLoose(int row) const
    {
        return row >= m_packedRows || (!m_edited.empty() && m_edited.count(row) > 0);
    }
    // A packed text's first byte and its length in bytes, from packedBits.
    const char* packedText(int row, uint64_t bits) const
    {
        return reinterpret_cast<const char*>(m_chunks[size_t(row >> ChunkShift)].block.get()) + (bits >> 32);
    }
    static uint64_t loadNumber(const unsigned char* at, uint8_t width)
    {
        switch (width) {
        case 1: {
            int8_t v;
            std::memcpy(&v, at, 1);
            return static_cast<uint64_t>(static_cast<int64_t>(v));
        }
        case 2: {
            int16_t v;
            std::memcpy(&v, at, 2);
            return static_cast<uint64_t>(static_cast<int64_t>(v));
        }
        case 4: {
            int32_t v;
            std::memcpy(&v, at, 4);
            return static_cast<uint64_t>(static_cast<int64_t>(v));
        }
        default: {
            uint64_t v;
            std::memcpy(&v, at, 8);
            return v;
        }
        }
    }
    static uint32_t load32(const unsigned char* at)
    {
        uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    }
    // A packed cell's type, and its number's bytes or where its text lies in its chunk's block
    // (the offset above 32 bits, the length below).
    uint64_t packedBits(int row, int column, uint8_t& type) const
    {
        const Chunk& chunk = m_chunks[size_t(row >> ChunkShift)];
        const uint32_t r = uint32_t(row) & (RowsPerChunk - 1);
        const ColumnLayout& layout = chunk.columns[size_t(column)];
        const unsigned char* record = chunk.block.get() + size_t(r) * chunk.stride;
        if (layout.type == code(DbValue::Type::Null) ||
            (layout.nullBit != NoPart && (record[layout.nullBit / 8] >> (layout.nullBit % 8)) & 1)) {
            type = code(DbValue::Type::Null);
            return 0;
        }
        const unsigned char* at = record + layout.offset;
        if (layout.type == Mixed) {
            type = record[layout.typeAt];
            const uint64_t bits = loadNumber(at, 8);
            return type == code(DbValue::Type::Text) ? bits + (uint64_t(chunk.mixedText) << 32) : bits;
        }
        type = layout.type;
        if (type != code(DbValue::Type::Text))
            return loadNumber(at, layout.width);
        const uint32_t end = load32(at);
        const uint32_t start = layout.startAt != NoPart ? load32(record + layout.startAt)
                               : r > 0                  ? load32(record - chunk.stride + chunk.lastTextAt)
                                                        : 0;
        return (uint64_t(chunk.text + start) << 32) | (end - start);
    }
    int64_t convertedInt64(int row, int column) const;
    double convertedDouble(int row, int column) const;
    Currency convertedCurrency(int row, int column) const;
    bool convertedBool(int row, int column) const;

    int m_columns = 0;
    int m_packedRows = 0;
    std::vector<Chunk> m_chunks;
    int m_stagedRows = 0; // read, waiting in the thread's staging area to be packed
    std::vector<std::vector<DbValue>> m_added;
    std::unordered_map<int, std::vector<DbValue>> m_edited;
    mutable std::vector<DbValue> m_view;
    mutable std::vector<int> m_viewRow;
};
