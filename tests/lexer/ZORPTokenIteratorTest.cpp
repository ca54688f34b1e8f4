// The token iterator: navigation, seeking, direct edits, queued removals and
// insertions, and the rebuilt text.
#include <gtest/gtest.h>

#include "LexTestUtil.h"
#include "TestUtil.h"
#include "ZORPTokenIterator.h"

#include <thread>

namespace {

std::string Bytes(const wxString& s) { return ZORPLexBytes(s); }

void ExpectContiguous(const ZORPTokenIterator& it) {
    unsigned int pos = 0;
    for (size_t i = 0; i < it.GetTokens().size(); ++i) {
        const ZORPToken& t = it[static_cast<unsigned>(i)];
        EXPECT_EQ(t.GetIndex(), i);
        EXPECT_EQ(t.GetStartPos(), pos) << "token " << i;
        pos = t.GetEndPos() + 1;
    }
}

}  // namespace

TEST(ZORPTokenIterator, ForwardAndBackwardNavigation) {
    ZORPTokenIterator it(wxString("ADD 1"));
    EXPECT_EQ(it.GetNextToken(ZORPToken::KEYWORD).GetLexeme(), "ADD");
    EXPECT_EQ(it.GetForwardCursor(), 1u);
    EXPECT_EQ(it.GetBackwardCursor(), ZORPTokenIterator::NONE);
    const ZORPToken& none = it.GetNextToken(ZORPToken::KEYWORD);
    EXPECT_EQ(none.GetType(), static_cast<unsigned>(ZORPToken::EMPTY));
    EXPECT_EQ(it.GetForwardCursor(), 1u);

    EXPECT_EQ(it.SeekToPosition(2), 0);
    EXPECT_EQ(it.GetNextToken().GetStartPos(), 3u);
    EXPECT_EQ(it.GetPreviousToken().GetLexeme(), "ADD");
    EXPECT_EQ(it.GetNextToken().GetType(), static_cast<unsigned>(ZORPToken::BLANKSPACE));

    // Look-ahead does not move.
    it.SeekToStart();
    EXPECT_EQ(it.LookAheadNextToken(ZORPToken::INTEGER).GetLexeme(), "1");
    EXPECT_EQ(it.GetForwardCursor(), 0u);
    EXPECT_TRUE(it.HasMoreTokensForward(ZORPToken::INTEGER));
    EXPECT_FALSE(it.HasMoreTokensBackward());
    EXPECT_EQ(it.LookAheadPreviousToken().GetType(), static_cast<unsigned>(ZORPToken::EMPTY));

    it.SeekToEnd();
    EXPECT_FALSE(it.HasMoreTokensForward());
    EXPECT_EQ(it.LookAheadPreviousToken(ZORPToken::KEYWORD).GetLexeme(), "ADD");
    EXPECT_EQ(it.GetPreviousToken(ZORPToken::ALL_TYPES).GetLexeme(), "1");
    EXPECT_EQ(it.GetPreviousToken().GetType(), static_cast<unsigned>(ZORPToken::BLANKSPACE));

    EXPECT_EQ(it.GetCount(), 3);
    EXPECT_EQ(it.GetCount(ZORPToken::SIGNIFICANT_TYPES), 2);
    it.SetTokenTypes(ZORPToken::INTEGER);
    EXPECT_EQ(it.GetCount(), 1);
}

