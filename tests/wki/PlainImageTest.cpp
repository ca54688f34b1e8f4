// Pages as the interpreter's side holds them (plain RGB) and as the IDE shows
// them (wxImage): a landscape page turns to the same pixels the toolkit's
// quarter turn gives, and a page handed to the IDE keeps every byte, taking
// over the pixels only when nobody else holds them.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstring>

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

}  // namespace
