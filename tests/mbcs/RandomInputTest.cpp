// Random and hostile input for every scanner and the tokenizer: whatever the
// bytes, the characters cover the text exactly, in order, and nothing reads
// outside it (the tests run under AddressSanitizer).
#include "MBCSString.h"
#include "MBCSTokenizer.h"
#include "MbcsTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Each value needs a lexer, because CheckCover requires MBCS_LexText to return true. The walk test
// adds 8192, which has none, to its own copy of the list.
const long kEncodings[] = {4,          8,          16,         32,         64,    128,    256,     512,
                           0x8000,     0x10000,    0x20000,    0x40000,    0x40000004, 0x40000008,
                           0x40000100, 0x40000200, 0x40008000, 0x40010000};

// Bytes weighted towards lead and trail ranges, 5C, 2F, NUL and line ends.
std::string RandomBytes(std::mt19937& rng, size_t maxLength) {
    // These bytes are drawn in about three of ten cases. Uniform noise alone would seldom place
    // them next to each other, where escapes, truncated characters and line ends interact.
    static const unsigned char special[] = {0x5C, 0x2F, 0x00, 0x0A, 0x0D, 0x28, 0x29, 0x8E, 0x8F, 0x81, 0x30};
    std::uniform_int_distribution<size_t> length(0, maxLength);
    // The upper bounds are inclusive, hence the minus one for the last index of the table. A
    // length of zero is possible, so empty texts are covered as well.
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9), sp(0, sizeof(special) - 1);
    std::string s(length(rng), '\0');
    for (char& c : s) c = char(pick(rng) < 3 ? special[sp(rng)] : byte(rng));
    return s;
}

// Lexes the text with the mask -1, which keeps all tokens, and follows them with next, the first
// byte not yet covered. The function returns void because the ASSERT macros leave it with a plain
// return.
void CheckCover(long encoding, const std::string& bytes) {
    RawArrayOfMBCSTokens tokens;
    ASSERT_TRUE(MBCS_LexText(encoding, B(bytes), tokens, -1));
    long next = 0;
    for (size_t i = 0; i < tokens.GetCount(); ++i) {
        const MBCSToken& t = tokens[i];
        // A start beyond next would be a gap and a start before it an overlap.
        ASSERT_EQ(t.GetStartPos(), next);
        ASSERT_GE(t.GetEndPos(), t.GetStartPos());
        // End positions are inclusive, so a difference of 5 allows a character of six bytes.
        ASSERT_LE(t.GetEndPos() - t.GetStartPos(), 5);
        const std::string lexeme = S(t.GetLexeme());
        const std::string covered = bytes.substr(size_t(t.GetStartPos()), size_t(t.GetEndPos() - t.GetStartPos() + 1));
        // A token that covers a single NUL byte has an empty lexeme, so its text cannot be
        // compared with the byte it covers.
        if (covered == std::string(1, '\0'))
            ASSERT_TRUE(lexeme.empty());
        else
            ASSERT_EQ(lexeme, covered);
        // The top three bits of a type are marks and the rest is the kind: 0x20000004 is kind 4
        // with one mark. A value with a single bit set gives zero when ANDed with itself minus
        // one; zero passes that test too, so it is ruled out separately for the kind.
        const unsigned kind = t.GetType() & ~0xE0000000u;
        ASSERT_NE(kind, 0u);
        ASSERT_EQ(kind & (kind - 1), 0u) << "one kind only";
        // Unlike the kind, the marks may be zero, which the same bit test accepts.
        const unsigned marks = t.GetType() & 0xE0000000u;
        ASSERT_EQ(marks & (marks - 1), 0u) << "one mark at most";
        next = t.GetEndPos() + 1;
    }
    // Catches bytes left over after the last token. For an empty text there are no tokens and next
    // stays 0.
    ASSERT_EQ(next, long(bytes.size()));
}

}  // namespace

TEST(MbcsRandomInput, ScannersCoverEveryByte) {
    std::mt19937 rng(12345);
    for (long encoding : kEncodings) {
        for (int round = 0; round < 400; ++round) {
            const std::string bytes = RandomBytes(rng, 64);
            CheckCover(encoding, bytes);
            // A failed ASSERT leaves CheckCover alone, not this test, so the loop has to stop
            // itself before it repeats the failure for thousands of texts.
            if (HasFatalFailure()) return;
            // Every prefix: characters truncated at the end.
            if (round % 40 == 0)
                for (size_t n = 0; n <= bytes.size(); ++n) CheckCover(encoding, bytes.substr(0, n));
        }
    }
}

