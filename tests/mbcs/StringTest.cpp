/*
 * Checks the string helpers that work on arrays of characters, where one element holds all bytes
 * of one character, and those that cut a plain string first. Comparing whole elements is what
 * keeps a trail byte 5C from matching a backslash. The plain string versions depend on the system
 * code page, so their test sets it before the first call. The last test covers splitting at
 * delimiters, with and without returning the delimiters.
 */
#include "MBCSString.h"
#include "MbcsTestUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

namespace {

// Entries end at their first NUL, so a character holding a NUL byte cannot be built this way.
wxArrayString Chars(std::initializer_list<const char*> list) {
    wxArrayString a;
    for (const char* s : list) a.Add(B(s));
    return a;
}

// The separator shows where one element ends, so two characters cannot be confused with one
// element of two bytes.
std::string Join(const wxArrayString& a, const char* sep = "|") {
    std::string s;
    for (size_t i = 0; i < a.size(); ++i) s += (i ? sep : "") + S(a[i]);
    return s;
}

}  // namespace

TEST(MbcsString, IndexesOverCharacters) {
    MBCS_Tokenizer t(B("\x81\x40" "A"), 0x10000, -1);
    const wxArrayString chars = t.GetStringArray();
    EXPECT_EQ(MBCS_StringGetByteIndex(chars, 0), 0);
    // With true the last byte of the character is returned: 81 40 covers bytes 0 and 1, so A
    // starts at byte 2.
    EXPECT_EQ(MBCS_StringGetByteIndex(chars, 0, true), 1);
    EXPECT_EQ(MBCS_StringGetByteIndex(chars, 1), 2);
    EXPECT_EQ(MBCS_StringGetByteIndex(chars, 2), -1);
    EXPECT_EQ(MBCS_StringGetByteIndex(chars, -1), -1);
    // Byte 1 is the trail byte of character 0. Byte 3 lies just after the text and gives -1,
    // unlike GetTokenIndex of the tokenizer, which answers with the last character there.
    EXPECT_EQ(MBCS_StringGetCharIndex(chars, 1), 0);
    EXPECT_EQ(MBCS_StringGetCharIndex(chars, 2), 1);
    EXPECT_EQ(MBCS_StringGetCharIndex(chars, 3), -1);
    EXPECT_EQ(MBCS_StringGetCharIndex(wxArrayString(), 0), -1);
    EXPECT_EQ(MBCS_StringGetCharCount(chars), 2);
    EXPECT_EQ(MBCS_StringGetByteCount(chars), 3);
    EXPECT_EQ(MBCS_StringGetLastChar(chars), "A");
    EXPECT_EQ(MBCS_StringGetLastChar(wxArrayString()), "");
}

TEST(MbcsString, FindAndReverseFind) {
    const wxArrayString abb = Chars({"a", "b", "b"});
    EXPECT_EQ(MBCS_StringFind(abb, 'b', 0), 1);
    // The start index itself is searched, so starting at the second b finds it.
    EXPECT_EQ(MBCS_StringFind(abb, wxString("b"), 2), 2);
    for (long start : {-1L, 0L, 2L, 3L}) EXPECT_EQ(MBCS_StringFind(abb, 'z', start), -1);
    // A start equal to the character count finds nothing, and an empty search string matches
    // nothing.
    EXPECT_EQ(MBCS_StringFind(abb, 'b', 3), -1);
    EXPECT_EQ(MBCS_StringFind(abb, wxString(), 0), -1);
    const wxArrayString aba = Chars({"a", "b", "a"});
    // Searching backward, -1 means from the last character. Index 3 is past the end and finds
    // nothing instead of being moved back to 2.
    EXPECT_EQ(MBCS_StringRFind(aba, 'a', -1), 2);
    EXPECT_EQ(MBCS_StringRFind(aba, 'a', 1), 0);
    EXPECT_EQ(MBCS_StringRFind(aba, 'a', 3), -1);
    EXPECT_EQ(MBCS_StringFindFreq(aba, 'a'), 2);
    EXPECT_EQ(MBCS_StringFindFreq(aba, wxString("b")), 1);
    // The search text is a set of characters: x is absent, so b at index 1 is the first hit.
    EXPECT_EQ(MBCS_StringFindFirstOf(aba, wxString("xb"), 0), 1);
    EXPECT_EQ(MBCS_StringFindFirstOf(aba, Chars({"a"}), 1), 2);
    EXPECT_EQ(MBCS_StringFindFirstOf(aba, wxString(""), 0), -1);
    EXPECT_EQ(MBCS_StringFindFirstOf(aba, wxString("a"), 3), -1);
    // A double-byte character whose trail is 5C is not a backslash.
    const wxArrayString sjis = Chars({"\x81\x5C", "x"});
    EXPECT_EQ(MBCS_StringFind(sjis, '\\', 0), -1);
    EXPECT_EQ(MBCS_StringFindFreq(sjis, '\\'), 0);
}

