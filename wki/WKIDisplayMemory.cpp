#include "WKIDisplayMemory.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

struct WKIDisplaySpares {
    std::mutex lock;
    // guarded (see MapGuarded): memory of pages given back, and ranges a
    // page's memory moved out of, for the next page taken to move into
    std::vector<std::pair<unsigned char*, size_t>> maps, empty;
    bool keep = false;  // pages are being taken
};

namespace {

// Spares kept at most: the page being packed comes back before the next is
// taken, so one serves; a second covers a page given back late.
const size_t kMostSpares = 2;

size_t PageBytes() {
    return size_t(sysconf(_SC_PAGESIZE));
}

size_t PageRound(size_t bytes) {
    const size_t page = PageBytes();
    return (bytes + page - 1) / page * page;
}

// Memory pages of 2 MB (transparent huge pages, where the system gives
// them): a page of a few megabytes is then a few of them, not thousands of
// small ones, so that taking it moves a few page table entries (each move
// costs a TLB flush on every processor the process ran on), and drawing and
// packing it hardly miss the TLB.
const size_t kHugePageBytes = size_t(2) << 20;

// Memory between two inaccessible pages: a mapping of its own, never merged
// with a neighbour, as moving its pages out and in requires (moving the
// pages of a range that is part of a larger mapping, keeping the range, is
// refused). Memory of a huge page or more starts at a huge page's boundary,
// and asks for huge pages: every such range does, so that its huge pages
// move whole from one to another.
unsigned char* MapGuarded(size_t bytes, bool populate) {
    const size_t page = PageBytes();
    const size_t align = bytes >= kHugePageBytes ? kHugePageBytes : page;
    const size_t mapped = bytes + 2 * page + (align - page);
    void* at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
    auto* start = static_cast<unsigned char*>(at);
    const uintptr_t first = reinterpret_cast<uintptr_t>(start + page);
    auto* inside = start + page + ((align - first % align) % align);
    // what the alignment left over on either side goes back
    if (inside - page > start) munmap(start, size_t(inside - page - start));
    unsigned char* end = inside + bytes + page;
    if (end < start + mapped) munmap(end, size_t(start + mapped - end));
    if (mprotect(inside - page, page, PROT_NONE) != 0 || mprotect(inside + bytes, page, PROT_NONE) != 0) {
        munmap(inside - page, bytes + 2 * page);
        return nullptr;
    }
#if defined(MADV_HUGEPAGE)
    if (align == kHugePageBytes) madvise(inside, bytes, MADV_HUGEPAGE);  // a hint: small pages serve too
#endif
    if (populate)  // touched now, not page by page by the next page's clearing
        for (size_t i = 0; i < bytes; i += page) inside[i] = 0;
    return inside;
}

// One of the maps of that size, taken off the list; null when none is.
unsigned char* TakeMap(std::vector<std::pair<unsigned char*, size_t>>& maps, size_t bytes) {
    for (size_t i = 0; i < maps.size(); ++i) {
        if (maps[i].second != bytes) continue;
        unsigned char* map = maps[i].first;
        maps.erase(maps.begin() + std::ptrdiff_t(i));
        return map;
    }
    return nullptr;
}

void UnmapGuarded(unsigned char* inside, size_t bytes) {
    const size_t page = PageBytes();
    munmap(inside - page, bytes + 2 * page);
}

}  // namespace

WKIPageRows::WKIPageRows(std::shared_ptr<WKIDisplaySpares> spares, unsigned char* map, size_t bytes, int width,
                         int height, size_t stride)
    : m_spares(std::move(spares)), m_map(map), m_bytes(bytes), m_width(width), m_height(height), m_stride(stride) {}

WKIPageRows::~WKIPageRows() {
    {
        std::lock_guard<std::mutex> lock(m_spares->lock);
        if (m_spares->keep && m_spares->maps.size() < kMostSpares) {
            m_spares->maps.emplace_back(m_map, m_bytes);
            return;
        }
    }
    UnmapGuarded(m_map, m_bytes);
}

WKIDisplayMemory::WKIDisplayMemory() : m_spares(std::make_shared<WKIDisplaySpares>()) {}

WKIDisplayMemory::~WKIDisplayMemory() {
    ReleaseSpares();
    for (const Block& b : m_blocks) UnmapGuarded(b.at, b.bytes);
}

