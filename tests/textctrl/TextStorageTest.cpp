// Block storage: line breaks, positions and offsets, over-long lines and the
// block invariants after many random edits.
#include "TextTestUtil.h"

#include <gtest/gtest.h>

#include <random>

using namespace zttest;

// Checks the text model's line, position and block handling by feeding it text and comparing line
// counts, lengths, offsets and whole text with values worked out by hand, or with a plain string
// in the random test. Text goes in through InsertAscii or InsertWideText and comes back through
// All, GetLineText or ExtractAllText. Most tests also call CheckInvariants, which returns an empty
// string when the block structure is consistent. Tests that expect a message use Doc, whose host
// records it.
TEST(TextStorage, NewModelIsEmptyAndUnmodified) {
    wxTextEditorModel m;
    EXPECT_EQ(0u, m.GetLineCount());
    EXPECT_FALSE(m.IsModified());
    EXPECT_FALSE(m.IsTextChanged());
    EXPECT_EQ("", m.CheckInvariants());
}

// Text left without a final break gets CR LF appended on insertion, so "abc" gives one complete
// line plus the empty line after its break, hence a count of 2.
TEST(TextStorage, InsertIntoEmptyAppendsLineEnd) {
    Doc d;
    InsertAscii(d.model, TextPosition(0, 0), "abc");
    EXPECT_EQ("abc\r\n", All(d.model));
    EXPECT_EQ(2u, d.model.GetLineCount());
    EXPECT_EQ(0u, d.model.LineLength(1));
    EXPECT_TRUE(d.model.IsTextChanged());
}

TEST(TextStorage, LineBreakRules) {
    struct Case {
        const char* text;
        unsigned lines;
    } cases[] = {
        {"a\rb\r\n", 3},       // a lone CR is a break
        {"a\r\r\nb\r\n", 3},   // a CR run and its LF are one break
        {"a\nb\n", 3},
        {"a\r\rb\n", 4},       // two lone CRs
    };
    for (const Case& c : cases) {
        wxTextEditorModel m;
        InsertAscii(m, TextPosition(0, 0), c.text);
        EXPECT_EQ(c.lines, m.GetLineCount()) << c.text;
        EXPECT_EQ("", m.CheckInvariants());
    }
    wxTextEditorModel m;
    InsertAscii(m, TextPosition(0, 0), "a\r\r\nb\r\n");
    EXPECT_EQ(1u, m.LineLength(0));
    // With true the break is counted as well: "a" plus CR CR LF makes 4 units.
    EXPECT_EQ(4u, m.LineLength(0, true));
}

TEST(TextStorage, InsertClampsColumnAndKeepsCrLfWhole) {
    wxTextEditorModel m;
    InsertAscii(m, TextPosition(0, 0), "ab\r\ncd\r\n");
    TextRange r;
    std::u16string x = u"X";
    // The size argument is in bytes, so one UTF-16 unit is 2. Column 50 lies past "ab" and is
    // clamped to 2, in front of the CR, and the returned range tells where the text really went.
    m.InsertWideText(TextPosition(0, 50), x.data(), 2, r);
    EXPECT_EQ(TextPosition(0, 2), r.from);
    EXPECT_EQ(TextPosition(0, 3), r.to);
    EXPECT_EQ("abX\r\ncd\r\n", All(m));
}

TEST(TextStorage, OffsetsCountCrLfAsTwo) {
    wxTextEditorModel m;
    InsertAscii(m, TextPosition(0, 0), "ab\r\ncd\nef\r\n");
    long off = 0;
    // Row 0 takes 4 units with its CR LF, so row 1 column 1 is offset 5. Row 1 ends in a lone LF
    // and takes 3, so row 2 starts at 7.
    ASSERT_TRUE(m.PositionToOffset(1, 1, off));
    EXPECT_EQ(5, off);
    ASSERT_TRUE(m.PositionToOffset(2, 0, off));
    EXPECT_EQ(7, off);
    TextPosition p;
    m.OffsetToPosition(4, p);
    EXPECT_EQ(TextPosition(1, 0), p);
    m.OffsetToPosition(7, p);
    EXPECT_EQ(TextPosition(2, 0), p);
    EXPECT_FALSE(m.PositionToOffset(10, 0, off));
}

