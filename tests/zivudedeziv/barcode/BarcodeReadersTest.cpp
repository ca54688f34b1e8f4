// The trailing operand readers of the two-dimensional barcode commands and
// the scale text, without a display.
#include "barcode/BarcodeOperandReaders.h"
#include "core/OperandChecks.h"
#include "SmedTestSupport.h"
#include "ZORPTokenIterator.h"

namespace {

class BarcodeReadersTest : public SmedTest {
protected:
    // An iterator on the keyword KW at the end of `text`.
    RecordingRequest& On(const wxString& text) {
        const wxString full = text + " KW\n";
        // The cursor must lie inside the keyword. For "(d) 5" the blank before KW is at 5, so the
        // cursor goes to 7, and the iterator is set to the K at 6.
        p = Prepare(full, full.Find(" KW") + 2);
        // The iterator reads the text after the mapping step, while the position comes from the
        // text before it; this relies on the mapping leaving the offsets of these plain texts
        // alone.
        it.SetString(p.request->m_text, OperandMask, nullptr);
        it.SeekToPosition(unsigned(full.Find(" KW") + 1));
        // The reference points into p, so the next call of On makes it invalid.
        return *p.request;
    }
    Prepared p;
    ZORPTokenIterator it;
};

}  // namespace

TEST_F(BarcodeReadersTest, ScaleRotateAlign) {
    // "old" stands for a value the reader left alone. The operands are read backwards from the
    // keyword: "45 22" fills alignment and rotation, then fails for lack of a scale. A wrong
    // alignment shows a box but still returns true, with scale and rotation already set.
    struct Case {
        const char* text;
        bool result, found;
        const char* scale;
        const char* rotation;
        const char* alignment;
        const char* message;  // "" when no box
    } cases[] = {
        {"(data) 1 0 10.0", true, true, "100", "0", "10", ""},
        {"(data) .5 -90 22", true, true, "50", "-90", "22", ""},
        {"(data) 2.25 100000 0", true, true, "225", "100000", "0", ""},
        {"(data) 1.255 0 0", true, true, "125.5", "0", "0", ""},
        {"(data) VAR1 0 1", true, true, "VAR1", "0", "1", ""},
        {"(data) 1 0 5", true, true, "100", "0", "old", "The 'Align' value '5' is invalid."},
        {"(data) (x)", true, false, "old", "old", "old", ""},
        {"(data) 45 22", false, false, "old", "45", "22", ""},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = On(c.text);
        wxString scale = "old", rotation = "old", alignment = "old";
        bool found = false;
        EXPECT_EQ(ReadScaleRotateAlign(r, it, scale, rotation, alignment, found), c.result) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
        EXPECT_EQ(scale, c.scale) << c.text;
        EXPECT_EQ(rotation, c.rotation) << c.text;
        EXPECT_EQ(alignment, c.alignment) << c.text;
        if (*c.message) {
            ASSERT_EQ(r.boxes.size(), 1u) << c.text;
            EXPECT_EQ(r.boxes[0].text, c.message);
            EXPECT_EQ(r.boxes[0].caption, "Invalid Parameter Value");
        } else {
            EXPECT_TRUE(r.boxes.empty()) << c.text;
        }
    }
    // No group: the iterator is back on the keyword.
    RecordingRequest& r = On("(data) (x)");
    wxString s, ro, a;
    // Starts as true, so that the false expected from a text without a group must come from the
    // reader.
    bool found = true;
    ASSERT_TRUE(ReadScaleRotateAlign(r, it, s, ro, a, found));
    EXPECT_EQ(it.GetPreviousToken(OperandMask).GetLexeme(), "(x)");
}

TEST_F(BarcodeReadersTest, OptionArrays) {
    // The pairs come out last first, each still as key and value: "[/A 1 /B 2]" gives /B, 2, /A,
    // 1. An inner array loses its brackets, a string keeps its parentheses. A missing array is no
    // error, but a value without a key, as in "[1 /A 2]", is one and leaves no pairs behind.
    struct Case {
        const char* text;
        bool result;
        const char* pairs;  // joined with "|"
    } cases[] = {
        {"(d) [/A 1 /B 2]", true, "/B|2|/A|1"},
        {"(d) []", true, ""},
        {"(d) 5", true, ""},
        {"]", true, ""},
        {"(d) [1 /A 2]", false, ""},
        {"(d) [/M [1 2 3]]", true, "/M|1 2 3"},
        {"(d) [/N VAR1 /S (txt)]", true, "/S|(txt)|/N|VAR1"},
        {"(d) [/F /Name]", true, "/F|/Name"},
    };
    for (const Case& c : cases) {
        RecordingRequest& r = On(c.text);
        wxArrayString pairs;
        // The leftover entry proves that the reader empties the list itself, also where it finds
        // no array or fails.
        pairs.Add("stale");
        EXPECT_EQ(ReadOptionArray(r, it, pairs), c.result) << c.text;
        // The 0 turns off wxJoin's escaping, so the entries appear exactly as they were read.
        EXPECT_EQ(wxJoin(pairs, '|', 0), c.pairs) << c.text;
    }
    // Nothing before the position.
    RecordingRequest& r = On("");
    wxArrayString pairs;
    // With an empty text the keyword is the first token, and running out of tokens counts as
    // failure here.
    EXPECT_FALSE(ReadKeyValueArray(r, it, pairs));
}

TEST_F(BarcodeReadersTest, ScaleTextKeepsItsDigits) {
    // The way back writes at least two decimals and keeps further ones: .5 becomes 50 and then
    // 0.50, while 1.255 becomes 125.5 and then 1.255. A name such as VAR1 passes through both
    // ways.
    struct Case {
        const char* factor;
        const char* percent;
        const char* back;
    } cases[] = {{"1", "100", "1.00"},     {".5", "50", "0.50"},      {"1.5", "150", "1.50"},
                 {"2.25", "225", "2.25"},  {"1.255", "125.5", "1.255"}, {"0.05", "5", "0.05"},
                 {"-1", "-100", "-1.00"},  {"VAR1", "VAR1", "VAR1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFactorToPercent(c.factor), c.percent) << c.factor;
        EXPECT_EQ(ScalePercentToFactor(c.percent), c.back) << c.factor;
    }
}
