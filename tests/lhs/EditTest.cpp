// Move, resize and delete edits as they come back through Commit.
#include "LHSFakes.h"

#include <gtest/gtest.h>

using namespace lhstest;

namespace {

// Ends each positioning line that an edit inserts on a line of its own; the edit on a %%QMF line
// goes without it.
const std::string kMarker = "   %#TESK+: TESK-Inserted Command.";

}  // namespace

// Both boxes start at 100 200, and the first move takes them to 110 194.5. The second move in the
// same cycle adds up for DRAWB (110 + 10 = 120), while DRAWBM is moved once per cycle and stays at
// 110.
TEST(LHSEdit, BoxMovesItsOwnOperandsEveryTime) {
    Job job;
    FakeProxy* p = job.Add("b.ps", "100 200 50 30 /RED DRAWB\n100 200 50 30 /RED 1 2 3 DRAWBM\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* box = job.Find(ZORP_SE_DRAWB);
    SourceElementImpl* boxM = job.Find(ZORP_SE_DRAWBM);
    ASSERT_TRUE(box && boxM);
    box->DoMoveBy(10, -5.5);
    boxM->DoMoveBy(10, -5.5);
    EXPECT_EQ(Job::TokenText(p, box->GetXOperand()), "110");
    EXPECT_EQ(Job::TokenText(p, box->GetYOperand()), "194.5");
    box->DoMoveBy(10, 0);
    boxM->DoMoveBy(10, 0);
    EXPECT_EQ(job.Committed(p), "120 194.5 50 30 /RED DRAWB\n110 194.5 50 30 /RED 1 2 3 DRAWBM\n");
}

// Token index 0 has to count as a real operand, not as "no operand". Both texts hang on the same
// MOVETO, so the two moves of 5 must shift it once only: 100 becomes 105, not 110.
TEST(LHSEdit, OperandAtTheFirstTokenIsMoved) {
    // The MOVETO's x operand is token 0 of the resource.
    Job job;
    FakeProxy* p = job.Add("job.ps", "100 200 MOVETO (a) SH (b) SH\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_SH, 0)->DoMoveBy(5, 5);
    job.Find(ZORP_SE_SH, 1)->DoMoveBy(5, 5);
    EXPECT_EQ(job.Committed(p), "105 205 MOVETO (a) SH (b) SH\n");
}

// The inserted line takes the line break found before the SH; with none before it, "\r\n" is used
// even if the text goes on with "\n". After a SETLKF, a purely horizontal move gives a MOVEHR of
// 100 instead of a MOVETO of 100 0.
TEST(LHSEdit, InsertedPositioningLines) {
    struct Case {
        const char* text;
        double dx, dy;
        std::string want;
    } cases[] = {
        {"(a) SH\r\n", 150, 20.25, "\r\n150 20.25 MOVETO" + kMarker + "\r\n(a) SH\r\n"},
        {"[[0 0 10 10 0]] SETLKF\n(a) SH\n", 100, 0,
         "[[0 0 10 10 0]] SETLKF\n\n100 MOVEHR" + kMarker + "\n(a) SH\n"},
        {"(a) SH\n", 100, 0, "\r\n100 0 MOVETO" + kMarker + "\r\n(a) SH\n"},
        {"%%QMF\n{ (a) SH } FCALL\n", 1.5, 2, "%%QMF\n{ \n1.5 2 MOVETO" + kMarker + "\n(a) SH } FCALL\n"},
    };
    for (const Case& c : cases) {
        Job job;
        FakeProxy* p = job.Add("i.ps", c.text);
        ASSERT_TRUE(job.Cycle());
        job.Find(ZORP_SE_SH)->DoMoveBy(c.dx, c.dy);
        EXPECT_EQ(job.Committed(p), c.want) << c.text;
    }
}

// On a %%QMF line the MOVETO goes in without line breaks and without the marker. A line break
// would push the SH off the %%QMF line, and the marker's % would turn the SH behind it into a
// comment.
TEST(LHSEdit, InlineEditsOnQmfLines) {
    Job job;
    FakeProxy* p = job.Add("q.ps", "X\n%%QMF (a) SH\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* sh = job.Find(ZORP_SE_SH);
    ASSERT_NE(sh, nullptr);
    sh->DoMoveBy(3, 4);
    EXPECT_EQ(job.Committed(p), "X\n%%QMF   3 4 MOVETO  (a) SH\n");
}

// The unit sets the number of decimals: 10 + 0.127 without a SETUNIT is rounded to 10.13. Trailing
// zeros and a bare decimal point are dropped, so 10.5 + 0.5 is written as 11, and an inch move of
// 0.0004 rounds away to 1.
TEST(LHSEdit, NumbersFollowTheUnitFormat) {
    struct Case {
        const char* text;
        double dx;
        const char* want;
    } cases[] = {
        {"MM SETUNIT 10 20 5 5 /RED DRAWB", 0.3, "10.3"},
        {"MM SETUNIT 10.5 20 5 5 /RED DRAWB", 0.5, "11"},
        {"10 20 5 5 /RED DRAWB", 0.127, "10.13"},
        {"INCH SETUNIT 1 2 5 5 /RED DRAWB", 0.0004, "1"},
    };
    for (const Case& c : cases) {
        Job job;
        FakeProxy* p = job.Add("u.ps", c.text);
        ASSERT_TRUE(job.Cycle());
        SourceElementImpl* box = job.Find(ZORP_SE_DRAWB);
        box->DoMoveBy(c.dx, 0);
        EXPECT_EQ(Job::TokenText(p, box->GetXOperand()), c.want) << c.text;
    }
}

TEST(LHSEdit, NothingIsWrittenForNonFiniteOrZeroMoves) {
    Job job;
    FakeProxy* p = job.Add("n.ps", "10 20 5 5 /RED DRAWB (a) SH");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* box = job.Find(ZORP_SE_DRAWB);
    box->DoMoveBy(0, 0);
    // A move by zero must not use up the cycle's move, so the flag stays unset.
    EXPECT_FALSE(box->WasMovedThisCycle());
    box->DoMoveBy(NAN, 1);
    box->DoMoveBy(1e300, 1e300);
    box->DoResize(0, 0, INFINITY, 1e308, false);
    job.Find(ZORP_SE_SH)->DoMoveBy(INFINITY, 0);
    const std::string text = job.Committed(p);
    // The checks look only for the words a formatted infinity or NaN would leave, so they also
    // hold when no text is written at all.
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

// The fourth argument, -10, counts by half: the 40 drops by 5 to 35, and both MOVETO coordinates
// follow by the same 5, from 100 to 95. The 4 leaves no trace in the result.
TEST(LHSEdit, PieResizeMovesTheCentre) {
    Job job;
    FakeProxy* p = job.Add("p.ps", "100 100 MOVETO 30 40 DRAWPIE\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_DRAWPIE)->DoResize(0, 0, 4, -10, false);
    EXPECT_EQ(job.Committed(p), "95 95 MOVETO 30 35 DRAWPIE\n");
}

// This SHP has no width operand, so one is inserted before its closing 1. Of the offset 7, 9 only
// the horizontal part is applied: x goes from 10 to 17 and y stays 10.
TEST(LHSEdit, ParagraphGetsAColumnWidth) {
    Job job;
    FakeProxy* p = job.Add("s.ps", "10 10 MOVETO (text) 1 SHP\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_SHP)->DoResize(7, 9, 150, 0, false);
    EXPECT_EQ(job.Committed(p), "17 10 MOVETO (text) 2550 1 SHP\n");
}

TEST(LHSEdit, ElementsThatAreNotMovedOrResized) {
    Job job;
    FakeProxy* p = job.Add("r.ps",
                           "(q) QRCODE 1 2 3 4 5 CUTMARK [1 2 3 4] 1 2 3 (p) SHPATH [1 VAR 3 4] /RED DRAWPOL\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_QRCODE)->DoResize(0, 0, 5, 5, false);
    job.Find(ZORP_SE_CUTMARK)->DoResize(0, 0, 5, 5, false);
    job.Find(ZORP_SE_SHPATH)->DoMoveBy(5, 5);
    SourceElementImpl* polygon = job.Find(ZORP_SE_DRAWPOL);
    polygon->DoMoveBy(5, 5);
    // The polygon counts as moved although none of its numbers change: VAR cannot be shifted, so
    // the numeric entries beside it stay as well rather than distorting the shape.
    EXPECT_TRUE(polygon->WasMovedThisCycle());
    EXPECT_EQ(job.Committed(p), "");
    // The CUTMARK that ignored the resize does take a move, which shifts its first two operands
    // only, 1 2 to 2 3.
    job.Find(ZORP_SE_CUTMARK)->DoMoveBy(1, 1);
    EXPECT_EQ(job.Committed(p), "(q) QRCODE 2 3 3 4 5 CUTMARK [1 2 3 4] 1 2 3 (p) SHPATH [1 VAR 3 4] /RED DRAWPOL\n");
}

// Entries alternate between x and y, so the first of each pair gains 1 and the second gains 2: 10
// 0 becomes 11 2, and 10 10 becomes 11 12.
TEST(LHSEdit, PolygonMovesEveryPair) {
    Job job;
    FakeProxy* p = job.Add("g.ps", "[0 0 10 0 10 10] /RED DRAWPOL\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_DRAWPOL)->DoMoveBy(1, 2);
    EXPECT_EQ(job.Committed(p), "[1 2 11 2 11 12] /RED DRAWPOL\n");
}

// A block left without members goes as a whole, from its Begin marker to its End marker, and only
// the line breaks around it remain. In the second job (b) is still a member, so the braces and the
// BCALL stay.
TEST(LHSEdit, DeletingTheLastMemberDeletesItsBlock) {
    const std::string block = "%#TESK+: Begin\n{\n   (a) SH\n} BCALL\n%#TESK-: End\n";
    {
        Job job;
        FakeProxy* p = job.Add("d.ps", "1 1 MOVETO\n" + block + "(z) SH\n");
        ASSERT_TRUE(job.Cycle());
        job.Find(ZORP_SE_SH)->DoDelete();
        EXPECT_EQ(job.Committed(p), "1 1 MOVETO\n\n(z) SH\n");
    }
    {
        Job job;
        FakeProxy* p = job.Add("d.ps", "{ (a) SH (b) SH } BCALL\n");
        ASSERT_TRUE(job.Cycle());
        job.Find(ZORP_SE_SH)->DoDelete();
        // The count is already down to 1 here, before the commit writes anything.
        EXPECT_EQ(job.Find(ZORP_SE_BCALL)->GetMemberCount(), 1);
        EXPECT_EQ(job.Committed(p), "{  (b) SH } BCALL\n");
    }
}
