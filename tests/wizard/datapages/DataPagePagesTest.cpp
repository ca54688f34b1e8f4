// The data pages under a real wizard window: typed refusals (message, text
// restored, caret), departures vetoed or allowed through the wizard's page
// events, and what the pages store.
#include "DataPageFixture.h"
#include "stepwise/IdeWizard.h"
#include "ModalAnswerer.h"
#include "datapages/WizCustomPageSize.h"
#include "datapages/WizDBMDataFileType.h"
#include "datapages/WizDBMDataPattern.h"
#include "datapages/WizLNMDataPattern.h"
#include "datapages/WizDBMNumDataInfo.h"
#include "datapages/WizLNMDataFileType.h"
#include "datapages/WizLNMNumDataInfo.h"
#include "datapages/WizDataFirstRowCheck.h"
#include "datapages/WizDataOptionPages.h"
#include "helpers/WizGlobals.h"
#include "datapages/WizJDTSettings.h"
#include "datapages/WizJDT_CpL_LpP.h"
#include "datapages/WizMediaProps.h"
#include "stepwise/WizPageControls.h"
#include "datapages/WizSrcDataFBrowse.h"
#include "entry/WizardSettings.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <memory>

using namespace zorpwiz;
using zorptest::ModalAnswerer;

namespace {

// Exercises the settings pages one at a time by sending the events a user's action would cause,
// then compares the fields, the wizard's settings and the recorded boxes. Text is checked twice:
// typing refuses bad characters and some values at once and restores earlier text, while Next also
// refuses what may be half typed, such as an empty field or a zero. Answers are queued before the
// step that opens the box, and Shown() empties the record for the next check. The database and
// line-mode chains keep separate settings, so a test reads those of the kind its page was built
// with.
class DataPages : public zorpwiz_test::DataPageFixture {};

TEST_F(DataPages, MediaPageStoresChoicesAndRefusesBadWeights) {
    auto* page = new WizMediaProps(wizard_.get(), WizKindDbm);
    MasterFileSettings& m = wizard_->dbmSettings;
    // None of these is set by the test, and no arrival is sent: the defaults are there once the
    // page is built.
    EXPECT_EQ(m.mediaSize, "None");
    EXPECT_EQ(m.mediaColor, "None");
    EXPECT_EQ(m.mediaType, "None");
    EXPECT_EQ(page->sizeChoice->GetCount(), 42u);

    // Typed refusals: message, the last good text back, caret on the character.
    Type(page->weightEntry, "75");
    // The caret is the zero-based index of the refused character: 2 for the letter in "75a", 1 for
    // the blank, 0 for the minus sign.
    struct Case {
        const char* text;
        const char* message;
        long caret;
    } typed[] = {
        {"75a", "Invalid Media Weight|Media Weight '75a' contains invalid character a", 2},
        {"7 5", "Invalid Media Weight|Media Weight contains a blank space", 1},
        {"-75", "Invalid Media Weight|Media Weight '-75' contains invalid character -", 0},
    };
    // Each refusal restores "75", so every case starts from the same good text.
    for (const Case& c : typed) {
        ModalAnswerer::Get().Expect(wxID_OK);
        Type(page->weightEntry, c.text);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message}) << c.text;
        EXPECT_EQ(page->weightEntry->GetValue(), "75") << c.text;
        EXPECT_EQ(page->weightEntry->GetInsertionPoint(), c.caret) << c.text;
    }

    // Zero is let through while typing, since it can be part of a longer entry; Next refuses it.
    Type(page->weightEntry, "0");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Media Weight|Media Weight value CANNOT be zero"});
    // Made of valid digits, so typing accepts it as well and the limit is applied on Next.
    Type(page->weightEntry, "501");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Leave(page, false));  // Back never checks

    // The leading zero is accepted and dropped when the value is stored, so "075" ends up as "75".
    Type(page->weightEntry, "075");
    // A colour that is typed freely; the blanks around it are cut when it is stored.
    page->colorCombo->SetValue("  Lilac ");
    zorptest::Yield();
    // Selecting from code sends no event, so the choice event follows by hand. Without it the page
    // would not learn of the new size.
    page->sizeChoice->SetStringSelection("Custom");
    wxCommandEvent select(wxEVT_CHOICE, WizMediaSizeChoiceId);
    select.SetString("Custom");
    page->GetEventHandler()->ProcessEvent(select);
    EXPECT_TRUE(Leave(page));
    EXPECT_EQ(m.mediaWeight, "75");
    EXPECT_EQ(m.mediaColor, "Lilac");
    EXPECT_EQ(m.mediaSize, "Custom");
    // Set along with the size itself, so other code can ask for a custom size without comparing
    // names.
    EXPECT_TRUE(wizard_->customMediaSize);
}

