// The show-string command text: keywords, the packed alignment code, and
// reading and writing, without a display.
#include "drawing/DrawingShowString.h"
#include "SmedTestSupport.h"

namespace {

// Follows a show-string command from its keyword to the written text, without a dialog.
// ClassifyShowStringKeyword comes first, because it sets the type, position and alignment in the
// settings that ReadShowStringCommand then fills further. WriteShowStringCommand gets the new
// settings, the ones originally read and the options enabled for the type, and Splice puts its
// command into the whole text. The tests share the request in p, so preparing another text
// replaces it.
class ShowStringTextTest : public SmedTest {
protected:
    RecordingRequest& At(const wxString& text, const wxString& keyword) {
        // The leading space keeps letters inside another word from matching, and 2 skips it and
        // the first letter. In "(Hello) SH" the space is at 7 and the cursor goes to 9. A keyword
        // at the very start of the text is not found this way.
        p = Prepare(text, text.Find(" " + keyword) + 2);
        return *p.request;
    }
    void Splice() {
        // The position must be moved before the splice, which reads it from the request.
        p.request->m_keywordPos += p.request->m_stepBack;
        p.request->SpliceCommand();
    }
    Prepared p;
};

}  // namespace

TEST_F(ShowStringTextTest, KeywordsClassify) {
    struct Case {
        const char* keyword;
        // The case of the last letter sets the position: a capital gives 0, a small letter 1, so
        // SHMf counts like SHmf. SH alone means alignment 0 at position 1.
        int type, position, alignment;
    } cases[] = {{"SH", 0, 1, 0},   {"SHL", 0, 0, 0},  {"SHR", 0, 0, 1},  {"SHc", 0, 1, 2},  {"SHj", 0, 1, 3},
                 {"SHX", 1, 0, 0},  {"SHMF", 2, 0, 0}, {"SHmf", 2, 1, 0}, {"SHMf", 2, 1, 0}, {"SHp", 3, 1, 0},
                 {"SHt", 4, 1, 0},  {"sh", 0, 1, 0}};
    for (const Case& c : cases) {
        ShowStringSettings s;
        ClassifyShowStringKeyword(c.keyword, s);
        EXPECT_EQ(s.type, c.type) << c.keyword;
        EXPECT_EQ(s.position, c.position) << c.keyword;
        EXPECT_EQ(s.alignment, c.alignment) << c.keyword;
    }
    ShowStringSettings s;
    s.type = 0;
    // The way back from settings to keyword. Alignment 9 is outside the list and falls back to the
    // first choice, SHL.
    for (auto [alignment, position, keyword] :
         {std::tuple<int, int, const char*>{0, 0, "SHL"}, {0, 1, "SH"}, {1, 1, "SHr"}, {3, 0, "SHJ"}, {9, 0, "SHL"}}) {
        s.alignment = alignment;
        s.position = position;
        EXPECT_EQ(ShowStringKeyword(s), keyword);
    }
    // A small-letter position makes both letters small, so a command read as SHMf is written as
    // SHmf.
    s.type = 2;
    s.position = 1;
    EXPECT_EQ(ShowStringKeyword(s), "SHmf");
}

