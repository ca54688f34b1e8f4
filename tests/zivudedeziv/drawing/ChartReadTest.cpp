// The chart commands read back, and the parameter-text edits, without a display.
#include "drawing/DrawingChartCommand.h"
#include "SmedTestSupport.h"

namespace {

// Reads commands from a prepared request; the values come back in a ChartValues and refusals are
// recorded in the request's `boxes`, so nothing has to be shown.
class ChartReadTest : public SmedTest {
protected:
    // Overwrites `p`, so a reference from an earlier call should not be used afterwards.
    RecordingRequest& At(const wxString& text, const wxString& keyword) {
        p = Prepare(text, int(text.rfind(keyword)) + 2);
        return *p.request;
    }
    Prepared p;
};

}  // namespace

TEST_F(ChartReadTest, CommandsReadBack) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* read;  // type|sizes|data|params|lineparams|stack
    } cases[] = {
        {"[(A) 10 (B) 20] 300 200 DRAWBAR", "DRAWBAR", "0|300 200|(A),10,(B),20|||"},
        {"[(A) 10] 300 200 [/Stack true /Stack false] DRAWBAR", "DRAWBAR",
         "0|300 200|(A),10|[/Stack true /Stack false]||unstack"},
        {"[(A) 10] 300 200 [/Stack false /Stack true] DRAWBAR", "DRAWBAR",
         "0|300 200|(A),10|[/Stack false /Stack true]||stack"},
        {"5 300 200 DRAWBAR", "DRAWBAR", "0|300 200|index|||"},
        {"DATA1 400 300 DRAWCRV", "DRAWCRV", "1|400 300|var DATA1|||"},
        {"[(Q1) [1 2 3] (Q2) [4 5 6]] 300 200 DRAWBAR", "DRAWBAR", "0|300 200|(Q1),[1 2 3],(Q2),[4 5 6]|||"},
        {"[(A) 1] 300 200 [/X 1] [/Y 2  /Stack true] DRAWPAR", "DRAWPAR", "3|300 200|(A),1|[/X 1]|[/Y 2]|"},
        {"[(A) 1] 300 200 /2 DRAWBAR", "DRAWBAR", "0|300 200|(A),1|[/2]||"},
        {"[(A) 1] 300 200 /P DRAWBAR", "DRAWBAR", "0|300 200|(A),1|[/P]||"},
        {"[(A) 1] 300 200[/X 1] DRAWBAR", "DRAWBAR", "0|300 200|(A),1|[/X 1]||"},
        {"[(A) 1] 300 % w\n200 DRAWBAR", "DRAWBAR", "0|300 200|(A),1|||"},
        {"[(A) (x) CASEUP] 50 DRAWPIE", "DRAWPIE", "2|50|(A),(x) CASEUP|||"},
    };
    for (const Case& c : cases) {
        // The request stands inside the keyword, and the operands are found by reading backwards
        // from there to the array, number or name that starts the command.
        RecordingRequest& r = At(wxString(c.text) + "\n", c.keyword);
        ChartValues v;
        // A plain number as data is the index form. Of two contradicting stack options the later
        // one counts: "[/Stack true /Stack false]" reads as unstack while the text is kept whole.
        // For DRAWPAR the option is cut from the line parameters and sets neither flag.
        ASSERT_TRUE(ReadChartCommand(r, c.keyword, v)) << c.text;
        // An operator stays with its operand, so "(A) (x) CASEUP" makes two elements and not
        // three.
        wxString data = v.data == ChartValues::Index      ? wxString("index")
                        : v.data == ChartValues::Variable ? "var " + v.variable
                                                          : wxJoin(v.elements, ',', 0);
        // Pie (2) and radar (4) have a radius, the other types a width and a height.
        const wxString sizes = v.type == 2 || v.type == 4 ? v.radius : v.width + " " + v.height;
        const wxString got = wxString::Format("%d|", v.type) + sizes + "|" + data + "|" + v.params + "|" +
                             v.lineParams + "|" + (v.stack ? "stack" : v.unstack ? "unstack" : "");
        EXPECT_EQ(got, c.read) << c.text;
        // The text to replace starts at the first operand, so rewriting the command also covers
        // its data and sizes.
        EXPECT_EQ(r.m_replaceStart, 0) << c.text;
        EXPECT_TRUE(r.boxes.empty()) << c.text;
    }
}

TEST_F(ChartReadTest, Refusals) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* message;
    } cases[] = {
        {"300 200 DRAWBAR", "DRAWBAR", "Not Enough Command Parameters."},
        {"200 DRAWPIE", "DRAWPIE", "Not Enough Command Parameters."},
        {"[(A) 1] 300 200 [/X 1] [/Y 2] DRAWBAR", "DRAWBAR", "Error in Command Parameters."},
        {"[(A) [1 [2]]] 300 200 DRAWBAR", "DRAWBAR", "Error in Command Parameters."},
        {"/X 1] DRAWBAR", "DRAWBAR", "Not Enough Command Parameters."},
    };
    // A second parameter array is an error for DRAWBAR, since DRAWPAR is the type that takes line
    // parameters. A value may be an array such as "[1 2 3]", but an array inside that one is
    // refused.
    for (const Case& c : cases) {
        RecordingRequest& r = At(wxString(c.text) + "\n", c.keyword);
        ChartValues v;
        EXPECT_FALSE(ReadChartCommand(r, c.keyword, v)) << c.text;
        // One refusal shows one box, and the check must stop the test before `boxes[0]` is read
        // from an empty list.
        ASSERT_EQ(r.boxes.size(), 1u) << c.text;
        EXPECT_TRUE(r.boxes[0].text.StartsWith(c.message)) << c.text;
    }
}

TEST_F(ChartReadTest, ParameterOptionsRemoved) {
    RecordingRequest& r = At("X DRAWBAR\n", "DRAWBAR");
    struct Case {
        const char* text;
        const char* name;
        const char* result;
    } cases[] = {{"[/Stack true /BarSpace 2]", "Stack true", "[/BarSpace 2]"},
                 {"[/BarSpace 2  /Stack true]", "Stack true", "[/BarSpace 2]"},
                 {"[/BarSpace 2]", "Stack true", "[/BarSpace 2]"},
                 {"[/A 1\n/Stack false]", "Stack false", "[/A 1]"}};
    for (const Case& c : cases) {
        wxString t = c.text;
        // Edits the text in place and takes the blanks or line break beside the option with it. An
        // option that isn't there leaves the text unchanged.
        RemoveParamOption(r, t, c.name);
        EXPECT_EQ(t, c.result) << c.text;
    }
    wxString s = "abcDRAW";
    RemoveSuffix(s, "DRAW");
    EXPECT_EQ(s, "abc");
    // An empty suffix, and one longer than the text (4 characters against 3), must both leave
    // "abc" alone; the check after them covers the two calls together.
    RemoveSuffix(s, "");
    RemoveSuffix(s, "xabc");
    EXPECT_EQ(s, "abc");
}
