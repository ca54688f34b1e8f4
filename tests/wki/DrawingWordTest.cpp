// The polygon, path, cut-mark and clipping words of the run-time prolog
// through the service and real Ghostscript: their records, their drawing
// against a plain PostScript rendition of the same figure, their errors.
#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/image.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

namespace {

// Runs short jobs through the service and judges them by their back-channel records, their error
// texts and the dark pixels of the rendered page. The page is 200 x 200 points at 72 dpi, so one
// pixel is one point and the tests use job coordinates directly as pixel positions. Render and
// RenderZorp run a job and return its image; Record then reads the back channel of that same run,
// so it must be called before the next job. Error runs a job of its own and returns what the
// observer was told. The file writers below the fixture make the images that the jobs load.
class DrawingWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
        service->SetRenderParameters("mswindll", 1.0, 72, 200, 200);
    }
    // A non-zero result is reported without ending the test, so the returned image may be
    // unusable; callers check IsOk or use Differences, which copes with that.
    wxImage Render(const std::string& job) {
        EXPECT_EQ(0, service->RunCode(job, 1, "unk")) << job;
        return WKIGetPageImage(service.get());
    }
    // The origin is at the bottom left, so y grows upwards as in plain PostScript and the same
    // figures can be compared number for number. Jobs that need another origin or several pages
    // write their own header.
    wxImage RenderZorp(const std::string& commands) {
        return Render("%!\nQMF\nPOINT SETUNIT ORIBL PORT\n" + commands + "\nPAGEBRK\n");
    }
    // Gives the first line with this keyword, or an empty string when there is none, so that a
    // missing record fails the caller's comparison.
    std::string Record(const std::string& kw) {
        wxStringTokenizer lines(service->GetBackChannel(), "\n", wxTOKEN_STRTOK);
        while (lines.HasMoreTokens()) {
            const std::string line = lines.GetNextToken().ToStdString();
            // Searching backwards from position 0 can match at the start of the line and nowhere
            // else; the added space keeps longer keywords that begin alike from matching.
            if (line.rfind(kw + " ", 0) == 0) return line;
        }
        return "";
    }
    // The run is expected to fail, so its result is not checked. The text stays empty when no
    // error is notified, and with several notifications the last one remains.
    std::string Error(const std::string& commands) {
        wxString error;
        // A local struct cannot use the function's own variables, so it is handed a pointer to the
        // string that takes the message.
        struct Catch : WKIObserver {
            wxString* out = nullptr;
            void NotifyWKIError(wxString& e) override { *out = e; }
        } observer;
        observer.out = &error;
        service->RegisterObserver(&observer);
        service->RunCode("%!\nQMF\nPOINT SETUNIT ORIBL PORT\n" + commands + "\nPAGEBRK\n", 1, "unk");
        // The observer lives on this function's stack and has to be unregistered before it goes
        // out of scope.
        service->UnregisterObserver(&observer);
        return error.ToStdString();
    }
    // Pixels whose darkness differs between the two images.
    static int Differences(const wxImage& a, const wxImage& b) {
        // Unusable images or unequal sizes give -1, which would pass a plain "less than" check;
        // callers with an upper limit therefore also require at least 0.
        if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return -1;
        int n = 0;
        // A pixel counts when the two images lie on different sides of 128, so slightly different
        // greys along an edge do not matter.
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x) n += (a.GetRed(x, y) < 128) != (b.GetRed(x, y) < 128);
        return n;
    }
    // Takes y upwards from the bottom row, while image rows run downwards: on a 200-pixel page y
    // 50 is row 149. The point must lie within the page.
    static bool Dark(const wxImage& page, int x, int y) { return page.GetRed(x, page.GetHeight() - 1 - y) < 128; }
    std::unique_ptr<ZORPServiceInterface> service;
};

// A black TIFF of 100 x 50 pixels at 100 dpi: one inch by half an inch,
// 72 x 36 points.
bool WriteBlackTiff(const std::string& path) {
    wxImage image(100, 50);
    image.SetRGB(wxRect(0, 0, 100, 50), 0, 0, 0);
    // The resolution has to be set before saving, as it goes into the file and decides the image's
    // size on the page.
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, 100);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, 100);
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_TIFF);
}

