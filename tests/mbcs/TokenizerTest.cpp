/*
 * Checks the tokenizer that maps between byte positions and characters and converts a text to and
 * from its escaped string form. Single-byte texts, double-byte and UTF-8 texts and masked token
 * lists each get their own positions test, since a byte may be a character, part of one, or belong
 * to no kept token. Tests that use the system encoding set ZORP_CODEPAGE before building a
 * tokenizer. The last test covers the plain delimiter tokenizer, which takes no encoding.
 */
#include "MBCSTokenizer.h"
#include "MbcsTestUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

TEST(MbcsTokenizer, EmptyText) {
    MBCS_Tokenizer t(wxString(), 0x10000, -1);
    EXPECT_EQ(t.GetCharCount(), 0);
    // The largest position is the byte count minus one, hence -1 for an empty text.
    EXPECT_EQ(t.GetMaxBytePosition(), -1);
    EXPECT_EQ(t.GetByteCount(), 0);
    EXPECT_TRUE(t.Is_PSF());
    EXPECT_TRUE(t.Get_PSF_String(true, true).empty());
    EXPECT_TRUE(t.Get_TWF_String().empty());
    EXPECT_TRUE(t.GetStringArray().empty());
    EXPECT_EQ(t.GetToken(0).GetType(), 0x8000000u);
    EXPECT_FALSE(t.HasMoreTokens());
    EXPECT_EQ(t.GetTokenIndex(0), -1);
}

TEST(MbcsTokenizer, SingleByteMode) {
    MBCS_Tokenizer t(B("ab(c"), 8192, -1);
    EXPECT_EQ(t.GetCharCount(), 4);
    EXPECT_EQ(t.GetBytePosition(2, false), 2);
    EXPECT_EQ(t.GetBytePosition(4, false), -1);
    // Byte 4 lies just after the text and maps to the last character, while character 4 above does
    // not exist and gives -1.
    EXPECT_EQ(t.GetTokenIndex(4), 3);
    EXPECT_EQ(t.GetTokenIndex(9), -1);
    MBCSToken b = t.GetToken(1);
    EXPECT_EQ(b.GetType(), 2u);
    EXPECT_EQ(b.GetLexeme(), "b");
    EXPECT_EQ(b.GetStartPos(), 1);
    EXPECT_EQ(b.GetEndPos(), 1);
    EXPECT_EQ(b.GetIndex(), 1);
    // A single-byte text goes into a string unchanged.
    EXPECT_EQ(t.Get_PSF_String(false, true), "ab(c");
    EXPECT_EQ(t.Get_TWF_String(), "ab(c");
    EXPECT_EQ(t.GetStringArray().size(), 4u);
    EXPECT_EQ(t.GetLastToken().GetLexeme(), "c");
    // Encodings without a lexer are single-byte too.
    MBCS_Tokenizer other(B("\xE9t\xE9"), 16384, -1);
    EXPECT_EQ(other.GetCharCount(), 3);
    EXPECT_EQ(other.GetMaxBytePosition(), 2);
}