// The code packs one option per decimal digit, alignment in the ones. For type 3, 1234567 has its
// 7 reduced to alignment 6 and its hundreds digit 5 to wrapping 4, and is written as 4466. The
// type decides what a digit means: the hundreds in 4466 hold the wrapping, but in 6204, for type
// 2, the fit. A negative code gives all zeros.
TEST_F(ShowStringTextTest, CodeSplitsIntoClampedDigitsAndComposesBack) {
    struct Case {
        int type;
        long code;
        int alignment, fit, wrapping, latin, vertical;
        // May differ from the code read, since some digits share a list index: 3000 and 4000 both
        // give latin 3, which is written as 4000.
        long written;
    } cases[] = {
        {4, 9, 3, 0, 0, 0, 0, 3},
        {4, 500, 0, 0, 4, 0, 0, 400},
        {4, 800, 0, 0, 7, 0, 0, 800},
        {3, 3000, 0, 0, 0, 3, 0, 4000},
        {3, 4000, 0, 0, 0, 3, 0, 4000},
        {3, 1234567, 6, 0, 4, 3, 0, 4466},
        {3, 412345, 5, 4, 3, 2, 1, 412345},
        {2, 9999, 4, 2, 0, 5, 0, 6204},
        {3, -1234, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ShowStringSettings s;
        s.type = c.type;
        SplitAlignmentCode(c.code, s);
        EXPECT_EQ(s.alignment, c.alignment) << c.code;
        EXPECT_EQ(s.fit, c.fit) << c.code;
        EXPECT_EQ(s.wrapping, c.wrapping) << c.code;
        EXPECT_EQ(s.latin, c.latin) << c.code;
        EXPECT_EQ(s.vertical, c.vertical) << c.code;
        EXPECT_EQ(ComposeAlignmentCode(s, ShowStringEnabled::ForType(c.type)), c.written) << c.code;
    }
    // The flag digit of SHP.
    ShowStringSettings s;
    s.type = 3;
    // A tens digit of 7 turns on stripBlanks alone, not all three flags, and must still be written
    // back as 7.
    SplitAlignmentCode(70, s);
    EXPECT_TRUE(s.stripBlanks);
    EXPECT_FALSE(s.lineEndsAsBlanks);
    EXPECT_FALSE(s.wrapAtHyphen);
    EXPECT_EQ(ComposeAlignmentCode(s, ShowStringEnabled::ForType(3)), 70);
}

TEST_F(ShowStringTextTest, CommandsReadBack) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* string;
        // In "[(a) (b)] 0 SHP" the array is the string itself and must not be taken for a text
        // box. For SHX an ITCLIP qualifier is dropped from the colour without a message.
        const char* detail;  // type-specific values
    } cases[] = {
        {"(Hello) SH", "SH", "(Hello)", ""},
        {"($$NAME.) VSUB SHL", "SHL", "($$NAME.) VSUB", ""},
        {"(a) 45 [ RED /DOTS ] 2 SHX", "SHX", "(a)", "45|[RED /DOTS]|2"},
        {"(a) 45 null 2 SHX", "SHX", "(a)", "45|null|2"},
        {"(a) 45 [[RED P] ITCLIP] 2 SHX", "SHX", "(a)", "45|[RED P]|2"},
        {"[(a) (b)] 0 SHP", "SHP", "[(a) (b)]", "box 0|col 0"},
        {"(a) [ 100 50 1.2 ] 0 SHP", "SHP", "(a)", "box 100 50 1.2|col 0"},
        {"(a) [ 100 50 1.2 ] 300 0 SHP", "SHP", "(a)", "box 100 50 1.2|col 300"},
        {"(a) 250 1 SHMF", "SHMF", "(a)", "box 0|col 250"},
        {"(x) VAR1 SHT", "SHT", "(x)", "var VAR1"},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n", c.keyword);
        ShowStringSettings s;
        ClassifyShowStringKeyword(c.keyword, s);
        ASSERT_TRUE(ReadShowStringCommand(r, c.keyword, s)) << c.text;
        EXPECT_EQ(s.string, c.string) << c.text;
        wxString detail;
        if (s.type == 1)
            detail = s.rotation + "|" + s.colour + "|" + wxString::Format("%d", s.alignment);
        else if (!s.codeVariable.empty())
            detail = "var " + s.codeVariable;
        else if (s.type >= 2)
            detail = (s.textInBoxGiven ? "box " + s.boxWidth + " " + s.boxHeight + " " + s.lineSpacing : "box 0") +
                     "|col " + (s.columnWidthGiven ? s.columnWidth : "0");
        EXPECT_EQ(detail, c.detail) << c.text;
        EXPECT_EQ(r.m_replaceStart, 0) << c.text;
        EXPECT_TRUE(r.boxes.empty()) << c.text;
    }
}

