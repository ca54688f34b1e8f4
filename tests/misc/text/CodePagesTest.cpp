/*
 * Checks the conversion between code page bytes and Unicode text, the wxString form that carries
 * raw bytes, and the lookup of the data directory. Bytes travel as one character per byte;
 * ZORPConvertToUnicode decodes them and ZORPConvertFromUnicode encodes text back into the same
 * form. These conversions report bad input or an unknown code page by returning false, while
 * ZORPBytesToText and ZORPTextToBytes put in replacement characters and still return a result. A
 * character that the target page lacks is not a failure; it becomes a question mark and sets a
 * flag.
 */
#include "text/ZORPByteString.h"
#include "text/ZORPCodePages.h"
#include "files/ZORPDataDir.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

namespace {

// The std::string is built from a C string and ends at the first NUL, so this helper can't be used
// for input with zero bytes.
wxString Bytes(const char* s) { return ZORPBytes(std::string(s)); }

TEST(CodePages, IconvNamesOfTheTable) {
    struct { long cp; const char* name; } cases[] = {
        {932, "CP932"}, {936, "GBK"}, {949, "CP949"}, {950, "BIG5"}, {1361, "JOHAB"},
        {51932, "EUC-JP"}, {51936, "EUC-CN"}, {51949, "EUC-KR"}, {51950, "EUC-TW"},
        {54936, "GB18030"}, {65001, "UTF-8"}, {1252, "CP1252"}, {1258, "CP1258"},
        {28591, "ISO-8859-1"}, {28605, "ISO-8859-15"}, {20866, "KOI8-R"}, {21866, "KOI8-U"},
        {437, "CP437"}, {850, "CP850"}, {874, "CP874"}, {1200, "UTF-16LE"}, {1201, "UTF-16BE"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(ZORPIconvName(c.cp), nullptr) << c.cp;
        EXPECT_STREQ(ZORPIconvName(c.cp), c.name) << c.cp;
    }
    // An unknown code page, 0 included, gives a null pointer and not a default name, so callers
    // must check before using it.
    EXPECT_EQ(ZORPIconvName(0), nullptr);
    EXPECT_EQ(ZORPIconvName(12345), nullptr);
}

TEST(CodePages, RoundTripsThroughUnicode) {
    // "日本" in Shift-JIS, GBK, Big5, EUC-KR ("한국"), UTF-8 and CP1252 "é€".
    struct { long cp; const char* bytes; const wchar_t* text; } cases[] = {
        {932, "\x93\xfa\x96\x7b", L"\u65e5\u672c"},
        {936, "\xc8\xd5\xb1\xbe", L"\u65e5\u672c"},
        {950, "\xa4\xe9\xa5\xbb", L"\u65e5\u672c"},
        {949, "\xc7\xd1\xb1\xb9", L"\ud55c\uad6d"},
        {65001, "\xe6\x97\xa5\xe6\x9c\xac", L"\u65e5\u672c"},
        {1252, "\xe9\x80", L"\u00e9\u20ac"},
        {54936, "\x81\x30\x81\x30", L"\u0080"},
    };
    for (const auto& c : cases) {
        wxString text;
        ASSERT_TRUE(ZORPConvertToUnicode(Bytes(c.bytes), c.cp, text)) << c.cp;
        EXPECT_EQ(text, wxString(c.text)) << c.cp;
        wxString back;
        // Starts as true so that the check below proves the call clears the flag itself.
        bool unmappable = true;
        ASSERT_TRUE(ZORPConvertFromUnicode(text, c.cp, back, &unmappable)) << c.cp;
        EXPECT_FALSE(unmappable);
        EXPECT_EQ(back, Bytes(c.bytes)) << c.cp;
    }
}

TEST(CodePages, InvalidAndTruncatedInputFail) {
    // Filled beforehand to show that a failed conversion empties the output and leaves no old text
    // behind.
    wxString text = "left over";
    EXPECT_FALSE(ZORPConvertToUnicode(Bytes("\xff\xff"), 65001, text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(ZORPConvertToUnicode(Bytes("a\x93"), 932, text));  // lead byte without trail
    EXPECT_FALSE(ZORPConvertToUnicode(Bytes("abc"), 4711, text));   // unknown code page
    // The lossy helper replaces instead of failing.
    EXPECT_EQ(ZORPBytesToText(Bytes("a\xff" "b"), 65001), wxString(L"a\ufffdb"));
    // A cut-off lead byte gives one U+FFFD. The literal above is split in two because "\xffb"
    // would be read as a single hex escape.
    EXPECT_EQ(ZORPBytesToText(Bytes("a\x93"), 932), wxString(L"a\ufffd"));
}

TEST(CodePages, UnmappableCharactersBecomeQuestionMarks) {
    wxString bytes;
    bool unmappable = false;
    ASSERT_TRUE(ZORPConvertFromUnicode(wxString(L"a\u65e5b\u20ac"), 1252, bytes, &unmappable));
    EXPECT_TRUE(unmappable);
    // U+65E5 has no place in 1252 and becomes '?', while the euro sign maps to 0x80.
    EXPECT_EQ(bytes, Bytes("a?b\x80"));
    // '?' takes two bytes in UTF-16.
    ASSERT_TRUE(ZORPConvertFromUnicode(wxString(L"\U0001F600"), 1200, bytes, &unmappable));
    // The flag is still true from the 1252 call, so this also shows that each of these calls sets
    // it anew.
    EXPECT_FALSE(unmappable);
    EXPECT_EQ(bytes.length(), 4u);  // a surrogate pair
    EXPECT_FALSE(ZORPConvertFromUnicode("x", 4711, bytes));
    // With an unknown page the helper falls back to one byte per character: U+00E9 fits and stays,
    // U+65E5 does not and becomes '?'.
    EXPECT_EQ(ZORPTextToBytes(wxString(L"\u00e9\u65e5"), 4711), wxString(L"\u00e9?"));
    EXPECT_EQ(ZORPTextToBytes(wxString(L"\u00e9\u65e5"), 932), Bytes("?\x93\xfa"));
}

TEST(CodePages, LongTextIsConvertedWhole) {
    // Many characters expanding 1 -> 3 bytes; the output buffer must grow, not overflow.
    wxString text(wxUniChar(0x65e5), 100000);
    wxString bytes;
    ASSERT_TRUE(ZORPConvertFromUnicode(text, 65001, bytes));
    // Three UTF-8 bytes for each of the 100000 characters.
    EXPECT_EQ(bytes.length(), 300000u);
    wxString back;
    ASSERT_TRUE(ZORPConvertToUnicode(bytes, 65001, back));
    EXPECT_EQ(back, text);
}

TEST(CodePages, ConvertBytesBetweenCodePages) {
    std::string out;
    ASSERT_TRUE(ZORPConvertBytes("\x93\xfa\x96\x7b", 932, 65001, out));
    EXPECT_EQ(out, "\xe6\x97\xa5\xe6\x9c\xac");
    // The missing character in 1252 still counts as success; only undecodable input or an unknown
    // page fails below.
    ASSERT_TRUE(ZORPConvertBytes("\xe6\x97\xa5x", 65001, 1252, out));
    EXPECT_EQ(out, "?x");
    EXPECT_FALSE(ZORPConvertBytes("\xff", 65001, 932, out));
    EXPECT_FALSE(ZORPConvertBytes("a", 65001, 4711, out));
}

TEST(ByteString, BytesSurviveEveryValueAndNul) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    wxString s = ZORPBytes(all);
    ASSERT_EQ(s.length(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(s[i].GetValue(), static_cast<wxUint32>(i));
    EXPECT_EQ(ZORPStdBytes(s), all);
    // Characters above 255 don't fit in a byte and become '?'.
    EXPECT_EQ(ZORPStdBytes(wxString(L"a\u65e5")), "a?");
}

TEST(DataDir, FollowsXdgDataHomeElseHome) {
    zorptest::TempDir dir;
    {
        // The trailing slash is removed, so callers add their own separator.
        zorptest::EnvOverride xdg("XDG_DATA_HOME", dir.Path() + "/data/");
        EXPECT_EQ(ZORPGetDataHome(), wxString(dir.Path() + "/data"));
    }
    {
        // A relative XDG_DATA_HOME is ignored, and the path falls back to .local/share below HOME.
        zorptest::EnvOverride xdg("XDG_DATA_HOME", "relative/path");
        zorptest::EnvOverride home("HOME", dir.Path());
        EXPECT_EQ(ZORPGetDataHome(), wxString(dir.Path() + "/.local/share"));
    }
    {
        zorptest::EnvOverride xdg("XDG_DATA_HOME");
        zorptest::EnvOverride home("HOME", dir.Path());
        EXPECT_EQ(ZORPGetDataHome(), wxString(dir.Path() + "/.local/share"));
    }
}

}  // namespace
