// ICALL, SCALL and FCALL read without a window; the scale both ways.
#include "job/CallCommand.h"
#include "CallFixture.h"

namespace {

// Tests how call commands are parsed into CallValues and how scale factors are converted between
// operand and percentage. Read points a recording request at the keyword in a text, empties the
// recorded boxes and runs ReadCallCommand. The tests then look at the fields in v, at
// replaceStart, which is where the text to be replaced begins, and at the boxes. The same v is
// filled again by every read within a test.
class CallCommandTest : public ::testing::Test {
protected:
    void SetUp() override { FillCallNames(r); }
    bool Read(const wxString& text, const wxString& keyword) {
        PointAtKeyword(r, text, keyword);
        r.boxes.clear();
        return ReadCallCommand(r, keyword, v);
    }
    RecordingRequest r;
    CallValues v;
};

TEST_F(CallCommandTest, ReadsEveryForm) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* file;
        const char* scale;
        const char* rotation;
        // Both come from one alignment number: the hundreds are the fit mode and the rest is the
        // position. So 110 gives position 10 and fit 1, and 302 gives position 2 and fit 3.
        int position, fit;
        // The given flags tell a written operand from a default: "LABEL SCALL" reports scale 1 and
        // rotation 0, but both flags are false.
        bool scaleGiven, rotationGiven, alignGiven, caching, fitInBox;
    } cases[] = {
        {"(a.tif) .5 90 ICALL", "ICALL", "(a.tif)", ".5", "90", 0, 0, true, true, false, false, false},
        {"(a.tif) .5 90 110 ICALL", "ICALL", "(a.tif)", ".5", "90", 10, 1, true, true, true, false, false},
        {"(a.tif) 2D3 0 ICALL", "ICALL", "(a.tif)", "2D3", "0", 0, 0, true, true, false, false, false},
        {"(a.tif) 1 0 VAR1 ICALL", "ICALL", "(a.tif)", "1", "0", 0, 0, true, true, true, false, false},
        {"LABEL 1 0 ICALL", "ICALL", "LABEL", "1", "0", 0, 0, true, true, false, false, false},
        {"(x.seg) CACHE 1 0 SCALL", "SCALL", "(x.seg)", "1", "0", 0, 0, true, true, false, true, false},
        {"(x.seg) 2d3 SCALL", "SCALL", "(x.seg)", "2d3", "0", 0, 0, true, false, false, false, false},
        {"(x.seg) CACHE [200 100] 90 302 SCALL", "SCALL", "(x.seg)", "1", "0", 2, 3, false, true, true, true,
         true},
        {"(x.seg) 1 0 22 SCALL", "SCALL", "(x.seg)", "1", "0", 22, 0, true, true, true, false, false},
        {"LABEL SCALL", "SCALL", "LABEL", "1", "0", 0, 0, false, false, false, false, false},
        {"(x.seg) TOTAL SCALL", "SCALL", "(x.seg)", "TOTAL", "0", 0, 0, true, false, false, false, false},
        {"(a.seg) FCALL", "FCALL", "(a.seg)", "1", "0", 0, 0, false, false, false, false, false},
    };
    // Since v is reused, a row also shows that values from the row before are cleared: alignGiven
    // is true in the second row and false in the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Read(c.text, c.keyword));
        EXPECT_TRUE(r.boxes.empty());
        EXPECT_EQ(v.file, c.file);
        EXPECT_EQ(v.scale, c.scale);
        EXPECT_EQ(v.rotation, c.rotation);
        EXPECT_EQ(v.position, c.position);
        EXPECT_EQ(v.fitMode, c.fit);
        EXPECT_EQ(v.scaleGiven, c.scaleGiven);
        EXPECT_EQ(v.rotationGiven, c.rotationGiven);
        EXPECT_EQ(v.alignGiven, c.alignGiven);
        EXPECT_EQ(v.caching, c.caching);
        EXPECT_EQ(v.fitInBox, c.fitInBox);
        EXPECT_EQ(v.replaceStart, 0);
    }
    ASSERT_TRUE(Read("(x.seg) CACHE [200 100] 90 302 SCALL", "SCALL"));
    EXPECT_EQ(v.boxWidth, "200");
    EXPECT_EQ(v.boxHeight, "100");
    // The 90 after a box belongs to the box; the plain rotation stays at its default "0" in the
    // table above.
    EXPECT_EQ(v.boxRotation, "90");
}