// An uncompressed 8-bit grey TIFF of 80 x 80 pixels (72 dpi: 80 points)
// whose stored rows from firstBlack to before endBlack are black; orientation
// is its orientation tag.
bool WriteBandTiff(const std::string& path, uint32_t firstBlack, uint32_t endBlack, uint16_t orientation) {
    // The pixels follow the 8-byte header, the 2-byte entry count, ten entries of 12 bytes and the
    // 4-byte link to a next directory: 8 + 2 + 120 + 4 = 134. Adding an entry means changing the
    // ten here and in the count written below.
    const uint32_t side = 80, pixelStart = 8 + 2 + 10 * 12 + 4;
    // The explicit length keeps the zero byte that ends the signature; without it the string would
    // stop at three bytes and shift every offset. "II" announces little-endian numbers, which is
    // why the helpers write the low byte first.
    std::string out("II*\0", 4);
    auto u16 = [&out](uint32_t v) { out += char(v & 0xff); out += char((v >> 8) & 0xff); };
    auto u32 = [&u16](uint32_t v) { u16(v & 0xffff); u16(v >> 16); };
    u32(8);
    u16(10);
    // Writes one 12-byte directory entry with a single value. Type 3 is a 16-bit number, which
    // sits in the first half of the 4-byte value field and is padded with zeros; type 4 fills the
    // field.
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
        u16(tag);
        u16(type);
        u32(1);
        if (type == 3) { u16(value); u16(0); } else u32(value);
    };
    // TIFF wants the entries in ascending order of their tags, so a new one belongs at its place
    // in the sequence.
    entry(256, 3, side);         // width
    entry(257, 3, side);         // height
    entry(258, 3, 8);            // bits per sample
    entry(259, 3, 1);            // no compression
    entry(262, 3, 1);            // 0 is black
    entry(273, 4, pixelStart);   // strip offset
    entry(274, 3, orientation);
    entry(277, 3, 1);            // samples per pixel
    entry(278, 3, side);         // rows per strip
    entry(279, 4, side * side);  // strip bytes
    // A zero link says that no further directory follows.
    u32(0);
    // The range is half open: 60 and 80 blacken the last 20 of the 80 stored rows, and equal
    // bounds would leave the image white.
    for (uint32_t row = 0; row < side; ++row) out.append(side, char(row >= firstBlack && row < endBlack ? 0 : 255));
    wxFile f(wxString::FromUTF8(path), wxFile::write);
    return f.IsOpened() && f.Write(out.data(), out.size()) == out.size();
}

}  // namespace

TEST_F(DrawingWordTest, TiffOrientationTagIsHonouredUnlessSwitchedOff) {
    zorptest::TempDir dir;
    // Black rows stored last in a file whose tag says its first row is the
    // bottom one: a black top band as the tag means it, a black bottom band
    // as stored.
    const std::string top = dir.Join("top.tif"), bottom = dir.Join("bottom.tif"), flipped = dir.Join("flipped.tif");
    ASSERT_TRUE(WriteBandTiff(top, 0, 20, 1));
    ASSERT_TRUE(WriteBandTiff(bottom, 60, 80, 1));
    // Orientation 4 puts the first stored row at the bottom, so the black rows 60 to 79 appear in
    // the top 20 points, just as in top.tif.
    ASSERT_TRUE(WriteBandTiff(flipped, 60, 80, 4));
    const std::string at = "40 40 MOVETO ";
    const wxImage asPlain = RenderZorp(at + "(" + top + ") ICALL");
    const wxImage asStored = RenderZorp(at + "(" + bottom + ") ICALL");
    ASSERT_TRUE(asPlain.IsOk());
    // Guards the comparisons below, which would prove nothing if the two references looked alike.
    // Two separate bands of 80 x 20 points differ in about 3200 pixels.
    ASSERT_GT(Differences(asPlain, asStored), 1000);  // the two pictures differ
    struct Case {
        const char* switches;
        const wxImage* like;
    } const cases[] = {
        {"", &asPlain},                       // the tag turns the stored rows over
        {"TIFORI_on ", &asPlain},
        {"TIFORI_off ", &asStored},           // rows as stored
        {"TIFORI_off TIFORI_on ", &asPlain},
    };
    // An exact match is required, and an unusable image fails too because it gives -1. The last
    // case shows that the later of two switches counts.
    for (const Case& c : cases)
        EXPECT_EQ(0, Differences(RenderZorp(std::string(c.switches) + at + "(" + flipped + ") ICALL"), *c.like))
            << c.switches;
}

TEST_F(DrawingWordTest, OverprintReachesTheGraphicsStateOnEveryPage) {
    // A box drawn only where the graphics state overprints, after text and a
    // shape have saved and restored it, and on the page after a page break.
    const std::string probe = " currentoverprint { 0 0 100 100 BLACK DRAWB } if";
    // The text and the small box stay at x 150 and beyond, well away from the sampled point, so
    // that any ink there comes from the probe.
    const std::string drawn = "/Helvetica 12 SETFONT 150 150 MOVETO (x) SH 150 10 20 20 BLACK DRAWB";
    struct Case {
        const char* before;
        bool dark;
    } const cases[] = {{"", false}, {"OVERPRINT_on ", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.dark, Dark(RenderZorp(c.before + drawn + probe), 50, 50)) << c.before;
        // The switch is given once, before the first page break, and the probe runs after it; the
        // setting has to survive the break to darken the second page.
        EXPECT_EQ(0, service->RunCode("%!\nQMF\nPOINT SETUNIT ORIBL PORT\n" + std::string(c.before) + "PAGEBRK\n" +
                                          drawn + probe + "\nPAGEBRK\n",
                                      1, "unk"));
        // Selects the page that the next image is taken from.
        service->GotoPage(2);
        EXPECT_EQ(c.dark, Dark(WKIGetPageImage(service.get()), 50, 50)) << c.before << "on the second page";
    }
}

