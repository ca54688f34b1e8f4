// The two drivers: the lexer (every token, NUL bytes included) and the
// forward tokenizer (masked, up to the first NUL byte).
#include <gtest/gtest.h>

#include "LexTestUtil.h"
#include "ZORPTokenizer.h"

#include <thread>

using lextest::Describe;

TEST(ZORPLexer, FillsIndexedTokensAndReplacesPreviousOnes) {
    std::vector<ZORPToken> tokens;
    ZORPLexer lexer;
    int marker = 0;
    // Empty text counts as success and yields no tokens; the pointer passed along comes back
    // unchanged from GetCallback.
    EXPECT_TRUE(lexer.LexIt(tokens, std::string(), &marker));
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(lexer.GetCallback(), &marker);

    EXPECT_TRUE(lexer.LexIt(tokens, wxString("SETVAR (x) 12")));
    // The second call replaces the first call's tokens instead of appending, so indexes start at 0
    // again.
    EXPECT_TRUE(lexer.LexIt(tokens, wxString("ADD 1")));
    EXPECT_EQ(Describe(tokens), "KEYWORD ADD 0-2 | BLANKSPACE   3-3 | INTEGER 1 4-4");
    for (size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].GetIndex(), i);
}

TEST(ZORPLexer, NulBytesGetTokensOfTheirOwn) {
    std::vector<ZORPToken> tokens;
    ZORPLexer lexer;
    // The wxString overload keeps embedded NUL bytes too.
    EXPECT_TRUE(lexer.LexIt(tokens, ZORPLexText(std::string("(a\0b)", 5))));
    // The NUL cuts the open string short at "(a", and scanning then starts afresh, which leaves
    // the ")" with no string to close. The NUL's lexeme is empty, hence the two spaces after
    // NUL_BYTE.
    EXPECT_EQ(Describe(tokens), "BROKEN_STRING (a 0-1 | NUL_BYTE  2-2 | UNKNOWN b 3-3 | UNCLASSIFIED ) 4-4");
    for (size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i].GetIndex(), i);
}

TEST(ZORPLexer, ScansOnSeveralThreadsAtOnce) {
    std::string text;
    // The literal is split after \xAB because the "a" that follows would otherwise be read as
    // another hex digit of the escape.
    for (int i = 0; i < 300; ++i) text += "SETVAR /x (a(b)c) 12.5 %c\n<41 42> \xAB" "a\xBB'*'b ";
    const std::string expected = Describe(lextest::Lex(text));
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    // The results are sized before any thread starts, so each thread writes only its own element.
    // t is captured by value because the loop goes on changing it.
    for (size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([&, t] {
            std::vector<ZORPToken> tokens;
            ZORPLexer lexer;
            lexer.LexIt(tokens, text);
            results[t] = Describe(tokens);
        });
    }
    // The results may be read only after every thread has been joined.
    for (std::thread& th : threads) th.join();
    for (const std::string& r : results) EXPECT_TRUE(r == expected);
}

TEST(ZORPTokenizer, KeepsMaskedTokensWithTextPositions) {
    // The mask drops the blanks and the "1", but positions still count in the whole text: SETVAR
    // starts at 6, not 3.
    ZORPTokenizer tz(wxString("ADD 1 SETVAR"), ZORPToken::KEYWORD);
    ASSERT_EQ(tz.CountTokens(), 2);
    ZORPToken a = tz.GetNextToken();
    ZORPToken b = tz.GetNextToken();
    EXPECT_EQ(a.GetLexeme(), "ADD");
    EXPECT_EQ(a.GetStartPos(), 0u);
    EXPECT_EQ(a.GetEndPos(), 2u);
    EXPECT_EQ(b.GetLexeme(), "SETVAR");
    EXPECT_EQ(b.GetStartPos(), 6u);
    EXPECT_EQ(b.GetEndPos(), 11u);
    EXPECT_EQ(a.GetIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(b.GetIndex(), 0xFFFFFFFFu);
    EXPECT_FALSE(tz.HasMoreTokens());
    // Past the end: an EMPTY token, not a crash.
    EXPECT_EQ(tz.GetNextToken().GetType(), static_cast<unsigned>(ZORPToken::EMPTY));
}

TEST(ZORPTokenizer, StopsAtTheFirstNulAndRefills) {
    ZORPTokenizer tz(ZORPLexText(std::string("ADD\0SETVAR", 10)));
    ASSERT_EQ(tz.CountTokens(), 1);
    EXPECT_EQ(tz.GetNextToken().GetLexeme(), "ADD");

    // The tokenizer treats the NUL as the end of its text, so the string is OPEN_STRING here,
    // where the lexer reports BROKEN_STRING.
    ZORPTokenizer unterminated(ZORPLexText(std::string("(abc\0def)", 9)));
    ASSERT_EQ(unterminated.CountTokens(), 1);
    EXPECT_EQ(unterminated.GetNextToken().GetType(), static_cast<unsigned>(ZORPToken::OPEN_STRING));

    EXPECT_TRUE(tz.SetString("x y", ZORPToken::UNKNOWN));
    EXPECT_EQ(tz.CountTokens(), 2);
    EXPECT_TRUE(tz.HasMoreTokens());
    EXPECT_EQ(tz.GetTypeMask(), static_cast<int>(ZORPToken::UNKNOWN));
}

TEST(ZORPTokenizer, CopiesAreDeepAndIndependent) {
    ZORPTokenizer a(wxString("ADD 1 2"), ZORPToken::INTEGER);
    // One token is read before copying to show that a copy takes over the read position.
    // CountTokens stays at 2 because it counts the kept tokens, not those left to read.
    a.GetNextToken();
    ZORPTokenizer b(a);
    EXPECT_EQ(b.CountTokens(), 2);
    EXPECT_EQ(b.GetNextToken().GetLexeme(), "2");
    ZORPTokenizer c;
    c = a;
    // Refilling the source after the assignment must leave the copy's tokens and position alone.
    a.SetString("SETVAR");
    EXPECT_EQ(c.CountTokens(), 2);
    EXPECT_EQ(c.GetNextToken().GetLexeme(), "2");
    EXPECT_FALSE(c.HasMoreTokens());
}
