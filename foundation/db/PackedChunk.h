#pragma once
// A chunk of rows as a recordset keeps them once read: the rows one after another, each a record
// of its cells' bytes, so that a walk reads memory in order; then their texts as UTF-8, row after
// row. In a record: a bit for each column that has a Null in the chunk, a type byte for each column
// whose values differ in type, then the values, a column's numbers in as few of their 8 bytes as
// every number of it in the chunk needs, a text as where it ends.
#include "ChunkMemory.h"
#include "DbValue.h"
#include "TextCodec.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

struct PackedColumn {
    static constexpr uint32_t NoPart = 0xffffffffu;
    static constexpr uint8_t Mixed = 0xff; // the type of a column whose values differ in type

    uint32_t offset = 0;  // of the value in a row's record
    uint32_t nullBit = 0; // the bit of the record that marks the cell Null; NoPart when none is
    uint32_t typeAt = 0;  // of a type byte in the record where types differ; NoPart when one type
    uint32_t startAt = 0; // texts: of the end of the row's text before this one; NoPart when that
                          // is the last text of the row before
    uint8_t type = 0;     // the DbValue::Type of every value that is not Null, or Mixed
    uint8_t width = 0;    // bytes a value
};

struct PackedChunk {
    ChunkBlock block;
    std::vector<PackedColumn> columns;
    uint32_t stride = 0;     // bytes of a row's record
    uint32_t text = 0;       // offset of the texts of the columns that hold only texts
    uint32_t mixedText = 0;  // offset of the texts of the columns of mixed types
    uint32_t lastTextAt = 0; // of the end of a row's last text in its record

    static constexpr uint8_t code(DbValue::Type t) { return static_cast<uint8_t>(t); }

    // A cell of a number type as its DbValue, from its 8 bytes; Null for any other type.
    static DbValue numberValue(uint8_t type, uint64_t bits)
    {
        switch (static_cast<DbValue::Type>(type)) {
        case DbValue::Type::Integer:
            return DbValue(static_cast<long long>(bits));
        case DbValue::Type::Real: {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return DbValue(d);
        }
        case DbValue::Type::Currency:
            return DbValue(Currency::fromRaw(static_cast<int64_t>(bits)));
        case DbValue::Type::Boolean:
            return DbValue(bits != 0);
        default:
            return DbValue();
        }
    }

    // The 8 bytes numberValue reads back; 0 for a Null or a text.
    static uint64_t numberBits(const DbValue& v)
    {
        switch (v.type()) {
        case DbValue::Type::Integer:
            return static_cast<uint64_t>(v.toInt64());
        case DbValue::Type::Real: {
            const double d = v.toDouble();
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            return bits;
        }
        case DbValue::Type::Currency:
            return static_cast<uint64_t>(v.toCurrency().raw());
        case DbValue::Type::Boolean:
            return v.toBool() ? 1 : 0;
        case DbValue::Type::Null:
        case DbValue::Type::Text:
            break;
        }
        return 0;
    }

    const unsigned char* record(uint32_t row) const { return block.data() + size_t(row) * stride; }
    // A cell's type, and its number's bytes or where its text lies in the block (the offset above
    // 32 bits, the length below), from the row's record.
    uint64_t bitsAt(const unsigned char* record, uint32_t row, int column, uint8_t& type) const
    {
        const PackedColumn& layout = columns[size_t(column)];
        if (layout.type == code(DbValue::Type::Null) ||
            (layout.nullBit != PackedColumn::NoPart && (record[layout.nullBit / 8] >> (layout.nullBit % 8)) & 1)) {
            type = code(DbValue::Type::Null);
            return 0;
        }
        const unsigned char* at = record + layout.offset;
        if (layout.type == PackedColumn::Mixed) {
            type = record[layout.typeAt];
            const uint64_t value = loadNumber(at, 8);
            return type == code(DbValue::Type::Text) ? value + (uint64_t(mixedText) << 32) : value;
        }
        type = layout.type;
        if (type != code(DbValue::Type::Text))
            return loadNumber(at, layout.width);
        return textBitsAt(record, row, layout);
    }
    // Where a text of a column of texts lies, as bitsAt gives it.
    uint64_t textBitsAt(const unsigned char* record, uint32_t row, const PackedColumn& layout) const
    {
        const uint32_t end = load32(record + layout.offset);
        const uint32_t start = layout.startAt != PackedColumn::NoPart ? load32(record + layout.startAt)
                               : row > 0 ? load32(record - stride + lastTextAt)
                                         : 0;
        return textBits(text + start, end - start);
    }
    const char* textAt(uint64_t bits) const { return reinterpret_cast<const char*>(block.data()) + (bits >> 32); }
    QString textOf(uint64_t bits) const { return textIn(block.data(), bits); }

    // Where a text lies in the bytes that hold it, as 8 bytes: the offset above 32 bits, the
    // length below.
    static constexpr uint64_t textBits(uint64_t offset, uint64_t length) { return (offset << 32) | uint32_t(length); }
    static constexpr uint32_t textLength(uint64_t bits) { return static_cast<uint32_t>(bits); }
    // The text its bits place in the bytes from base.
    static QString textIn(const unsigned char* base, uint64_t bits)
    {
        return Utf8KeepingBom(reinterpret_cast<const char*>(base) + (bits >> 32), textLength(bits));
    }

    // Bytes the block keeps after its last byte of use, so that a number of any width is read as
    // 8 bytes and narrowed without a branch on its width.
    static constexpr size_t NumberReadSlack = 8;
    // A number stored in width bytes, sign-extended: its bytes are the low ones of the 8 read.
    static_assert(std::endian::native == std::endian::little, "numbers are narrowed as little-endian");
    static uint64_t loadNumber(const unsigned char* at, uint8_t width)
    {
        uint64_t v;
        std::memcpy(&v, at, 8);
        const unsigned drop = 64u - 8u * width;
        return static_cast<uint64_t>(static_cast<int64_t>(v << drop) >> drop);
    }
    static uint32_t load32(const unsigned char* at)
    {
        uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    }
};