TEST_F(DataPages, CustomSizeFollowsTheUnitsAndChecksBothDimensions) {
    MasterFileSettings& m = wizard_->lnmSettings;
    // The units decide both the characters allowed and the valid range, so they are set before the
    // arrival that reads them.
    m.units = "INCH (inch)";
    auto* page = new WizCustomPageSize(wizard_.get(), WizKindLineMode);
    Arrive(page);
    EXPECT_EQ(page->unitsField->GetValue(), "INCH (inch)");
    Type(page->widthEntry, "8.5");
    Type(page->heightEntry, "2.5");
    // The empty width is examined first and alone.
    page->widthEntry->ChangeValue("");
    // The height of 2.5 is out of range too, but one answer is enough because the check stops at
    // the first fault.
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Page Width|Page Width value CANNOT be empty"});
    Type(page->widthEntry, "8.5");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    // The inch limits match the dot limits further down: 853 / 300 is about 2.84 and 14410 / 300
    // about 48.03.
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Invalid Page Height|Page Height value is invalid.\nValid Range: (2.84 ... 48.03)"});
    Type(page->heightEntry, "11");
    EXPECT_TRUE(Leave(page));
    EXPECT_EQ(m.pageWidth, "8.5");
    EXPECT_EQ(m.pageHeight, "11");

    // Back to DOT3: 8.5 stays, a typed point is refused and 8 comes back.
    m.units = "DOT3 (1/300 inch)";
    Arrive(page);
    // Dots are whole numbers, so the point is refused. What comes back is the whole part of the
    // old 8.5, not the 8.5 itself.
    ModalAnswerer::Get().Expect(wxID_OK);
    Type(page->widthEntry, "8.55");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Page Width|Page Width '8.55' contains invalid character ."});
    EXPECT_EQ(page->widthEntry->GetValue(), "8");
    // One below the limit of 853. As 852 / 300 is exactly 2.84, it would pass by the rounded inch
    // limit, so the range must be checked in the page's own units.
    Type(page->widthEntry, "852");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Invalid Page Width|Page Width value is invalid.\nValid Range: (853 ... 14410)"});
}

