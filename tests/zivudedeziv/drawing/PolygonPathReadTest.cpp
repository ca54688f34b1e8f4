// The polygon and path commands and their colour operand, read and written
// without a display.
#include "drawing/DrawingColorOperand.h"
#include "drawing/DrawingCommands.h"
#include "SmedTestSupport.h"
#include "ZORPTokenIterator.h"
#include "core/OperandChecks.h"

namespace {

// Puts polygon and path command text through the readers and writers and inspects the results on a
// recording request, with no dialog involved. A test calls At to place the cursor in a keyword,
// runs a reader on the request, then checks the values, the start of the range to replace and the
// message boxes. The write tests hand the values just read to the matching writer and compare
// m_commandText or, after Splice, the whole text. At stores its request in the shared member p, so
// a reference from an earlier At must not be used after a later one.
class ShapeReadTest : public SmedTest {
protected:
    // A request with the cursor inside the keyword `keyword`.
    RecordingRequest& At(const wxString& text, const wxString& keyword, int eolMode = 1) {
        // Find takes the first match, so the text must not hold the keyword earlier. Adding 1
        // lands on its second character: in "x FBLUE DRAWPOL" the keyword starts at 8 and the
        // cursor goes to 9.
        p = Prepare(text, text.Find(keyword) + 1, "mis", "rpeinfo -1 -1\n", eolMode);
        return *p.request;
    }
    // Call this after a Write function has filled m_commandText and before m_resultText or
    // m_resultPos is read. The step back is added first because SpliceCommand takes no arguments
    // and has the request's own fields to work from.
    void Splice() {
        p.request->m_keywordPos += p.request->m_stepBack;
        p.request->SpliceCommand();
    }
    Prepared p;
};

}  // namespace

// Accepted arrays come back with single spaces and none inside the brackets. Three levels of
// brackets pass and four are refused. VSUB2 takes the operand before its string along, giving "x
// (Red) VSUB2", but an array in that place is left out of the colour.
TEST_F(ShapeReadTest, ColourOperandsReadBack) {
    struct Case {
        const char* text;
        const char* colour;
        bool ok;
    } cases[] = {
        {"x FBLUE DRAWPOL", "FBLUE", true},
        {"x /FBLUE DRAWPOL", "/FBLUE", true},
        {"x [ FBLUE   TPATH ] DRAWPOL", "[FBLUE TPATH]", true},
        {"x [[FBLUE P1] OTCLIP] DRAWPOL", "[[FBLUE P1] OTCLIP]", true},
        {"x [[[A]]] DRAWPOL", "[[[A]]]", true},
        {"x [[[[a]]]] DRAWPOL", "", false},
        {"x (Red) VSUB2 DRAWPOL", "x (Red) VSUB2", true},
        {"[1 2] (Red) VSUB2 DRAWPOL", "(Red) VSUB2", true},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(c.text, "DRAWPOL");
        ZORPTokenIterator it;
        it.SetString(r.m_text, OperandMask, nullptr);
        // The colour stands before the keyword, so the iterator is placed at the keyword and not
        // at the start of the text.
        it.SeekToPosition(unsigned(r.m_keywordPos));
        wxString colour;
        EXPECT_EQ(ReadColorOperand(r, it, "DRAWPOL", 3, colour), c.ok) << c.text;
        // After a refusal the colour is not compared, so the empty string in that row sets no rule
        // for the output argument.
        if (c.ok) {
            EXPECT_EQ(colour, c.colour) << c.text;
        }
        EXPECT_EQ(r.boxes.size(), c.ok ? 0u : 1u) << c.text;
    }
}

