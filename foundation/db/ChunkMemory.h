#pragma once
// The memory of a packed chunk of rows, and of the rows a recordset adds. A large block let go is
// kept a little while for the next results read: a view read again (after every change, or
// opened again) takes the pages it had instead of thousands of new ones from the kernel, each a
// fault and a zeroing.
//
// At most KeptBytes are kept. A block is made new only after kept ones that do not fit, as many
// bytes as it needs, are let go, so keeping never raises what the process holds above what it
// held. A kept block is let go once KeptReads more results large enough to take one (KeptFrom
// bytes or more) are read without taking it. A smaller result, or a read of no rows (opening a
// table to add to it), says nothing of whether the kept memory is wanted, so it leaves the blocks
// as they are; while no result is read (a program idle after a large view closed) they stay too.
//
//   ChunkBlock block = ChunkBlock::take(bytes);   // block.data(): at least bytes, uninitialised
//   ChunkBlock::readEnded(bytes);                 // after each result read: the bytes it took
#include <cstddef>

class ChunkBlock {
public:
    static constexpr size_t KeptBytes = size_t(64) << 20;
    // Smaller blocks are left to the allocator, which keeps small ones well itself.
    static constexpr size_t KeptFrom = size_t(64) << 10;
    static constexpr unsigned KeptReads = 2;
    static ChunkBlock take(size_t bytes);
    static void readEnded(size_t bytesTaken);
    static void dropKept(); // every kept block let go (to measure what a result takes, say)
    static size_t keptBytes();

    ChunkBlock() = default;
    ~ChunkBlock() { release(); }
    ChunkBlock(ChunkBlock&& other) noexcept : m_data(other.m_data), m_capacity(other.m_capacity)
    {
        other.m_data = nullptr;
        other.m_capacity = 0;
    }
    ChunkBlock& operator=(ChunkBlock&& other) noexcept
    {
        if (this != &other) {
            release();
            m_data = other.m_data;
            m_capacity = other.m_capacity;
            other.m_data = nullptr;
            other.m_capacity = 0;
        }
        return *this;
    }
    ChunkBlock(const ChunkBlock&) = delete;
    ChunkBlock& operator=(const ChunkBlock&) = delete;

    unsigned char* data() const { return m_data; }
    size_t capacity() const { return m_capacity; }

private:
    ChunkBlock(unsigned char* data, size_t capacity) : m_data(data), m_capacity(capacity) {}
    void release();
    unsigned char* m_data = nullptr;
    size_t m_capacity = 0; // bytes allocated
};