TEST_F(DrawingWordTest, ShapesMatchTheirPlainRenditionAndWriteTheirRecords) {
    struct Case {
        const char* commands;
        const char* plain;  // the same figure in plain PostScript
        const char* record;
    };
    // The four numbers before the closing "-1 0" are left, top, width and height with y upwards:
    // the triangle from y 20 to 150 gives 20 150 160 130. The path's top is 180 because its
    // control points count, though the curve itself peaks at about 152. The thickness of a cut
    // mark's line is left out, so the flat mark has height 0.
    const Case cases[] = {
        {"[20 20 180 20 100 150] BLACK DRAWPOL", "20 20 moveto 180 20 lineto 100 150 lineto closepath fill",
         "pol 1.0 00 0 20 150 160 130 -1 0"},
        {"[20 20 180 20 100 150] [BLACK TPATH] DRAWPOL", "20 20 moveto 180 20 lineto 100 150 lineto closepath fill",
         "pol 1.0 00 0 20 150 160 130 -1 0"},
        {"[20 20 [180 20] [180 180 20 180 20 100]] BLACK DRAWPATH",
         "20 20 moveto 180 20 lineto 180 180 20 180 20 100 curveto fill", "pth 1.0 00 0 20 180 160 160 -1 0"},
        {"100 100 50 4 1 CUTMARK", "4 setlinewidth 50 100 moveto 100 100 lineto stroke 100 100 moveto 100 50 lineto stroke",
         "cmk 1.0 00 0 50 100 50 50 -1 0"},
        {"100 100 60 4 9 CUTMARK", "4 setlinewidth 70 100 moveto 130 100 lineto stroke",
         "cmk 1.0 00 0 70 100 60 0 -1 0"},
    };
    for (const Case& c : cases) {
        const wxImage zorp = RenderZorp(c.commands);
        // The record's first three characters are the keyword to look for. This has to happen
        // before the plain job runs, since that run replaces the back channel.
        EXPECT_EQ(c.record, Record(std::string(c.record, 3)))
            << c.commands << "\n" << service->GetBackChannel();
        const wxImage plain = Render(std::string("%!\n") + c.plain + "\nshowpage\n");
        const int diff = Differences(zorp, plain);
        EXPECT_GE(diff, 0) << c.commands;
        EXPECT_LT(diff, 120) << c.commands;  // anti-aliasing along the edges at most
    }
}

TEST_F(DrawingWordTest, ClipQualifiersBracketTheDrawingThatFollows) {
    // a triangle as the clip, then a box over the whole page
    const wxImage inside =
        RenderZorp("[20 20 180 20 100 150] [WHITE ITCLIP] DRAWPOL\n0 0 200 200 BLACK DRAWB\nETCLIP\n");
    ASSERT_TRUE(inside.IsOk());
    // The point (100, 60) lies in the triangle and (10, 190) outside it, so together they tell
    // which side of the clip took the box. The triangle is drawn in white and leaves no ink of its
    // own.
    EXPECT_TRUE(Dark(inside, 100, 60));
    EXPECT_FALSE(Dark(inside, 10, 190));
    const wxImage outside =
        RenderZorp("[20 20 180 20 100 150] [WHITE OTCLIP] DRAWPOL\n0 0 200 200 BLACK DRAWB\nENDCLIP\n");
    // With the clip turned outwards the same two points swap their results.
    EXPECT_FALSE(Dark(outside, 100, 60));
    EXPECT_TRUE(Dark(outside, 10, 190));
    // after ETCLIP the page is whole again
    const wxImage after =
        RenderZorp("[20 20 180 20 100 150] [WHITE ITCLIP] DRAWPOL\nETCLIP\n0 0 200 200 BLACK DRAWB\n");
    EXPECT_TRUE(Dark(after, 10, 190));
}

TEST_F(DrawingWordTest, WrongOperandsAreTheCommandsError) {
    struct Case {
        const char* commands;
        const char* error;
    };
    // The operands break one rule at a time: an odd count of coordinates, a string among numbers,
    // a single point, a path element of three numbers where two make a line and six a curve, a
    // bare number where such an element belongs, no operands at all, and a cut mark code just
    // above 9, which is accepted elsewhere.
    const Case cases[] = {
        {"[1 2 3 4 5] BLACK DRAWPOL", "BeginError: rangecheck in DRAWPOL"},
        {"[1 2 (a) 4 5 6] BLACK DRAWPOL", "BeginError: typecheck in DRAWPOL"},
        {"[1 2] BLACK DRAWPOL", "BeginError: rangecheck in DRAWPOL"},
        {"[1 2 [3 4 5]] BLACK DRAWPATH", "BeginError: rangecheck in DRAWPATH"},
        {"[1 2 3] BLACK DRAWPATH", "BeginError: typecheck in DRAWPATH"},
        {"BLACK DRAWPATH", "BeginError: stackunderflow in DRAWPATH"},
        {"0 0 10 1 10 CUTMARK", "BeginError: rangecheck in CUTMARK"},
        {"0 0 10 1 (a) CUTMARK", "BeginError: typecheck in CUTMARK"},
    };
    for (const Case& c : cases) {
        const std::string error = Error(c.commands);
        // The message is searched rather than compared, so text around the expected part does not
        // matter.
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.commands << "\n" << error;
    }
}

