/*
 * Checks which freed blocks the pool hands out again, and that blocks in use keep their contents
 * while others come and go. Take and Give are called without a pool object, so each test gives
 * back what it took, with the size it asked for.
 */
#include "platform/block_pool.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace sprinkles {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Bypassed = true;
#else
constexpr bool Bypassed = false;
#endif

TEST(BlockPool, AFreedBlockServesOnlySizesItCanHold) {
    if (Bypassed)
        GTEST_SKIP() << "sanitizer builds use the general allocator for every block";
    void* freed = BlockPool::Take(40);
    BlockPool::Give(freed, 40);
    // A larger object must never be handed the 48-byte block.
    void* larger = BlockPool::Take(64);
    EXPECT_NE(larger, freed);
    // 33 and 40 bytes both fit the 48-byte block, so the freed one is expected back.
    void* same = BlockPool::Take(33);
    EXPECT_EQ(same, freed);
    // Fills all 48 bytes, beyond the 33 asked for, to use the block's full size.
    std::memset(same, 0xab, 48);
    std::memset(larger, 0xcd, 64);
    BlockPool::Give(same, 33);
    BlockPool::Give(larger, 64);
}

TEST(BlockPool, BlocksInUseNeverOverlapWhateverTheSizes) {
    struct Held {
        unsigned char* block;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Held> held;
    // Sizes across every class and past the largest one, taken, partly given back and taken again.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size = 1; size <= 1100; size += 7) {
            auto* block = static_cast<unsigned char*>(BlockPool::Take(size));
            // The cast keeps the low byte, yet marks within one round all differ, because sizes 7
            // apart would first repeat after 1792.
            const auto mark = static_cast<unsigned char>(size + round);
            std::memset(block, mark, size);
            held.push_back({block, size, mark});
        }
        std::vector<Held> kept;
        for (std::size_t k = 0; k < held.size(); ++k)
            if (k % 2 == 0)
                BlockPool::Give(held[k].block, held[k].size);
            else
                kept.push_back(held[k]);
        held = std::move(kept);
    }
    // Checked after the last round, so damage done by any earlier Take or write still shows.
    for (const Held& h : held)
        for (std::size_t k = 0; k < h.size; ++k)
            ASSERT_EQ(h.block[k], h.mark) << "a block of " << h.size << " bytes was overwritten";
    for (const Held& h : held)
        BlockPool::Give(h.block, h.size);
}

} // namespace
} // namespace sprinkles