TEST(MbcsTokenizer, ShiftJisPositionsAndStringForms) {
    MBCS_Tokenizer t(B("\x81\x5C" "A"), 0x10000, -1);
    EXPECT_EQ(t.GetCharCount(), 2);
    EXPECT_EQ(t.GetBytePosition(0, true), 1);
    EXPECT_EQ(t.GetBytePosition(1, false), 2);
    EXPECT_EQ(t.GetTokenIndex(1), 0);
    EXPECT_EQ(t.GetTokenIndex(2), 1);
    EXPECT_EQ(t.GetTokenIndex(3), 1);  // just after the text
    EXPECT_EQ(t.GetTokenIndex(-1), -1);
    EXPECT_FALSE(t.Is_PSF());
    // The character 81 5C ends in a backslash byte, so the string form puts another 5C after it.
    // With the first argument true a slash is added instead.
    EXPECT_EQ(S(t.Get_PSF_String(false, false)), "\x81\x5C\x5C" "A");
    // The cache follows the arguments.
    EXPECT_EQ(S(t.Get_PSF_String(true, false)), "\x81\x5C/A");
    EXPECT_EQ(S(t.Get_PSF_String(false, false)), "\x81\x5C\x5C" "A");

    t.SetString(B("\x81\x5C\x5C" "A"), 0x10000, -1);
    // The third byte is the 5C that the marked character needs, so the text is already in string
    // form.
    EXPECT_TRUE(t.Is_PSF());
    EXPECT_EQ(S(t.RemoveAllEscapeChars()), "\x81\x5C" "A");
    // Removing the escapes returns a new string; the tokenizer still holds its three characters.
    EXPECT_EQ(t.GetCharCount(), 3);

    // A marked character at the very end is not in string form.
    t.SetString(B("A\x81\x5C"), 0x10000, -1);
    EXPECT_FALSE(t.Is_PSF());
}

TEST(MbcsTokenizer, BackslashPairVariantTextForm) {
    MBCS_Tokenizer t(B("\x81\x5C\x5C" "A"), 0x40010000, -1);
    // This encoding takes 81 5C and the 5C after it as one character, where 0x10000 sees two. Text
    // form drops the added byte, and below a slash in the same place is dropped too.
    EXPECT_EQ(t.GetCharCount(), 2);
    EXPECT_EQ(S(t.Get_TWF_String()), "\x81\x5C" "A");
    EXPECT_EQ(S(t.RemoveAllEscapeChars()), "\x81\x5C" "A");
    t.SetString(B("\x81\x5C/B"), 0x40010000, -1);
    EXPECT_EQ(S(t.Get_TWF_String()), "\x81\x5C" "B");
}

TEST(MbcsTokenizer, ParenthesesEscapedOnce) {
    MBCS_Tokenizer t(B("(a\\)"), 0x10000, -1);
    // The closing parenthesis already has its backslash and does not get a second one. With the
    // last argument false, parentheses stay as they are.
    EXPECT_EQ(S(t.Get_PSF_String(false, true)), "\\(a\\)");
    EXPECT_EQ(S(t.Get_PSF_String(false, false)), "(a\\)");
}

TEST(MbcsTokenizer, SystemEncodingAndWalking) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    MBCS_Tokenizer t(B("\x82\xA0x"), 0x20000000, -1);
    // The tokenizer reports the encoding it found, not the 0x20000000 it was given. The default
    // constructor ends up with the same one.
    EXPECT_EQ(t.GetCharEncodingType(), 0x10000);
    MBCS_Tokenizer d;
    EXPECT_EQ(d.GetCharEncodingType(), 0x10000);
    EXPECT_TRUE(t.HasMoreTokens());
    EXPECT_EQ(S(t.GetNextToken().GetLexeme()), "\x82\xA0");
    EXPECT_EQ(t.GetNextToken().GetLexeme(), "x");
    EXPECT_FALSE(t.HasMoreTokens());
    EXPECT_EQ(t.GetNextToken().GetType(), 0x8000000u);
    // The last token is still available after the walk has run out.
    EXPECT_EQ(t.GetLastToken().GetLexeme(), "x");
    wxString text = B("\x82\xA0");
    MBCS_Tokenizer p(&text, 0x20000000, -1);
    EXPECT_EQ(p.GetCharCount(), 1);
}