TEST_F(DrawingWordTest, ChartsDrawInsideTheirBoxAndWriteTheirRecords) {
    struct Case {
        const char* commands;
        const char* record;
        int x0, y0, x1, y1;  // the box in points, y up
    };
    // Curves and bars stand on the current point: a 100-high box at y 40 has its top at 140. Pies
    // and radars are centred on it: radius 80 around (100, 100) gives left 20, top 180 and sides
    // of 160. The data also covers an array or a string as a value, and a 0 in place of the whole
    // array, which must still leave ink and a record.
    const Case cases[] = {
        {"20 40 MOVETO [(A) 10 (B) 30 (C) 20] 160 100 DRAWCRV", "crv 1.0 00 0 20 140 160 100 -1 0", 20, 40, 180, 140},
        {"100 100 MOVETO [(A) 10 (B) [5 5] (C) (20)] 80 DRAWPIE", "pie 1.0 00 0 20 180 160 160 -1 0", 20, 20, 180,
         180},
        {"100 100 MOVETO [(A) 10 (B) 30 (C) 20 (D) 5] 60 [/Lines 3] DRAWRDR", "rdr 1.0 00 0 40 160 120 120 -1 0", 40,
         40, 160, 160},
        {"20 40 MOVETO [(A) 10 (B) 30 (C) 20] 160 100 [] [/Y 2] DRAWPAR", "par 1.0 00 0 20 140 160 100 -1 0", 20, 40,
         180, 140},
        {"20 40 MOVETO 0 160 100 DRAWPAR", "par 1.0 00 0 20 140 160 100 -1 0", 20, 40, 180, 140},
    };
    for (const Case& c : cases) {
        const wxImage page = RenderZorp(c.commands);
        ASSERT_TRUE(page.IsOk());
        EXPECT_EQ(c.record, Record(std::string(c.record, 3))) << c.commands << "\n" << service->GetBackChannel();
        int inside = 0, outside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                if (!Dark(page, x, y)) continue;
                // Two points of slack take in the lines drawn along the box's edge.
                if (x >= c.x0 - 2 && x <= c.x1 + 2 && y >= c.y0 - 2 && y <= c.y1 + 2)
                    ++inside;
                else
                    ++outside;
            }
        EXPECT_GT(inside, 50) << c.commands;
        EXPECT_EQ(0, outside) << c.commands;
    }
    // A string for the data, a string for the radius and a missing height; any error from the
    // prolog will do here, whatever its kind.
    for (const char* bad : {"(x) 80 DRAWPIE", "[(A) 1] (r) DRAWRDR", "[(A) 1] 10 DRAWCRV"}) {
        const std::string error = Error(std::string("100 100 MOVETO ") + bad);
        EXPECT_NE(std::string::npos, error.find("BeginError: ")) << bad;
    }
}

TEST_F(DrawingWordTest, ChartParametersColourScaleAndLabelTheChart) {
    // Pixels of a colour (r, g, b each 0 or 255) in the rows y0 to y1 (y up).
    auto count = [](const wxImage& page, int r, int g, int b, int y0 = 0, int y1 = 199) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < page.GetWidth(); ++x) {
                const int py = page.GetHeight() - 1 - y;
                n += std::abs(page.GetRed(x, py) - r) < 40 && std::abs(page.GetGreen(x, py) - g) < 40 &&
                     std::abs(page.GetBlue(x, py) - b) < 40;
            }
        return n;
    };
    const std::string pie = "100 100 MOVETO [(A) 10 (B) 30 (C) 20] 80 ";
    const std::string curve = "20 40 MOVETO [(A) 10 (B) 30 (C) 20] 160 100 ";
    struct Case {
        std::string commands;
        int r, g, b;      // a colour the chart shows
        int least, most;  // how many of its pixels
    };
    // The disc of radius 80 covers about 20100 pixels and the values add up to 60, so B with 30
    // takes half and A and C share the other half. Two colours are used in turn, which makes C red
    // again. A table given with the call replaces the one from SETDDGPARAMS. The box of 160 x 100
    // points has 16000 pixels, less what the curve covers. A limit of 100000 is more than the page
    // holds and so sets no upper bound.
    const Case cases[] = {
        {pie + "DRAWPIE", 255, 0, 0, 0, 0},
        {pie + "[/ColorTable [RED BLUE]] DRAWPIE", 255, 0, 0, 3000, 100000},  // slices A and C
        {pie + "[/ColorTable [RED BLUE]] DRAWPIE", 0, 0, 255, 5000, 100000},  // slice B
        {"[/ColorTable [BLUE]] SETDDGPARAMS " + pie + "DRAWPIE", 0, 0, 255, 15000, 100000},
        {"[/ColorTable [BLUE]] SETDDGPARAMS " + pie + "[/ColorTable [RED]] DRAWPIE", 0, 0, 255, 0, 0},
        {curve + "[/BGColor GREEN] DRAWCRV", 0, 255, 0, 14000, 16500},        // the box's background
        {curve + "[/ColorTable [RED]] DRAWCRV", 255, 0, 0, 100, 2000},        // the curve
        {curve + "[/ColorTable [RED]] [/ColorTable [GREEN]] DRAWPAR", 255, 0, 0, 2000, 16000},  // bars
        {curve + "[/ColorTable [RED]] [/ColorTable [GREEN]] DRAWPAR", 0, 255, 0, 100, 2000},    // the line
        {curve + "[] [/Y 2] DRAWPAR", 0, 255, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int n = count(RenderZorp(c.commands), c.r, c.g, c.b);
        EXPECT_GE(n, c.least) << c.commands;
        EXPECT_LE(n, c.most) << c.commands;
    }
    // A half pie leaves the other half empty.
    EXPECT_GT(count(RenderZorp(pie + "DRAWPIE"), 255, 255, 255, 20, 98), 0);
    // Rows 20 to 98 hold 79 x 200 = 15800 pixels. A full pie covers about 10000 of them, while a
    // half pie on the other side leaves nearly all of them white, hence the limits 12000 and
    // 15500.
    EXPECT_LT(count(RenderZorp(pie + "DRAWPIE"), 255, 255, 255, 20, 98), 12000);
    EXPECT_GT(count(RenderZorp(pie + "[/HalfPie 1] DRAWPIE"), 255, 255, 255, 20, 98), 15500);
    // Rows 102 to 180 mirror rows 20 to 98 about the centre at y 100; the rows between are skipped
    // because the straight edge of a half pie runs there.
    EXPECT_GT(count(RenderZorp(pie + "[/HalfPie -1] DRAWPIE"), 255, 255, 255, 102, 180), 15500);
    // A larger MaxVal shrinks the radar's polygon; labels add ink inside the box.
    const std::string radar = "100 100 MOVETO [(A) 10 (B) 30 (C) 20 (D) 5] 60 ";
    // The MaxVal of 90 is three times the largest value, 30. The margin of 100 pixels keeps a few
    // edge pixels from deciding the comparison.
    EXPECT_GT(count(RenderZorp(radar + "[/ColorTable [BLUE]] DRAWRDR"), 0, 0, 255),
              count(RenderZorp(radar + "[/ColorTable [BLUE] /MaxVal 90] DRAWRDR"), 0, 0, 255) + 100);
    // The box starts at y 40 and spans x 20 to 180; the band keeps a little away from its lines so
    // that they are not taken for labels. The threshold of 200 also catches small, pale text.
    auto labelInk = [](const wxImage& page) {  // the band above the box's bottom edge
        int n = 0;
        for (int y = 42; y <= 50; ++y)
            for (int x = 25; x <= 175; ++x) n += page.GetRed(x, page.GetHeight() - 1 - y) < 200;
        return n;
    };
    // The band must be empty without labels, or the ink found in the next check could not be put
    // down to them.
    EXPECT_EQ(0, labelInk(RenderZorp(curve + "DRAWCRV")));
    EXPECT_GT(labelInk(RenderZorp(curve + "[/PrintLabel 1 /PrintValue true] DRAWCRV")), 20);
}

