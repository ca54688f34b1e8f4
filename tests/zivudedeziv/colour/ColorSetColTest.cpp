// The SETCOL command: read-back, its warnings and refusals, the written
// operand and the checks of typed values, without a dialog.
#include "ColorFixture.h"
#include "colour/ColorSetCol.h"

namespace {

using SetColRead = ColorRequestTest;

// Edit(T) read back and written unchanged gives T in normal form.
TEST_F(SetColRead, ReadAndWriteUnchanged) {
    // The type column is the form the operand was recognised as: 0 for a single value, 1 for three
    // components, 2 for four components or a separation, 3 for a gradient. Zeros before a decimal
    // point go, so 0.2 becomes .2 and 0.0 becomes .0. In the last row only the two operands
    // nearest to the keyword belong to the command, and the text before them stays.
    const struct {
        const char* text;
        int type;
        const char* result;
    } cases[] = {
        {"/Ink .5 SET|COL", 0, "/Ink .5 SETCOL"},
        {"Sky .25 |SETCOL", 0, "/Sky .25 SETCOL"},
        {"/Sky [.2 .4 .6] |SETCOL % sky", 1, "/Sky [.2 .4 .6] SETCOL % sky"},
        {"/Sky [0.2 0.4 0.6] |SETCOL", 1, "/Sky [.2 .4 .6] SETCOL"},
        {"/Paper [0 0 0 1] |SETCOL", 2, "/Paper [0 0 0 1] SETCOL"},
        {"/Spot [1 .5 /SCS_CY] |SETCOL", 2, "/Spot [1 .5 /SCS_CY] SETCOL"},
        {"/A [0.0 0.5 1 /SCS_CMY] |SETCOL", 2, "/A [.0 .5 1 /SCS_CMY] SETCOL"},
        {"/Fade [/C1 /C2 [0 .5 1] 595 1 /V] |SETCOL", 3, "/Fade [/C1 /C2 [0 .5 1] 595 1 /V] SETCOL"},
        {"/Fade [RED BLUE [ 0 0.5 1 ] 595 1 /H] |SETCOL", 3, "/Fade [RED BLUE [0 .5 1] 595 1 /H] SETCOL"},
        {"(My Color) [1 0 0] |SETCOL", 1, "(My Color) [1 0 0] SETCOL"},
        {"X 1 MOVEH /V1 VAR1 |SETCOL", 0, "X 1 MOVEH /V1 VAR1 SETCOL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        // A fresh set of values for each row, so that nothing read from one command can show up in
        // the next.
        SetColValues v;
        ASSERT_TRUE(ReadSetColCommand(r, "SETCOL", v));
        EXPECT_EQ(v.type, c.type);
        EXPECT_TRUE(r.boxes.empty());
        // Puts the command together by hand, as there is no dialog to do it. The name already
        // carries the slash added by the read, and the trailing text goes behind the keyword so
        // that a comment such as "% sky" comes through.
        r.m_commandText = v.name + " " + SetColOperand(v) + " SETCOL" + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

TEST_F(SetColRead, SeparationFillsTheNamedComponents) {
    // The three values belong to the letters of the separation name in turn, here C, M and Y, and
    // black stays empty. They are kept exactly as typed, 0.0 and not .0: the shortening is left to
    // SetColOperand.
    RecordingRequest& r = PrepareAt("/A [0.0 0.5 1 /SCS_CMY] |SETCOL");
    SetColValues v;
    ASSERT_TRUE(ReadSetColCommand(r, "SETCOL", v));
    EXPECT_EQ(v.separation, SeparationSpaces().Index("/SCS_CMY"));
    EXPECT_EQ(v.cyan, "0.0");
    EXPECT_EQ(v.magenta, "0.5");
    EXPECT_EQ(v.yellow, "1");
    EXPECT_EQ(v.black, "");
}

TEST_F(SetColRead, Refusals) {
    // Among these are a separation with more values than letters, arrays of two and of five
    // values, a missing opening bracket, a missing name, a missing operand and a string among the
    // components. None can be mapped to a colour form, so the read gives up with a single box.
    for (const char* text : {"/A [.5 .5 /SCS_C] |SETCOL", "/A [1 2 None] |SETCOL", "/A [1 2] |SETCOL",
                             "/A [1 2 3 4 5] |SETCOL", "/A 1 2] |SETCOL", "|SETCOL", "[1 0 0] |SETCOL",
                             "/A [RED BLUE [1 2] 595 1 /H] |SETCOL", "/A RED BLUE GREEN 595 1 /H] |SETCOL",
                             "/A [(x) 0 0] |SETCOL"}) {
        SCOPED_TRACE(text);
        RecordingRequest& r = PrepareAt(text);
        SetColValues v;
        EXPECT_FALSE(ReadSetColCommand(r, "SETCOL", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
    }
}

// Here the read succeeds in spite of the box. Numbers out of range and the unusable tint are kept
// for the user to correct, but the weights are repaired: 1x3 becomes 193 and 12 becomes 999. 005
// has three digits and is only reported.
TEST_F(SetColRead, WarningsKeepTheValuesAsRead) {
    const struct {
        const char* text;
        const char* message;
        const char* weights;
        const char* tint;
    } cases[] = {
        {"/A [1.5 0 0] |SETCOL", "The value '1.5' is out of range.\n\nValues must be between 0 and 1, inclusive.\n",
         "000", "1"},
        {"/G [RED BLUE GREEN 1x3 1 /H] |SETCOL",
         "The character 'x' is invalid and will be replaced with '9'.\n\nThe weight value must be an unsigned "
         "three-digit decimal number.",
         "193", "1"},
        {"/G [RED BLUE GREEN 12 1 /H] |SETCOL",
         "The value '12' is invalid and will be replaced with '999'\n\nThe weight value must be an unsigned "
         "three-digit decimal number.",
         "999", "1"},
        {"/G [RED BLUE GREEN 005 1 /H] |SETCOL", "The first two digits of the weight value cannot both be 0.", "005",
         "1"},
        {"/G [RED BLUE GREEN 595 (t) /H] |SETCOL", "The value '(t)' is invalid.", "595", "(t)"},
        {"/G [RED BLUE GREEN 595 2.5 /H] |SETCOL",
         "The value '2.5' is out of range.\n\nValues must be between 0 and 2, inclusive.\n", "595", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        SetColValues v;
        ASSERT_TRUE(ReadSetColCommand(r, "SETCOL", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].text, c.message);
        EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        // Weights and tint belong to the gradient form, so in the first row, which has three
        // components, those two columns are not compared.
        if (v.type == 3) {
            EXPECT_EQ(v.weights, c.weights);
            EXPECT_EQ(v.tint, c.tint);
        }
    }
}

TEST_F(SetColRead, StripLeadingZeros) {
    // Zeros are dropped only from text that is a number, so VAR0 and 0x stay as they are. At least
    // one digit has to remain: 000 gives 0 and not an empty string, while 0.5 may start with its
    // point.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"007", "7"}, {"0.5", ".5"}, {"0", "0"}, {"000", "0"}, {"VAR0", "VAR0"}, {"0x", "0x"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(StripLeadingZeros(c.in), c.out) << c.in;
}

TEST_F(SetColRead, InsertDefaultsWrite) {
    // One set of values is used for all three forms, which also shows that fields of the other
    // forms are ignored. With /SCS_CK only cyan and black are written, and the gradient writes the
    // tint 01 as 1.
    SetColValues v;
    v.name = "/Sky";
    EXPECT_EQ(SetColOperand(v), "[0 0 0]");
    v.type = 2;
    v.separation = SeparationSpaces().Index("/SCS_CK");
    v.cyan = "0.5";
    v.black = "1";
    EXPECT_EQ(SetColOperand(v), "[.5 1 /SCS_CK]");
    v.type = 3;
    v.start = "RED";
    v.middle = "BLUE";
    v.end = "[0 .5 1]";
    v.weights = "595";
    v.tint = "01";
    v.direction = 1;
    EXPECT_EQ(SetColOperand(v), "[RED BLUE [0 .5 1] 595 1 /V]");
}

TEST_F(SetColRead, GradientColourCheck) {
    RecordingRequest& r = PrepareAt("|RED SETTXC");
    // The colour is passed by reference and tidied when it is accepted, so the output column
    // counts only for those rows. Exactly one operand is allowed: "(1 0 0) 0 SETGRAY (" begins
    // like a string but goes on after its closing parenthesis and is refused.
    const struct {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = {
        {"[ 0 0.50 1 ]", true, "[0 .50 1]"},
        {"[0 1]", false, ""},
        {"[0 1 2]", false, ""},
        {"RED", true, "RED"},
        {"0.5", true, ".5"},
        {"1.5", false, ""},
        {"(1 0 0)", true, "(1 0 0)"},
        {"(1 0 0) 0 SETGRAY (", false, ""},
        {"(a) (b)", false, ""},
        {"A B", false, ""},
        {"", false, ""},
        {"[0 0 1", false, ""},
    };
    for (const auto& c : cases) {
        wxString color = c.in;
        EXPECT_EQ(IsValidGradientColor(r, color), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(color, c.out) << c.in;
        }
    }
}

TEST_F(SetColRead, OKChecks) {
    // The same values are changed step by step from here on, so each check builds on the state
    // left by the one before. An empty result means that OK may go ahead, and the name is then
    // already in the form to be written: "  Sky " has become /Sky.
    RecordingRequest& r = PrepareAt("|RED SETTXC");
    SetColValues v;
    int field = 0;
    v.name = "  Sky ";
    EXPECT_EQ(CheckSetColValues(r, v, &field), "");
    EXPECT_EQ(v.name, "/Sky");
    v.name = "(My Color)";
    EXPECT_EQ(CheckSetColValues(r, v, &field), "");
    EXPECT_EQ(v.name, "(My Color)");
    // Shift_JIS: U+30FC (81 5B) holds no bracket, a typed "[" is one.
    r.m_codePage = 932;
    v.name = wxString::From8BitData("(\x83\x75\x83\x8B\x81\x5B)");
    EXPECT_EQ(CheckSetColValues(r, v, &field), "");
    EXPECT_EQ(v.name, wxString::From8BitData("(\x83\x75\x83\x8B\x81\x5B)"));
    v.name = "(a[b)";
    EXPECT_EQ(CheckSetColValues(r, v, &field), "The color name '(a[b)' is invalid.\n");
    r.m_codePage = 1252;
    v.name = "My Color";
    EXPECT_EQ(CheckSetColValues(r, v, &field), "The color name 'My Color' is invalid.\n");
    EXPECT_EQ(field, 0);
    v.name = "/";
    EXPECT_EQ(CheckSetColValues(r, v, &field), "A color name must be specified.\n");
    v.name = "/Sky";
    v.red = "1.5";
    EXPECT_EQ(CheckSetColValues(r, v, &field), "The 'Red' value '1.5' is invalid or out of range.\n");
    // The id of the offending control comes back through the pointer, so that the dialog can turn
    // to it. After the name errors above it was still 0.
    EXPECT_EQ(field, 6342);
    v.type = 3;
    v.start = "[ 0 0.50 1 ]";
    v.middle = "[0 1]";
    v.end = "RED";
    v.weights = "005";
    // With the type now 3, the red value 1.5 is no longer looked at. Both gradient faults are
    // reported in one text, and the valid start colour is tidied even though the check as a whole
    // fails.
    EXPECT_EQ(CheckSetColValues(r, v, &field),
              "The 'Middle Color' value '[0 1]' is not a valid color.\n"
              "The 'Start Color Weight' and the 'Middle Color Weight' cannot both be 0.\n");
    EXPECT_EQ(field, 6351);
    EXPECT_EQ(v.start, "[0 .50 1]");
}

}  // namespace