TEST(TextStorage, DeleteJoinsLinesAcrossBlocks) {
    wxTextEditorModel m;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
    InsertAscii(m, TextPosition(0, 0), text);
    ASSERT_GT(m.GetBlockCount(), 3u);
    EXPECT_EQ("", m.CheckInvariants());
    TextRange r;
    m.DeleteWideText(TextPosition(10, 2), TextPosition(15000, 3), r);
    EXPECT_EQ("", m.CheckInvariants());
    EXPECT_EQ("lie 15000", A(m.GetLineText(10)));
    // The end row lies past the last line on purpose and must be clamped. Emptying the model
    // leaves one block and no lines; unlike an insertion, a deletion appends no CR LF.
    m.DeleteWideText(TextPosition(0, 0), TextPosition(m.GetLineCount() + 1, 0), r);
    EXPECT_EQ(1u, m.GetBlockCount());
    EXPECT_EQ(0u, m.GetLineCount());
    EXPECT_EQ("", m.CheckInvariants());
}

TEST(TextStorage, OverlongLineIsCutOnceWithMessage) {
    Doc d;
    std::u16string line(40000, u'x');
    TextRange r;
    d.model.InsertWideText(TextPosition(0, 0), line.data(), uint32_t(line.size() * 2), r);
    EXPECT_EQ("", d.model.CheckInvariants());
    // 32768 units less 2 for CR LF leaves 32766 for the text; the other 7234 move to the next
    // line.
    EXPECT_EQ(32766u, d.model.LineLength(0));
    EXPECT_EQ(40000u - 32766u, d.model.LineLength(1));
    ASSERT_EQ(1u, d.host.messages.size());
    EXPECT_EQ("Line too long!", d.host.messages[0].caption);
    EXPECT_TRUE(d.host.messages[0].text.Contains("32768"));
    EXPECT_TRUE(d.host.messages[0].text.Contains("Please validate"));
    EXPECT_FALSE(d.model.IsReadOnly());

    // A line of 32766 units and its CR LF fits one block.
    wxTextEditorModel m2;
    std::u16string fits(32766, u'y');
    fits += u"\r\n";
    m2.InsertWideText(TextPosition(0, 0), fits.data(), uint32_t(fits.size() * 2), r);
    EXPECT_EQ(32766u, m2.LineLength(0));
    EXPECT_EQ(2u, m2.GetLineCount());
}

TEST(TextStorage, JoinAfterDeletionCutsOverlongLine) {
    Doc d;
    std::u16string text = std::u16string(20000, u'a') + u"\r\n" + std::u16string(20000, u'b') + u"\r\n";
    TextRange r;
    d.model.InsertWideText(TextPosition(0, 0), text.data(), uint32_t(text.size() * 2), r);
    ASSERT_TRUE(d.host.messages.empty());
    // Each line fits on its own, so loading gives no message. Removing the break between them
    // makes one line of 40000 units, and the deletion itself has to split it.
    d.model.DeleteWideText(TextPosition(0, 20000), TextPosition(1, 0), r);
    EXPECT_EQ("", d.model.CheckInvariants());
    EXPECT_EQ(32766u, d.model.LineLength(0));
    EXPECT_EQ(40000u - 32766u, d.model.LineLength(1));
    ASSERT_EQ(1u, d.host.messages.size());
    EXPECT_TRUE(d.host.messages[0].text.StartsWith("Line length exceeds 32768 characters.\nThe line will be split"));
}

TEST(TextStorage, ReallyLongLineSplitsIntoBlockSizedLines) {
    Doc d;
    // With this style the limit is 32767, one unit more than in the default style. The 67233 units
    // left after the first cut still exceed it, yet the user gets a single message for the whole
    // insertion.
    d.model.SetLineEndStyle(1);
    std::u16string line(100000, u'z');
    TextRange r;
    d.model.InsertWideText(TextPosition(0, 0), line.data(), uint32_t(line.size() * 2), r);
    EXPECT_EQ("", d.model.CheckInvariants());
    EXPECT_EQ(32767u, d.model.LineLength(0));
    EXPECT_EQ(1u, d.host.messages.size());
}