// SHX refuses alignment 6, a string as rotation or alignment, and a colour nested three deep, a
// depth DRAWPOL accepts. A code with a fraction is refused too.
TEST_F(ShowStringTextTest, RefusalsAndTheTpathWarning) {
    for (const char* text : {"(a) 45 C 6 SHX", "(a) 45 C (x) SHX", "(a) (r) C 2 SHX", "(a) 1.5 SHT", "SHL",
                             "(a) 45 [[[X]]] 2 SHX"}) {
        const wxString t = wxString(text) + "\n";
        // AfterLast returns the whole string when there is no space, so the text "SHL" is its own
        // keyword. At cannot be used for that row because it searches for a space before the
        // keyword.
        const wxString keyword = t.BeforeLast('\n').AfterLast(' ');
        p = Prepare(t, t.Find(keyword) + 1);
        ShowStringSettings s;
        ClassifyShowStringKeyword(keyword, s);
        EXPECT_FALSE(ReadShowStringCommand(*p.request, keyword, s)) << text;
        ASSERT_EQ(p.request->boxes.size(), 1u) << text;
        EXPECT_TRUE(p.request->boxes[0].text.StartsWith("Error in Command Parameters.")) << text;
    }
    RecordingRequest& r = At("(a) 45 [RED TPATH] 2 SHX\n", "SHX");
    ShowStringSettings s;
    ClassifyShowStringKeyword("SHX", s);
    ASSERT_TRUE(ReadShowStringCommand(r, "SHX", s));
    // The read goes on after the warning, and the brackets go along with the qualifier.
    EXPECT_EQ(s.colour, "RED");
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "The TPATH qualifier is not valid for this command and will be ignored.");
    EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
}

TEST_F(ShowStringTextTest, WriteBackKeepsVariablesAndMoves) {
    struct Case {
        const char* text;
        const char* keyword;
        // An empty string removes the MOVETO before the command, but a comment between the two
        // stays. A new move is placed above that comment, and one that shared the command's line
        // gets a line of its own.
        const char* moveText;
        const char* expected;
    } cases[] = {
        {"(Hello) SH\n", "SH", "", "(Hello) SH\n"},
        {"(x) VAR1 SHT\n", "SHT", "", "(x) VAR1 SHT\n"},
        {"(a) [ 100 50 1.2 ] 0 SHP\n", "SHP", "", "(a) [ 100 50 1.2 ] 0 SHP\n"},
        {"(a) 45 [ RED /DOTS ] 2 SHX % c\n", "SHX", "", "(a) 45 [RED /DOTS] 2 SHX % c\n"},
        {"100 200 MOVETO (a) SHL\n", "SHL", "100 200 MOVETO ", "100 200 MOVETO\n(a) SHL\n"},
        {"1 2 MOVETO\n% note\n(a) SHL\n", "SHL", "", "% note\n(a) SHL\n"},
        {"% note\n(a) SHL\n", "SHL", "3 4 MOVETO ", "3 4 MOVETO\n% note\n(a) SHL\n"},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = At(c.text, c.keyword);
        ShowStringSettings s;
        ClassifyShowStringKeyword(c.keyword, s);
        ASSERT_TRUE(ReadShowStringCommand(r, c.keyword, s)) << c.text;
        // Passing s both as the new and as the original settings means nothing has changed, so
        // VAR1 is kept as the code operand.
        WriteShowStringCommand(r, s, s, ShowStringEnabled::ForType(s.type), s.string, c.moveText, true);
        Splice();
        EXPECT_EQ(r.m_resultText, c.expected) << c.text;
        EXPECT_EQ(r.m_resultPos, wxString(c.expected).Find(" " + wxString(c.keyword)) + 2) << c.text;
    }
    // A changed option writes the number in place of the variable.
    RecordingRequest& r = At("(x) VAR1 SHT\n", "SHT");
    ShowStringSettings s;
    ClassifyShowStringKeyword("SHT", s);
    ASSERT_TRUE(ReadShowStringCommand(r, "SHT", s));
    // The change is made on a copy so that s still holds what was read. The writer sees the
    // difference and writes 2, the code for alignment 2, where VAR1 stood.
    ShowStringSettings changed = s;
    changed.alignment = 2;
    WriteShowStringCommand(r, changed, s, ShowStringEnabled::ForType(4), s.string, "", true);
    EXPECT_EQ(r.m_commandText, "(x) 2 SHT");
}
