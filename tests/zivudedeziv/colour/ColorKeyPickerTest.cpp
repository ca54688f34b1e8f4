// The colour-key picker's context, read-back and result, without a dialog.
#include "ColorFixture.h"
#include "framework/ColorHelpers.h"
#include "colour/ColorKeyPicker.h"

namespace {

using ColorKeyPickerRead = ColorRequestTest;

// Tests the colour-key picker in the order in which its steps depend on one another.
// ReadColorKeyContext looks at the command around the cursor and decides what may be chosen there.
// That context then steers how the present operand is read and which names are offered. The writer
// takes the colour, pattern and slash that were read and builds the operand text, which the splice
// puts back into the line.
TEST_F(ColorKeyPickerRead, ContextOfTheCommand) {
    // The place of the operand counts as well as the command: in SETGEP the colour after the 0 may
    // be a gradient, the one before it may not. Inside a gradient's own bracket neither a gradient
    // nor a pattern is offered. The bracket of a ColorTable is a list and is not read as one
    // operand, but the inner "[RED DOTS]" is.
    const struct {
        const char* text;
        bool gradients, black, pattern, restricted, chart, bracket;
    } cases[] = {
        {"|RED SETTXC", false, false, true, false, false, true},
        {"(x) |RED BOOKMARK", false, true, false, true, false, true},
        {"/C1 |RED SETCOL", false, true, false, false, false, true},
        {"/G1 2 BLACK 0 |WHITE SETGEP", true, false, true, false, false, true},
        {"/G1 2 |BLACK 0 WHITE SETGEP", false, false, true, false, false, true},
        {"1 2 3 4 |RED DRAWB", true, false, true, false, false, true},
        {"[|RED BLUE GREEN 595 1 /V] SETTXC", false, true, false, false, false, false},
        {"/BGColor |RED", true, false, true, false, true, true},
        {"/ColorTable [RED |BLUE]", true, false, true, false, true, false},
        {"/ColorTable [[|RED DOTS] BLUE]", true, false, true, false, true, true},
        {"/PlotSymbol |RED", false, false, true, false, true, true},
        {"|RED", false, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        const ColorKeyContext k = ReadColorKeyContext(r);
        EXPECT_EQ(k.gradientsAllowed, c.gradients);
        EXPECT_EQ(k.blackDefault, c.black);
        EXPECT_EQ(k.patternOffered, c.pattern);
        EXPECT_EQ(k.restrictedList, c.restricted);
        EXPECT_EQ(k.chartContext, c.chart);
        EXPECT_EQ(k.bracketRead, c.bracket);
    }
}

// Read back, write unchanged, splice: the text in normal form.
TEST_F(ColorKeyPickerRead, ReadThenWriteUnchanged) {
    const wxString none = NoColorName(), nopat = NoPatternName();
    // Normal form puts the colour before the pattern, so "[DOTS RED]" becomes "[RED DOTS]", and a
    // slash is kept. A GEP key or a gradient that the command cannot take is dropped with one
    // warning; null replaces it, or BLACK where the context has that default, as with BOOKMARK.
    // DRAWB takes the gradient G as it is. In "[RED 1]" the bracket stays as it was around the
    // colour.
    const struct {
        const char* text;
        wxString color, pattern;
        const char* slash;
        const char* result;
        int warnings;
    } cases[] = {
        {"|RED SETTXC", "RED", nopat, "", "RED SETTXC", 0},
        {"RED| SETTXC", "RED", nopat, "", "RED SETTXC", 0},
        {"x /R|ED SETTXC % keep", "RED", nopat, "/", "x /RED SETTXC % keep", 0},
        {"[R|ED DOTS] SETTXC", "RED", "DOTS", "", "[RED DOTS] SETTXC", 0},
        {"[RED D|OTS] SETTXC", "RED", "DOTS", "", "[RED DOTS] SETTXC", 0},
        {"[DOTS |RED] SETTXC", "RED", "DOTS", "", "[RED DOTS] SETTXC", 0},
        {"[/RED DOTS|  ] SETTXC", "RED", "DOTS", "/", "[/RED DOTS] SETTXC", 0},
        {"|null SETTXC", none, nopat, "", "null SETTXC", 0},
        {"|DOTS SETTXC", none, "DOTS", "", "DOTS SETTXC", 0},
        {"|CLIP SETTXC", none, nopat, "", "null SETTXC", 1},
        {"|G SETTXC", none, nopat, "", "null SETTXC", 1},
        {"(t) |G BOOKMARK", "BLACK", nopat, "", "(t) BLACK BOOKMARK", 1},
        {"1 2 3 4 |G DRAWB", "G", nopat, "", "1 2 3 4 G DRAWB", 0},
        {"[|RED 1] SETTXC", "RED", nopat, "", "[RED 1] SETTXC", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        const ColorKeyOperand op = ReadColorKeyOperand(r, ReadColorKeyContext(r));
        EXPECT_EQ(op.color, c.color);
        EXPECT_EQ(op.pattern, c.pattern);
        EXPECT_EQ(op.slash, c.slash);
        EXPECT_EQ(int(r.boxes.size()), c.warnings);
        r.m_commandText = WriteColorKeyOperand(op.color, op.pattern, op.slash);
        // When a whole bracket was read, the splice must replace all of it, so the text outside
        // the bracket takes the place of the two halves of the cursor word.
        if (op.bracket) {
            r.m_cursorInWord = op.before;
            r.m_wordAfterCursor = op.after;
        }
        r.SpliceOperand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

TEST_F(ColorKeyPickerRead, WarningTexts) {
    RecordingRequest& r = PrepareAt("|CLIP SETTXC");
    ReadColorKeyOperand(r, ReadColorKeyContext(r));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "A GEP key cannot be specified for this command. The color will be ignored.");
    EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
    // PrepareAt replaces the request held by the fixture, so r is not used past this point.
    RecordingRequest& g = PrepareAt("|G SETTXC");
    ReadColorKeyOperand(g, ReadColorKeyContext(g));
    ASSERT_EQ(g.boxes.size(), 1u);
    EXPECT_EQ(g.boxes[0].text, "A gradient color cannot be specified for this command. The color will be ignored.");
}

TEST_F(ColorKeyPickerRead, ChoicesFollowTheContext) {
    RecordingRequest& r = PrepareAt("|RED SETTXC");
    // Replaces the shared name list with one that mixes plain colours, a gradient and a framed
    // list heading. G drops out unless gradients are allowed, while the heading and CB_RED stay in
    // both cases. The restricted list leaves RED alone, without even the entry for no colour.
    r.m_colorNames = "No Color\nHCOLOR\nRED\nCB_RED\nG\n>>Reds<<\nRED2\n";
    ColorKeyContext plain;
    EXPECT_EQ(ColorKeyChoices(r, plain), wxSplit("No Color,HCOLOR,RED,CB_RED,>>Reds<<,RED2", ','));
    plain.gradientsAllowed = true;
    EXPECT_EQ(ColorKeyChoices(r, plain), wxSplit("No Color,HCOLOR,RED,CB_RED,G,>>Reds<<,RED2", ','));
    ColorKeyContext bookmark;
    bookmark.blackDefault = bookmark.restrictedList = true;
    EXPECT_EQ(ColorKeyChoices(r, bookmark), wxSplit("RED", ','));
}

TEST_F(ColorKeyPickerRead, WriteOperand) {
    const wxString none = NoColorName(), nopat = NoPatternName();
    // The slash goes before a colour name and nowhere else: not before null, a lone pattern or a
    // colour string such as "(1 0 0)", even when it is asked for.
    const struct {
        wxString color, pattern;
        const char* slash;
        const char* text;
    } cases[] = {
        {none, nopat, "/", "null"},          {"RED", nopat, "/", "/RED"},   {"BLUE", nopat, "", "BLUE"},
        {none, "DOTS", "/", "DOTS"},         {"RED", "DOTS", "", "[RED DOTS]"},
        {"(1 0 0)", nopat, "/", "(1 0 0)"},  {"(1 0 0)", "DOTS", "/", "[(1 0 0) DOTS]"},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteColorKeyOperand(c.color, c.pattern, c.slash), c.text);
    // A BAT key is written with a slash, but null has to stay bare, since "/null" would be a name.
    EXPECT_EQ(WriteBATKeyOperand("null"), "null");
    EXPECT_EQ(WriteBATKeyOperand("HILITE"), "/HILITE");
}

}  // namespace
