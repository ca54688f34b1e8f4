/*
 * Checks the mapping from numeric code pages to the lexer's encoding type and to an encoding name,
 * and the choice of the system code page. The table test feeds each number to both mappings. The
 * other test sets the ZORP_CODEPAGE variable and follows its value through the functions that
 * build on the system code page.
 */
#include "MBCSCodePage.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

TEST(MbcsCodePage, EncodingTypeAndName) {
    struct Row { long cp; long type; const char* name; };
    // Code pages without an entry of their own, such as 437 or 1200, come out as 8192 with
    // "ISO-8859-1", the same pair as 1252. The number 0 is treated likewise.
    const Row rows[] = {
        {1252, 8192, "ISO-8859-1"},   {1251, 16384, "Windows-1251"}, {437, 8192, "ISO-8859-1"},
        {28603, 16384, "ISO-8859-4"}, {28601, 16384, "CP-874"},     {65001, 0x40000, "UTF-8"},
        {1200, 8192, "ISO-8859-1"},   {932, 0x10000, "Shift_JIS"},  {936, 256, "GBK"},
        {949, 0x20000, "UHC"},        {950, 4, "Big5"},             {1361, 0x8000, "Johab"},
        {51932, 32, "EUC-JP"},        {51936, 16, "EUC-CN"},        {51949, 64, "EUC-KR"},
        {51950, 128, "EUC-TW"},       {54936, 512, "GB18030"},      {0, 8192, "ISO-8859-1"},
        {28591, 8192, "ISO-8859-1"},  {28592, 16384, "ISO-8859-2"}, {28600, 16384, "ISO-8859-10"},
        {28602, 16384, "ISO-8859-12"},{28604, 16384, "ISO-8859-14"},{28605, 16384, "ISO-8859-15"},
        {38598, 16384, "ISO-8859-8-I"},{20866, 16384, "KOI8-R"},    {21866, 16384, "KOI8-U"},
        {850, 8192, "CP-850"},        {866, 16384, "CP-866"},       {1258, 16384, "Windows-1258"},
        {28606, 8192, "ISO-8859-1"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CodePageToEncodingType(r.cp), r.type) << r.cp;
        EXPECT_EQ(CodePageToEncodingString(r.cp), wxString(r.name)) << r.cp;
    }
}

TEST(MbcsCodePage, SystemCodePageFollowsOverride) {
    {
        // Each override has its own block, so it ends before the next one begins.
        zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
        EXPECT_EQ(MBCS_GetSystemCodePage(), 932);
        EXPECT_TRUE(MBCS_IsMultiByteSystemCodePage());
        EXPECT_EQ(GetLexerEncodingTypeFromSystemCodePage(), 0x10000);
        EXPECT_EQ(GetXMLEncodingStringFromSystemCodePage(), "Shift_JIS");
    }
    {
        zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
        // UTF-8 has an encoding type of its own but does not count as a multi-byte system code
        // page, unlike 932 above.
        EXPECT_FALSE(MBCS_IsMultiByteSystemCodePage());
        EXPECT_EQ(GetLexerEncodingTypeFromSystemCodePage(), 0x40000);
    }
    {
        // A value that is no number leaves the locale in charge.
        zorptest::EnvOverride cp("ZORP_CODEPAGE", "sjis");
        const long cp2 = MBCS_GetSystemCodePage();
        // The result depends on the locale of the machine running the test, so any of these eight
        // is accepted.
        EXPECT_TRUE(cp2 == 1252 || cp2 == 65001 || cp2 == 932 || cp2 == 936 || cp2 == 950 ||
                    cp2 == 54936 || cp2 == 51949 || cp2 == 51932);
    }
}
