// BOOKMARK and the colour choice of the PDF dialogs: reading, writing, the
// exclusive check boxes and the validator.
#include <wx/checkbox.h>

#include "MarkingFixture.h"
#include "pdf/PdfBuilders.h"
#include "pdf/PdfCommands.h"

namespace {

// Checks the BOOKMARK command in two layers: the reader, input check and writer called directly on
// a recording request, then the whole command run through its dialog. In each marked text the bar
// stands for the cursor, and the reader works backwards from there to find the operands. Messages
// end up in the request's list of boxes, so a test can tell a clean read from a warning or a
// refusal. The dialog tests queue an answer first and then run the command, because the answer is
// played while the dialog is open.
class BookmarkReadTest : public MarkingRequestTest {};

// The list offered keeps plain colours only: No Color, HCOLOR, FADE, C_RED and the >>LIST line
// drop out, and so does BLUE, which stands after that line.
TEST_F(BookmarkReadTest, ColourEntriesLeaveOutGradientsAndMarkers) {
    RecordingRequest& r = At("|BOOKMARK");
    r.m_colorNames = "No Color\nHCOLOR\nRED\nYELLOW\nFADE\nC_RED\n>>LIST\nBLUE\n";
    int selection = -1;
    // The selection must count in the filtered list, not in the names supplied: YELLOW is index 3
    // there but index 1 here.
    wxArrayString entries = PDFColorEntries(r, "YELLOW", &selection);
    EXPECT_EQ(wxJoin(entries, ' '), "RED YELLOW");
    EXPECT_EQ(selection, 1);
    // A current colour that the filter left out is added at the end, so the dialog can still show
    // it: BLUE becomes index 2.
    entries = PDFColorEntries(r, "BLUE", &selection);
    EXPECT_EQ(wxJoin(entries, ' '), "RED YELLOW BLUE");
    EXPECT_EQ(selection, 2);
}

// The three forms are a title alone, a title with [count colour style], and a title with [/EX
// child note]. A colour that is not offered (FADE, BOX1) becomes BLACK with one warning, while a
// style of 7 falls back to 0 silently; style 3 is still accepted.
TEST_F(BookmarkReadTest, ReadsTheThreeForms) {
    struct Case {
        const char* text;
        const char* input;
        bool optional, extended;
        const char* count;
        const char* color;
        int style, child, note;
        size_t warnings;
        // Offset where the text to be replaced begins. In "x SHL NAME [TOTAL YELLOW 3]" it is 6,
        // the N of NAME, so the earlier x SHL stays outside the replacement.
        int spanStart;
    } cases[] = {
        {"(a) |BOOKMARK % note", "(a)", false, false, "0", "BLACK", 0, 0, 0, 0, 0},
        {"x\n(a) [2 RED 1] |BOOKMARK", "(a)", true, false, "2", "RED", 1, 0, 0, 0, 2},
        {"(a) [/EX 1 2] |BOOKMARK", "(a)", false, true, "0", "BLACK", 0, 1, 2, 0, 0},
        {"(a) [2 RED 7] |BOOKMARK", "(a)", true, false, "2", "RED", 0, 0, 0, 0, 0},
        {"(a) [2 FADE 1] |BOOKMARK", "(a)", true, false, "2", "BLACK", 1, 0, 0, 1, 0},
        {"(a) [2 BOX1 1] |BOOKMARK", "(a)", true, false, "2", "BLACK", 1, 0, 0, 1, 0},
        {"(Dear $$NAME.) VSUB |BOOKMARK", "(Dear $$NAME.) VSUB", false, false, "0", "BLACK", 0, 0, 0, 0, 0},
        {"x SHL NAME [TOTAL YELLOW 3] |BOOKMARK", "NAME", true, false, "TOTAL", "YELLOW", 3, 0, 0, 0, 6},
        {"<41 42> |BOOKMARK", "<41 42>", false, false, "0", "BLACK", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        // A new object for each case, so that values the text does not give show their defaults
        // and not those of the case before.
        BookmarkValues v;
        ASSERT_TRUE(ReadBookmarkCommand(r, "BOOKMARK", v));
        EXPECT_EQ(v.input, c.input);
        EXPECT_EQ(v.optional, c.optional);
        EXPECT_EQ(v.extended, c.extended);
        EXPECT_EQ(v.count, c.count);
        EXPECT_EQ(v.color, c.color);
        EXPECT_EQ(v.style, c.style);
        EXPECT_EQ(v.childPDF, c.child);
        EXPECT_EQ(v.note, c.note);
        // This has to be an ASSERT: the caption check below indexes the first box and needs it to
        // exist.
        ASSERT_EQ(r.boxes.size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        }
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
    }
    // These must be refused: two or four values in place of three, both arrays at once, no title,
    // a number as title, x SHL with nothing after it, a nested array, a missing opening bracket,
    // and an array without a title.
    for (const char* bad : {"(a) [2 RED] |BOOKMARK", "(a) [1 2 3 4] |BOOKMARK", "(a) [2 RED 1] [/EX 1 1] |BOOKMARK",
                            "|BOOKMARK", "5 |BOOKMARK", "x SHL |BOOKMARK", "(a) [[2 RED 1]] |BOOKMARK",
                            "(a) 2 RED 1] |BOOKMARK", "[2 RED 1] |BOOKMARK"}) {
        SCOPED_TRACE(bad);
        RecordingRequest& r = At(bad);
        BookmarkValues v;
        EXPECT_FALSE(ReadBookmarkCommand(r, "BOOKMARK", v));
        // A refusal shows exactly one box, and its caption differs from that of the warnings,
        // after which reading still succeeds.
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
    }
}

TEST_F(BookmarkReadTest, InputChecksAndCommandText) {
    RecordingRequest& r = At("|BOOKMARK");
    // Blanks alone pass but an empty field does not. An escaped parenthesis need not be matched,
    // yet in the fifth-character sense the doubled backslash escapes itself, so the parenthesis
    // after it counts again and the string is unbalanced. Two strings are refused although their
    // parentheses balance.
    struct Check {
        const char* typed;
        const char* caption;  // empty: accepted
    } checks[] = {
        {"Hello", ""},           {"   ", ""},           {"(a\\(b)", ""}, {"<41 42>", ""},
        {"", "Missing Text Data"}, {"(a(b)", "Error: BOOKMARK Command"}, {"(a\\\\(b)", "Error: BOOKMARK Command"},
        {"(a) (b)", "Error: BOOKMARK Command"},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.typed);
        wxString caption;
        long icon = 0;
        const wxString message = CheckBookmarkInput(r, c.typed, caption, &icon);
        // An empty message means accepted, so it must go together with an empty expected caption;
        // the caption is compared only after a refusal.
        EXPECT_EQ(message.empty(), *c.caption == 0) << message;
        if (!message.empty()) {
            EXPECT_EQ(caption, c.caption);
        }
    }
    // Left as constructed, so no title read earlier takes part in these writes.
    BookmarkValues read;
    // Plain text gains parentheses, blanks alone become (), and a variable in the text turns the
    // title into a VSUB string. A count that is no number is written as 0: "x" gives [0 RED 2].
    struct Write {
        const char* input;
        bool optional, extended;
        const char* count;
        const char* command;
    } writes[] = {
        {"Hello", false, false, "", "(Hello) BOOKMARK"},
        {"   ", false, false, "", "() BOOKMARK"},
        {"Dear NAME", false, false, "", "(Dear $$NAME.) VSUB BOOKMARK"},
        {"(Chapter 1)", true, false, "3", "(Chapter 1) [3 RED 2] BOOKMARK"},
        {"(Chapter 1)", true, false, "x", "(Chapter 1) [0 RED 2] BOOKMARK"},
        {"(Chapter 1)", false, true, "3", "(Chapter 1) [/EX 1 2] BOOKMARK"},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.command);
        BookmarkValues typed;
        typed.input = w.input;
        typed.optional = w.optional;
        typed.extended = w.extended;
        typed.count = w.count;
        // Colour, style, child and note are filled in for every row, so it is the two flags alone
        // that decide which array, if any, is written.
        typed.color = "RED";
        typed.style = 2;
        typed.childPDF = 1;
        typed.note = 2;
        EXPECT_EQ(WriteBookmarkCommand(r, typed, read, "BOOKMARK"), w.command);
    }
}

