// The box and circle commands read and rewritten in place, without a display.
#include "drawing/DrawingCommands.h"
#include "SmedTestSupport.h"

namespace {

// Reads box and circle commands into a BoxValues, rewrites them and checks the resulting text and
// cursor. At prepares a request on a keyword, ReadBoxCommand fills the values and moves the
// replaced range back, WriteBoxCommand builds the new command, and Splice puts it into the text.
// The steps need that order, since the rewrite relies on what the read left in the request.
class BoxReadTest : public SmedTest {
protected:
    // Reads the command whose keyword starts at `keyword`'s first occurrence,
    // the cursor `inside` characters into it.
    RecordingRequest& At(const wxString& text, const wxString& keyword, int inside = 1) {
        // The fixture holds the prepared request because the returned reference points to it.
        // Another call replaces it, so a reference from an earlier call must not be used
        // afterwards.
        p = Prepare(text, text.Find(keyword) + inside);
        return *p.request;
    }
    void Splice() {
        // The shift has to be added before SpliceCommand runs, and once per write, as a second
        // call would move the keyword position again.
        p.request->m_keywordPos += p.request->m_stepBack;
        p.request->SpliceCommand();
    }
    Prepared p;
};

}  // namespace

TEST_F(BoxReadTest, OperandsReadBack) {
    struct Case {
        const char* text;
        // Groups the keyword does not carry read as defaults: radius 10 and repeat 5 75 75. DRAWB
        // thus shows both defaults, DRAWBR its own radius, and DRAWBM its own repeat.
        const char* read;  // x y w h colour | r | n dx dy
    } cases[] = {
        {"100 200 300 150 FBLUE DRAWB", "100 200 300 150 FBLUE|10|5 75 75"},
        {"1 2 3 4 C 8 DRAWBR", "1 2 3 4 C|8|5 75 75"},
        {"1 2 3 4 C 3 0 40 DRAWBM", "1 2 3 4 C|10|3 0 40"},
        {"1 2 3 4 C 8 3 0 40 DRAWBRM", "1 2 3 4 C|8|3 0 40"},
        {"1 2\n% c\n3 4 [ FBLUE  PAT1 ] DRAWC", "1 2 3 4 [FBLUE PAT1]|10|5 75 75"},
        {"1 2 3 4 ($$COL.) VSUB2 DRAWB", "1 2 3 4 ($$COL.) VSUB2|10|5 75 75"},
    };
    for (const Case& c : cases) {
        const wxString t = wxString(c.text) + "\n";
        RecordingRequest& r = At(t, "DRAW");
        BoxValues v;
        ASSERT_TRUE(ReadBoxCommand(r, v)) << c.text;
        EXPECT_EQ(v.x + " " + v.y + " " + v.w + " " + v.h + " " + v.colour + "|" + v.r + "|" + v.n + " " + v.dx +
                      " " + v.dy,
                  c.read)
            << c.text;
        // The range reaches back to the first operand even when the operands span lines with a
        // comment between them.
        EXPECT_EQ(r.m_replaceStart, 0) << c.text;
        EXPECT_TRUE(r.boxes.empty()) << c.text;
    }
}

TEST_F(BoxReadTest, RefusalsLeaveNothingRead) {
    // DRAWBRM takes nine operands: x y w h, colour, radius and three for the repeat. The last row
    // has six, so it is refused and not filled up with defaults.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"FBLUE DRAWB", "Not Enough Command Parameters."},
        {"1 2 FBLUE DRAWB", "Not Enough Command Parameters."},
        {"1 2 3 4 [[[[a]]]] DRAWB", "Error in Command Parameters."},
        {"1 2 3 4 C 5 DRAWBRM", "Not Enough Command Parameters."},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n", "DRAW");
        BoxValues v;
        EXPECT_FALSE(ReadBoxCommand(r, v)) << c.text;
        ASSERT_EQ(r.boxes.size(), 1u) << c.text;
        EXPECT_TRUE(r.boxes[0].text.StartsWith(c.message)) << c.text;
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
    }
}

