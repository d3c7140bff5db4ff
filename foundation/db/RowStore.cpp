#include "RowStore.h"

#include "TextCodec.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {
constexpr uint32_t NoPart = RowStore::NoPart;
constexpr uint8_t Mixed = RowStore::Mixed;

using Type = DbValue::Type;
constexpr auto code = RowStore::code;

// Rows read and not yet packed, column after column: a column's cells of the chunk side by side,
// so packing passes each column once in order. One area a thread, as a thread reads one result at
// a time; it grows with the rows staged, so reading one row by its key stages little.
struct Staging {
    static constexpr size_t FirstStride = 16;
    size_t stride = 0;           // rows a column has room for
    std::vector<uint64_t> bits;  // a number's 8 bytes; a text's offset in its column's text above
                                 // 32 bits and its length below
    std::vector<uint8_t> types;  // the DbValue::Type of each cell
    std::vector<std::string> text; // each column's texts one after the other

    void start(int columns)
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
    // Room for twice the rows, each column's cells moved to its new place.
    void grow(int columns, size_t rows)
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
};
Staging& staging()
{
    thread_local Staging s;
    return s;
}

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

} // namespace

void RowStore::reset(int columns)
{
    m_columns = columns;
    m_packedRows = 0;
    m_stagedRows = 0;
    m_chunks.clear();
    m_added.clear();
    m_edited.clear();
    m_view.assign(size_t(columns), DbValue());
    m_viewRow.assign(size_t(columns), -1);
}

void RowStore::appendRead(sqlite3_stmt* stmt, const FieldKind* kinds)
{
    Staging& s = staging();
    if (m_stagedRows == 0)
        s.start(m_columns);
    else if (size_t(m_stagedRows) == s.stride)
        s.grow(m_columns, size_t(m_stagedRows));
    const size_t row = size_t(m_stagedRows);
    for (int c = 0; c < m_columns; ++c) {
        const size_t at = size_t(c) * s.stride + row;
        uint64_t& bits = s.bits[at];
        uint8_t& type = s.types[at];
        // As readColumn reads a cell, without making a QString of each text.
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        const int stored = sqlite3_value_type(v);
        const FieldKind kind = kinds[c];
        if (stored == SQLITE_NULL) {
            bits = 0;
            type = code(Type::Null);
            continue;
        }
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT) {
            const bool whole = stored == SQLITE_INTEGER;
            switch (kind) {
            case FieldKind::Currency: {
                const Currency amount = whole ? Currency::fromUnits(sqlite3_value_int64(v))
                                              : Currency::fromDouble(sqlite3_value_double(v));
                bits = static_cast<uint64_t>(amount.raw());
                type = code(Type::Currency);
                continue;
            }
            case FieldKind::Boolean: // the old engine's True was -1: any non-zero value is True
                bits = whole ? sqlite3_value_int64(v) != 0 : sqlite3_value_double(v) != 0;
                type = code(Type::Boolean);
                continue;
            case FieldKind::Double:
                bits = bitsOfDouble(sqlite3_value_double(v));
                type = code(Type::Real);
                continue;
            case FieldKind::Text:
            case FieldKind::Memo:
            case FieldKind::Date:
                break; // a number in a text field reads as its text
            default:
                if (whole) {
                    bits = static_cast<uint64_t>(sqlite3_value_int64(v));
                    type = code(Type::Integer);
                } else {
                    bits = bitsOfDouble(sqlite3_value_double(v));
                    type = code(Type::Real);
                }
                continue;
            }
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        int bytes = sqlite3_value_bytes(v);
        if (kind == FieldKind::Boolean) {
            bits = DbValue(Utf8KeepingBom(text, bytes)).toBool();
            type = code(Type::Boolean);
            continue;
        }
        QByteArray normalised;
        // A Date field holds the stored "mm/dd/yyyy" form where the text is a bare date, so a
        // column of 'yyyy-mm-dd' texts computed by DateValue() reads like a stored date.
        if (kind == FieldKind::Date && !isStoredDateForm(text, bytes) && bytes <= 10) {
            const QDate d = db_ParseDate(Utf8KeepingBom(text, bytes));
            if (d.isValid()) {
                normalised = db_DateText(d).toUtf8();
                text = normalised.constData();
                bytes = static_cast<int>(normalised.size());
            }
        }
        std::string& columnText = s.text[size_t(c)];
        bits = (uint64_t(columnText.size()) << 32) | uint32_t(bytes);
        type = code(Type::Text);
        columnText.append(text, size_t(bytes));
    }
    if (++m_stagedRows == RowsPerChunk)
        pack();
}

void RowStore::endRead()
{
    if (m_stagedRows > 0)
        pack();
    // A result of many rows leaves no chunk's worth of staging behind.
    Staging& s = staging();
    size_t text = 0;
    for (const std::string& t : s.text)
        text += t.capacity();
    if (s.stride > 256 || text > 65536)
        s = Staging();
}

