// Edits that leave line breaks alone shift the lines after them without a
// recount; next to a CR or LF they must still give the lines a fresh model
// gives. Replace All over many blocks keeps positions, counts and undo sound.
#include "TextTestUtil.h"

#include <gtest/gtest.h>

using namespace zttest;

namespace {

// Every line's text (without its break) and the line count, as a string.
std::string Lines(const wxTextEditorModel& m) {
    std::string out = std::to_string(m.GetLineCount()) + ":";
    for (unsigned r = 0; r < m.GetLineCount(); ++r) out += A(m.GetLineText(r)) + "|";
    return out;
}

std::string Fresh(const std::u16string& text) {
    wxTextEditorModel m;
    TextRange r;
    m.InsertWideText(TextPosition(0, 0), text.data(), uint32_t(text.size() * 2), r);
    return Lines(m);
}

}  // namespace

TEST(TextStorageEdits, EditsNextToBreaksMatchAFreshModel) {
    const char* texts[] = {"ab\r\ncd\r\n", "a\rb\r\n", "a\r\r\nb\n", "\r\n\r\nx\r\n", "a\n\rb\r\r\n", "ab\r\r\r\n"};
    for (const char* t : texts) {
        const std::u16string base = U(t);
        for (size_t at = 0; at <= base.size(); ++at) {
            // Insert one unit at every offset.
            {
                wxTextEditorModel m;
                InsertAscii(m, TextPosition(0, 0), t);
                TextPosition p;
                ASSERT_TRUE(m.OffsetToPosition(long(at), p));
                const std::u16string x = u"x";
                TextRange r;
                m.InsertWideText(p, x.data(), 2, r);
                // The position is clamped to its line (never between a CR and its LF).
                long o = 0;
                m.PositionToOffset(r.from.row, r.from.column, o);
                std::u16string expect = base;
                expect.insert(size_t(o), x);
                EXPECT_EQ(Fresh(expect), Lines(m)) << t << " insert at " << at;
                EXPECT_EQ("", m.CheckInvariants()) << t << " insert at " << at;
            }
            // Delete every non-break unit.
            if (at < base.size() && base[at] != u'\r' && base[at] != u'\n') {
                wxTextEditorModel m;
                InsertAscii(m, TextPosition(0, 0), t);
                TextPosition a, b;
                m.OffsetToPosition(long(at), a);
                m.OffsetToPosition(long(at + 1), b);
                TextRange r;
                m.DeleteWideText(a, b, r);
                std::u16string expect = base;
                expect.erase(at, 1);
                EXPECT_EQ(Fresh(expect), Lines(m)) << t << " delete at " << at;
                EXPECT_EQ("", m.CheckInvariants()) << t << " delete at " << at;
            }
        }
    }
}

TEST(TextStorageEdits, ReplaceAllOverManyBlocks) {
    Doc d;
    std::string text, expect;
    for (int i = 0; i < 4000; ++i) {
        const std::string n = std::to_string(i);
        text += "line " + n + " FOO and FOO\r\n";
        expect += "line " + n + " BARBAZ and BARBAZ\r\n";
    }
    SetText(d.model, text);
    ASSERT_GT(d.model.GetBlockCount(), 3u);
    const size_t undoBefore = d.model.GetUndoPosition();
    d.model.SetCaret(TextPosition(0, 0));
    d.model.SetFindString("FOO");
    ASSERT_TRUE(d.model.FindNext(true));
    EXPECT_EQ(8000u, d.model.ReplaceAll("BARBAZ"));
    EXPECT_EQ(expect, All(d.model));
    EXPECT_EQ("", d.model.CheckInvariants());
    EXPECT_EQ(long(expect.size()), d.model.GetTextLength());
    // Offsets and positions agree everywhere after the edits.
    for (long off : {0L, 17L, long(expect.size() / 2), long(expect.size()) - 1}) {
        TextPosition p;
        long back = -1;
        ASSERT_TRUE(d.model.OffsetToPosition(off, p));
        ASSERT_TRUE(d.model.PositionToOffset(p.row, p.column, back));
        EXPECT_EQ(off, back);
    }
    // Undo takes every replacement back, last first.
    while (d.model.GetUndoPosition() > undoBefore) d.model.Undo();
    EXPECT_EQ(text, All(d.model));
    EXPECT_EQ("", d.model.CheckInvariants());
}
