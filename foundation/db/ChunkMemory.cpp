#include "ChunkMemory.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace {
constexpr size_t KeptFrom = ChunkBlock::KeptFrom;
// A kept block serves a block up to an eighth smaller: more would hold pages unused.
constexpr size_t Slack = 8;

struct Kept {
    unsigned char* data;
    size_t capacity;
    uint64_t since; // the number of results read when it was kept
};

struct KeptBlocks {
    std::mutex mutex;
    std::vector<Kept> blocks; // oldest first
    size_t bytes = 0;
    uint64_t reads = 0;

    void drop(size_t at)
    {
        std::free(blocks[at].data);
        bytes -= blocks[at].capacity;
        blocks.erase(blocks.begin() + std::ptrdiff_t(at));
    }
    void dropAll()
    {
        for (const Kept& k : blocks)
            std::free(k.data);
        blocks.clear();
        bytes = 0;
    }
};
// Never destroyed: a block may be let go by an object destroyed after this file's statics.
KeptBlocks& kept()
{
    static KeptBlocks* k = new KeptBlocks;
    return *k;
}
} // namespace

ChunkBlock ChunkBlock::take(size_t bytes)
{
    const size_t needed = bytes > 0 ? bytes : 1;
    if (needed >= KeptFrom) {
        KeptBlocks& k = kept();
        std::lock_guard<std::mutex> lock(k.mutex);
        for (size_t i = k.blocks.size(); i-- > 0;) { // the newest first: a result read again
            const Kept& block = k.blocks[i];
            if (block.capacity >= needed && block.capacity - needed <= block.capacity / Slack) {
                ChunkBlock taken(block.data, block.capacity);
                k.bytes -= block.capacity;
                k.blocks.erase(k.blocks.begin() + std::ptrdiff_t(i));
                return taken;
            }
        }
        // Kept blocks that do not fit make room for the new one, the oldest first.
        for (size_t freed = 0; freed < needed && !k.blocks.empty();) {
            freed += k.blocks.front().capacity;
            k.drop(0);
        }
    }
    auto* data = static_cast<unsigned char*>(std::malloc(needed));
    if (!data)
        throw std::bad_alloc();
    return ChunkBlock(data, needed);
}

void ChunkBlock::readEnded(size_t bytesTaken)
{
    if (bytesTaken < KeptFrom)
        return;
    KeptBlocks& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    ++k.reads;
    while (!k.blocks.empty() && k.blocks.front().since + KeptReads <= k.reads)
        k.drop(0);
}

void ChunkBlock::dropKept()
{
    KeptBlocks& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    k.dropAll();
}

size_t ChunkBlock::keptBytes()
{
    KeptBlocks& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    return k.bytes;
}

void ChunkBlock::release()
{
    if (!m_data)
        return;
    if (m_capacity >= KeptFrom) {
        KeptBlocks& k = kept();
        std::lock_guard<std::mutex> lock(k.mutex);
        if (k.bytes + m_capacity <= KeptBytes) {
            k.blocks.push_back({m_data, m_capacity, k.reads});
            k.bytes += m_capacity;
            m_data = nullptr;
            return;
        }
    }
    std::free(m_data);
    m_data = nullptr;
}
