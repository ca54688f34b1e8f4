/*
 * Checks how byte strings are split into characters under each supported multi-byte encoding. Text
 * goes in either through MBCS_LexText with an encoding number or through a lexer class, and comes
 * out as an array of tokens with type, position and index. The helpers turn that array into a
 * short string, so that one table can cover many byte forms. Further tests cover the type mask,
 * the reuse of a token array, agreement between both ways in, and scans running in parallel.
 */
#include "MBCSToken.h"
#include "MbcsTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Positions are byte offsets, and end is inclusive: a two-byte character at the start has 0 and 1.
struct Tok {
    unsigned type;
    long start, end;
};

// The default mask of -1 has all bits set and so keeps every token type.
std::vector<Tok> Lex(long encoding, const std::string& bytes, long mask = -1) {
    RawArrayOfMBCSTokens tokens;
    EXPECT_TRUE(MBCS_LexText(encoding, B(bytes), tokens, mask));
    std::vector<Tok> out;
    for (size_t i = 0; i < tokens.GetCount(); ++i) {
        // The index counts the tokens kept, not those scanned, so it runs from 0 without gaps
        // under a mask too.
        EXPECT_EQ(tokens[i].GetIndex(), long(i));
        out.push_back({tokens[i].GetType(), tokens[i].GetStartPos(), tokens[i].GetEndPos()});
    }
    return out;
}

std::string Describe(const std::vector<Tok>& toks) {
    std::string s;
    char buf[64];
    for (const Tok& t : toks) {
        // The type is printed in hex and the positions in decimal. Eight hex digits and two 64-bit
        // numbers with their signs fit into the 64 bytes.
        snprintf(buf, sizeof buf, "%x@%ld-%ld ", t.type, t.start, t.end);
        s += buf;
    }
    return s;
}

}  // namespace

