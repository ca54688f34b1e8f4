// Pins following edits, the auto-insertion marker and the search core.
#include "TextTestUtil.h"

#include <gtest/gtest.h>

using namespace zttest;

namespace {
// Drives the text model directly and checks two parts of it: pins, which are markers tied to rows,
// and the search with its replace functions. The pin tests set a marker by text offset, edit the
// text around it, and read back its row or offset; the find tests place the caret, set a search
// string, and step through the matches. Helper text from Lines has rows such as "row5" with a
// CRLF, six characters each up to row9, so row 5 begins at offset 30.
std::string Lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "row" + std::to_string(i) + "\r\n";
    return s;
}
}  // namespace

TEST(Pins, MarkerSetGetAndRepaint) {
    Doc d;
    SetText(d.model, Lines(10));
    long row5 = 0;
    d.model.PositionToOffset(5, 0, row5);
    // An offset inside a row is pulled back to the row's start: 32 goes in and 30 comes back.
    EXPECT_EQ(row5, d.model.SetAutoInsertionPin(row5 + 2));
    EXPECT_EQ(row5, d.model.GetAutoInsertionPin());
    long row2 = 0;
    d.model.PositionToOffset(2, 0, row2);
    // Clears what loading and the first marker left behind, so the dirty range below comes from
    // the move alone.
    d.model.ClearDirtyLines();
    d.model.SetAutoInsertionPin(row2);
    // Setting the marker again moves it; a second pin must not appear.
    EXPECT_EQ(1u, d.model.GetPinCount());
    unsigned first, end;
    ASSERT_TRUE(d.model.GetDirtyLines(first, end));
    EXPECT_EQ(2u, first);
    // The end is exclusive. Rows 2 to 5 cover both the new place and the old one, which has to be
    // repainted to remove the marker there.
    EXPECT_EQ(6u, end);
    EXPECT_EQ(-1, d.model.SetAutoInsertionPin(-1));
    EXPECT_EQ(-1, d.model.GetAutoInsertionPin());
    EXPECT_EQ(0u, d.model.GetPinCount());
}

TEST(Pins, OrderByRowThenKind) {
    wxTextEditorModel m;
    // The constructor takes the kind first and the row second, while FindPin and RemovePin take
    // the row first.
    m.AddPin(new TPinBase(100, 3));
    m.AddPin(new TPinBase(50, 3));
    m.AddPin(new TPinBase(100, 1));
    m.AddPin(new TPinBase(100, 3));
    // The second pin with kind 100 on row 3 is kept: equal pins are not merged.
    ASSERT_EQ(4u, m.GetPinCount());
    EXPECT_EQ(1u, m.GetPin(0)->m_row);
    // Sorted order is row 1, then row 3 with kind 50 ahead of the two with kind 100, regardless of
    // the order of adding.
    EXPECT_EQ(50, m.GetPin(1)->m_kind);
    // The range excludes its end, so 3 to 3 is empty even though row 3 has pins.
    EXPECT_EQ(-1, m.FindFirstPinInRange(3, 3));
    EXPECT_EQ(1, m.FindFirstPinInRange(2, 4));
    EXPECT_EQ(1, m.FindPin(3, 50));
    EXPECT_EQ(-1, m.FindPin(3, 7));
    m.RemovePin(3, 50);
    EXPECT_EQ(3u, m.GetPinCount());
}

TEST(Pins, MarkerFollowsInsertedAndDeletedLines) {
    Doc d;
    SetText(d.model, Lines(10));
    long off = 0;
    d.model.PositionToOffset(6, 0, off);
    d.model.SetAutoInsertionPin(off);
    InsertAscii(d.model, TextPosition(1, 0), "new\r\nnew\r\n");
    // Two rows go in above the marker, 6 + 2 = 8. The deletion below removes rows 1 to 3, which
    // gives 8 - 3 = 5.
    EXPECT_EQ(8u, d.model.GetPin(0)->m_row);
    TextRange r;
    d.model.DeleteWideText(TextPosition(1, 0), TextPosition(4, 0), r);
    EXPECT_EQ(5u, d.model.GetPin(0)->m_row);
    // Its line merged away: the marker goes to the caret.
    d.model.SetCaretPosition(TextPosition(2, 1));
    // The deleted range runs from row 3 into row 6 and so swallows the marker's row 5. The caret
    // was put on row 2 beforehand to give it a place to go.
    d.model.DeleteWideText(TextPosition(3, 2), TextPosition(6, 1), r);
    ASSERT_EQ(1u, d.model.GetPinCount());
    EXPECT_EQ(2u, d.model.GetPin(0)->m_row);
}

