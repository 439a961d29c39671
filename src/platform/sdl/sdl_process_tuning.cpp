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
// Blocks at least this big come straight from the system and go straight back when freed. Not
// lower: Mesa's software rasteriser takes blocks of 64 KB and a few bytes for every frame it draws,
// and mapping those one by one made a cascade's slowest frame 7 ms slower (for 3 MB less).
constexpr int MMAP_THRESHOLD_BYTES = 128 * 1024;
constexpr int MALLOC_ARENAS = 2;
#endif

[[maybe_unused]] bool Set(const char* name) {
    return std::getenv(name) != nullptr;
}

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

bool SkipComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (Set("XCOMPOSEFILE"))
        return false;
    return setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
#else
    return false;
#endif
}

void RestoreComposeTable(bool skipped) {
    if (skipped)
        unsetenv("XCOMPOSEFILE");
}

void CapSoftwareRasterThreads(int cores) {
    const std::string threads = SoftwareRasterThreads(cores);
    if (!threads.empty())
        setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

} // namespace sprinkles
