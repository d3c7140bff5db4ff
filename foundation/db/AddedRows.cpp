#include "AddedRows.h"

#include "PackedChunk.h"

#include <algorithm>
#include <cstring>

void AddedRows::reset(int columns)
{
    m_columns = columns;
    m_blocks.clear();
    m_nextBlock = FirstBlockBytes;
    m_free = nullptr;
    m_left = 0;
    m_records.clear();
}

unsigned char* AddedRows::space(size_t bytes)
{
    bytes = (bytes + 7) & ~size_t(7); // each record's values on 8 bytes
    if (bytes > m_left) {
        if (bytes > BlockBytes) // a row of long texts alone; the last block keeps its room
            return m_blocks.emplace_back(ChunkBlock::take(bytes)).data();
        // Small at first, so that a recordset adding a row or two takes little.
        const size_t size = std::max(bytes, m_nextBlock);
        m_free = m_blocks.emplace_back(ChunkBlock::take(size)).data();
        m_left = size;
        m_nextBlock = std::min(2 * m_nextBlock, BlockBytes);
    }
    unsigned char* at = m_free;
    m_free += bytes;
    m_left -= bytes;
    return at;
}

void AddedRows::append(const Cell* cells)
{
    // Texts the caller had no bytes for are encoded once, before the record is sized.
    m_encoded.clear();
    const auto needsEncoding = [](const Cell& cell, const QString* text) {
        return cell.utf8.isEmpty() && !text->isEmpty();
    };
    size_t textBytes = 0;
    for (int c = 0; c < m_columns; ++c) {
        if (const QString* text = cells[c].value->text()) {
            textBytes += size_t(needsEncoding(cells[c], text) ? m_encoded.emplace_back(text->toUtf8()).size()
                                                               : cells[c].utf8.size());
        }
    }
    const size_t valuesAt = this->valuesAt();
    const size_t textAt = valuesAt + 8 * size_t(m_columns);
    unsigned char* record = space(textAt + textBytes);
    size_t offset = textAt;
    size_t encodedAt = 0;
    for (int c = 0; c < m_columns; ++c) {
        const DbValue& v = *cells[c].value;
        record[c] = PackedChunk::code(v.type());
        uint64_t bits;
        if (const QString* text = v.text()) {
            const QByteArrayView bytes =
                needsEncoding(cells[c], text) ? QByteArrayView(m_encoded[encodedAt++]) : cells[c].utf8;
            if (!bytes.isEmpty()) // an empty view may have no bytes at all
                std::memcpy(record + offset, bytes.data(), size_t(bytes.size()));
            bits = PackedChunk::textBits(offset, size_t(bytes.size()));
            offset += size_t(bytes.size());
        } else {
            bits = PackedChunk::numberBits(v);
        }
        std::memcpy(record + valuesAt + 8 * size_t(c), &bits, 8);
    }
    m_records.push_back(record);
}

DbValue AddedRows::value(int row, int column) const
{
    const unsigned char* record = m_records[size_t(row)];
    const uint8_t type = record[column];
    uint64_t bits;
    std::memcpy(&bits, record + valuesAt() + 8 * size_t(column), 8);
    if (type == PackedChunk::code(DbValue::Type::Text))
        return DbValue(PackedChunk::textIn(record, bits));
    return PackedChunk::numberValue(type, bits);
}