TEST_F(DataPages, GridPageClampsDefaultsAndChecksTheFields) {
    // Read when the page is built, so both are set first. They lie outside 1 to 255 on either side
    // and show as 255 and 1.
    wizard_->templateDefaults.gridFirst = 300;
    wizard_->templateDefaults.gridSecond = 0;
    auto* page = new WizJDT_CpL_LpP(wizard_.get(), WizKindLineMode);
    EXPECT_EQ(page->charsPerLineEntry->GetValue(), "255");
    EXPECT_EQ(page->linesPerPageEntry->GetValue(), "1");
    EXPECT_FALSE(page->charsPerLineEntry->IsEnabled());
    EXPECT_TRUE(Leave(page));
    // With the grid box off, the template's own 300 and 0 are stored and not the limited values on
    // show, so leaving an unused grid alone does not alter it.
    EXPECT_EQ(wizard_->lnmSettings.charsPerLine, 300);
    EXPECT_EQ(wizard_->lnmSettings.linesPerPage, 0);
    EXPECT_FALSE(wizard_->lnmSettings.useCharsLinesPerPage);

    page->gridCheck->SetValue(true);
    // Ticking the box from code sends no event. The event's integer is what tells the page that
    // the box is now on.
    wxCommandEvent tick(wxEVT_CHECKBOX, WizUseGridCheckId);
    tick.SetInt(1);
    page->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(page->charsPerLineEntry->IsEnabled());

    Type(page->charsPerLineEntry, "30");
    // The field drives the spin button here; the other direction is tried further down.
    EXPECT_EQ(page->charsPerLineSpin->GetValue(), 30);
    // A value over the limit is refused as soon as it is typed, because more digits could not make
    // it valid. Zero, below, waits until Next.
    ModalAnswerer::Get().Expect(wxID_OK);
    Type(page->charsPerLineEntry, "256");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Number of Characters Per Line|Characters Per Line value is "
                                                "invalid.\nValid Range: (1 ... 255)"});
    EXPECT_EQ(page->charsPerLineEntry->GetValue(), "30");
    Type(page->linesPerPageEntry, "0");  // accepted while typing
    EXPECT_TRUE(Shown().empty());
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(),
              std::vector<std::string>{"Invalid Number of Lines Per Page|Lines Per Page value CANNOT be zero"});
    // The fields are taken in turn, so a departure vetoed for the second one has already stored
    // the first.
    EXPECT_EQ(wizard_->lnmSettings.charsPerLine, 30);  // already taken

    // The spin button drives the field.
    page->linesPerPageSpin->SetValue(5);
    // Setting the spin button from code sends no event either; the page copies the value to the
    // field when this one arrives.
    wxSpinEvent spin(wxEVT_SPIN, WizLinesPerPageSpinId);
    spin.SetEventObject(page->linesPerPageSpin);
    page->GetEventHandler()->ProcessEvent(spin);
    EXPECT_EQ(page->linesPerPageEntry->GetValue(), "5");
    EXPECT_TRUE(Leave(page));
    EXPECT_EQ(wizard_->lnmSettings.linesPerPage, 5);
    EXPECT_TRUE(wizard_->lnmSettings.useCharsLinesPerPage);
}

TEST_F(DataPages, TicketSummaryIsBuiltOnForwardArrival) {
    MasterFileSettings& m = wizard_->lnmSettings;
    m.fileName = "newjob.jdt";
    m.units = "MM (millimeter)";
    // Taken from the program's own list, so the page is given a media name it knows.
    m.mediaSize = GetWizardGlobals().mediaNames[0];
    auto* page = new WizJDTSettings(wizard_.get(), WizKindLineMode);
    Arrive(page);
    EXPECT_TRUE(page->masterSummaryText->GetValue().StartsWith("JOB DESCRIPTOR TICKET FILENAME:\n     newjob.jdt\n"));
    // The test never sets a width itself, so a value here comes from the page's work on the units
    // and the media size.
    EXPECT_FALSE(m.pageWidth.empty());
}

