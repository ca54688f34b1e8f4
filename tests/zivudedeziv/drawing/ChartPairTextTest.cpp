// The chart command written from the dialog's values, the pair normalisation
// and the parameter-array edits, without a display.
#include "drawing/DrawingChartText.h"
#include "SmedTestSupport.h"

namespace {

// Needs no dialog: the functions under test work on a request and on plain values.
class ChartTextTest : public SmedTest {
protected:
    // Builds a request placed inside the last `keyword`. The reference leads into the member `p`,
    // so treat it as good just until the next call, which overwrites `p`. `jobInfo` lets a test
    // declare variables that the functions then know.
    RecordingRequest& At(const wxString& text, const wxString& keyword,
                         const wxString& jobInfo = "rpeinfo -1 -1\n") {
        p = Prepare(text, int(text.rfind(keyword)) + 2, "mis", jobInfo);
        return *p.request;
    }
    // Keeps the prepared request alive after At has returned.
    Prepared p;
};

// Escape character 0 turns off wxSplit's backslash handling, so backslashes would reach the
// elements unchanged. An element must not contain a comma.
wxArrayString Split(const char* text) { return wxSplit(text, ',', 0); }

}  // namespace

TEST_F(ChartTextTest, PairsSplitAndWritten) {
    wxArrayString labels, values;
    // Three elements make two labels and one value. The missing value becomes an empty entry, so
    // both lists keep the same length and an index means the same pair in both.
    SplitChartElements(Split("(A),1,(B)"), labels, values);
    EXPECT_EQ(wxJoin(labels, '|', 0), "(A)|(B)");
    EXPECT_EQ(wxJoin(values, '|', 0), "1|");

    struct Case {
        const char* elements;
        // When true, four pairs stay on one line; otherwise the fourth pair switches to one pair
        // per line.
        bool lineMode;
        const char* text;
    } cases[] = {
        {"(Label1),100,(Label2),150", false, "[(Label1) 100 (Label2) 150]"},
        {"(Q1),[1 2 3],(Q2),[4 5 6]", false, "[(Q1) [1 2 3] (Q2) [4 5 6]]"},
        {"(A),1,(B),2,(C),3", false, "[(A) 1 (B) 2 (C) 3]"},
        {"(A),1,(B),2,(C),3,(D),4", false, "[ (A) 1\n  (B) 2\n  (C) 3\n  (D) 4\n]"},
        {"(A),1,(B),2,(C),3,(D),4", true, "[(A) 1 (B) 2 (C) 3 (D) 4]"},
        {"(A),1", false, "[(A) 1]"},
    };
    for (const Case& c : cases) {
        // The two lists are reused from case to case, so the split must replace what they hold and
        // not append to it.
        SplitChartElements(Split(c.elements), labels, values);
        EXPECT_EQ(ChartPairsText(labels, values, "\n", c.lineMode), c.text) << c.elements;
    }
}

TEST_F(ChartTextTest, PairNormalisation) {
    // Declares TOTAL as a string variable. That is why it stays bare as label and value, while the
    // undeclared Sales becomes "(Sales)".
    RecordingRequest& r = At("X DRAWBAR\n", "DRAWBAR", "rpeinfo -1 -1\nvar /TOTAL stringtype\n");
    struct Case {
        // The pair as typed, then the pair expected. A missing parenthesis is completed: "(5"
        // gives "(5)" and "x)" gives "(x)". In "open(" the parenthesis is part of the text, so the
        // whole is wrapped to "(open()".
        const char *label, *value, *normalLabel, *normalValue;
    } cases[] = {
        {"Sales", "120", "(Sales)", "120"},
        {"(Q1)", "[1 2 3]", "(Q1)", "[1 2 3]"},
        {"((x))", "(n/a)", "((x))", "(n/a)"},
        {"TOTAL", "TOTAL", "TOTAL", "TOTAL"},
        {"(TOTAL)", "(5", "(TOTAL)", "(5)"},
        {"open(", "x)", "(open()", "(x)"},
        // An expression that starts with a literal stays as it is.
        {"(a) CASEUP", "(x) CASEUP", "(a) CASEUP", "(x) CASEUP"},
        {"(a\\)b)", "(a\\)b)", "(a\\)b)", "(a\\)b)"},
    };
    for (const Case& c : cases) {
        // Works on copies, because both strings are changed in place.
        wxString label = c.label, value = c.value;
        NormalizeChartPair(r, label, value);
        EXPECT_EQ(label, c.normalLabel) << c.label;
        EXPECT_EQ(value, c.normalValue) << c.value;
    }
    // Shift-JIS: a trail byte 0x5C is no escape.
    r.m_codePage = 932;
    // Read as an escape, the 0x5C would hide the closing parenthesis, and CASEUP would no longer
    // be seen as an operator behind a finished literal.
    wxString label = Bytes("(\x95\x5C) CASEUP"), value = Bytes("\x95\x5C");
    NormalizeChartPair(r, label, value);
    EXPECT_EQ(label, Bytes("(\x95\x5C) CASEUP"));
    // A bare value is not turned into a string, although the same bytes typed as a label are, as
    // the first row below shows.
    EXPECT_EQ(value, Bytes("\x95\x5C"));
    // A string made of the typed text gets the escape the interpreter needs
    // after such a byte; one with its escape keeps it.
    const char* const strings[][4] = {
        {"\x95\x5C", "(\x83\x5C", "(\x95\x5C\x5C)", "(\x83\x5C\x5C)"},
        {"(\x83\x5C)", "5", "(\x83\x5C\x5C)", "5"},
        {"(\x95\x5C\x5C)", "(\x95\x5C\x5C)", "(\x95\x5C\x5C)", "(\x95\x5C\x5C)"},
    };
    // The rows hold label, value, expected label and expected value. "(\x83\x5C" lacks its end: it
    // gets a second 0x5C and then the parenthesis. In the last row the second 0x5C is there
    // already and must not be doubled again.
    for (const auto& c : strings) {
        SCOPED_TRACE(c[0]);
        label = Bytes(c[0]);
        value = Bytes(c[1]);
        NormalizeChartPair(r, label, value);
        EXPECT_EQ(label, Bytes(c[2]));
        EXPECT_EQ(value, Bytes(c[3]));
    }
}

