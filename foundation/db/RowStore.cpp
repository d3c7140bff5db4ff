#include "RowStore.h"

#include "RowStaging.h"

#include <cstring>
#include <string>

namespace {
using Type = DbValue::Type;
constexpr auto code = PackedChunk::code;
constexpr auto numberValue = PackedChunk::numberValue;
} // namespace

void RowStore::reset(int columns)
{
    m_cursorRow = -1;
    m_columns = columns;
    m_packedRows = 0;
    m_stagedRows = 0;
    m_chunks.clear();
    m_added.reset(columns);
    m_edited.clear();
    m_view.assign(size_t(columns), DbValue());
    m_viewRow.assign(size_t(columns), -1);
}

void RowStore::appendRead(sqlite3_stmt* stmt, const FieldKind* kinds)
{
    RowStaging& s = ThreadRowStaging();
    if (m_stagedRows == 0)
        s.start(m_columns);
    else if (size_t(m_stagedRows) == s.stride)
        s.grow(m_columns, size_t(m_stagedRows));
    s.stageRow(stmt, kinds, m_columns, size_t(m_stagedRows));
    if (++m_stagedRows == RowsPerChunk)
        packStaged();
}

void RowStore::endRead()
{
    if (m_stagedRows > 0)
        packStaged();
    size_t taken = 0;
    for (const PackedChunk& chunk : m_chunks)
        taken += chunk.block.capacity();
    ChunkBlock::readEnded(taken);
    // A result of many rows leaves no chunk's worth of staging behind.
    RowStaging& s = ThreadRowStaging();
    size_t text = 0;
    for (const std::string& t : s.text)
        text += t.capacity();
    if (s.stride > 256 || text > 65536)
        s = RowStaging();
}

void RowStore::packStaged()
{
    m_cursorRow = -1; // the chunks may move
    m_chunks.push_back(ThreadRowStaging().pack(m_stagedRows, m_columns));
    m_packedRows += m_stagedRows;
    m_stagedRows = 0;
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

DbValue RowStore::anyValue(int row, int column) const
{
    if (!m_edited.empty()) {
        if (const auto it = m_edited.find(row); it != m_edited.end())
            return it->second[size_t(column)];
    }
    if (row >= m_packedRows)
        return m_added.value(row - m_packedRows, column);
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    if (type == code(Type::Text))
        return DbValue(packedString(row, bits));
    return numberValue(type, bits);
}

template <typename Read> auto RowStore::converted(int row, int column, bool textMayBeNoNumber, Read read) const
{
    if (isLoose(row))
        return read(this->read(row, column));
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    if (type != code(Type::Text))
        return read(numberValue(type, bits));
    if (textMayBeNoNumber && noNumberIn(packedText(row, bits), PackedChunk::textLength(bits)))
        return read(DbValue(0));
    return read(value(row, column));
}

int64_t RowStore::convertedInt64(int row, int column) const
{
    return converted(row, column, true, [](const DbValue& v) { return v.toInt64(); });
}

double RowStore::convertedDouble(int row, int column) const
{
    return converted(row, column, true, [](const DbValue& v) { return v.toDouble(); });
}

// A text is read as a typed amount ("$1,250.00", "(5)") or a word ("Yes"): DbValue's reading
// decides.
Currency RowStore::convertedCurrency(int row, int column) const
{
    return converted(row, column, false, [](const DbValue& v) { return v.toCurrency(); });
}

bool RowStore::convertedBool(int row, int column) const
{
    return converted(row, column, false, [](const DbValue& v) { return v.toBool(); });
}

QString RowStore::stringAt(int row, int column) const
{
    if (isLoose(row))
        return read(row, column).toString();
    uint8_t type = 0;
    const uint64_t bits = packedBits(row, column, type);
    if (type == code(Type::Text))
        return packedString(row, bits);
    return numberValue(type, bits).toString();
}

void RowStore::setText(int row, int column, const QString& text)
{
    if (row < m_packedRows && !m_edited.count(row)) {
        uint8_t type = 0;
        const uint64_t bits = packedBits(row, column, type);
        const QByteArray bytes = text.toUtf8();
        if (type == code(Type::Text) && uint64_t(bytes.size()) == PackedChunk::textLength(bits)) {
            std::memcpy(m_chunks[size_t(row >> ChunkShift)].block.data() + (bits >> 32), bytes.constData(),
                        size_t(bytes.size()));
            if (m_viewRow[size_t(column)] == row)
                m_viewRow[size_t(column)] = -1;
            return;
        }
    }
    editableRow(row)[column] = DbValue(text);
}

void RowStore::appendAdded(const AddedRows::Cell* cells)
{
    m_added.append(cells);
}

DbValue* RowStore::editableRow(int row)
{
    auto it = m_edited.find(row);
    if (it == m_edited.end()) {
        std::vector<DbValue> cells;
        cells.reserve(size_t(m_columns));
        for (int c = 0; c < m_columns; ++c)
            cells.push_back(value(row, c));
        it = m_edited.emplace(row, std::move(cells)).first;
        if (m_cursorRow == row)
            m_cursorRow = -1; // no longer read where it was packed
    }
    return it->second.data();
}
