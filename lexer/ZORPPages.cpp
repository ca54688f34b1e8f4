#include "ZORPPages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zorplex {

// On Linux, asking for huge pages turns hundreds of thousands of page faults
// into a few hundred (first touch of a 500 MB array drops from seconds to a
// fraction).
void AdviseHugePages(void* data, size_t bytes) {
#ifdef __linux__
    const size_t kHuge = 2u * 1024 * 1024;
    if (bytes < 2 * kHuge) return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void PopulatePages(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const size_t kPage = 4096;
    if (bytes < 64 * kPage) return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
    // Older kernels refuse the advice; the pages then come one fault at a time.
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

void PreparePages(void* data, size_t bytes) {
    AdviseHugePages(data, bytes);
    PopulatePages(data, bytes);
}

}  // namespace zorplex
