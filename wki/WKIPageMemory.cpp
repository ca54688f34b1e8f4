#include "WKIPageMemory.h"

#include <malloc.h>

void WKIReturnFreedPagesToSystem() {
    // A fixed threshold also ends the library's raising of it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void WKITrimFreeMemory() {
    malloc_trim(0);
}
