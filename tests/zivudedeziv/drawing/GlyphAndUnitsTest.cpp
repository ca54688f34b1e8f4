// The glyph command's reading and writing, and the coordinate helpers of the
// drawing dialogs, without a display.
#include "drawing/DrawingCommands.h"
#include "drawing/DrawingCoordinates.h"
#include "SmedTestSupport.h"

namespace {

// Read keeps the prepared request in `p`, so that a test can look at its message boxes through R()
// and write back into the same request after the reading returns. Each Read replaces `p`, so a
// reference taken from R() must not be held across the next one.
class GlyphReadTest : public SmedTest {
protected:
    // Reads the SHGLYPH command whose keyword ends at the text's first "SHGLYPH".
    bool Read(const wxString& text, GlyphValues& v) {
        // Find gives the place of the keyword's first letter and 7 is the length of "SHGLYPH", so
        // the cursor sits right behind it. In "(Hello)[/Width 5 /Height 6]SHGLYPH" that is 27 + 7
        // = 34. An earlier "SHGLYPH" in the text, say in a comment, would move the cursor there
        // instead.
        p = Prepare(text, text.Find("SHGLYPH") + 7);
        return ReadGlyphCommand(*p.request, "SHGLYPH", v);
    }
    RecordingRequest& R() { return *p.request; }
    Prepared p;
};

using CoordinatesTest = SmedTest;

}  // namespace

TEST_F(GlyphReadTest, StringOperandsAndSizesReadBack) {
    struct Case {
        const char* text;
        const char* string;
        const char* width;
        const char* height;
    } cases[] = {
        {"(Hello) [ /Width 50 /Height 20 ] SHGLYPH\n", "(Hello)", "50", "20"},
        {"(Hello)[/Width 5 /Height 6]SHGLYPH\n", "(Hello)", "5", "6"},
        {"(Hi) [ /Height 7 /Width 8 ] SHGLYPH\n", "(Hi)", "8", "7"},
        {"NAME [ /Width W /Height H ] SHGLYPH\n", "NAME", "W", "H"},
        {"(a) (b) CS [ /Width 1 /Height 2 ] SHGLYPH\n", "(a) (b) CS", "1", "2"},
        {"(abc) CASEUP [ /Width 1 /Height 2 ] SHGLYPH\n", "(abc) CASEUP", "1", "2"},
        {"[abc def] [ /Width 1 /Height 2 ] SHGLYPH\n", "[ abc def ]", "1", "2"},
        {"(x (y) z) [ /Width 1 /Height 2 ] SHGLYPH\n", "(x (y) z)", "1", "2"},
        {"(Hello) [\n /Width 50 /Height 20 ] SHGLYPH\n", "(Hello)", "50", "20"},
        {"(two\nlines) [ /Width 1 /Height 2 ] SHGLYPH\n", "(two\nlines)", "1", "2"},
    };
    // The sizes are found by key, so /Height may come first. Blanks inside a bracketed operand are
    // normalised, "[abc def]" reading back as "[ abc def ]", while a line break inside a string is
    // kept as it is.
    for (const Case& c : cases) {
        GlyphValues v;
        ASSERT_TRUE(Read(c.text, v)) << c.text;
        EXPECT_EQ(v.string, c.string) << c.text;
        EXPECT_EQ(v.width, c.width) << c.text;
        EXPECT_EQ(v.height, c.height) << c.text;
        EXPECT_FALSE(v.move.Read()) << c.text;
        EXPECT_TRUE(R().boxes.empty()) << c.text;
    }
}

TEST_F(GlyphReadTest, UnreadableCommandsAreRefused) {
    struct Case {
        const char* text;
        const char* message;
        const char* caption;
    } cases[] = {
        {"(Hi) [ /Width 50 /Height 20 /Extra 1 ] SHGLYPH\n", "Invalid parameter: /Extra", "SHGLYPH command error"},
        {"(Hi) [ /Width 50 /Width 20 ] SHGLYPH\n", "Invalid parameter: /Width", "SHGLYPH command error"},
        {"(Hi) { /Width 50 /Height 20 } SHGLYPH\n", "Invalid parameter: }", "SHGLYPH command error"},
        {"(Hi) (%d) FORMAT [ /Width 5 /Height 2 ] SHGLYPH\n", "Invalid parameter: FORMAT", "SHGLYPH command error"},
        {"(Hi) % note\n[ /Width 5 /Height 2 ] SHGLYPH\n", "Invalid parameter: % note", "SHGLYPH command error"},
        {"(Hi) [ /Width 5 ] SHGLYPH\n", "Invalid parameter: [ /Width 5 ]", "SHGLYPH command error"},
        {"[ /Width 5 ] SHGLYPH\n",
         "Parameters must be on same line as command.\n\nWould you like to see the Help for this command?",
         "Unable to ZivudEdeziv"},
    };
    // A refusal gives false and one box, so reading ends at the first problem. A repeated key is
    // named itself, but a missing /Height is reported with the whole bracket. When no string
    // operand stands before the sizes, the box is the Help question with its own caption.
    for (const Case& c : cases) {
        GlyphValues v;
        EXPECT_FALSE(Read(c.text, v)) << c.text;
        ASSERT_EQ(R().boxes.size(), 1u) << c.text;
        EXPECT_EQ(R().boxes[0].text, c.message) << c.text;
        EXPECT_EQ(R().boxes[0].caption, c.caption) << c.text;
    }
}

