#pragma once

#include <string>

namespace sprinkles {

// Allocator settings that keep a long-running window small: few malloc arenas for the renderer's
// threads, and large blocks handed back to the system when freed. Settings the player made in the
// environment are kept. Does nothing outside glibc.
void KeepHeapSmall();

// Hands the free pages inside the heap back to the system (glibc keeps them otherwise): megabytes
// after a screen's worth of drawing. Takes a few milliseconds, so it runs only while idle.
void GiveBackFreeMemory();

// Caps the threads of Mesa's software rasteriser (llvmpipe) at what a 720 x 1280 picture keeps busy,
// by setting LP_NUM_THREADS unless the player set it. Only llvmpipe reads that variable, so hardware
// drivers are not affected. Must run before any thread starts and before the renderer opens.
void CapSoftwareRasterThreads(int cores);

// Keeps Xlib from reading the keyboard's compose table when the window opens (about 0.5 MB for a
// UTF-8 locale): the game takes no typed text, so dead keys and compose sequences serve nothing.
// Sets XCOMPOSEFILE to an empty file unless the player set it; returns whether it did. Linux only.
bool SkipComposeTable();

// Takes back what SkipComposeTable set, once the window is open, so that nothing started later
// inherits it.
void RestoreComposeTable(bool skipped);

// The thread count CapSoftwareRasterThreads gives llvmpipe on so many cores; empty when it leaves
// llvmpipe's own choice (one thread a core) alone.
std::string SoftwareRasterThreads(int cores);

} // namespace sprinkles