TEST_F(DataPages, SourcePageReadsTheFirstRecordAndTheFirstRowPageSplitsIt) {
    // Holds a comment line, CRLF line ends and an empty third field, so that skipping, trimming
    // and empty fields are all met on the way.
    const wxString source =
        WriteFile("names.csv", "%comment line\r\nname;city;;zip\r\nAnn;Oslo;x;0150\r\n");
    auto* browse = new WizSrcDataFBrowse(wizard_.get(), WizKindDbm);
    // Built before any file is chosen, so it has to read the record when it is left and not on
    // construction.
    auto* firstRow = new WizDataFirstRowCheck(wizard_.get(), WizKindDbm);
    DataFileSettings& d = wizard_->dbmDataSettings;

    // Nothing has been chosen yet, so the missing file is reported before the delimiter is looked
    // at.
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(browse));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Data File|Filename CANNOT be empty"});

    AnswerFileDialog(source);
    Browse(browse);
    EXPECT_EQ(browse->pathEntry->GetValue(), source);
    EXPECT_TRUE(browse->preview->GetValue().Contains("Ann;Oslo"));
    // The delimiter can be entered only once there is a file to apply it to.
    EXPECT_TRUE(browse->delimiterEntry->IsEnabled());
    // Typing into the path field changes nothing.
    browse->pathEntry->SetValue("/elsewhere");
    // The path is shown in a text control but set through the dialog alone, so the page puts the
    // chosen path back.
    EXPECT_EQ(browse->pathEntry->GetValue(), source);

    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(browse));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Field Delimiter|Field Delimiter CANNOT be empty"});
    // A refused delimiter therefore does not undo the file choice in the settings.
    EXPECT_EQ(d.sourceFileName, "names.csv");  // stored before the delimiter tests

    // The first record is "name;city;;zip" and holds no comma, so the delimiter is valid as such
    // but cannot be found.
    Type(browse->delimiterEntry, ",");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(browse));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Data Fields Error|Unable to find given Field Delimiter ,"});

    Type(browse->delimiterEntry, ";");
    EXPECT_TRUE(Leave(browse));
    // The comment line has been skipped and the line end cut off, leaving the first real record.
    EXPECT_EQ(d.fieldNamesLine, "name;city;;zip");
    EXPECT_EQ(d.delimiterChar, ";");

    // No (the default): the values; Yes: the names.
    EXPECT_TRUE(Leave(firstRow));
    // "name;city;;zip" gives four values. The empty one between the two semicolons keeps its place
    // and gets a visible text, so later fields do not shift.
    EXPECT_EQ(wizard_->firstRecordValues.size(), 4u);
    EXPECT_EQ(wizard_->firstRecordValues[2], "(*EMPTY FIELD*)");
    // As with the other controls, setting the button sends no event, so the radio event follows
    // with the button's own id.
    firstRow->yesButton->SetValue(true);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, firstRow->yesButton->GetId());
    firstRow->GetEventHandler()->ProcessEvent(radio);
    EXPECT_TRUE(wizard_->dataHasFieldNames);
    EXPECT_TRUE(Leave(firstRow));
    // The same record is split again, this time into the field names, and the field count is set
    // from it.
    EXPECT_EQ(wxJoin(wizard_->fieldNames, ','), "name,city,(*EMPTY FIELD*),zip");
    EXPECT_EQ(d.numFields, 4);

    // A record of only delimiters gives no fields.
    d.fieldNamesLine = ";";
    // The record was replaced by a lone ";", which holds the delimiter but nothing to use as a
    // field.
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(firstRow));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Data Fields Error|Unable to find Data Fields.\nIs Field Delimiter ; ?"});
}

TEST_F(DataPages, SourcePageRefusesTooManyFieldsAndCancelClearsTheChoice) {
    wxString wide;
    // The loop includes 1000, so it writes f0 to f1000, which is 1001 fields and one over the
    // limit. The comma after the last one does not count as another field, as the message shows.
    for (int i = 0; i <= 1000; ++i) wide += wxString::Format("f%d,", i);
    const wxString source = WriteFile("wide.dat", wide + "\n");
    auto* browse = new WizSrcDataFBrowse(wizard_.get(), WizKindDbm);
    AnswerFileDialog(source);
    Browse(browse);
    Type(browse->delimiterEntry, ",");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(browse));
    const auto shown = Shown();
    // Ends the test here if nothing was shown, as the next line would read past the end of an
    // empty vector.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Data Fields Error|The first record holds 1001 fields; at most 1000 are supported.");

    // Cancelling still leaves one entry in the record, the file dialog, and that is what Browse
    // expects.
    ModalAnswerer::Get().Expect(wxID_CANCEL);
    Browse(browse);
    EXPECT_EQ(browse->pathEntry->GetValue(), "");
    // With the choice gone, the delimiter goes back to the state it has when no file is chosen.
    EXPECT_FALSE(browse->delimiterEntry->IsEnabled());
}

