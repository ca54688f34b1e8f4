// SETLKF list lines and commands, without a window.
#include "page/ListEntries.h"
#include "PageFixture.h"

namespace {

// The arguments follow the field order of a list line: horizontal, vertical, width, height,
// rotate, then the comment. A frame without a comment leaves the last one out and passes an empty
// sixth field.
wxString Line(const char* h, const char* v, const char* w, const char* ht, const char* r, const char* c = "") {
    const wxString f[6] = {h, v, w, ht, r, c};
    return MakeLKFListLine(f);
}

TEST(ListEntriesTest, LineFormatRoundTrip) {
    // The values are right-aligned in fixed columns, the first six characters wide, and a blank
    // follows the rotate value even when there is no comment.
    EXPECT_EQ(Line("0", "0", "100", "200", "0"), "     0           0        100        200           0 ");
    const wxString withComment = Line("VAR1", "(a b)", "1.5", "TOTAL", "90", "% first frame");
    wxString f[6];
    ParseLKFListLine(withComment, f);
    const wxString expected[6] = {"VAR1", "(a b)", "1.5", "TOTAL", "90", "% first frame"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i], expected[i]) << i;
    // f still holds the six values of the parse before. A line with only two values must therefore
    // clear the other fields, or "1.5" and "% first frame" would stay behind.
    ParseLKFListLine("  1 2", f);
    EXPECT_EQ(f[1], "2");
    EXPECT_TRUE(f[2].empty() && f[5].empty());
}

TEST(ListEntriesTest, ValueTests) {
    RecordingRequest r;
    FillPageVariables(r);
    // A fraction below one counts as zero, so 0.5 is refused like 0, while 1.5 and -3 pass. A name
    // passes only when the request knows it as a variable: TOTAL does, abc does not.
    struct Case {
        const char* value;
        bool size;
    } sizes[] = {{"0.5", false}, {"1.5", true}, {"NAME", true}, {"TOTAL", true}, {"abc", false},
                 {"", false},    {"-3", true},  {"0", false},   {"\xC2\xAB" "x", true}};
    for (const Case& c : sizes) EXPECT_EQ(IsLKFSizeAccepted(r, wxString::FromUTF8(c.value)), c.size) << c.value;
    // Blanks around a value do not count, and a string in parentheses is one value even with a
    // blank inside. An empty value passes too, so callers have to test for emptiness themselves.
    struct Single {
        const char* value;
        bool single;
    } singles[] = {{"12", true},      {" 12 ", true},   {"(a b)", true}, {"", true},      {"1 2", false},
                   {"1%", false},     {"[1", false},    {"{x}", false},  {"(open", false}, {"/N", true}};
    for (const Single& c : singles) EXPECT_EQ(IsSingleValue(c.value), c.single) << c.value;
}

TEST(ListEntriesTest, DuplicateFramesIgnoreCommentsAndCommentLines) {
    wxArrayString lines;
    lines.Add(Line("0", "0", "1", "1", "0", "% a"));
    lines.Add("% between");
    lines.Add(Line("5", "0", "1", "1", "0"));
    int later = 0, earlier = 0;
    EXPECT_FALSE(FindDuplicateFrame(lines, &later, &earlier));
    lines.Add(Line("0", "0", "1", "1", "0", "% b"));
    ASSERT_TRUE(FindDuplicateFrame(lines, &later, &earlier));
    // The results are frame numbers counted from 1, not list indexes. The repeat stands at index
    // 3, but the comment line at index 1 is not counted, so it is frame 3 and matches frame 1.
    EXPECT_EQ(later, 3);
    EXPECT_EQ(earlier, 1);
}