TEST_F(GlyphReadTest, MoveBeforeTheCommandIsKeptRemovedOrAdded) {
    const wxString text = "A\n100 200 MOVETO\n% comment\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH % tail\nB\n";
    struct Case {
        const char* moveText;
        const char* expected;
    } cases[] = {
        // Unchanged: the move, the comment and the command.
        {"100 200 MOVETO ",
         "A\n100 200 MOVETO\n% comment\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH % tail\nB\n"},
        // No kind: the move goes, the comment stays.
        {"", "A\n% comment\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH % tail\nB\n"},
        {"7 MOVEHR ", "A\n7 MOVEHR\n% comment\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH % tail\nB\n"},
    };
    // The text is read afresh on each pass, because the writing and the change to m_keywordPos
    // below alter the request.
    for (const Case& c : cases) {
        GlyphValues v;
        ASSERT_TRUE(Read(text, v));
        EXPECT_TRUE(v.move.moveTo);
        EXPECT_EQ(v.move.x, "100");
        EXPECT_EQ(v.move.y, "200");
        // The move text ends in a blank, as it would in front of an operand, yet it is expected on
        // a line of its own: "7 MOVEHR " becomes "7 MOVEHR" and a line break.
        WriteGlyphCommand(R(), v, v.string, c.moveText, true);
        // The step back has to be added before SpliceCommand, in the same order as SpliceEdit in
        // the drawing test support.
        R().m_keywordPos += R().m_stepBack;
        R().SpliceCommand();
        EXPECT_EQ(R().m_resultText, c.expected) << c.moveText;
        // The cursor stays right after the keyword.
        const int after = wxString(c.expected).Find("SHGLYPH") + 7;
        // With "7 MOVEHR " the keyword starts at 49, so the cursor must be at 56. Before the edit
        // it was at 62; the move line became 6 characters shorter.
        EXPECT_EQ(R().m_resultPos, after) << c.moveText;
    }

    // Without a move, a new one goes in front of the comments.
    const wxString bare = "A\n% comment\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH\n";
    GlyphValues v;
    ASSERT_TRUE(Read(bare, v));
    EXPECT_FALSE(v.move.Read());
    WriteGlyphCommand(R(), v, v.string, "1 2 MOVETO ", true);
    R().m_keywordPos += R().m_stepBack;
    R().SpliceCommand();
    EXPECT_EQ(R().m_resultText, "A\n1 2 MOVETO\n% comment\n(Hi) [ /Width 5 /Height 6 ] SHGLYPH\n");
}

TEST_F(CoordinatesTest, FormatUnitValueByUnit) {
    struct Case {
        int value;
        const char* unit;
        const char* text;
    } cases[] = {
        {420, "DOT3", "420"},    {420, "unknown", "420"},  {420, "MM", "35.560"},  {340, "MM", "28.787"},
        {420, "POINT", "101"},   {340, "POINT", "82"},     {-20, "PELS", "-16"},   {-20, "POINT", "-4"},
        {300, "INCH", "1.000"},  {300, "CM", "2.540"},     {300, "OTHER", "300.000"}, {450, "PELS", "360"},
    };
    // The values count in 1/300 inch: 300 is 1.000 INCH, and 420 is 420 * 25.4 / 300 = 35.560 MM.
    // Points and pels are whole numbers, so 340 gives 81.6 points and shows "82", but -20 gives
    // -4.8 and shows "-4". DOT3 and "unknown" leave the number as it is; another name adds three
    // decimals without scaling.
    for (const Case& c : cases) EXPECT_EQ(FormatUnitValue(c.value, c.unit), c.text) << c.value << " " << c.unit;
}

TEST_F(CoordinatesTest, UnitInForceAndRounding) {
    struct Case {
        const char* text;
        const char* unit;
    } cases[] = {
        {"MM SETUNIT\n1 2 MOVETO X", "MM"},
        {"MM SETUNIT POINT SETUNIT X", "POINT"},
        {"SETUNIT X", "unknown"},
        {"X", "unknown"},
        {"X\nINCH SETUNIT\n", "unknown"},
    };
    for (const Case& c : cases) {
        const wxString t(c.text);
        // The first X marks the cursor, so no unit or command in front of it may contain that
        // letter. The last SETUNIT before the cursor counts, and one behind it does not.
        Prepared p = Prepare(t, t.Find('X'));
        EXPECT_EQ(FindUnitName(*p.request), c.unit) << c.text;
    }
    struct Round {
        const char* in;
        const char* out;
    } rounds[] = {{"12.5", "13"}, {"-2.7", "-3"}, {"-2.5", "-3"}, {"2.4", "2"}, {"VAR1", "VAR1"}, {"1e3", "1000"}};
    // Halves round away from zero, 12.5 to 13 and -2.5 to -3. Text that is no number, such as a
    // variable name, comes back unchanged.
    for (const Round& r : rounds) EXPECT_EQ(RoundCoordinateText(r.in), r.out) << r.in;
}
