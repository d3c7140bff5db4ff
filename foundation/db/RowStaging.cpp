#include "RowStaging.h"

#include "TextCodec.h"

#include <algorithm>
#include <sqlite3.h>

namespace {
constexpr uint32_t NoPart = PackedColumn::NoPart;
constexpr uint8_t Mixed = PackedColumn::Mixed;
using Type = DbValue::Type;
constexpr auto code = PackedChunk::code;

uint64_t bitsOfDouble(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// "mm/dd/yyyy" by its characters alone.
bool isStoredDateForm(const char* p, int n)
{
    if (n != 10 || p[2] != '/' || p[5] != '/')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (p[i] < '0' || p[i] > '9')
            return false;
    }
    return true;
}

bool integral(uint8_t type)
{
    return type == code(Type::Integer) || type == code(Type::Currency) || type == code(Type::Boolean);
}

// The fewest bytes of 1, 2, 4 and 8 that hold every value from low to high.
uint8_t widthFor(int64_t low, int64_t high)
{
    if (low >= INT8_MIN && high <= INT8_MAX)
        return 1;
    if (low >= INT16_MIN && high <= INT16_MAX)
        return 2;
    if (low >= INT32_MIN && high <= INT32_MAX)
        return 4;
    return 8;
}

// What a column's cells of a chunk need: their one type (or Mixed; Null when all are), whether
// any is Null, and the bytes that hold every number of them.
struct ColumnNeeds {
    uint8_t type = code(Type::Null);
    bool anyNull = false;
    uint8_t width = 8;
};
ColumnNeeds needsOf(const uint64_t* bits, const uint8_t* types, int rows)
{
    ColumnNeeds needs;
    int64_t low = INT64_MAX, high = INT64_MIN;
    for (int r = 0; r < rows; ++r) {
        const uint8_t t = types[r];
        if (t == code(Type::Null)) {
            needs.anyNull = true;
            continue;
        }
        if (needs.type == code(Type::Null))
            needs.type = t;
        else if (needs.type != t)
            needs.type = Mixed;
        const auto n = static_cast<int64_t>(bits[r]);
        low = std::min(low, n);
        high = std::max(high, n);
    }
    if (needs.type == code(Type::Text))
        needs.width = 4;
    else if (integral(needs.type))
        needs.width = widthFor(low, high);
    return needs;
}

template <typename Narrow> void storeNumbers(unsigned char* at, uint32_t stride, const uint64_t* bits, int rows)
{
    for (int r = 0; r < rows; ++r) {
        const auto v = static_cast<Narrow>(bits[r]);
        std::memcpy(at + size_t(r) * stride, &v, sizeof v);
    }
}
} // namespace

void RowStaging::start(int columns)
{
    if (stride == 0 || bits.size() < size_t(columns) * stride) {
        stride = FirstStride;
        bits.assign(size_t(columns) * stride, 0);
        types.assign(size_t(columns) * stride, 0);
    }
    text.resize(size_t(columns));
    for (std::string& t : text)
        t.clear();
}

void RowStaging::grow(int columns, size_t rows)
{
    const size_t wider = stride * 2;
    std::vector<uint64_t> moreBits(size_t(columns) * wider);
    std::vector<uint8_t> moreTypes(size_t(columns) * wider);
    for (size_t c = 0; c < size_t(columns); ++c) {
        std::memcpy(&moreBits[c * wider], &bits[c * stride], rows * sizeof(uint64_t));
        std::memcpy(&moreTypes[c * wider], &types[c * stride], rows);
    }
    bits.swap(moreBits);
    types.swap(moreTypes);
    stride = wider;
}

