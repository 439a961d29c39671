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

} // namespace sprinkles
