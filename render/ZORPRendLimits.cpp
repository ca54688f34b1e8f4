/*
 * Caps the address space at current use plus an allowance, moving only the soft limit. The first
 * call that reads the limits saves them, and later calls keep that copy, so a restore undoes
 * repeated caps.
 */
#include "ZORPRendLimits.h"

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

const long ZORPRendDefaultMemoryLimitMegs = 4096;

namespace {

bool g_saved = false;
rlimit g_original;

// Bytes of address space the process holds.
unsigned long long AddressSpaceInUse() {
    unsigned long long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

}  // namespace

bool ZORPRendLimitAddressSpace(long megs) {
    if (megs <= 0) return true;
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0) return false;
    if (!g_saved) {
        g_original = limit;
        g_saved = true;
    }
    const unsigned long long inUse = AddressSpaceInUse();
    // Zero means the use is unknown; the allowance alone could lie below what is already mapped.
    if (inUse == 0) return false;
    // Relative to what is in use: sanitizer builds reserve terabytes up front.
    rlim_t want = static_cast<rlim_t>(inUse + (static_cast<unsigned long long>(megs) << 20));
    // setrlimit refuses a soft limit above the hard one.
    if (limit.rlim_max != RLIM_INFINITY && want > limit.rlim_max) want = limit.rlim_max;
    limit.rlim_cur = want;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

void ZORPRendRestoreAddressSpace() {
    // Until a save, g_original is all zeros, which must not become the limit.
    if (g_saved) setrlimit(RLIMIT_AS, &g_original);
}

const long ZORPRendDefaultIdleExitSeconds = 600;
const long ZORPRendDefaultInterpreterIdleSeconds = 120;