TEST(ListEntriesTest, WriteForms) {
    wxArrayString none;
    // An empty list ignores the indentation of 4 and the line end.
    EXPECT_EQ(WriteLKFCommand(none, 4, "\n"), "[] SETLKF");
    wxArrayString one;
    one.Add(Line("0", "0", "100", "200", "0"));
    // A lone line has one blank after its inner bracket; the lists of several lines below have
    // four there, even on a frame without a comment.
    EXPECT_EQ(WriteLKFCommand(one, 0, "\r\n"), "[ [     0     0   100   200     0 ] \r\n] SETLKF");
    wxArrayString two;
    two.Add(Line("0", "0", "100", "200", "0", "% first"));
    two.Add(Line("100", "0", "100", "200", "0"));
    EXPECT_EQ(WriteLKFCommand(two, 0, "\n"),
              "[ [     0     0   100   200     0 ]    % first\n  [   100     0   100   200     0 ]    \n] SETLKF");
    wxArrayString comments;
    // A leading comment directly follows the outer bracket. With indentation 2 the frame moves to
    // column 4, under the place it would have had on the first line, the later comment line starts
    // at column 0, and the closing bracket goes to column 2.
    comments.Add("% frames of page 2");
    comments.Add(Line("1", "2", "3", "4", "5", "% a"));
    comments.Add("% b");
    EXPECT_EQ(WriteLKFCommand(comments, 2, "\n"),
              "[% frames of page 2\n    [     1     2     3     4     5 ]    % a\n% b\n  ] SETLKF");
}

class LKFReadTest : public ::testing::Test {
protected:
    bool Read(const wxString& text) {
        PointAtKeyword(r, text, "SETLKF");
        return ReadLKFCommand(r, cmd);
    }
    // A test that calls Read twice reuses the same request and command, so its later checks also
    // show that nothing of the earlier command is left in cmd.
    RecordingRequest r;
    LKFCommand cmd;
};

TEST_F(LKFReadTest, FramesCommentsAndIndentation) {
    ASSERT_TRUE(Read("x\n  [ [0 0 100 200 0] % a\n% b\n  ] SETLKF % after\n"));
    ASSERT_EQ(cmd.lines.size(), 2u);
    EXPECT_EQ(cmd.lines[0], Line("0", "0", "100", "200", "0", "% a"));
    EXPECT_EQ(cmd.lines[1], "% b");
    EXPECT_EQ(cmd.indentation, 2);
    // "x", the line break and two blanks take positions 0 to 3, so the outer bracket stands at 4.
    // The indentation of 2 counts from the start of its own line.
    EXPECT_EQ(cmd.replaceStart, 4);

    // Comments the command would lose: after the outer "[" and before the keyword.
    ASSERT_TRUE(Read("[ % head\n [VAR1 (s) 5 6 90]\n] % tail\nSETLKF"));
    ASSERT_EQ(cmd.lines.size(), 3u);
    EXPECT_EQ(cmd.lines[0], "% head");
    EXPECT_EQ(cmd.lines[1], Line("VAR1", "(s)", "5", "6", "90"));
    EXPECT_EQ(cmd.lines[2], "% tail");

    // A keyword without an operand is accepted as an empty list, and -1 says that there is no
    // operand to replace.
    ASSERT_TRUE(Read("SETLKF"));
    EXPECT_TRUE(cmd.lines.empty());
    EXPECT_EQ(cmd.replaceStart, -1);
}

// A right-click puts the caret on the clicked character: the request's
// keyword position may lie anywhere in the keyword (it was refused unless it
// stood on the first letter).
TEST_F(LKFReadTest, TheCaretAnywhereInTheKeywordReadsTheCommand) {
    // SETLKF has six letters, so offsets 0 to 5 put the position on each of them.
    for (int offset = 0; offset < 6; ++offset) {
        PointAtKeyword(r, "x\n[ [0 0 100 200 0] % a\n] SETLKF\n", "SETLKF");
        r.m_keywordPos += offset;
        ASSERT_TRUE(ReadLKFCommand(r, cmd)) << offset;
        ASSERT_EQ(cmd.lines.size(), 1u);
        EXPECT_EQ(cmd.lines[0], Line("0", "0", "100", "200", "0", "% a"));
        EXPECT_EQ(cmd.replaceStart, 2);
    }
}

TEST_F(LKFReadTest, MalformedCommandsAreRefused) {
    // In turn: too few values, too many, a stray number after the frame, a number as operand, an
    // unopened outer array, a nested array, a comment with no list, and an unclosed array. The
    // bare keyword is allowed, but not with just a comment before it.
    for (const char* text : {"[ [0 0 100 200] ] SETLKF", "[ [0 0 100 200 0 1] ] SETLKF", "[ [0 0 1 1 0] 5 ] SETLKF",
                             "5 SETLKF", "[0 0 100 200 0] ] SETLKF", "[ [0 [0] 1 1 0] ] SETLKF",
                             "% only a comment\nSETLKF", "[ [0 0 1 1 0 ] SETLKF"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Read(text));
    }
}

}  // namespace
