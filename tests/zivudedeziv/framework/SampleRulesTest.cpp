// Rules of the font and colour samples, without a display.
#include <gtest/gtest.h>

#include "framework/MyDialog.h"
#include "framework/SampleRules.h"

namespace {

// Checks the calculations behind the font and colour samples: the text and colour for a name, the
// size and program of a colour sample, and which part of a sample is visible. No window is
// created. PlaceSample cuts a slot to its clip limits, and SampleSourceRect turns that result into
// the part of the bitmap to copy. The clipping test changes one slot step by step, so each check
// depends on the assignments before it.
TEST(SampleRulesTest, BATSampleTextAndColour) {
    struct Case {
        const char* name;
        const char* text;
        const char* color;
    } cases[] = {
        {"CC_RED", "12", "/BLACK"},         {"/PX_BLUE", "ABC def 123456", "/WHITE"},
        {"/A_XDRK1", "ABC def 123456", "/WHITE"}, {"/CB_XDRK1", "ABC def 123456", "/BLACK"},
        {"/SC_XDRK2", "12", "/BLACK"},
        {"/null", "ABC def 123456", "/BLACK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BATSample s = BATSampleFor(c.name);
        // A name given without its slash, such as CC_RED, has to come back with one.
        EXPECT_EQ(s.batName.Left(1), "/");
        EXPECT_EQ(s.font, "/NHEB");
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.textColor, c.color);
    }
}

TEST(SampleRulesTest, ColourProgramSizes) {
    const wxString noColor = "No Color", noPattern = "No Pattern";
    ColorSampleProgram p = MakeColorSampleProgram("RED", "P1", 20, false, noColor, noPattern, "/RED SETCOL\n", "");
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 33);
    EXPECT_EQ(p.program, "{POINT SETUNIT ILAND ORITL\n/RED SETCOL\n0 0 32 33 [RED P1] DRAWB\n} FSHOW\n");
    // With pattern commands in place of colour commands the extra unit moves from the height to
    // the width: 33 by 32 instead of 32 by 33.
    p = MakeColorSampleProgram("RED", "P1", 20, false, noColor, noPattern, "", "/P1 SETPAT\n");
    EXPECT_EQ(p.width, 33);
    EXPECT_EQ(p.height, 32);
    // For a gradient array the requested 20 is kept as the width, where the named colour above
    // grew to 32.
    p = MakeColorSampleProgram("[ 1 0 0 0 1 0 /V]", noPattern, 20, true, noColor, noPattern, "c\n", "");
    EXPECT_EQ(p.width, 20);
    EXPECT_EQ(p.height, 21);
    p = MakeColorSampleProgram(noColor, "P1", 55, false, noColor, noPattern, "", "");
    EXPECT_EQ(p.shownText, "P1");
    EXPECT_EQ(p.width, 55);
    EXPECT_EQ(p.height, 56);
    EXPECT_TRUE(IsGradientArray("[ 1 0 0 0 1 0 /V]"));
    EXPECT_TRUE(IsGradientArray("[1 /H]"));
    EXPECT_FALSE(IsGradientArray("RED"));
}

TEST(SampleRulesTest, ClippingAndSourceRectangles) {
    ColorSampleSlot slot;
    slot.colorId = 6042;
    slot.left = 90;
    slot.top = 10;
    slot.size = 55;
    // The slot starts at 90, so 10 of its 55 columns are cut off: 45 stay visible, and copying
    // starts at column 10 of the bitmap.
    slot.clipLeft = 100;
    SamplePlace p = PlaceSample(slot, 0, 0);
    EXPECT_EQ(p.left, 100);
    EXPECT_EQ(p.visibleWidth, 45);
    EXPECT_TRUE(p.clippedLeft);
    EXPECT_EQ(p.visibleHeight, 55);
    EXPECT_EQ(SampleSourceRect(p, 55, wxSize(55, 55)), wxRect(10, 0, 45, 55));

    // The origin moves every slot but 6048's.
    slot.clipLeft = -1;
    // A clip limit of -1 does not cut, so the left edge is simply 90 - 30 = 60.
    EXPECT_EQ(PlaceSample(slot, -30, -5).left, 60);
    slot.colorId = 6048;
    EXPECT_EQ(PlaceSample(slot, -30, -5).left, 90);

    // Cut at the right beyond the offset.
    slot.colorId = 6042;
    // From 90 to 120 there are 30 columns, and the offset of 5 adds to them, which gives 35.
    slot.clipRight = 120;
    slot.offsetX = 5;
    p = PlaceSample(slot, 0, 0);
    EXPECT_EQ(p.visibleWidth, 35);
    EXPECT_FALSE(p.clippedLeft);

    // Wholly outside: nothing visible, nothing drawn.
    slot.clipRight = -1;
    // The slot ends at 90 + 55 = 145, left of the limit, and the width stops at 0 instead of going
    // negative.
    slot.clipLeft = 200;
    p = PlaceSample(slot, 0, 0);
    EXPECT_EQ(p.visibleWidth, 0);
    EXPECT_TRUE(SampleSourceRect(p, 55, wxSize(55, 55)).IsEmpty());
}

TEST(SampleRulesTest, SourceRectanglesStayInsideShortBitmaps) {
    SamplePlace p;
    p.visibleWidth = 40;
    p.visibleHeight = 55;
    // Cut at the left, reading starts at 55 - 40 = 15; a bitmap 40 wide then has 25 columns left,
    // not the 40 asked for.
    p.clippedLeft = true;
    // A GEP sample rendered only VW wide, read from S - VW.
    EXPECT_EQ(SampleSourceRect(p, 55, wxSize(40, 56)), wxRect(15, 0, 25, 55));
    // A short render.
    p.clippedLeft = false;
    // Uncut, reading starts at 0, and each side is limited by the bitmap: 30 of 40 columns and 20
    // of 55 rows.
    EXPECT_EQ(SampleSourceRect(p, 55, wxSize(30, 20)), wxRect(0, 0, 30, 20));
    EXPECT_TRUE(SampleSourceRect(p, 55, wxSize(0, 0)).IsEmpty());
}

}  // namespace