void* WKIDisplayMemory::Alloc(size_t bytes) {
    if (bytes == 0) return nullptr;
    const size_t mapped = PageRound(bytes);
    Block block{nullptr, mapped};
    if (m_freed.at && m_freed.bytes == mapped) {
        block.at = m_freed.at;
        m_freed = Block{nullptr, 0};
    } else {
        block.at = MapGuarded(mapped, false);
    }
    if (!block.at) return nullptr;
    m_blocks.push_back(block);
    return block.at;
}

bool WKIDisplayMemory::Free(void* memory) {
    auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [memory](const Block& b) { return b.at == memory; });
    if (it == m_blocks.end()) return false;
    if (m_freed.at) UnmapGuarded(m_freed.at, m_freed.bytes);
    m_freed = *it;
    m_blocks.erase(it);
    return true;
}

std::unique_ptr<WKIPageRows> WKIDisplayMemory::Take(unsigned char* rows, int width, int height, size_t stride) {
#if defined(MREMAP_DONTUNMAP)
    if (m_cannotTake || !rows || width <= 0 || height <= 0 || stride < size_t(width) * 3) return nullptr;
    const size_t used = stride * size_t(height);
    const size_t bytes = PageRound(used);
    auto block = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const Block& b) { return b.at == rows; });
    if (block == m_blocks.end() || bytes > block->bytes) return nullptr;
    // The memory to move in: a page's given back, or new; and a range to
    // move the page's memory to: one left by an earlier page's, or new. The
    // two take turns page after page, without a mapping made or removed.
    unsigned char* spare = nullptr;
    unsigned char* taken = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_spares->lock);
        m_spares->keep = true;
        spare = TakeMap(m_spares->maps, bytes);
        taken = TakeMap(m_spares->empty, bytes);
    }
    if (!spare) spare = MapGuarded(bytes, true);
    if (!taken) taken = MapGuarded(bytes, false);
    if (!spare || !taken) {
        if (spare) UnmapGuarded(spare, bytes);
        if (taken) UnmapGuarded(taken, bytes);
        return nullptr;
    }
    // The page's memory to a range of its own; the range it leaves stays
    // mapped (empty) until the spare's memory replaces it, so that no other
    // mapping can land in between.
    if (mremap(rows, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, taken) == MAP_FAILED) {
        // a system that cannot: the pages are packed where they are from now on
        m_cannotTake = errno == EINVAL;
        UnmapGuarded(taken, bytes);
        UnmapGuarded(spare, bytes);
        return nullptr;
    }
    if (mremap(spare, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, rows) == MAP_FAILED) {
        // the page goes back where it was
        if (mremap(taken, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, rows) == MAP_FAILED)
            std::memcpy(rows, taken, bytes);
        UnmapGuarded(taken, bytes);
        UnmapGuarded(spare, bytes);
        return nullptr;
    }
    {
        // the spare's range, empty now, is where the next page moves to
        std::lock_guard<std::mutex> lock(m_spares->lock);
        if (m_spares->empty.size() < kMostSpares) {
            m_spares->empty.emplace_back(spare, bytes);
            spare = nullptr;
        }
    }
    if (spare) UnmapGuarded(spare, bytes);
    // What the device keeps past the page's rows in their last memory page
    // stays as it was.
    std::memcpy(rows + used, taken + used, bytes - used);
    return std::unique_ptr<WKIPageRows>(new WKIPageRows(m_spares, taken, bytes, width, height, stride));
#else
    (void)rows, (void)width, (void)height, (void)stride;
    return nullptr;
#endif
}

void WKIDisplayMemory::ReleaseSpares() {
    std::vector<std::pair<unsigned char*, size_t>> maps;
    {
        std::lock_guard<std::mutex> lock(m_spares->lock);
        m_spares->keep = false;
        maps.swap(m_spares->maps);
        maps.insert(maps.end(), m_spares->empty.begin(), m_spares->empty.end());
        m_spares->empty.clear();
    }
    for (const auto& m : maps) UnmapGuarded(m.first, m.second);
    if (m_freed.at) UnmapGuarded(m_freed.at, m_freed.bytes);
    m_freed = Block{nullptr, 0};
}