TEST_F(ChartTextTest, StackOptionAdded) {
    RecordingRequest& r = At("X DRAWBAR\n", "DRAWBAR");
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"", "[/Stack true]"},
        {"[/BarSpace 2]", "[/BarSpace 2  /Stack true]"},
        {"[/BarSpace 2 ]", "[/BarSpace 2  /Stack true]"},
        {"[/A 1\n/B 2\n]", "[/A 1\n/B 2\n  /Stack true\n]"},
        {"[/A 1\n/B 2]", "[/A 1\n/B 2\n  /Stack true\n]"},
    };
    for (const Case& c : cases) {
        wxString t = c.text;
        // The option goes in front of the closing bracket. A blank before the bracket is absorbed,
        // so "[/BarSpace 2 ]" and "[/BarSpace 2]" give the same text. An array with a line break
        // gets the option and the bracket on lines of their own, and an empty text becomes a new
        // array.
        AddParamOption(r, t, "/Stack true");
        EXPECT_EQ(t, c.result) << c.text;
        // Removing it again leaves the other options.
        RemoveParamOption(r, t, "Stack true");
        // The name is passed with its slash for adding and without it for removing.
        EXPECT_FALSE(t.Contains("Stack")) << c.text;
    }
}

TEST_F(ChartTextTest, CommandsWritten) {
    struct Case {
        int type;
        // Where the data comes from: the elements, the index form written as 0, or the variable's
        // name.
        ChartValues::DataForm data;
        const char* params;
        const char* lineParams;
        const char* text;
    } cases[] = {
        {0, ChartValues::Pairs, "", "", "[(A) 1] 300 200 DRAWBAR"},
        {1, ChartValues::Index, "[/X 1]", "[/Y 2]", "0 300 200 [/X 1] DRAWCRV"},
        {2, ChartValues::Variable, "", "", "DATA1 50 DRAWPIE"},
        {3, ChartValues::Pairs, "", "[/Y 2]", "[(A) 1] 300 200 [] [/Y 2] DRAWPAR"},
        {3, ChartValues::Pairs, "[/X 1]", "[/Y 2]", "[(A) 1] 300 200 [/X 1] [/Y 2] DRAWPAR"},
        {4, ChartValues::Pairs, "[/Stack true]", "", "[(A) 1] 50 [/Stack true] DRAWRDR"},
    };
    // The type decides which of the values count. The curve case drops its line parameters, and
    // pie and radar write the radius 50 in place of 300 200. The Pareto case without parameters
    // writes "[]", so that "[/Y 2]" stays the second array.
    for (const Case& c : cases) {
        RecordingRequest& r = At("X\n", "X");
        // The text behind the command is put back as it is, with its leading blank.
        r.m_trailingText = " % t";
        ChartValues v;
        v.type = c.type;
        v.width = "300";
        v.height = "200";
        v.radius = "50";
        v.data = c.data;
        v.elements = Split("(A),1");
        v.variable = "DATA1";
        v.params = c.params;
        v.lineParams = c.lineParams;
        WriteChartCommand(r, v, wxString(), false);
        EXPECT_EQ(r.m_commandText, wxString(c.text) + " % t") << c.text;
    }
    // A move from the panel goes on a line of its own in front.
    RecordingRequest& r = At("X\n", "X");
    // The type and data form are left at their defaults, and the result shows them to be a bar
    // chart made from pairs.
    ChartValues v;
    v.elements = Split("(A),1");
    v.width = "1";
    v.height = "2";
    // The blank that ends the move text is replaced by the line break.
    WriteChartCommand(r, v, "10 20 MOVETO ", false);
    EXPECT_EQ(r.m_commandText, "10 20 MOVETO\n[(A) 1] 1 2 DRAWBAR");
}
