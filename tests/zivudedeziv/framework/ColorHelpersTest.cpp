// The shared operand and colour helpers and the sample definition texts.
#include "colour/ColorFixture.h"
#include "framework/ColorHelpers.h"
#include "framework/SampleDefinitions.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"

namespace {

// Checks the helpers that turn typed operands into command text, and those that collect the
// definitions a colour, pattern, GEP or BAT depends on. The tests share one request, r, whose
// definitions come from the colour fixture; a test that needs another code page or key collection
// changes r itself. Helpers either return text or fill the caller's variables, and warnings gather
// in r.boxes, so an empty list shows that nothing was reported. The Sample functions are compared
// with the same expected texts, because they must lead to the same makers.
class ColorHelpers : public SmedTest {
protected:
    void SetUp() override {
        SmedTest::SetUp();
        FillColorFixture(r);
    }
    // Built anew for every test, so a changed code page or cleared definition list does not reach
    // the next one.
    RecordingRequest r;
};

// A variable name inside plain text is marked as $$NAME. and the string gets VSUB, while a name
// standing alone, an array or a hex string is left as typed. A closing backslash is doubled only
// when the run at the end is odd: one becomes two, two stay two, three become four.
TEST_F(ColorHelpers, MakeVSUBString) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"Dear NAME", "(Dear $$NAME.) VSUB"},
        {"Dear customer", "(Dear customer)"},
        {"NAME", "NAME"},
        {"  abc  ", "(abc)"},
        {"", "()"},
        {"<41>", "<41>"},
        {"[1 2]", "[1 2]"},
        {"(Total $$SUM.) VSUB", "(Total $$SUM.) VSUB"},
        {"(x $$AMT.)", "(x $$AMT.) VSUB"},
        {"Price (USD)", "Price (USD)"},
        {"PHYSICS", "PHYSICS"},
        {"(a (NAME) b)", "(a ($$NAME.) b) VSUB"},
        {"[NAME (x)]", "[NAME (x)]"},
        // A trailing backslash is escaped so the string still closes.
        {"C:\\", "(C:\\\\)"},
        {"C:\\\\", "(C:\\\\)"},
        {"a\\\\\\", "(a\\\\\\\\)"},
        {"NAME$$", "(NAME$$)"},
    };
    for (const auto& c : cases) {
        const wxString text = c.text;
        EXPECT_EQ(MakeVSUBString(r, text), c.result) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

// Typed Shift_JIS text as the interpreter reads it byte by byte: a character
// whose trail byte is a backslash (95 5C, 83 5C) gets an escaping backslash
// after it, inside the text and at its end alike; 81 5B, and the bytes of a
// single-byte page, are left alone.
TEST_F(ColorHelpers, MakeVSUBStringEscapesShiftJisTrailBackslashes) {
    // The environment names another code page than the request, so the escapes expected below can
    // only come from r.m_codePage.
    zorptest::EnvOverride utf8("ZORP_CODEPAGE", "65001");
    r.m_codePage = 932;
    EXPECT_EQ(MakeVSUBString(r, Bytes("\x95\x5C\x83\x5C\x81\x5B")), Bytes("(\x95\x5C\x5C\x83\x5C\x5C\x81\x5B)"));
    EXPECT_EQ(MakeVSUBString(r, Bytes("a\x83\x5C")), Bytes("(a\x83\x5C\x5C)"));
    EXPECT_EQ(MakeVSUBString(r, Bytes("a\x83\x5C\x5C")), Bytes("(a\x83\x5C\x5C)"));  // escaped already
    // In a single-byte page 95 and 5C are two characters, and this backslash is not the last one,
    // so nothing is added.
    r.m_codePage = 1252;
    EXPECT_EQ(MakeVSUBString(r, Bytes("\x95\x5C\x83")), Bytes("(\x95\x5C\x83)"));
}

// The name is edited in place and the return value tells whether a character went. An empty name
// gives false, while "//" also ends empty but gives true.
TEST_F(ColorHelpers, StripNonAlphanumeric) {
    const struct {
        const char* in;
        const char* out;
        bool removed;
    } cases[] = {{"LSP_1", "LSP1", true}, {"Layout7", "Layout7", false}, {"", "", false}, {"//", "", true},
                 {"a b", "ab", true}};
    for (const auto& c : cases) {
        wxString name = c.in;
        EXPECT_EQ(StripNonAlphanumeric(name), c.removed) << c.in;
        EXPECT_EQ(name, c.out) << c.in;
    }
    // The two UTF-8 bytes make one wide letter, which is dropped although it is a letter: just
    // ASCII letters and digits survive.
    wxString wide = wxString::FromUTF8("Gr\xc3\xbcn");
    EXPECT_TRUE(StripNonAlphanumeric(wide));
    EXPECT_EQ(wide, "Grn");
}

// The operand is split into colour, pattern and a sum of flags: CLIP adds 1, TPATH 2, ITCLIP 4 and
// OTCLIP 8, so [CLIP ITCLIP] gives 5. CLIP also stays as the colour, whereas TPATH leaves the
// colour empty. The order inside the brackets does not matter, and an unknown word such as XYZ
// counts as a colour.
TEST_F(ColorHelpers, GetTextFlowQualifier) {
    const wxString none = NoColorName(), nopat = NoPatternName();
    const struct {
        const char* operand;
        wxString color, pattern;
        unsigned flags;
    } cases[] = {
        {"RED", "RED", nopat, 0},
        {"/RED", "/RED", nopat, 0},
        {"CLIP", "CLIP", nopat, 1},
        {"/CLIP", "/CLIP", nopat, 1},
        {"null", none, nopat, 0},
        {"DOTS", none, "DOTS", 0},
        {"TPATH", none, nopat, 2},
        {"[RED DOTS]", "RED", "DOTS", 0},
        {"[DOTS RED]", "RED", "DOTS", 0},
        {"[RED TPATH]", "RED", nopat, 2},
        {"[CLIP ITCLIP]", "CLIP", nopat, 5},
        {"[[RED DOTS] OTCLIP]", "RED", "DOTS", 8},
        {"[ .99 .95 .70 ]", "[.99 .95 .70]", nopat, 0},
        {"(1 0 0)", "(1 0 0)", nopat, 0},
        {"XYZ", "XYZ", nopat, 0},
        {"[(1 0 0) DOTS]", "(1 0 0)", "DOTS", 0},
        {"", none, nopat, 0},
        {"   ", none, nopat, 0},
        {"[]", "[]", nopat, 0},
        {"[TPATH]", none, nopat, 2},
    };
    for (const auto& c : cases) {
        // Junk start values show that all three outputs are written, even for an empty operand.
        wxString color = "x", pattern = "x";
        unsigned flags = 99;
        GetTextFlowQualifier(r, c.operand, color, pattern, flags);
        EXPECT_EQ(color, c.color) << c.operand;
        EXPECT_EQ(pattern, c.pattern) << c.operand;
        EXPECT_EQ(flags, c.flags) << c.operand;
    }
    EXPECT_TRUE(r.boxes.empty());
    // An unterminated string warns and is split as far as it goes.
    wxString color, pattern;
    unsigned flags = 0;
    GetTextFlowQualifier(r, "(1 0", color, pattern, flags);
    EXPECT_EQ(color, "(1 0");
    EXPECT_EQ(r.boxes.size(), 1u);
}

// An array is a gradient when /V or /H stands apart at its end; a space or a tab will do, but
// RED/V is a plain name. A name is looked up in the job's definitions first and in the key
// collection after that.
TEST_F(ColorHelpers, IsGradientColor) {
    // Written before the collection is built, since the collection takes its keys from the files
    // the configuration points to.
    Write("src/qmf.gep", "/KGRAD [1 2 3 4 5 6] def\n/KPLAIN [1 0 0] def\n");
    ColorKeyCollection keys(config.get(), nullptr);
    r.m_colorKeys = &keys;
    r.m_colorDefinitions.Add("/HG [/A /B /C 595 1 /H]");
    // The job redefines KGRAD as a plain value, which must win over the gradient of the same name
    // in the collection.
    r.m_colorDefinitions.Add("/KGRAD 0.5");
    const struct {
        const char* name;
        bool gradient;
    } cases[] = {
        {"[RED BLUE /V]", true}, {"[RED BLUE\t/H]", true}, {"HG", true},     {"/HG", true},
        {"RED", false},          {"KGRAD", false},         {"/KPLAIN", false}, {"UNKNOWN", false},
        {"G", true},             {"RED/V", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsGradientColor(r, c.name), c.gradient) << c.name;
    // Known only to the collection: its gradient property decides.
    r.m_colorDefinitions.Clear();
    EXPECT_TRUE(IsGradientColor(r, "KGRAD"));
    EXPECT_FALSE(IsGradientColor(r, "KPLAIN"));
    // With neither job definitions nor a collection, a name cannot be resolved and counts as no
    // gradient.
    r.m_colorKeys = nullptr;
    EXPECT_FALSE(IsGradientColor(r, "KGRAD"));
}

// Each definition must follow the ones it uses. Operands found later are put in front of earlier
// ones, so /G [/A /B /C 595 1 /H] yields C, B, A and then G. A repeated operand is defined once,
// as A is for G2, and an operand without a definition, such as PP9, is left out while the command
// naming it is still written.
TEST_F(ColorHelpers, DefinitionTexts) {
    const struct {
        // Lambdas without captures convert to this plain pointer, which lets makers of all four
        // kinds share one table.
        wxString (*make)(EditRequest&, wxString);
        const char* name;
        const char* text;
    } cases[] = {
        {[](EditRequest& q, wxString n) { return MakeSetColText(q, n); }, "Sky", "/Sky [.2 .4 .6] SETCOL\n"},
        {[](EditRequest& q, wxString n) { return MakeSetColText(q, n); }, "/Sky", "/Sky [.2 .4 .6] SETCOL\n"},
        {[](EditRequest& q, wxString n) { return MakeSetColText(q, n); }, "/RED", "/RED [1 0 0] SETCOL\n"},
        {[](EditRequest& q, wxString n) { return MakeSetColText(q, n); }, "/G",
         "/C 0.3 SETCOL\n/B 0.2 SETCOL\n/A 0.1 SETCOL\n/G [/A /B /C 595 1 /H] SETCOL\n"},
        {[](EditRequest& q, wxString n) { return MakeSetColText(q, n); }, "/G2",
         "/A 0.1 SETCOL\n/G2 [/A /A [1 0 0] 595 1 /V] SETCOL\n"},
        // Self-naming gradients stop instead of recursing.
        {[](EditRequest& q, wxString n) { return MakeSetColText(q, n); }, "/LOOP",
         "/B 0.2 SETCOL\n/A 0.1 SETCOL\n/LOOP [/LOOP /A /B 595 1 /V] SETCOL\n"},
        {[](EditRequest& q, wxString n) { return MakeSetColText(q, n); }, "/NOPE", ""},
        {[](EditRequest& q, wxString n) { return MakeSetPatText(q, n); }, "P1", "/PP1 1 2 {} SETPPAT\n/P1 /PP1 3 SETPAT\n"},
        {[](EditRequest& q, wxString n) { return MakeSetPatText(q, n); }, "P2", "/P2 /PP9 3 SETPAT\n"},
        {[](EditRequest& q, wxString n) { return MakeSetPPatText(q, n); }, "PP1", "/PP1 1 2 {} SETPPAT\n"},
        {[](EditRequest& q, wxString n) { return MakeSetGEPText(q, n); }, "BOX1",
         "/BLUE [0 0 1] SETCOL\n/DOTS /PPX 1 SETPAT\n/RED [1 0 0] SETCOL\n/BOX1 2 [RED DOTS] BLUE SETGEP\n"},
        {[](EditRequest& q, wxString n) { return MakeSetGEPText(q, n); }, "BOX2",
         "/RED [1 0 0] SETCOL\n/BOX2 2 RED (1 0 0) SETGEP\n"},
        {[](EditRequest& q, wxString n) { return MakeSetGEPText(q, n); }, "BOX3",
         "/PP1 1 2 {} SETPPAT\n/P1 /PP1 3 SETPAT\n/C 0.3 SETCOL\n/B 0.2 SETCOL\n/A 0.1 SETCOL\n/G [/A /B /C 595 1 /H] SETCOL\n/BOX3 2 (x) [G P1] SETGEP\n"},
        {[](EditRequest& q, wxString n) { return MakeSetBATText(q, n); }, "B1",
         "/RED [1 0 0] SETCOL\n/B1 [/RED 1 2] SETBAT\n"},
        // An empty colour operand adds nothing.
        {[](EditRequest& q, wxString n) { return MakeSetBATText(q, n); }, "B2", "/B2 [ RED 1 2] SETBAT\n"},
        {[](EditRequest& q, wxString n) { return MakeSetBATText(q, n); }, "B3", "/B3 5 SETBAT\n"},
        {[](EditRequest& q, wxString n) { return MakeSetBATText(q, n); }, "NOPE", ""},
        {[](EditRequest& q, wxString n) { return MakeSetGEPText(q, n); }, "NOPE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(r, c.name), c.text) << c.name;
    // Two gradients naming each other end too.
    EXPECT_EQ(MakeSetColText(r, "/P"),
              "/A 0.1 SETCOL\n/C 0.3 SETCOL\n/B 0.2 SETCOL\n/Q [/P /B /C 595 1 /V] SETCOL\n/P [/Q /A /B 595 1 /V] SETCOL\n");
    // Neither the unknown names nor the circular gradients above may put up a box.
    EXPECT_TRUE(r.boxes.empty());
}

// Samples send the job's own definitions: the framework's calls reach the
// makers above, including the gradient rule for operands with /V or /H.
TEST_F(ColorHelpers, SamplesSendTheJobsDefinitions) {
    EXPECT_EQ(SampleGEPText(&r, "BOX2"), "/RED [1 0 0] SETCOL\n/BOX2 2 RED (1 0 0) SETGEP\n");
    EXPECT_EQ(SampleBATText(&r, "/B1"), "/RED [1 0 0] SETCOL\n/B1 [/RED 1 2] SETBAT\n");
    EXPECT_EQ(SamplePatternText(&r, "P1"), "/PP1 1 2 {} SETPPAT\n/P1 /PP1 3 SETPAT\n");
    EXPECT_EQ(SampleColorText(&r, "/Sky"), "/Sky [.2 .4 .6] SETCOL\n");
    // Compared with the maker's own output, so this line checks the forwarding and not the text.
    EXPECT_EQ(SampleColorOperands(&r, "[RED BLUE /V]"), MakeColorOperands(r, "[RED BLUE /V]"));
    EXPECT_TRUE(SampleIsGradientColor(&r, "[RED BLUE /V]"));
    EXPECT_TRUE(SampleIsGradientColor(&r, "/G"));
    EXPECT_FALSE(SampleIsGradientColor(&r, "/RED"));
    // Without a request there are no definitions to search, and the answer is an empty text.
    EXPECT_EQ(SampleGEPText(nullptr, "BOX2"), "");
}

TEST_F(ColorHelpers, LookupNeedsTheWholeName) {
    EXPECT_EQ(MakeSetColText(r, "RED"), "/RED [1 0 0] SETCOL\n");
    EXPECT_EQ(MakeSetColText(r, "REDDISH"), "/REDDISH [.9 .1 .1] SETCOL\n");
    // RE begins both RED and REDDISH, yet matches neither.
    EXPECT_EQ(MakeSetColText(r, "RE"), "");
    // RED is named twice but defined once, and BLUE, found later, comes out first.
    EXPECT_EQ(MakeColorOperands(r, "[/RED /RED /BLUE 595 1 /H] SETCOL"),
              "/BLUE [0 0 1] SETCOL\n/RED [1 0 0] SETCOL\n");
    EXPECT_EQ(MakeColorOperands(r, "no bracket"), "");
    // The string and the inner array are passed over, and the missing closing bracket does not
    // stop the scan from reaching /RED.
    EXPECT_EQ(MakeColorOperands(r, "[(1 0 0) [1 0 0] /RED 1 1 /V"), "/RED [1 0 0] SETCOL\n");
}

}  // namespace
