// The texts of the classic form resource wizard, byte for byte.
#include "classic/ClassicFormText.h"

#include <gtest/gtest.h>

#include <wx/tokenzr.h>

namespace {

using namespace zorpwiz;

// The date is a fixed string, so the generated text can be compared byte for byte on any day.
FormHeaderParts Header() { return FormHeaderParts{"ZORP Form Resource", "Mon Dec 14 2026, 10:00:00"}; }

// Lengths in inches are written with two decimals. The title is the placeholder frm-template,
// which ReplaceFormTitleName later exchanges for the file name. The expected string is a plain
// literal, so the four percent signs around the font name must really appear in the text.
TEST(ClassicFormText, BlankFormWhole) {
    EXPECT_EQ(MakeBlankFormText("INCH", "PORT", Header()),
              "%!\r\n%%Title: frm-template\r\n%%Creator: ZORP Form Resource \r\n"
              "%%CreationDate: Mon Dec 14 2026, 10:00:00.\r\n%%EndComments\r\n\r\n{  %%Begin Form\r\n\r\n"
              "INCH SETUNIT\r\nPORT\r\n\r\n0.20 SETLSP\r\n/NCR 14 SETFONT    %%%%(Courier)%%%%\r\nBLACK SETTXC\r\n"
              "null SETTXB\r\n\r\n%% THIS IS A BLANK FORM %%\r\n%% More commands go HERE %%\r\n\r\n\r\n"
              "1.00 6.00 MOVETO\r\n(BLANK FORM) SHL\r\n\r\n\r\n}  %%End Form\r\n\r\n%% NOTE:\r\n"
              "%% The FSHOW command automatically invokes the caching mechanism.\r\n"
              "%% So you must remove the following line when adding variable references to the form.\r\n"
              "FSHOW\r\n%%EOF\r\n");
}

// The lengths are those of the inch form, 0.20, 1.00 and 6.00, converted to the unit. CM keeps two
// decimals, so 0.508 becomes 0.51, while MM is written whole, so 25.4 and 152.4 become 25 and 152.
// An empty unit gives zeros.
TEST(ClassicFormText, BlankFormLengthsPerUnit) {
    struct Case {
        const char* unit;
        const char* spacing;
        const char* moveto;
    } cases[] = {
        {"DOT3", "60 SETLSP", "300 1800 MOVETO"}, {"PELS", "48 SETLSP", "240 1440 MOVETO"},
        {"POINT", "14 SETLSP", "72 432 MOVETO"},  {"MM", "5 SETLSP", "25 152 MOVETO"},
        {"CM", "0.51 SETLSP", "2.54 15.24 MOVETO"}, {"", "0 SETLSP", "0 0 MOVETO"},
    };
    for (const Case& c : cases) {
        // Empty lines have to be kept as tokens, or the fixed indexes below would point at other
        // lines. Splitting at the line feed leaves the carriage return on the end of each line,
        // which is why the expected strings have one.
        const wxArrayString lines = wxStringTokenize(MakeBlankFormText(c.unit, "LAND", Header()), "\n", wxTOKEN_RET_EMPTY_ALL);
        ASSERT_GE(lines.size(), 22u);
        EXPECT_EQ(lines[8], wxString(c.unit) + " SETUNIT\r") << c.unit;
        EXPECT_EQ(lines[9], "LAND\r");
        EXPECT_EQ(lines[11], wxString(c.spacing) + "\r") << c.unit;
        EXPECT_EQ(lines[12], "/NCR 14 SETFONT    %%%%(Courier)%%%%\r");
        EXPECT_EQ(lines[20], wxString(c.moveto) + "\r") << c.unit;
    }
}

// The stub holds just the comment head, so it does not pass the check until the repair has added
// QMF and %%EOF. QMF must start its line: " QMF" is left where it is and a proper one is inserted
// above it. A final %%EOF without a line end is accepted.
TEST(ClassicFormText, CompanionStubCheckAndRepair) {
    EXPECT_EQ(MakeCompanionStubText("my form.edt", Header()),
              "%!\r\n%%Title: my form.edt\r\n%%Creator: ZORP Form Resource \r\n"
              "%%CreationDate: Mon Dec 14 2026, 10:00:00.\r\n%%EndComments\r\n");
    struct Case {
        const char* text;
        bool valid;
        const char* repaired;
    } cases[] = {
        {"%!\r\n%%Title: x\r\nQMF\r\n%%EOF\r\n", true, "%!\r\n%%Title: x\r\nQMF\r\n%%EOF\r\n"},
        {"%!\r\n%%Title: x\r\n", false, "%!\r\n%%Title: x\r\nQMF\r\n%%EOF\r\n"},
        // Only "QMF": the head and the end are added.
        {"QMF", false, "%!\r\nQMF\r\n%%EOF\r\n"},
        {" QMF\r\n%%EOF", false, "%!\r\nQMF\r\n QMF\r\n%%EOF"},
        {"%!\r\nQMF\r\n", false, "%!\r\nQMF\r\n%%EOF\r\n"},
        // A stub whose last comment line has no line end.
        {"%!\r\n%%EndComments", false, "%!\r\n%%EndComments\r\nQMF\r\n%%EOF\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidCompanionText(c.text), c.valid) << c.text;
        wxString text = c.text;
        RepairCompanionText(text);
        EXPECT_EQ(text, c.repaired) << c.text;
        // Whatever the repair was given, its result has to pass the check.
        EXPECT_TRUE(IsValidCompanionText(text)) << text;
    }
}

// The placeholder frm-template is replaced even when the old name is a different one. Otherwise a
// single occurrence of the old name changes, so the "(letter.frm)" below an already renamed title
// keeps its name.
TEST(ClassicFormText, TitleRename) {
    struct Case {
        const char* text;
        const char* oldName;
        const char* renamed;
    } cases[] = {
        {"%!\r\n%%Title: frm-template\r\n", "newFormFile.frm", "%!\r\n%%Title: myform.frm\r\n"},
        {"%!\r\n%%Title: letter.frm\r\n(letter.frm) x\r\n", "letter.frm", "%!\r\n%%Title: myform.frm\r\n(letter.frm) x\r\n"},
        // The first old name after the title comment, wherever it stands.
        {"%!\r\n%%Title: Letter\r\n(letter.frm) x\r\n", "letter.frm", "%!\r\n%%Title: Letter\r\n(myform.frm) x\r\n"},
        // The name before the comment stays; no title comment, or one first in the text: no change.
        {"letter.frm\r\n%%Title: x\r\n", "letter.frm", "letter.frm\r\n%%Title: x\r\n"},
        {"%!\r\n(letter.frm) frm-template\r\n", "letter.frm", "%!\r\n(letter.frm) frm-template\r\n"},
        {"%%Title: letter.frm\r\n", "letter.frm", "%%Title: letter.frm\r\n"},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        ReplaceFormTitleName(text, c.oldName, "myform.frm");
        EXPECT_EQ(text, c.renamed) << c.text;
    }
}

// The scanned values tell what the file contains, and INCH and PORT are what is wanted. An empty
// scanned value means that the line is missing and has to be inserted after %%EndComments, which
// first gets a line end if it has none. The replacement of the unit also reaches strings, so
// "(MM)" becomes "(INCH)".
TEST(ClassicFormText, UnitAndOrientationPatch) {
    struct Case {
        const char* text;
        const char* scannedUnit;
        const char* scannedOrientation;
        const char* patched;
    } cases[] = {
        // A changed unit is replaced everywhere, a same orientation stays.
        {"%!\r\n%%EndComments\r\nMM SETUNIT\r\nPORT\r\n(MM) x\r\n", "MM", "PORT",
         "%!\r\n%%EndComments\r\nINCH SETUNIT\r\nPORT\r\n(INCH) x\r\n"},
        // Neither scanned: the unit line above the orientation line, each after an empty line.
        {"%!\r\n%%EndComments\r\nFSHOW\r\n", "", "",
         "%!\r\n%%EndComments\r\n\r\nINCH SETUNIT\r\n\r\nPORT\r\nFSHOW\r\n"},
        {"%!\r\n%%EndComments", "", "", "%!\r\n%%EndComments\r\n\r\nINCH SETUNIT\r\n\r\nPORT\r\n"},
        // Without the comment end, or with it at the start: nothing inserted.
        {"%!\r\nFSHOW\r\n", "", "", "%!\r\nFSHOW\r\n"},
        {"%%EndComments\r\n", "", "LAND", "%%EndComments\r\n"},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        ApplyFormUnitAndOrientation(text, c.scannedUnit, c.scannedOrientation, "INCH", "PORT");
        EXPECT_EQ(text, c.patched) << c.text;
    }
}

}  // namespace
