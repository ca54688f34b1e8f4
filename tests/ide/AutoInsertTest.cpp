// The insert tools' generated blocks and the short number format.
#include "tools/AutoInsert.h"

#include <gtest/gtest.h>

namespace {

// Both marker lines are spelled out here as literals, so a change to the marker text
// BuildAutoInsertBlock writes makes the whole-block comparisons below fail.
const char kBegin[] =
    "%#TESK+: Begin Moro Designer AutoInsert section.  Do not manually edit the following ZORP code!";
const char kEnd[] = "%#TESK-: End Moro Designer AutoInsert section.";

// The baseline has a font, a size and a colour but no background, underline or gradient, whose
// fields keep their defaults. The expected blocks rely on that: with this baseline no SETTXB line
// appears. The box key reaches the text in box mode only.
AutoInsertSettings Settings() {
    AutoInsertSettings s;
    s.font = "Helvetica";
    s.size = "10";
    s.color = "RED";
    s.boxKey = "BOX1";
    return s;
}

// Points, portrait, top-left origin, zoom 1 on A4: pixels are points.
AutoInsertPlacement Points(int origin = 1) {
    // Unit 2 leaves lengths in points, so at zoom 1 a rectangle's numbers appear unchanged in the
    // block. Unit 4 is used further down for millimetres. Origin 1 counts y from the top of the
    // page; with 0 it is counted from the bottom, and then pageHeight enters the result.
    AutoInsertPlacement p;
    p.unit = 2;
    p.origin = origin;
    p.pageWidth = 595;
    p.pageHeight = 842;
    p.zoom = 1.0;
    return p;
}

// Line ends are chosen by number: 1 gives LF, 2 gives CR LF and 3 gives CR. Only the text is
// returned, so tests that look at keyword, keywordIndex or zivudEdeziv call BuildAutoInsertBlock
// themselves.
std::string Block(int mode, const wxRect& r, const AutoInsertSettings& s, const AutoInsertPlacement& p,
                  int lineEnds = 1) {
    return BuildAutoInsertBlock(mode, r, s, p, lineEnds).text.ToStdString();
}

}  // namespace

