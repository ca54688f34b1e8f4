/*
 * Checks the iterator that cuts a text into tokens, moves over them in both directions and edits
 * them. Edits come in two forms: direct ones, which renumber and move the later tokens at once,
 * and queued ones, which wait until DoRemoveRequest or DoInsertRequest. Type masks choose tokens,
 * with -1 accepting every type, and a search that finds nothing returns a token of type 0x8000000.
 * Positions are bytes with inclusive ends, while indexes count tokens.
 */
#include "MBCSTokenIterator.h"
#include "MbcsTestUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

TEST(MbcsTokenIterator, DefaultAndFilling) {
    MBCS_TokenIterator empty;
    EXPECT_EQ(empty.GetCount(-1), 0);
    EXPECT_EQ(empty.GetNextToken().GetType(), 0x8000000u);
    // The result is the index of the last token as an unsigned number, so with no tokens it wraps
    // to the largest value.
    EXPECT_EQ(empty.SeekToEnd(), 0xFFFFFFFFu);
    EXPECT_EQ(empty.GetTokenIndex(0), -1);
    EXPECT_EQ(empty.GetMaxPosition(), 0);
    EXPECT_EQ(empty.GetTokenTypes(), 8192);
    EXPECT_EQ(empty.GetEncoding(), -1);

    MBCS_TokenIterator it;
    // SetString takes the mask before the encoding, the constructor the encoding before the mask.
    // Both are plain numbers, so swapping them still compiles.
    it.SetString(B("\x81\x40" "A"), -1, 0x10000);
    ASSERT_EQ(it.GetCount(-1), 2);
    EXPECT_EQ(it[0].GetStartPos(), 0);
    EXPECT_EQ(it[0].GetEndPos(), 1);
    EXPECT_EQ(it[1].GetStartPos(), 2);
    EXPECT_EQ(it.GetTokenIndex(1), 0);

    // The mask 2048 keeps the double-byte character and drops A. Byte positions stay those of the
    // full text, while indexes count the kept tokens.
    it.SetString(B("\x81\x40" "A"), 2048, 0x10000);
    ASSERT_EQ(it.GetCount(-1), 1);
    EXPECT_EQ(it[0].GetEndPos(), 1);
    EXPECT_EQ(it[0].GetIndex(), 0);
}

TEST(MbcsTokenIterator, LexesWithItsOwnEncoding) {
    // E6 97 A5 is one UTF-8 character; read as Shift-JIS it would be two.
    MBCS_TokenIterator utf8(B("\xE6\x97\xA5" "a"), 0x40000, -1);
    ASSERT_EQ(utf8.GetCount(-1), 2);
    EXPECT_EQ(utf8[0].GetType(), 0x4000u);
    EXPECT_EQ(utf8[0].GetEndPos(), 2);
    // A trail byte 5C under Big5 carries its mark.
    MBCS_TokenIterator big5(B("\xA4\x5C"), 4, -1);
    ASSERT_EQ(big5.GetCount(-1), 1);
    // The type joins kind 4 with the mark 0x20000000.
    EXPECT_EQ(big5[0].GetType(), 0x20000004u);
    // Single-byte text: one token of kind 2 per byte.
    MBCS_TokenIterator sbcs(B("\xE9t"), 8192, -1);
    ASSERT_EQ(sbcs.GetCount(-1), 2);
    EXPECT_EQ(sbcs[0].GetType(), 2u);
    {
        // The encoding 0x20000000 stands for the system code page, so the override has to exist
        // before the iterator is built. Under 65001 the three bytes are one UTF-8 character.
        zorptest::EnvOverride cp("ZORP_CODEPAGE", "65001");
        MBCS_TokenIterator system(B("\xE6\x97\xA5"), 0x20000000, -1);
        EXPECT_EQ(system.GetCount(-1), 1);
    }
    MBCS_TokenIterator noEncoding(B("\x81\x40"), -1, -1);
    EXPECT_EQ(noEncoding.GetCount(-1), 1);
}

TEST(MbcsTokenIterator, NavigationAndSeeking) {
    MBCS_TokenIterator it(B("a\x81\x40" "b"), 0x10000, -1);
    // The mask passes over a and finds 81 40 at byte 1.
    EXPECT_EQ(it.GetNextToken(0x800).GetStartPos(), 1);
    EXPECT_EQ(it.GetNextToken(0x800).GetType(), 0x8000000u);
    // The search that found nothing left the cursor where it was, just after token 1.
    EXPECT_EQ(it.GetForwardCursor(), 2u);
    // Byte 2 is the trail byte of token 1. After this seek the next token is b, and going back
    // returns 81 40 again.
    EXPECT_EQ(it.SeekToPosition(2), 1);
    EXPECT_EQ(it.GetNextToken(-1).GetLexeme(), "b");
    EXPECT_EQ(S(it.GetPreviousToken(-1).GetLexeme()), "\x81\x40");
    EXPECT_EQ(it.LookAheadPreviousToken(-1).GetLexeme(), "a");
    // A position outside the text returns -1 but leaves the cursor after the last token, so one
    // step back gives b.
    EXPECT_EQ(it.SeekToPosition(99), -1);
    EXPECT_EQ(it.GetPreviousToken(-1).GetLexeme(), "b");
    EXPECT_EQ(it.SeekToEnd(), 2u);
    EXPECT_FALSE(it.HasMoreTokensForward(-1));
    EXPECT_TRUE(it.HasMoreTokensBackward(0x800));
    // The index is returned as given, although the text has three tokens.
    EXPECT_EQ(it.SeekToIndex(7), 7u);
    EXPECT_EQ(it.SeekToStart(), 0u);
    EXPECT_EQ(it.LookAheadNextToken(-1).GetLexeme(), "a");
    EXPECT_EQ(it.GetSubString(1, 2), B("\x81\x40" "b"));
    // A reversed range or one that reaches past the last token gives an empty string.
    EXPECT_EQ(it.GetSubString(2, 1), "");
    EXPECT_EQ(it.GetSubString(0, 3), "");
    // The backward search stays inside the tokens after removals at the end.
    it.SeekToEnd();
    it.Remove(2);
    it.Remove(1);
    EXPECT_EQ(it.GetPreviousToken(-1).GetLexeme(), "a");
}