TEST_F(ShapeReadTest, ColourOperandFromControls) {
    struct Case {
        // When true, the operand is built from g; when false, from c and p. A single part stands
        // bare, two parts share brackets, and a qualifier wraps the result once more: C, P and
        // ITCLIP give "[[C P] ITCLIP]". With nothing set the operand is the word null, so the
        // command still has an operand there.
        bool gep;
        const char* g;
        const char* c;
        const char* p;
        const char* q;
        const char* text;
    } cases[] = {
        {true, "G1", "", "", "", "G1"},       {true, "G1", "", "", "TPATH", "[G1 TPATH]"},
        {false, "", "C", "", "", "C"},        {false, "", "C", "", "ITCLIP", "[C ITCLIP]"},
        {false, "", "", "P", "", "P"},        {false, "", "", "P", "OTCLIP", "[P OTCLIP]"},
        {false, "", "C", "P", "", "[C P]"},   {false, "", "C", "P", "ITCLIP", "[[C P] ITCLIP]"},
        {false, "", "", "", "", "null"},      {false, "", "", "", "TPATH", "TPATH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeColorOperand(c.gep, c.g, c.c, c.p, c.q), c.text) << c.text;
    // TextFlowEntry turns a number into a list entry and TextFlowQualifier turns that entry into
    // its word. The value 4 | 1 still gives ITCLIP, while 1 alone gives no qualifier.
    EXPECT_EQ(TextFlowQualifier(TextFlowEntry(2)), "TPATH");
    EXPECT_EQ(TextFlowQualifier(TextFlowEntry(4 | 1)), "ITCLIP");
    EXPECT_EQ(TextFlowQualifier(TextFlowEntry(8)), "OTCLIP");
    EXPECT_EQ(TextFlowQualifier(TextFlowEntry(1)), "");
}

// Nested arrays are flattened before the numbers are paired. With an odd count the last point has
// no Y and takes the value 5 that it has as X, so "[1 2 3 4 5]" ends in the point 5,5.
TEST_F(ShapeReadTest, PolygonPointsReadBack) {
    struct Case {
        const char* text;
        const char* points;  // "x,y x,y ..."
        bool longLayout;
    } cases[] = {
        {"[1 2 3 4 5 6] FBLUE DRAWPOL", "1,2 3,4 5,6", false},
        {"[1 2 3 4 5] FBLUE DRAWPOL", "1,2 3,4 5,5", false},
        {"[1 2 3 4\n 5 6 7 8] FBLUE DRAWPOL", "1,2 3,4 5,6 7,8", true},
        {"[[1 2] [3 4] 5 6] FBLUE DRAWPOL", "1,2 3,4 5,6", false},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n", "DRAWPOL");
        PolygonValues v;
        ASSERT_TRUE(ReadPolygonCommand(r, v)) << c.text;
        wxString got;
        for (size_t i = 0; i < v.xs.size(); ++i) got << (i ? " " : "") << v.xs[i] << "," << v.ys[i];
        EXPECT_EQ(got, c.points) << c.text;
        EXPECT_EQ(v.longLayout, c.longLayout) << c.text;
        // The command opens the text in these rows, so the replaced range must begin at 0, on the
        // bracket of the point array.
        EXPECT_EQ(r.m_replaceStart, 0) << c.text;
        EXPECT_TRUE(r.boxes.empty()) << c.text;
    }
}

TEST_F(ShapeReadTest, PolygonRefusalsAndCommentWarning) {
    struct Case {
        // Too few operands and an empty array get the "Not Enough" message. A name in place of the
        // array, or a colour nested four deep, gets the general error.
        const char* text;
        const char* message;  // first words of the box
    } cases[] = {
        {"1 2 FBLUE DRAWPOL", "Not Enough Command Parameters."},
        {"A B C D E PTS FBLUE DRAWPOL", "Error in Command Parameters."},
        {"A B C [ ] FBLUE DRAWPOL", "Not Enough Command Parameters."},
        {"A B C D [1 2] [[[[X]]]] DRAWPOL", "Error in Command Parameters."},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n", "DRAWPOL");
        PolygonValues v;
        EXPECT_FALSE(ReadPolygonCommand(r, v)) << c.text;
        ASSERT_EQ(r.boxes.size(), 1u) << c.text;
        EXPECT_TRUE(r.boxes[0].text.StartsWith(c.message)) << c.text << ": " << r.boxes[0].text;
    }
    // A comment inside the array does not stop the read. It raises one box, because the array is
    // written anew from the point values and the comment would vanish without notice.
    RecordingRequest& r = At("[1 2 % first\n 3 4 5 6] FBLUE DRAWPOL\n", "DRAWPOL");
    PolygonValues v;
    ASSERT_TRUE(ReadPolygonCommand(r, v));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
    EXPECT_EQ(r.boxes[0].text, "The comment '% first' inside the point array is not kept.");
}

TEST_F(ShapeReadTest, PolygonWriteLayouts) {
    struct Case {
        const char* text;
        // Selects the line break the writer inserts: 1 gives a line feed, 2 a carriage return and
        // line feed. Three points stay on one line, while four or five are broken after each
        // second point. Eight numbers fill two rows and leave the closing bracket on its own line;
        // with ten it follows "9 10".
        int eolMode;
        const char* expected;
    } cases[] = {
        {"A\n[1 2 3 4 5 6] FBLUE DRAWPOL % c\n", 1, "A\n[1 2 3 4 5 6] FBLUE DRAWPOL % c\n"},
        {"[1 2 3 4 5 6 7 8] FBLUE DRAWPOL\n", 1, "[1 2 3 4 \n 5 6 7 8 \n] FBLUE DRAWPOL\n"},
        {"[1 2 3 4 5 6 7 8 9 10] FBLUE DRAWPOL\r\n", 2, "[1 2 3 4 \r\n 5 6 7 8 \r\n 9 10] FBLUE DRAWPOL\r\n"},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(c.text, "DRAWPOL", c.eolMode);
        PolygonValues v;
        ASSERT_TRUE(ReadPolygonCommand(r, v)) << c.text;
        WritePolygonCommand(r, v, v.colour, true);
        Splice();
        EXPECT_EQ(r.m_resultText, c.expected) << c.text;
        // The cursor must end on the second character of the keyword, the place At gave it before
        // the edit.
        EXPECT_EQ(r.m_resultPos, wxString(c.expected).Find("DRAWPOL") + 1) << c.text;
    }
    // Prefixed line mode keeps every point on one line.
    RecordingRequest& r = At("[1 2 3 4 5 6 7 8] FBLUE DRAWPOL\n", "DRAWPOL");
    PolygonValues v;
    ASSERT_TRUE(ReadPolygonCommand(r, v));
    // Set after the read, so it is the writer that reacts: the same four points took three lines
    // in the table above.
    r.m_lineMode = true;
    WritePolygonCommand(r, v, v.colour, true);
    EXPECT_EQ(r.m_commandText, "[1 2 3 4 5 6 7 8] FBLUE DRAWPOL");
    // Rows: right-aligned in 20 characters, split back.
    EXPECT_EQ(PolygonPointRow("1", "-2.5"), wxString(" ") + wxString(' ', 19) + "1 " + wxString(' ', 16) + "-2.5");
    wxString x, y;
    SplitPolygonPointRow(PolygonPointRow("VAR1", "7"), x, y);
    EXPECT_EQ(x, "VAR1");
    EXPECT_EQ(y, "7");
    // Defaults depend on the unit name, with three decimals for MM and whole numbers for POINT.
    // 50.800 mm is 2 inches, and 108 points at 72 to the inch is 1.5 inches.
    EXPECT_EQ(DefaultPolygonValues("MM").xs[1], "50.800");
    EXPECT_EQ(DefaultPolygonValues("POINT").ys[2], "108");
}

// Most malformed paths are repaired, not refused. A point ends up with two or six numbers: three
// are padded with -1 to six, one is padded to two, and of eight the last six are kept. An origin
// of three numbers likewise keeps its last two.
TEST_F(ShapeReadTest, PathReadRepairsAndReports) {
    struct Case {
        const char* text;
        const char* origin;
        const char* points;  // joined with "|"
        const char* messages;
    } cases[] = {
        {"[420 340 [13 240 -20 60 420 60] [420 200] [300 200]] R_S3 DRAWPATH", "420 340",
         "13 240 -20 60 420 60|420 200|300 200", ""},
        {"[100 200 [10 20 30]] R_S3 DRAWPATH", "100 200", "10 20 30 -1 -1 -1",
         "The point [10 20 30] has too few coordinates. Coordinates will be added."},
        {"[1 2 [1 2 3 4 5 6 7 8]] R_S3 DRAWPATH", "1 2", "3 4 5 6 7 8",
         "A point has too many coordinates and will be truncated to [3 4 5 6 7 8 ]."},
        {"R_S3 DRAWPATH", "0 0", "-1 -1", "No points were entered. A default point will be created."},
        {"[1 2 3 [4 5]] null DRAWPATH", "2 3", "4 5", "The origin must have exactly two coordinates."},
        {"[1 2 [(abc) 5] [7]] R_S3 DRAWPATH", "1 2", "-1 5|7 -1",
         "The coordinate value '(abc)' is invalid and will be replaced with a -1.\nThe point [7] has too few "
         "coordinates. Coordinates will be added."},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n", "DRAWPATH");
        PathValues v;
        ASSERT_TRUE(ReadPathCommand(r, v)) << c.text;
        EXPECT_EQ(v.originX + " " + v.originY, c.origin) << c.text;
        // The zero escape character turns escaping off in wxJoin, so the bars are the only
        // characters added between points.
        EXPECT_EQ(wxJoin(v.points, '|', 0), c.points) << c.text;
        if (*c.messages) {
            // Several repairs in one command share a single box, one message to a line, as the row
            // with (abc) and [7] shows.
            ASSERT_EQ(r.boxes.size(), 1u) << c.text;
            EXPECT_EQ(r.boxes[0].text, c.messages) << c.text;
            EXPECT_EQ(r.boxes[0].caption, "Error: DRAWPATH Command");
        } else {
            EXPECT_TRUE(r.boxes.empty()) << c.text;
        }
        EXPECT_EQ(r.m_replaceStart, 0) << c.text;
    }
    // These two are beyond repair: an extra operand where the path array should be, and an array
    // nested inside a point.
    for (const char* bad : {"[1 2 [3 4]] X Y DRAWPATH", "[1 2 [[3 4]]] X DRAWPATH"}) {
        RecordingRequest& r = At(wxString(bad) + "\n", "DRAWPATH");
        PathValues v;
        EXPECT_FALSE(ReadPathCommand(r, v)) << bad;
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_TRUE(r.boxes[0].text.StartsWith("Error in Command Parameters.")) << bad;
    }
}

TEST_F(ShapeReadTest, PathWriteLayouts) {
    RecordingRequest& r = At("X\n[420 340 [13 240 -20 60 420 60] [420 200]] R_S3 DRAWPATH % c\n", "DRAWPATH");
    PathValues v;
    ASSERT_TRUE(ReadPathCommand(r, v));
    WritePathCommand(r, v, v.colour, true);
    Splice();
    EXPECT_EQ(r.m_resultText, "X\n[420 340 [13 240 -20 60 420 60] [420 200]] R_S3 DRAWPATH % c\n");

    // Seven points are written one to a line with the closing bracket on its own line, while the
    // two points above stayed on one line.
    RecordingRequest& r2 = At("[0 0 [1 1] [2 2] [3 3] [4 4] [5 5] [6 6] [7 7]] R_S3 DRAWPATH\r\n", "DRAWPATH", 2);
    PathValues v2;
    ASSERT_TRUE(ReadPathCommand(r2, v2));
    WritePathCommand(r2, v2, v2.colour, true);
    EXPECT_EQ(r2.m_commandText,
              "[0 0\r\n [1 1]\r\n [2 2]\r\n [3 3]\r\n [4 4]\r\n [5 5]\r\n [6 6]\r\n [7 7]\r\n] R_S3 DRAWPATH");
    // The second write on the same request must replace m_commandText, not add to it.
    r2.m_lineMode = true;
    WritePathCommand(r2, v2, v2.colour, true);
    EXPECT_EQ(r2.m_commandText, "[0 0 [1 1] [2 2] [3 3] [4 4] [5 5] [6 6] [7 7]] R_S3 DRAWPATH");
    // The defaults equal the first path of the read test taken at 300 to the inch: 13 / 300 * 25.4
    // gives 1.101 and 420 / 300 * 25.4 gives 35.560.
    EXPECT_EQ(wxJoin(DefaultPathValues("MM").points, '|', 0),
              "1.101 20.320 -1.693 5.080 35.560 5.080|35.560 16.933|25.400 16.933");
}
