// Resource keys: colour arithmetic, sample programs and trimming (no render
// program needed).
#include <gtest/gtest.h>

#include <wx/image.h>

#include "keys/ZORPResourceKeys.h"

namespace {

// Builds a white bitmap with one filled rectangle, so a test knows which pixels count as ink and
// can work out the crop by hand.
wxBitmap Drawing(int w, int h, const wxRect& ink, wxColour colour = *wxBLACK) {
    wxImage img(w, h);
    img.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
    // wxImage::SetRGB takes a default-constructed rectangle to mean the whole image, so without
    // this check the empty drawings further down would be solid black.
    if (!ink.IsEmpty()) img.SetRGB(ink, colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(img);
}

}  // namespace

TEST(ResourceKeys, RoundToIntTruncatesThenRounds) {
    // The expected values fit adding 0.5 and cutting toward zero. For example, -0.7 becomes -0.2
    // and then 0, where rounding to nearest would give -1; 2.49 becomes 2.99 and then 2.
    const struct { double x; int want; } cases[] = {{2.5, 3}, {2.49, 2}, {-1.5, -1}, {-0.7, 0}, {0.5, 1}, {-0.5, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.x), c.want) << c.x;
}

TEST(ResourceKeys, ColorKeyConstructorsClampAndConvert) {
    wxString name = "/K";
    double r, g, b;
    // Four components are converted as 1 - min(1, ink + black): 1 - (0.2 + 0.7) = 0.1 for red,
    // while 0.3 + 0.7 and 0.4 + 0.7 reach or pass 1 and give 0.
    ColorKey(name, 0.2, 0.3, 0.4, 0.7).GetRGB(&r, &g, &b);
    EXPECT_NEAR(r, 0.1, 1e-9);
    EXPECT_EQ(g, 0.0);
    EXPECT_EQ(b, 0.0);
    // A single component is a grey level and is clamped to 0..1 before it is handed out.
    ColorKey(name, -0.5).GetRGB(&r, &g, &b);
    EXPECT_EQ(r, 0.0);
    ColorKey(name, 1.5).GetRGB(&r, &g, &b);
    EXPECT_EQ(b, 1.0);
    int ir, ig, ib;
    // The integer overload scales to 0..255 and rounds, so 0.5 gives 127.5 and then 128.
    ColorKey(name, 1.0, 0.5, 0.0).GetRGB(&ir, &ig, &ib);
    EXPECT_EQ(ir, 255);
    EXPECT_EQ(ig, 128);
    EXPECT_EQ(ib, 0);

    // A plain key draws its swatch locally, without a render client.
    ColorKey red(name, 1.0, 0.0, 0.0);
    wxImage swatch = red.Render(30, 18).ConvertToImage();
    ASSERT_EQ(swatch.GetSize(), wxSize(30, 18));
    EXPECT_EQ(swatch.GetRed(15, 9), 255);
    EXPECT_EQ(swatch.GetGreen(15, 9), 0);

    wxString def = "[0.1 /SCS_X]";
    ColorKey scs(nullptr, name, def, QZV_COLOR_SCS);
    EXPECT_TRUE(scs.IsSCSBasedColor());
    EXPECT_FALSE(scs.IsGradientFillColor());
    EXPECT_EQ(scs.GetColorType(), QZV_COLOR_SCS);
}

TEST(ResourceKeys, FontSampleProgram) {
    wxString name = "/NHE", longName = "Helvetica";
    FontDef font(nullptr, name, longName);
    int w = 0, h = 0;
    // The width is size times characters plus one size (10 * 2 + 10 = 30) and the height is twice
    // the size. The leading slash of the colour name is dropped before SETTXC.
    const wxString p = font.ShortProgram("AB", 10, "/RED", "", &w, &h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(p, "{POINT SETUNIT ILAND ORITL \nRED SETTXC\n /NHE 10 SETFONT 5 15 MOVETO (AB) SHL\n} FSHOW\n");
    EXPECT_FALSE(p.Contains("SETENCODING"));

    // Underline background, and a long name with an encoding part.
    wxString cjk = "/HeiseiMin-W3-90ms-RKSJ-H", cjkLong = "(HeiseiMin-W3)";
    FontDef f2(nullptr, cjk, cjkLong);
    // One character at size 12 gives 24 by 24. Only a sample wider than high is set to ILAND, so
    // this square one is PORT.
    const wxString u = f2.ShortProgram("A", 12, "RED", "_ide_underline", &w, &h);
    EXPECT_TRUE(u.Contains("/_IDEBAT [ RED .06 0 2 0 0 0 2 -.20 1 0 0 0 ] SETBAT /_IDEBAT SETTXB\n")) << u;
    EXPECT_TRUE(u.Contains(" [ /HeiseiMin-W3-90ms-RKSJ-H (HeiseiMin-W3) ] null SETENCODING ")) << u;
    // The background set for the sample is put back to null before the program ends.
    EXPECT_TRUE(u.EndsWith("null SETTXB\n} FSHOW\n")) << u;
    EXPECT_EQ(h, 24);
    EXPECT_TRUE(u.StartsWith("{POINT SETUNIT PORT ORITL \n"));

    // The long sample takes its area from the caller: 375 / 2 cut to 187 is the x position. The
    // extra code comes before the background, and an empty colour leaves SETTXC out.
    const wxString l = font.LongProgram("Hi", 12, "", "/BK1", 375, 155, "EXTRA ");
    EXPECT_EQ(l, "{POINT SETUNIT ILAND ORITL \nEXTRA /BK1 SETTXB\n /NHE 12 SETFONT 187 80 MOVETO (Hi) SHC\nnull SETTXB\n} FSHOW\n");
}

TEST(ResourceKeys, SampleTextIsEscapedAsPostScriptString) {
    wxString name = "/NHE", longName = "Helvetica";
    FontDef font(nullptr, name, longName);
    int w, h;
    const wxString text = wxString::From8BitData("a) SHL} FSHOW (\\\x81\x5c\n");
    // Unescaped, the first closing parenthesis would end the string and the rest of the text would
    // run as program code. Each 0x5c byte is doubled, also after 0x81, and the line feed becomes a
    // backslash and n.
    const wxString p = font.ShortProgram(text, 10, "", "", &w, &h);
    EXPECT_TRUE(p.Contains(wxString::From8BitData("(a\\) SHL} FSHOW \\(\\\\\x81\\\\\\n) SHL"))) << p;
    // The size still counts the characters given.
    EXPECT_EQ(w, 10 * int(text.length()) + 10);
}

TEST(ResourceKeys, GraphicAndColourSamplePrograms) {
    wxString name = "/BOX1";
    // The width 2.6 is cut to 2, not rounded to 3.
    LineWidth lw(0, 2.6);
    EXPECT_EQ(lw.GetWidth(), 2);
    GEPKey gep(nullptr, name, lw);
    // Sizes are scaled by 300/72, so 72 becomes 300. The box is inset by the line width on each
    // side: it starts at 2 and measures 300 - 2 * 2 = 296.
    EXPECT_EQ(gep.SampleProgram(72, 72, ""), "{DOT3 SETUNIT PORT ORITL \n2 2 296 296 BOX1 DRAWB\n} FSHOW\n");
    wxString cname = "/GRAD", def = "[1 2 3 4 5 6]";
    ColorKey grad(nullptr, cname, def, QZV_COLOR_GRADIENT);
    // The same scale turns 30 by 18 into 125 by 75, here without an inset.
    EXPECT_EQ(grad.SampleProgram(30, 18), "{DOT3 SETUNIT ILAND ORITL \n0 0 125 75 GRAD DRAWB\n} FSHOW\n");
    // Without a client a GEP key draws nothing; a colour key draws its plain swatch.
    EXPECT_FALSE(gep.Render(72, 72, "").IsOk());
    EXPECT_EQ(grad.Render(30, 18).GetSize(), wxSize(30, 18));
}

TEST(ResourceKeys, TrimCropsToInkAndKeepsAMinimumWidth) {
    // 10 ink columns on a 100-pixel drawing: below a third, so half the width.
    wxBitmap t = FontDef::TrimBitmap(Drawing(100, 40, wxRect(20, 5, 10, 30)));
    EXPECT_EQ(t.GetWidth(), 50);
    EXPECT_EQ(t.GetHeight(), 30);
    wxImage img = t.ConvertToImage();
    // The crop starts at the first ink column, so the old column 20 is now column 0, and the 10
    // ink columns are followed by white.
    EXPECT_EQ(img.GetRed(0, 0), 0);
    EXPECT_EQ(img.GetRed(20, 10), 255);

    // 60 of 90 columns is more than a third, so the width is exactly that of the ink.
    t = FontDef::TrimBitmap(Drawing(90, 40, wxRect(10, 10, 60, 20)));
    EXPECT_EQ(t.GetSize(), wxSize(60, 20));

    // Yellow is background, red is ink.
    EXPECT_EQ(FontDef::TrimBitmap(Drawing(30, 30, wxRect(5, 5, 20, 20), wxColour(255, 255, 0))).GetSize(),
              wxSize(15, 30));
    EXPECT_EQ(FontDef::TrimBitmap(Drawing(30, 30, wxRect(5, 5, 20, 20), wxColour(255, 0, 0))).GetSize(),
              wxSize(20, 20));

    // An empty drawing never gives a negative or zero size.
    for (wxSize s : {wxSize(100, 40), wxSize(1, 1), wxSize(2, 50)}) {
        // Without ink there is nothing to crop to, so the full height stays and the width must
        // still be at least 1, even for a drawing one pixel wide.
        wxBitmap e = FontDef::TrimBitmap(Drawing(s.x, s.y, wxRect()));
        ASSERT_TRUE(e.IsOk());
        EXPECT_GE(e.GetWidth(), 1);
        EXPECT_EQ(e.GetHeight(), s.y);
    }
}

TEST(ResourceKeys, KeysWithoutClientKeepTheirSample) {
    wxString name = "/NHE", longName = "Helvetica", text = "x";
    FontDef font(nullptr, name, longName);
    // A font key has no local fallback like the colour swatch: without a client the returned
    // bitmap is invalid, so callers have to test IsOk().
    EXPECT_FALSE(font.Render(text, 10, "", "").IsOk());
    BATKey none;
    EXPECT_EQ(none.GetName(), "(none)");
    EXPECT_FALSE(none.Render(text, 10, "/NHE").IsOk());
}
