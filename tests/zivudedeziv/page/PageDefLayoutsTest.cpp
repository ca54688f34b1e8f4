// SETPAGEDEF layouts: the array read into pages and the marker, comment lines
// renumbered, and the command written back.
#include "PageDefLayouts.h"
#include "PageFixture.h"

namespace {

const wxString kTemplate = "\t%%\t\tLayout for Page %d\n";
const wxString kRepeat = "Repeat Final Layout";

PageDefCommand Read(RecordingRequest& r, const wxString& text) {
    PointAtKeyword(r, text, "SETPAGEDEF");
    PageDefCommand cmd;
    ReadPageDefCommand(r, cmd);
    return cmd;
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
        // Other operands in the array are dropped; /R inside a page is code.
        {"[ 5 /X {/R} ] SETPAGEDEF", "P:/R\n|", 0},
        {"[] SETPAGEDEF", "", 0},
        // No array operand of its own: nothing read, only the keyword replaced.
        {"[ {A} ] 5 SETPAGEDEF", "", 10},
        {"{A} ] SETPAGEDEF", "", 6},
        {"SETPAGEDEF", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest r;
        const PageDefCommand cmd = Read(r, c.text);
        EXPECT_EQ(Describe(cmd), c.layouts);
        EXPECT_EQ(cmd.replaceStart, c.replaceStart);
    }
}

TEST(PageDefWriteTest, RenumberedCommandReadsBackUnchanged) {
    RecordingRequest r;
    PageDefCommand cmd = Read(r, "[ {A} {B} /R ] SETPAGEDEF");
    int page = 0;
    for (PageDefLayout& l : cmd.layouts)
        if (!l.repeat) l.text = RenumberPageText(l.text, kTemplate, ++page);
    const wxString written = WritePageDefCommand(PageDefLayoutsText(cmd.layouts, kRepeat));
    EXPECT_EQ(written,
              "[{\t%\t\tLayout for Page 1\nA\n }\n"
              " {\t%\t\tLayout for Page 2\nB\n }\n"
              " /R %\t\tRepeat Final Layout\n] SETPAGEDEF");
    // Read again and renumber: the old comment line is replaced, not doubled.
    PageDefCommand again = Read(r, written);
    ASSERT_EQ(again.layouts.size(), 3u);
    page = 0;
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(RenumberPageText(again.layouts[k].text, kTemplate, ++page), cmd.layouts[k].text);
    }
    EXPECT_TRUE(again.layouts[2].repeat);
    EXPECT_EQ(again.replaceStart, 0);
}

TEST(PageDefWriteTest, CommentLinesAndEmptyArrays) {
    EXPECT_EQ(PageDefCommentMarker(kTemplate), "Layout for Page");
    // A page moved to another place gets its new number; code on the first line stays.
    EXPECT_EQ(RenumberPageText("\t%\t\tLayout for Page 7\nA\n", kTemplate, 2), "\t%\t\tLayout for Page 2\nA\n");
    EXPECT_EQ(RenumberPageText("A\n", kTemplate, 1), "\t%\t\tLayout for Page 1\nA\n");
    EXPECT_EQ(RenumberPageText("", kTemplate, 1), "\t%\t\tLayout for Page 1\n");
    EXPECT_EQ(WritePageDefCommand(PageDefLayoutsText({}, kRepeat)), "[\n] SETPAGEDEF");
    std::vector<PageDefLayout> one(1);
    one[0].text = RenumberPageText("", kTemplate, 1);
    EXPECT_EQ(WritePageDefCommand(PageDefLayoutsText(one, kRepeat)), "[{\t%\t\tLayout for Page 1\n }\n] SETPAGEDEF");
}

}  // namespace
