// Editing commands, caret moves and the clipboard against a stub view and host.
#include "TextTestUtil.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

using namespace zttest;

// Esc adds nothing to the text and does not stop the Enter after it, which inserts "\n" because
// style 1 is set. The "\n" after "b" comes from All, which ends the last row with a line end too.
TEST(TextCommands, EscIgnoredCrInsertsDocumentLineEnd) {
    Doc d;
    d.model.SetLineEndStyle(1);
    Type(d.model, "a\x1b\rb");
    EXPECT_EQ("a\nb\n", All(d.model));
    EXPECT_EQ(TextPosition(1, 1), d.model.GetCaret());
}

TEST(TextCommands, TypingPastLineEndFillsSpacesAsOneStep) {
    Doc d;
    SetText(d.model, "abcd");
    // After the flush the step made by SetText can no longer be undone, so the single Undo below
    // leaves CanUndo false.
    d.model.FlushMarks();
    // Column 10 lies six past the end of "abcd". The six blanks are added only when a letter is
    // typed, and they share its undo step.
    d.model.SetCaret(TextPosition(0, 10));
    Type(d.model, "x");
    EXPECT_EQ("abcd      x\r\n", All(d.model));
    d.model.Undo();
    EXPECT_EQ("abcd\r\n", All(d.model));
    EXPECT_FALSE(d.model.CanUndo());
}

// The new row starts with the two tabs of the row above and the caret lands behind them, at column
// 2. Line break and copied indentation go away with one Undo.
TEST(TextCommands, EnterCopiesIndentation) {
    Doc d;
    SetText(d.model, "\t\tfoo");
    d.model.FlushMarks();
    d.model.SetCaret(TextPosition(0, 5));
    Type(d.model, "\r");
    EXPECT_EQ("\t\tfoo\r\n\t\t\r\n", All(d.model));
    EXPECT_EQ(TextPosition(1, 2), d.model.GetCaret());
    d.model.Undo();
    EXPECT_EQ("\t\tfoo\r\n", All(d.model));
}

TEST(TextCommands, OverwriteModeTwoRecordsPerLetter) {
    Doc d;
    SetText(d.model, "abcdef");
    d.model.FlushMarks();
    d.model.SetInsertMode(false);
    d.model.SetCaret(TextPosition(0, 0));
    Type(d.model, "XYZ");
    EXPECT_EQ("XYZdef\r\n", All(d.model));
    // Each overwritten letter costs two records, and neighbouring letters are not merged: three
    // letters give 6. The count starts at zero because of the flush above.
    EXPECT_EQ(6u, d.model.GetUndoRecordCount());
}

// The first join leaves the rows abcd, ef, gh, ij and kl, so row 4 is now "kl". Backspace at its
// start joins it to row 3 and puts the caret at the seam, column 2.
TEST(TextCommands, DeleteForwardAndBackward) {
    Doc d;
    SetText(d.model, "ab\r\ncd\r\nef\r\ngh\r\nij\r\nkl");
    d.model.SetCaret(TextPosition(0, 2));
    d.model.DeleteForward();  // joins lines
    EXPECT_EQ("abcd", A(d.model.GetLineText(0)));
    d.model.SetCaret(TextPosition(4, 0));
    d.model.DeleteBackward();
    EXPECT_EQ("ijkl", A(d.model.GetLineText(3)));
    EXPECT_EQ(TextPosition(3, 2), d.model.GetCaret());
    // Del at the end of the last line: nothing deleted, an empty step.
    d.model.CaretDocumentEnd();
    size_t n = d.model.GetUndoRecordCount();
    std::string before = All(d.model);
    d.model.DeleteForward();
    EXPECT_EQ(before, All(d.model));
    // Del with nothing to delete still adds one record, while Backspace at the very start adds
    // none, so the count stays at n + 1 to the end.
    EXPECT_EQ(n + 1, d.model.GetUndoRecordCount());
    d.model.SetCaret(TextPosition(0, 0));
    d.model.DeleteBackward();  // at (0,0): nothing
    EXPECT_EQ(n + 1, d.model.GetUndoRecordCount());
}

// The whole row goes together with its line end, although the caret stands in the middle of it.
TEST(TextCommands, DeleteLine) {
    Doc d;
    SetText(d.model, "one\r\ntwo\r\nthree");
    d.model.SetCaret(TextPosition(1, 1));
    d.model.DeleteLine();
    EXPECT_EQ("one\r\nthree\r\n", All(d.model));
}

TEST(TextCommands, IndentAndUnindent) {
    Doc d;
    SetText(d.model, "r0\r\nr1\r\nr2\r\nr3\r\nr4\r\nr5\r\n");
    d.model.SetSelectionBegin(TextPosition(2, 0));
    // The selection ends at column 0 of row 5, so it holds no character of that row, and only rows
    // 2 to 4 get a tab.
    d.model.SetSelectionEnd(TextPosition(5, 0));
    d.model.IndentLines(false);
    EXPECT_EQ("r0\r\nr1\r\n\tr2\r\n\tr3\r\n\tr4\r\nr5\r\n", All(d.model));

    Doc u;
    SetText(u.model, "   \tA\r\n      B\r\n");
    u.model.SetSelectionBegin(TextPosition(0, 0));
    u.model.SetSelectionEnd(TextPosition(1, 7));
    // Unindenting takes away up to four columns. In row 0 the three blanks and the tab reach
    // column 4 together and all go; in row 1 four of the six blanks go and two stay.
    u.model.IndentLines(true);
    EXPECT_EQ("A\r\n  B\r\n", All(u.model));
}

