// Value validators, without a display: boxes are recorded by the request.
#include "core/OperandChecks.h"
#include "SmedTestSupport.h"

namespace {

// Checks the functions that judge and rewrite values typed into dialog fields. The Check functions
// return a verdict and report through message boxes, which RecordingRequest stores in boxes, while
// the To...Operand functions return the text to write, a fallback or an error value. Request()
// builds the request on first use and hands out the same one for the rest of the test, so boxes
// pile up unless a test clears them.
class ValueValidatorsTest : public SmedTest {
protected:
    RecordingRequest& Request() {
        if (!request) request = std::make_unique<RecordingRequest>(&Handler(), 8, 13, 20);
        return *request;
    }
    std::unique_ptr<RecordingRequest> request;
};

// The brackets are optional and a lone one passes, but the empty string fails although "<>" is
// accepted. A blank between digits fails too.
TEST_F(ValueValidatorsTest, HexStrings) {
    for (const char* yes : {"<>", "<0A1f>", "0A1F", "<", ">"}) EXPECT_TRUE(IsHexString(yes)) << yes;
    for (const char* no : {"<0G>", "", "<0A 1>"}) EXPECT_FALSE(IsHexString(no)) << no;
}

TEST_F(ValueValidatorsTest, Parentheses) {
    RecordingRequest& r = Request();
    for (const char* good : {"Hello", "(a\\(b)", "(a\\\\)", "<41>", "", "  (x)  "}) EXPECT_TRUE(r.CheckParentheses(good, "Text")) << good;
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_FALSE(r.CheckParentheses("(a(b)", "Text"));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "Unbalanced or incorrectly placed parentheses found in Text field.");
    EXPECT_EQ(r.boxes[0].caption, "Parentheses Placement");
    // An empty field name makes the check silent: it still fails, but the box count stays at 1.
    EXPECT_FALSE(r.CheckParentheses("(a(b)", ""));
    EXPECT_EQ(r.boxes.size(), 1u);
    // An escaped backslash does not escape the parenthesis after it.
    EXPECT_FALSE(r.CheckParentheses("(a\\\\(b)", ""));

    // The arguments are the value, the fallback for an empty value, and the result when nothing
    // usable is left. Plain text gains parentheses, while a hex string is only trimmed.
    EXPECT_EQ(r.ToStringOperand("Hello", "", "ERR"), "(Hello)");
    EXPECT_EQ(r.ToStringOperand("", "(x)", "ERR"), "(x)");
    EXPECT_EQ(r.ToStringOperand("", "", "ERR"), "ERR");
    EXPECT_EQ(r.ToStringOperand("(a(b", "", "ERR"), "ERR");
    EXPECT_EQ(r.ToStringOperand(" <41> ", "", "ERR"), "<41>");
}

// A Shift_JIS value whose last character's trail byte is a backslash (83 5C)
// is written with the escape the interpreter needs; it was taken for an
// escaped ")": the OK check refused it and the value was dropped. A value
// read with its escape keeps it.
TEST_F(ValueValidatorsTest, ShiftJisStringOperands) {
    // The system code page is UTF-8 on purpose: the bytes must be split by the request's own
    // m_codePage, 932.
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    RecordingRequest& r = Request();
    r.m_codePage = 932;
    const struct {
        const char* value;
        const char* fallback;
        const char* written;
    } cases[] = {
        {"\x83\x5C", "", "(\x83\x5C\x5C)"},
        {"(\x95\x5C\x83\x5C)", "", "(\x95\x5C\x5C\x83\x5C\x5C)"},
        {"", "(\x83\x5C\x5C)", "(\x83\x5C\x5C)"},
        {"\x81\x5B", "", "(\x81\x5B)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // In the first case 83 5C becomes 83 5C 5C, the trail byte doubled. The fallback in the
        // third case already has its extra 5C and must not get another, and 81 5B ends in "[" and
        // needs none.
        EXPECT_EQ(r.ToStringOperand(Bytes(c.value), Bytes(c.fallback), "ERR"), Bytes(c.written));
        // The dialogs' OK check agrees: the parentheses balance.
        EXPECT_TRUE(r.CheckParentheses(Bytes(c.value), "Text"));
    }
    EXPECT_TRUE(r.boxes.empty());
}

TEST_F(ValueValidatorsTest, IntegerValues) {
    RecordingRequest& r = Request();
    struct Case {
        const char* value;
        // A min and max of 0 switch the range check off: "5" passes with 0, 0, while "12" fails
        // with 1, 8.
        int min, max;
        // '+' demands a value above zero, '-' one below zero, 'n' zero or more, and a blank sets
        // no sign rule.
        char sign;
        bool ok;
        const char* box;  // "" when none
    } cases[] = {
        {"", 1, 8, ' ', true, ""},
        {"{1 2 add}", 1, 8, ' ', true, ""},
        {"12", 1, 8, ' ', false, "Size is out of range."},
        {"5", 0, 0, ' ', true, ""},
        {"0", 0, 0, '+', false, "Size must be greater than zero."},
        {"0", 0, 0, '-', false, "Size must be less than zero."},
        {"-1", 0, 0, 'n', false, "Size must be greater than or equals to zero."},
        {"0", 0, 0, 'n', true, ""},
        {"1.5", 0, 0, ' ', false, "Size value must be an integer."},
        {"0x10", 0, 0, ' ', false, "Size value must be an integer."},
        // 32-bit whole numbers also where a long has 64 bits.
        {"4294967296", 0, 0, ' ', false, "Size value must be an integer."},
        {"2147483647", 0, 0, ' ', true, ""},
        {" -2147483648 ", 0, 0, ' ', true, ""},
        {"VAR3", 1, 8, '+', true, ""},
    };
    // Empty values, procedures in braces and variable names pass whatever the limits, since their
    // number is not known here. VAR3 passes even with a range and '+'.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        r.boxes.clear();
        long out = -77;
        EXPECT_EQ(r.CheckIntegerValue(c.value, &out, "Size", c.min, c.max, c.sign), c.ok);
        if (*c.box) {
            ASSERT_EQ(r.boxes.size(), 1u);
            EXPECT_EQ(r.boxes[0].text, c.box);
            EXPECT_EQ(r.boxes[0].caption, "Invalid Parameter");
        } else {
            EXPECT_TRUE(r.boxes.empty());
        }
    }
    long out = 0;
    EXPECT_TRUE(r.CheckIntegerValue("{x}", &out, "Size", 0, 0, ' '));
    // A procedure has no value to report, so the caller gets 1 in its place.
    EXPECT_EQ(out, 1);
    r.boxes.clear();
    EXPECT_FALSE(r.CheckIntegerValue("abc", &out, "", 0, 0, ' '));
    EXPECT_TRUE(r.boxes.empty());

    // A lone "-" is passed through as typed, and "+12" keeps its sign: the operand is the user's
    // text, not a number printed again.
    EXPECT_EQ(r.ToIntegerOperand("-", "", "E"), "-");
    EXPECT_EQ(r.ToIntegerOperand("+12", "", "E"), "+12");
    EXPECT_EQ(r.ToIntegerOperand("1.5", "", "E"), "E");
    EXPECT_EQ(r.ToIntegerOperand("", "{p}", "E"), "{p}");
    EXPECT_EQ(r.ToIntegerOperand("", "", "E"), "E");
}