TEST_F(CallCommandTest, InlineDefinitionsAndMoves) {
    ASSERT_TRUE(Read("x\n  { (logo.ps) RUN % c\n } SCALL", "SCALL"));
    EXPECT_TRUE(v.inlineDefinition);
    EXPECT_EQ(v.file, "{ (logo.ps) RUN % c\n }");
    EXPECT_EQ(v.indentation, "  ");
    // Offset 2 is just past "x" and the line end, so the replaced text takes in the two blanks of
    // indentation.
    EXPECT_EQ(v.replaceStart, 2);
    ASSERT_TRUE(Read("{ a } CACHE SCALL", "SCALL"));
    // CACHE does not go with an inline definition: the read still succeeds, but the option is
    // dropped and a box says so.
    EXPECT_FALSE(v.caching);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, "Invalid CACHE Parameter");
    ASSERT_TRUE(Read("{ (logo.ps) RUN } FCALL", "FCALL"));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "The FCALL command does not support inline segment definitions.");
    ASSERT_TRUE(Read("1 2 MOVETO\n(a.tif) 1 0 ICALL", "ICALL"));
    EXPECT_TRUE(v.move.moveTo);
    EXPECT_EQ(v.move.x, "1");
    // The MOVETO on the line before is read as part of the command, so replacing starts at its
    // first operand.
    EXPECT_EQ(v.replaceStart, 0);
}

TEST_F(CallCommandTest, Refusals) {
    // The alignment numbers 23, 3, -10 and 450 are refused although 22, 10 and 302 are accepted,
    // and the last entry is too large for an integer.
    for (const char* bad : {"1 0 ICALL", "(a.tif) 1 0 23 ICALL", "(a.tif) 1 0 3 ICALL", "(a.tif) 1 0 -10 ICALL",
                            "(a.tif) 1 0 450 ICALL", "(a.tif) FOO 0 ICALL", "(x.seg) 1 2 3 4 SCALL",
                            "(x.seg) [1 2] 3 SCALL", "(x.seg) [1 FOO] 3 0 SCALL", "/x SCALL", "SCALL",
                            "(a.tif) 1 0 99999999999999999999 ICALL"}) {
        SCOPED_TRACE(bad);
        // The keyword is the last word of the text; AfterLast returns the whole string when there
        // is no blank, as for "SCALL".
        EXPECT_FALSE(Read(bad, wxString(bad).AfterLast(' ')));
    }
}

TEST_F(CallCommandTest, ScalesMoveTheDecimalPoint) {
    struct Case {
        const char* operand;
        const char* shown;
    } cases[] = {
        {"1", "100"}, {".5", "50"}, {"1.5", "150"}, {".25", "25"}, {"0", "0"}, {".0125", "1.25"},
        {"2D3", "2D3  (66.66%)"}, {"TOTAL", "TOTAL"}, {"NAME", "NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        EXPECT_EQ(ShownScale(r, c.operand), c.shown);
        // The way back must give the operand exactly: ".0125" is shown as "1.25" and written as
        // ".0125" again, and the percentage after 2D3 is dropped.
        EXPECT_EQ(WrittenScale(r, c.shown), c.operand);
    }
    EXPECT_EQ(ShownScale(r, "2d3"), "2D3  (66.66%)");
    EXPECT_EQ(WrittenScale(r, "2d3"), "2D3");
    // Leading zeros typed by the user do not reach the operand: "0100" percent is written as 1.
    EXPECT_EQ(WrittenScale(r, "0100"), "1");
}

}  // namespace
