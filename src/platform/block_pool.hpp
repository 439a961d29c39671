#pragma once

#include <cstddef>

namespace sprinkles {

// Keeps the memory of freed scene objects and components for the next ones of about the same size:
// a level's refills make and free the same few kinds by the thousand, and the general allocator
// spends more on each than the object's own construction. One thread; the memory stays with the
// process. Sanitizer builds take every block from the general allocator, so that a use after free
// is still found.
class BlockPool {
public:
    // A block of at least `size` bytes, aligned for any scene object.
    static void* Take(std::size_t size);
    // Gives back a block that Take returned for the same size.
    static void Give(void* block, std::size_t size) noexcept;
};

// A standard allocator over the block pool, for the short lists every scene object keeps.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { BlockPool::Give(block, n * sizeof(T)); }
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

} // namespace sprinkles
