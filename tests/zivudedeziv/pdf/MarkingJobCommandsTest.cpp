// ACCLOG, SETPBRK and ZSORT: reading and writing without a window, then the
// dialogs through the modal seam (defaults, unchanged round trips, refusals).
#include "job/JobBuilders.h"
#include "job/MarkingDialogCommon.h"
#include "MarkingFixture.h"
#include "job/MarkingJobCommands.h"

namespace {

// ---- SETPBRK

TEST(PBrkOptionsTest, DigitsAreRightAlignedAndOutOfRangeDigitsNamed) {
    // Options are read from the right and filled up with zeros on the left, so 1 becomes 001. Of
    // 12345 the last three digits count: 3 and 5 are out of range and become 0, which leaves 0, 4,
    // 0.
    struct Case {
        const char* options;
        int digits[3];
        size_t problems;
    } cases[] = {
        {"000", {0, 0, 0}, 0}, {"1", {0, 0, 1}, 0},     {"20", {0, 2, 0}, 0},     {"141", {1, 4, 1}, 0},
        {"151", {1, 0, 1}, 1}, {"12345", {0, 4, 0}, 3}, {"VAR", {0, 0, 0}, 4},   {"", {0, 0, 0}, 1},
        {"211", {0, 1, 1}, 1}, {"-1", {0, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The value 9 is never a valid result, so a digit the decoder fails to set is noticed.
        int digits[3] = {9, 9, 9};
        wxArrayString problems;
        DecodePBrkOptions(c.options, digits, &problems);
        EXPECT_EQ(digits[0], c.digits[0]);
        EXPECT_EQ(digits[1], c.digits[1]);
        EXPECT_EQ(digits[2], c.digits[2]);
        EXPECT_EQ(problems.size(), c.problems);
    }
    wxArrayString problems;
    int digits[3];
    // Both 1s are accepted and the 5 is not, so the first problem must name the middle position
    // and quote its digit.
    DecodePBrkOptions("151", digits, &problems);
    EXPECT_EQ(problems[0], "The Matching Line Content digit '5' is out of range; 0 is used.");
}

TEST(PBrkOptionsTest, HexDelimiters) {
    // Brackets are optional around hex digits, and a lone bracket or an empty pair also counts.
    // Blanks are accepted inside a complete pair.
    for (const char* hex : {"0C", "<0C>", "CAFE", "cafe", "<>", "<", ">", "<41 42>", "< 0C >"}) {
        SCOPED_TRACE(hex);
        EXPECT_TRUE(IsHexDelimiter(hex));
    }
    // Without a closed pair of brackets a blank rules the text out, so 41 42 and <41 42 both fail.
    // END fails because N is not a hex digit.
    for (const char* text : {"", "0G", "<0G>", "41 42", "(0C)", "<41 42", "END"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsHexDelimiter(text));
    }
}

class PBrkReadTest : public MarkingRequestTest {};

// A delimiter may be a string, a hex string or the database field NAME. A number, the integer
// variable TOTAL, an unclosed string or a missing operand is refused. Bad option digits do not
// prevent reading; they bring a warning.
TEST_F(PBrkReadTest, ReadsOrRefusesTheCommand) {
    struct Case {
        const char* text;
        bool read;
        const char* delimiter;
        int digits[3];
        size_t boxes;  // a warning about the options, or the refusal
        int spanStart;
    } cases[] = {
        {"<0C> 1 |SETPBRK", true, "<0C>", {0, 0, 1}, 0, 0},
        {"x\n(TOTAL) 151 |SETPBRK % c", true, "(TOTAL)", {1, 0, 1}, 1, 2},
        {"(A) 12345 |SETPBRK", true, "(A)", {0, 4, 0}, 1, 0},
        {"NAME 020 |SETPBRK", true, "NAME", {0, 2, 0}, 0, 0},
        {"<41 42> 100 |SETPBRK", true, "<41 42>", {1, 0, 0}, 0, 0},
        {"(A) |SETPBRK", false, "", {0, 0, 0}, 1, -1},
        {"|SETPBRK", false, "", {0, 0, 0}, 1, -1},
        {"5 6 |SETPBRK", false, "", {0, 0, 0}, 1, -1},
        {"TOTAL 1 |SETPBRK", false, "", {0, 0, 0}, 1, -1},
        {"(open 1 |SETPBRK", false, "", {0, 0, 0}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new request is prepared for each text, so its boxes hold the messages of this case
        // alone.
        RecordingRequest& r = At(c.text);
        SetPBrkValues v;
        ASSERT_EQ(ReadSetPBrkCommand(r, v), c.read);
        // This must stop the test on a mismatch, because boxes[0] is read below. The three
        // problems in 12345 are still shown in one box.
        ASSERT_EQ(r.boxes.size(), c.boxes);
        if (!c.read) {
            EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
            continue;
        }
        if (c.boxes) {
            EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        }
        EXPECT_EQ(v.delimiter, c.delimiter);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(v.digits[i], c.digits[i]);
        // The replaced span starts at the delimiter, not at the keyword. In the second case x and
        // the line break come before it, which gives 2.
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
    }
}

TEST_F(PBrkReadTest, DelimiterChecksAndOperands) {
    RecordingRequest& r = At("<0C> 0 |SETPBRK");
    struct Case {
        const char* typed;
        const char* caption;  // empty: accepted
        const char* operand;
    } cases[] = {
        {"0C", "", "<0C>"},
        {"CAFE", "", "<CAFE>"},
        {"<41 42>", "", "<41 42>"},
        {"<", "", "<>"},
        {"0G", "", "(0G)"},
        {"END", "", "(END)"},
        {"(END)", "", "(END)"},
        {"NAME", "", "NAME"},
        {"a\\(b", "", "(a\\(b)"},
        {"<0G>", "Invalid Parameter", ""},
        {"x>", "Invalid Parameter", ""},
        {"(a))", "Parentheses Placement", ""},
        {"(a) (b)", "Invalid Parameter", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString caption;
        // The check comes first, and the operand is built only from text that passed it.
        const wxString message = CheckPBrkDelimiter(r, c.typed, caption);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(message.empty(), *c.caption == 0);
        if (message.empty()) {
            // Hex is tried before plain text, so CAFE becomes <CAFE>, while 0G is no hex number
            // and becomes the string (0G). The field NAME stays bare, and text already in
            // parentheses gets no second pair.
            EXPECT_EQ(PBrkDelimiterOperand(r, c.typed, "<0C>"), c.operand);
        }
    }
    // Refusals are handed back as message and caption; showing them is left to the caller.
    EXPECT_TRUE(r.boxes.empty());
    // An empty field keeps the delimiter read, brackets added to a hex one.
    EXPECT_EQ(PBrkDelimiterOperand(r, "", "(A)"), "(A)");
    EXPECT_EQ(PBrkDelimiterOperand(r, "", "0C"), "<0C>");
    // With nothing typed and nothing read, the delimiter falls back to <0C>, the same one a new
    // command starts with.
    EXPECT_EQ(PBrkDelimiterOperand(r, "", ""), "<0C>");
    const int digits[3] = {0, 2, 0};
    // The options are written with all three digits, leading zeros included, so a command read
    // with the option 1 is written back with 001.
    EXPECT_EQ(WriteSetPBrkCommand("<0C>", digits, "SETPBRK"), "<0C> 020 SETPBRK");
}

// ---- ACCLOG

class AccLogReadTest : public MarkingRequestTest {};

// Operands are collected backwards from the keyword. In the third case (b) becomes the contents,
// and SHL, which has used up (a), ends the search with the label empty. A string with its VSUB
// counts as one operand. Anything that does not fit leaves the values empty without a message.
TEST_F(AccLogReadTest, OperandsAndSpan) {
    struct Case {
        const char* text;
        const char* label;
        const char* contents;
        int spanStart;  // -1: the keyword
    } cases[] = {
        {"(a) (b) |ACCLOG % note", "(a)", "(b)", 0},
        {"x SHL\n(Dear $$NAME.) VSUB NAME |ACCLOG", "(Dear $$NAME.) VSUB", "NAME", 6},
        {"(a) SHL (b) |ACCLOG", "", "(b)", 8},
        {"(a) SHL |ACCLOG", "", "", -1},
        {"|ACCLOG", "", "", -1},
        {"(a) 5 |ACCLOG", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        AccLogValues v;
        ReadAccLogCommand(r, v);
        EXPECT_EQ(v.label, c.label);
        EXPECT_EQ(v.contents, c.contents);
        // Without operands the span starts at the keyword, so text before it, such as a finished
        // SHL, is not replaced.
        EXPECT_EQ(r.m_replaceStart, c.spanStart < 0 ? r.m_keywordPos : c.spanStart);
        EXPECT_TRUE(r.boxes.empty());
    }
}

// A right-click puts the caret on the clicked character: a bare ACCLOG is
// replaced from its first letter wherever the caret stands in it.
TEST_F(AccLogReadTest, TheCaretInsideABareKeywordSpansTheWholeKeyword) {
    for (const char* text : {"(a) SHL A|CCLOG", "(a) SHL ACC|LOG", "(a) SHL ACCLO|G"}) {
        SCOPED_TRACE(text);
        RecordingRequest& r = At(text);
        AccLogValues v;
        ReadAccLogCommand(r, v);
        // The text before the keyword, (a) SHL and a blank, is 8 characters long, so the start is
        // the same for the three caret positions.
        EXPECT_EQ(r.m_replaceStart, 8);
    }
}

TEST_F(AccLogReadTest, FieldChecksAndCommandText) {
    RecordingRequest& r = At("|ACCLOG");
    struct Case {
        const char* typed;
        const char* shown;  // the field's text after the check
        bool refused;
    } cases[] = {
        {"", "()", false},         {"   ", "()", false},        {" Customer ", "Customer", false},
        {"NAME", "NAME", false},   {"<41 42>", "<41 42>", false}, {"x y CASEUP", "x y CASEUP", true},
        {"(a) (b)", "(a) (b)", true}, {"(a", "(a", true},         {"LABEL CASEUP", "LABEL CASEUP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString text = c.typed;
        // The check also rewrites the text it is given: outer blanks go and an empty field becomes
        // (). Refused text stays as typed, so the user can correct it.
        const wxString message = CheckAccLogField(r, text, "Label", 1252);
        EXPECT_EQ(text, c.shown);
        EXPECT_EQ(!message.empty(), c.refused) << message;
    }
    wxString text = "x y CASEUP";
    EXPECT_EQ(CheckAccLogField(r, text, "Label", 1252), "The 'Label' string 'x y CASEUP' is invalid.");

    struct Write {
        const char* label;
        const char* contents;
        const char* command;
    } writes[] = {
        {"()", "()", "() () ACCLOG"},
        {"Customer", "()", "(Customer) () ACCLOG"},
        {"NAME", "()", "NAME () ACCLOG"},
        {"Dear NAME", "A12", "(Dear $$NAME.) VSUB (A12) ACCLOG"},
        {"a\\", "b", "(a\\\\) (b) ACCLOG"},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.command);
        AccLogValues v;
        v.label = w.label;
        v.contents = w.contents;
        EXPECT_EQ(WriteAccLogCommand(r, v, AccLogValues(), "ACCLOG"), w.command);
    }
}

// ---- ZSORT

class ZSortReadTest : public MarkingRequestTest {};

// The procedure is kept character for character, with its comments and line breaks. The options
// are two digits, duplex first, and a single digit is the second one: 1 means duplex 0 and last 1.
// In the fourth case the outer brace is never closed, so the span starts at the inner one, at 2.
TEST_F(ZSortReadTest, ReadsTheProcedureAsItsSource) {
    struct Case {
        const char* text;
        const char* procedure;
        const char* stack;
        int duplex, last;
        int spanStart;
    } cases[] = {
        {"{ 1 SETFONT } 50 10 |ZSORT", "{ 1 SETFONT }", "50", 1, 0, 0},
        {"{} 5 1 |ZSORT", "{}", "5", 0, 1, 0},
        {"x\n{ 1 SETFONT % slip\n  (S) SHL } TOTAL 11 |ZSORT % c", "{ 1 SETFONT % slip\n  (S) SHL }", "TOTAL", 1, 1,
         2},
        {"{ { x } 5 1 |ZSORT", "{ x }", "5", 0, 1, 2},
        {"{ {a} [1 2] } 5 00 |ZSORT", "{ {a} [1 2] }", "5", 0, 0, 0},
        {"{} { TOTAL 2 add } 01 |ZSORT", "{}", "{ TOTAL 2 add }", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        ZSortValues v;
        ASSERT_TRUE(ReadZSortCommand(r, v));
        EXPECT_EQ(v.procedure, c.procedure);
        EXPECT_EQ(v.stackSize, c.stack);
        EXPECT_EQ(v.duplex, c.duplex);
        EXPECT_EQ(v.lastStack, c.last);
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
        // Writing the values back changes nothing but the options, which get both digits: {} 5 1
        // becomes {} 5 01.
        EXPECT_EQ(WriteZSortCommand(v, "ZSORT"),
                  wxString(c.procedure) + " " + c.stack + wxString::Format(" %d%d ZSORT", c.duplex, c.last));
    }
    // These fail on an option digit above 1, on more than two digits, on options that are no
    // number, on unmatched braces, or because the procedure is absent. In {5} 00 the one pair of
    // braces cannot serve as both procedure and stack size.
    for (const char* bad : {"{} 5 2 |ZSORT", "{} 5 100 |ZSORT", "5 1 |ZSORT", "x 5 1 |ZSORT", "x } 5 1 |ZSORT",
                            "{} } 1 |ZSORT", "|ZSORT", "{} 5 {1} |ZSORT", "{} 5 A |ZSORT",
                            "{5} 00 |ZSORT", "x {5} 00 |ZSORT"}) {
        SCOPED_TRACE(bad);
        RecordingRequest& r = At(bad);
        ZSortValues v;
        EXPECT_FALSE(ReadZSortCommand(r, v));
        // A refusal must bring exactly one box, the question about the Help, and the count guards
        // the index below.
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].text, "Error in Command Parameters.\n\nWould you like to see the Help for this command?");
    }
}

TEST(ZSortProcedureTest, TypedProcedures) {
    struct Case {
        const char* typed;
        const char* eol;
        const char* out;
        bool accepted;
    } cases[] = {
        {"SLIPSHEET", "\n", "{SLIPSHEET}", true},
        {"1 SETFONT }", "\n", "{1 SETFONT }", true},
        {"{ a\nb }", "\r\n", "{ a\r\nb }", true},
        {"a % note", "\r\n", "{a % note\r\n}", true},
        {"a\r\nb % note\n", "\n", "{a\nb % note\n}", true},
        {"{ (a}) }", "\n", "{ (a}) }", true},
        {"{a} {b}", "\n", "{a} {b}", false},
        {"{ a", "\n", "{ a}", true},
        {"a }}", "\n", "{a }}", false},
        {"[1 2", "\n", "{[1 2}", false},
        {"(open", "\n", "{(open}", false},
        {"{ x % c}", "\n", "{ x % c}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString out;
        // Missing outer braces are added and line breaks take the form given by eol. After a
        // comment a line break goes in before the added brace, because a % note} would hide the
        // brace in the comment. For the same reason { x % c} is refused: its own closing brace is
        // part of the comment. The brace inside the string (a}) is not counted.
        EXPECT_EQ(ZSortProcedureText(c.typed, c.eol, out), c.accepted);
        // The text is compared for refused input too, where it holds the completed attempt: [1 2
        // gives {[1 2}.
        EXPECT_EQ(out, c.out);
    }
}

// ---- the dialogs

class JobDialogTest : public MarkingDialogTest {
protected:
    // Wraps the call so that the case tables can hold it with its action. 300 edits the command at
    // the cursor and 301 inserts a new one, as the dialog titles show.
    static Builder PBrk(int action) {
        return [action](MyMenu& m) { return ZORPSetPBrkCmd(m, action, "SETPBRK"); };
    }
    static Builder AccLog(int action) {
        return [action](MyMenu& m) { return ZORPAccLogCmd(m, action, "ACCLOG"); };
    }
    static Builder ZSort(int action) {
        return [action](MyMenu& m) { return ZORPZSortCmd(m, action); };
    }
};

TEST_F(JobDialogTest, InsertDefaults) {
    struct Case {
        Builder builder;
        const char* text;
        const char* title;
    } cases[] = {
        {PBrk(301), "<0C> 000 SETPBRK", "Insert SETPBRK Command"},
        {AccLog(301), "() () ACCLOG", "Insert ACCLOG Command"},
        {ZSort(301), "{} 1 00 ZSORT", "Insert ZSORT Command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wxString title;
        // The answer has to be waiting before the builder runs, since the builder opens its dialog
        // and returns only after the dialog is answered.
        AnswerOK([&title](MyDialog* d) { title = d->GetTitle(); });
        MyMenu& m = MenuAt("|");
        ASSERT_TRUE(c.builder(m));
        // The command is read as the builder left it, before it is spliced into a text.
        EXPECT_EQ(m.m_commandText, c.text);
        EXPECT_EQ(title, c.title);
    }
}

// The options in these commands already have their full number of digits, because a shorter form
// would be padded on writing and the text would differ.
TEST_F(JobDialogTest, UnchangedEditsGiveTheSameText) {
    struct Case {
        Builder builder;
        const char* marked;
        const char* title;
    } cases[] = {
        {PBrk(300), "a\n<0C> 020 |SETPBRK % keep\nb", "Edit SETPBRK Command"},
        {PBrk(300), "(END) 101 |SETPBRK", ""},
        {PBrk(300), "NAME 000 |SETPBRK", ""},
        {PBrk(300), "<41 42> 111 |SETPBRK", ""},
        {AccLog(300), "x SHL (a) (b) |ACCLOG % note", "Edit ACCLOG Command"},
        {AccLog(300), "NAME () |ACCLOG", ""},
        {AccLog(300), "(Dear $$NAME.) VSUB (A12) |ACCLOG", ""},
        {ZSort(300), "{ 1 SETFONT } 50 10 |ZSORT", "Edit ZSORT Command"},
        {ZSort(300), "{} {5} 00 |ZSORT", ""},
        {ZSort(300), "a\n{ 1 SETFONT % slip\n  (S) SHL } TOTAL 11 |ZSORT % c\nb", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        wxString title;
        AnswerOK([&title](MyDialog* d) { title = d->GetTitle(); });
        int cursor = 0;
        // The expected text is the marked text without its cursor sign, so comments and lines
        // around the command must survive as well.
        const wxString text = Unmarked(c.marked, &cursor);
        bool confirmed = false;
        EXPECT_EQ(Edit(c.marked, c.builder, &confirmed), text);
        // Edit also returns the same text when the builder fails, so equal text proves a round
        // trip only together with this flag.
        EXPECT_TRUE(confirmed);
        if (*c.title) {
            EXPECT_EQ(title, c.title);
        }
    }
}

TEST_F(JobDialogTest, ChangedValuesAreWritten) {
    struct Case {
        Builder builder;
        const char* marked;
        Setter set;
        const char* result;
    } cases[] = {
        {PBrk(300), "(TOTAL) 151 |SETPBRK",
         [](MyDialog*) {}, "(TOTAL) 101 SETPBRK"},
        {PBrk(300), "(A) 0 |SETPBRK",
         [](MyDialog* d) {
             Field(d, 0)->SetValue("CAFE");
             // The second list sets the middle digit, and its entry 3 turns 000 into 030.
             Choice(d, 1)->SetSelection(3);
         },
         "<CAFE> 030 SETPBRK"},
        {PBrk(300), "(A) 0 |SETPBRK", [](MyDialog* d) { Field(d, 0)->SetValue(""); }, "(A) 000 SETPBRK"},
        {PBrk(300), "(A) 0 |SETPBRK", [](MyDialog* d) { Field(d, 0)->SetValue("0G"); }, "(0G) 000 SETPBRK"},
        {AccLog(300), "(a) (b) |ACCLOG",
         [](MyDialog* d) {
             Field(d, 0)->SetValue(" Customer ");
             // Parentheses with nothing but blanks between them count as an empty field and are
             // written as ().
             Field(d, 1)->SetValue("(   )");
         },
         "(Customer) () ACCLOG"},
        {AccLog(300), "x SHL |ACCLOG", [](MyDialog* d) { Field(d, 0)->SetValue("NAME"); }, "x SHL NAME () ACCLOG"},
        {ZSort(300), "{ 1 SETFONT } 50 10 |ZSORT",
         [](MyDialog* d) {
             Field(d, 0)->SetValue("SLIPSHEET");
             // A cleared stack size keeps the value that was read, 50 here.
             Field(d, 1)->SetValue("");
             // The lists stand in the opposite order to the digits: list 0 sets the second digit
             // and list 1 the first, so the selections 1 and 0 are written as 01.
             Choice(d, 0)->SetSelection(1);
             Choice(d, 1)->SetSelection(0);
         },
         "{SLIPSHEET} 50 01 ZSORT"},
        {ZSort(300), "{} 5 1 |ZSORT", [](MyDialog* d) { Field(d, 0)->SetValue("a % c\nb % d"); },
         "{a % c\nb % d\n} 5 01 ZSORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        // The options warning comes before the dialog.
        if (wxString(c.marked).Contains("151")) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        // For 151 the box's answer has been queued ahead of this one, in the order in which the
        // windows open. The setter changes nothing there, yet the command comes out with 101,
        // because the bad digit was read as 0.
        AnswerOK(c.set);
        EXPECT_EQ(Edit(c.marked, c.builder), c.result);
    }
}

TEST_F(JobDialogTest, ValidatorsRefuseWithCaptionAndFocus) {
    struct Case {
        Builder builder;
        const char* marked;
        Setter set;
        const char* box;
        int focusField;  // -1: the focus is not checked
    } cases[] = {
        {PBrk(300), "(A) 0 |SETPBRK", [](MyDialog* d) { Field(d, 0)->SetValue("<0G>"); },
         "Invalid Parameter: Delimiter String value is not a valid hex number.", 0},
        {PBrk(300), "(A) 0 |SETPBRK", [](MyDialog* d) { Field(d, 0)->SetValue("a))"); },
         "Parentheses Placement: Unbalanced or incorrectly placed parentheses found in Delimiter String field.", 0},
        {PBrk(300), "(A) 0 |SETPBRK", [](MyDialog* d) { Field(d, 0)->SetValue("(a) (b)"); },
         "Invalid Parameter: The 'Delimiter String' string '(a) (b)' is invalid.", 0},
        {AccLog(301), "|", [](MyDialog* d) { Field(d, 1)->SetValue("abc"); },
         "Error: ACCLOG Command: Contents can not be specified unless Label is specified.", -1},
        {AccLog(301), "|", [](MyDialog* d) { Field(d, 0)->SetValue("x y CASEUP"); },
         "Error: ACCLOG Command: The 'Label' string 'x y CASEUP' is invalid.", 0},
        {AccLog(301), "|",
         [](MyDialog* d) {
             Field(d, 0)->SetValue("A");
             // The label is filled in as well, since contents without a label would be refused
             // earlier with a different message.
             Field(d, 1)->SetValue("(a) (b)");
         },
         "Error: ACCLOG Command: The 'Contents' string '(a) (b)' is invalid.", 1},
        {ZSort(301), "|", [](MyDialog* d) { Field(d, 1)->SetValue("0"); },
         "Invalid Parameter: Stack Size must be greater than zero.", 1},
        {ZSort(301), "|", [](MyDialog* d) { Field(d, 1)->SetValue("-3"); },
         "Invalid Parameter: Stack Size must be greater than zero.", 1},
        {ZSort(301), "|", [](MyDialog* d) { Field(d, 1)->SetValue("abc"); },
         "Invalid Parameter: Stack Size value must be an integer.", 1},
        {ZSort(301), "|", [](MyDialog* d) { Field(d, 0)->SetValue("{a} {b}"); },
         "Invalid Parameter: Unbalanced braces, brackets or strings found in Slipsheet Procedure field.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // A null window makes AnswerRefused skip its focus check, which is how -1 takes effect.
        AnswerRefused(c.set, [&c](MyDialog* d) -> wxWindow* {
            return c.focusField >= 0 ? Field(d, c.focusField) : nullptr;
        });
        int cursor = 0;
        const wxString text = Unmarked(c.marked, &cursor);
        // After the refusal the helper closes the dialog with the cancel code, so the builder
        // reports failure and the text stays as it was.
        EXPECT_EQ(Edit(c.marked, c.builder), text);
        // This shows that the dialog was still open after the box was dismissed, so the input is
        // not lost.
        EXPECT_FALSE(closedByOK);
        EXPECT_EQ(LastBox(), c.box);
    }
}

TEST_F(JobDialogTest, AccLogRewritesEmptyFieldsWhenRefusing) {
    wxString label;
    // The answer is written out here because the label must be read after OK was refused and while
    // the dialog still exists.
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* dlg) {
        auto* d = dynamic_cast<MyDialog*>(dlg);
        dlg->Show();
        Field(d, 0)->SetValue("(   )");
        Field(d, 1)->SetValue("abc");
        // The box opens while the OK event is being processed, so its answer must be queued before
        // the event is sent.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        ok.SetEventObject(dlg->FindWindow(5100));
        dlg->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
        label = Field(d, 0)->GetValue();
        dlg->Hide();
        return 5101;
    });
    EXPECT_EQ(Edit("|ACCLOG", AccLog(300)), "ACCLOG");
    // The blank label was rewritten to () before the contents were refused for lack of a label,
    // and the new text stays in the field.
    EXPECT_EQ(label, "()");
}

TEST_F(JobDialogTest, RefusedEditsOpenNoDialog) {
    struct Case {
        Builder builder;
        const char* marked;
    } cases[] = {
        {PBrk(300), "(A) |SETPBRK"},
        {PBrk(300), "5 6 |SETPBRK"},
        {ZSort(300), "{} 5 2 |ZSORT"},
        {ZSort(300), "x } 5 1 |ZSORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        // One answer is queued, for the question about the Help. It is No, so the test ends with
        // the box.
        zorptest::ModalAnswerer::Get().Expect(wxID_NO);
        int cursor = 0;
        const wxString text = Unmarked(c.marked, &cursor);
        // The flag starts as true so that the false expected below can only come from the
        // builder's result.
        bool confirmed = true;
        EXPECT_EQ(Edit(c.marked, c.builder, &confirmed), text);
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(LastBox(),
                  "Unable to ZivudEdeziv: Error in Command Parameters.\n\nWould you like to see the Help for this "
                  "command?");
    }
}

TEST_F(JobDialogTest, CancelLeavesTheResultUntouched) {
    AnswerCancel();
    MyMenu& m = MenuAt("<0C> 1 |SETPBRK");
    EXPECT_FALSE(ZORPSetPBrkCmd(m, 300, "SETPBRK"));
    // Cancelling must leave no command text behind that could later be spliced in.
    EXPECT_TRUE(m.m_commandText.empty());
}

TEST_F(JobDialogTest, DialogShowsTheReadValues) {
    int selections[3] = {};
    wxString delimiter;
    // The controls are read in the answer to the dialog, before anything is changed, so they show
    // what was taken from the command.
    AnswerCancel([&](MyDialog* d) {
        delimiter = Field(d, 0)->GetValue();
        for (int i = 0; i < 3; ++i) selections[i] = Choice(d, i)->GetSelection();
    });
    MyMenu& m = MenuAt("<0C> 1 |SETPBRK");
    ZORPSetPBrkCmd(m, 300, "SETPBRK");
    // The option 1 was read as 001, so the first two lists stand at 0 and the third at 1.
    EXPECT_EQ(delimiter, "<0C>");
    EXPECT_EQ(selections[0], 0);
    EXPECT_EQ(selections[1], 0);
    EXPECT_EQ(selections[2], 1);

    wxString procedure, stack;
    int lastStack = -1, duplex = -1;
    AnswerCancel([&](MyDialog* d) {
        procedure = Field(d, 0)->GetValue();
        stack = Field(d, 1)->GetValue();
        // List 0 shows the second option digit and list 1 the first, so the option 10 appears as 0
        // and 1.
        lastStack = Choice(d, 0)->GetSelection();
        duplex = Choice(d, 1)->GetSelection();
    });
    // MenuAt replaces the fixture's menu and destroys the former one, so the reference m must not
    // be used after this call.
    MyMenu& z = MenuAt("{ 1 SETFONT } 50 10 |ZSORT");
    ZORPZSortCmd(z, 300);
    EXPECT_EQ(procedure, "{ 1 SETFONT }");
    EXPECT_EQ(stack, "50");
    EXPECT_EQ(lastStack, 0);
    EXPECT_EQ(duplex, 1);
}

}  // namespace
