// The iterator's packed tokens: edits of every kind against a plain model,
// positions and lengths past 16 and 24 bits, and type values that are no
// single kind bit.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "ZORPTokenIterator.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct ModelToken {
    unsigned int type;
    std::string lexeme;
};

// Every token where a text of the model's lexemes puts it, with the model's
// type and lexeme; the text rebuilt is that text.
void ExpectMatchesModel(ZORPTokenIterator& it, const std::vector<ModelToken>& model) {
    ASSERT_EQ(it.GetTokenCount(), model.size());
    std::string text;
    unsigned int pos = 0;
    size_t i = 0;
    for (const auto& t : it.GetTokens()) {
        SCOPED_TRACE(i);
        const ModelToken& m = model[i];
        const bool nul = m.type == ZORPToken::NUL_BYTE && m.lexeme.empty();
        const unsigned int extent = nul ? 1u : unsigned(m.lexeme.size());
        EXPECT_EQ(t.GetType(), m.type);
        EXPECT_EQ(t.GetLexemeBytes(), m.lexeme);
        EXPECT_EQ(t.GetStartPos(), pos);
        EXPECT_EQ(t.GetEndPos(), pos + extent - 1u);
        EXPECT_EQ(t.GetIndex(), i);
        text += nul ? std::string(1, '\0') : m.lexeme;
        pos += extent;
        ++i;
    }
    EXPECT_TRUE(ZORPLexBytes(it.GetString()) == text);
}

}  // namespace

// Random runs of Add, Insert, Replace, Modify and Remove, with the text rebuilt
// now and then (after which the tokens lie in the new text), match a plain
// list of tokens; tokens copied out before the edits keep their lexemes.
TEST(ZORPTokenStore, EditsOfEveryKindMatchAPlainModel) {
    const std::string source = "SETVAR /x (a string) 12 ADD\n\0<41> 1.5 %c\n"s;
    const char* lexemes[] = {"A", "12.5", "", "(long string here)", "x", "/lit"};
    const unsigned int types[] = {ZORPToken::KEYWORD, ZORPToken::FLOAT, ZORPToken::NUL_BYTE, ZORPToken::STRING,
                                  ZORPToken::UNKNOWN, ZORPToken::LITERAL};
    zorptest::SeededRandom next(7);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ZORPTokenIterator it(ZORPLexText(source));
        std::vector<ModelToken> model;
        for (const auto& t : it.GetTokens()) model.push_back({t.GetType(), t.GetLexemeBytes()});
        const std::vector<ZORPToken> before(it.GetTokens().begin(), it.GetTokens().end());
        for (int k = 0; k < 60; ++k) {
            const unsigned pick = next(6);
            const ModelToken m{types[pick], lexemes[pick]};
            const unsigned count = unsigned(model.size());
            switch (next(6)) {
                case 0: {
                    ZORPToken t(m.type, m.lexeme);
                    it.Add(t);
                    model.push_back(m);
                    break;
                }
                case 1: {
                    const unsigned i = next(count + 1);
                    ZORPToken t(m.type, m.lexeme);
                    it.Insert(t, i);
                    model.insert(model.begin() + i, m);
                    break;
                }
                case 2:
                    if (count) {
                        const unsigned i = next(count);
                        ZORPToken t(m.type, m.lexeme);
                        it.Replace(t, i);
                        model[i] = m;
                    }
                    break;
                case 3:
                    if (count) {
                        const unsigned i = next(count);
                        it.Modify(ZORPLexText(m.lexeme), i);
                        model[i].lexeme = m.lexeme;
                    }
                    break;
                case 4:
                    if (count) {
                        const unsigned i = next(count);
                        it.Remove(i);
                        model.erase(model.begin() + i);
                    }
                    break;
                default:
                    (void)it.GetString();
                    break;
            }
        }
        ExpectMatchesModel(it, model);
        // Once more after the rebuilt text took the tokens over.
        if (!model.empty()) {
            it.Modify("Z", 0);
            model[0].lexeme = "Z";
        }
        ExpectMatchesModel(it, model);
        std::string kept;
        for (const ZORPToken& t : before) kept += t.GetLexemeBytes();
        EXPECT_EQ(kept, "SETVAR /x (a string) 12 ADD\n<41> 1.5 %c\n");
    }
}