// A title typed in its parentheses in a Shift_JIS source gets the escape the
// interpreter needs after a trail byte that is a backslash (表 is 95 5C): the
// backslash escaped the closing parenthesis. The title read, unchanged, is
// written back as it stands.
TEST_F(BookmarkReadTest, ATypedShiftJisTitleGetsItsTrailByteEscapes) {
    // The environment names UTF-8 while the request below uses code page 932; the expected escapes
    // follow the request. The object is a named local so that the override lasts to the end of the
    // test.
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    RecordingRequest& r = At("|BOOKMARK");
    r.m_codePage = 932;
    BookmarkValues read;
    // The first row types exactly this title, which is why it is written back without an added
    // escape.
    read.input = Bytes("(\x95\x5C)");
    // In the second row each 5C trail byte gets a further 5C, so four bytes between the
    // parentheses become six. The third row gets the same escape and also the missing parentheses.
    const struct {
        const char* typed;
        const char* command;
    } cases[] = {
        {"(\x95\x5C)", "(\x95\x5C) BOOKMARK"},              // as read
        {"(\x95\x5C\x95\x5C)", "(\x95\x5C\x5C\x95\x5C\x5C) BOOKMARK"},  // typed
        {"\x95\x5C", "(\x95\x5C\x5C) BOOKMARK"},            // typed without parentheses
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        BookmarkValues typed;
        typed.input = Bytes(c.typed);
        EXPECT_EQ(WriteBookmarkCommand(r, typed, read, "BOOKMARK"), Bytes(c.command));
    }
}

