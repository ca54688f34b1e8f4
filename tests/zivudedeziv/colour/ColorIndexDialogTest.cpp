// The text colour, background and sub/superscript dialog: read-back, result
// and checks without a dialog, and the dialog answered without showing.
#include <wx/combobox.h>
#include <wx/frame.h>

#include "colour/ColorBuilders.h"
#include "ColorFixture.h"
#include "framework/ColorHelpers.h"
#include "colour/ColorIndexDialog.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"

namespace {

using IndexColorRead = ColorRequestTest;

// Tests the commands that set text colour, background and sub/superscript. IndexColorConfigFor
// turns the keyword into a configuration, and that configuration steers the defaults, the reading
// of an existing command and the writing of a new one. The first tests call these steps directly
// on a prepared request; the last two run the whole dialog with queued answers. Reading puts its
// findings into an IndexColorValues, which the writer needs again to restore details such as the
// slash, so the two have to agree on what is kept there.
TEST_F(IndexColorRead, InsertDefaults) {
    // The commands whose names start with INDEX carry an index name in front of the value, the
    // SETTX ones take the value alone. A keyword that is not known, here OTHER, gets the same
    // default text as SETTXB.
    const struct {
        const char* keyword;
        const char* text;
    } cases[] = {{"INDEXCOLOR", "/C1 BLACK INDEXCOLOR"}, {"SETTXC", "BLACK SETTXC"}, {"INDEXBAT", "/U /UNDL INDEXBAT"},
                 {"INDEXSST", "/S /SUB INDEXSST"},       {"SETTXB", "/UNDL SETTXB"}, {"SETTXS", "/SUB SETTXS"},
                 {"OTHER", "/UNDL SETTXB"}};
    for (const auto& c : cases) {
        const IndexColorConfig config = IndexColorConfigFor(c.keyword);
        const IndexColorValues v = IndexColorDefaults(config);
        EXPECT_EQ(IndexColorCommand(config, v, v.index, v.value, NoPatternName()), c.text) << c.keyword;
    }
}

// Edit(T) read back and written unchanged gives T in normal form.
TEST_F(IndexColorRead, ReadAndWriteUnchanged) {
    const wxString none = NoColorName(), nopat = NoPatternName();
    // Values are read without their slash, yet "/RED" and "RED" are both written back as they
    // were, so the slash must be remembered apart from the value. Normal form shortens runs of
    // blanks, and text ahead of the operands, such as "5 SETLSP", stays in the result. A flow
    // qualifier is dropped with one warning.
    const struct {
        const char* text;
        const char* keyword;
        wxString value, pattern;
        const char* result;
        int warnings;
    } cases[] = {
        {"/RED SET|TXC", "SETTXC", "RED", nopat, "/RED SETTXC", 0},
        {"RED |SETTXC % red", "SETTXC", "RED", nopat, "RED SETTXC % red", 0},
        {"[RED DOTS] |SETTXC", "SETTXC", "RED", "DOTS", "[RED DOTS] SETTXC", 0},
        {"[ RED  DOTS ] |SETTXC", "SETTXC", "RED", "DOTS", "[RED DOTS] SETTXC", 0},
        {"DOTS |SETTXC", "SETTXC", none, "DOTS", "DOTS SETTXC", 0},
        {"null |SETTXC", "SETTXC", "null", nopat, "null SETTXC", 0},
        {"0.5 |SETTXC", "SETTXC", "0.5", nopat, "0.5 SETTXC", 0},
        {"(1 0 0) |SETTXC", "SETTXC", "(1 0 0)", nopat, "(1 0 0) SETTXC", 0},
        {"G |SETTXC", "SETTXC", none, nopat, "No Color SETTXC", 1},
        {"[RED TPATH] |SETTXC", "SETTXC", "RED", nopat, "RED SETTXC", 1},
        {"5 SETLSP  /C2 RED |INDEXCOLOR", "INDEXCOLOR", "RED", nopat, "5 SETLSP /C2 RED INDEXCOLOR", 0},
        {"/U /UNDL |INDEXBAT", "INDEXBAT", "UNDL", nopat, "/U /UNDL INDEXBAT", 0},
        {"/S [0.3 0.7] |INDEXSST", "INDEXSST", "[0.3 0.7]", nopat, "/S [0.3 0.7] INDEXSST", 0},
        {"/SUP |SETTXS", "SETTXS", "SUP", nopat, "/SUP SETTXS", 0},
        {"VAR1 |SETTXS", "SETTXS", "VAR1", nopat, "VAR1 SETTXS", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        const IndexColorConfig config = IndexColorConfigFor(c.keyword);
        IndexColorValues v;
        // The values mean something just after a successful read, so a failed one ends the test
        // here.
        ASSERT_TRUE(ReadIndexColorCommand(r, config, v));
        EXPECT_EQ(v.value, c.value);
        // Patterns belong to the colour commands; for the other kinds the pattern column of the
        // table is a filler and is not compared.
        if (config.kind == IndexValueKind::Color) {
            EXPECT_EQ(v.pattern, c.pattern);
        }
        EXPECT_EQ(int(r.boxes.size()), c.warnings);
        // The trailing text, for example "% red", is not part of the written command and has to be
        // added before the splice, or it would be lost from the line.
        r.m_commandText = IndexColorCommand(config, v, v.index, v.value, v.pattern) + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

TEST_F(IndexColorRead, Refusals) {
    // INDEXCOLOR needs an index name and a colour on its own line, so RED alone is one operand
    // short, and so is the single string "(a b)". In "5 RED" the number of operands is right but 5
    // is no index name, which gives the other message.
    const struct {
        const char* text;
        const char* keyword;
        const char* start;
    } cases[] = {
        {"RED\n|SETTXC", "SETTXC", "Parameters must be on same line"},
        {"RED |INDEXCOLOR", "INDEXCOLOR", "Parameters must be on same line"},
        {"(a b) |INDEXCOLOR", "INDEXCOLOR", "Parameters must be on same line"},
        {"5 RED |INDEXCOLOR", "INDEXCOLOR", "Error in Command Parameters."},
        {"X SETLSP RED |INDEXCOLOR", "INDEXCOLOR", "Error in Command Parameters."},
        {"] RED |INDEXCOLOR", "INDEXCOLOR", "Error in Command Parameters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        IndexColorValues v;
        EXPECT_FALSE(ReadIndexColorCommand(r, IndexColorConfigFor(c.keyword), v));
        // A refusal shows exactly one box, and stopping here keeps the next line from indexing an
        // empty list.
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_TRUE(r.boxes[0].text.StartsWith(c.start)) << r.boxes[0].text;
    }
    // A bare index name the job defines is read.
    RecordingRequest& r = PrepareAt("C7 RED |INDEXCOLOR");
    // This record has to be in place before the read, because it is what makes C7 acceptable
    // without a slash.
    r.m_ixcRecords.Add("INDEXCOLOR /C7 RED");
    IndexColorValues v;
    EXPECT_TRUE(ReadIndexColorCommand(r, IndexColorConfigFor("INDEXCOLOR"), v));
    EXPECT_EQ(v.index, "C7");
}

TEST_F(IndexColorRead, WrittenValue) {
    const IndexColorConfig settxc = IndexColorConfigFor("SETTXC");
    IndexColorValues v = IndexColorDefaults(settxc);
    // Even with the slash asked for, it goes just before a colour name such as BLUE, also inside a
    // bracket. Numbers, colour strings, null and VAR1 stay bare, and a pattern without a colour is
    // written alone.
    v.slash = true;
    const struct {
        const char* value;
        wxString pattern;
        const char* text;
    } cases[] = {
        {"BLUE", NoPatternName(), "/BLUE SETTXC"},   {"(1 0 0)", NoPatternName(), "(1 0 0) SETTXC"},
        {"null", NoPatternName(), "null SETTXC"},    {"0.5", NoPatternName(), "0.5 SETTXC"},
        {"VAR1", NoPatternName(), "VAR1 SETTXC"},    {"RED", "DOTS", "[/RED DOTS] SETTXC"},
        {"No Color", "DOTS", "DOTS SETTXC"},
    };
    for (const auto& c : cases) EXPECT_EQ(IndexColorCommand(settxc, v, "", c.value, c.pattern), c.text) << c.value;
}

TEST_F(IndexColorRead, SubSuperValueCheck) {
    RecordingRequest& r = PrepareAt("|x");
    // A single number passes even at 12, but a pair is held to ranges. "[-1 1]" passes, while -2
    // as the first number and 0 or 1.5 as the second are refused. A missing bracket, a second
    // operand or an unknown name such as UP is refused too.
    const struct {
        const char* value;
        bool ok;
        const char* cleaned;
    } cases[] = {
        {"SUP", true, "SUP"},         {" /SUP ", true, "SUP"},       {"null", true, "null"},
        {"0.3", true, "0.3"},         {"12", true, "12"},            {"[0.3 0.7]", true, "[0.3 0.7]"},
        {"[-1 1]", true, "[-1 1]"},   {"[0.3 0]", false, ""},        {"[0.3 1.5]", false, ""},
        {"[-2 0.5]", false, ""},      {"0.3 0.7]", false, ""},       {"UP", false, ""},
        {"", false, ""},              {"[0.3", false, ""},           {"1 [0.3 0.7]", false, ""},
        {"1 2", false, ""},
    };
    for (const auto& c : cases) {
        wxString value = c.value;
        // The value is passed by reference and cleaned in place: " /SUP " loses its blanks and its
        // slash and comes back as "SUP".
        const wxString message = CheckSubSuperValue(r, value, "Sub/Super Parameter");
        EXPECT_EQ(message.empty(), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(value, c.cleaned);
        } else {
            // The message is compared with the value as it stands after the call, since the check
            // may have changed it. The cleaned column is not used for refused values.
            EXPECT_EQ(message, wxString::Format("The 'Sub/Super Parameter' value '%s' is invalid or out of range.\n",
                                                value));
        }
    }
    wxString title;
    EXPECT_EQ(CheckIndexName("/C1", &title), "");
    // A slash with nothing behind it counts as a missing name and an underscore as an invalid one;
    // the title tells the two cases apart.
    EXPECT_EQ(CheckIndexName("/", &title), "An Index Name must be specified.");
    EXPECT_EQ(title, "Missing Parameter Data");
    EXPECT_EQ(CheckIndexName("C_1", &title), "The Index Name must be alphanumeric.");
    EXPECT_EQ(title, "Invalid Parameter Data");
}

class IndexColorDialog : public ColorDialogTest {};

TEST_F(IndexColorDialog, ColourWithPatternAndIndexName) {
    MyMenu& m = MenuAt("5 SETLSP /C2 RED INDEX|COLOR % c");
    // Just the pattern is changed, so the RED and C2 in the result show that the other controls
    // were filled from the text.
    AnswerOK([](wxDialog* d) {
        auto* patterns = dynamic_cast<wxComboBox*>(d->FindWindow(6052));
        patterns->SetSelection(patterns->FindString("DOTS"));
    });
    ASSERT_TRUE(ZORPIndexColorCmd(m, 300, "INDEXCOLOR"));
    // The command leaves its text in the request, and the splice is a step of its own that puts it
    // between the untouched "5 SETLSP" and "% c".
    m.SpliceCommand();
    EXPECT_EQ(m.m_resultText, "5 SETLSP /C2 [RED DOTS] INDEXCOLOR % c");

    MyMenu& bad = MenuAt("/C2 RED |INDEXCOLOR");
    // Clears what the first dialog recorded, so that the count of two below covers the second
    // dialog and its message alone.
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](wxDialog* d) {
        static_cast<MyTextCtrl*>(static_cast<MyDialog*>(d)->m_text.controls[0])->SetValue("C_2");
        // AnswerOK presses OK as soon as this function returns, so the answer for the error box
        // has to be queued here.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    });
    // The refused name keeps the dialog open, AnswerOK then reports Cancel, and the command
    // returns false.
    EXPECT_FALSE(ZORPIndexColorCmd(bad, 300, "INDEXCOLOR"));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message, "The Index Name must be alphanumeric.");
}

TEST_F(IndexColorDialog, SubSuperValueIsCleanedAndChecked) {
    MyMenu& m = MenuAt("SUB |SETTXS");
    AnswerOK([](wxDialog* d) { dynamic_cast<wxComboBox*>(d->FindWindow(6066))->SetValue(" /SUP "); });
    ASSERT_TRUE(ZORPIndexColorCmd(m, 300, "SETTXS"));
    // The slash typed by the user was cut off by the cleaning, and the writer sets one before SUP
    // although the SUB it replaces had none.
    EXPECT_EQ(m.m_commandText, "/SUP SETTXS");

    MyMenu& bad = MenuAt("SUB |SETTXS");
    zorptest::ModalAnswerer::Get().Reset();
    AnswerOK([](wxDialog* d) {
        dynamic_cast<wxComboBox*>(d->FindWindow(6066))->SetValue("[0.3 0]");
        // The value is refused because its second number is 0, so a box follows the press of OK
        // and needs this answer.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    });
    EXPECT_FALSE(ZORPIndexColorCmd(bad, 300, "SETTXS"));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].title, "Invalid Parameter Data");
}

}  // namespace