TEST(ZORPTokenIterator, SeekingAndPositions) {
    ZORPTokenIterator it(wxString("ADD 1"));
    EXPECT_EQ(it.GetMaxPosition(), 4u);
    EXPECT_EQ(it.GetTokenIndex(3), 1);
    EXPECT_EQ(it.GetTokenIndex(4), 2);
    EXPECT_EQ(it.GetTokenIndex(5), -1);
    EXPECT_EQ(it.SeekToPosition(99), -1);
    EXPECT_EQ(it.GetForwardCursor(), 4u);
    EXPECT_EQ(it.GetPreviousToken().GetLexeme(), "1");
    EXPECT_EQ(it.SeekToIndex(7), 7u);
    EXPECT_EQ(it.GetBackwardCursor(), 1u) << "out-of-range index moves nothing";
    EXPECT_EQ(it.SeekToEnd(), 2u);

    ZORPTokenIterator empty;
    EXPECT_EQ(empty.SeekToEnd(), 0xFFFFFFFFu);
    EXPECT_EQ(empty.GetTokenIndex(0), -1);
    EXPECT_EQ(empty.GetMaxPosition(), 0u);
    EXPECT_EQ(empty.SeekToPosition(0), -1);
    EXPECT_EQ(empty.GetForwardCursor(), 1u);
    EXPECT_EQ(empty.GetNextToken().GetType(), static_cast<unsigned>(ZORPToken::EMPTY));
    EXPECT_EQ(empty.GetPreviousToken().GetType(), static_cast<unsigned>(ZORPToken::EMPTY));
    EXPECT_EQ(empty.GetString(), "");

    // A position inside a NUL byte belongs to its NUL_BYTE token.
    ZORPTokenIterator nul(ZORPLexText(std::string("a\0b", 3)));
    EXPECT_EQ(nul.GetTokenIndex(1), 1);
    EXPECT_EQ(nul[1].GetType(), static_cast<unsigned>(ZORPToken::NUL_BYTE));
}

TEST(ZORPTokenIterator, SubStrings) {
    ZORPTokenIterator it(wxString("ADD 1"));
    EXPECT_EQ(it.GetSubString(0, 2), "ADD 1");
    EXPECT_EQ(it.GetSubString(1, 2), " 1");
    EXPECT_EQ(it.GetSubString(2, 1), "");
    EXPECT_EQ(it.GetSubString(0, 3), "");
}

TEST(ZORPTokenIterator, DirectEditsKeepPositionsConsistent) {
    {
        ZORPTokenIterator it(wxString("ADD 1"));
        it.Modify("SETVAR", 0);
        EXPECT_EQ(lextest::Describe(it.GetTokens()), "KEYWORD SETVAR 0-5 | BLANKSPACE   6-6 | INTEGER 1 7-7");
        EXPECT_TRUE(it.IsModified());
        EXPECT_EQ(it.GetString(), "SETVAR 1");
        EXPECT_FALSE(it.IsModified());
    }
    {
        ZORPTokenIterator it(wxString("ADD 1"));
        ZORPToken t(ZORPToken::INTEGER, "123");
        it.Replace(t, 2);
        EXPECT_EQ(t.GetStartPos(), 4u);
        EXPECT_EQ(t.GetEndPos(), 6u);
        EXPECT_EQ(t.GetIndex(), 2u);
        ZORPToken k(ZORPToken::KEYWORD, "SETVAR");
        it.Replace(k, 0);
        EXPECT_EQ(it.GetString(), "SETVAR 123");
        ExpectContiguous(it);
        ZORPToken shorter(ZORPToken::UNKNOWN, "X");
        it.Replace(shorter, 0);
        it.Modify("", 1);
        EXPECT_EQ(it.GetString(), "X123");
        EXPECT_EQ(it[2].GetStartPos(), 1u);
        ExpectContiguous(it);
    }
    {
        ZORPTokenIterator it(wxString("ADD 1"));
        ZORPToken x(ZORPToken::UNKNOWN, "X");
        it.Insert(x, 3);
        EXPECT_EQ(x.GetStartPos(), 5u);
        EXPECT_EQ(x.GetIndex(), 3u);
        ZORPToken y(ZORPToken::UNKNOWN, "YY");
        it.Insert(y, 0);
        ZORPToken z(ZORPToken::UNKNOWN, "Z");
        it.Insert(z, 9);  // beyond the end: nothing
        EXPECT_EQ(it.GetString(), "YYADD 1X");
        ExpectContiguous(it);
    }
    {
        ZORPTokenIterator it(wxString("ADD 1"));
        it.Remove(1);
        EXPECT_EQ(lextest::Describe(it.GetTokens()), "KEYWORD ADD 0-2 | INTEGER 1 3-3");
        EXPECT_EQ(it[1].GetIndex(), 1u);
        it.Remove(5);
        EXPECT_EQ(it.GetString(), "ADD1");
    }
    {
        // Tokens only added: the text is built from them.
        ZORPTokenIterator it;
        ZORPToken a(ZORPToken::KEYWORD, "ADD");
        ZORPToken b(ZORPToken::BLANKSPACE, " ");
        ZORPToken c(ZORPToken::INTEGER, "1");
        it.Add(a);
        it.Add(b);
        it.Add(c);
        EXPECT_EQ(c.GetStartPos(), 4u);
        EXPECT_EQ(c.GetIndex(), 2u);
        EXPECT_EQ(it.GetString(), "ADD 1");
    }
}

