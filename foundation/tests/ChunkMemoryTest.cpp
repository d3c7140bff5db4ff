// The blocks of rows let go are taken again by the next results that fit them, never add to what
// is kept beyond the bound, and are let go when results large enough to take them go on without
// them.
#include "ChunkMemory.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr size_t Large = size_t(512) << 10;
}

TEST(ChunkMemory, ABlockLetGoIsTakenAgainByABlockThatFitsIt)
{
    ChunkBlock::dropKept();
    unsigned char* first = nullptr;
    {
        ChunkBlock block = ChunkBlock::take(Large);
        first = block.data();
        block.data()[Large - 1] = 7;
    }
    EXPECT_EQ(ChunkBlock::keptBytes(), Large);
    ChunkBlock again = ChunkBlock::take(Large - 1000); // a little smaller fits
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(ChunkBlock::keptBytes(), 0u);
}

TEST(ChunkMemory, ABlockMuchSmallerOrLargerIsMadeNewAndKeptOnesLetGoForIt)
{
    ChunkBlock::dropKept();
    { ChunkBlock block = ChunkBlock::take(Large); }
    ASSERT_EQ(ChunkBlock::keptBytes(), Large);
    ChunkBlock small = ChunkBlock::take(Large / 2);
    EXPECT_EQ(ChunkBlock::keptBytes(), 0u); // what is kept never adds to a new block
    {
        ChunkBlock a = ChunkBlock::take(Large / 4);
        ChunkBlock b = ChunkBlock::take(Large);
    }
    ASSERT_EQ(ChunkBlock::keptBytes(), Large + Large / 4);
    ChunkBlock larger = ChunkBlock::take(2 * Large); // both go to make room for it
    EXPECT_EQ(ChunkBlock::keptBytes(), 0u);
    ChunkBlock tiny = ChunkBlock::take(100); // small blocks are left to the allocator
    tiny = ChunkBlock();
    EXPECT_EQ(ChunkBlock::keptBytes(), 0u);
}

TEST(ChunkMemory, KeptBlocksAreBoundedAndLetGoWhenResultsGoOnWithoutThem)
{
    ChunkBlock::dropKept();
    {
        std::vector<ChunkBlock> many;
        for (size_t held = 0; held < ChunkBlock::KeptBytes + 4 * Large; held += Large)
            many.push_back(ChunkBlock::take(Large));
    }
    EXPECT_LE(ChunkBlock::keptBytes(), ChunkBlock::KeptBytes);
    EXPECT_GT(ChunkBlock::keptBytes(), 0u);
    const size_t kept = ChunkBlock::keptBytes();
    for (unsigned i = 1; i < ChunkBlock::KeptReads; ++i)
        ChunkBlock::readEnded(Large);
    ChunkBlock::readEnded(0);                          // no rows read
    ChunkBlock::readEnded(ChunkBlock::KeptFrom - 1);   // too few to have taken a kept block
    EXPECT_EQ(ChunkBlock::keptBytes(), kept);
    ChunkBlock::readEnded(ChunkBlock::KeptFrom);
    EXPECT_EQ(ChunkBlock::keptBytes(), 0u);
}