TEST(MbcsTokenIterator, DirectEditsKeepPositions) {
    MBCS_TokenIterator it(B("\x81\x40" "A"), 0x10000, -1);
    MBCSToken bc(1, "BC");
    // Replace also writes the position into the caller's token: 81 40 takes bytes 0 and 1, so BC
    // starts at 2.
    it.Replace(bc, 1);
    EXPECT_EQ(bc.GetStartPos(), 2);
    EXPECT_EQ(it[1].GetStartPos(), 2);
    EXPECT_EQ(it[1].GetEndPos(), 3);
    // Token 0 grows from two bytes to three, so it ends at 2 and BC moves from 2 to 3.
    it.Modify("xyz", 0);
    EXPECT_EQ(it[0].GetEndPos(), 2);
    EXPECT_EQ(it[1].GetStartPos(), 3);
    MBCSToken q(1, "Q");
    // Inserting one byte in front moves the others by one: Q is at 0, xyz at 1 to 3, and BC at 4
    // and 5. The token added next therefore starts at 6.
    it.Insert(q, 0);
    EXPECT_EQ(it[1].GetIndex(), 1);
    EXPECT_EQ(it[2].GetStartPos(), 4);
    MBCSToken tail(0x800, B("\x82\xA0"));
    it.Add(tail);
    EXPECT_EQ(tail.GetStartPos(), 6);
    EXPECT_EQ(tail.GetIndex(), 3);
    EXPECT_TRUE(it.IsModified());
    // GetString builds the text from the edited tokens and clears the modified flag, so the flag
    // has to be checked first.
    EXPECT_EQ(S(it.GetString()), "QxyzBC\x82\xA0");
    EXPECT_FALSE(it.IsModified());
    it.Remove(1);
    EXPECT_EQ(it[1].GetStartPos(), 1);
    EXPECT_EQ(S(it.GetString()), "QBC\x82\xA0");

    // A NUL byte comes back as one byte.
    MBCS_TokenIterator nul(B(std::string("a\0b", 3)), 0x10000, -1);
    nul.Modify("c", 2);
    EXPECT_EQ(S(nul.GetString()), std::string("a\0c", 3));

    // Tokens only appended: the text is their lexemes.
    MBCS_TokenIterator built;
    MBCSToken x(1, "x");
    built.Add(x);
    EXPECT_EQ(built.GetString(), "x");
}

TEST(MbcsTokenIterator, QueuedRemovalsAndInsertions) {
    MBCS_TokenIterator it(B("A B C"), 0x10000, -1);
    it.RemoveRequest(1);
    // A repeated request for the same index counts once; otherwise B would go as well as the
    // space.
    it.RemoveRequest(1);
    EXPECT_TRUE(it.IsRemovePending());
    it.DoRemoveRequest();
    EXPECT_EQ(it.GetString(), "AB C");

    it.SetString(B("A B C"), -1, 0x10000);
    // The arguments are text, byte position and token index. K names byte 4, one past token 3, so
    // it goes in after that space. L names byte 0, where token 0 starts, so it replaces A. The
    // requests are queued in reverse order on purpose of position.
    it.InsertRequest("K", 4, 3);
    it.InsertRequest("L", 0, 0);
    EXPECT_TRUE(it.IsInsertPending());
    EXPECT_EQ(it.DoInsertRequest(), "L B KC");
    EXPECT_FALSE(it.IsInsertPending());
    // The queued insertions go into the returned string; the iterator's own text stays as it was.
    EXPECT_EQ(it.GetString(), "A B C");

    // A copy owns its own queued insertions.
    it.InsertRequest("Z", 5, 4);
    // The copy is made while Z is still queued. Running the request on the original empties that
    // queue but not the copy's.
    MBCS_TokenIterator copy(it);
    EXPECT_EQ(it.DoInsertRequest(), "A B CZ");
    EXPECT_EQ(copy.DoInsertRequest(), "A B CZ");
    // Token 9 does not exist, so the request is dropped instead of being queued.
    it.InsertRequest("ignored", 9, 9);
    EXPECT_FALSE(it.IsInsertPending());
}

TEST(MbcsTokenIterator, ReplacingARemovedTokenKeepsTheRest) {
    // A queued replacement of a token that was also queued for removal becomes
    // an insertion; it must not take the rest of the text with it.
    MBCS_TokenIterator it(B("ABC"), 8192, -1);
    it.RemoveRequest(0);
    it.InsertRequest("x", 0, 0);
    // The removal runs first and leaves BC. Treating x as a replacement of index 0 after that
    // would lose B.
    it.DoRemoveRequest();
    EXPECT_EQ(S(it.DoInsertRequest()), "xBC");
}
