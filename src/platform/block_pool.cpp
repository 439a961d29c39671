#include "platform/block_pool.hpp"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SPRINKLES_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPRINKLES_POOL_BYPASS 1
#endif
#endif

namespace sprinkles {

namespace {
constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t Classes = 64;

// A free block holds the link to the next free block of its size class.
struct FreeBlock {
    FreeBlock* next;
};

// Heads of the free lists, one per multiple of Granule; plain storage, never destroyed, so that
// objects freed during static destruction find it still in place.
constinit std::array<FreeBlock*, Classes> freeLists{};

std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule - 1;
}

[[maybe_unused]] bool Pooled(std::size_t size) {
#ifdef SPRINKLES_POOL_BYPASS
    (void)size;
    return false;
#else
    return size > 0 && ClassOf(size) < Classes;
#endif
}
} // namespace

void* BlockPool::Take(std::size_t size) {
    if (!Pooled(size))
        return ::operator new(size);
    const std::size_t k = ClassOf(size);
    if (FreeBlock* block = freeLists[k]) {
        freeLists[k] = block->next;
        return block;
    }
    return ::operator new((k + 1) * Granule);
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    if (!Pooled(size)) {
        ::operator delete(block);
        return;
    }
    const std::size_t k = ClassOf(size);
    freeLists[k] = new (block) FreeBlock{freeLists[k]};
}

} // namespace sprinkles
