#pragma once
// A growable text buffer: pieces are copied once into spare room, and the room grows by a whole
// chunk (16384 characters when new) only when a piece does not fit, so a long text is assembled
// in time linear in its length. Sizes are kept in bytes, two per character, and shown in
// characters. Out-of-range positions raise RuntimeError 9, sizes beyond 32 bits RuntimeError 6,
// and the builder is unchanged after any error.
#include <QString>
#include <cstdint>

class cStringBuilder {
public:
    int Length() const { return m_usedBytes / 2; }
    int Capacity() const { return m_capacityBytes / 2; }
    int ChunkSize() const { return m_chunkBytes / 2; }
    void SetChunkSize(int iChunkSize);

    QString ToString() const { return m_buffer.left(Length()); }
    void SetTheString(const QString& sThis);
    void Append(const QString& sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    // Before character iIndex (0 = before the first).
    void Insert(int iIndex, const QString& sThis);
    void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }
    void Remove(int iIndex, int lLen);
    // 1-based position of sToFind at or after lStartIndex within the text held; 0 when none.
    // compare 0 is exact, 1 ignores letter case.
    int Find(const QString& sToFind, int lStartIndex = 1, int compare = 0) const;
    // Gives back spare room beyond one chunk.
    void HeapMinimize();

private:
    // A byte size of a text, or a sum of sizes, checked against the 32-bit range.
    static int32_t checked(int64_t bytes);
    void growTo(int32_t neededBytes);

    QString m_buffer; // its length is the capacity; the room after the text is blank
    int32_t m_usedBytes = 0;
    int32_t m_capacityBytes = 0;
    int32_t m_chunkBytes = 32768;
};