namespace {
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

void RowStore::pack()
{
    Staging& s = staging();
    const int rows = m_stagedRows;
    const int columns = m_columns;
    Chunk chunk;
    chunk.columns.resize(size_t(columns));
    // First what each column needs and where it lies in a row's record: the Null bits, then the
    // type bytes of columns of mixed types, then the values.
    uint32_t nullBits = 0, typeBytes = 0;
    size_t text = 0, mixedText = 0;
    for (int c = 0; c < columns; ++c) {
        const size_t first = size_t(c) * s.stride;
        const ColumnNeeds n = needsOf(&s.bits[first], &s.types[first], rows);
        ColumnLayout& layout = chunk.columns[size_t(c)];
        layout.type = n.type;
        layout.width = n.width;
        layout.nullBit = layout.typeAt = layout.startAt = NoPart;
        if (n.type == code(Type::Null))
            continue; // every cell Null: nothing to keep
        if (n.anyNull)
            layout.nullBit = nullBits++;
        if (n.type == Mixed) {
            layout.typeAt = typeBytes++;
            mixedText += s.text[size_t(c)].size();
        } else if (n.type == code(Type::Text)) {
            text += s.text[size_t(c)].size();
        }
    }
    uint32_t offset = (nullBits + 7) / 8 + typeBytes;
    uint32_t previousTextAt = NoPart;
    std::vector<int> textColumns; // the columns that hold only texts, in order
    for (int c = 0; c < columns; ++c) {
        ColumnLayout& layout = chunk.columns[size_t(c)];
        if (layout.type == code(Type::Null))
            continue;
        if (layout.typeAt != NoPart)
            layout.typeAt += (nullBits + 7) / 8;
        layout.offset = offset;
        offset += layout.width;
        if (layout.type == code(Type::Text)) {
            layout.startAt = previousTextAt;
            previousTextAt = layout.offset;
            textColumns.push_back(c);
        }
    }
    chunk.stride = offset;
    chunk.lastTextAt = previousTextAt;
    const size_t records = size_t(rows) * chunk.stride;
    chunk.text = static_cast<uint32_t>(records);
    chunk.mixedText = static_cast<uint32_t>(records + text);
    const size_t size = records + text + mixedText;
    chunk.block.reset(new unsigned char[std::max<size_t>(size, 1)]);
    unsigned char* block = chunk.block.get();
    std::memset(block, 0, records); // a Null cell's bytes are never read, but start the same
    const uint32_t stride = chunk.stride;
    uint32_t mixedAt = 0; // from the first text of the columns of mixed types
    for (int c = 0; c < columns; ++c) {
        const ColumnLayout& layout = chunk.columns[size_t(c)];
        if (layout.type == code(Type::Null) || layout.type == code(Type::Text))
            continue;
        const size_t first = size_t(c) * s.stride;
        const uint64_t* bits = &s.bits[first];
        const uint8_t* types = &s.types[first];
        unsigned char* at = block + layout.offset;
        if (layout.nullBit != NoPart) {
            for (int r = 0; r < rows; ++r) {
                if (types[r] == code(Type::Null))
                    block[size_t(r) * stride + layout.nullBit / 8] |= static_cast<unsigned char>(1u << (layout.nullBit % 8));
            }
        }
        if (layout.type == Mixed) {
            const std::string& texts = s.text[size_t(c)];
            if (!texts.empty())
                std::memcpy(block + chunk.mixedText + mixedAt, texts.data(), texts.size());
            for (int r = 0; r < rows; ++r) {
                unsigned char* record = block + size_t(r) * stride;
                record[layout.typeAt] = types[r];
                // A text's bits say where it lies among its column's texts; from the first here.
                const uint64_t value = types[r] == code(Type::Text) ? bits[r] + (uint64_t(mixedAt) << 32) : bits[r];
                std::memcpy(record + layout.offset, &value, 8);
            }
            mixedAt += static_cast<uint32_t>(texts.size());
            continue;
        }
        switch (layout.width) {
        case 1:
            storeNumbers<int8_t>(at, stride, bits, rows);
            break;
        case 2:
            storeNumbers<int16_t>(at, stride, bits, rows);
            break;
        case 4:
            storeNumbers<int32_t>(at, stride, bits, rows);
            break;
        default:
            storeNumbers<int64_t>(at, stride, bits, rows);
            break;
        }
    }
    // The texts row after row, each row's record keeping where each of its texts ends.
    uint32_t end = 0;
    unsigned char* texts = block + chunk.text;
    for (int r = 0; r < rows; ++r) {
        unsigned char* record = block + size_t(r) * stride;
        for (const int c : textColumns) {
            const ColumnLayout& layout = chunk.columns[size_t(c)];
            const size_t at = size_t(c) * s.stride + size_t(r);
            const uint64_t bits = s.bits[at];
            if (layout.nullBit != NoPart && s.types[at] == code(Type::Null)) {
                record[layout.nullBit / 8] |= static_cast<unsigned char>(1u << (layout.nullBit % 8));
            } else {
                const auto length = static_cast<uint32_t>(bits);
                std::memcpy(texts + end, s.text[size_t(c)].data() + (bits >> 32), length);
                end += length;
            }
            std::memcpy(record + layout.offset, &end, 4);
        }
    }
    m_chunks.push_back(std::move(chunk));
    m_packedRows += rows;
    m_stagedRows = 0;
    for (std::string& t : s.text)
        t.clear();
}

DbValue::Type RowStore::typeAt(int row, int column) const
{
    if (row >= m_packedRows || !m_edited.empty())
        return read(row, column).type();
    uint8_t type = 0;
    packedBits(row, column, type);
    return static_cast<Type>(type);
}

namespace {
// A packed cell that is no text, as its DbValue.
DbValue numberValue(uint8_t type, uint64_t bits)
{
    switch (static_cast<Type>(type)) {
    case Type::Integer:
        return DbValue(static_cast<long long>(bits));
    case Type::Real: {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return DbValue(d);
    }
    case Type::Currency:
        return DbValue(Currency::fromRaw(static_cast<int64_t>(bits)));
    case Type::Boolean:
        return DbValue(bits != 0);
    default:
        return DbValue();
    }
}

// Whether a UTF-8 text reads as 0 as a number whatever the reading: blank, or holding an ASCII
// character no number in the C locale has. Most texts are names, seen at once not to be numbers;
// a text of other characters is left to DbValue's own reading.
bool noNumberIn(const char* text, uint64_t bytes)
{
    bool blank = true;
    for (uint64_t i = 0; i < bytes; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80)
            return false;
        if (b == ' ' || (b >= '\t' && b <= '\r'))
            continue;
        blank = false;
        if (!((b >= '0' && b <= '9') || b == '+' || b == '-' || b == '.' || b == 'e' || b == 'E'))
            return true;
    }
    return blank;
}
} // namespace