// A byte that cannot start or complete a character becomes a token of type 4000000 on its own, and
// scanning resumes at the very next byte. Thus 8E B1 A1 A1 in EUC-TW gives a bad 8E, the pair B1
// A1 and a bad A1.
TEST(MbcsLexer, CharacterFormsPerEncoding) {
    struct Case {
        long encoding;
        std::string bytes;
        std::string expected;
    };
    // Token types are not always the encoding numbers: 0x10000 yields 800 and 0x40000 yields 4000.
    // Bit 20000000 marks a trail byte 5C. The variants with 0x40000000 in the encoding take a
    // following backslash or slash into the token and mark it with 40000000 or 80000000. Literals
    // are split before a letter such as A, since a hex escape would otherwise swallow it.
    const Case cases[] = {
        // Shift-JIS: trail 5C marked; x5C variant joins an escape.
        {0x10000, "\x81\x5C" "A", "20000800@0-1 1@2-2 "},
        {0x40010000, "\x81\x5C\x5C", "40000800@0-2 "},
        {0x40010000, "\x81\x5C/", "80000800@0-2 "},
        {0x40010000, "\x81\x5C" "A", "20000800@0-1 1@2-2 "},
        {0x10000, "\x81\n", "4000000@0-0 1@1-1 "},
        {0x10000, "\xB1", "1000@0-0 "},
        {0x10000, "\x80\xFD", "4000000@0-0 4000000@1-1 "},
        {0x10000, "\x81", "4000000@0-0 "},
        // GB18030 four-byte form and a broken one.
        {512, "\x81\x30\x81\x30", "200@0-3 "},
        {512, "\x81\x30" "A", "4000000@0-0 1@1-1 1@2-2 "},
        {0x40000200, "\x81\x5C\x5C", "40000200@0-2 "},
        // UTF-8: overlong, surrogate-free three-byte start, five-byte form.
        {0x40000, "\xC0\x80", "4000000@0-0 4000000@1-1 "},
        {0x40000, "\xE0\x80\x80", "4000000@0-0 4000000@1-1 4000000@2-2 "},
        {0x40000, "\xF8\x88\x80\x80\x80", "4000@0-4 "},
        {0x40000, "\xE6\x97\xA5", "4000@0-2 "},
        {0x40000, "\xE6\x97", "4000000@0-0 4000000@1-1 "},
        {0x40000, "\xFD\x80\x80\x80\x80\x80", "4000@0-5 "},
        // EUC-JP three forms; a lone 8F at the end.
        {32, "\x8F\xA1\xA1", "20@0-2 "},
        {32, "\x8E\xB1\xA4\xA2", "20@0-1 20@2-3 "},
        {32, "A\x8F", "1@0-0 4000000@1-1 "},
        // EUC-TW four-byte form.
        {128, "\x8E\xA2\xA1\xA1", "80@0-3 "},
        {128, "\x8E\xB1\xA1\xA1", "4000000@0-0 80@1-2 4000000@3-3 "},
        // Big5 / Big5 with extensions / GBK / UHC trail ranges.
        {4, "\xA4\x5C", "20000004@0-1 "},
        {4, "\x81\x40", "4000000@0-0 1@1-1 "},
        {8, "\x81\x80", "8@0-1 "},
        {0x40000008, "\xA4\x5C/", "80000008@0-2 "},
        {256, "\x81\x40\xFE\xFE", "100@0-1 100@2-3 "},
        {0x40000100, "\x95\x5C\x5C" "A", "40000100@0-2 1@3-3 "},
        {0x20000, "\x81\x5C", "4000000@0-0 1@1-1 "},
        {0x20000, "\x81\x61\xB0\xA1", "2000@0-1 2000@2-3 "},
        // Johab, both lead ranges, both escape forms.
        {0x8000, "\x88\x61\xD9\x31", "400@0-1 400@2-3 "},
        {0x40008000, "\x88\x5C\x5C\xD9\x5C/", "40000400@0-2 80000400@3-5 "},
        {0x8000, "\xD4\x41", "4000000@0-0 1@1-1 "},
        // EUC-CN and EUC-KR.
        {16, "\xD6\xD0", "10@0-1 "},
        {64, "\xC7\xD1\xA1", "40@0-1 4000000@2-2 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(Lex(c.encoding, c.bytes)), c.expected)
            << std::hex << "encoding " << c.encoding << " bytes " << Describe(Lex(c.encoding, c.bytes));
}

TEST(MbcsLexer, LexemesAndNulBytes) {
    RawArrayOfMBCSTokens tokens;
    // The length 5 is passed explicitly because the string would otherwise end at the NUL byte.
    SJIS_Lexer().LexIt(B(std::string("\x81\x40" "a\0b", 5)), tokens, -1);
    ASSERT_EQ(tokens.GetCount(), 4u);
    EXPECT_EQ(S(tokens[0].GetLexeme()), "\x81\x40");
    EXPECT_EQ(tokens[0].GetLen(), 2);
    // A NUL byte is a character with an empty lexeme but its own position.
    EXPECT_EQ(tokens[2].GetType(), 1u);
    EXPECT_TRUE(tokens[2].GetLexeme().empty());
    EXPECT_EQ(tokens[2].GetStartPos(), 3);
    EXPECT_EQ(tokens[3].GetStartPos(), 4);
}

TEST(MbcsLexer, MaskKeepsTruePositions) {
    // Only the bad bytes are kept. The a at 1 and the pair at 2-3 are skipped, yet they still
    // count towards the later positions 4 and 5.
    const auto toks = Lex(0x10000, "\x80" "a\x81\x40\xFD\x81", 0x4000000);
    EXPECT_EQ(Describe(toks), "4000000@0-0 4000000@4-4 4000000@5-5 ");
    const auto dbcs = Lex(0x10000, "a\x81\x40" "b\x82\xA0", 0x800);
    EXPECT_EQ(Describe(dbcs), "800@1-2 800@4-5 ");
}

// The UTF-8 lexer clears the array before filling it, even for empty input, whereas the ASCII
// lexer returns without touching what is there.
TEST(MbcsLexer, LexItReplacesContentsAndAsciiLexerLeavesThem) {
    RawArrayOfMBCSTokens tokens;
    tokens.Add(new MBCSToken(1, "x", 0, 0));
    ASCII8_Lexer().LexIt(B("abc"), tokens, -1);
    ASSERT_EQ(tokens.GetCount(), 1u);
    EXPECT_EQ(tokens[0].GetLexeme(), "x");
    UTF8_Lexer().LexIt(B("ab"), tokens, -1);
    EXPECT_EQ(tokens.GetCount(), 2u);
    UTF8_Lexer().LexIt(wxString(), tokens, -1);
    EXPECT_EQ(tokens.GetCount(), 0u);
}

TEST(MbcsLexer, EveryLexerClassUsesItsScanner) {
    struct Entry {
        std::unique_ptr<MBCS_Lexer> lexer;
        long encoding;
    };
    std::vector<Entry> lexers;
    lexers.push_back({std::make_unique<SJIS_Lexer>(), 0x10000});
    lexers.push_back({std::make_unique<SJIS_x5C_Lexer>(), 0x40010000});
    lexers.push_back({std::make_unique<BIG5_Lexer>(), 4});
    lexers.push_back({std::make_unique<BIG5_x5C_Lexer>(), 0x40000004});
    lexers.push_back({std::make_unique<BIG5_PLUS_Lexer>(), 8});
    lexers.push_back({std::make_unique<BIG5_PLUS_x5C_Lexer>(), 0x40000008});
    lexers.push_back({std::make_unique<EUC_CN_Lexer>(), 16});
    lexers.push_back({std::make_unique<EUC_JP_Lexer>(), 32});
    lexers.push_back({std::make_unique<EUC_KR_Lexer>(), 64});
    lexers.push_back({std::make_unique<EUC_TW_Lexer>(), 128});
    lexers.push_back({std::make_unique<GBK_Lexer>(), 256});
    lexers.push_back({std::make_unique<GBK_x5C_Lexer>(), 0x40000100});
    lexers.push_back({std::make_unique<GB18030_Lexer>(), 512});
    lexers.push_back({std::make_unique<GB18030_x5C_Lexer>(), 0x40000200});
    lexers.push_back({std::make_unique<JOHAB_Lexer>(), 0x8000});
    lexers.push_back({std::make_unique<JOHAB_x5C_Lexer>(), 0x40008000});
    lexers.push_back({std::make_unique<UHC_Lexer>(), 0x20000});
    lexers.push_back({std::make_unique<UTF8_Lexer>(), 0x40000});
    // The bytes mix lead and trail forms of several encodings. No expected tokens are listed, as
    // the test only requires both ways in to agree.
    const wxString text = B("\x88\x5C\x5C\xA1\xA1\x8E\xA2\xA1\xA1\xE6\x97\xA5\x81\x30\x81\x30\xB1/\\");
    for (auto& e : lexers) {
        RawArrayOfMBCSTokens viaClass, viaValue;
        e.lexer->LexIt(text, viaClass, -1);
        MBCS_LexText(e.encoding, text, viaValue, -1);
        // Equal counts must hold before the loop below may index both arrays with one counter.
        ASSERT_EQ(viaClass.GetCount(), viaValue.GetCount()) << std::hex << e.encoding;
        for (size_t i = 0; i < viaClass.GetCount(); ++i) {
            EXPECT_EQ(viaClass[i].GetType(), viaValue[i].GetType());
            EXPECT_EQ(viaClass[i].GetEndPos(), viaValue[i].GetEndPos());
        }
    }
    EXPECT_FALSE(MBCS_IsLexerEncoding(8192));
    EXPECT_FALSE(MBCS_IsLexerEncoding(0x40000040));  // EUC-KR has no backslash-pair variant
    EXPECT_EQ(MBCSScanVersion, "7.0");
}

// A token built from type and text starts at 0 and ends at its length minus 1. RePos moves both
// ends, so "ab" at 5 ends at 6, and Reset goes back to 0. Without an explicit index a token
// reports -1.
TEST(MbcsLexer, TokenConstructionAndPositions) {
    MBCSToken empty;
    EXPECT_EQ(empty.GetType(), 0x8000000u);
    EXPECT_EQ(empty.GetStartPos(), -1);
    EXPECT_EQ(empty.GetEndPos(), -1);
    EXPECT_EQ(empty.GetIndex(), -1);
    MBCSToken t(0x800, "ab");
    EXPECT_EQ(t.GetStartPos(), 0);
    EXPECT_EQ(t.GetEndPos(), 1);
    t.RePos(5);
    EXPECT_EQ(t.GetStartPos(), 5);
    EXPECT_EQ(t.GetEndPos(), 6);
    t.Reset();
    EXPECT_EQ(t.GetStartPos(), 0);
    MBCSToken u(1, B("x"), 3, 3, 7);
    MBCSToken copy(u);
    EXPECT_EQ(copy.GetIndex(), 7);
    EXPECT_EQ(MBCSToken(1, B("x"), 3, 3).GetIndex(), -1);
}

TEST(MbcsLexer, ScansOfOneEncodingFromSeveralThreads) {
    std::string big;
    for (int i = 0; i < 2000; ++i) big += "\x82\xA0" "a\x81\x5C";
    const wxString text = B(big);
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes to a slot of its own and the storage
    // never moves.
    std::vector<size_t> counts(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread fills its own array; only the input text is shared, and it is const.
            RawArrayOfMBCSTokens tokens;
            for (int k = 0; k < 5; ++k) SJIS_Lexer().LexIt(text, tokens, -1);
            counts[size_t(t)] = tokens.GetCount();
        });
    for (auto& th : threads) th.join();
    // Each of the 2000 repeats holds three characters, 82 A0, a and 81 5C, which makes 6000. Five
    // scans into one array do not add up, because each replaces the last.
    for (size_t c : counts) EXPECT_EQ(c, 6000u);
}
