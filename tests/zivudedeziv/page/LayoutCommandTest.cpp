// Reading and writing the layout commands and the layout parameter block,
// without a window.
#include "page/LayoutCommand.h"
#include "page/LayoutParams.h"
#include "PageFixture.h"

namespace {

// Checks the layout parameter block and the reading and writing of SETLAYOUT and DEFINELAYOUT as
// plain functions, with no window. Reading has two outputs: the request holds the parameter values
// and their present flags, and cmd holds the name, the messages, the unrecognised pairs and the
// start of the command. Present puts the block into one string so that a table row can state it.
// Writing takes its items directly and needs neither.
class LayoutReadTest : public ::testing::Test {
protected:
    void SetUp() override { FillPageVariables(r); }
    LayoutReadResult Read(const wxString& text, const wxString& keyword) {
        PointAtKeyword(r, text, keyword);
        return ReadLayoutCommand(r, keyword, cmd);
    }
    wxString Present() const {
        wxString s;
        // Goes by parameter index, not by order in the text, so a command that gives /PageHeight
        // first is still listed with /PageWidth first.
        for (int i = 0; i < LayoutParamCount; ++i)
            if (r.m_layoutSet[i]) s << LayoutParamNames[i] << "=" << r.m_layoutValues[i] << " ";
        return s.Trim();
    }
    RecordingRequest r;
    LayoutCommand cmd;
};

// A reset gives defaults such as 1 across and 1 down but marks no parameter as present, so a value
// alone does not mean that the text named it.
TEST(LayoutParamsTest, BlockHelpers) {
    RecordingRequest r;
    ResetLayoutParams(r);
    EXPECT_EQ(r.m_layoutValues[LayoutAcross], "1");
    EXPECT_EQ(r.m_layoutValues[LayoutDown], "1");
    EXPECT_EQ(r.m_layoutValues[LayoutFillOrder], "Right Down");
    for (int i = 0; i < LayoutParamCount; ++i) EXPECT_FALSE(r.m_layoutSet[i]);

    // Names must match exactly, with the slash and the same case. A name that fails leaves both
    // the value and the present flag as they were.
    EXPECT_FALSE(SetLayoutParam(r, "/pagewidth", "5", 0x80));
    EXPECT_FALSE(SetLayoutParam(r, "PageWidth", "5", 0x80));
    EXPECT_FALSE(r.m_layoutSet[LayoutPageWidth]);
    EXPECT_EQ(r.m_layoutValues[LayoutPageWidth], "0");
    EXPECT_TRUE(SetLayoutParam(r, "/PageWidth", "5", 0x80));
    EXPECT_TRUE(r.m_layoutSet[LayoutPageWidth]);
    // The last argument is stored as the position of the parameter, but only when the name was
    // accepted.
    EXPECT_EQ(r.m_layoutPos[LayoutPageWidth], 0x80);

    struct Case {
        int index;
        const char* value;
        bool kept;
    } cases[] = {{LayoutMarks, "+2", true},  {LayoutMarks, "3", true},    {LayoutMarks, "2.0", false},
                 {LayoutMarks, "4", false},  {LayoutMarks, "-1", false},  {LayoutRotate, "270", true},
                 {LayoutRotate, "-90", false}, {LayoutRotate, "45", false}, {LayoutRotate, "VAR1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The checks take their value from the block and repair it there, so it is set directly.
        // An accepted value stays as typed, "+2" included, and a refused one such as "4" or "2.0"
        // becomes "0".
        r.m_layoutValues[c.index] = c.value;
        const bool ok = c.index == LayoutMarks ? CheckLayoutMarksValue(r) : CheckLayoutRotateValue(r);
        EXPECT_EQ(ok, c.kept);
        EXPECT_EQ(r.m_layoutValues[c.index], c.kept ? wxString(c.value) : wxString("0"));
    }
    // The short form is replaced by its full wording. Case matters: "/rd" is refused and falls
    // back to "Right Down", the same value a reset gives.
    r.m_layoutValues[LayoutFillOrder] = "/UL";
    EXPECT_TRUE(CheckLayoutFillOrderValue(r));
    EXPECT_EQ(r.m_layoutValues[LayoutFillOrder], "Up Left");
    r.m_layoutValues[LayoutFillOrder] = "/rd";
    EXPECT_FALSE(CheckLayoutFillOrderValue(r));
    EXPECT_EQ(r.m_layoutValues[LayoutFillOrder], "Right Down");
}

// Bad values are reported and the read still succeeds, but not all are replaced. /Rotate 45 and
// /LayoutMarks 7 become 0 and 2.5 is cut to 2, while /PageWidth -5, /Across 0 and the unknown
// NOSUCH are reported and kept. A negative /TopBleed gives no message. Invalid characters are
// taken out of names, so "My-Layout" becomes MyLayout.
TEST_F(LayoutReadTest, ListsNamesAndRepairs) {
    struct Case {
        const char* text;
        const char* keyword;
        // False when the command gives only a name. Both page sizes are still marked present then,
        // with the value 0.
        bool useParameters;
        const char* name;
        const char* present;
        // Messages about unknown names run from the end of the list to its start, /Bar before
        // /Foo, while the unrecognised pairs keep the order of the text.
        const char* messages;
        const char* unrecognised;
    } cases[] = {
        {"[ /PageHeight 792 /PageWidth 612 ] SETLAYOUT", "SETLAYOUT", true, "",
         "/PageWidth=612 /PageHeight=792", "", ""},
        {"[ /PageWidth 612 ] SETLAYOUT", "SETLAYOUT", true, "", "/PageWidth=612 /PageHeight=0",
         "The /PageHeight parameter must be present.\n", ""},
        {"[ 5 /PageWidth 612 /PageHeight 792 ] SETLAYOUT", "SETLAYOUT", true, "", "/PageWidth=612 /PageHeight=792",
         "Extraneous value '5' in parameter list will be ignored.\n", ""},
        {"[/PageWidth 1 /Foo 3 /PageHeight 2 /Bar x] SETLAYOUT", "SETLAYOUT", true, "",
         "/PageWidth=1 /PageHeight=2", "/Bar is not a recognized parameter name.\n/Foo is not a recognized parameter name.\n",
         "/Foo 3|/Bar x"},
        {"/L1 [/PageWidth 1 /PageHeight 2 /LayoutMarks 2.5 /Across 0 /Rotate 45] DEFINELAYOUT", "DEFINELAYOUT", true,
         "L1", "/PageWidth=1 /PageHeight=2 /LayoutMarks=2 /Across=0 /Rotate=0",
         "The /LayoutMarks value 2.5 will be rounded to an integer value.\n"
         "The /Across value 0 is out of range.\n"
         "The /Rotate value 45 is out of range.\n",
         ""},
        {"/L1 [/PageWidth -5 /PageHeight TOTAL /LayoutMarks 7 /Down 2.0 /Rotate 90.0 /FillOrder /XX] DEFINELAYOUT",
         "DEFINELAYOUT", true, "L1",
         "/PageWidth=-5 /PageHeight=TOTAL /LayoutMarks=0 /Down=2.0 /Rotate=90.0 /FillOrder=Right Down",
         "The /PageWidth value must be greater than or equal to 0.\n"
         "The /LayoutMarks value 7 is out of range.\n"
         "Unrecognized /FillOrder value: /XX\n",
         ""},
        {"/L [/PageWidth NOSUCH /PageHeight (x) /TopBleed -3 /FillOrder /DL /Rotate (a)] DEFINELAYOUT",
         "DEFINELAYOUT", true, "L", "/PageWidth=NOSUCH /PageHeight=(x) /TopBleed=-3 /Rotate=0 /FillOrder=Down Left",
         "The /PageWidth value NOSUCH is not a recognized variable.\n"
         "The /PageHeight value (x) is invalid.\n"
         "The /Rotate value (a) is invalid.\n",
         ""},
        {"/My-Layout SETLAYOUT", "SETLAYOUT", false, "MyLayout", "/PageWidth=0 /PageHeight=0",
         "The 'Layout Name' value 'My-Layout' is invalid.\n", ""},
        {"(x y) DEFINELAYOUT", "DEFINELAYOUT", false, "xy", "/PageWidth=0 /PageHeight=0",
         "The 'Layout Name' value '(x y)' is invalid.\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Read(c.text, c.keyword), LayoutReadResult::Ok);
        EXPECT_EQ(cmd.useParameters, c.useParameters);
        EXPECT_EQ(cmd.name, c.name);
        EXPECT_EQ(Present(), c.present);
        EXPECT_EQ(cmd.messages, c.messages);
        EXPECT_EQ(wxJoin(cmd.unrecognised, '|'), c.unrecognised);
        EXPECT_EQ(cmd.replaceStart, 0);
    }
}

// NotEnoughParams covers a missing list, a missing opening bracket and a DEFINELAYOUT without its
// name. ParamsError covers operands of the wrong kind, such as a nested array or a procedure as a
// value, or an array where the name belongs.
TEST_F(LayoutReadTest, RefusedCommands) {
    struct Case {
        const char* text;
        const char* keyword;
        LayoutReadResult result;
    } cases[] = {
        {"SETLAYOUT", "SETLAYOUT", LayoutReadResult::NotEnoughParams},
        {"612 ] SETLAYOUT", "SETLAYOUT", LayoutReadResult::NotEnoughParams},
        {"] SETLAYOUT", "SETLAYOUT", LayoutReadResult::NotEnoughParams},
        {"[/PageWidth 1 /PageHeight 2] DEFINELAYOUT", "DEFINELAYOUT", LayoutReadResult::NotEnoughParams},
        {"[/PageWidth [1 2] /PageHeight 2] SETLAYOUT", "SETLAYOUT", LayoutReadResult::ParamsError},
        {"[/PageWidth {1} /PageHeight 2] SETLAYOUT", "SETLAYOUT", LayoutReadResult::ParamsError},
        {"[/PageWidth 1 ] /PageHeight 2] SETLAYOUT", "SETLAYOUT", LayoutReadResult::ParamsError},
        {"[1 2] [/PageWidth 1 /PageHeight 2] DEFINELAYOUT", "DEFINELAYOUT", LayoutReadResult::ParamsError},
        {"{ } SETLAYOUT", "SETLAYOUT", LayoutReadResult::ParamsError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text, c.keyword), c.result);
    }
}

TEST_F(LayoutReadTest, StartIsTheFirstTokenReadWithTextBefore) {
    const wxString text = "100 200 MOVETO % note\n  /L2 [/PageWidth 1 /PageHeight 2] DEFINELAYOUT x\n";
    ASSERT_EQ(Read(text, "DEFINELAYOUT"), LayoutReadResult::Ok);
    // The start falls on the name itself, after the comment and the indentation, so that text
    // before the command is not replaced.
    EXPECT_EQ(cmd.replaceStart, text.Find("/L2"));
    ASSERT_EQ(Read("1 2 [ /PageWidth 3 /PageHeight 4 ] SETLAYOUT", "SETLAYOUT"), LayoutReadResult::Ok);
    // The two numbers belong to the text before the command, so the start is the bracket at offset
    // 4.
    EXPECT_EQ(cmd.replaceStart, 4);
}

// Two pairs stay on one line and four go on separate lines, joined with the line end passed in.
TEST(LayoutWriteTest, OneLineSeveralLinesAndNames) {
    const std::vector<LayoutItem> two = {{"/PageWidth", "612"}, {"/PageHeight", "792"}};
    const std::vector<LayoutItem> four = {
        {"/PageWidth", "612"}, {"/PageHeight", "792"}, {"/Across", "2"}, {"/Down", "2"}};
    wxArrayString none, foo;
    foo.Add("/Foo 3");
    EXPECT_EQ(WriteLayoutCommand("SETLAYOUT", false, "", true, two, none, "\n"),
              "[/PageWidth 612 /PageHeight 792] SETLAYOUT");
    EXPECT_EQ(WriteLayoutCommand("DEFINELAYOUT", true, "L1", true, four, none, "\r\n"),
              "/L1 [\r\n /PageWidth 612\r\n /PageHeight 792\r\n /Across 2\r\n /Down 2\r\n] DEFINELAYOUT");
    // The unrecognised pair counts towards the several-lines form.
    EXPECT_EQ(WriteLayoutCommand("SETLAYOUT", false, "", true, {{"/PageWidth", "1"}, {"/PageHeight", "2"},
                                                                {"/Down", "3"}}, foo, "\n"),
              "[\n /PageWidth 1\n /PageHeight 2\n /Down 3\n /Foo 3\n] SETLAYOUT");
    // The name may come with or without its slash and is written with exactly one. The items are
    // passed but left out, because the fourth argument is false.
    EXPECT_EQ(WriteLayoutCommand("SETLAYOUT", true, "/L1", false, two, none, "\n"), "/L1  SETLAYOUT");
    EXPECT_EQ(WriteLayoutCommand("SETLAYOUT", true, "L1", false, two, none, "\n"), "/L1  SETLAYOUT");
}

}  // namespace