TEST_F(DataPages, LineModeSourceAsksBeforeOverwritingTheGrid) {
    wxString text;
    // Five lines of 40 characters, which fit neither the 30 characters nor the 60 lines set below.
    for (int line = 0; line < 5; ++line) text += wxString('x', 40) + "\r\n";
    const wxString source = WriteFile("report.lm", text);
    MasterFileSettings& m = wizard_->lnmSettings;
    m.useCharsLinesPerPage = true;
    m.charsPerLine = 30;
    m.linesPerPage = 60;
    auto* browse = new WizSrcDataFBrowse(wizard_.get(), WizKindLineMode);
    // Line data has no fields to separate, so this kind of page has no delimiter entry; code
    // shared by both kinds must allow for null.
    EXPECT_EQ(browse->delimiterEntry, nullptr);
    AnswerFileDialog(source);
    Browse(browse);

    // The file was accepted already; the question comes on Next, when its measured size is
    // compared with the grid.
    ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(Leave(browse));
    EXPECT_EQ(Shown(), std::vector<std::string>{"JDT SETGRID Parameters Mismatch|Overwrite SETGRID Parameter Settings?"});
    EXPECT_EQ(m.charsPerLine, 30);
    ModalAnswerer::Get().Expect(wxID_YES);
    EXPECT_TRUE(Leave(browse));
    // A lower bound, so the test does not fix how far above the longest line the page may go; the
    // line count must be exact.
    EXPECT_GE(m.charsPerLine, 40);
    EXPECT_EQ(m.linesPerPage, 5);
    EXPECT_EQ(wizard_->lnmDataSettings.sourceFileName, "report.lm");

    // With the grid option off nothing is measured or asked.
    m.useCharsLinesPerPage = false;
    // A width the file clearly exceeds. With the option on it would bring the question up again,
    // and here no answer is queued for it.
    m.charsPerLine = 1;
    EXPECT_TRUE(Leave(browse));
    EXPECT_EQ(m.charsPerLine, 1);
}

}  // namespace

namespace {

TEST_F(DataPages, DataSourcePagesFollowTheRadioButtons) {
    auto* dbm = new WizDBMDataFileType(wizard_.get(), WizKindDbm);
    auto* lnm = new WizLNMDataFileType(wizard_.get(), WizKindLineMode);
    EXPECT_EQ(wizard_->dbmDataSettings.sampleDataSource, 0);
    dbm->fileButton->SetValue(true);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, WizFileDataRadioId);
    dbm->GetEventHandler()->ProcessEvent(radio);
    // The setting changes with the click itself, before the page is left.
    EXPECT_EQ(wizard_->dbmDataSettings.sampleDataSource, 1);
    // Without the extract pages the database answer leads nowhere: disabled.
    Arrive(dbm);
    EXPECT_FALSE(dbm->databaseButton->IsEnabled());
    // Disabling the database button must not disturb the answer already given.
    EXPECT_EQ(wizard_->dbmDataSettings.sampleDataSource, 1);
    lnm->fileButton->SetValue(true);
    // Both pages use the same id for this button, so the one event serves for each; every page
    // writes to the settings of its own chain.
    lnm->GetEventHandler()->ProcessEvent(radio);
    EXPECT_EQ(wizard_->lnmDataSettings.sampleDataSource, 1);
}