// Home goes to the first character that is not blank, here column 4, and from there to column 0.
TEST(TextCommands, LineHomeTogglesAndVerticalMovesKeepColumn) {
    Doc d;
    SetText(d.model, "    text of a long line\r\nab\r\nanother long line here\r\n");
    d.model.SetCaret(TextPosition(0, 10));
    d.model.CaretLineHome();
    EXPECT_EQ(4u, d.model.GetCaret().column);
    d.model.CaretLineHome();
    EXPECT_EQ(0u, d.model.GetCaret().column);
    d.model.SetCaret(TextPosition(0, 12));
    // Row 1 has only two characters, so the caret stops at column 2, but column 12 is remembered
    // and comes back on the longer row 2.
    d.model.CaretDown();
    EXPECT_EQ(TextPosition(1, 2), d.model.GetCaret());
    d.model.CaretDown();
    EXPECT_EQ(TextPosition(2, 12), d.model.GetCaret());
}

// A move to the right skips the blank after a word and lands at column 8, then stops at the comma,
// column 10, since punctuation ends a word.
TEST(TextCommands, WordMovesAndSelectionExtension) {
    Doc d;
    SetText(d.model, "SETFONT 12, foo\r\n");
    d.model.SetCaret(TextPosition(0, 0));
    d.model.CaretWordRight();
    EXPECT_EQ(TextPosition(0, 8), d.model.GetCaret());
    d.model.SetExtendSelection(true);
    d.model.CaretWordRight();
    // Turning extension off keeps the selection; the next plain move is what collapses it.
    d.model.SetExtendSelection(false);
    EXPECT_EQ(TextPosition(0, 8), d.model.GetSelectionBegin());
    EXPECT_EQ(TextPosition(0, 10), d.model.GetSelectionEnd());
    d.model.CaretWordLeft();
    EXPECT_TRUE(d.model.IsSelectionEmpty());
    EXPECT_EQ(TextPosition(0, 8), d.model.GetCaret());
    d.model.SetCaret(TextPosition(0, 2));
    d.model.SelectWordAtCaret();
    EXPECT_EQ(TextPosition(0, 7), d.model.GetSelectionEnd());
}

// The end of a selection is exclusive: columns 6 to 11 are the five letters of "world", and the
// blank before them stays. Pasting leaves the caret behind the inserted text.
TEST(TextCommands, CopyCutPaste) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "1252");
    Doc d;
    SetText(d.model, "hello world");
    d.model.SetSelectionBegin(TextPosition(0, 6));
    d.model.SetSelectionEnd(TextPosition(0, 11));
    d.model.Cut();
    EXPECT_EQ("hello \r\n", All(d.model));
    EXPECT_EQ("world", d.host.clipboard);
    d.model.SetCaret(TextPosition(0, 0));
    d.model.Paste();
    EXPECT_EQ("worldhello \r\n", All(d.model));
    EXPECT_EQ(TextPosition(0, 5), d.model.GetCaret());
}

// Typing, both deletions and pasting must each leave the text alone. The clipboard is filled
// first, so that Paste has something it could insert.
TEST(TextCommands, ReadOnlyModelIgnoresEdits) {
    Doc d;
    SetText(d.model, "abc");
    d.model.SetReadOnly(true);
    d.model.SetCaret(TextPosition(0, 1));
    d.model.InsertChar('x');
    d.model.DeleteForward();
    d.model.DeleteBackward();
    d.host.SetClipboardBytes("zz");
    d.model.Paste();
    EXPECT_EQ("abc\r\n", All(d.model));
    d.model.CaretRight();  // caret moves still work
    EXPECT_EQ(TextPosition(0, 2), d.model.GetCaret());
}

// In code page 932 the byte 0xAB is a halfwidth kana, U+FF6B. The second argument makes the model
// take the value as the character itself instead of decoding it.
TEST(TextCommands, GuillemetKeyInsertsLiteralCodeUnit) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    Doc d;
    d.model.SetEncodingIndex(42);
    d.model.InsertChar(0xAB, true);
    EXPECT_EQ(char16_t(0xAB), d.model.ExtractAllText()[0]);
}

TEST(TextCommands, ShiftJisBackslashTrailByteEscaped) {
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    Doc d;
    d.model.SetEncodingIndex(42);
    // 0x95 0x5C is a kanji whose trail byte is a backslash.
    d.model.InsertChar(0x95);
    // The lead byte waits until its trail byte arrives, and the pair becomes U+8868. A backslash
    // is added behind it, because a reader going byte by byte would take the trail byte 0x5C for
    // an escape; the caret ends up behind both.
    d.model.InsertChar(0x5C);
    std::u16string t = d.model.ExtractAllText();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(char16_t(0x8868), t[0]);
    EXPECT_EQ(u'\\', t[1]);
    EXPECT_EQ(TextPosition(0, 2), d.model.GetCaret());
}
