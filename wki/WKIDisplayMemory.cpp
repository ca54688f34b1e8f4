#include "WKIDisplayMemory.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace {

size_t PageRound(size_t bytes) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// Memory pages of 2 MB (transparent huge pages, where the system gives
// them): a page of a few megabytes is then a few of them, not thousands of
// small ones.
const size_t kHugePageBytes = size_t(2) << 20;

// `bytes` (a multiple of the memory page) mapped on their own; a block of a
// huge page or more starts at a huge page's boundary and asks for huge pages.
unsigned char* Map(size_t bytes) {
    const size_t align = bytes >= kHugePageBytes ? kHugePageBytes : 0;
    const size_t mapped = bytes + align;
    void* at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
    auto* start = static_cast<unsigned char*>(at);
    if (!align) return start;
    // what the alignment leaves over on either side goes back
    unsigned char* inside = start + (align - reinterpret_cast<uintptr_t>(start) % align) % align;
    if (inside > start) munmap(start, size_t(inside - start));
    unsigned char* end = inside + bytes;
    if (end < start + mapped) munmap(end, size_t(start + mapped - end));
#if defined(MADV_HUGEPAGE)
    madvise(inside, bytes, MADV_HUGEPAGE);  // a hint: small pages serve too
#endif
    return inside;
}

}  // namespace

WKIDisplayMemory::~WKIDisplayMemory() {
    ReleaseFreed();
    for (const Block& b : m_blocks) munmap(b.at, b.bytes);
}

void* WKIDisplayMemory::Alloc(size_t bytes) {
    if (bytes == 0) return nullptr;
    const size_t mapped = PageRound(bytes);
    Block block{nullptr, mapped};
    if (m_freed.at && m_freed.bytes == mapped) {
        block.at = m_freed.at;
        m_freed = Block{nullptr, 0};
    } else {
        block.at = Map(mapped);
    }
    if (!block.at) return nullptr;
    m_blocks.push_back(block);
    return block.at;
}

bool WKIDisplayMemory::Free(void* memory) {
    auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [memory](const Block& b) { return b.at == memory; });
    if (it == m_blocks.end()) return false;
    ReleaseFreed();
    m_freed = *it;
    m_blocks.erase(it);
    return true;
}

void WKIDisplayMemory::ReleaseFreed() {
    if (m_freed.at) munmap(m_freed.at, m_freed.bytes);
    m_freed = Block{nullptr, 0};
}
