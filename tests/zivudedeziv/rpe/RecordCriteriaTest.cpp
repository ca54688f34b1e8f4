// GETFIELD, SETRCD and SETPCD read back and composed without a window.
#include "rpe/RecordCriteria.h"
#include "RpeFixture.h"

namespace {

// Checks that the operands in front of GETFIELD, SETRCD and SETPCD are parsed into a
// RecordCriteriaValues and can be written back as the same command. Read points the shared request
// at a keyword and parses into the shared v, which the tests inspect or hand to
// ComposeRecordCriteria. PointAt has to run before the parse, since it sets the text and cursor
// position. A refused command also leaves a message box record in the request.
class RecordCriteriaTest : public ::testing::Test {
protected:
    bool Read(const wxString& text, const wxString& keyword) {
        PointAt(r, text, keyword);
        return ReadRecordCriteria(r, keyword, v);
    }
    RecordingRequest r;
    RecordCriteriaValues v;
};

TEST_F(RecordCriteriaTest, ReadBack) {
    ASSERT_TRUE(Read("/VARX 3 2 /FN /KEY1 GETFIELD", "GETFIELD"));
    EXPECT_EQ(v.name, "/VARX");
    EXPECT_EQ(v.lineNumber, "3");
    EXPECT_EQ(v.first, "2");
    EXPECT_EQ(v.second, "/FN");
    EXPECT_TRUE(v.keyOffset);
    EXPECT_EQ(v.pcdKey, "/KEY1");

    // SETRCD takes name, pair, test and compare string, so 0 10 is the pair and /ne the test. The
    // compare string keeps its parentheses when read, and a bare word such as TOTAL stays bare.
    ASSERT_TRUE(Read("/K 0 10 /ne (abc) SETRCD", "SETRCD"));
    EXPECT_EQ(v.compare, "(abc)");
    EXPECT_EQ(v.test, "/ne");
    ASSERT_TRUE(Read("/K 0 10 /eq () SETRCD", "SETRCD"));
    EXPECT_EQ(v.compare, "()");
    ASSERT_TRUE(Read("/K 0 10 /eq TOTAL SETRCD", "SETRCD"));
    EXPECT_EQ(v.compare, "TOTAL");
    ASSERT_TRUE(Read("/K { a { b } c } SETRCD", "SETRCD"));
    EXPECT_TRUE(v.hasCondition);
    EXPECT_EQ(v.condition, "{ a { b } c }");
    EXPECT_EQ(v.name, "/K");

    // SETPCD puts a line number and a line count before the pair: 4 and 1, then 0 and 99. The x y
    // in front is no operand of the command and is kept as prefix, trailing blank included.
    ASSERT_TRUE(Read("x y /K 4 1 0 99 /eq /PREV SETPCD", "SETPCD"));
    EXPECT_TRUE(v.previous);
    EXPECT_EQ(v.lineNumber, "4");
    EXPECT_EQ(v.lineCount, "1");
    EXPECT_EQ(v.prefix, "x y ");
}

TEST_F(RecordCriteriaTest, MalformedCommandsAreRefused) {
    struct Case {
        const char* text;
        const char* keyword;
    } cases[] = {{"1 2 GETFIELD", "GETFIELD"},
                 {"/K 1 0 99 /eq (x) SETPCD", "SETPCD"},
                 {"/K 0 99 /eq SETRCD", "SETRCD"},
                 {"/K 0 (x) SETRCD", "SETRCD"}};
    for (const Case& c : cases) {
        // The request keeps its boxes from row to row, so they are cleared for the count to mean
        // one message per refusal.
        r.boxes.clear();
        EXPECT_FALSE(Read(c.text, c.keyword)) << c.text;
        EXPECT_EQ(r.boxes.size(), 1u) << c.text;
    }
}

TEST_F(RecordCriteriaTest, Composition) {
    struct Case {
        const char* keyword;
        const char* name;
        const char* compare;
        bool condition, key;
        const char* expected;
    } cases[] = {
        {"GETFIELD", "", "", false, false, "/VARNAME   1   0   99 GETFIELD"},
        {"GETFIELD", "NAME", "", false, true, "/VARNAME   1   0   99   /KEYNAME GETFIELD"},
        {"SETRCD", "", "", false, false, "/KEYNAME   0   99   /eq   (StringToCompare) SETRCD"},
        {"SETRCD", "K", "", true, false, "/K   { BACK } SETRCD"},
        {"SETPCD", "", "/PREV", false, false, "/KEYNAME   1   1   0   99   /eq   /PREV SETPCD"},
        {"SETRCD", "", "abc", false, false, "/KEYNAME   0   99   /eq   (abc) SETRCD"},
        {"SETRCD", "", "LABEL", false, false, "/KEYNAME   0   99   /eq   LABEL SETRCD"},
    };
    // Declares LABEL, so a compare entry of LABEL is written bare while the undeclared abc gets
    // parentheses.
    r.m_jobVariables.Add("var /LABEL stringtype");
    for (const Case& c : cases) {
        // The defaults are both the opening state and the base of the entry. An empty name falls
        // back to the default one, and K gains its slash.
        const RecordCriteriaValues opening = RecordCriteriaDefaults(c.keyword);
        RecordCriteriaValues entered = opening;
        entered.name = c.name;
        entered.compare = c.compare;
        entered.hasCondition = c.condition;
        EXPECT_EQ(ComposeRecordCriteria(r, c.keyword, entered, opening, c.key), c.expected) << c.expected;
    }
    // Read back, then written unchanged: the same operands.
    for (const char* text : {"/VARX   3   2   /FN   /KEY1 GETFIELD", "/K   0   10   /ne   (a b) SETRCD",
                             "p /K   4   1   0   99   /eq   /PREV SETPCD"}) {
        const wxString t = text;
        const wxString keyword = t.AfterLast(' ');
        ASSERT_TRUE(Read(t, keyword)) << text;
        EXPECT_EQ(ComposeRecordCriteria(r, keyword, v, v, v.keyOffset), t) << text;
    }
}

// A Shift_JIS compare string whose last character's trail byte is a
// backslash (83 5C) gets the escape the interpreter needs, else its ")"
// would be escaped; one read with its escape keeps it.
TEST_F(RecordCriteriaTest, ShiftJisCompareStrings) {
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    // Set directly, with no PointAt in this test, because PointAt would put the code page back to
    // 1252.
    r.m_codePage = 932;
    const RecordCriteriaValues opening = RecordCriteriaDefaults("SETRCD");
    RecordCriteriaValues entered = opening;
    for (const char* compare : {"\x83\x5C", "(\x83\x5C\x5C)"}) {
        SCOPED_TRACE(compare);
        entered.compare = Bytes(compare);
        EXPECT_EQ(ComposeRecordCriteria(r, "SETRCD", entered, opening, false),
                  Bytes("/KEYNAME   0   99   /eq   (\x83\x5C\x5C) SETRCD"));
    }
}

}  // namespace