TEST_F(DrawingWordTest, GlyphsFillTheirCellsAndTextFollowsItsPath) {
    // five cells of 30 x 40 points from (20, 100)
    wxImage page = RenderZorp("20 100 MOVETO (HHHHH) [/Width 30 /Height 40] SHGLYPH");
    ASSERT_TRUE(page.IsOk());
    // Five cells of 30 make the width 150, and the top is 100 + 40 = 140.
    EXPECT_EQ("SHGL 1.0 00 0 20 140 150 40 0 (HHHHH) -1 0", Record("SHGL")) << service->GetBackChannel();
    // Starting from the opposite sides makes an empty page fail the limits below. The cells run
    // from 20 to 170, the last one from 140, so its H has to reach at least 160.
    int left = 200, right = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (Dark(page, x, y)) left = std::min(left, x), right = std::max(right, x);
    EXPECT_LE(left, 24);
    EXPECT_GE(right, 160);
    EXPECT_LE(right, 172);
    // a text along the slanted edge of a triangle left by TPATH: ink near the edge only
    page = RenderZorp("[20 20 180 180 180 20] [WHITE TPATH] DRAWPOL\n(ZORPZORP) 0 10 0 SHPATH");
    ASSERT_TRUE(page.IsOk());
    int near = 0, far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (Dark(page, x, y)) (std::abs(x - y) < 20 ? near : far)++;
    EXPECT_GT(near, 50);
    EXPECT_EQ(0, far);
    // The record gives the box of the path, 160 x 160 with its top at 180, not the extent of the
    // letters.
    EXPECT_EQ("STH 1.0 00 0 20 180 160 160 0 (ZORPZORP) -1 0", Record("STH")) << service->GetBackChannel();
    // This job leaves no path before the call, so there is nothing for the text to follow.
    EXPECT_NE(std::string::npos, Error("(abc) 0 0 0 SHPATH").find("BeginError: nocurrentpoint in SHPATH"));
    EXPECT_NE(std::string::npos, Error("(abc) [/Width 10] SHGLYPH").find("BeginError: rangecheck in SHGLYPH"));
}

TEST_F(DrawingWordTest, AShiftJisDoubleByteCharacterIsOneGlyph) {
    // Two double-byte characters and an A: three cells once the text is
    // Shift_JIS, five single bytes otherwise.
    const char* text = "(\\202\\240A\\202\\242)";
    struct Case {
        const char* setting;
        const char* width;
    };
    // At 30 points a cell, five bytes taken singly give 150 and three characters give 90. The
    // UTF-8 map does not join these Shift_JIS pairs, so it leaves 150.
    const Case cases[] = {
        {"", "150"},
        {"(90ms-RKSJ-H) SETCJKENCMAP", "90"},
        {"(932) SETCJKENCMAP", "90"},
        {"(UniJIS-UTF8-H) SETCJKENCMAP", "150"},
    };
    for (const Case& c : cases) {
        RenderZorp(std::string(c.setting) + " 20 100 MOVETO " + text + " [/Width 30 /Height 40] SHGLYPH");
        // the record holds the text's bytes: read the channel byte for byte
        const std::string channel(service->GetBackChannel().mb_str(wxConvISO8859_1));
        const size_t at = channel.find("SHGL ");
        ASSERT_NE(std::string::npos, at) << c.setting;
        std::vector<std::string> f;
        // Field 6 is the width. It stands before the text, so the text's unusual bytes cannot move
        // it.
        std::istringstream words(channel.substr(at, channel.find('\n', at) - at));
        for (std::string w; words >> w;) f.push_back(w);
        ASSERT_GE(f.size(), 8u) << c.setting;
        EXPECT_EQ(c.width, f[6]) << c.setting;
    }
    // Spread along a path, the double-byte character takes one place: the
    // A after it moves left by a twelfth of the free length.
    auto secondA = [this](const char* setting) {
        const wxImage page = RenderZorp(std::string(setting) + " /NHE 20 SETFONT [10 100 190 100] [WHITE TPATH] DRAWPOL\n" +
                                        "(A\\202\\240AA) 0 null 3 SHPATH");
        for (int x = 40; x < 200; ++x)
            for (int y = 95; y < 125; ++y)
                if (Dark(page, x, y)) return x;
        return -1;
    };
    const int bytes = secondA(""), chars = secondA("(90ms-RKSJ-H) SETCJKENCMAP");
    EXPECT_GT(bytes, 0);
    EXPECT_GT(chars, 0);
    // Five places leave four gaps and put this A three quarters along the free length; four places
    // leave three gaps and put it at two thirds. The difference is a twelfth of 180 less three A
    // widths of 13.3, about 11.7 points.
    EXPECT_NEAR(bytes - chars, (180 - 3 * 13.3) / 12, 3);
}