TEST(MbcsRandomInput, TokenizerOperationsStayInside) {
    std::mt19937 rng(777);
    for (long encoding : kEncodings) {
        for (int round = 0; round < 60; ++round) {
            // Every tenth text may reach 1200 bytes, so that the lookup from byte to character
            // also runs on longer texts.
            const std::string bytes = RandomBytes(rng, round % 10 == 0 ? 1200 : 48);
            MBCS_Tokenizer t(B(bytes), encoding, -1);
            const long chars = t.GetCharCount();
            // Asks for positions from two before the text to two after it. The answer may be -1 or
            // a valid character index, nothing else.
            for (long b = -2; b <= long(bytes.size()) + 2; ++b) {
                const long c = t.GetTokenIndex(b);
                ASSERT_GE(c, -1);
                ASSERT_LT(c, std::max(chars, 1L));
            }
            for (long c = -1; c <= chars; ++c) {
                const long s = t.GetBytePosition(c, false);
                // Mapping a character to its first byte and back must give the same character; an
                // index outside the text gives -1.
                if (c >= 0 && c < chars) ASSERT_EQ(t.GetTokenIndex(s), c);
                else ASSERT_EQ(s, -1);
            }
            // The result does not matter here; the call is made for the memory it reads.
            t.Is_PSF();
            const wxString psf = t.Get_PSF_String(true, true);
            // Text form and escape removal never grow the text.
            EXPECT_LE(t.Get_TWF_String().length(), bytes.size());
            EXPECT_LE(t.RemoveAllEscapeChars().length(), bytes.size());
            // The string form normally adds bytes, so it may fall short of the text form by eight
            // at most.
            EXPECT_GE(psf.length() + 8, t.Get_TWF_String().length());
            MBCStringTokenizer st(B(bytes), encoding, "\\/\n", round % 2 == 0);
            // The counter turns a tokenizer that stops advancing into a test failure instead of an
            // endless loop.
            long guard = 0;
            while (st.HasMoreTokens() && guard++ < 1000) st.GetNextToken();
            ASSERT_LT(guard, 1000);
        }
    }
}

TEST(MbcsRandomInput, DetectionOnNoiseAndLongTexts) {
    std::mt19937 rng(4242);
    MBCS_Tokenizer t;
    for (int round = 0; round < 200; ++round) {
        // One tokenizer serves all rounds, so anything left over from an earlier text would show
        // up here. The third result has to stay within 0 and 100.
        const wxArrayInt r = t.DetectCharEncodingType(B(RandomBytes(rng, 200)), 500, 100, 100);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_GE(r[1], 0);
        EXPECT_GE(r[2], 0);
        EXPECT_LE(r[2], 100);
    }
    // A long text: 2 MB of noise in one encoding, and the same with detection.
    const std::string big = RandomBytes(rng, 1) + std::string(2 * 1024 * 1024, '\x81');
    MBCS_Tokenizer sjis(B(big), 0x10000, -1);
    EXPECT_EQ(sjis.GetByteCount(), long(big.size()));
    MBCS_Tokenizer detected(B(big), 0x10000000, -1);
    EXPECT_EQ(detected.GetByteCount(), long(big.size()));
}

// A walk over the characters cuts them where the lexer does, from the start
// or from any line start, stops at the character holding a byte or after a
// number of characters, and finds the backslash-marked ones.
TEST(MbcsRandomInput, WalksCutCharactersAsTheLexerDoes) {
    std::mt19937 rng(4242);
    std::vector<long> encodings(std::begin(kEncodings), std::end(kEncodings));
    encodings.push_back(8192);  // no lexer: one byte, one character
    for (long encoding : encodings) {
        for (int round = 0; round < 100; ++round) {
            const wxString text = B(RandomBytes(rng, 80));
            const long n = long(text.length());
            RawArrayOfMBCSTokens tokens;
            // starts holds the first byte of each character, marked the position just after each
            // character with the 5C mark. These are the lexer's answers that the walks are
            // compared with.
            std::vector<long> starts, marked;
            if (MBCS_LexText(encoding, text, tokens, -1)) {
                for (const MBCSToken& t : tokens) {
                    starts.push_back(t.GetStartPos());
                    if (t.GetType() & MBCS_MARK_5C) marked.push_back(t.GetEndPos() + 1);
                }
            } else {
                for (long i = 0; i < n; ++i) starts.push_back(i);
            }
            SCOPED_TRACE(encoding);
            std::vector<long> ends;
            // An end of n walks the whole text: start finishes at n, and previous is the first
            // byte of the last character, or -1 when there is none.
            const MBCS_Walk all = MBCS_WalkChars(encoding, text, 0, n, -1, &ends);
            ASSERT_EQ(all.chars, long(starts.size()));
            ASSERT_EQ(all.start, n);
            ASSERT_EQ(all.previous, starts.empty() ? -1 : starts.back());
            ASSERT_EQ(ends, marked);
            // A limit of i characters must stop at the start of character i. A limit equal to the
            // character count stops at n.
            for (long i = 0; i <= long(starts.size()); ++i) {
                const MBCS_Walk counted = MBCS_WalkChars(encoding, text, 0, n, i);
                ASSERT_EQ(counted.chars, i);
                ASSERT_EQ(counted.start, i < long(starts.size()) ? starts[size_t(i)] : n);
            }
            for (long at = 0; at < n; ++at) {
                // The character holding `at`, reached from the start and from its line's start.
                const long index = long(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
                // Here the byte position is the end bound. If it falls inside a character, the
                // walk stops at that character's first byte, and chars counts the characters
                // before it.
                const MBCS_Walk walk = MBCS_WalkChars(encoding, text, 0, at);
                ASSERT_EQ(walk.start, starts[size_t(index)]);
                ASSERT_EQ(walk.chars, index);
                long line = at;
                while (line > 0 && text[size_t(line - 1)] != '\n') --line;
                // Starting at a line is valid only if the line start is also a character start. A
                // lexer that took a line feed as a trail byte would break this.
                ASSERT_TRUE(std::binary_search(starts.begin(), starts.end(), line));
                const MBCS_Walk fromLine = MBCS_WalkChars(encoding, text, line, at);
                ASSERT_EQ(fromLine.start, walk.start);
            }
        }
    }
}