TEST(MbcsTokenizer, MaskedTokensMapOnlyTheirBytes) {
    // The mask keeps the two double-byte characters, at bytes 1 to 2 and 5 to 6. Byte 3 is the
    // dropped b, so it maps to -1, and character 1 starts at byte 5.
    MBCS_Tokenizer t(B("a\x81\x40" "bc\x82\xA0"), 0x10000, 0x800);
    EXPECT_EQ(t.GetCharCount(), 2);
    EXPECT_EQ(t.GetTokenIndex(2), 0);
    EXPECT_EQ(t.GetTokenIndex(3), -1);
    EXPECT_EQ(t.GetTokenIndex(6), 1);
    EXPECT_EQ(t.GetBytePosition(1, false), 5);

    // Sparse characters over many blocks of the byte index.
    std::string text(1000, 'a');
    // Two bytes replace two bytes, so the length stays 1000 and the characters sit exactly at 300
    // and 900.
    text.replace(300, 2, "\x81\x40");
    text.replace(900, 2, "\x82\xA0");
    MBCS_Tokenizer sparse(B(text), 0x10000, 0x800);
    ASSERT_EQ(sparse.GetCharCount(), 2);
    EXPECT_EQ(sparse.GetTokenIndex(301), 0);
    EXPECT_EQ(sparse.GetTokenIndex(600), -1);
    EXPECT_EQ(sparse.GetTokenIndex(900), 1);
    EXPECT_EQ(sparse.GetTokenIndex(902), 1);  // just after the last character
    // Far behind the last kept character there is no answer, although the byte is inside the text.
    EXPECT_EQ(sparse.GetTokenIndex(999), -1);
}

TEST(MbcsTokenizer, PositionMappingRoundTripsOverUtf8) {
    std::string text;
    // Mixes lengths so that byte and character positions drift apart: indexes not divisible by 3
    // take three bytes, the others two when odd and one when even. That makes 600 + 100 + 50 = 750
    // bytes.
    for (int i = 0; i < 300; ++i) text += i % 3 ? "\xE6\x97\xA5" : (i % 2 ? "\xC3\xA9" : "z");
    MBCS_Tokenizer t(B(text), 0x40000, -1);
    long bytes = 0;
    for (long i = 0; i < t.GetCharCount(); ++i) {
        const long start = t.GetBytePosition(i, false);
        const long end = t.GetBytePosition(i, true);
        EXPECT_EQ(start, bytes);
        // All bytes of a character, not just the first, must map back to it.
        for (long b = start; b <= end; ++b) ASSERT_EQ(t.GetTokenIndex(b), i);
        bytes = end + 1;
    }
    EXPECT_EQ(bytes, long(text.size()));
    EXPECT_EQ(t.GetByteCount(), long(text.size()));
}

TEST(MyFastStringTokenizerTest, LinesAndDelimiters) {
    MyFastStringTokenizer lines(B("a\n\nb"), "\r\n", false);
    // The empty line between the two line feeds is skipped, leaving a and b.
    EXPECT_EQ(lines.CountTokens(), 2);
    EXPECT_EQ(lines.GetNextToken(), "a");
    EXPECT_EQ(lines.LookAheadNextToken(), "b");
    EXPECT_EQ(lines.GetNextToken(), "b");
    EXPECT_FALSE(lines.HasMoreTokens());

    MyFastStringTokenizer trailing(B("a\n\n"), "\r\n", false);
    EXPECT_EQ(trailing.GetNextToken(), "a");
    // Delimiters at the very end are different: after a there is one more token, and it is empty.
    ASSERT_TRUE(trailing.HasMoreTokens());
    EXPECT_EQ(trailing.GetNextToken(), "");
    EXPECT_FALSE(trailing.HasMoreTokens());

    MyFastStringTokenizer ret(B("a,b"), ",", true);
    EXPECT_EQ(ret.GetNextToken(), "a");
    EXPECT_EQ(ret.GetNextToken(), ",");
    EXPECT_EQ(ret.GetNextToken(), "b");
    EXPECT_FALSE(ret.HasMoreTokens());
    // Once all tokens are taken, no text is left to return.
    EXPECT_EQ(ret.GetString(), "");

    MyFastStringTokenizer none;
    EXPECT_FALSE(none.HasMoreTokens());
    EXPECT_EQ(none.GetNextToken(), "");
}