// Modify calls in any order leave their position shifts pending; whatever
// reads positions next (an index, navigation, the token list, the text, a
// further edit) sees every token where a text of those lexemes puts it.
TEST(ZORPTokenIterator, ModifyRunsInAnyOrderKeepPositions) {
    wxString source;
    for (int i = 0; i < 60; ++i) source << i * 7 << " " << i << " MOVETO (t" << i << ") SH\n";
    zorptest::SeededRandom next(99);
    const char* lexemes[] = {"1", "12.5", "-300", "", "1234567", "7"};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ZORPTokenIterator it(source);
        const unsigned count = unsigned(it.GetTokens().size());
        for (int k = 0; k < 40; ++k) {
            const unsigned i = next(count);
            it.Modify(lexemes[next(6)], i);
            // Lexemes read between the edits need no positions.
            EXPECT_EQ(it.TokenForLexeme(i).GetLexeme(), it.GetSubString(i, i));
        }
        switch (round % 3) {
        case 0: ExpectContiguous(it); break;
        case 1: {
            // Navigation after the run: each token starts where the last ended.
            it.SeekToStart();
            unsigned expected = 0;
            while (it.HasMoreTokensForward(ZORPToken::ALL_TYPES)) {
                const ZORPToken& t = it.GetNextToken(ZORPToken::ALL_TYPES);
                ASSERT_EQ(t.GetStartPos(), expected);
                expected = t.GetEndPos() + 1;
            }
            break;
        }
        default: {
            // A further edit of another kind settles the run first.
            ZORPToken x(ZORPToken::UNKNOWN, "XY");
            it.Insert(x, count / 2);
            ExpectContiguous(it);
        }
        }
        const wxString text = it.GetString();
        ZORPTokenIterator fresh(text);
        EXPECT_EQ(Bytes(fresh.GetString()), Bytes(text));
        EXPECT_EQ(it.GetMaxPosition(), fresh.GetMaxPosition());
    }
}

TEST(ZORPTokenIterator, RebuiltTextPutsBackOnlyNulByteTokens) {
    const std::string text("A (x\0y) B", 9);
    ZORPTokenIterator it(ZORPLexText(text));
    // Edit elsewhere: the NUL comes back as one byte.
    it.Modify("SETVAR", 0);
    EXPECT_EQ(Bytes(it.GetString()), std::string("SETVAR (x\0y) B", 14));

    // A token whose lexeme became empty, or an added cleared token, adds nothing.
    it.Modify("", 0);
    ZORPToken cleared(ZORPToken::KEYWORD, "X");
    cleared.Clear();
    it.Add(cleared);
    EXPECT_EQ(Bytes(it.GetString()), std::string(" (x\0y) B", 8));
    ExpectContiguous(it);
    EXPECT_EQ(it.GetMaxPosition(), 7u);

    // An added NUL_BYTE token stands for one byte.
    ZORPToken nul(ZORPToken::NUL_BYTE, "");
    it.Add(nul);
    EXPECT_EQ(nul.GetStartPos(), 8u);
    EXPECT_EQ(nul.GetEndPos(), 8u);
    EXPECT_EQ(Bytes(it.GetString()), std::string(" (x\0y) B\0", 9));

    // Removing the NUL token moves the rest back by its one byte.
    ZORPTokenIterator r(ZORPLexText(std::string("a\0b", 3)));
    r.Remove(1);
    EXPECT_EQ(r[1].GetStartPos(), 1u);
    EXPECT_EQ(Bytes(r.GetString()), "ab");
}

