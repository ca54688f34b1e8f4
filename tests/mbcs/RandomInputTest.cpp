// Random and hostile input for every scanner and the tokenizer: whatever the
// bytes, the characters cover the text exactly, in order, and nothing reads
// outside it (the tests run under AddressSanitizer).
#include "MBCSString.h"
#include "MBCSTokenizer.h"
#include "MbcsTestUtil.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const long kEncodings[] = {4,          8,          16,         32,         64,    128,    256,     512,
                           0x8000,     0x10000,    0x20000,    0x40000,    0x40000004, 0x40000008,
                           0x40000100, 0x40000200, 0x40008000, 0x40010000};

// Bytes weighted towards lead and trail ranges, 5C, 2F, NUL and line ends.
std::string RandomBytes(std::mt19937& rng, size_t maxLength) {
    static const unsigned char special[] = {0x5C, 0x2F, 0x00, 0x0A, 0x0D, 0x28, 0x29, 0x8E, 0x8F, 0x81, 0x30};
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9), sp(0, sizeof(special) - 1);
    std::string s(length(rng), '\0');
    for (char& c : s) c = char(pick(rng) < 3 ? special[sp(rng)] : byte(rng));
    return s;
}

void CheckCover(long encoding, const std::string& bytes) {
    RawArrayOfMBCSTokens tokens;
    ASSERT_TRUE(MBCS_LexText(encoding, B(bytes), tokens, -1));
    long next = 0;
    for (size_t i = 0; i < tokens.GetCount(); ++i) {
        const MBCSToken& t = tokens[i];
        ASSERT_EQ(t.GetStartPos(), next);
        ASSERT_GE(t.GetEndPos(), t.GetStartPos());
        ASSERT_LE(t.GetEndPos() - t.GetStartPos(), 5);
        const std::string lexeme = S(t.GetLexeme());
        const std::string covered = bytes.substr(size_t(t.GetStartPos()), size_t(t.GetEndPos() - t.GetStartPos() + 1));
        if (covered == std::string(1, '\0'))
            ASSERT_TRUE(lexeme.empty());
        else
            ASSERT_EQ(lexeme, covered);
        const unsigned kind = t.GetType() & ~0xE0000000u;
        ASSERT_NE(kind, 0u);
        ASSERT_EQ(kind & (kind - 1), 0u) << "one kind only";
        const unsigned marks = t.GetType() & 0xE0000000u;
        ASSERT_EQ(marks & (marks - 1), 0u) << "one mark at most";
        next = t.GetEndPos() + 1;
    }
    ASSERT_EQ(next, long(bytes.size()));
}

}  // namespace

TEST(MbcsRandomInput, ScannersCoverEveryByte) {
    std::mt19937 rng(12345);
    for (long encoding : kEncodings) {
        for (int round = 0; round < 400; ++round) {
            const std::string bytes = RandomBytes(rng, 64);
            CheckCover(encoding, bytes);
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
            const std::string bytes = RandomBytes(rng, round % 10 == 0 ? 1200 : 48);
            MBCS_Tokenizer t(B(bytes), encoding, -1);
            const long chars = t.GetCharCount();
            for (long b = -2; b <= long(bytes.size()) + 2; ++b) {
                const long c = t.GetTokenIndex(b);
                ASSERT_GE(c, -1);
                ASSERT_LT(c, std::max(chars, 1L));
            }
            for (long c = -1; c <= chars; ++c) {
                const long s = t.GetBytePosition(c, false);
                if (c >= 0 && c < chars) ASSERT_EQ(t.GetTokenIndex(s), c);
                else ASSERT_EQ(s, -1);
            }
            t.Is_PSF();
            const wxString psf = t.Get_PSF_String(true, true);
            // Text form and escape removal never grow the text.
            EXPECT_LE(t.Get_TWF_String().length(), bytes.size());
            EXPECT_LE(t.RemoveAllEscapeChars().length(), bytes.size());
            EXPECT_GE(psf.length() + 8, t.Get_TWF_String().length());
            MBCStringTokenizer st(B(bytes), encoding, "\\/\n", round % 2 == 0);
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