TEST_F(DataPages, SampleSizePageChecksRecordsFieldsAndDelimiter) {
    // The page takes its first values from the template defaults when it is built, so this comes
    // first.
    wizard_->templateDefaults.delimiterOperand = ";";
    auto* page = new WizDBMNumDataInfo(wizard_.get(), WizKindDbm);
    DataFileSettings& d = wizard_->dbmDataSettings;
    EXPECT_EQ(page->recordsEntry->GetValue(), "1");
    EXPECT_EQ(page->delimiterEntry->GetValue(), ";");
    EXPECT_EQ(d.bufferSize, 200);

    // The upper limit itself is accepted, and it is also the text that comes back after 1000 is
    // refused.
    Type(page->recordsEntry, "100");
    ModalAnswerer::Get().Expect(wxID_OK);
    Type(page->recordsEntry, "1000");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Number of Data Records|Data Records value is invalid.\n"
                                                "Valid Range: (1 ... 100)"});
    EXPECT_EQ(page->recordsEntry->GetValue(), "100");
    Type(page->fieldsEntry, "0");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Number of Data Fields|Data Fields value CANNOT be zero"});
    // The records were stored before the check of the fields failed, so a veto does not mean that
    // nothing has changed.
    EXPECT_EQ(d.numRecords, 100);

    // A line feed separates fields only of one-field records.
    Type(page->fieldsEntry, "2");
    // ChangeValue sends no text event, so the checks made while typing are passed over and Next is
    // the one to judge the text.
    page->delimiterEntry->ChangeValue("0A");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(page));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Field Delimiter|'0A' Contains too many characters"});
    Type(page->fieldsEntry, "1");
    EXPECT_TRUE(Leave(page));
    EXPECT_EQ(d.delimiterOperand, "0A");
    // "0A" is read as a hexadecimal code and gives 10, the line feed. The operand keeps the text
    // as it was typed.
    EXPECT_EQ(d.delimiterCode, 10);
}

TEST_F(DataPages, LineModeSizePageTakesTheTicketGrid) {
    MasterFileSettings& m = wizard_->lnmSettings;
    m.useCharsLinesPerPage = true;
    m.charsPerLine = 80;
    // Over the 255 the field can show, so the arrival limits it, while 80 passes unchanged.
    m.linesPerPage = 300;
    auto* page = new WizLNMNumDataInfo(wizard_.get(), WizKindLineMode);
    Arrive(page);
    EXPECT_EQ(page->charsPerLineEntry->GetValue(), "80");
    EXPECT_EQ(page->linesPerPageEntry->GetValue(), "255");
    // While the ticket's grid is in use the sizes come from there, and they cannot be edited here.
    EXPECT_FALSE(page->charsPerLineEntry->IsEnabled());

    Type(page->numPagesEntry, "100");
    ModalAnswerer::Get().Expect(wxID_OK);
    // Three digits are enough to pass the limit of 100, so the refusal comes while typing and 100
    // returns.
    Type(page->numPagesEntry, "101");
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(page->numPagesEntry->GetValue(), "100");
    EXPECT_TRUE(Leave(page));
    EXPECT_EQ(wizard_->lnmDataSettings.charsPerLine, 80);
    EXPECT_EQ(wizard_->lnmDataSettings.numPages, 100);

    // Free sizes are loaded once and then kept.
    m.useCharsLinesPerPage = false;
    Arrive(page);
    EXPECT_TRUE(page->charsPerLineEntry->IsEnabled());
    // Typed after the sizes became free; the second arrival below must not load the ticket's 80
    // over it.
    Type(page->charsPerLineEntry, "40");
    Arrive(page);
    EXPECT_EQ(page->charsPerLineEntry->GetValue(), "40");
    // Empties the field without an event. Next would check it, but Back must let the user go.
    page->numPagesEntry->ChangeValue("");
    EXPECT_TRUE(Leave(page, false));
}

}  // namespace