// Model-based test: random insertions and deletions against a plain string.
TEST(TextStorage, RandomEditsKeepInvariantsAndMatchPlainString) {
    // The fixed seed repeats the same sequence on each run, so the step number in a failure can be
    // reproduced.
    std::mt19937 rng(1234);
    wxTextEditorModel m;
    std::u16string ref;
    // Looking for LF alone is enough here: the pieces hold no lone CR, and neither insertions nor
    // deletions separate a CR from its LF.
    auto lineStarts = [&]() {
        std::vector<size_t> s{0};
        for (size_t i = 0; i < ref.size(); ++i) {
            if (ref[i] == u'\n') s.push_back(i + 1);
        }
        return s;
    };
    const char16_t* pieces[] = {u"a", u"hello world", u"\r\n", u"x\r\ny\r\n", u"\n", u"(str) % c\r\n", u"  \t"};
    unsigned maxBlocks = 0;
    for (int step = 0; step < 1500; ++step) {
        std::vector<size_t> starts = lineStarts();
        if (ref.empty() || rng() % 3 != 0) {
            // Insert a piece, sometimes a big chunk of lines.
            std::u16string piece;
            // About one insertion in 50 adds 3000 lines of 21 units, 63000 in all, which is more
            // than one block can hold.
            if (rng() % 50 == 0) {
                for (int i = 0; i < 3000; ++i) piece += u"some text of a line\r\n";
            } else {
                piece = pieces[rng() % 7];
            }
            size_t row = starts.empty() ? 0 : rng() % starts.size();
            size_t lineEnd = ref.find(u'\r', starts[row]);
            size_t lf = ref.find(u'\n', starts[row]);
            // A failed find gives npos, the largest value, so the minimum picks whichever break
            // character was found and is npos only when both are absent.
            lineEnd = std::min(lineEnd, lf);
            if (lineEnd == std::u16string::npos) lineEnd = ref.size();
            // The added 1 allows the column just behind the last character, still in front of the
            // break.
            size_t col = rng() % (lineEnd - starts[row] + 1);
            TextRange r;
            m.InsertWideText(TextPosition(unsigned(row), unsigned(col)), piece.data(), uint32_t(piece.size() * 2), r);
            ref.insert(starts[row] + col, piece);
            // Mirrors the line end the model appends: inserting "a" into empty text must give "a"
            // CR LF in both.
            if (!ref.empty() && ref.back() != u'\n' && ref.back() != u'\r') ref += u"\r\n";
        } else {
            // Four deletions in five span at most 39 units; the rest may reach across several
            // blocks. The first bound keeps b within the text, and a and b may be equal.
            size_t a = rng() % (ref.size() + 1), b = a + rng() % std::min<size_t>(ref.size() - a + 1, rng() % 5 == 0 ? 200000 : 40);
            TextPosition pa, pb;
            m.OffsetToPosition(long(a), pa);
            m.OffsetToPosition(long(b), pb);
            // Never cut between a CR and its LF in the reference either.
            long oa, ob;
            m.PositionToOffset(pa.row, pa.column, oa);
            m.PositionToOffset(pb.row, pb.column, ob);
            // The model is handed the original pair while the reference erases between the clamped
            // ones, so the texts agree only if DeleteWideText clamps as Clamp does.
            TextPosition ca = m.Clamp(pa), cb = m.Clamp(pb);
            m.PositionToOffset(ca.row, ca.column, oa);
            m.PositionToOffset(cb.row, cb.column, ob);
            TextRange r;
            m.DeleteWideText(pa, pb, r);
            ref.erase(size_t(oa), size_t(ob - oa));
        }
        maxBlocks = std::max(maxBlocks, m.GetBlockCount());
        std::string inv = m.CheckInvariants();
        ASSERT_EQ("", inv) << "step " << step;
        ASSERT_TRUE(m.ExtractAllText() == ref) << "step " << step;
    }
    // Guards the test itself: without several blocks the run would say little about edits across
    // block borders.
    EXPECT_GT(maxBlocks, 3u);
}
