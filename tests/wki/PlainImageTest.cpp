// Pages as the interpreter's side holds them (plain RGB) and as the IDE shows
// them (wxImage): a landscape page turns to the same pixels the toolkit's
// quarter turn gives, and a page handed to the IDE keeps every byte, taking
// over the pixels only when nobody else holds them.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "SamePixels.h"
#include "WKIImage.h"
#include "WKIWxImage.h"

namespace {

WKIImage Pattern(int w, int h) {
    WKIImage image(w, h);
    unsigned char* p = image.GetData();
    for (size_t i = 0; i < image.Bytes(); ++i) p[i] = static_cast<unsigned char>(i * 13 + i / 7);
    return image;
}

TEST(PlainImage, AQuarterTurnIsTheToolkitsClockwiseTurn) {
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {3, 2}, {2, 5}, {17, 9}, {64, 1}};
    for (const auto& s : sizes) {
        const WKIImage page = Pattern(s.w, s.h);
        wxImage wx(s.w, s.h, false);
        std::memcpy(wx.GetData(), page.GetData(), page.Bytes());
        const WKIImage turned = page.RotatedClockwise();
        EXPECT_EQ(turned.GetWidth(), s.h);
        EXPECT_EQ(turned.GetHeight(), s.w);
        EXPECT_TRUE(zorptest::SamePixels(turned, wx.Rotate90(true))) << s.w << "x" << s.h;
    }
    EXPECT_FALSE(WKIImage().RotatedClockwise().IsOk());
}

// Thumbnails are scaled in the host: to the byte what the toolkit's bilinear
// scaling gave in the IDE, shrunk or grown, to a single row or column too.
TEST(PlainImage, ScalingIsTheToolkitsBilinearScaling) {
    const struct {
        int w, h, toW, toH;
    } cases[] = {{612, 792, 202, 261}, {1224, 1584, 100, 129}, {792, 612, 261, 202}, {40, 30, 80, 60},
                 {300, 200, 299, 199}, {17, 9, 5, 3}, {10, 10, 1, 7}, {10, 8, 7, 1}, {2, 2, 1, 1},
                 {1, 5, 3, 1}, {7, 5, 7, 5}};
    for (const auto& c : cases) {
        const WKIImage page = Pattern(c.w, c.h);
        wxImage wx(c.w, c.h, false);
        std::memcpy(wx.GetData(), page.GetData(), page.Bytes());
        EXPECT_TRUE(zorptest::SamePixels(page.Scaled(c.toW, c.toH), wx.Scale(c.toW, c.toH, wxIMAGE_QUALITY_BILINEAR)))
            << c.w << "x" << c.h << " to " << c.toW << "x" << c.toH;
    }
    // fitted: proportions kept, whichever side limits
    const WKIImage page = Pattern(612, 792);
    const WKIImage fitted = WKIFitImage(page, 202, 400);
    EXPECT_EQ(fitted.GetWidth(), 202);
    EXPECT_EQ(fitted.GetHeight(), 261);
    EXPECT_EQ(WKIFitImage(page, 400, 261).GetWidth(), 201);
    EXPECT_EQ(WKIFitImage(page, 0, 0).GetData(), page.GetData()) << "0, 0: as it is";
    EXPECT_FALSE(page.Scaled(0, 5).IsOk());
}

TEST(PlainImage, EmptySizesGiveNoImage) {
    EXPECT_FALSE(WKIImage(0, 10).IsOk());
    EXPECT_FALSE(WKIImage(10, -1).IsOk());
    EXPECT_EQ(WKIImage().Bytes(), 0u);
}

TEST(PlainImage, CopiesAreOwnAndHandlesShare) {
    WKIImage page = Pattern(5, 4);
    WKIImage other = page;
    EXPECT_TRUE(page.IsShared());
    EXPECT_EQ(page.GetData(), other.GetData());
    const WKIImage copy = page.Copy();
    EXPECT_FALSE(copy.IsShared());
    page.GetData()[0] ^= 0xff;
    EXPECT_NE(copy.GetData()[0], page.GetData()[0]);
    EXPECT_EQ(page.Release(), nullptr) << "another handle holds the pixels";
    EXPECT_TRUE(page.IsOk());
}

TEST(PlainImage, TheIdeTakesOverAPageNobodyElseHoldsAndCopiesAShownOne) {
    // Nobody else holds it: the same memory, now the wxImage's.
    WKIImage alone = Pattern(7, 3);
    const WKIImage expected = alone.Copy();
    const unsigned char* pixels = alone.GetData();
    const wxImage taken = WKIToWxImage(std::move(alone));
    EXPECT_EQ(taken.GetData(), pixels);
    EXPECT_TRUE(zorptest::SamePixels(taken, expected));

    // Still held (the page on show): copied, and drawing on the copy leaves it.
    const WKIImage shown = Pattern(7, 3);
    wxImage copied = WKIToWxImage(shown);
    EXPECT_NE(copied.GetData(), shown.GetData());
    EXPECT_TRUE(zorptest::SamePixels(copied, shown));
    copied.SetRGB(0, 0, 1, 2, 3);
    EXPECT_TRUE(zorptest::SamePixels(shown, expected));

    EXPECT_TRUE(zorptest::SamePixels(WKIFromWxImage(copied), copied));
    EXPECT_FALSE(WKIToWxImage(WKIImage()).IsOk());
    EXPECT_FALSE(WKIFromWxImage(wxImage()).IsOk());
}

// A page image well past the size the C library keeps on its heap: fresh
// memory from the system, none of it present until touched, unless populated.
TEST(PlainImage, APopulatedImageIsPresentBeforeItIsWritten) {
    WKIImage image(4096, 4096);  // 48 MB
    ASSERT_TRUE(image.IsOk());
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const uintptr_t at = reinterpret_cast<uintptr_t>(image.GetData());
    const uintptr_t start = (at + page - 1) & ~(page - 1), end = (at + image.Bytes()) & ~(page - 1);
    auto present = [&] {
        std::vector<unsigned char> pages((end - start) / page);
        if (mincore(reinterpret_cast<void*>(start), end - start, pages.data()) != 0) return size_t(0);
        size_t n = 0;
        for (unsigned char p : pages) n += p & 1;
        return n;
    };
    const size_t before = present();
    image.Populate();
    EXPECT_LT(before, (end - start) / page / 2);
    EXPECT_EQ(present(), (end - start) / page);
    // still the image's own, writable memory
    std::memset(image.GetData(), 0x5a, image.Bytes());
    EXPECT_EQ(image.GetData()[image.Bytes() - 1], 0x5a);
}

}  // namespace