TEST(ZORPTokenIterator, QueuedRemovalsRunOnce) {
    ZORPTokenIterator it(wxString("A B C D"));
    it.RemoveRequest(1);
    it.RemoveRequest(1);
    it.RemoveRequest(3);
    it.RemoveRequest(99);  // ignored
    EXPECT_TRUE(it.IsRemovePending());
    it.DoRemoveRequest();
    EXPECT_FALSE(it.IsRemovePending());
    EXPECT_EQ(it.GetString(), "ABC D");
    // The queue was emptied: a second pass removes nothing more.
    it.DoRemoveRequest();
    EXPECT_EQ(it.GetString(), "ABC D");
    ExpectContiguous(it);
}

TEST(ZORPTokenIterator, BackwardSearchAfterRemovalsStaysInsideTheTokens) {
    ZORPTokenIterator it(wxString("A B C"));
    it.SeekToEnd();  // backward cursor 4
    it.RemoveRequest(4);
    it.RemoveRequest(3);
    it.DoRemoveRequest();
    EXPECT_TRUE(it.HasMoreTokensBackward());
    EXPECT_EQ(it.LookAheadPreviousToken().GetLexeme(), "B");
    EXPECT_EQ(it.GetPreviousToken(ZORPToken::UNKNOWN).GetLexeme(), "B");
}

TEST(ZORPTokenIterator, QueuedInsertions) {
    {
        ZORPTokenIterator it(wxString("A B C"));
        it.InsertRequest("K", 4, 3);
        it.InsertRequest("L", 0, 0);
        it.InsertRequest("ignored", 6, 6);
        it.InsertRequest("ignored", -1, 0);
        EXPECT_TRUE(it.IsInsertPending());
        EXPECT_EQ(it.DoInsertRequest(), "L B KC");
        EXPECT_FALSE(it.IsInsertPending());
        // Tokens and text are unchanged until the caller hands the text back.
        EXPECT_EQ(it.GetString(), "A B C");
        EXPECT_EQ(it.DoInsertRequest(), "A B C");
    }
    {
        // At the token count: the end of the text. A range past the end is cut there.
        ZORPTokenIterator it(wxString("A B C"));
        it.InsertRequest("!", 5, 4);
        it.InsertRequest("Z", 4, 9);
        EXPECT_EQ(it.DoInsertRequest(), "A B Z!");
    }
    {
        // Same first token: queue order is kept; a replaced range goes once.
        ZORPTokenIterator it(wxString("A B C"));
        it.InsertRequest("1", 2, 3);
        it.InsertRequest("2", 2, 1);
        it.InsertRequest("3", 2, 2);
        EXPECT_EQ(it.DoInsertRequest(), "A 123C");
    }
}

TEST(ZORPTokenIterator, CommitProtocolRemovesThenInserts) {
    // SETVAR, blank, /x, blank, 1, newline, ADD, blank, 2, newline
    ZORPTokenIterator it(wxString("SETVAR /x 1\nADD 2\n"));
    // Requests name the tokens as they are when requested, removals included.
    it.RemoveRequest(3);                  // blank before "1"
    it.RemoveRequest(1);                  // blank before "/x"
    it.InsertRequest("(one)", 4, 4);      // replaces "1"
    it.InsertRequest("% added\n", 6, 5);  // before "ADD"
    it.InsertRequest("2", 8, 9);          // replaces "2" and its line break
    it.InsertRequest("<>", 1, 1);         // replaced a removed token: only inserts
    if (it.IsRemovePending()) it.DoRemoveRequest();
    ASSERT_TRUE(it.IsInsertPending());
    const wxString text = it.DoInsertRequest();
    it.SetString(text);
    it.ResetModified();
    EXPECT_EQ(it.GetString(), "SETVAR<>/x(one)\n% added\nADD 2");
}

