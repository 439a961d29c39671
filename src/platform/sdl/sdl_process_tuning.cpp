#include "platform/sdl/sdl_process_tuning.hpp"

#include <algorithm>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sprinkles {

namespace {

// More rasteriser threads than this cost more in waking up than they draw for the window.
constexpr int RASTER_THREADS = 4;

#if defined(__GLIBC__)
// Blocks bigger than this come straight from the system and go straight back when freed. Mesa's
// software rasteriser bins each frame into blocks of 64 KB and a few bytes, freed after the frame
// is drawn: kept in the heap, a cascade's frames left megabytes of holes between live blocks.
constexpr int MMAP_THRESHOLD_BYTES = 64 * 1024;
constexpr int MALLOC_ARENAS = 2;

bool Set(const char* name) {
    return std::getenv(name) != nullptr;
}
#endif

} // namespace

void KeepHeapSmall() {
#if defined(__GLIBC__)
    if (Set("GLIBC_TUNABLES"))
        return;
    // glibc gives every thread that allocates an arena of its own, each keeping what it freed.
    if (!Set("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, MALLOC_ARENAS);
    // After the first large free glibc raises its threshold up to 32 MB, so a closed screen's
    // textures would stay in the heap; a fixed threshold hands them back.
    if (!Set("MALLOC_MMAP_THRESHOLD_"))
        mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD_BYTES);
#endif
}

void GiveBackFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::string SoftwareRasterThreads(int cores) {
    if (cores <= RASTER_THREADS)
        return {};
    return std::to_string(RASTER_THREADS);
}

void CapSoftwareRasterThreads(int cores) {
    const std::string threads = SoftwareRasterThreads(cores);
    if (!threads.empty())
        setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

} // namespace sprinkles