TEST_F(DrawingWordTest, PatternsAreDrawnAsPatternFills) {
    // a cell of 10 x 10 points with a 5 x 5 black square: a quarter of the box inked
    const char* defs = "/PP1 10 10 { 0 0 5 5 rectfill } SETPPAT /P1 /PP1 SETPAT\n";
    // Draws the same 20 x 20 squares one by one without a pattern, as the reference for the fills.
    const char* plain = "0 10 190 { /x exch def 0 10 190 { x exch 5 5 rectfill } for } for";
    // The pattern is given as a qualifier of a box, as a qualifier of a polygon and directly in
    // place of a colour; all three cover the whole page and must look alike.
    for (const char* shape : {"0 0 200 200 [WHITE P1] DRAWB", "[0 0 200 0 200 200 0 200] [WHITE P1] DRAWPOL",
                              "0 0 200 200 P1 DRAWB"}) {
        const wxImage zorp = RenderZorp(std::string(defs) + shape);
        const wxImage reference = Render(std::string("%!\n") + plain + "\nshowpage\n");
        const int diff = Differences(zorp, reference);
        EXPECT_GE(diff, 0) << shape;
        EXPECT_LT(diff, 200) << shape;
    }
    // scaled by two: 20-point cells
    const wxImage twice = RenderZorp("/PP1 10 10 { 0 0 5 5 rectfill } SETPPAT /P2 /PP1 2 SETPAT\n0 0 200 200 P2 DRAWB");
    ASSERT_TRUE(twice.IsOk());
    // A doubled cell has a black square of 10 points, so (5, 5) is inside it and (15, 15) is not.
    // At the original size (5, 5) would already be blank.
    EXPECT_TRUE(Dark(twice, 5, 5));
    EXPECT_FALSE(Dark(twice, 15, 15));
    EXPECT_NE(std::string::npos, Error("/PP1 10 (a) { } SETPPAT").find("BeginError: typecheck in SETPPAT"));
    EXPECT_NE(std::string::npos, Error("/P1 (PP1) SETPAT").find("BeginError: typecheck in SETPAT"));
}

TEST_F(DrawingWordTest, ImageDocumentsAreDrawnFromThePagesTopLeftCorner) {
    // The TIFF handler has to be registered before the test image can be saved.
    wxInitAllImageHandlers();
    zorptest::TempDir dir;
    const std::string tif = dir.Join("doc.tif");
    ASSERT_TRUE(WriteBlackTiff(tif));
    const std::string ps = dir.Join("doc.ps");
    {
        // The inner block closes the file before the job opens it.
        wxFile f(wxString::FromUTF8(ps), wxFile::write);
        f.Write("0 0 moveto 50 50 lineto 10 setlinewidth stroke\n");
    }
    for (const std::string& cmd : {"(" + tif + ") RUNTIF", "(" + tif + ") /ENDOFSET RUNDD"}) {
        // The current point is set to (100, 100) to show that it is ignored: drawn from there the
        // image would start at x 100 and leave (60, 180) white. From the top left corner it covers
        // x 0 to 72 and y 164 to 200.
        const wxImage page = RenderZorp("100 100 MOVETO " + cmd);
        ASSERT_TRUE(page.IsOk()) << cmd;
        EXPECT_TRUE(Dark(page, 60, 180)) << cmd;   // inside the inch from the top left
        EXPECT_FALSE(Dark(page, 80, 140)) << cmd;  // below it
        EXPECT_NE(std::string::npos, Record("ICA").find("ICA ")) << cmd;
    }
    const wxImage page = RenderZorp("(" + ps + ") /ENDOFRUN RUNDD");
    // The stroke from (0, 0) to (50, 50) passes through this point, so the PostScript document
    // keeps the usual coordinates from the bottom left.
    EXPECT_TRUE(Dark(page, 25, 25));
    EXPECT_NE(std::string::npos, Error("(" + dir.Join("none.tif") + ") RUNTIF").find("BeginError: undefinedfilename in RUNTIF"));
    EXPECT_NE(std::string::npos, Error("42 RUNDD").find("BeginError: typecheck in RUNDD"));
}