TEST_F(BoxReadTest, RewriteKeepsBlanksCommentsAndLineBreaks) {
    // A circle overrides the other two flags, so turning "8 3 0 40 DRAWBRM" into DRAWC drops both
    // groups. A null width keeps the one that was read.
    struct Case {
        const char* text;
        bool circle, rounded, multiple;
        const char* width;
        const char* expected;
    } cases[] = {
        {"100 200 300 150 FBLUE DRAWB", false, true, false, nullptr, "100 200 300 150 FBLUE 10 DRAWBR"},
        {"100 200 300 150 FBLUE DRAWB", false, true, true, nullptr, "100 200 300 150 FBLUE 10 5 75 75 DRAWBRM"},
        {"100 200 300 150 FBLUE 10 5 75 75 DRAWBRM", false, false, false, nullptr, "100 200 300 150 FBLUE DRAWB"},
        {"100 200 300 150 FBLUE 8 3 0 40 DRAWBRM", true, true, true, nullptr, "100 200 300 150 FBLUE DRAWC"},
        {"1 2 3 4 C 3  0 40 DRAWBM", false, true, true, nullptr, "1 2 3 4 C 10 3  0 40 DRAWBRM"},
        {"1 2 3 4 C 8  DRAWBR", false, false, true, nullptr, "1 2 3 4 C 5 75 75 DRAWBM"},
        {"100  200 % left top\n300 150 FBLUE DRAWB", false, false, false, "310",
         "100  200 % left top\n310 150 FBLUE DRAWB"},
        {"1 2 3 4 [ FBLUE  PAT1 ] DRAWB", false, false, false, nullptr, "1 2 3 4 [FBLUE PAT1] DRAWB"},
    };
    for (const Case& c : cases) {
        const wxString t = wxString("A\n") + c.text + " % after\nB\n";
        RecordingRequest& r = At(t, "DRAW", 2);
        BoxValues old;
        ASSERT_TRUE(ReadBoxCommand(r, old)) << c.text;
        // Starting from the values just read means a newly switched-on group is written with the
        // defaults from the read. Passing both sets lets unchanged operands keep their spacing, as
        // in "3  0 40".
        BoxValues v = old;
        v.circle = c.circle;
        v.rounded = c.rounded;
        v.multiple = c.multiple;
        if (c.width) v.w = c.width;
        WriteBoxCommand(r, old, v, true);
        Splice();
        const wxString expected = wxString("A\n") + c.expected + " % after\nB\n";
        EXPECT_EQ(r.m_resultText, expected) << c.text;
        // The cursor keeps its distance from the keyword's end.
        const int oldFromEnd = int(t.find(" % after")) - (t.Find("DRAW") + 2);
        // Measuring from the keyword's end allows for a change of length: two characters into
        // DRAWB is three from its end, which becomes three characters into DRAWBR.
        EXPECT_EQ(int(expected.find(" % after")) - r.m_resultPos, oldFromEnd) << c.text;
    }
}

TEST_F(BoxReadTest, InsertWritesEveryGroup) {
    RecordingRequest& r = At("\n", "\n", 0);
    BoxValues v = DefaultBoxValues(r, "DRAWB");
    // An insert has no earlier command to compare with, so the same values serve as old and new.
    WriteBoxCommand(r, v, v, false);
    EXPECT_EQ(r.m_commandText, "0 0 50 50 FBLUE DRAWB");
    // Switching on both flags must add both groups and change the keyword with them, since the
    // reader tells from the keyword which operands to expect.
    v.rounded = v.multiple = true;
    WriteBoxCommand(r, v, v, false);
    EXPECT_EQ(r.m_commandText, "0 0 50 50 FBLUE 10 5 75 75 DRAWBRM");
    EXPECT_EQ(BoxKeyword(true, true, true), "DRAWC");
    EXPECT_EQ(BoxKeyword(false, false, true), "DRAWBM");
}
