#include "ProcessMemory.h"

#include <cstdlib> // defines __GLIBC__ where the C library is GNU libc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zentu {

void ProcessMemory::returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // A fixed threshold: blocks from 256 KiB up get their own mapping, released on free.
    // Left alone, glibc raises the threshold after the first such block is freed, and every
    // later picture then stays in the heap once freed.
    constexpr int kThresholdBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kThresholdBytes);
#endif
}

} // namespace zentu