// Positions and lengths past 16 and 24 bits: a text of 17 MB whose one comment
// is longer than 16 MB, then edits before it that move what follows.
TEST(ZORPTokenStore, PositionsAndLengthsBeyondTwentyFourBits) {
    const size_t longComment = (size_t(1) << 24) + 70000;
    std::string source = "SH ";
    source += '%';
    source.append(longComment - 1, 'c');
    source += "\n(tail) SH";
    ZORPTokenIterator it(ZORPLexText(source));
    ASSERT_EQ(it.GetTokenCount(), 7u);
    EXPECT_EQ(it[2].GetType(), unsigned(ZORPToken::COMMENT));
    EXPECT_EQ(it[2].GetLength(), longComment);
    EXPECT_EQ(it[2].GetEndPos(), 3u + longComment - 1u);
    const unsigned tail = unsigned(3 + longComment + 1);
    EXPECT_EQ(it[4].GetStartPos(), tail);
    EXPECT_EQ(it[4].GetLexeme(), "(tail)");
    EXPECT_EQ(it.GetTokenIndex(tail + 2), 4);
    EXPECT_EQ(it.GetTokenIndex(1u << 24), 2);

    it.Modify("SHOWTEXT", 0);
    EXPECT_EQ(it[4].GetStartPos(), tail + 6);
    EXPECT_EQ(it[2].GetLexemeBytes().size(), longComment);
    it.Remove(1);
    EXPECT_EQ(it[3].GetStartPos(), tail + 5);
    EXPECT_EQ(it.GetTokenIndex(tail + 5), 3);
    EXPECT_EQ(it.GetMaxPosition(), unsigned(source.size() + 5 - 1));
    const std::string rebuilt = ZORPLexBytes(it.GetString());
    EXPECT_EQ(rebuilt.size(), source.size() + 5);
    EXPECT_EQ(rebuilt.substr(0, 9), "SHOWTEXT%");
    EXPECT_EQ(rebuilt.substr(rebuilt.size() - 10), "\n(tail) SH");
}

// Callers may give tokens any type value: it comes back as it was given.
TEST(ZORPTokenStore, TypeValuesThatAreNoSingleKindKeepTheirValue) {
    ZORPTokenIterator it;
    const unsigned int values[] = {0u, ZORPToken::STRING | ZORPToken::COMMENT, 0x1000000u, ZORPToken::KEYWORD,
                                   0xFFFFFFFFu};
    for (unsigned int v : values) {
        ZORPToken t(v, "ab");
        it.Add(t);
    }
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(it[i].GetType(), values[i]);
        EXPECT_EQ(it[i].GetStartPos(), 2 * i);
    }
    EXPECT_EQ(it.GetCount(ZORPToken::STRING), 2);
}

// Starts are packed per block of 64 tokens: tokens longer than 64 kB at a
// block's first, second, last and middle token, and in two blocks in a row,
// leave every token where the text has it, before any edit and once an edit's
// rebuilt text has taken the tokens over.
TEST(ZORPTokenStore, TokensAroundOnesLongerThanSixtyFourKilobytesKeepTheirPlaces) {
    const std::string longString = "(" + std::string(70000, 'x') + ")";
    const std::vector<size_t> longAt = {0, 1, 63, 64, 100, 127, 128, 191, 250};
    std::string source;
    std::vector<std::string> lexemes;
    for (size_t k = 0; k < 300; ++k) {
        const bool isLong = std::find(longAt.begin(), longAt.end(), k) != longAt.end();
        lexemes.push_back(isLong ? longString : "A" + std::to_string(k));
        lexemes.push_back(" ");
    }
    for (const std::string& l : lexemes) source += l;

    auto expectInPlace = [](ZORPTokenIterator& it, const std::vector<std::string>& want) {
        ASSERT_EQ(it.GetTokenCount(), want.size());
        unsigned int pos = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(it[i].GetStartPos(), pos);
            EXPECT_EQ(it[i].GetEndPos(), pos + unsigned(want[i].size()) - 1u);
            EXPECT_EQ(it[i].GetLexemeBytes(), want[i]);
            EXPECT_EQ(it.GetTokenIndex(pos), int(i));
            pos += unsigned(want[i].size());
        }
    };
    ZORPTokenIterator it(ZORPLexText(source));
    expectInPlace(it, lexemes);

    it.Modify("SHOW", 2);
    lexemes[2] = "SHOW";
    (void)it.GetString();
    expectInPlace(it, lexemes);
}