TEST_F(DrawingWordTest, ImageSwitchesReverseAnImageAndLeaveOutAnUnreadableOne) {
    wxInitAllImageHandlers();
    zorptest::TempDir dir;
    const std::string tif = dir.Join("doc.tif");
    ASSERT_TRUE(WriteBlackTiff(tif));
    const std::string bad = dir.Join("bad.tif");
    {
        wxFile f(wxString::FromUTF8(bad), wxFile::write);
        f.Write("not an image\n");
    }
    // The high threshold counts even pale grey, so a result of 0 means a page with nothing visible
    // on it.
    auto inked = [](const wxImage& page) {
        int n = 0;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x) n += page.GetRed(x, y) < 250;
        return n;
    };
    EXPECT_TRUE(Dark(RenderZorp("IREVERSE_off (" + tif + ") RUNTIF"), 60, 180));
    // The black image reversed is white and cannot be told from the empty page.
    EXPECT_EQ(0, inked(RenderZorp("IREVERSE_on (" + tif + ") RUNTIF")));
    EXPECT_TRUE(Dark(RenderZorp("IREVERSE_on IREVERSE_off (" + tif + ") RUNTIF"), 60, 180));
    // An unreadable image: a grey frame, or nothing under IGNOREBT_on; its record stays.
    EXPECT_GT(inked(RenderZorp("100 100 MOVETO (" + bad + ") ICALL")), 0);
    EXPECT_EQ(0, inked(RenderZorp("IGNOREBT_on 100 100 MOVETO (" + bad + ") ICALL")));
    // Reads the back channel of the run just above, the one with IGNOREBT_on, so no other job may
    // come between.
    EXPECT_NE(std::string::npos, Record("ICA").find("ICA "));
    EXPECT_GT(inked(RenderZorp("IGNOREBT_on IGNOREBT_off 100 100 MOVETO (" + bad + ") ICALL")), 0);

    // A black G4 image whose photometric tag calls 0 black: drawn black, and
    // white when G4PMETRIC_off takes 0 as white, as G4 images mean it.
    const std::string g4 = dir.Join("g4.tif");
    {
        wxImage image(100, 50);
        image.SetRGB(wxRect(0, 0, 100, 50), 0, 0, 0);
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, 100);
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, 100);
        // Group 4 compression works on one-bit pixels, so the sample settings must go together
        // with it.
        image.SetOption(wxIMAGE_OPTION_TIFF_BITSPERSAMPLE, 1);
        image.SetOption(wxIMAGE_OPTION_TIFF_SAMPLESPERPIXEL, 1);
        image.SetOption(wxIMAGE_OPTION_TIFF_COMPRESSION, 4);  // CCITT group 4
        image.SetOption(wxIMAGE_OPTION_TIFF_PHOTOMETRIC, 1);  // 0 is black
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(g4), wxBITMAP_TYPE_TIFF));
    }
    EXPECT_TRUE(Dark(RenderZorp("(" + g4 + ") RUNTIF"), 60, 180));
    EXPECT_EQ(0, inked(RenderZorp("G4PMETRIC_off (" + g4 + ") RUNTIF")));
    // Both calls draw at the same place, so a second image turned white would cover the first. It
    // stays black because the switch concerns G4 images and this file is not one.
    EXPECT_TRUE(Dark(RenderZorp("(" + tif + ") RUNTIF G4PMETRIC_off (" + tif + ") RUNTIF"), 60, 180));
}

TEST_F(DrawingWordTest, InMemoryResourcesServeLaterCalls) {
    zorptest::TempDir dir;
    // the text up to the end line is held, not run, and serves the call
    wxImage page = RenderZorp("(box.seg) MAKEVMFILE\n0 0 100 100 BLACK DRAWB\n%%EOD_QMF QMFRESDEF\n");
    ASSERT_TRUE(page.IsOk());
    EXPECT_FALSE(Dark(page, 50, 50));
    // The same definition followed by a call: the box that was missing above now has to appear.
    page = RenderZorp("(box.seg) MAKEVMFILE\n0 0 100 100 BLACK DRAWB\n%%EOD_QMF QMFRESDEF\n(box.seg) FCALL");
    ASSERT_TRUE(page.IsOk());
    EXPECT_TRUE(Dark(page, 50, 50));
    // lines between BEGINIMP and ENDIMP become a resource, not run at once
    page = RenderZorp("(inline.seg) BEGINIMP\n0 0 100 100 BLACK DRAWB\nENDIMP\n");
    EXPECT_FALSE(Dark(page, 50, 50));
    // The end word is indented here and must still be recognised.
    page = RenderZorp("(inline.seg) BEGINIMP\n0 0 100 100 BLACK DRAWB\n  ENDIMP\n(inline.seg) FCALL\n");
    EXPECT_TRUE(Dark(page, 50, 50));
    EXPECT_NE(std::string::npos, Error("(" + dir.Join("none.seg") + ") MAKEVMFORM").find("BeginError: undefinedfilename in MAKEVMFORM"));
    EXPECT_NE(std::string::npos, Error("42 BEGINIMP").find("BeginError: typecheck in BEGINIMP"));
}