TEST_F(ValueValidatorsTest, NumberValues) {
    RecordingRequest& r = Request();
    double out = 0;
    EXPECT_TRUE(r.CheckNumberValue(Bytes("\xABVAR\xBB"), &out, "W"));
    // A variable between the bytes AB and BB reports -1, unlike a procedure, which reports 1.
    EXPECT_EQ(out, -1.0);
    EXPECT_TRUE(r.CheckNumberValue("1e3", &out, "W"));
    EXPECT_EQ(out, 1000.0);
    EXPECT_TRUE(r.CheckNumberValue("{p}", &out, "W"));
    EXPECT_EQ(out, 1.0);
    EXPECT_FALSE(r.CheckNumberValue("abc", &out, ""));
    EXPECT_TRUE(r.boxes.empty());
    // "inf" is refused, although the C library's own number parsing would accept it.
    EXPECT_FALSE(r.CheckNumberValue("inf", &out, "W"));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "W value must be a number.");

    EXPECT_EQ(r.ToNumberOperand(" 2.5 ", "", "E"), "2.5");
    // This is stricter than CheckNumberValue: the variable that passed above is not accepted as an
    // operand to write.
    EXPECT_EQ(r.ToNumberOperand(Bytes("\xABVAR\xBB"), "", "E"), "E");
    EXPECT_EQ(r.ToNumberOperand("0x10", "", "E"), "E");
}

TEST_F(ValueValidatorsTest, StringValues) {
    RecordingRequest& r = Request();
    // The old text proves that the call empties the message even when it has nothing to report.
    wxString message = "stale";
    EXPECT_FALSE(r.CheckStringValue("(abc)", "Text", message));
    EXPECT_EQ(message, "");
    // The return value is not the verdict. A plain string gives false, a value ending in an
    // operator such as FORMAT gives true, and an error shows only in a message that is not empty.
    EXPECT_TRUE(r.CheckStringValue("VAR1 (%d) FORMAT", "Text", message));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(r.CheckStringValue("(%d) FORMAT", "Text", message));
    EXPECT_EQ(message, "The 'Text' string '(%d) FORMAT' is invalid.");
    EXPECT_TRUE(r.CheckStringValue("FORMAT", "Text", message));
    EXPECT_FALSE(message.empty());
    EXPECT_TRUE(r.CheckStringValue("(a) (b) CASEUP", "Text", message));
    EXPECT_FALSE(message.empty());
}

TEST_F(ValueValidatorsTest, BalancedBrackets) {
    // An escaped "(" opens nothing, and a "<" inside parentheses is ordinary text, so neither
    // needs a partner.
    for (const char* good : {"(a)", "<41>", "\\(a", "\\\\(a)", "(<)", ""})
        EXPECT_EQ(CheckBalancedBrackets(Bytes(good), "T", 1252), "") << good;
    // Equal counts are not enough: ")(" has one of each but closes before it opens.
    for (const char* bad : {"(a", ">", "a\\\\(b", ")("})
        EXPECT_TRUE(CheckBalancedBrackets(Bytes(bad), "T", 1252).StartsWith("The 'T' string contains")) << bad;
}

// In Shift-JIS 0x83 0x5C is one character whose trail byte is a backslash:
// it does not escape the parenthesis after it, as a real backslash would.
TEST_F(ValueValidatorsTest, BalancedBracketsSplitInTheFieldsCodePage) {
    const wxString value = Bytes("\x83\x5C(a");
    EXPECT_FALSE(CheckBalancedBrackets(value, "T", 932).empty());
    // In 1252 the 5C is a backslash of its own and escapes the parenthesis, so the same bytes
    // count as balanced.
    EXPECT_TRUE(CheckBalancedBrackets(value, "T", 1252).empty());
}

}  // namespace
