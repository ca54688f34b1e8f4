// Undo history: typing merges, groups of internal and external marks.
#include "TextTestUtil.h"

#include <gtest/gtest.h>

using namespace zttest;

// Exercises undo and redo by making edits, stepping back and forth, and comparing the text, record
// counts and undo position. Records below the undo position are applied and those from it upward
// wait for redo. Marks placed around edits turn them into one step.
TEST(TextUndo, TypingMergesWordsSpacesAndDelimitersApart) {
    Doc d;
    Type(d.model, "word x");
    // The records are "word", the space and "x".
    EXPECT_EQ(3u, d.model.GetUndoRecordCount());
    EXPECT_EQ("word x\r\n", All(d.model));
    EXPECT_TRUE(d.model.IsModified());
    d.model.Undo();
    EXPECT_EQ("word \r\n", All(d.model));
    d.model.Undo();
    EXPECT_EQ("word\r\n", All(d.model));
    d.model.Undo();
    // The CR LF appended by the first insertion stays behind, yet the model counts as unmodified
    // again.
    EXPECT_EQ("\r\n", All(d.model));
    EXPECT_FALSE(d.model.IsModified());
    d.model.Redo();
    d.model.Redo();
    d.model.Redo();
    EXPECT_EQ("word x\r\n", All(d.model));
    EXPECT_EQ(TextPosition(0, 6), d.model.GetCaret());

    Doc e;
    Type(e.model, "a,b");
    EXPECT_EQ(3u, e.model.GetUndoRecordCount());
}

TEST(TextUndo, InternalGroupIsOneStep) {
    Doc d;
    SetText(d.model, "old text");
    d.model.MarkBeginInt();
    // SetText only inserts, so the old text must go first. The marks make clearing and inserting a
    // single undo step.
    d.model.ClearAll();
    SetText(d.model, "new");
    d.model.MarkEndInt();
    EXPECT_EQ("new\r\n", All(d.model));
    d.model.Undo();
    EXPECT_EQ("old text\r\n", All(d.model));
    d.model.Redo();
    EXPECT_EQ("new\r\n", All(d.model));
    EXPECT_FALSE(d.model.CanRedo());
}

TEST(TextUndo, ExternalMarks) {
    Doc d;
    SetText(d.model, "abc");
    d.model.MarkBeginExt();
    Type(d.model, "x");
    // Both letters land at the start, giving "yx" before "abc"; one Undo must remove both despite
    // the caret move.
    d.model.SetCaret(TextPosition(0, 0));
    Type(d.model, "y");
    d.model.MarkEndExt();
    EXPECT_EQ("yxabc\r\n", All(d.model));
    d.model.Undo();
    EXPECT_EQ("abc\r\n", All(d.model));
    // The record at the undo position is the next to redo, here the begin mark that opens the
    // group.
    EXPECT_EQ(MARK_BEGIN_EXT, d.model.GetUndoRecord(d.model.GetUndoPosition())->kind);
    EXPECT_TRUE(d.model.HasMarks());  // still there as redo records
    d.model.Redo();
    EXPECT_EQ("yxabc\r\n", All(d.model));

    // A second end mark has no begin mark to close.
    size_t n = d.model.GetUndoRecordCount();
    d.model.MarkEndExt();
    EXPECT_EQ(n, d.model.GetUndoRecordCount());
    EXPECT_EQ("MarkEnd(external) w/o preceding MarkBegin", d.model.GetLastAssertion());
}

TEST(TextUndo, EmptyMarkPair) {
    Doc d;
    SetText(d.model, "abc");
    d.model.MarkBeginExt();
    d.model.MarkEndExt();
    EXPECT_TRUE(d.model.HasEmptyMarkPair());
    // The first call finds one pair, the second none, and the position is back to 1, just after
    // the SetText record.
    EXPECT_EQ(1u, d.model.RemoveEmptyMarkPair());
    EXPECT_EQ(0u, d.model.RemoveEmptyMarkPair());
    EXPECT_EQ(1u, d.model.GetUndoPosition());
}

TEST(TextUndo, UnclosedBeginMarkAndRedoDiscarding) {
    Doc d;
    SetText(d.model, "abc");
    d.model.MarkBeginInt();
    d.model.SetCaret(TextPosition(0, 3));
    Type(d.model, "d");
    // Without an end mark there is no group, so this takes back only "d" and the mark needs an
    // Undo of its own.
    d.model.Undo();
    EXPECT_EQ("abc\r\n", All(d.model));
    EXPECT_TRUE(d.model.CanUndo());
    d.model.Undo();  // the lone begin mark: text unchanged
    EXPECT_EQ("abc\r\n", All(d.model));
    EXPECT_TRUE(d.model.CanRedo());
    Type(d.model, "z");
    EXPECT_FALSE(d.model.CanRedo());
    // Clears the whole history, including the records for "abc" and "z", and not just marks.
    d.model.FlushMarks();
    EXPECT_FALSE(d.model.CanUndo());
    EXPECT_FALSE(d.model.CanRedo());
    EXPECT_FALSE(d.model.IsModified());
}

TEST(TextUndo, RecordAutoInsertionPointAfterReplacement) {
    Doc d;
    SetText(d.model, "one\r\ntwo\r\nthree\r\n");
    // Offsets 5 to 8 cover "two", since "one" and its CR LF take 5 units.
    d.host.Replace(5, 8, "TWO");
    d.model.RecordAutoInsertionPoint(10);
    size_t pos = d.model.GetUndoPosition();
    // The insertion point is kept in the second newest record, and the Redo below brings it back
    // as the pin.
    EXPECT_EQ(10, d.model.GetUndoRecord(pos - 2)->autoInsAfter);
    d.model.Undo();
    EXPECT_EQ("one\r\ntwo\r\nthree\r\n", All(d.model));
    d.model.Redo();
    EXPECT_EQ(10, d.model.GetAutoInsertionPin());
}
