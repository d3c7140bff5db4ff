#include "RowStore.h"

#include "TextCodec.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {
constexpr uint32_t NoPart = 0xffffffffu;
constexpr uint8_t Mixed = 0xff;

using Type = DbValue::Type;
constexpr uint8_t code(Type t)
{
    return static_cast<uint8_t>(t);
}

// A cell read but not yet packed: a number's 8 bytes, or where its text lies in the staged text.
struct Staged {
    uint64_t bits;
    uint32_t length;
    uint8_t type;
};

// Rows read and not yet packed, row after row; one area a thread, as a thread reads one result
// at a time, so that reading a row by its key allocates no staging of its own.
struct Staging {
    // What the column's cells so far need, kept as they are read so packing passes them once.
    struct Column {
        bool seen = false; // a value that is not Null
        bool anyNull = false;
        uint8_t type = 0;
        int64_t low = 0, high = 0;
        size_t text = 0;
    };
    std::vector<Staged> cells;
    std::string text;
    std::vector<Column> columns;

    void add(int column, Staged cell)
    {
        cells.push_back(cell);
        Column& c = columns[size_t(column)];
        if (cell.type == code(Type::Null)) {
            c.anyNull = true;
            return;
        }
        const auto n = static_cast<int64_t>(cell.bits);
        if (!c.seen) {
            c.seen = true;
            c.type = cell.type;
            c.low = c.high = n;
        } else {
            if (c.type != cell.type)
                c.type = Mixed;
            c.low = std::min(c.low, n);
            c.high = std::max(c.high, n);
        }
        c.text += cell.length;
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

void storeNumber(unsigned char* at, uint64_t bits, uint8_t width)
{
    switch (width) {
    case 1: {
        const int8_t v = static_cast<int8_t>(bits);
        std::memcpy(at, &v, 1);
        break;
    }
    case 2: {
        const int16_t v = static_cast<int16_t>(bits);
        std::memcpy(at, &v, 2);
        break;
    }
    case 4: {
        const int32_t v = static_cast<int32_t>(bits);
        std::memcpy(at, &v, 4);
        break;
    }
    default:
        std::memcpy(at, &bits, 8);
        break;
    }
}

uint64_t loadNumber(const unsigned char* at, uint8_t width)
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

uint32_t load32(const unsigned char* at)
{
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}
} // namespace

void RowStore::reset(int columns)
{
    if (m_stagedRows > 0)
        staging() = Staging();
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
    if (m_stagedRows == 0) {
        s.cells.clear();
        s.text.clear();
        s.columns.assign(size_t(m_columns), Staging::Column());
    }
    for (int c = 0; c < m_columns; ++c) {
        // As readColumn reads a cell, without making a QString of each text.
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        const int type = sqlite3_value_type(v);
        const FieldKind kind = kinds[c];
        if (type == SQLITE_NULL) {
            s.add(c, {0, 0, code(Type::Null)});
            continue;
        }
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            const bool whole = type == SQLITE_INTEGER;
            switch (kind) {
            case FieldKind::Currency: {
                const Currency amount = whole ? Currency::fromUnits(sqlite3_value_int64(v))
                                              : Currency::fromDouble(sqlite3_value_double(v));
                s.add(c, {static_cast<uint64_t>(amount.raw()), 0, code(Type::Currency)});
                continue;
            }
            case FieldKind::Boolean: // the old engine's True was -1: any non-zero value is True
                s.add(c, 
                    {whole ? sqlite3_value_int64(v) != 0 : sqlite3_value_double(v) != 0, 0, code(Type::Boolean)});
                continue;
            case FieldKind::Double:
                s.add(c, {bitsOfDouble(sqlite3_value_double(v)), 0, code(Type::Real)});
                continue;
            case FieldKind::Text:
            case FieldKind::Memo:
            case FieldKind::Date:
                break; // a number in a text field reads as its text
            default:
                if (whole)
                    s.add(c, {static_cast<uint64_t>(sqlite3_value_int64(v)), 0, code(Type::Integer)});
                else
                    s.add(c, {bitsOfDouble(sqlite3_value_double(v)), 0, code(Type::Real)});
                continue;
            }
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        int bytes = sqlite3_value_bytes(v);
        if (kind == FieldKind::Boolean) {
            s.add(c, {DbValue(Utf8KeepingBom(text, bytes)).toBool(), 0, code(Type::Boolean)});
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
        s.add(c, {s.text.size(), static_cast<uint32_t>(bytes), code(Type::Text)});
        s.text.append(text, size_t(bytes));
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
    if (s.cells.capacity() > size_t(256) * size_t(std::max(m_columns, 1)) || s.text.capacity() > 65536)
        s = Staging();
}

void RowStore::pack()
{
    Staging& s = staging();
    const int rows = m_stagedRows;
    const int columns = m_columns;
    Chunk chunk;
    chunk.columns.resize(size_t(columns));
    // First what each column needs, then one block for them all.
    size_t size = 0;
    for (int c = 0; c < columns; ++c) {
        ColumnLayout& layout = chunk.columns[size_t(c)];
        const Staging::Column& seen = s.columns[size_t(c)];
        const bool anyNull = seen.anyNull;
        const uint8_t type = seen.seen ? seen.type : code(Type::Null);
        const int64_t low = seen.low, high = seen.high;
        const size_t text = seen.text;
        layout.type = type;
        layout.nulls = layout.types = NoPart;
        if (type == code(Type::Null))
            continue; // every cell Null: nothing to keep
        if (anyNull) {
            layout.nulls = static_cast<uint32_t>(size);
            size += (size_t(rows) + 7) / 8;
        }
        if (type == Mixed) {
            layout.types = static_cast<uint32_t>(size);
            size += size_t(rows);
            layout.width = 8;
        } else if (type == code(Type::Text)) {
            layout.width = 4;
        } else {
            layout.width = integral(type) ? widthFor(low, high) : 8;
        }
        layout.data = static_cast<uint32_t>(size);
        size += size_t(rows) * layout.width;
        layout.text = static_cast<uint32_t>(size);
        size += text;
    }
    // Left as it comes but for the Null bits: a Null cell's value is never read.
    chunk.block.reset(new unsigned char[std::max<size_t>(size, 1)]);
    unsigned char* block = chunk.block.get();
    for (const ColumnLayout& layout : chunk.columns) {
        if (layout.type != code(Type::Null) && layout.nulls != NoPart)
            std::memset(block + layout.nulls, 0, (size_t(rows) + 7) / 8);
    }
    for (int c = 0; c < columns; ++c) {
        const ColumnLayout& layout = chunk.columns[size_t(c)];
        if (layout.type == code(Type::Null))
            continue;
        uint32_t textAt = 0; // from the column's first text
        for (int r = 0; r < rows; ++r) {
            const Staged& cell = s.cells[size_t(r) * size_t(columns) + size_t(c)];
            if (cell.type == code(Type::Null) && layout.nulls != NoPart)
                block[layout.nulls + uint32_t(r) / 8] |= static_cast<unsigned char>(1u << (r % 8));
            if (layout.types != NoPart)
                block[layout.types + uint32_t(r)] = cell.type;
            unsigned char* data = block + layout.data + size_t(r) * layout.width;
            if (cell.type == code(Type::Text)) {
                std::memcpy(block + layout.text + textAt, s.text.data() + cell.bits, cell.length);
                if (layout.type == Mixed) {
                    const uint64_t where = (uint64_t(textAt) << 32) | cell.length;
                    std::memcpy(data, &where, 8);
                }
                textAt += cell.length;
            } else if (cell.type != code(Type::Null)) {
                storeNumber(data, cell.bits, layout.width);
            }
            if (layout.type == code(Type::Text))
                std::memcpy(data, &textAt, 4); // where the row's text ends
        }
    }
    m_chunks.push_back(std::move(chunk));
    m_packedRows += rows;
    m_stagedRows = 0;
    s.cells.clear();
    s.text.clear();
}

[[gnu::always_inline]] inline uint64_t RowStore::packedBits(int row, int column, uint8_t& type) const
{
    const Chunk& chunk = m_chunks[size_t(row >> ChunkShift)];
    const int r = row & (RowsPerChunk - 1);
    const ColumnLayout& layout = chunk.columns[size_t(column)];
    const unsigned char* block = chunk.block.get();
    if (layout.type == code(Type::Null) ||
        (layout.nulls != NoPart && (block[layout.nulls + uint32_t(r) / 8] >> (r % 8)) & 1)) {
        type = code(Type::Null);
        return 0;
    }
    const unsigned char* data = block + layout.data + size_t(r) * layout.width;
    uint64_t bits;
    if (layout.type == Mixed) {
        type = block[layout.types + uint32_t(r)];
        bits = loadNumber(data, 8);
    } else {
        type = layout.type;
        if (type != code(Type::Text))
            return loadNumber(data, layout.width);
        const uint32_t end = load32(data);
        const uint32_t start = r > 0 ? load32(data - 4) : 0;
        bits = (uint64_t(start) << 32) | (end - start);
    }
    if (type == code(Type::Text))
        bits += uint64_t(layout.text) << 32; // from the start of the block
    return bits;
}

DbValue::Type RowStore::typeAt(int row, int column) const
{
    if (row >= m_packedRows || !m_edited.empty())
        return read(row, column).type();
    uint8_t type = 0;
    packedBits(row, column, type);
    return static_cast<Type>(type);
}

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
    case Type::Text:
        return DbValue(
            Utf8KeepingBom(reinterpret_cast<const char*>(m_chunks[size_t(row >> ChunkShift)].block.get()) + (bits >> 32),
                           static_cast<qsizetype>(bits & 0xffffffffu)));
    case Type::Null:
        break;
    }
    return DbValue();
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