namespace {

TEST_F(DataPages, PatternPagesRefuseNoChoiceEmptyTextAndTheDelimiter) {
    auto* dbm = new WizDBMDataPattern(wizard_.get(), WizKindDbm);
    // The delimiter is chosen after the pages were built.
    wizard_->dbmDataSettings.delimiterChar = "_";
    DataFileSettings& d = wizard_->dbmDataSettings;
    EXPECT_FALSE(dbm->patternEntry->IsEnabled());
    // With the custom text off, the other parts that are on by default are enough for a pattern.
    EXPECT_TRUE(Leave(dbm));
    EXPECT_EQ(d.patternText, "");

    dbm->customCheck->SetValue(true);
    // Kept for later: the line-mode page below is sent the same event, as its box has the same id.
    wxCommandEvent custom(wxEVT_CHECKBOX, WizUseCustomPatternId);
    custom.SetInt(1);
    dbm->GetEventHandler()->ProcessEvent(custom);
    // One message per keystroke; the accepted text loses the delimiter it holds.
    ModalAnswerer::Get().Expect(wxID_OK);
    // The text holds the delimiter twice. One message is shown and the first "_" alone is taken
    // out, which gives "ABC123_XYZ" with the caret at 3, where it stood.
    Type(dbm->patternEntry, "ABC_123_XYZ");
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Invalid Sample Data Pattern|Data Pattern 'ABC_123_XYZ' contains invalid character _"});
    EXPECT_EQ(dbm->patternEntry->GetValue(), "ABC123_XYZ");
    EXPECT_EQ(dbm->patternEntry->GetInsertionPoint(), 3);
    // The second "_" is still in the field, so Next has to look for the delimiter again and
    // refuse.
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(dbm));
    EXPECT_EQ(Shown().size(), 1u);
    Type(dbm->patternEntry, "ABC 1");
    EXPECT_TRUE(Leave(dbm));
    EXPECT_EQ(d.patternText, "ABC 1");

    // Switches off all three parts, so nothing is left to build a pattern from. The custom text
    // typed before does not count while its box is off.
    for (int id : {WizUseRecordNumberId, WizUseFieldNumberId, WizUseCustomPatternId}) {
        wxCommandEvent off(wxEVT_CHECKBOX, id);
        off.SetInt(0);
        dbm->GetEventHandler()->ProcessEvent(off);
    }
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(dbm));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Sample Data Pattern|Data Pattern MUST be defined"});

    auto* lnm = new WizLNMDataPattern(wizard_.get(), WizKindLineMode);
    lnm->GetEventHandler()->ProcessEvent(custom);
    // Empty text is stored as typed; it is refused on Next, and with another message than when no
    // part is chosen at all.
    Type(lnm->patternEntry, "");
    EXPECT_EQ(wizard_->lnmDataSettings.patternText, "");
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(Leave(lnm));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid Sample Data Pattern|Data Pattern value CANNOT be empty"});
    // The "_" is the delimiter of the database chain, so line-mode data may contain it.
    Type(lnm->patternEntry, "a_b");
    EXPECT_TRUE(Leave(lnm));
    EXPECT_EQ(wizard_->lnmDataSettings.patternText, "a_b");
}

}  // namespace

namespace {

TEST_F(DataPages, OptionPagesStoreTheirBoxesOnLeaving) {
    auto* submission = new WizDataSubmFileCheck(wizard_.get(), WizKindLineMode);
    auto* strip = new WizStripBkQtCheck(wizard_.get(), WizKindDbm);
    // The page goes by the event's integer, so the box itself need not be ticked.
    wxCommandEvent tick(wxEVT_CHECKBOX, WizSubmissionCheckId);
    tick.SetInt(1);
    submission->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(Leave(submission));
    EXPECT_TRUE(wizard_->lnmDataSettings.createSubmissionFile);
    // The page was built for line mode, so the database chain's setting must stay off.
    EXPECT_FALSE(wizard_->dbmDataSettings.createSubmissionFile);

    wxCommandEvent quotes(wxEVT_CHECKBOX, WizStripQuotesCheckId);
    quotes.SetInt(1);
    strip->GetEventHandler()->ProcessEvent(quotes);
    EXPECT_TRUE(Leave(strip));
    // No event was sent for the blanks, so this one is on from the start, while the quotes had to
    // be ticked.
    EXPECT_TRUE(wizard_->dbmDataSettings.stripBlanks);
    EXPECT_TRUE(wizard_->dbmDataSettings.stripQuotes);
}

}  // namespace
