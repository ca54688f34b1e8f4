#include "MBCSTokenizer.h"
#include "MbcsTestUtil.h"

#include <gtest/gtest.h>

namespace {

wxArrayInt Detect(const std::string& bytes) {
    MBCS_Tokenizer t;
    return t.DetectCharEncodingType(B(bytes), 500, 100, 100);
}

// Whether every byte of the text forms a character of the encoding.
bool ValidUnder(const std::string& bytes, long encoding) {
    RawArrayOfMBCSTokens tokens;
    MBCS_LexText(encoding, B(bytes), tokens, 0x4000000);
    return tokens.IsEmpty();
}

const char kJapanese[] = "こんにちは、世界！\n今日はいい天気ですね。\r\n日本語のテキストです。";
const char kSimplified[] = "我们的产品质量很好，欢迎购买。\n中文测试文本";
const char kTraditional[] = "我們的產品品質很好，歡迎購買。\n中文測試文本";
const char kKorean[] = "안녕하세요. 오늘 날씨가 좋네요.\n한국어 텍스트입니다";

}  // namespace

TEST(MbcsDetection, RealTextsMadeWithIconv) {
    struct Case {
        const char* utf8;
        const char* charset;
        long expected;
    };
    const Case cases[] = {
        {kJapanese, "UTF-8", 0x40000},     {kJapanese, "SHIFT_JIS", 0x10000}, {kJapanese, "EUC-JP", 32},
        {"日本語", "UTF-8", 0x40000},       {"日本", "UTF-8", 0x40000},        {kSimplified, "UTF-8", 0x40000},
        {kKorean, "UTF-8", 0x40000},       {kTraditional, "BIG5", 4},         {"ﾃｽﾄ です", "SHIFT_JIS", 0x10000},
    };
    for (const Case& c : cases) {
        const std::string bytes = Iconv(c.utf8, c.charset);
        ASSERT_FALSE(bytes.empty()) << c.charset;
        const wxArrayInt r = Detect(bytes);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0], c.expected) << c.utf8 << " in " << c.charset;
        EXPECT_GT(r[1], 1);
        EXPECT_GE(r[2], 0);
        EXPECT_LE(r[2], 100);
    }
}

TEST(MbcsDetection, AmbiguousTextsGetAnEncodingTheyAreValidIn) {
    // GB2312-range Chinese and KS X 1001 Korean use the same byte ranges as
    // EUC-JP (tried earlier), and UHC's extended range lies inside Big5 with
    // extensions: byte ranges cannot tell them apart, the trial order does.
    const struct {
        const char* utf8;
        const char* charset;
    } cases[] = {{kSimplified, "GBK"},  {kSimplified, "GB18030"}, {kKorean, "EUC-KR"},
                 {kKorean, "CP949"},    {"똠방각하 똠얌꿍", "CP949"}, {"中文測試文本", "BIG5"}};
    for (const auto& c : cases) {
        const std::string bytes = Iconv(c.utf8, c.charset);
        ASSERT_FALSE(bytes.empty());
        const wxArrayInt r = Detect(bytes);
        EXPECT_NE(r[0], 8192) << c.charset;
        EXPECT_TRUE(ValidUnder(bytes, r[0])) << c.charset << " detected as " << r[0];
        EXPECT_LE(r[2], 100);
    }
}

TEST(MbcsDetection, SingleByteTexts) {
    wxArrayInt r = Detect("hello world\nsecond line\n");
    EXPECT_EQ(r[0], 8192);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], 0);
    r = Detect("");
    EXPECT_EQ(r[0], 8192);
    // One multi-byte character is not enough.
    r = Detect(Iconv("caf\xC3\xA9", "UTF-8"));
    EXPECT_EQ(r[0], 8192);
    EXPECT_LE(r[2], 100);
}

TEST(MbcsDetection, DetectingFillUsesTheDetectedEncoding) {
    const std::string sjis = Iconv(kJapanese, "SHIFT_JIS");
    MBCS_Tokenizer t(B(sjis), 0x10000000, -1);
    EXPECT_EQ(t.GetCharEncodingType(), 0x10000);
    MBCS_Tokenizer direct(B(sjis), 0x10000, -1);
    EXPECT_EQ(t.GetCharCount(), direct.GetCharCount());
    EXPECT_EQ(t.GetTokenIndex(5), direct.GetTokenIndex(5));

    // Detected single-byte text: the string form follows its arguments.
    MBCS_Tokenizer plain(B("a(b"), 0x10000000, -1);
    EXPECT_EQ(plain.GetCharEncodingType(), 8192);
    EXPECT_EQ(plain.GetCharCount(), 3);
    EXPECT_EQ(plain.Get_PSF_String(false, true), "a\\(b");
    EXPECT_EQ(plain.Get_PSF_String(false, false), "a(b");
}

TEST(MbcsDetection, LineLimitsAndDecisiveCount) {
    // Lines without multi-byte characters first, then one Shift-JIS line:
    // with a limit of 3 lines it is never reached.
    std::string text = "a\nb\nc\n" + Iconv("日本語です", "SHIFT_JIS");
    MBCS_Tokenizer t;
    EXPECT_EQ(t.DetectCharEncodingType(B(text), 3, 100, 100)[0], 8192);
    EXPECT_EQ(t.DetectCharEncodingType(B(text), 4, 100, 100)[0], 0x10000);
    // A hit on line 1 with one line after a hit ends there.
    std::string two = Iconv("日本語です\n", "UTF-8") + Iconv("日本語です", "SHIFT_JIS");
    const wxArrayInt r = t.DetectCharEncodingType(B(two), 500, 1, 100);
    EXPECT_EQ(r[0], 0x40000);
    EXPECT_EQ(r[1], 5);
}

TEST(MbcsDetection, TallyRules) {
    MBCS_EncodingMatchArray tally;
    wxArrayInt result;
    tally.GetTopEncodingMatchFound(result, 2);
    EXPECT_EQ(result[0], 8192);
    EXPECT_EQ(result[1], 0);
    EXPECT_EQ(result[2], 0);
    EXPECT_EQ(tally.AddEntry(0x10000, 3, 10), 3);
    EXPECT_EQ(tally.AddEntry(4, 3, 10), 3);
    EXPECT_EQ(tally.AddEntry(0x10000, 2, 4), 5);
    wxArrayInt entry;
    entry.Add(4);
    entry.Add(1);
    entry.Add(4);
    EXPECT_EQ(tally.AddEntry(entry), 4);
    tally.GetTopEncodingMatchFound(result, 2);
    EXPECT_EQ(result[0], 0x10000);
    EXPECT_EQ(result[1], 5);
    EXPECT_LE(result[2], 100);
    // Below the minimum count: single-byte, never a negative count.
    tally.GetTopEncodingMatchFound(result, 50);
    EXPECT_EQ(result[0], 8192);
    EXPECT_GE(result[1], 0);
    EXPECT_GE(result[2], 0);
    // An invalid encoding loses to a valid one with fewer characters.
    tally.MarkInvalid(0x10000);
    tally.GetTopEncodingMatchFound(result, 2);
    EXPECT_EQ(result[0], 4);
}
