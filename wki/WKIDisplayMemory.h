// Memory the display device draws its pages into: mappings of their own, on
// huge page boundaries with huge pages asked for, so that drawing a page and
// packing it where it is (megabytes at 150 dpi) hardly miss the TLB.
#pragma once

#include <cstddef>
#include <vector>

class WKIDisplayMemory {
public:
    WKIDisplayMemory() = default;
    ~WKIDisplayMemory();  // unmaps what the device did not free
    WKIDisplayMemory(const WKIDisplayMemory&) = delete;
    WKIDisplayMemory& operator=(const WKIDisplayMemory&) = delete;

    // For the device: memory of its own for a page; null when there is none.
    void* Alloc(size_t bytes);
    // False when the memory is not one Alloc gave.
    bool Free(void* memory);
    // Unmaps the block last freed, kept until now for the next Alloc of its
    // size (a run's end).
    void ReleaseFreed();

private:
    struct Block {
        unsigned char* at;
        size_t bytes;
    };
    std::vector<Block> m_blocks;  // the device's
    Block m_freed{nullptr, 0};    // the last the device freed, for the next Alloc of its size
};
