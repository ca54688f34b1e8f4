// The token value class: construction, positions and the trace dump.
#include <gtest/gtest.h>

#include "ZORPLexerVersion.h"
#include "ZORPToken.h"

// A default token differs from one built with an empty lexeme. Its end stays 0, where the other's
// end is one before its start. The index 0xFFFFFFFF is -1 as unsigned, which every token here that
// was not read from an iterator also reports.
TEST(ZORPToken, DefaultTokenIsEmpty) {
    ZORPToken t;
    EXPECT_EQ(t.GetType(), 0x80000u);
    EXPECT_EQ(t.GetLength(), 0u);
    EXPECT_EQ(t.GetStartPos(), 0u);
    EXPECT_EQ(t.GetEndPos(), 0u);
    EXPECT_EQ(t.GetIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(t.GetDumpString(), "EMPTY: '' - 0, 0 to 0");
}

TEST(ZORPToken, ConstructorsAndPositions) {
    ZORPToken a(ZORPToken::KEYWORD, "ADD", 8, 10);
    EXPECT_EQ(a.GetLexeme(), "ADD");
    EXPECT_EQ(a.GetStartPos(), 8u);
    EXPECT_EQ(a.GetEndPos(), 10u);
    EXPECT_EQ(a.GetIndex(), 0xFFFFFFFFu);

    ZORPToken b(ZORPToken::STRING, wxString("(ab)"));
    EXPECT_EQ(b.GetStartPos(), 0u);
    EXPECT_EQ(b.GetEndPos(), 3u);

    // An empty lexeme puts the end one before the start (unsigned).
    ZORPToken e(ZORPToken::UNKNOWN, std::string());
    EXPECT_EQ(e.GetEndPos(), 0xFFFFFFFFu);
    // Reset drops the given 5 to 9 and derives the range anew from the lexeme: start 0, end 0 + 0
    // - 1, which wraps to 0xFFFFFFFF.
    ZORPToken r(ZORPToken::UNKNOWN, "", 5, 9);
    r.Reset();
    EXPECT_EQ(r.GetStartPos(), 0u);
    EXPECT_EQ(r.GetEndPos(), 0xFFFFFFFFu);

    ZORPToken m(ZORPToken::INTEGER, "123", 10, 12);
    // RePos shifts both ends by a signed distance, 10 - 3 = 7 and 12 - 3 = 9, and leaves the
    // lexeme alone. The copy below is taken afterwards, so it must show the shifted start.
    m.RePos(-3);
    EXPECT_EQ(m.GetStartPos(), 7u);
    EXPECT_EQ(m.GetEndPos(), 9u);
    EXPECT_EQ(m.GetLexeme(), "123");

    ZORPToken copy(&m);
    EXPECT_EQ(copy.GetStartPos(), 7u);
    EXPECT_EQ(copy.GetLexeme(), "123");

    a.Clear();
    EXPECT_EQ(a.GetType(), static_cast<unsigned>(ZORPToken::EMPTY));
    EXPECT_EQ(a.GetLength(), 0u);
    EXPECT_EQ(a.GetEndPos(), 0u);
}

TEST(ZORPToken, BytesSurviveAsOneCharEach) {
    // The length 4 has to be passed: without it the string would stop at the NUL after "a".
    const std::string bytes("a\0\xAB\xFF", 4);
    ZORPToken t(ZORPToken::UNCLASSIFIED, bytes);
    EXPECT_EQ(t.GetLength(), 4u);
    const wxString s = t.GetLexeme();
    ASSERT_EQ(s.length(), 4u);
    EXPECT_EQ(static_cast<int>(s[2].GetValue()), 0xAB);
    EXPECT_EQ(ZORPLexBytes(s), bytes);
}

TEST(ZORPToken, DumpMakesWhiteSpaceVisibleOnlyForWhiteSpaceKinds) {
    EXPECT_EQ(ZORPToken(ZORPToken::NEWLINE, "\r\n", 10, 11).GetDumpString(), "NEWLINE: '\\r\\n' - 2, 10 to 11");
    EXPECT_EQ(ZORPToken(ZORPToken::BLANKSPACE, "\t ", 0, 1).GetDumpString(), "BLANKSPACE: '\\t ' - 2, 0 to 1");
    EXPECT_EQ(ZORPToken(ZORPToken::FORMFEED, "\f", 3, 3).GetDumpString(), "FORMFEED: '\\f' - 1, 3 to 3");
    // The tab stays a raw tab here, whereas the BLANKSPACE token above shows it as a backslash and
    // a t.
    EXPECT_EQ(ZORPToken(ZORPToken::COMMENT, "%a\tb", 0, 3).GetDumpString(), "COMMENT: '%a\tb' - 4, 0 to 3");
    // 0x202 has two bits set, so it matches no single kind and gets the fallback name.
    EXPECT_EQ(ZORPToken(0x202, "x", 0, 0).GetDumpString(), "???: 'x' - 1, 0 to 0");
    EXPECT_EQ(ZORPToken(ZORPToken::COMPOUND_NAME, "-a", 0, 1).GetDumpString(), "???: '-a' - 2, 0 to 1");
}

TEST(ZORPToken, LibraryVersion) { EXPECT_EQ(ZORPLexerVersion, "7.0.1"); }
