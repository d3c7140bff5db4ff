#pragma once
// Rows read from a statement and not yet packed, column after column: a column's cells of the
// chunk side by side, so that packing passes each column once in order. A number is kept as its
// 8 bytes, a text as where it lies among its column's texts; Pack makes the chunk of them.
//
//   staging.start(columns);
//   staging.stageRow(stmt, kinds, columns, row);   // row 0, 1, ... (grow() when full)
//   PackedChunk chunk = staging.pack(rows, columns);
#include "PackedChunk.h"

#include <string>
#include <vector>

struct sqlite3_stmt;

struct RowStaging {
    static constexpr size_t FirstStride = 16;
    size_t stride = 0;           // rows a column has room for
    std::vector<uint64_t> bits;  // a number's 8 bytes; a text's offset in its column's text above
                                 // 32 bits and its length below
    std::vector<uint8_t> types;  // the DbValue::Type of each cell
    std::vector<std::string> text; // each column's texts one after the other

    // Empty, with room for a few rows (more as they come, so that reading one row by its key
    // stages little).
    void start(int columns);
    void grow(int columns, size_t rows); // room for twice the rows, the rows staged kept
    // The statement's current row as row number row, its columns read as the kinds say (a Date
    // column's bare dates in the stored "mm/dd/yyyy" form).
    void stageRow(sqlite3_stmt* stmt, const FieldKind* kinds, int columns, size_t row);
    PackedChunk pack(int rows, int columns) const;

private:
    // Where each column lies in a row's record and the texts after the records, in a block of the
    // size they take; then the cells written into it.
    PackedChunk layOut(int rows, int columns) const;
    void fill(PackedChunk& chunk, int rows, int columns) const;
};

// One staging area a thread, as a thread reads one result at a time.
RowStaging& ThreadRowStaging();
