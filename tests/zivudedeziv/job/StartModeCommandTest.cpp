// The start-mode commands read and written without a window.
#include "CallFixture.h"
#include "job/StartModeCommand.h"

namespace {

// Checks that start-mode commands can be read from text into values and written back from entries,
// with a recording request standing in for a window. Read points the request at a keyword, finds
// the rows of that keyword and fills v or badToken; Write packs its arguments into entries and
// uses the same request and rows. The values in v are shared by all reads of one test, so they
// must be compared straight after the read they belong to. Some table rows expect empty fields
// after a row that filled them, so a read must also clear what the last one left.
class StartModeCommandTest : public ::testing::Test {
protected:
    void SetUp() override { FillCallNames(r); }
    StartModeRead Read(const wxString& text, const wxString& keyword) {
        PointAtKeyword(r, text, keyword);
        // Cleared first, so that a token reported by an earlier read cannot pass for one reported
        // by this read.
        badToken.clear();
        // The row lookup is dereferenced directly, so the keyword must be one that has rows.
        return ReadStartModeCommand(r, *FindStartModeRows(keyword), v, badToken);
    }
    wxString Write(const wxString& keyword, const wxString& first, const wxString& second, const wxString& count,
                   bool two = false) {
        StartModeEntries e;
        e.first = first;
        e.second = second;
        e.count = count;
        // Decides whether STARTLM gets its second file and count. Without it the entries a.jdt,
        // b.jdt and 5 give just "(a.jdt) STARTLM".
        e.twoJdts = two;
        return WriteStartModeCommand(r, *FindStartModeRows(keyword), e);
    }
    RecordingRequest r;
    StartModeValues v;
    wxString badToken;
};

// Most rows get their own text back, but "[ (a.jdt) (b.jdt) ] 2 SETJDT" loses the blanks inside
// its brackets. SETPROJECT reads in reverse: "[(acme)(sales)]" puts sales in first and acme in
// second. The lone parenthesis in "a \(1.jdt" loses its backslash when read and gets it back when
// written.
TEST_F(StartModeCommandTest, ReadAndWriteBack) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* first;
        const char* second;
        const char* count;
        const char* written;
    } cases[] = {
        {"(a.jdt) (b.jdt) 5 STARTLM", "STARTLM", "a.jdt", "b.jdt", "5", "(a.jdt) (b.jdt) 5 STARTLM"},
        {"(a.jdt) STARTLM", "STARTLM", "a.jdt", "", "", "(a.jdt) STARTLM"},
        {"(x) (a.jdt) 5 STARTLM", "STARTLM", "x", "a.jdt", "5", "(x) (a.jdt) 5 STARTLM"},
        {"(d.dbm) TOTAL STARTDBM", "STARTDBM", "d.dbm", "", "TOTAL", "(d.dbm) TOTAL STARTDBM"},
        {"LABEL STARTXML", "STARTXML", "LABEL", "", "", "LABEL STARTXML"},
        {"(b.jdt) (c.dbm) 0 STARTTPM", "STARTTPM", "b.jdt", "c.dbm", "0", "(b.jdt) (c.dbm) 0 STARTTPM"},
        {"[ (a.jdt) (b.jdt) ] 2 SETJDT", "SETJDT", "a.jdt b.jdt", "", "2", "[(a.jdt) (b.jdt)] 2 SETJDT"},
        {"(a.jdt) SETJDT", "SETJDT", "a.jdt", "", "", "(a.jdt) SETJDT"},
        {"(billb.lm) 2 SETLMFILE", "SETLMFILE", "billb.lm", "", "2", "(billb.lm) 2 SETLMFILE"},
        {"(dist.lst)(dist.jdt) SETDLFILE", "SETDLFILE", "dist.lst", "dist.jdt", "", "(dist.lst)(dist.jdt) SETDLFILE"},
        {"LABEL (x.jdt) SETDLFILE", "SETDLFILE", "LABEL", "x.jdt", "", "LABEL (x.jdt) SETDLFILE"},
        {"[(acme)(sales)] SETPROJECT", "SETPROJECT", "sales", "acme", "", "[(acme)(sales)] SETPROJECT"},
        {"(sales) SETPROJECT", "SETPROJECT", "sales", "", "", "(sales) SETPROJECT"},
        {"(a \\(1.jdt) STARTXML", "STARTXML", "a (1.jdt", "", "", "(a \\(1.jdt) STARTXML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Read(c.text, c.keyword), StartModeRead::Ok);
        EXPECT_EQ(v.first, c.first);
        EXPECT_EQ(v.second, c.second);
        EXPECT_EQ(v.count, c.count);
        // countRead is passed as the two-file switch, so "(a.jdt) STARTLM" stays in its short
        // form. With the switch on, the same entries would come out as "(a.jdt) () 1 STARTLM".
        EXPECT_EQ(Write(c.keyword, v.first, v.second, v.count, v.countRead), c.written);
    }
    ASSERT_EQ(Read("x\n(a.jdt) (b.jdt) 5 STARTLM", "STARTLM"), StartModeRead::Ok);
    // The start is an offset into the whole text, not into the line: "x" and the line end take
    // positions 0 and 1.
    EXPECT_EQ(v.replaceStart, 2);
    EXPECT_TRUE(v.countRead);
}