TEST(MbcsString, ReplaceAndReplaceAll) {
    // The same array runs through all steps, so each expected text builds on the step before it.
    wxArrayString chars = Chars({"a", "/", "b", "/"});
    EXPECT_EQ(MBCS_StringReplaceAll(chars, '/', '\\'), 2);
    EXPECT_EQ(Join(chars), "a|\\|b|\\");
    // An empty replacement removes the element, so the array gets shorter.
    EXPECT_EQ(MBCS_StringReplaceAll(chars, 'a', wxString()), 1);
    EXPECT_EQ(Join(chars), "\\|b|\\");
    // Replacing a character with itself counts as no change, although one b is present.
    EXPECT_EQ(MBCS_StringReplaceAll(chars, 'b', 'b'), 0);
    // This replaces the first match only; the second backslash stays.
    EXPECT_TRUE(MBCS_StringReplace(chars, wxString("\\"), B("\x81\x40")));
    EXPECT_EQ(Join(chars), "\x81\x40|b|\\");
    // A NUL character as replacement removes the element, just as an empty string does.
    EXPECT_TRUE(MBCS_StringReplace(chars, '\\', '\0'));
    EXPECT_EQ(Join(chars), "\x81\x40|b");
    EXPECT_FALSE(MBCS_StringReplace(chars, 'q', 'r'));
    EXPECT_FALSE(MBCS_StringReplace(chars, wxString(), wxString("r")));
    EXPECT_EQ(MBCS_StringReplaceAll(chars, wxString("b"), 'c'), 1);
    EXPECT_EQ(Join(chars), "\x81\x40|c");
}

TEST(MbcsString, CopyRemoveAndJoin) {
    const wxArrayString abc = Chars({"a", "b", "c"});
    wxArrayString out;
    // Both ends of a range are inclusive, and an end of -1 means through the last character.
    ArrayStringCopy(out, abc, 1, -1);
    EXPECT_EQ(Join(out), "b|c");
    wxString s("stale");
    ArrayStringCopy(s, abc, 0, 1);
    EXPECT_EQ(s, "ab");
    // A reversed range, an end past the last character and a start past it each clear the output,
    // so no stale text remains and nothing is clamped.
    for (auto range : {std::make_pair(2L, 1L), std::make_pair(0L, 3L), std::make_pair(3L, -1L)}) {
        ArrayStringCopy(s, abc, range.first, range.second);
        EXPECT_EQ(s, "") << range.first << "," << range.second;
    }
    wxArrayString r = abc;
    ArrayStringRemove(r, 0, 0);
    EXPECT_EQ(Join(r), "b|c");
    // An end past the last element leaves the array as it was, while -1 removes everything from
    // the start index on.
    ArrayStringRemove(r, 1, 5);
    EXPECT_EQ(Join(r), "b|c");
    ArrayStringRemove(r, 0, -1);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(ArrayStringGetString(abc), "abc");
}

TEST(MbcsString, BeforeAndAfterLastWithSystemCodePage) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    EXPECT_EQ(MBCS_GetStringBeforeLast(B("dir\\name"), '\\'), "dir");
    EXPECT_EQ(MBCS_GetStringBeforeLast(B("\\name"), '\\'), "");
    EXPECT_EQ(MBCS_GetStringAfterLast(B("dir\\name"), '\\'), "name");
    EXPECT_EQ(MBCS_GetStringAfterLast(B("\\name"), '\\'), "name");
    EXPECT_EQ(MBCS_GetStringAfterLast(B("name\\"), '\\'), "");
    // Without a separator the result is empty, which differs from wxString::AfterLast, where the
    // whole string comes back.
    EXPECT_EQ(MBCS_GetStringAfterLast(B("name"), '\\'), "");
    // The 5C trail byte of the last character is no separator.
    EXPECT_EQ(S(MBCS_GetStringBeforeLast(B("a\\b\x95\x5C"), '\\')), "a");
    EXPECT_EQ(S(MBCS_GetStringAfterLast(B("a\\b\x95\x5C"), '\\')), "b\x95\x5C");
    EXPECT_EQ(S(MBCS_StringGetLastChar(B("ab\x95\x5C"))), "\x95\x5C");
    EXPECT_EQ(MBCS_StringGetLastChar(wxString()), "");
    const wxArrayString chars = Chars({"x", "\x81\x5C", "\\", "y"});
    // The array versions get characters that are already cut, so the element 81 5C is skipped and
    // the single backslash after it is the separator.
    EXPECT_EQ(S(MBCS_GetStringBeforeLast(chars, wxString("\\"))), "x\x81\x5C");
    EXPECT_EQ(MBCS_GetStringAfterLast(chars, wxString("\\")), "y");
}

TEST(MbcsString, DelimiterTokenizer) {
    MBCStringTokenizer t(B("a,,b"), 0x10000, ",", false);
    // Two delimiters in a row do not produce an empty token when delimiters are not returned.
    EXPECT_EQ(t.CountTokens(), 2);
    EXPECT_EQ(t.GetNextTokenString(), "a");
    // Looking ahead leaves the position alone, so the next call returns the same b.
    EXPECT_EQ(t.LookAheadNextTokenString(), "b");
    EXPECT_EQ(t.GetNextTokenString(), "b");
    EXPECT_FALSE(t.HasMoreTokens());

    // Setting a new text starts over, here after the first one was used up. Each comma now comes
    // back as a token of its own.
    t.SetString(B("a,,b"), 0x10000, ",", true);
    std::string seen;
    while (t.HasMoreTokens()) seen += "[" + S(t.GetNextTokenString()) + "]";
    EXPECT_EQ(seen, "[a][,][,][b]");

    // A double-byte character with trail byte 5C does not split.
    t.SetString(B("x\x95\x5Cy\\z"), 0x10000, "\\", false);
    EXPECT_EQ(S(t.GetNextTokenString()), "x\x95\x5Cy");
    const wxArrayString last = t.GetNextToken();
    EXPECT_EQ(Join(last), "z");
    EXPECT_EQ(S(t.GetString()), "x\x95\x5Cy\\z");
    // The five characters are x, 95 5C, y, the backslash and z.
    EXPECT_EQ(t.GetStringArray().size(), 5u);

    MBCStringTokenizer empty;
    EXPECT_FALSE(empty.HasMoreTokens());
    EXPECT_TRUE(empty.GetNextToken().empty());
    EXPECT_EQ(empty.CountTokens(), 0);
}