TEST_F(DrawingWordTest, JustifiedTextFillsTheColumn) {
    // the same line left-aligned and justified over a 180-point column
    const char* setup = "/Helvetica 12 SETFONT 180 SETCOLWIDTH 10 100 MOVETO ";
    const wxImage left = RenderZorp(std::string(setup) + "(I I I I) SHL");
    const wxImage justified = RenderZorp(std::string(setup) + "(I I I I) SHJ");
    ASSERT_TRUE(left.IsOk());
    ASSERT_TRUE(justified.IsOk());
    // The record must carry the column's width, 180, rather than the text's natural width.
    EXPECT_NE(std::string::npos, Record("SHJ").find(" 180")) << service->GetBackChannel();
    auto rightmost = [](const wxImage& page) {
        int right = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (Dark(page, x, y)) right = std::max(right, x);
        return right;
    };
    // Left-aligned, the four letters and three spaces take about 23 points and end near 33.
    // Justified, they end at the column's right edge, 10 + 180 = 190, where the last letter's ink
    // stops slightly short.
    EXPECT_LT(rightmost(left), 60);
    EXPECT_GE(rightmost(justified), 180);
    EXPECT_LE(rightmost(justified), 191);
}

TEST_F(DrawingWordTest, MixedFontTextAlignsOnItsDecimalPointAndJustifies) {
    // Resets both results before scanning, so the variables can be used again for the next page; a
    // blank page gives left 200 and right 0.
    auto extent = [](const wxImage& page, int& left, int& right) {
        left = 200, right = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (Dark(page, x, y)) left = std::min(left, x), right = std::max(right, x);
    };
    int left, right;
    extent(RenderZorp("/Helvetica 12 SETFONT 100 100 MOVETO (1234.5) 4 SHMF"), left, right);
    // A Helvetica digit at 12 points is about 6.7 wide, so "1234" starts near 73 when the point
    // stands at 100, and the point and the "5" end near 110.
    EXPECT_LE(left, 80);       // "1234" before the point
    EXPECT_GE(right, 101);     // "5" after it
    EXPECT_LE(right, 112);
    extent(RenderZorp("/Helvetica 12 SETFONT 100 100 MOVETO (12345) 4 SHMF"), left, right);
    EXPECT_LE(right, 100);     // no point: the text ends at the current point
    extent(RenderZorp("/Helvetica 12 SETFONT 10 100 MOVETO (I I I) 150 3 SHMF"), left, right);
    // The width of 150 counted from x 10 puts the right end at 160.
    EXPECT_GE(right, 150);
    EXPECT_LE(right, 161);
}

TEST_F(DrawingWordTest, ImageBoxFormFitsAndPlacesTheImage) {
    wxInitAllImageHandlers();
    zorptest::TempDir dir;
    const std::string tif = dir.Join("img.tif");
    ASSERT_TRUE(WriteBlackTiff(tif));
    struct Case {
        int code;
        const char* record;
        int x0, y0, x1, y1;  // ink, points, y up
    };
    // The image is 72 x 36 points and the box 144 x 144, 20 from the top left. Fitting evenly
    // doubles it to 144 x 72. Kept at its size and centred, it starts at 20 + (144 - 72) / 2 = 56
    // and 20 + (144 - 36) / 2 = 74. The record counts y from the top, the ink from the bottom: 200
    // - 74 = 126 is the upper edge and 126 - 36 = 90 the lower.
    const Case cases[] = {
        {100, "ICA 1.0 11 0 20 20 144 72 ", 20, 108, 164, 180},  // evenly to fit, top left
        {200, "ICA 1.0 11 0 20 20 144 144 ", 20, 36, 164, 180},  // stretched
        {22, "ICA 1.0 11 0 56 74 72 36 ", 56, 90, 128, 126},     // kept, centred
    };
    for (const Case& c : cases) {
        // Uses its own header because these records are meant for the top left origin, which
        // RenderZorp does not set.
        const wxImage page = Render("%!\nQMF\nPOINT SETUNIT ORITL PORT\n20 20 MOVETO (" + tif + ") [144 144] 0 " +
                                    std::to_string(c.code) + " ICALL\nPAGEBRK\n");
        ASSERT_TRUE(page.IsOk());
        // Compares the beginning of the record and leaves what follows the size unchecked.
        EXPECT_EQ(0u, Record("ICA").rfind(c.record, 0)) << c.code << ": " << Record("ICA");
        int left = 200, right = 0, bottom = 200, top = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (Dark(page, x, y))
                    left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y),
                    top = std::max(top, y);
        EXPECT_NEAR(c.x0, left, 2) << c.code;
        EXPECT_NEAR(c.x1, right, 2) << c.code;
        EXPECT_NEAR(c.y0, bottom, 2) << c.code;
        EXPECT_NEAR(c.y1, top, 2) << c.code;
    }
}

TEST_F(DrawingWordTest, ASegmentWithoutBoundingBoxFitsItsBoxAsAPage) {
    zorptest::TempDir dir;
    const std::string seg = dir.Join("bare.seg");
    {
        wxFile f(wxString::FromUTF8(seg), wxFile::write);
        f.Write("0 0 40 20 rectfill\n");
    }
    // the 200-point page fitted into a 100-point box: the figure at half size
    const wxImage page = RenderZorp("10 10 MOVETO (" + seg + ") [100 100] 0 100 SCALL");
    ASSERT_TRUE(page.IsOk());
    int left = 200, right = 0, bottom = 200, top = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (Dark(page, x, y))
                left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
    EXPECT_NEAR(10, left, 1);
    EXPECT_NEAR(29, right, 1);
    EXPECT_NEAR(10, bottom, 1);
    EXPECT_NEAR(19, top, 1);
}
