// The display's page memory: blocks of its own, a page's of a few megabytes
// on a huge page's boundary, given back only when they are its own, a freed
// block serving the next page of its size.
#include <gtest/gtest.h>

#include "WKIDisplayMemory.h"

#include <cstdint>
#include <cstring>

TEST(DisplayMemory, BlocksAreTheDevicesOwnAndAFreedOneServesTheNextOfItsSize) {
    WKIDisplayMemory memory;
    // a page under a huge page (72 dpi), and one of a few huge pages and a
    // piece of one (150 dpi)
    for (const size_t bytes : {size_t(612 * 3 * 792), size_t(1275 * 3 * 1650)}) {
        SCOPED_TRACE(bytes);
        auto* device = static_cast<unsigned char*>(memory.Alloc(bytes));
        ASSERT_NE(device, nullptr);
        std::memset(device, 0xff, bytes);  // all of it writable
        if (bytes >= (size_t(2) << 20)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(device) % (uintptr_t(2) << 20), 0u);
        }
        unsigned char other[64];
        EXPECT_FALSE(memory.Free(other));       // not the device's
        EXPECT_FALSE(memory.Free(device + 4096));  // not where a block starts
        EXPECT_TRUE(memory.Free(device));
        EXPECT_FALSE(memory.Free(device));      // freed already
        EXPECT_EQ(memory.Alloc(bytes), device);  // the freed block again
        EXPECT_TRUE(memory.Free(device));
        memory.ReleaseFreed();
    }
    EXPECT_EQ(memory.Alloc(0), nullptr);
}
