// The display's page memory: a drawn page taken out of it is the page as
// drawn, the device goes on with memory of its own at the same address
// (what it keeps past the page's rows untouched), page after page, each
// given back before the next is taken.
#include <gtest/gtest.h>

#include "WKIDisplayMemory.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

void Draw(unsigned char* rows, size_t bytes, unsigned seed) {
    for (size_t i = 0; i < bytes; ++i) rows[i] = static_cast<unsigned char>((i * 131 + seed) >> 3);
}

bool Drawn(const unsigned char* rows, size_t bytes, unsigned seed) {
    for (size_t i = 0; i < bytes; ++i)
        if (rows[i] != static_cast<unsigned char>((i * 131 + seed) >> 3)) return false;
    return true;
}

}  // namespace

TEST(DisplayMemory, APageTakenIsThePageDrawnAndTheDeviceKeepsItsMemory) {
    // rows that end inside a memory page: a page under a huge page (72 dpi),
    // and one of a few huge pages and a piece of one (150 dpi)
    const struct {
        int width, height;
        size_t pad;
    } sizes[] = {{613, 797, 1}, {1275, 1650, 5}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        const int width = size.width, height = size.height;
        const size_t stride = size_t(width) * 3 + size.pad, used = stride * size_t(height);
        const size_t extra = 5000;  // what the device keeps after the rows
        WKIDisplayMemory memory;
        auto* device = static_cast<unsigned char*>(memory.Alloc(used + extra));
        ASSERT_NE(device, nullptr);
        std::memset(device + used, 0x5a, extra);
        for (unsigned page = 1; page <= 4; ++page) {
            Draw(device, used, page);
            std::unique_ptr<WKIPageRows> rows = memory.Take(device, width, height, stride);
            if (!rows && page == 1) GTEST_SKIP() << "this system does not move memory pages so";
            ASSERT_TRUE(rows) << page;
            EXPECT_EQ(rows->Width(), width);
            EXPECT_EQ(rows->Height(), height);
            EXPECT_EQ(rows->Stride(), stride);
            EXPECT_TRUE(Drawn(rows->Rgb(), used, page)) << page;
            // the device's memory is its own still: written over, while the
            // page taken stays as it was
            std::memset(device, 0xff, used);
            EXPECT_TRUE(Drawn(rows->Rgb(), used, page)) << page;
            for (size_t i = 0; i < extra; ++i) ASSERT_EQ(device[used + i], 0x5a) << page << ", byte " << i;
        }
        memory.ReleaseSpares();
        EXPECT_TRUE(memory.Free(device));
    }
}

TEST(DisplayMemory, PagesOfHugePagesMoveWholeHugePages) {
    // The device's memory and every range a page of that size is taken to
    // start at a huge page's boundary: the page's huge pages move as they
    // are, never split into small ones.
    const size_t huge = size_t(2) << 20;
    const int width = 1275, height = 1650;
    const size_t stride = size_t(width) * 3, used = stride * size_t(height);
    WKIDisplayMemory memory;
    auto* device = static_cast<unsigned char*>(memory.Alloc(used));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(device) % huge, 0u);
    std::unique_ptr<WKIPageRows> kept;
    for (unsigned page = 1; page <= 3; ++page) {
        Draw(device, used, page);
        std::unique_ptr<WKIPageRows> rows = memory.Take(device, width, height, stride);
        if (!rows && page == 1) GTEST_SKIP() << "this system does not move memory pages so";
        ASSERT_TRUE(rows) << page;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(rows->Rgb()) % huge, 0u) << page;
        EXPECT_TRUE(Drawn(rows->Rgb(), used, page)) << page;
        kept = std::move(rows);  // the page before comes back as this one is kept
    }
    kept.reset();
    memory.ReleaseSpares();
    EXPECT_TRUE(memory.Free(device));
}

TEST(DisplayMemory, OnlyTheDevicesOwnPagesAreTaken) {
    WKIDisplayMemory memory;
    const int width = 100, height = 50;
    const size_t stride = 300;
    auto* device = static_cast<unsigned char*>(memory.Alloc(stride * height));
    ASSERT_NE(device, nullptr);
    Draw(device, stride * height, 7);
    unsigned char other[300 * 50];
    EXPECT_EQ(memory.Take(other, width, height, stride), nullptr);           // not the device's
    EXPECT_EQ(memory.Take(device + 4096, width, 10, stride), nullptr);       // not where its page starts
    EXPECT_EQ(memory.Take(device, width, height, stride - 1), nullptr);      // rows narrower than the page
    EXPECT_EQ(memory.Take(device, width, height * 20, stride), nullptr);     // more rows than it has
    EXPECT_TRUE(Drawn(device, stride * height, 7));
    EXPECT_FALSE(memory.Free(other));
    EXPECT_TRUE(memory.Free(device));
    EXPECT_FALSE(memory.Free(device));
    // freed memory serves the next page of its size
    EXPECT_EQ(memory.Alloc(stride * height), device);
}
