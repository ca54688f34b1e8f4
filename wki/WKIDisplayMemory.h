// Memory the display device draws its pages into, mapped on its own, so that
// a drawn page can be taken out of it without a copy: the page's memory
// pages move to another address, and those of a page given back (or new
// ones) move in. The interpreter draws the next page while the page taken
// is packed beside it.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

// Memory pages kept, between a page taken and the next, to move into the
// device (their faults and clearing paid once, not for every page).
struct WKIDisplaySpares;

// A drawn page taken out of the device's memory: its rows, for reading.
class WKIPageRows {
public:
    ~WKIPageRows();  // its memory serves the next page taken, while pages are being taken
    WKIPageRows(const WKIPageRows&) = delete;
    WKIPageRows& operator=(const WKIPageRows&) = delete;

    const unsigned char* Rgb() const { return m_map; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    size_t Stride() const { return m_stride; }

private:
    friend class WKIDisplayMemory;
    WKIPageRows(std::shared_ptr<WKIDisplaySpares> spares, unsigned char* map, size_t bytes, int width, int height,
                size_t stride);
    std::shared_ptr<WKIDisplaySpares> m_spares;
    unsigned char* m_map;
    size_t m_bytes;
    int m_width, m_height;
    size_t m_stride;
};

class WKIDisplayMemory {
public:
    WKIDisplayMemory();
    ~WKIDisplayMemory();  // unmaps what the device did not free
    WKIDisplayMemory(const WKIDisplayMemory&) = delete;
    WKIDisplayMemory& operator=(const WKIDisplayMemory&) = delete;

    // For the device: memory of its own for a page; null when there is none.
    void* Alloc(size_t bytes);
    // False when the memory is not one Alloc gave.
    bool Free(void* memory);

    // Takes the page drawn at `rows` (the start of a block Alloc gave) out
    // of the device's memory; the device's memory then holds other pixels,
    // for the next page to be drawn over. Null when it cannot: the page is
    // then where it was, untouched.
    std::unique_ptr<WKIPageRows> Take(unsigned char* rows, int width, int height, size_t stride);
    // Frees what is kept for pages to come (a run's end): pages given back
    // from here on are freed, until the next Take.
    void ReleaseSpares();

private:
    struct Block {
        unsigned char* at;
        size_t bytes;
    };
    std::vector<Block> m_blocks;  // the device's
    Block m_freed{nullptr, 0};    // the last the device freed, for the next Alloc of its size
    bool m_cannotTake = false;    // the system moves no memory pages this way
    std::shared_ptr<WKIDisplaySpares> m_spares;
};