// Numbers keep at most three decimals and lose trailing zeros: 100.0004 becomes 100.000 and then
// "100". The sign outlives that step, so -0.0001 ends as "-0" and not "0".
TEST(AutoInsert, FormatNumber) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{12.5, "12.5"}, {12, "12"},   {0.1234, "0.123"}, {100.0004, "100"}, {-0.0001, "-0"},
                 {72, "72"},     {0.5, "0.5"}, {1.25, "1.25"},    {0, "0"},          {-3.25, "-3.25"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(AutoInsert, TextBlockWithCrLfAndCr) {
    const std::string lf = std::string("\n") + kBegin + "\n100 200 MOVETO\n{\n  /Helvetica 10 SETFONT\n"
                           "  12 SETLSP\n  RED SETTXC\n  (sample text) 0 SHP\n} BCALL\n" + kEnd + "\n";
    EXPECT_EQ(Block(IDE_TOOLMODE_ITEXT, wxRect(100, 200, 0, 0), Settings(), Points()), lf);
    std::string crlf, cr;
    // The CR LF and CR texts are derived from the LF text, so the three expectations can differ in
    // nothing but their line ends.
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    AutoInsertSettings s = Settings();
    EXPECT_EQ(Block(IDE_TOOLMODE_ITEXT, wxRect(100, 200, 0, 0), s, Points(), 2), crlf);
    EXPECT_EQ(Block(IDE_TOOLMODE_ITEXT, wxRect(100, 200, 0, 0), s, Points(), 3), cr);

    // Background lines take the line ends too.
    s.underline = true;
    const std::string under = Block(IDE_TOOLMODE_ITEXT, wxRect(100, 200, 0, 0), s, Points(), 2);
    // The underline takes the text colour, RED, and stands inside the braces with the two-blank
    // indent. Searching for both lines as one string also checks that CR LF separates them.
    EXPECT_NE(under.find("  /_IDEBAT [ RED .06 0 2 0 0 0 2 -.20 1 0 0 0 ] SETBAT\r\n  /_IDEBAT SETTXB\r\n"),
              std::string::npos)
        << under;

    const AutoInsertBlock block = BuildAutoInsertBlock(IDE_TOOLMODE_ITEXT, wxRect(100, 200, 0, 0), Settings(),
                                                       Points(), 1);
    EXPECT_EQ(block.keyword, "SHP");
    // keywordIndex is an offset into the finished text, markers and line ends included. Anything
    // added in front of the keyword has to move it too.
    EXPECT_EQ(block.text.Mid(block.keywordIndex, 3), "SHP");
    EXPECT_FALSE(block.zivudEdeziv);
}

TEST(AutoInsert, FormatBarSettings) {
    struct Case {
        const char* name;
        const char* color;
        const char* background;
        bool underline;
        bool gradient;
        const char* size;
        int unit;
        const char* lines;  // between the SETFONT line and the SHP line
    };
    // Line spacing is 12 points for size 10; in millimetres that is 12 * 25.4 / 72 = 4.233. A
    // gradient is replaced by BLACK for both the text and its underline. An underline without a
    // colour writes nothing, and the YELLOW background is left out as well. A size that is 0 or no
    // number drops the SETLSP line.
    const Case cases[] = {
        {"plain", "RED", "", false, false, "10", 2, "  12 SETLSP\n  RED SETTXC\n"},
        {"mm spacing", "RED", "", false, false, "10", 4, "  4.233 SETLSP\n  RED SETTXC\n"},
        {"gradient", "GRAD1", "", true, true, "10", 2,
         "  12 SETLSP\n  BLACK SETTXC\n  /_IDEBAT [ BLACK .06 0 2 0 0 0 2 -.20 1 0 0 0 ] SETBAT\n"
         "  /_IDEBAT SETTXB\n"},
        {"underline without colour", "(none)", "YELLOW", true, false, "10", 2, "  12 SETLSP\n"},
        {"background", "(none)", "YELLOW", false, false, "10", 2, "  12 SETLSP\n/YELLOW SETTXB\n"},
        {"size 0", "RED", "", false, false, "0", 2, "  RED SETTXC\n"},
        {"size not a number", "RED", "", false, false, "big", 2, "  RED SETTXC\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoInsertSettings s = Settings();
        s.color = c.color;
        s.background = c.background;
        s.underline = c.underline;
        s.gradientColor = c.gradient;
        s.size = c.size;
        AutoInsertPlacement p = Points();
        p.unit = c.unit;
        const std::string text = Block(IDE_TOOLMODE_ITEXT, wxRect(0, 0, 0, 0), s, p);
        // The size goes into the SETFONT line as typed, even "0" or "big", so the search string is
        // built from the same text.
        const std::string font = std::string("  /Helvetica ") + c.size + " SETFONT\n";
        const size_t from = text.find(font);
        const size_t to = text.find("  (sample text) 0 SHP");
        // Both positions must be real before the arithmetic below: npos + font.size() would wrap
        // round to a small offset and compare the wrong part of the text.
        ASSERT_NE(from, std::string::npos) << text;
        ASSERT_NE(to, std::string::npos) << text;
        EXPECT_EQ(text.substr(from + font.size(), to - from - font.size()), c.lines);
    }
}

TEST(AutoInsert, BlocksPerMode) {
    const AutoInsertSettings s = Settings();
    // Box and segment modes give one bare line with no marker lines and no braces, while the image
    // block below has both. The rectangle is written as x, y, width, height.
    EXPECT_EQ(Block(IDE_TOOLMODE_IBOX, wxRect(10, 20, 30, 40), s, Points()), "10 20 30 40 BOX1 DRAWB\n");
    EXPECT_EQ(Block(IDE_TOOLMODE_ISEG, wxRect(10, 20, 0, 0), s, Points()), "10 20 MOVETO ( ) SCALL\n");
    EXPECT_EQ(Block(IDE_TOOLMODE_IIMG, wxRect(10, 20, 0, 0), s, Points()),
              std::string("\n") + kBegin + "\n10 20 MOVETO\n{\n  RED SETTXC\n  ( ) 1 0 ICALL\n} BCALL\n" + kEnd +
                  "\n");
    // These modes insert nothing: text and keyword stay empty and the flag stays false, also for
    // the number 42. The int casts give the braced list one element type.
    for (int mode : {int(IDE_TOOLMODE_NONE), int(IDE_TOOLMODE_SELECT), int(IDE_TOOLMODE_POSITION), 42}) {
        const AutoInsertBlock b = BuildAutoInsertBlock(mode, wxRect(1, 2, 3, 4), s, Points(), 2);
        EXPECT_TRUE(b.text.empty()) << mode;
        EXPECT_TRUE(b.keyword.empty()) << mode;
        EXPECT_FALSE(b.zivudEdeziv) << mode;
    }
    const AutoInsertBlock img = BuildAutoInsertBlock(IDE_TOOLMODE_IIMG, wxRect(1, 2, 0, 0), s, Points(), 1);
    EXPECT_TRUE(img.zivudEdeziv);
    EXPECT_EQ(img.text.Mid(img.keywordIndex, 5), "ICALL");
    const AutoInsertBlock seg = BuildAutoInsertBlock(IDE_TOOLMODE_ISEG, wxRect(1, 2, 0, 0), s, Points(), 1);
    EXPECT_TRUE(seg.zivudEdeziv);
    EXPECT_EQ(seg.text.Mid(seg.keywordIndex, 5), "SCALL");

    // Paragraph width: rounded, 0 counts as 1.
    const std::string para = Block(IDE_TOOLMODE_IPARA, wxRect(10, 20, 0, 30), s, Points());
    // The width stands just before the final 0 of the SHP line. A rectangle drawn with no width
    // therefore gives "1 0 SHP", and one 150 wide gives "150 0 SHP".
    EXPECT_NE(para.find("  (sample text) 1 0 SHP\n} BCALL\n"), std::string::npos) << para;
    const std::string wide = Block(IDE_TOOLMODE_IPARA, wxRect(10, 20, 150, 30), s, Points());
    EXPECT_NE(wide.find("  (sample text) 150 0 SHP\n"), std::string::npos) << wide;
}

TEST(AutoInsert, ChartTakesTheCornerOfItsOrigin) {
    const AutoInsertSettings s = Settings();
    // The chart starts at the lower left corner of the rectangle. With a top-left origin that is y
    // 100 + height 50 = 150, and width and height follow before DRAWBAR.
    const std::string tl = Block(IDE_TOOLMODE_IDDG, wxRect(40, 100, 80, 50), s, Points(1));
    EXPECT_EQ(tl, std::string("\n") + kBegin + "\n40 150 MOVETO\n{\n  /Helvetica 10 SETFONT\n  12 SETLSP\n"
                  "  RED SETTXC\n  [ (FF) 100 (US$) 250 (DM) 150 ] 80 50 DRAWBAR\n} BCALL\n" + kEnd + "\n");
    // Bottom-left origin: pixel row 742 is y 100 on an 842-point page.
    const std::string bl = Block(IDE_TOOLMODE_IDDG, wxRect(40, 742, 80, 50), s, Points(0));
    // The lower edge is pixel row 742 + 50 = 792, which is 842 - 792 = 50 points above the page
    // bottom. The line feed in front of 40 keeps a longer number such as 140 from matching.
    EXPECT_NE(bl.find("\n40 50 MOVETO\n"), std::string::npos) << bl;
}