DbValue RowStore::value(int row, int column) const
{
    if (row >= m_packedRows)
        return m_added[size_t(row - m_packedRows)][size_t(column)];
    if (!m_edited.empty()) {
        if (const auto it = m_edited.find(row); it != m_edited.end())
            return it->second[size_t(column)];
    }
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    if (type == code(Type::Text))
        return DbValue(Utf8KeepingBom(packedText(row, bits), static_cast<qsizetype>(bits & 0xffffffffu)));
    return numberValue(type, bits);
}

int64_t RowStore::convertedInt64(int row, int column) const
{
    if (isLoose(row))
        return read(row, column).toInt64();
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    if (type != code(Type::Text))
        return numberValue(type, bits).toInt64();
    return noNumberIn(packedText(row, bits), bits & 0xffffffffu) ? 0 : value(row, column).toInt64();
}

double RowStore::convertedDouble(int row, int column) const
{
    if (isLoose(row))
        return read(row, column).toDouble();
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    if (type != code(Type::Text))
        return numberValue(type, bits).toDouble();
    return noNumberIn(packedText(row, bits), bits & 0xffffffffu) ? 0 : value(row, column).toDouble();
}

Currency RowStore::convertedCurrency(int row, int column) const
{
    if (isLoose(row))
        return read(row, column).toCurrency();
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    // A text is read as a typed amount ("$1,250.00", "(5)"): DbValue's reading decides.
    return type == code(Type::Text) ? value(row, column).toCurrency() : numberValue(type, bits).toCurrency();
}

bool RowStore::convertedBool(int row, int column) const
{
    if (isLoose(row))
        return read(row, column).toBool();
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    return type == code(Type::Text) ? value(row, column).toBool() : numberValue(type, bits).toBool();
}

QString RowStore::stringAt(int row, int column) const
{
    if (isLoose(row))
        return read(row, column).toString();
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    if (type == code(Type::Text))
        return Utf8KeepingBom(packedText(row, bits), static_cast<qsizetype>(bits & 0xffffffffu));
    return numberValue(type, bits).toString();
}

void RowStore::setText(int row, int column, const QString& text)
{
    if (row < m_packedRows && !m_edited.count(row)) {
        uint8_t type = 0;
        const uint64_t bits = packedBits(row, column, type);
        const QByteArray bytes = text.toUtf8();
        if (type == code(Type::Text) && uint64_t(bytes.size()) == (bits & 0xffffffffu)) {
            std::memcpy(m_chunks[size_t(row >> ChunkShift)].block.get() + (bits >> 32), bytes.constData(),
                        size_t(bytes.size()));
            if (m_viewRow[size_t(column)] == row)
                m_viewRow[size_t(column)] = -1;
            return;
        }
    }
    editableRow(row)[column] = DbValue(text);
}

DbValue* RowStore::appendRow()
{
    m_added.emplace_back(size_t(m_columns));
    return m_added.back().data();
}

DbValue* RowStore::editableRow(int row)
{
    if (row >= m_packedRows)
        return m_added[size_t(row - m_packedRows)].data();
    auto it = m_edited.find(row);
    if (it == m_edited.end()) {
        std::vector<DbValue> cells;
        cells.reserve(size_t(m_columns));
        for (int c = 0; c < m_columns; ++c)
            cells.push_back(value(row, c));
        it = m_edited.emplace(row, std::move(cells)).first;
    }
    return it->second.data();
}
