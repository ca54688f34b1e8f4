// Operand readers and the entry-value check, without a display.
#include "core/OperandChecks.h"
#include "SmedTestSupport.h"
#include "ZORPTokenIterator.h"

namespace {

// Checks the readers that walk backward from a command keyword and collect its operands, and the
// checks on values typed for an entry. Most reading tests place an iterator behind a text with
// After and compare both the success flag and the collected string. The derived fixture instead
// loads the text into the request and looks for a move command ahead of an operand. One request,
// made on first use, serves a whole test, so state set on it carries over from one read to the
// next.
class OperandReadingTest : public SmedTest {
protected:
    RecordingRequest& Request() {
        if (!request) request = std::make_unique<RecordingRequest>(&Handler(), 8, 13, 20);
        return *request;
    }
    // An iterator standing after the whole text (as on a command keyword
    // that follows it).
    static ZORPTokenIterator After(const wxString& text) {
        ZORPTokenIterator it;
        // The added blank keeps the seek position inside the string: for "12" the iterator seeks
        // to 2, which is the blank and not the end.
        it.SetString(text + " ", OperandMask, nullptr);
        it.SeekToPosition(unsigned(text.length()));
        return it;
    }
    std::unique_ptr<RecordingRequest> request;
};

TEST_F(OperandReadingTest, OperandExpressions) {
    struct Case {
        const char* text;
        bool ok;
        // Each collected operand or command brings its own leading blank. A failed read still
        // leaves what was gathered, so "(%d) FORMAT" fails but yields " (%d) FORMAT".
        const char* expression;
    } cases[] = {
        {"VAR1 (%d) FORMAT", true, " VAR1 (%d) FORMAT"},
        {"(%d) FORMAT", false, " (%d) FORMAT"},
        {"(abc) ARABIC", true, " (abc) ARABIC"},
        {"(abc) 7 ARABIC", true, " (abc) 7 ARABIC"},
        {"VAR1 (x) [1 2] FORMAT", true, " VAR1 (x) [1 2] FORMAT"},
        {"(x) [1 2] FORMAT", false, " (x) [1 2] FORMAT"},
        {"(abc) 0 3 GETINTV", true, " (abc) 0 3 GETINTV"},
        {"12", true, ""},
        {"(abc)", true, " (abc)"},
        // A nested transform is read as one operand of the outer one.
        {"VAR1 (%d) FORMAT CASEUP", true, "  VAR1 (%d) FORMAT CASEUP"},
        {"CASEUP", false, " CASEUP"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZORPTokenIterator it = After(c.text);
        wxString e;
        EXPECT_EQ(Request().CollectOperandExpression(it, e), c.ok);
        EXPECT_EQ(e, c.expression);
    }
}

TEST_F(OperandReadingTest, ArrayBodyReadBackward) {
    ZORPTokenIterator it = After("[1 [2 3] 4]");
    ASSERT_EQ(ZORPToken(it.GetPreviousToken(OperandMask)).GetType(), unsigned(ZORPToken::RIGHT_BRACKET));
    // The closing bracket was already taken by the caller, so the collected text lacks it, while
    // the inner array keeps both of its brackets. Blanks follow the backward assembly and not the
    // source.
    EXPECT_EQ(CollectArrayBackward(it), "[1[2 3 ] 4");
    // The opening bracket must be consumed too, or a caller would meet it again as the next
    // operand.
    EXPECT_FALSE(it.HasMoreTokensBackward(OperandMask));
}

TEST_F(OperandReadingTest, NumericOperands) {
    struct Case {
        const char* text;
        bool whole;
        bool ok;
        const char* out;
    } cases[] = {
        {"7", true, true, "7"},
        {"7.5", true, false, "7.5"},
        {"7.5", false, true, "7.5"},
        {"-VAR", true, true, "-VAR"},
        {"(7)", true, false, "(7)"},
        {"12", false, true, "12"},
        {"[2024 1 15] DAYS", true, true, "[2024 1 15] DAYS"},
        {"[2024 1] DAYS", true, false, ""},
        {"[2024 1.5 15] DAYS", true, false, ""},
        {"VAR1 SLENGTH", true, true, "VAR1 SLENGTH"},
        {"SLENGTH", true, false, "SLENGTH"},
        {"(abc) 2 PLINES", true, true, "(abc) 2 PLINES"},
        {"(abc) 1.5 2 PSIZE", true, true, "(abc) 1.5 2 PSIZE"},
        // The optional number takes a numeric variable: no expression is left.
        {"VAR1 2 PLINES", true, false, ""},
        {"2 PLINES", true, false, ""},
        {"", true, false, ""},
        {"{1}", false, false, "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZORPTokenIterator it = After(c.text);
        wxString out;
        EXPECT_EQ(Request().GetPreviousOperand(it, c.whole, out), c.ok);
        // An empty expected text on a failing row means the output is not compared, not that it
        // must be empty. "[2024 1] DAYS" is such a row, while "7.5" read as a whole number must
        // fail and still hand back "7.5".
        if (c.ok || *c.out) {
            EXPECT_EQ(out, c.out);
        }
    }
}

TEST_F(OperandReadingTest, IsNumericValueRules) {
    // The return value says whether the text is a number, the flag whether it is unacceptable, and
    // the two are independent: "abc" is neither, "9" against 1 to 8 is both. A minimum of
    // -2147483648 lifts the upper limit as well, so 99 passes against 8. A maximum of 2147483647
    // leaves the minimum in force, so -99 fails against 1.
    struct Case {
        const char* value;
        bool whole;
        double min, max;
        bool number, invalid;
    } cases[] = {
        {"5", true, 1, 8, true, false},
        {"9", true, 1, 8, true, true},
        {"0", true, 1, 8, true, true},
        {"5.0", true, 1, 8, true, true},
        {"abc", true, 1, 8, false, false},
        {"\xAB" "abc\xBB", false, 1, 8, false, false},
        {"\xAB" "abc", false, 1, 8, false, true},
        {"\xAB" "a'c\xBB", false, 1, 8, false, true},
        {"99", true, -2147483648.0, 8, true, false},
        {"99", true, 1, 2147483647.0, true, false},
        {"-99", true, 1, 2147483647.0, true, true},
        // Beyond 32 bits is no whole number; the double itself is fine.
        {"1e20", true, -2147483648.0, 2147483647.0, true, true},
        {"1e20", false, -2147483648.0, 2147483647.0, true, false},
        {"2147483648", true, -2147483648.0, 2147483647.0, true, true},
        {"-2147483648", true, -2147483648.0, 2147483647.0, true, false},
        {"1e3", false, 0, 2000, true, false},
        // Decimal C-locale numbers only, the whole text.
        {"0x10", false, 0, 100, false, false},
        {"inf", false, 0, 100, false, false},
        {"nan", false, 0, 100, false, false},
        {"1,5", false, 0, 100, false, false},
        {" 5", false, 0, 100, false, false},
        {"1e999", false, 0, 100, false, false},
        {"", false, 0, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starting from the opposite of the expected flag proves that the function writes it on
        // every row, also when the text is no number.
        bool invalid = !c.invalid;
        EXPECT_EQ(IsNumericValue(&invalid, Bytes(c.value), c.whole, c.min, c.max), c.number);
        EXPECT_EQ(invalid, c.invalid);
    }
}

TEST_F(OperandReadingTest, CheckParameterText) {
    RecordingRequest& r = Request();
    wxString v = "  7 ";
    EXPECT_EQ(r.CheckParameterText(v, "Size", true, 1, 8), "");
    // The value is trimmed in place, so the caller goes on with "7" and not with the text as
    // typed.
    EXPECT_EQ(v, "7");
    v = "";
    EXPECT_EQ(r.CheckParameterText(v, "Size", true, 1, 8), "The 'Size' value must be present.\n");
    // A variable has no value to compare yet, so it passes without a range check, as does the
    // expression "VAR1 SLENGTH" below.
    v = "VAR1";
    EXPECT_EQ(r.CheckParameterText(v, "Size", true, 1, 8), "");
    v = "12";
    EXPECT_EQ(r.CheckParameterText(v, "Size", true, 1, 8), "The 'Size' value '12' is invalid or out of range.\n");
    v = "VAR1 SLENGTH";
    EXPECT_EQ(r.CheckParameterText(v, "Size", true, 1, 8), "");
    // None of these is a plain number, so the message leaves out the range. "7 8" and "VAR1
    // SLENGTH 3" fail because something is left beside a single operand.
    for (const char* bad : {"(7)", "7 8", "VAR1 SLENGTH 3", "0x10", "\xAB" "abc"}) {
        SCOPED_TRACE(bad);
        v = Bytes(bad);
        EXPECT_EQ(r.CheckParameterText(v, "Size", false, 1, 8), "The 'Size' value '" + Bytes(bad) + "' is invalid.\n");
    }
}

// The request's text with the edited command's first operand at `operand`.
struct MoveResult {
    // No text position is negative, so a -5 that survives the read shows that no comment start was
    // written.
    int commentStart = -5;
    wxString between, first, second, arraySecond;
    bool moveTo = false, moveH = false, moveHR = false;
};

// Runs ReadPrecedingMove on a text whose edited command begins at a given operand. The results
// come back in a MoveResult, except for the replaced range, which the read moves on the shared
// request.
class PrecedingMoveTest : public OperandReadingTest {
protected:
    MoveResult Read(const wxString& text, const wxString& operand, const wxString& marker = "%!NMP") {
        RecordingRequest& r = Request();
        r.m_text = text;
        r.m_nmpMarker = marker;
        const int start = text.Find(operand);
        // The replaced range starts at the operand itself. The read pulls it back when it finds a
        // move command, so that both are rewritten together.
        r.m_replaceStart = start;
        ZORPTokenIterator it;
        it.SetString(text, OperandMask, nullptr);
        it.SeekToPosition(unsigned(start));
        ZORPToken token = it[unsigned(it.GetTokenIndex(unsigned(start)))];
        MoveResult m;
        r.ReadPrecedingMove(it, token, &m.commentStart, m.between, m.first, m.second, m.arraySecond, &m.moveTo,
                            &m.moveH, &m.moveHR);
        return m;
    }
};

TEST_F(PrecedingMoveTest, MoveForms) {
    MoveResult m = Read("100 200 MOVETO\n(Hi) SH", "(Hi)");
    EXPECT_TRUE(m.moveTo);
    EXPECT_EQ(m.first, "100");
    EXPECT_EQ(m.second, "200");
    EXPECT_EQ(Request().m_replaceStart, 0);
    // With no comment in between, the comment start is the operand's own position: "100 200
    // MOVETO" and its line break fill 0 to 14, so "(Hi)" is at 15.
    EXPECT_EQ(m.commentStart, 15);

    m = Read("(x) SH\n200 MOVETO\n(Hi) SH", "(Hi)");
    EXPECT_TRUE(m.moveTo);
    // A missing operand reads as "-1". The SH on the line above is not taken for the x value, and
    // the range starts at 7, where "200" stands.
    EXPECT_EQ(m.first, "-1");
    EXPECT_EQ(m.second, "200");
    EXPECT_EQ(Request().m_replaceStart, 7);

    m = Read("x\n[10 20] MOVEHR (Hi) SH", "(Hi)");
    EXPECT_TRUE(m.moveHR);
    EXPECT_FALSE(m.moveH);
    EXPECT_EQ(m.first, "10");
    // In the array form the second number goes to arraySecond and not to second, and the range
    // starts at the bracket, index 2.
    EXPECT_EQ(m.arraySecond, "20");
    EXPECT_EQ(Request().m_replaceStart, 2);

    m = Read("x\n30 MOVEH (Hi) SH", "(Hi)");
    EXPECT_TRUE(m.moveH);
    EXPECT_EQ(m.first, "30");
    EXPECT_EQ(Request().m_replaceStart, 2);

    m = Read("x\nMOVEH (Hi) SH", "(Hi)");
    EXPECT_TRUE(m.moveH);
    EXPECT_EQ(m.first, "-1");
    // With no operand at all, the range starts at the keyword.
    EXPECT_EQ(Request().m_replaceStart, 2);

    // An array cut by its line: the bracket starts the replaced range.
    m = Read("x\n20] MOVEH (Hi) SH", "(Hi)");
    EXPECT_EQ(m.first, "-1");
    EXPECT_EQ(m.arraySecond, "20");
}

TEST_F(PrecedingMoveTest, CommentsMarkersAndOtherCommands) {
    const wxString text = "100 200 MOVETO\n% where\n(Hi) SH";
    MoveResult m = Read(text, "(Hi)");
    EXPECT_TRUE(m.moveTo);
    // The comment between the move and the command is handed back without its line breaks, and
    // commentStart points at its percent sign, so a rewrite can keep it.
    EXPECT_EQ(m.between, "% where");
    EXPECT_EQ(m.commentStart, text.Find("%"));

    m = Read("%!NMP\n(Hi) SH", "(Hi)");
    EXPECT_FALSE(m.moveTo || m.moveH || m.moveHR);

    // An empty marker is in every text: no move command is ever found.
    m = Read("100 200 MOVETO\n(Hi) SH", "(Hi)", "");
    EXPECT_FALSE(m.moveTo);

    m = Read("10 SETLSP\n(Hi) SH", "(Hi)");
    EXPECT_FALSE(m.moveTo || m.moveH || m.moveHR);
    // Another command ahead of the operand leaves the range at 10, the start of "(Hi)", so SETLSP
    // is not overwritten.
    EXPECT_EQ(Request().m_replaceStart, 10);
}

}  // namespace
