// RPE lines split into their fields, written back, and located in the sample
// data, without a window.
#include "rpe/RPELines.h"
#include "RpeFixture.h"
#include "rpe/RpeLineEditor.h"

namespace {

// Covers the path of one RPE entry line: split into nine fields plus color, pattern and tail,
// formatted again, then located and highlighted in sample data. The split tests share a request
// whose name lists come from PointAt; the lines themselves are passed separately. For
// highlighting, an RPEEntryLocation first gives the record's place in the sample, and the field's
// position and length are then applied to that record. A negative position or start means there is
// nothing to show.
class RpeLineSplitTest : public ::testing::Test {
protected:
    void SetUp() override { PointAt(r, "x BEGINRPE", "BEGINRPE"); }
    RecordingRequest r;
};

TEST_F(RpeLineSplitTest, FieldsOfEachOperandForm) {
    struct Case {
        const char* line;
        // Procedures, arrays, strings and hex strings each count as one field despite their inner
        // blanks. The array [1 (a) 2] comes back as [1(a) 2], without the blank before the
        // parenthesis.
        std::vector<const char*> fields;  // Align ... Font
        const char *color, *pattern, *tail;
    } cases[] = {
        {"  [ 0 0 10 0 1 0 0 5 F1 RED ] % c", {"0", "0", "10", "0", "1", "0", "0", "5", "F1"}, "RED", "No Pattern",
         " % c"},
        {"[ {1 2 add} 0 10 0 1 0 0 5 F1 [RED /DOTS] ]", {"{1 2 add}", "0", "10", "0", "1", "0", "0", "5", "F1"}, "RED",
         "DOTS", ""},
        {"[ [1 (a) 2] 0 10 0 1 0 0 (abc) F1 DOTS ] x",
         {"[1(a) 2]", "0", "10", "0", "1", "0", "0", "(abc)", "F1"}, "No Color", "DOTS", " x"},
        {"[ 0 0 10 0 1 0 0 <41 42> F1 (1 0 0) ]", {"0", "0", "10", "0", "1", "0", "0", "<41 42>", "F1"}, "(1 0 0)",
         "No Pattern", ""},
        {"[ 0 0 10 0 1 0 2 /FN F1 BLUE ]", {"0", "0", "10", "0", "1", "0", "2", "/FN", "F1"}, "BLUE", "No Pattern",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(IsRPELine(c.line));
        RPELineValues v;
        ASSERT_EQ(SplitRPELine(r, c.line, v), RPELineSplit::Split);
        for (int k = 0; k < 9; ++k) EXPECT_EQ(v.fields[k], c.fields[size_t(k)]) << k;
        // A single name in the last place may be either kind: RED is taken as a color, DOTS as a
        // pattern with No Color, and the array (1 0 0) as a color.
        EXPECT_EQ(v.color, c.color);
        EXPECT_EQ(v.pattern, c.pattern);
        EXPECT_EQ(v.tail, c.tail);
        // What Apply writes reads back into the same fields.
        RPEEntryParts parts;
        for (int k = 0; k < 9; ++k) parts.fields[k] = v.fields[k];
        parts.color = v.color;
        parts.pattern = v.pattern;
        // The original line is passed along with the new parts, and the two placeholder names tell
        // the formatter which choices mean that nothing was picked.
        const wxString written = FormatRPEEntryLine(c.line, parts, v.tail, "No Color", "No Pattern");
        RPELineValues back;
        ASSERT_EQ(SplitRPELine(r, written, back), RPELineSplit::Split) << written;
        // Fields are compared instead of the line text, because formatting may change the spacing.
        for (int k = 0; k < 9; ++k) EXPECT_EQ(back.fields[k], v.fields[k]) << written;
        EXPECT_EQ(back.color, v.color);
        EXPECT_EQ(back.pattern, v.pattern);
        EXPECT_EQ(back.tail, v.tail);
    }
}

TEST_F(RpeLineSplitTest, ShortAndRunawayLinesAreRefused) {
    // The first line has nine fields but neither color nor pattern. In the others a brace,
    // bracket, parenthesis or angle bracket stays open and swallows what follows, and that too is
    // reported as TooFew.
    for (const char* line : {"[ 0 0 10 0 1 0 0 5 F1 ]", "[ {1 2 0 10 0 1 0 0 5 F1 RED ]", "[ [1 2 0 10 0 1 0 0 5 F1 RED",
                             "[ 0 0 10 0 1 0 0 ( F1 RED ]", "[ 0 0 10 0 1 0 0 <41 F1 RED", "[ 0 0 10 0 1 0 0 5 F1 [RED /DOTS"}) {
        RPELineValues v;
        EXPECT_EQ(SplitRPELine(r, line, v), RPELineSplit::TooFew) << line;
    }
    // Brackets alone do not make an entry: those in a comment, or on a line that also holds an RPE
    // command or other text outside them, do not count.
    for (const char* notLine : {"% [a]", "1 FROMLINE [a]", "[a] COPYRANGE", "no brackets", "/IF [x] x"})
        EXPECT_FALSE(IsRPELine(notLine)) << notLine;
}

TEST(RpeLocateTest, EntriesInTheSample) {
    const wxString sample = "junk\nSTARTLM\nline one\nKEYA data here\n  BKEYB more\nlast";
    struct Case {
        const char* header;
        bool cc;
        long position, keyLength;
    } cases[] = {
        {"/KEYA RPEKEY", false, long(sample.find("KEYA")), 4},
        {"/KEYB RPEKEY", false, long(sample.find("KEYB")), 4},  // one character before it on its line
        {"/NONE RPEKEY", false, 0, 0},
        {"1 FROMLINE", false, long(sample.find("line one")), 8},
        {"1 FROMLINE", true, long(sample.find("line one")) + 1, 8},
        {"9 FROMLINE", false, -1, 0},
        {"ENDRPE", false, -1, 0},
    };
    for (const Case& c : cases) {
        const RPEEntryLocation at = LocateRPEEntryInSample(sample, c.header, c.cc, wxString(), 0);
        EXPECT_EQ(at.position, c.position) << c.header;
        EXPECT_EQ(at.keyLength, c.keyLength) << c.header;
    }
    // Page breaks re-base the line; past the last break the last one holds.
    struct Paged {
        const char* sample;
        const char* header;
        int offset;
        const char* line;
    } pages[] = {{"a1\na2\n\f\nb1\nb2\n\f\nc1\nc2", "1 FROMLINE", 0, "a2"},
                 {"a1\na2\n\f\nb1\nb2\n\f\nc1\nc2", "2 FROMLINE", 0, "b2"},
                 {"a1\na2\n\f\nb1\nb2\n\f\nc1\nc2", "2 FROMLINE", 1, "b1"},
                 {"a1\n\fb1\nb2", "1 FROMLINE", 0, "b2"}};
    for (const Paged& p : pages) {
        const wxString text = p.sample;
        const RPEEntryLocation at = LocateRPEEntryInSample(text, p.header, false, "\f", p.offset);
        ASSERT_GE(at.position, 0) << p.header;
        // The position points into the whole sample, so only the start of the remaining text can
        // be compared.
        EXPECT_TRUE(text.Mid(size_t(at.position)).StartsWith(p.line)) << p.header << " " << p.offset;
    }
}

TEST(RpeLocateTest, FieldHighlights) {
    const wxString sample = "head\n:aa::cc\nrest";
    RPEEntryLocation entry;
    entry.position = long(sample.find(":aa"));
    entry.line = 1;
    struct Case {
        const char* recpos;
        // The record's first character, a colon here, is its delimiter. Field 1 of :aa::cc is
        // empty, so both colons around it are selected to make it visible; 3 and -1 name no field.
        const char* expected;  // the selected text; "" = no selection
    } fields[] = {{"0", "aa"}, {"1", "::"}, {"2", "cc"}, {"3", ""}, {"-1", ""}};
    for (const Case& c : fields) {
        const RPEFieldHighlight h = FindRPEFieldInSample(sample, entry, false, "", c.recpos, "/FN");
        const wxString shown = h.from < 0 ? wxString() : sample.Mid(size_t(h.from), size_t(h.to - h.from));
        EXPECT_EQ(shown, c.expected) << c.recpos;
    }
    // Position and length in the record line; a field past the line's end
    // pads the shown sample, at most by a bounded amount.
    const wxString data = "line one\nKEY 12345";
    RPEEntryLocation key;
    // "line one" has 8 characters and a line end, so the KEY record starts at 9. Position 4 skips
    // "KEY " and length 3 selects 123.
    key.position = 9;
    key.line = 1;
    RPEFieldHighlight h = FindRPEFieldInSample(data, key, true, "KEY", "4", "3");
    EXPECT_EQ(data.Mid(size_t(h.from), size_t(h.to - h.from)), "123");
    EXPECT_TRUE(h.padded.empty());
    h = FindRPEFieldInSample(data, key, true, "KEY", "20", "99999999");
    EXPECT_FALSE(h.padded.empty());
    // The huge length must not make the padded copy grow with it, and the selection end has to
    // stay inside that copy.
    EXPECT_LT(h.padded.length(), data.length() + 5000);
    EXPECT_LE(h.to, long(h.padded.length()));
    // A default location stands for no entry found and gives no highlight.
    EXPECT_EQ(FindRPEFieldInSample(data, RPEEntryLocation(), false, "", "1", "2").from, -1);
}

}  // namespace