TEST(Pins, UndoRestoresMarker) {
    Doc d;
    SetText(d.model, Lines(5));
    d.model.SetAutoInsertionPin(-1);
    d.model.SetCaret(TextPosition(1, 0));
    d.model.InsertChar('x');
    long off = 0;
    // Measured after the x was typed in row 1, so row 3 begins at 3 x 6 + 1 = 19. Redo brings the
    // x back, which makes the same offset valid again.
    d.model.PositionToOffset(3, 0, off);
    d.model.SetAutoInsertionPin(off);
    d.model.SetRedoCaret(d.model.GetCaret());
    d.model.Undo();
    EXPECT_EQ(-1, d.model.GetAutoInsertionPin());
    d.model.Redo();
    EXPECT_EQ(off, d.model.GetAutoInsertionPin());
}

TEST(Find, WalksMatchesWrapsAndFinishes) {
    Doc d;
    SetText(d.model, "aa x\r\nb x\r\nc x\r\n");
    d.model.SetCaret(TextPosition(1, 0));
    d.model.SetFindString("x");
    std::vector<TextPosition> found;
    while (d.model.FindNext(false)) found.push_back(d.model.GetSelectionBegin());
    ASSERT_EQ(3u, found.size());
    EXPECT_EQ(TextPosition(1, 2), found[0]);
    EXPECT_EQ(TextPosition(2, 2), found[1]);
    EXPECT_EQ(TextPosition(0, 3), found[2]);
    ASSERT_EQ(1u, d.host.messages.size());
    EXPECT_EQ("Finished searching for string.", d.host.messages[0].text);
    EXPECT_TRUE(d.model.FindNext(false));  // starts over

    d.model.SetFindString("");
    // An empty search string finds nothing and posts its own message instead of matching
    // everywhere.
    EXPECT_FALSE(d.model.FindNext(false));
    EXPECT_EQ("No search string to find.", d.host.messages.back().text);
}

TEST(Find, OptionsTable) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matchCase, wholeWord;
        int column;  // -1: not found
    } cases[] = {
        {"aaab", "aab", true, false, 1},
        {"ENDIF", "END", true, true, -1},
        {"END x", "END", true, true, 0},
        {"x\tEND\t", "END", true, true, 2},
        {"[END]", "END", true, true, 1},
        {"xEND", "END", true, true, -1},
        {"SETFONT", "setfont", false, false, 0},
        {"SETFONT", "setfont", true, false, -1},
    };
    // The first case needs a restart after a partial match: "aab" fails at column 0 and fits at
    // column 1. In the whole-word cases a blank, a tab, a bracket and the row's ends count as
    // borders, but a letter on either side does not.
    for (const Case& c : cases) {
        // A new model for each case, so no search state carries over from the one before.
        wxTextEditorModel m;
        InsertAscii(m, TextPosition(0, 0), c.text);
        m.InitializeFind(0, 0);
        TextPosition a, b;
        bool ok = m.DoFindText(c.pattern, 0, 0, c.matchCase, c.wholeWord, true, a, b);
        EXPECT_EQ(c.column >= 0, ok) << c.text << " / " << c.pattern;
        if (ok && c.column >= 0) {
            EXPECT_EQ(unsigned(c.column), a.column) << c.text;
        }
    }
}

TEST(Find, ReplaceOnlyWithinOneRowAndReplaceAll) {
    Doc d;
    SetText(d.model, "foo bar foo\r\nfoo\r\n");
    d.model.SetSelectionBegin(TextPosition(0, 0));
    d.model.SetSelectionEnd(TextPosition(1, 1));
    // The selection reaches into a second row, which ReplaceSelection refuses.
    EXPECT_FALSE(d.model.ReplaceSelection("X"));
    d.model.SetCaret(TextPosition(0, 0));
    d.model.SetFindString("foo");
    ASSERT_TRUE(d.model.FindNext(false));
    // The new word is one character longer, so the second match in row 0 shifts from column 8 to 9
    // while the replacing goes on. The count covers all three matches, including the one already
    // selected.
    EXPECT_EQ(3u, d.model.ReplaceAll("quux"));
    EXPECT_EQ("quux bar quux\r\nquux\r\n", All(d.model));
}

TEST(Find, GoToPositionScrollsToAThird) {
    Doc d;
    SetText(d.model, Lines(100));
    d.model.SetLinesPerPage(30);
    d.model.SetFindString("row70");
    d.model.SetCaret(TextPosition(0, 0));
    ASSERT_TRUE(d.model.FindNext(true));
    // A third of the 30 visible lines stays above the match: 70 - 10 = 60.
    EXPECT_EQ(60u, d.view.GetTopLine());
    EXPECT_EQ(0u, d.view.GetLeftColumn());
}