// Runs the command with its dialog. Action 300 edits the command at the cursor, and 301 inserts a
// new one.
class BookmarkDialogTest : public MarkingDialogTest {
protected:
    static bool Mark(MyMenu& m, int action) { return ZORPBookmarkCmd(m, action, "BOOKMARK"); }
    // The cast is unchecked, so the index must be that of a check box: 0 for the optional array, 1
    // for the /EX array.
    static wxCheckBox* Box(MyDialog* d, int i) { return static_cast<wxCheckBox*>(d->m_marking.controls[i]); }
    // SetValue changes the box without sending an event, so the handler that switches the other
    // controls would not run. The event is therefore built by hand, with id 6374 for box 0 and
    // 6375 for box 1, and carries the new state. ProcessEvent works at once, so the result can be
    // read as soon as this returns.
    static void Click(MyDialog* d, int i, bool on) {
        Box(d, i)->SetValue(on);
        wxCommandEvent e(wxEVT_CHECKBOX, 6374 + i);
        e.SetEventObject(Box(d, i));
        e.SetInt(on);
        Box(d, i)->GetEventHandler()->ProcessEvent(e);
    }
};

// Without changes the command must come back as it was, with the comment and neighbouring lines
// kept. Clearing box 0 drops the array; ticking box 1 replaces [2 RED 1] with [/EX 0 0], since no
// child or note had been read.
TEST_F(BookmarkDialogTest, RoundTripsAndInsert) {
    struct Case {
        const char* marked;
        // A null setter accepts the dialog as it opened.
        Setter set;
        const char* result;
    } cases[] = {
        {"a\n(a) [2 RED 1] |BOOKMARK % c\nb", nullptr, "a\n(a) [2 RED 1] BOOKMARK % c\nb"},
        {"(a) [/EX 1 2] |BOOKMARK", nullptr, "(a) [/EX 1 2] BOOKMARK"},
        {"(a) |BOOKMARK % note", nullptr, "(a) BOOKMARK % note"},
        {"(Dear $$NAME.) VSUB |BOOKMARK", nullptr, "(Dear $$NAME.) VSUB BOOKMARK"},
        {"(a) [2 RED 1] |BOOKMARK", [](MyDialog* d) { Click(d, 0, false); }, "(a) BOOKMARK"},
        {"(a) [2 RED 1] |BOOKMARK", [](MyDialog* d) { Click(d, 1, true); }, "(a) [/EX 0 0] BOOKMARK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        AnswerOK(c.set);
        EXPECT_EQ(Edit(c.marked, [](MyMenu& m) { return Mark(m, 300); }), c.result);
    }
    // Inserting into an empty text shows the dialog's starting values: a sample title and neither
    // array.
    AnswerOK();
    MyMenu& m = MenuAt("|");
    ASSERT_TRUE(Mark(m, 301));
    EXPECT_EQ(m.m_commandText, "(Sample bookmark string) BOOKMARK");
}

TEST_F(BookmarkDialogTest, CheckBoxesExcludeEachOther) {
    struct State {
        bool optional, extended, countEnabled, option1Enabled;
    };
    // Filled while the dialog is open and compared after it has closed.
    std::vector<State> seen;
    auto look = [&seen](MyDialog* d) {
        seen.push_back({Box(d, 0)->GetValue(), Box(d, 1)->GetValue(), Field(d, 1)->IsEnabled(),
                        Choice(d, 2)->IsEnabled()});
    };
    // Starts with the optional array on, ticks the other box, goes back, then clears the remaining
    // one. The dialog is cancelled, so the command must report false.
    AnswerCancel([&](MyDialog* d) {
        look(d);
        Click(d, 1, true);
        look(d);
        Click(d, 0, true);
        look(d);
        Click(d, 0, false);
        look(d);
    });
    MyMenu& m = MenuAt("(a) [2 RED 1] |BOOKMARK");
    EXPECT_FALSE(Mark(m, 300));
    // Stops here if the callback did not run to its end, because the loop below indexes four
    // states.
    ASSERT_EQ(seen.size(), 4u);
    // Ticking one box clears the other and moves the enabled state with it. Both may be off, as in
    // the last state, and then the count and the option are both disabled.
    const State expected[4] = {{true, false, true, false}, {false, true, false, true}, {true, false, true, false},
                               {false, false, false, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[size_t(i)].optional, expected[i].optional);
        EXPECT_EQ(seen[size_t(i)].extended, expected[i].extended);
        EXPECT_EQ(seen[size_t(i)].countEnabled, expected[i].countEnabled);
        EXPECT_EQ(seen[size_t(i)].option1Enabled, expected[i].option1Enabled);
    }
}

TEST_F(BookmarkDialogTest, ValidatorRefusals) {
    struct Case {
        Setter set;
        const char* box;
        int focusField;  // -1: not checked
    } cases[] = {
        {[](MyDialog* d) { Field(d, 0)->SetValue(""); },
         "Missing Text Data: The Input String field is empty. Cannot proceed.", 0},
        {[](MyDialog* d) { Field(d, 0)->SetValue("(a(b)"); },
         "Error: BOOKMARK Command: The string contains unbalanced parentheses.\nPlease correct this.\nNote: To include "
         "an unmatched parenthesis in the string, precede it with a backslash character.",
         -1},
        {[](MyDialog* d) { Field(d, 1)->SetValue("1x"); },
         "Invalid Parameter: Sub-bookmark Count value must be an integer.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The second function names the control expected to have the focus after the refusal; null
        // leaves the focus unchecked.
        AnswerRefused(c.set, [&c](MyDialog* d) -> wxWindow* {
            return c.focusField >= 0 ? Field(d, c.focusField) : nullptr;
        });
        // The refused dialog must leave the text as it was, so the result is the marked text
        // without its bar.
        EXPECT_EQ(Edit("(a) [2 RED 1] |BOOKMARK", [](MyMenu& m) { return Mark(m, 300); }), "(a) [2 RED 1] BOOKMARK");
        EXPECT_FALSE(closedByOK);
        EXPECT_EQ(LastBox(), c.box);
    }
}

}  // namespace
