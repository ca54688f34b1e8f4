// SETPAGEDEF layouts: the array read into pages and the marker, comment lines
// renumbered, pages checked, and the command written back.
#include "page/PageDefLayouts.h"
#include "PageFixture.h"

namespace {

const wxString kTemplate = "\t%%\t\tLayout for Page %d\n";
const wxString kRepeat = "Repeat Final Layout";

bool Read(RecordingRequest& r, const wxString& text, PageDefCommand& cmd) {
    PointAtKeyword(r, text, "SETPAGEDEF");
    return ReadPageDefCommand(r, cmd);
}

wxString Describe(const PageDefCommand& cmd) {
    wxString s;
    for (const PageDefLayout& l : cmd.layouts) s << (l.repeat ? "R:" : "P:") << l.text << "|";
    return s;
}

TEST(PageDefReadTest, ArraysAndRefusals) {
    struct Case {
        const char* text;
        const char* layouts;
        int replaceStart;
    } cases[] = {
        {"x [ {A} {B} /R ] SETPAGEDEF", "P:A\n|P:B\n|R:/R|", 2},
        // Text between the braces stays, nested braces, brackets and comments too.
        {"[{ % c\n  1 [2] { 3 } pop\n\n}] % t\n SETPAGEDEF", "P: % c\n  1 [2] { 3 } pop\n|", 0},
        // /R inside a page is code; comments between the items are dropped.
        {"[ {/R} % note\n ] SETPAGEDEF", "P:/R\n|", 0},
        {"[] SETPAGEDEF", "", 0},
        // A bare keyword reads nothing and replaces only itself.
        {"% c\n SETPAGEDEF", "", 5},
        {"SETPAGEDEF", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest r;
        PageDefCommand cmd;
        ASSERT_TRUE(Read(r, c.text, cmd));
        EXPECT_EQ(Describe(cmd), c.layouts);
        EXPECT_EQ(cmd.replaceStart, c.replaceStart);
        // the caret inside the keyword (where a right-click puts it)
        r.m_keywordPos += 3;
        ASSERT_TRUE(ReadPageDefCommand(r, cmd));
        EXPECT_EQ(Describe(cmd), c.layouts);
        EXPECT_EQ(cmd.replaceStart, c.replaceStart);
    }
    // Operands the layouts cannot hold, other tokens before the keyword, and
    // an array whose "[" lies before the text's start.
    for (const char* bad : {"[ 5 {A} ] SETPAGEDEF", "[ /X {A} ] SETPAGEDEF", "[ {A} [ {B} ] ] SETPAGEDEF",
                            "[ {A} (s) ] SETPAGEDEF", "[ {A} ] 5 SETPAGEDEF", "x SETPAGEDEF", "{A} ] SETPAGEDEF",
                            "] SETPAGEDEF", "{A} } ] SETPAGEDEF"}) {
        SCOPED_TRACE(bad);
        RecordingRequest r;
        PageDefCommand cmd;
        EXPECT_FALSE(Read(r, bad, cmd));
    }
}

TEST(PageDefWriteTest, RenumberedCommandReadsBackUnchanged) {
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(wxString(eol) == "\n" ? "LF" : "CR LF");
        RecordingRequest r;
        r.m_eol = eol;
        PageDefCommand cmd;
        ASSERT_TRUE(Read(r, wxString("[ {A} {B % c") + eol + "} /R ] SETPAGEDEF", cmd));
        int page = 0;
        for (PageDefLayout& l : cmd.layouts)
            if (!l.repeat) l.text = RenumberPageText(l.text, kTemplate, ++page, eol);
        const wxString written = WritePageDefCommand(PageDefLayoutsText(cmd.layouts, kRepeat, eol), eol);
        wxString expected =
            "[{\t%\t\tLayout for Page 1\nA\n }\n"
            " {\t%\t\tLayout for Page 2\nB % c\n }\n"
            " /R %\t\tRepeat Final Layout\n] SETPAGEDEF";
        expected.Replace("\n", eol);
        EXPECT_EQ(written, expected);
        // Read again and renumber: the old comment line is replaced, not doubled.
        PageDefCommand again;
        ASSERT_TRUE(Read(r, written, again));
        ASSERT_EQ(again.layouts.size(), 3u);
        page = 0;
        for (size_t k = 0; k < 2; ++k)
            EXPECT_EQ(RenumberPageText(again.layouts[k].text, kTemplate, ++page, eol), cmd.layouts[k].text);
        EXPECT_TRUE(again.layouts[2].repeat);
        EXPECT_EQ(again.replaceStart, 0);
    }
}

TEST(PageDefWriteTest, CommentLinesPagesAndEmptyArrays) {
    EXPECT_EQ(PageDefCommentMarker(kTemplate), "Layout for Page");
    // A page moved to another place gets its new number; code on the first line stays.
    EXPECT_EQ(RenumberPageText("\t%\t\tLayout for Page 7\nA\n", kTemplate, 2, "\n"), "\t%\t\tLayout for Page 2\nA\n");
    EXPECT_EQ(RenumberPageText("A\n", kTemplate, 1, "\n"), "\t%\t\tLayout for Page 1\nA\n");
    EXPECT_EQ(RenumberPageText("", kTemplate, 1, "\r\n"), "\t%\t\tLayout for Page 1\r\n");
    EXPECT_EQ(WritePageDefCommand(PageDefLayoutsText({}, kRepeat, "\n"), "\n"), "[\n] SETPAGEDEF");
    // A page typed without a final line end: its last comment cannot swallow the brace.
    std::vector<PageDefLayout> one(1);
    one[0].text = "A % note";
    EXPECT_EQ(WritePageDefCommand(PageDefLayoutsText(one, kRepeat, "\r\n"), "\r\n"), "[{A % note\r\n }\r\n] SETPAGEDEF");
}

TEST(PageDefWriteTest, PagesThatAreNotOneProcedure) {
    struct Case {
        const char* text;
        bool balanced;
    } cases[] = {
        {"A\n", true},
        {"", true},
        {"{ 1 } if [ 2 ] (})\n", true},
        {"% } only a comment", true},
        {"A }\n", false},
        {"A } {\n", false},
        {"{ A\n", false},
        {"(open\n", false},
        {"A } pop {\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsBalancedPageText(c.text, "\n"), c.balanced);
    }
}

}  // namespace