void RowStaging::stageRow(sqlite3_stmt* stmt, const FieldKind* kinds, int columns, size_t row)
{
    for (int c = 0; c < columns; ++c) {
        const size_t at = size_t(c) * stride + row;
        uint64_t& cell = bits[at];
        uint8_t& type = types[at];
        // As readColumn reads a cell, without making a QString of each text.
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        const int stored = sqlite3_value_type(v);
        const FieldKind kind = kinds[c];
        if (stored == SQLITE_NULL) {
            cell = 0;
            type = code(Type::Null);
            continue;
        }
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT) {
            const bool whole = stored == SQLITE_INTEGER;
            switch (kind) {
            case FieldKind::Currency: {
                const Currency amount = whole ? Currency::fromUnits(sqlite3_value_int64(v))
                                              : Currency::fromDouble(sqlite3_value_double(v));
                cell = static_cast<uint64_t>(amount.raw());
                type = code(Type::Currency);
                continue;
            }
            case FieldKind::Boolean: // the old engine's True was -1: any non-zero value is True
                cell = whole ? sqlite3_value_int64(v) != 0 : sqlite3_value_double(v) != 0;
                type = code(Type::Boolean);
                continue;
            case FieldKind::Double:
                cell = bitsOfDouble(sqlite3_value_double(v));
                type = code(Type::Real);
                continue;
            case FieldKind::Text:
            case FieldKind::Memo:
            case FieldKind::Date:
                break; // a number in a text field reads as its text
            default:
                if (whole) {
                    cell = static_cast<uint64_t>(sqlite3_value_int64(v));
                    type = code(Type::Integer);
                } else {
                    cell = bitsOfDouble(sqlite3_value_double(v));
                    type = code(Type::Real);
                }
                continue;
            }
        }
        const char* chars = reinterpret_cast<const char*>(sqlite3_value_text(v));
        int bytes = sqlite3_value_bytes(v);
        if (kind == FieldKind::Boolean) {
            cell = DbValue(Utf8KeepingBom(chars, bytes)).toBool();
            type = code(Type::Boolean);
            continue;
        }
        QByteArray normalised;
        // A Date field holds the stored "mm/dd/yyyy" form where the text is a bare date, so a
        // column of 'yyyy-mm-dd' texts computed by DateValue() reads like a stored date.
        if (kind == FieldKind::Date && !isStoredDateForm(chars, bytes) && bytes <= 10) {
            const QDate d = db_ParseDate(Utf8KeepingBom(chars, bytes));
            if (d.isValid()) {
                normalised = db_DateText(d).toUtf8();
                chars = normalised.constData();
                bytes = static_cast<int>(normalised.size());
            }
        }
        std::string& columnText = text[size_t(c)];
        cell = PackedChunk::textBits(columnText.size(), uint32_t(bytes));
        type = code(Type::Text);
        columnText.append(chars, size_t(bytes));
    }
}

PackedChunk RowStaging::pack(int rows, int columns) const
{
    PackedChunk chunk = layOut(rows, columns);
    fill(chunk, rows, columns);
    return chunk;
}

PackedChunk RowStaging::layOut(int rows, int columns) const
{
    PackedChunk chunk;
    chunk.columns.resize(size_t(columns));
    // First what each column needs and where it lies in a row's record: the Null bits, then the
    // type bytes of columns of mixed types, then the values.
    uint32_t nullBits = 0, typeBytes = 0;
    size_t textBytes = 0, mixedTextBytes = 0;
    for (int c = 0; c < columns; ++c) {
        const size_t first = size_t(c) * stride;
        const ColumnNeeds n = needsOf(&bits[first], &types[first], rows);
        PackedColumn& layout = chunk.columns[size_t(c)];
        layout.type = n.type;
        layout.width = n.width;
        layout.nullBit = layout.typeAt = layout.startAt = NoPart;
        if (n.type == code(Type::Null))
            continue; // every cell Null: nothing to keep
        if (n.anyNull)
            layout.nullBit = nullBits++;
        if (n.type == Mixed) {
            layout.typeAt = typeBytes++;
            mixedTextBytes += text[size_t(c)].size();
        } else if (n.type == code(Type::Text)) {
            textBytes += text[size_t(c)].size();
        }
    }
    uint32_t offset = (nullBits + 7) / 8 + typeBytes;
    uint32_t previousTextAt = NoPart;
    for (int c = 0; c < columns; ++c) {
        PackedColumn& layout = chunk.columns[size_t(c)];
        if (layout.type == code(Type::Null))
            continue;
        if (layout.typeAt != NoPart)
            layout.typeAt += (nullBits + 7) / 8;
        layout.offset = offset;
        offset += layout.width;
        if (layout.type == code(Type::Text)) {
            layout.startAt = previousTextAt;
            previousTextAt = layout.offset;
        }
    }
    chunk.stride = offset;
    chunk.lastTextAt = previousTextAt;
    const size_t records = size_t(rows) * chunk.stride;
    chunk.text = static_cast<uint32_t>(records);
    chunk.mixedText = static_cast<uint32_t>(records + textBytes);
    const size_t size = records + textBytes + mixedTextBytes;
    chunk.block = ChunkBlock::take(size + PackedChunk::NumberReadSlack);
    return chunk;
}

