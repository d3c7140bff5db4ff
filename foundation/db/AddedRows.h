#pragma once
// The rows a recordset added, kept as they were written: a record a row, a type byte and 8 bytes
// a cell, then the row's texts as UTF-8, the bytes they were bound as when the caller has them.
// Records lie one after another in blocks, the first small, the later ones taken and kept as packed
// chunks' are, so that keeping thousands of rows writes a few hundred bytes a row, and letting them
// go hands back a block for every hundred rows.
//
//   added.reset(columns);
//   added.append(cells);            // cells[c].value, cells[c].utf8 (empty: encoded here)
//   added.value(row, column);       // a fresh DbValue
#include "ChunkMemory.h"
#include "DbValue.h"

#include <QByteArrayView>
#include <cstdint>
#include <vector>

class AddedRows {
public:
    struct Cell {
        const DbValue* value = nullptr;
        QByteArrayView utf8; // a text's bytes when the caller has them already
    };

    void reset(int columns);
    int rows() const { return static_cast<int>(m_records.size()); }
    void append(const Cell* cells);
    DbValue value(int row, int column) const;

private:
    static constexpr size_t FirstBlockBytes = size_t(4) << 10;
    static constexpr size_t BlockBytes = ChunkBlock::KeptFrom; // kept for the next rows from here
    unsigned char* space(size_t bytes);
    size_t valuesAt() const { return (size_t(m_columns) + 7) & ~size_t(7); }

    int m_columns = 0;
    std::vector<ChunkBlock> m_blocks;
    size_t m_nextBlock = FirstBlockBytes;
    unsigned char* m_free = nullptr; // the unused end of the last block
    size_t m_left = 0;
    std::vector<const unsigned char*> m_records;
    std::vector<QByteArray> m_encoded; // a row's texts encoded here; its slots kept between rows
};