// A missing operand and a wrong one are told apart: "(a.jdt) 5 STARTLM" lacks a file and gives
// NotEnough, while "1 (a.jdt) 5 STARTLM" has a number in its place and gives ParamsError. A
// closing bracket with no opening one also counts as NotEnough.
TEST_F(StartModeCommandTest, Refusals) {
    struct Case {
        const char* text;
        const char* keyword;
        StartModeRead result;
    } cases[] = {
        {"STARTLM", "STARTLM", StartModeRead::NotEnough},
        {"(a.jdt) 5 STARTLM", "STARTLM", StartModeRead::NotEnough},
        {"1 (a.jdt) 5 STARTLM", "STARTLM", StartModeRead::ParamsError},
        {"MOVETO (a.jdt) 5 STARTLM", "STARTLM", StartModeRead::ParamsError},
        {"(b.jdt) (c.dbm) STARTTPM", "STARTTPM", StartModeRead::ParamsError},
        {"(a.kwb) 3 STARTXML", "STARTXML", StartModeRead::ParamsError},
        {"(a)(b) 3 SETDLFILE", "SETDLFILE", StartModeRead::ParamsError},
        {"[ (a) ] STARTDBM", "STARTDBM", StartModeRead::ParamsError},
        {"[ (a) 3 ] SETJDT", "SETJDT", StartModeRead::ParamsError},
        {"(a) ] SETJDT", "SETJDT", StartModeRead::NotEnough},
        {"<41> STARTXML", "STARTXML", StartModeRead::ParamsError},
        {"3 SETPROJECT", "SETPROJECT", StartModeRead::ParamsError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text, c.keyword), c.result);
    }
    // Three entries are one too many, and the token reported is the first one, with its
    // parentheses as in the text.
    EXPECT_EQ(Read("[ (x) (a) (b) ] SETPROJECT", "SETPROJECT"), StartModeRead::ProjectError);
    EXPECT_EQ(badToken, "(x)");
    EXPECT_EQ(Read("[ 3 (b) ] SETPROJECT", "SETPROJECT"), StartModeRead::ProjectError);
    EXPECT_EQ(badToken, "3");
}

// An absent or unusable count is handled per command. STARTDBM leaves out an empty count but turns
// "0" and "x" into 1, while STARTTPM turns an empty count into 1 and keeps 0.
TEST_F(StartModeCommandTest, WrittenEntries) {
    struct Case {
        const char* keyword;
        const char* first;
        const char* second;
        const char* count;
        bool two;
        const char* written;
    } cases[] = {
        {"STARTLM", "coldstart.jdt", "first.jdt", "3", true, "(coldstart.jdt) (first.jdt) 3 STARTLM"},
        {"STARTLM", "a.jdt", "b.jdt", "5", false, "(a.jdt) STARTLM"},
        {"STARTLM", "a.jdt", "", "", true, "(a.jdt) () 1 STARTLM"},
        {"STARTLM", " (x.jdt ", "", "0", true, "(x.jdt) () 0 STARTLM"},
        {"STARTDBM", "d.dbm", "", "0", false, "(d.dbm) 1 STARTDBM"},
        {"STARTDBM", "d.dbm", "", "x", false, "(d.dbm) 1 STARTDBM"},
        {"STARTDBM", "d.dbm", "", "", false, "(d.dbm) STARTDBM"},
        {"STARTTPM", "bill.jdt", "coldstart.dbm", "", false, "(bill.jdt) (coldstart.dbm) 1 STARTTPM"},
        {"STARTTPM", "bill.jdt", "coldstart.dbm", "0", false, "(bill.jdt) (coldstart.dbm) 0 STARTTPM"},
        {"SETJDT", "a.jdt b.jdt", "", "2", false, "[(a.jdt) (b.jdt)] 2 SETJDT"},
        {"SETJDT", "a.jdt(b.jdt)", "", "", false, "[(a.jdt) (b.jdt)] SETJDT"},
        {"SETJDT", "a.jdt\nLABEL", "", "", false, "[(a.jdt) LABEL] SETJDT"},
        {"SETJDT", "LABEL", "", "", false, "LABEL SETJDT"},
        {"SETLMFILE", "billb.lm", "", "2", false, "(billb.lm) 2 SETLMFILE"},
        {"SETDLFILE", "dist.lst", "", "", false, "(dist.lst)() SETDLFILE"},
        {"SETDLFILE", "(a.lst)", "LABEL", "", false, "(a.lst) LABEL SETDLFILE"},
        {"SETPROJECT", "sales", "acme", "", false, "[(acme)(sales)] SETPROJECT"},
        {"SETPROJECT", "sales", "", "", false, "(sales) SETPROJECT"},
        {"STARTXML", "", "", "", false, "() STARTXML"},
        {"STARTXML", "my job (1).kwb", "", "", false, "(my job (1).kwb) STARTXML"},
    };
    for (const Case& c : cases) {
        // These rows have no input text, so the keyword and first entry identify a failing one.
        SCOPED_TRACE(wxString(c.keyword) + " " + c.first);
        EXPECT_EQ(Write(c.keyword, c.first, c.second, c.count, c.two), c.written);
    }
}

}  // namespace
