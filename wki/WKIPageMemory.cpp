#include "WKIPageMemory.h"

#include <malloc.h>

void WKIReturnFreedPagesToSystem() {
    // A fixed threshold also ends the library's raising of it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void WKITrimFreeMemory() {
    malloc_trim(0);
}

void WKIKeepRunMemory() {
    mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
}
