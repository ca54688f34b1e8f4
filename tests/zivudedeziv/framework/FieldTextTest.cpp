// The dialogs' byte strings and the Unicode text their controls show.
#include <gtest/gtest.h>

#include "framework/FieldText.h"
#include "TestUtil.h"

namespace {

wxString Bytes(const char* s) { return wxString::From8BitData(s); }

class FieldTextTest : public ::testing::Test {
protected:
    zorptest::EnvOverride codePage{"ZORP_CODEPAGE", "1252"};
};

struct RoundTrip {
    long codePage;
    const char* bytes;
    const wchar_t* shown;
};

TEST_F(FieldTextTest, ShownTextAndRoundTrips) {
    const RoundTrip cases[] = {
        {1252, "(Caf\xE9) SH", L"(Caf\u00E9) SH"},
        {1252, "\xABVAR1\xBB SH", L"\u00ABVAR1\u00BB SH"},
        // Inside a string 0xAB is the code page's own character.
        {1252, "(\xAB) SH", L"(\u00AB) SH"},
        // Shift-JIS: a trail byte 0xAB is part of its character, no guillemet.
        {932, "(\x83\xAB) SH", L"(\u039D) SH"},
        {932, "\xABVAR1\xBB SH", L"\u00ABVAR1\u00BB SH"},
        {932, "(\x83\x5C) SH", L"(\u30BD) SH"},
        {65001, "(\xE6\x97\xA5) \xABV\xBB", L"(\u65E5) \u00ABV\u00BB"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.bytes);
        const wxString shown = FieldBytesToText(Bytes(c.bytes), c.codePage);
        EXPECT_EQ(shown, wxString(c.shown));
        EXPECT_EQ(FieldTextToBytes(shown, c.codePage), Bytes(c.bytes));
    }
}

// Guillemet bytes inside strings and comments of Shift-JIS text are
// half-width katakana; bytes that do not decode survive the round trip.
TEST_F(FieldTextTest, StringsCommentsAndUndecodableBytesKeepTheirBytes) {
    const char* kept[][2] = {
        {"932", "(\xAB) % \xAB\n\xABV\xBB"},
        {"932", "(a\\) \xAB) x"},
        {"932", "\x83"},          // a lead byte cut off
        {"65001", "(\xAB\xFF) x"},  // no UTF-8
        {"1252", "(\x81\x8D) x"},   // unassigned in 1252
        {"1252", ""},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c[1]);
        const long cp = std::atol(c[0]);
        EXPECT_EQ(FieldTextToBytes(FieldBytesToText(Bytes(c[1]), cp), cp), Bytes(c[1]));
    }
    EXPECT_EQ(FieldBytesToText(Bytes("(\xAB) % \xAB\n\xAB"), 932), wxString(L"(\uFF6B) % \uFF6B\n\u00AB"));
}

// The interpreter reads a string byte by byte: a backslash trail byte (U+8868
// is 95 5C, U+30BD is 83 5C) needs an escape after it. A string read with its
// escapes and then added to holds characters with and without one: only
// those without get it, or a doubled escape takes the byte after it (here
// the closing parenthesis).
TEST_F(FieldTextTest, BackslashTrailBytesGetTheirEscapeOnce) {
    const char* forms[][2] = {
        {"(\x95\x5C)", "(\x95\x5C\x5C)"},
        {"(\x95\x5C\x5C)", "(\x95\x5C\x5C)"},
        {"(\x83\x5C\x95\x5C\x5C)", "(\x83\x5C\x5C\x95\x5C\x5C)"},
        {"(\x95\x5C\x5C\x83\x5C)", "(\x95\x5C\x5C\x83\x5C\x5C)"},
        {"\x83\x5C", "\x83\x5C\x5C"},
        {"(a\\) \x93\xFA", "(a\\) \x93\xFA"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f[0]);
        EXPECT_EQ(FieldBytesToStringForm(Bytes(f[0]), 932), Bytes(f[1]));
    }
    EXPECT_EQ(FieldBytesToStringForm(Bytes("(\x95\x5C)"), 1252), Bytes("(\x95\x5C)"));
    // A typed string in its parentheses is formed; the one read, unchanged, stays.
    EXPECT_EQ(TypedStringForm(Bytes(" (\x95\x5C) "), Bytes("(\x95\x5C)"), 932), Bytes(" (\x95\x5C) "));
    EXPECT_EQ(TypedStringForm(Bytes("(\x95\x5C)"), Bytes("(a)"), 932), Bytes("(\x95\x5C\x5C)"));
    EXPECT_EQ(TypedStringForm(Bytes("\x95\x5C"), Bytes("(a)"), 932), Bytes("\x95\x5C"));
}

TEST_F(FieldTextTest, TypedTextTheCodePageCannotHoldBecomesQuestionMarks) {
    EXPECT_EQ(FieldTextToBytes(wxString(L"a\u65E5b"), 1252), "a?b");
    EXPECT_EQ(FieldTextToBytes(wxString(L"\u00AB\u65E5\u00BB"), 932), Bytes("\xAB\x93\xFA\xBB"));
}

TEST_F(FieldTextTest, SystemCodePageIsTheDefault) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    EXPECT_EQ(FieldCodePage(0), 932);
    EXPECT_EQ(FieldCodePage(1252), 1252);
    EXPECT_EQ(FieldBytesToText(Bytes("\x93\xFA"), 0), wxString(L"\u65E5"));
}

TEST_F(FieldTextTest, ListDisplayUnderAMultiByteSystemCodePage) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"\xABV\xBB (\xABW\xBB) SH", "<<V>> (\xABW\xBB) SH"},
        {"\xABV\xBB SH % \xAB", "<<V>> SH % \xAB"},
        // One parenthesis only: every guillemet is spelled out.
        {"\xABV\xBB (", "<<V>> ("},
        // A trail byte 0xAB stays.
        {"\x83\xAB \xAB", "\x83\xAB <<"},
        {"(a % \xAB) \xAB", "(a % \xAB) \xAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToListDisplayText(Bytes(c.text)), Bytes(c.shown));
    }
    EXPECT_EQ(FromListDisplayText("<<V>> (<<W>>) % <<"), Bytes("\xABV\xBB (\xABW\xBB) % <<"));
}

TEST_F(FieldTextTest, ListDisplayIsUnchangedUnderASingleByteOrUtf8SystemCodePage) {
    for (const char* page : {"1252", "65001"}) {
        zorptest::EnvOverride cp("ZORP_CODEPAGE", page);
        EXPECT_EQ(ToListDisplayText(Bytes("\xABV\xBB")), Bytes("\xABV\xBB"));
        EXPECT_EQ(FromListDisplayText("<<V>>"), "<<V>>");
    }
}

}  // namespace
