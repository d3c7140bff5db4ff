#include "cStringBuilder.h"

#include "RuntimeError.h"

#include <limits>

int32_t cStringBuilder::checked(int64_t bytes)
{
    if (bytes < std::numeric_limits<int32_t>::min() || bytes > std::numeric_limits<int32_t>::max())
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    return static_cast<int32_t>(bytes);
}

void cStringBuilder::SetChunkSize(int iChunkSize)
{
    m_chunkBytes = checked(int64_t(iChunkSize) * 2);
}

void cStringBuilder::growTo(int32_t neededBytes)
{
    if (m_capacityBytes >= neededBytes)
        return;
    if (m_chunkBytes <= 0)
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    // Whole chunks, computed first so that an overflow leaves the buffer as it was.
    const int64_t chunks = (int64_t(neededBytes) - m_capacityBytes + m_chunkBytes - 1) / m_chunkBytes;
    const int32_t capacity = checked(m_capacityBytes + chunks * m_chunkBytes);
    m_buffer.append(QString((capacity - m_capacityBytes) / 2, QLatin1Char(' ')));
    m_capacityBytes = capacity;
}

void cStringBuilder::SetTheString(const QString& sThis)
{
    if (sThis.isEmpty()) {
        m_buffer.clear();
        m_usedBytes = m_capacityBytes = 0;
        return;
    }
    const int32_t n = checked(int64_t(sThis.size()) * 2);
    growTo(n);
    m_buffer = sThis + QString(Capacity() - sThis.size(), QLatin1Char(' '));
    m_usedBytes = n;
}

void cStringBuilder::Append(const QString& sThis)
{
    if (sThis.isEmpty())
        return;
    const int32_t needed = checked(int64_t(m_usedBytes) + int64_t(sThis.size()) * 2);
    growTo(needed);
    m_buffer.replace(Length(), sThis.size(), sThis);
    m_usedBytes = needed;
}

void cStringBuilder::Insert(int iIndex, const QString& sThis)
{
    const int64_t pos = int64_t(iIndex) * 2;
    checked(pos);
    if (iIndex < 0 || pos > m_usedBytes)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "Subscript out of range");
    if (sThis.isEmpty())
        return;
    const int32_t needed = checked(int64_t(m_usedBytes) + int64_t(sThis.size()) * 2);
    growTo(needed);
    const int used = Length();
    // Move the tail up, then drop the blanks pushed past the text so the capacity stays.
    m_buffer.insert(iIndex, sThis);
    m_buffer.remove(used + sThis.size(), sThis.size());
    m_usedBytes = needed;
}

void cStringBuilder::Remove(int iIndex, int lLen)
{
    const int64_t pos = int64_t(iIndex) * 2;
    const int64_t end = (int64_t(iIndex) + lLen) * 2;
    checked(pos);
    checked(end);
    if (iIndex < 0 || lLen < 0 || pos > m_usedBytes || end > m_usedBytes)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "Subscript out of range");
    m_buffer.remove(iIndex, lLen);
    m_buffer.append(QString(lLen, QLatin1Char(' ')));
    m_usedBytes -= lLen * 2;
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, int compare) const
{
    if (lStartIndex < 1)
        throw RuntimeError(RuntimeError::InvalidArgument, "Invalid procedure call or argument");
    const QString text = m_buffer.left(Length());
    if (lStartIndex > text.size() + 1)
        return 0;
    const qsizetype at =
        text.indexOf(sToFind, lStartIndex - 1, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : int(at) + 1;
}

void cStringBuilder::HeapMinimize()
{
    if (m_capacityBytes - m_usedBytes <= m_chunkBytes || m_chunkBytes <= 0)
        return;
    int32_t cap = m_capacityBytes;
    while (cap - m_usedBytes > m_chunkBytes)
        cap -= m_chunkBytes;
    m_buffer.truncate(cap / 2);
    m_capacityBytes = cap;
}