void RowStaging::fill(PackedChunk& chunk, int rows, int columns) const
{
    unsigned char* block = chunk.block.data();
    const size_t records = size_t(rows) * chunk.stride;
    std::memset(block, 0, records); // a Null cell's bytes are never read, but start the same
    const uint32_t recordBytes = chunk.stride;
    uint32_t mixedAt = 0; // from the first text of the columns of mixed types
    for (int c = 0; c < columns; ++c) {
        const PackedColumn& layout = chunk.columns[size_t(c)];
        if (layout.type == code(Type::Null) || layout.type == code(Type::Text))
            continue;
        const size_t first = size_t(c) * stride;
        const uint64_t* columnBits = &bits[first];
        const uint8_t* columnTypes = &types[first];
        unsigned char* at = block + layout.offset;
        if (layout.nullBit != NoPart) {
            for (int r = 0; r < rows; ++r) {
                if (columnTypes[r] == code(Type::Null))
                    block[size_t(r) * recordBytes + layout.nullBit / 8] |= static_cast<unsigned char>(1u << (layout.nullBit % 8));
            }
        }
        if (layout.type == Mixed) {
            const std::string& texts = text[size_t(c)];
            if (!texts.empty())
                std::memcpy(block + chunk.mixedText + mixedAt, texts.data(), texts.size());
            for (int r = 0; r < rows; ++r) {
                unsigned char* record = block + size_t(r) * recordBytes;
                record[layout.typeAt] = columnTypes[r];
                // A text's bits say where it lies among its column's texts; from the first here.
                const uint64_t value = columnTypes[r] == code(Type::Text) ? columnBits[r] + (uint64_t(mixedAt) << 32) : columnBits[r];
                std::memcpy(record + layout.offset, &value, 8);
            }
            mixedAt += static_cast<uint32_t>(texts.size());
            continue;
        }
        switch (layout.width) {
        case 1:
            storeNumbers<int8_t>(at, recordBytes, columnBits, rows);
            break;
        case 2:
            storeNumbers<int16_t>(at, recordBytes, columnBits, rows);
            break;
        case 4:
            storeNumbers<int32_t>(at, recordBytes, columnBits, rows);
            break;
        default:
            storeNumbers<int64_t>(at, recordBytes, columnBits, rows);
            break;
        }
    }
    // The texts row after row, each row's record keeping where each of its texts ends.
    std::vector<int> textColumns; // the columns that hold only texts, in order
    for (int c = 0; c < columns; ++c) {
        if (chunk.columns[size_t(c)].type == code(Type::Text))
            textColumns.push_back(c);
    }
    uint32_t end = 0;
    unsigned char* texts = block + chunk.text;
    for (int r = 0; r < rows; ++r) {
        unsigned char* record = block + size_t(r) * recordBytes;
        for (const int c : textColumns) {
            const PackedColumn& layout = chunk.columns[size_t(c)];
            const size_t at = size_t(c) * stride + size_t(r);
            const uint64_t cell = bits[at];
            if (layout.nullBit != NoPart && types[at] == code(Type::Null)) {
                record[layout.nullBit / 8] |= static_cast<unsigned char>(1u << (layout.nullBit % 8));
            } else {
                const auto length = static_cast<uint32_t>(cell);
                std::memcpy(texts + end, text[size_t(c)].data() + (cell >> 32), length);
                end += length;
            }
            std::memcpy(record + layout.offset, &end, 4);
        }
    }
}


RowStaging& ThreadRowStaging()
{
    thread_local RowStaging s;
    return s;
}
