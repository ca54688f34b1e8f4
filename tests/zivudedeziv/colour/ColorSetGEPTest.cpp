// The SETGEP command: read-back with its repairs and refusals, and the
// written text, without a dialog.
#include "ColorFixture.h"
#include "framework/ColorHelpers.h"
#include "colour/ColorSetGEP.h"

namespace {

using SetGEPRead = ColorRequestTest;

TEST_F(SetGEPRead, ReadAndWriteUnchanged) {
    // Besides the plain form, the rows cover a key without its slash, loose blanks inside
    // brackets, null for no colour, and a pattern without a colour. In "[ RED   DOTS ]" the border
    // column holds only the colour, since the pattern is kept in a field of its own.
    const struct {
        const char* text;
        const char* border;
        const char* fillPattern;
        const char* result;
    } cases[] = {
        {"/K 2 BLACK 0 WHITE |SETGEP", "BLACK", "No Pattern", "/K 2 BLACK 0 WHITE SETGEP"},
        {"CLIP 2 BLACK 0 WHITE |SETGEP % c", "BLACK", "No Pattern", "/CLIP 2 BLACK 0 WHITE SETGEP % c"},
        {"/K 1 [ RED   DOTS ] [ 3  1 ] [BLUE P1] |SETGEP", "RED", "P1", "/K 1 [RED DOTS] [3 1] [BLUE P1] SETGEP"},
        {"/K 1 null 0 null |SETGEP", "No Color", "No Pattern", "/K 1 No Color 0 No Color SETGEP"},
        {"/K 1 DOTS 0 P2 |SETGEP", "No Color", "P2", "/K 1 DOTS 0 P2 SETGEP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        // The read starts from the defaults, and since they are built anew for each row, nothing
        // is carried over from the row before.
        SetGEPValues v = DefaultSetGEPValues();
        ASSERT_TRUE(ReadSetGEPCommand(r, "SETGEP", v));
        EXPECT_TRUE(r.boxes.empty());
        EXPECT_EQ(v.borderColor, c.border);
        EXPECT_EQ(v.fillPattern, c.fillPattern);
        if (wxString(c.text).Contains("null")) continue;  // written back as the no-colour text only by the dialog
        r.m_commandText = WriteSetGEPCommand(v, "SETGEP") + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

// Repairable operands: one box, messages in source order, values repaired.
TEST_F(SetGEPRead, RepairsAreReportedInSourceOrder) {
    // Four operands are wrong at once: the width W, the gradient G as a border, the X in the dash
    // array and the key BOX1 as a fill colour. They have to be gathered into one box, not reported
    // one by one.
    RecordingRequest& r = PrepareAt("/K W G [1 X] [BOX1 P1] |SETGEP");
    SetGEPValues v = DefaultSetGEPValues();
    ASSERT_TRUE(ReadSetGEPCommand(r, "SETGEP", v));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
    const wxString text = r.boxes[0].text;
    const size_t width = text.find("Line Width"), border = text.find("gradient cannot"),
                 dash = text.find("non-numeric value: X"), fill = text.find("GEP key cannot be specified for the Fill");
    // All four texts must be found before their order is compared. npos is the largest size_t, so
    // a missing last message would otherwise pass the less-than check.
    ASSERT_NE(width, wxString::npos);
    ASSERT_NE(border, wxString::npos);
    ASSERT_NE(dash, wxString::npos);
    ASSERT_NE(fill, wxString::npos);
    EXPECT_LT(width, border);
    EXPECT_LT(border, dash);
    EXPECT_LT(dash, fill);
    EXPECT_FALSE(text.StartsWith("\n"));
    // Colours that cannot be used are replaced by the no-colour entry, while the pattern P1 next
    // to the bad fill survives. The dash and the width are kept as typed so that the user can
    // correct them.
    EXPECT_EQ(v.borderColor, NoColorName());
    EXPECT_EQ(v.fillColor, NoColorName());
    EXPECT_EQ(v.fillPattern, "P1");
    EXPECT_EQ(v.dash, "[1 X]");
    EXPECT_EQ(v.width, "W");
}

TEST_F(SetGEPRead, DashAndFillMessages) {
    // Each row has a single fault, so the box text must equal the message exactly, without a
    // separator before or after it.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"/K 1 RED [ ] BLUE |SETGEP", "The Dash Pattern is empty."},
        {"/K 1 RED dash BLUE |SETGEP", "The Dash Pattern is non-numeric: dash"},
        {"/K 1 RED 0 [G DOTS] |SETGEP", "A pattern is not allowed for a gradient Fill Color."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        SetGEPValues v = DefaultSetGEPValues();
        ASSERT_TRUE(ReadSetGEPCommand(r, "SETGEP", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].text, c.message);
    }
    // TPATH is reported at once and dropped.
    RecordingRequest& r = PrepareAt("/K 1 RED 0 [WHITE TPATH] |SETGEP");
    SetGEPValues v = DefaultSetGEPValues();
    ASSERT_TRUE(ReadSetGEPCommand(r, "SETGEP", v));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_TRUE(r.boxes[0].text.Contains("TPATH"));
    EXPECT_EQ(v.fillColor, "WHITE");
}

TEST_F(SetGEPRead, RefusalsAndOperandForms) {
    // A complete command has a name, a width, a border, a dash and a fill. With fewer operands
    // there is nothing to repair, so the read fails with one box.
    for (const char* text : {"RED 0 WHITE |SETGEP", "0 WHITE |SETGEP", "|SETGEP"}) {
        RecordingRequest& r = PrepareAt(text);
        SetGEPValues v = DefaultSetGEPValues();
        EXPECT_FALSE(ReadSetGEPCommand(r, "SETGEP", v)) << text;
        EXPECT_EQ(r.boxes.size(), 1u) << text;
    }
    // The four operands after the name are all there and only the name is absent, which is refused
    // in the same way.
    RecordingRequest& r = PrepareAt("1 RED 0 WHITE |SETGEP");
    SetGEPValues v = DefaultSetGEPValues();
    EXPECT_FALSE(ReadSetGEPCommand(r, "SETGEP", v));
    ASSERT_EQ(r.boxes.size(), 1u);

    // Brackets are used only when colour and pattern are both set. If one of them is the "no"
    // entry, the other is written bare.
    EXPECT_EQ(WriteGEPOperand("RED", "DOTS"), "[RED DOTS]");
    EXPECT_EQ(WriteGEPOperand("RED", NoPatternName()), "RED");
    EXPECT_EQ(WriteGEPOperand(NoColorName(), "DOTS"), "DOTS");
}

// The sample sends the colour and pattern definitions it uses, border
// before fill, then the definition as written.
TEST_F(SetGEPRead, SampleProgram) {
    // The text is empty because the program is built from the values alone. The dash is not set
    // and comes out as its default 0.
    RecordingRequest& r = PrepareAt("|");
    SetGEPValues v = DefaultSetGEPValues();
    v.name = "K";
    v.width = "2";
    v.borderColor = "RED";
    v.fillColor = "BLUE";
    v.fillPattern = "P1";
    // P1 refers to /PP1, so the definition of that has to come first, and both have to precede the
    // SETGEP line that uses P1. The name K gains its slash.
    EXPECT_EQ(GEPSampleProgram(r, v),
              "/RED [1 0 0] SETCOL\n/BLUE [0 0 1] SETCOL\n/PP1 1 2 {} SETPPAT\n/P1 /PP1 3 SETPAT\n"
              "/K 2 RED 0 [BLUE P1] SETGEP\n");
}

}  // namespace
