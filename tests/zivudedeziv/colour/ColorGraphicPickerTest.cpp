// The GEP key or colour and pattern picker: read-back, result and OK check
// without a dialog.
#include "ColorFixture.h"
#include "colour/ColorGraphicPicker.h"
#include "framework/ColorHelpers.h"
#include "keys/ZORPKeyCollections.h"

namespace {

using GraphicPickerRead = ColorRequestTest;

// Read back, write unchanged, splice: the text in normal form.
TEST_F(GraphicPickerRead, ReadThenWriteUnchanged) {
    const wxString none = NoColorName(), nopat = NoPatternName();
    // The bar marks the cursor and is taken out before reading. Flow counts 0 for none, 1 for
    // TPATH, 2 for ITCLIP and 3 for OTCLIP. Normal form drops the slash of /RED and the brackets
    // around a single part, so "[OTCLIP]" becomes "OTCLIP". Where flow is not allowed, "[RED
    // TPATH]" loses its qualifier with one warning and is written as plain RED.
    const struct {
        const char* text;
        bool flowAllowed;
        wxString color, pattern;
        int flow;
        bool gep;
        const char* result;
        int warnings;
    } cases[] = {
        {"0 0 9 9 [R|ED TPATH] DRAWB", true, "RED", nopat, 1, false, "0 0 9 9 [RED TPATH] DRAWB", 0},
        {"0 0 9 9 [/RED TP|ATH] DRAWB", true, "RED", nopat, 1, false, "0 0 9 9 [RED TPATH] DRAWB", 0},
        {"0 0 9 9 [[RED DO|TS] ITCLIP] DRAWB", true, "RED", "DOTS", 2, false, "0 0 9 9 [[RED DOTS] ITCLIP] DRAWB", 0},
        {"0 0 9 9 [[R|ED DOTS] ITCLIP] DRAWB", true, "RED", "DOTS", 2, false, "0 0 9 9 [[RED DOTS] ITCLIP] DRAWB", 0},
        {"0 0 9 9 [R|ED TPATH] SHX", false, "RED", nopat, 0, false, "0 0 9 9 RED SHX", 1},
        {"0 0 9 9 |CLIP DRAWB", true, "CLIP", nopat, 0, true, "0 0 9 9 CLIP DRAWB", 0},
        {"0 0 9 9 RED| DRAWB", true, "RED", nopat, 0, false, "0 0 9 9 RED DRAWB", 0},
        {"0 0 9 9 /RED| DRAWB", true, "RED", nopat, 0, false, "0 0 9 9 RED DRAWB", 0},
        {"0 0 100 100 [RED T|PATH]\nDRAWB", true, "RED", nopat, 1, false, "0 0 100 100 [RED TPATH]\nDRAWB", 0},
        {"0 0 9 9 [RED |DOTS] DRAWB", true, "RED", "DOTS", 0, false, "0 0 9 9 [RED DOTS] DRAWB", 0},
        {"0 0 9 9 [|OTCLIP] DRAWB", true, none, nopat, 3, false, "0 0 9 9 OTCLIP DRAWB", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        const GraphicOperand op = ReadGraphicOperand(r, c.flowAllowed);
        EXPECT_EQ(op.color, c.color);
        EXPECT_EQ(op.pattern, c.pattern);
        EXPECT_EQ(op.flowIndex, c.flow);
        EXPECT_EQ((op.flags & ColorFlagGEPKey) != 0, c.gep);
        EXPECT_EQ(int(r.boxes.size()), c.warnings);
        // The colour that was read is passed both as key and as colour, because a GEP key is read
        // back into the same field; the flag in front decides which of the two is written.
        r.m_commandText = WriteGraphicOperand(c.gep, op.color, op.color, op.pattern, op.flowIndex);
        // For an operand in brackets the text around the whole bracket replaces the two halves of
        // the cursor word. Without this the splice would work on the word at the cursor and leave
        // the rest of the bracket standing beside the new text.
        if (op.bracket) {
            r.m_cursorInWord = op.before;
            r.m_wordAfterCursor = op.after;
        }
        r.SpliceOperand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
    // PrepareAt makes a new request, so the warnings counted in the loop do not show up here.
    RecordingRequest& r = PrepareAt("0 0 9 9 [R|ED TPATH] SHX");
    ReadGraphicOperand(r, false);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "The TPATH qualifier is not valid for this command and will be ignored.");
    EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
}

// After MOVEH the read marks the operand as one for line keys. With that filter on, THICK is the
// sole name left: THIN and the name missing from the key file fall out. With it off, the name list
// comes back complete and in its own order.
TEST_F(GraphicPickerRead, LineKeysAfterMoveH) {
    Write("src/qmf.gep", "/THIN 0.5 (x) (y) SETGEP\n/THICK 2 (x) (y) SETGEP\n");
    GEPKeyCollection keys(config.get(), nullptr);
    RecordingRequest& r = PrepareAt("|THIN 100 MOVEH");
    r.m_gepKeys = &keys;
    r.m_gepNames = "THIN\nTHICK\nNOTLOADED\n";
    const GraphicOperand op = ReadGraphicOperand(r, true);
    EXPECT_TRUE(op.lineKeysOnly);
    EXPECT_EQ(GraphicPickerKeys(r, true), wxSplit("THICK", ','));
    EXPECT_EQ(GraphicPickerKeys(r, false), wxSplit("THIN,THICK,NOTLOADED", ','));
    EXPECT_FALSE(ReadGraphicOperand(PrepareAt("0 0 9 9 |RED DRAWB"), true).lineKeysOnly);
}

TEST_F(GraphicPickerRead, WriteOperand) {
    const wxString none = NoColorName(), nopat = NoPatternName();
    // Colour and pattern are bracketed first and that result is bracketed again with the flow, so
    // RED, DOTS and flow 2 give "[[RED DOTS] ITCLIP]". A part that stands alone gets no brackets.
    const struct {
        bool gep;
        wxString color, pattern;
        int flow;
        const char* text;
    } cases[] = {
        {true, "", "", 0, "CLIP"},        {true, "", "", 3, "[CLIP OTCLIP]"},
        {false, "RED", nopat, 0, "RED"},  {false, "RED", nopat, 1, "[RED TPATH]"},
        {false, none, "DOTS", 0, "DOTS"}, {false, none, "DOTS", 2, "[DOTS ITCLIP]"},
        {false, "RED", "DOTS", 0, "[RED DOTS]"}, {false, "RED", "DOTS", 2, "[[RED DOTS] ITCLIP]"},
        {false, none, nopat, 2, "ITCLIP"},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteGraphicOperand(c.gep, "CLIP", c.color, c.pattern, c.flow), c.text);
}

TEST_F(GraphicPickerRead, OKCheck) {
    const wxString none = NoColorName(), nopat = NoPatternName();
    RecordingRequest& r = PrepareAt("|RED DRAWB");
    // An empty message means the choice is accepted. Type 0 asks for a key, type 1 for a colour, a
    // pattern or a flow. Flow 2 alone is enough while flow is enabled, and the wording of the
    // refusal leaves flow out when it is disabled. G is a gradient in the shared definitions, so
    // it passes alone and is refused together with DOTS.
    const struct {
        int type;
        const char* key;
        wxString color, pattern;
        bool flowEnabled;
        int flow;
        const char* message;
    } cases[] = {
        {0, "CLIP", none, nopat, true, 0, ""},
        {0, "", none, nopat, true, 0, "Must specify a GEPkey."},
        {1, "", none, nopat, true, 0, "Must specify a Color, Pattern, or Text Flow."},
        {1, "", none, nopat, false, 0, "Must specify a Color or Pattern."},
        {1, "", none, nopat, true, 2, ""},
        {1, "", "G", "DOTS", true, 0, "A pattern cannot be specified for a gradient color."},
        {1, "", "G", nopat, true, 0, ""},
        {1, "", "RED", "DOTS", true, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckGraphicChoice(r, c.type, c.key, c.color, c.pattern, c.flowEnabled, c.flow), c.message)
            << c.type << " " << c.color << " " << c.pattern;
}

}  // namespace
