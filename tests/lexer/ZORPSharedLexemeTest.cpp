// Lexemes point into one shared copy of the text: tokens must keep their bytes
// when copied out of an iterator that is refilled or destroyed, byte strings
// handed out must stay put, and a fill larger than the estimate must grow.
#include <gtest/gtest.h>

#include "ZORPLexer.h"
#include "ZORPTokenIterator.h"

#include <thread>

TEST(ZORPSharedLexeme, TokensOutliveTheirIteratorAndItsRefill) {
    std::vector<ZORPToken> kept;
    ZORPToken moved;
    {
        ZORPTokenIterator it(ZORPLexText("SETVAR /Name (Dear \xAB" "x\xBB) 12"));
        ASSERT_EQ(7u, it.GetTokens().size());
        kept.assign(it.GetTokens().begin(), it.GetTokens().end());
        ZORPToken last = it[it.GetTokens().size() - 1];
        moved = std::move(last);
        it.SetString("other text entirely");
        ZORPTokenIterator copy(it);
        it.SetString("");
        EXPECT_EQ("other text entirely", copy.GetString());
        EXPECT_EQ("entirely", copy[4].GetLexeme());
    }
    EXPECT_EQ("SETVAR | /Name | (Dear \xAB" "x\xBB) | 12",
              kept[0].GetLexemeBytes() + " | " + kept[2].GetLexemeBytes() + " | " + kept[4].GetLexemeBytes() +
                  " | " + kept[6].GetLexemeBytes());
    EXPECT_EQ("12", moved.GetLexemeBytes());
    EXPECT_EQ(2u, moved.GetLength());
    EXPECT_EQ(24u, moved.GetStartPos());
}

TEST(ZORPSharedLexeme, ByteStringsStayPutAndMatchTheLexeme) {
    ZORPTokenIterator it(wxString("ADD 1 (a) ADD"));
    const std::string& first = it[0].GetLexemeBytes();
    const std::string& again = it[0].GetLexemeBytes();
    EXPECT_EQ(&first, &again);
    const ZORPToken copy = it[6];
    EXPECT_EQ("ADD", copy.GetLexemeBytes());
    EXPECT_EQ(copy.GetLexeme(), it[6].GetLexeme());
    // Asking for other lexemes does not move the first string.
    for (unsigned i = 0; i < it.GetTokens().size(); ++i) (void)it[i].GetLexemeBytes();
    EXPECT_EQ(&first, &it[0].GetLexemeBytes());
    // Equal lexemes are kept once.
    EXPECT_EQ(&first, &it[6].GetLexemeBytes());
    EXPECT_EQ("ADD", first);
    // An edited token gets its own bytes; the others keep theirs.
    it.Modify("SUB", 0);
    EXPECT_EQ("SUB", it[0].GetLexemeBytes());
    EXPECT_EQ("ADD", first);
    EXPECT_EQ("SUB 1 (a) ADD", it.GetString());
}

TEST(ZORPSharedLexeme, TokensShareATextAcrossThreads) {
    std::string job;
    while (job.size() < 20000) job += "SETVAR /x (a string) 12 ADD\n";
    ZORPTokenIterator it(ZORPLexText(job));
    const auto& tokens = it.GetTokens();
    std::vector<std::thread> threads;
    std::vector<std::string> rebuilt(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::vector<ZORPToken> mine(tokens.begin(), tokens.end());
            for (const ZORPToken& tok : mine) rebuilt[t] += tok.GetLexemeBytes();
        });
    }
    for (std::thread& th : threads) th.join();
    for (const std::string& r : rebuilt) EXPECT_TRUE(r == job);
}

TEST(ZORPSharedLexeme, FillBeyondTheEstimateGrows) {
    // A sparse start (long comments) then dense one-byte tokens: more tokens
    // than the leading sample predicts.
    std::string job;
    while (job.size() < 300 * 1024) job += "% a long comment line that makes one token only ......\n";
    const size_t sparse = job.size();
    while (job.size() < sparse + 600 * 1024) job += "{}";
    std::vector<ZORPToken> tokens;
    ZORPLexer lexer;
    ASSERT_TRUE(lexer.LexIt(tokens, job));
    size_t expectAt = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        ASSERT_EQ(expectAt, tokens[i].GetStartPos()) << i;
        ASSERT_EQ(i, tokens[i].GetIndex());
        expectAt = tokens[i].GetEndPos() + 1;
    }
    EXPECT_EQ(job.size(), expectAt);
    EXPECT_EQ("}", tokens.back().GetLexemeBytes());
    EXPECT_GT(tokens.size(), 600u * 1024);
}