TEST(ZORPTokenIterator, SetStringAndEmptyResetState) {
    int cb = 0;
    ZORPTokenIterator it(wxString("ADD 1"), ZORPToken::KEYWORD, &cb);
    EXPECT_EQ(it.GetCallback(), &cb);
    EXPECT_EQ(it.GetTokenTypes(), static_cast<int>(ZORPToken::KEYWORD));
    it.RemoveRequest(0);
    it.InsertRequest("x", 0, 0);
    it.Modify("SUB", 0);
    EXPECT_EQ(it.SetString("B C"), 1);
    EXPECT_FALSE(it.IsModified());
    EXPECT_FALSE(it.IsRemovePending());
    EXPECT_FALSE(it.IsInsertPending());
    EXPECT_EQ(it.DoInsertRequest(), "B C");
    it.DoRemoveRequest();
    EXPECT_EQ(it.GetCount(ZORPToken::ALL_TYPES), 3);

    it.GetNextToken(ZORPToken::ALL_TYPES);
    it.SetModified();
    it.Empty();
    EXPECT_EQ(it.GetCount(ZORPToken::ALL_TYPES), 0);
    EXPECT_EQ(it.GetForwardCursor(), 0u);
    EXPECT_EQ(it.GetBackwardCursor(), ZORPTokenIterator::NONE);
    EXPECT_TRUE(it.IsModified());
}

// Bytes as they are (NUL and high bytes) lex as the same text given as a
// byte string; a take-over moves text, tokens, edits and queues and leaves
// the source empty.
TEST(ZORPTokenIterator, SetBytesAndTakeOver) {
    const std::string bytes("ADD \xDF" "1\0 (x\x5C) %c\r\n", 17);
    ZORPTokenIterator fromText(wxString::From8BitData(bytes.data(), bytes.size()));
    ZORPTokenIterator fromBytes;
    EXPECT_EQ(fromBytes.SetBytes(bytes), 1);
    EXPECT_EQ(lextest::Describe(fromText.GetTokens()), lextest::Describe(fromBytes.GetTokens()));

    fromBytes.Modify("SUB", 0);
    fromBytes.RemoveRequest(2);
    ZORPTokenIterator taken;
    taken.TakeOver(fromBytes);
    EXPECT_EQ(fromBytes.GetCount(ZORPToken::ALL_TYPES), 0);
    EXPECT_FALSE(fromBytes.IsRemovePending());
    EXPECT_TRUE(taken.IsModified());
    EXPECT_TRUE(taken.IsRemovePending());
    fromText.Modify("SUB", 0);
    EXPECT_EQ(lextest::Describe(fromText.GetTokens()), lextest::Describe(taken.GetTokens()));
    EXPECT_EQ(fromText.GetString(), taken.GetString());
}

TEST(ZORPTokenIterator, CopiesOwnTheirQueues) {
    ZORPTokenIterator a(wxString("A B"));
    a.InsertRequest("X", 0, 0);
    a.RemoveRequest(1);
    ZORPTokenIterator b(a);
    ZORPTokenIterator c;
    c = a;
    EXPECT_EQ(a.DoInsertRequest(), "X B");
    EXPECT_TRUE(b.IsInsertPending());
    EXPECT_EQ(b.DoInsertRequest(), "X B");
    c.DoRemoveRequest();
    EXPECT_EQ(c.GetString(), "AB");
    EXPECT_EQ(c.DoInsertRequest(), "XB");
    EXPECT_EQ(a.GetString(), "A B");
}

TEST(ZORPTokenIterator, NavigationResultsArePerThread) {
    ZORPTokenIterator main(wxString("ADD 1"));
    const ZORPToken& mine = main.GetNextToken(ZORPToken::KEYWORD);
    std::thread other([] {
        ZORPTokenIterator it(wxString("SETVAR 2"));
        EXPECT_EQ(it.GetNextToken(ZORPToken::INTEGER).GetLexeme(), "2");
    });
    other.join();
    EXPECT_EQ(mine.GetLexeme(), "ADD");
    // The slot is shared by the iterators of this thread.
    ZORPTokenIterator second(wxString("SUB"));
    second.GetNextToken();
    EXPECT_EQ(mine.GetLexeme(), "SUB");
}
