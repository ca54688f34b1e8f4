/*
 * Checks the named images and the masking and recolouring helpers against a tiny picture whose
 * pixel values are known exactly. Each test registers that picture before looking it up, so either
 * can run alone. The first follows lookup, copying and XPM registration; the second reads the
 * background colour from the fixture, passes it to both helpers and inspects single pixels of what
 * they make.
 */
#include "images/ZORPImages.h"
#include "images/ZORPMaskedBitmap.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

namespace {

// A 4 x 3 image: background C everywhere but (1,1) red and (2,1) one step off C.
wxImage Fixture() {
    // The false skips clearing the memory; the rectangle fill below writes all twelve pixels.
    wxImage image(4, 3, false);
    image.SetRGB(wxRect(0, 0, 4, 3), 10, 200, 30);
    image.SetRGB(1, 1, 255, 0, 0);
    // Blue 31 against 30 is the smallest possible difference, so matching with any tolerance would
    // swallow this pixel.
    image.SetRGB(2, 1, 10, 200, 31);
    return image;
}

TEST(NamedImages, RegistryAndLibraryImages) {
    EXPECT_TRUE(ZORPHasImage("cmd_blank"));
    EXPECT_TRUE(ZORPHasImage("app_icon"));
    EXPECT_FALSE(ZORPGetImage("no_such_image").IsOk());
    EXPECT_FALSE(ZORPGetBitmap("no_such_image").IsOk());
    ZORPRegisterImage("test_fixture", [] { return Fixture(); });
    wxImage image = ZORPGetImage("test_fixture");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 4);
    // A copy is handed out: changing it leaves the registry's image alone.
    image.SetRGB(0, 0, 1, 2, 3);
    EXPECT_EQ(ZORPGetImage("test_fixture").GetRed(0, 0), 10);
    // The header means width 2, height 1, two colours, one character per pixel: "ab" is red, then
    // blue at (1, 0).
    static const char* const xpm[] = {"2 1 2 1", "a c #FF0000", "b c #0000FF", "ab"};
    ZORPRegisterXpmImage("test_xpm", xpm);
    EXPECT_EQ(ZORPGetImage("test_xpm").GetBlue(1, 0), 255);
}

TEST(MaskedBitmap, BackgroundColourMaskAndReplacement) {
    ZORPRegisterImage("test_fixture", [] { return Fixture(); });
    wxColour background = GetBackgroundColor("test_fixture");
    EXPECT_EQ(background, wxColour(10, 200, 30));
    EXPECT_FALSE(GetBackgroundColor("no_such_image").IsOk());
    EXPECT_EQ(GetBackgroundColor("cmd_blank"), wxColour(ZORPImageBackground[0], ZORPImageBackground[1], ZORPImageBackground[2]));

    // The caller owns the result. An unknown name gives an invalid bitmap, not null, as the check
    // on missing shows.
    std::unique_ptr<wxBitmap> masked(CreateMaskedBitmap("test_fixture", background));
    ASSERT_TRUE(masked->IsOk());
    ASSERT_NE(masked->GetMask(), nullptr);
    // Drawn on white, only the two pixels that are not exactly C show.
    wxBitmap canvas(4, 3, 24);
    {
        // The inner scope ends the DC, which releases the canvas before its pixels are read.
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawBitmap(*masked, 0, 0, true);
    }
    wxImage drawn = canvas.ConvertToImage();
    EXPECT_EQ(wxColour(drawn.GetRed(0, 0), drawn.GetGreen(0, 0), drawn.GetBlue(0, 0)), *wxWHITE);
    EXPECT_EQ(wxColour(drawn.GetRed(1, 1), drawn.GetGreen(1, 1), drawn.GetBlue(1, 1)), wxColour(255, 0, 0));
    EXPECT_EQ(wxColour(drawn.GetRed(2, 1), drawn.GetGreen(2, 1), drawn.GetBlue(2, 1)), wxColour(10, 200, 31));
    std::unique_ptr<wxBitmap> missing(CreateMaskedBitmap("no_such_image", background));
    EXPECT_FALSE(missing->IsOk());

    wxBitmap bitmap(Fixture());
    ReplaceColorWithBackground(bitmap, background);
    wxImage replaced = bitmap.ConvertToImage();
    // The replacement is the system's button face, which differs between desktops, so it is asked
    // for at run time.
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(wxColour(replaced.GetRed(3, 2), replaced.GetGreen(3, 2), replaced.GetBlue(3, 2)), face);
    EXPECT_EQ(wxColour(replaced.GetRed(1, 1), replaced.GetGreen(1, 1), replaced.GetBlue(1, 1)), wxColour(255, 0, 0));
    EXPECT_EQ(wxColour(replaced.GetRed(2, 1), replaced.GetGreen(2, 1), replaced.GetBlue(2, 1)), wxColour(10, 200, 31));
}

}  // namespace
