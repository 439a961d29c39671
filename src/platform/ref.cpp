/*
 * Keeps the life slots in two parallel arrays, stamps and queue links. Acquire takes the head of
 * the free queue, growing the arrays when it is empty; Release changes the stamp and appends the
 * slot at the tail. Emptiness is told by freeCount alone, so head and tail are meaningless at
 * zero.
 */
#include "platform/ref.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace sprinkles {

namespace {
constexpr std::uint64_t OneGeneration = std::uint64_t{1} << LifeSlots::IndexBits;
constexpr std::uint32_t MaxSlots = static_cast<std::uint32_t>(LifeSlots::IndexMask) + 1;

template <class T> T* Resized(T* block, std::uint32_t count) {
    // A null block makes this a plain allocation; on failure the old block stays valid.
    void* grown = std::realloc(block, sizeof(T) * count);
    if (!grown)
        throw std::bad_alloc();
    return static_cast<T*>(grown);
}
} // namespace

std::uint64_t LifeSlots::Acquire() {
    if (freeCount == 0)
        Grow();
    const std::uint32_t slot = freeHead;
    freeHead = nextFree[slot];
    --freeCount;
    return stamps[slot];
}

void LifeSlots::Release(std::uint64_t stamp) {
    const auto slot = static_cast<std::uint32_t>(stamp & IndexMask);
    assert(stamps[slot] == stamp && "released a life slot twice");
    // Adds above the index bits, so slot 5 goes from stamp 5 to 16777221.
    stamps[slot] = stamp + OneGeneration;
    // Oldest first: a slot waits behind every other free one before it is handed out again.
    if (freeCount == 0)
        freeHead = slot;
    else
        nextFree[freeTail] = slot;
    freeTail = slot;
    ++freeCount;
}

void LifeSlots::Grow() {
    if (capacity == MaxSlots)
        throw std::length_error("more than 2^24 scene objects and components alive at once");
    const std::uint32_t grown = capacity == 0 ? 1024 : std::min(capacity * 2, MaxSlots);
    stamps = Resized(stamps, grown);
    nextFree = Resized(nextFree, grown);
    // The new slots join the queue of free ones in order.
    for (std::uint32_t slot = capacity; slot < grown; ++slot) {
        stamps[slot] = slot;
        nextFree[slot] = slot + 1;
    }
    // Overwrites the queue's ends, so Grow may run only when no slot is free.
    freeHead = capacity;
    freeTail = grown - 1;
    freeCount = grown - capacity;
    capacity = grown;
}

} // namespace sprinkles
