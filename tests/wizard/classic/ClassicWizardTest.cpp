// The classic database-mode wizard in its dialog: templates, Load and Create
// of both sides, the checks of loaded files, the OK checks and the job made
// on OK. The dialog is shown without its modal loop and driven through its
// handlers; message boxes and file dialogs are answered by ModalAnswerer.
#include "ClassicWizardFixture.h"

#include "classic/AskFieldDialogs.h"
#include "helpers/WizGlobals.h"
#include "ZORPProject.h"

#include <wx/stopwatch.h>

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

// A data file that needs no repair and no questions: two fields, two records, and a master name,
// old.dbm, that a finished job has to replace.
const char* const kCompleteData =
    "%!\r\nQMF\r\n40 SETBUFSIZE\r\n(;) SETDBSEP\r\nDUPLEX_off\r\nQSTRIP_on\r\nBSTRIP_off\r\n(old.dbm) STARTDBM\r\n"
    "NAME;TOWN\r\nAnn;Oslo\r\nBob;Rome\r\n%%EOF\r\n";

wxCommandEvent Click() { return wxCommandEvent(wxEVT_BUTTON); }

TEST_F(ClassicWizardFixture, MissingWizardFolderIsReportedAndTheDialogStillBuilt) {
    // The templates have to go before MakeWizard, because filling the dialog is what looks for
    // them. The answer to the error box is queued beforehand for the same reason.
    wxFileName::Rmdir(Templates(), wxPATH_RMDIR_RECURSIVE);
    ModalAnswerer::Get().Expect(wxID_OK);
    MakeWizard();
    ASSERT_EQ(ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(LastTitle(), "Wizard Directory Error");
    EXPECT_EQ(LastMessage(), "Unable to find Wizard Directory: " + Templates());
    EXPECT_EQ(dialog().masterCombo->GetCount(), 0u);
    EXPECT_TRUE(wxFileName::DirExists(Scratch()));
}

TEST_F(ClassicWizardFixture, TemplatesListMastersWithTheirDataFiles) {
    // A second template folder with a master but no data file of its own. It sorts before "letter"
    // and therefore takes index 0 in the lists.
    wxFileName::Mkdir(Templates() + "alone", wxS_DIR_DEFAULT, 0);
    wxCopyFile(Templates() + "letter/letter.dbm", Templates() + "alone/alone.dbm");
    MakeWizard();
    WizDialogBox& d = dialog();
    ASSERT_EQ(d.masterCombo->GetCount(), 2u);
    EXPECT_EQ(d.masterCombo->GetString(0), "alone.dbm");
    EXPECT_EQ(d.dataCombo->GetString(0), "*NONE*");
    EXPECT_EQ(d.dataPaths[0], "");
    // The lists run in parallel: one index stands for the same template in masterPaths, dataPaths
    // and pairs. A master without data keeps its slot, with "*NONE*" shown and an empty path, or
    // the later indexes would no longer match.
    EXPECT_EQ(d.masterPaths[1], Templates() + "letter/letter.dbm");
    EXPECT_EQ(d.dataPaths[1], Templates() + "letter/letter.dbf");
    EXPECT_EQ(d.pairs[1], "letter.dbm|letter.dbf");
    EXPECT_EQ(wizard_->GetState(), WIZ_STATE_TEMPLATES);
    // A master without data: the interpreter's default delimiter.
    EXPECT_EQ(d.delimiterText->GetValue(), ";");
    EXPECT_EQ(d.masterPreview->GetValue().Left(2), "%!");
}

TEST_F(ClassicWizardFixture, TemplateSettingsFillTheOptions) {
    MakeWizard();
    WizDialogBox& d = dialog();
    d.masterCombo->SetSelection(0);
    // Selecting an entry from code sends no event, so the handler is called directly with an event
    // that carries the same index, as a user's choice would.
    wxCommandEvent select(wxEVT_COMBOBOX);
    select.SetInt(0);
    d.lastMasterName.clear();
    d.CheckMasterFileChoice(select);
    EXPECT_EQ(d.delimiterText->GetValue(), "|");
    EXPECT_EQ(d.bufferSizeText->GetValue(), "48");
    EXPECT_EQ(d.fieldsText->GetValue(), "4");
    EXPECT_EQ(d.unitsText->GetValue(), "POINT (1/72 inch)");
    EXPECT_EQ(d.orientationChoice->GetStringSelection(), "PORT (portrait)");
    EXPECT_EQ(d.duplexChoice->GetStringSelection(), "None");
}

TEST_F(ClassicWizardFixture, MasterFilesAreChecked) {
    MakeWizard();
    const wxString dir = wxString(home_.Root().Join("m"));
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, 0);
    struct Case {
        const char* name;
        // A std::string with its length given, because the binary row holds a zero byte that would
        // end a plain C string at once.
        std::string text;
        const char* title;
        const char* message;
    } cases[] = {
        {"nohead.dbm", "QMF\r\n", "Master File Format Error", "Does not start with: %!"},
        {"noend.dbm", "%!\r\n%%WIZVAR:BEGIN\r\n%%WIZVAR A\r\n%%EndComments\r\n", "Master File Format Error",
         "Does not contain keyword: %%WIZVAR:END"},
        {"binary.dbm", std::string("\x00\x01\x02%!", 5), "Master File Format Error", "Does not start with"},
        {"good.dbm", "%!\r\n%%WIZVAR:BEGIN\r\n%%WIZVAR A\r\n%%WIZVAR:END\r\n%%EndComments\r\n", "", ""},
    };
    for (const Case& c : cases) {
        const wxString path = dir + "/" + c.name;
        Write(path, c.text);
        // Drops the messages of the row before, so that LastTitle and LastMessage speak of this
        // file and not of an earlier one.
        ModalAnswerer::Get().Reset();
        if (*c.title) ModalAnswerer::Get().Expect(wxID_OK);
        // An empty title marks the row whose file is accepted: the check has to return true there,
        // and no answer is queued since no box may open.
        EXPECT_EQ(wizard_->CheckMasterFile(path), *c.title == 0) << c.name;
        if (*c.title) {
            EXPECT_EQ(LastTitle(), c.title) << c.name;
            EXPECT_TRUE(LastMessage().Contains(c.message)) << LastMessage();
        }
    }
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(wizard_->CheckMasterFile(dir + "/missing.dbm"));
    EXPECT_EQ(LastTitle(), "Master File Read Error");
}

TEST_F(ClassicWizardFixture, DataFilesAreCheckedSilentlyForTheirHead) {
    MakeWizard();
    const wxString path = wxString(home_.Root().Join("d.dbf"));
    Write(path, "%!\r\nnot the start\r\n(x) STARTDBM\r\n%%EOF\r\n");
    EXPECT_FALSE(wizard_->CheckDataFile(path, false));
    Write(path, kCompleteData);
    EXPECT_TRUE(wizard_->CheckDataFile(path, true));
    Write(path, "%!\r\nQMF\r\n(;) SETDBSEP\r\n(x) STARTDBM\r\n%%EOF\r\n");
    // The second argument makes the check stricter. This text has a valid head and passes with
    // false, but with true it is refused, while the complete file above is accepted.
    EXPECT_FALSE(wizard_->CheckDataFile(path, true));
    EXPECT_TRUE(wizard_->CheckDataFile(path, false));
    // Neither a refusal nor an acceptance opens a box here, unlike CheckMasterFile, which reports
    // what is wrong by itself. Callers have to act on the returned value.
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

TEST_F(ClassicWizardFixture, LoadingADataFileLeavesTheMasterSideEmpty) {
    MakeWizard();
    const wxString path = wxString(home_.Root().Join("names.dbf"));
    Write(path, kCompleteData);
    ChooseFile(path);
    wxCommandEvent click = Click();
    dialog().GetNewDataFile(click);
    WizDialogBox& d = dialog();
    EXPECT_EQ(wizard_->GetState(), WIZ_STATE_DATA_LOADED);
    ASSERT_EQ(d.masterCombo->GetCount(), 1u);
    EXPECT_EQ(d.masterCombo->GetValue(), "*NONE*");
    // The combo shows one "*NONE*" entry while the list of paths has none. On this side the
    // combo's index must not be used in masterPaths without looking at its size first.
    EXPECT_TRUE(d.masterPaths.empty());
    ASSERT_EQ(d.dataPaths.size(), 1u);
    EXPECT_EQ(d.dataPaths[0], path);
    EXPECT_EQ(d.dataCombo->GetValue(), "names.dbf");
    EXPECT_EQ(d.pairs[0], "*NONE*|names.dbf");
    // The line with the field names is not a record: the file has NAME;TOWN and two lines of data,
    // which gives 2 records of 2 fields.
    EXPECT_EQ(wizard_->dataSettings.numRecords, 2);
    EXPECT_EQ(wizard_->dataSettings.numFields, 2);
    EXPECT_EQ(d.delimiterText->GetValue(), ";");
    // The number of records comes from the loaded file, so the user cannot type another one.
    EXPECT_FALSE(d.recordsText->IsEnabled());
    EXPECT_TRUE(d.dataLoadButton->IsEnabled());
    EXPECT_FALSE(d.masterLoadButton->IsEnabled());
    EXPECT_EQ(d.blankStripChoice->GetStringSelection(), "Enable");
    EXPECT_EQ(d.quoteStripChoice->GetStringSelection(), "Enable");
    // The user's file stays where it is, unchanged.
    EXPECT_EQ(Bytes(path), kCompleteData);
}

TEST_F(ClassicWizardFixture, LargeFilesPauseWithPleaseWait) {
    MakeWizard();
    struct Case {
        size_t size;
        bool pauses;
    } cases[] = {{30720, false}, {30721, true}};
    // The limit is 30720 bytes, 30 x 1024: a file of exactly that size loads at once, and one byte
    // more brings the pause.
    for (const Case& c : cases) {
        std::string text = kCompleteData;
        // Pads the file with one long record in front of %%EOF. The complete text has 131 bytes,
        // so the smaller file needs 30720 - 131 - 2 = 30587 letters, the 2 being the line end. The
        // assertion below guards this sum.
        text.insert(text.find("%%EOF"), std::string(c.size - text.size() - 2, 'x') + "\r\n");
        ASSERT_EQ(text.size(), c.size);
        const wxString path = wxString(home_.Root().Join(std::to_string(c.size) + ".dbf"));
        Write(path, text);
        ChooseFile(path);
        wxCommandEvent click = Click();
        // Measures the whole load. With a pause it takes at least a second; without one it has to
        // stay below 900 ms, which leaves room for a slow machine and still tells the two apart.
        wxStopWatch watch;
        dialog().GetNewDataFile(click);
        if (c.pauses)
            EXPECT_GE(watch.Time(), 1000) << c.size;
        else
            EXPECT_LT(watch.Time(), 900) << c.size;
        // The status window must be hidden again when the load returns, whether or not there was a
        // pause.
        EXPECT_FALSE(dialog().statusWindow->IsShown());
    }
}

TEST_F(ClassicWizardFixture, PlainDataFileIsRepairedInTheScratchFolder) {
    MakeWizard();
    const wxString path = wxString(home_.Root().Join("plain.txt"));
    Write(path, "Ann\tOslo\r\nBob\tRome\r\n");
    ChooseFile(path);
    // The answers are used in the order they are queued, which fixes the order of the dialogs: the
    // file chooser, then the delimiter question, then the field names.
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        auto* info = dynamic_cast<AskFieldInfoDlg*>(d);
        EXPECT_NE(info, nullptr);
        if (!info) return int(wxID_CANCEL);
        // Two hex digits name a character that cannot be typed well, here the tab. In the repaired
        // file it is written as <09>, where a printable delimiter is written in round brackets, as
        // (;).
        info->delimiterText->SetValue("09");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        info->OnOK(ok);
        // Returns the dialog's own code and not a fixed wxID_OK, so an OK that the dialog refused
        // would reach the wizard as a refusal.
        return info->GetReturnCode();
    });
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        auto* names = dynamic_cast<AskFieldNamesDlg*>(d);
        EXPECT_NE(names, nullptr);
        if (!names) return int(wxID_CANCEL);
        // Names the first field and leaves the second as it is, which is why the repaired file has
        // the heading NAME and FIELD2.
        names->nameText->SetValue("NAME");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        names->OnOK(ok);
        return names->GetReturnCode();
    });
    wxCommandEvent click = Click();
    dialog().GetNewDataFile(click);
    const wxString repaired = Scratch() + "plain.txt";
    ASSERT_EQ(dialog().dataPaths.size(), 1u);
    EXPECT_EQ(dialog().dataPaths[0], repaired);
    // The head and the heading line are put in front and %%EOF behind, while both lines of the
    // user's file stay as records. Its first line is therefore data and is not taken for the field
    // names, which gives the 2 records checked next.
    EXPECT_EQ(Bytes(repaired), "%!\r\nQMF\r\n48 SETBUFSIZE\r\n<09> SETDBSEP\r\n(dbm-template) STARTDBM\r\n"
                               "NAME\tFIELD2\r\nAnn\tOslo\r\nBob\tRome\r\n%%EOF\r\n");
    EXPECT_EQ(wizard_->dataSettings.numRecords, 2);
    EXPECT_EQ(Bytes(path), "Ann\tOslo\r\nBob\tRome\r\n");
    // The intermediate file used during the repair must be gone as well, leaving the repaired one
    // under the user's own file name.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "dbfTemp.tmp"));
}

TEST_F(ClassicWizardFixture, CancelledDelimiterQuestionLeavesNothingBehind) {
    MakeWizard();
    const wxString path = wxString(home_.Root().Join("plain.txt"));
    Write(path, "a,b\r\n");
    ChooseFile(path);
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        auto* info = dynamic_cast<AskFieldInfoDlg*>(d);
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        if (info) info->OnCancel(cancel);
        return int(wxID_CANCEL);
    });
    wxCommandEvent click = Click();
    dialog().GetNewDataFile(click);
    EXPECT_EQ(wizard_->GetState(), WIZ_STATE_TEMPLATES);
    wxArrayString left;
    // Lists the whole scratch folder and not just the expected name, so a half-made copy or an
    // intermediate file would be noticed too.
    wxDir::GetAllFiles(Scratch(), &left);
    EXPECT_TRUE(left.empty()) << left.size();
}

TEST_F(ClassicWizardFixture, CreatedDataFileIsDeletedOnCancel) {
    MakeWizard();
    WizDialogBox& d = dialog();
    d.recordsText->SetValue("3");
    // Differs from the template's own "|", which shows that a created file follows the dialog and
    // not the template it takes its field names from.
    d.delimiterText->SetValue(";");
    wxCommandEvent click = Click();
    d.CreateNewDataFile(click);
    const wxString created = Scratch() + "newTemplate.dbf";
    // Made-up values consist of "Rec", the record number and the field name: record 2 has Rec2CITY
    // under CITY. The 3 typed above gives three such lines. The master name is still the
    // placeholder dbm-template, because the job has no name yet.
    EXPECT_EQ(Bytes(created),
              "%!\r\nQMF\r\n48 SETBUFSIZE\r\n(;) SETDBSEP\r\n(dbm-template) STARTDBM\r\nFIRST;LAST;CITY;AMOUNT\r\n"
              "Rec1FIRST;Rec1LAST;Rec1CITY;Rec1AMOUNT\r\nRec2FIRST;Rec2LAST;Rec2CITY;Rec2AMOUNT\r\n"
              "Rec3FIRST;Rec3LAST;Rec3CITY;Rec3AMOUNT\r\n%%EOF\r\n");
    EXPECT_EQ(wizard_->GetState(), WIZ_STATE_DATA_CREATED);
    EXPECT_EQ(d.dataCombo->GetValue(), "newTemplate.dbf");
    EXPECT_EQ(d.masterCombo->GetValue(), "letter.dbm");
    // Cancel has to remove what Create left in the scratch folder, but must not follow the
    // master's path, which still points into the template folder.
    d.OnCancel(click);
    EXPECT_FALSE(wxFileName::FileExists(created));
    EXPECT_EQ(d.GetReturnCode(), wxID_CANCEL);
    // The template the data file was made from stays.
    EXPECT_TRUE(wxFileName::FileExists(Templates() + "letter/letter.dbm"));
}

TEST_F(ClassicWizardFixture, CreatedMasterNamesTheDataFields) {
    MakeWizard();
    WizDialogBox& d = dialog();
    d.orientationChoice->SetSelection(2);  // IPORT
    wxCommandEvent click = Click();
    d.CreateNewMastFile(click);
    const std::string bytes = Bytes(Scratch() + "newTemplate.dbm");
    // Takes the bytes one by one into characters, so the comparison does not depend on a code
    // page.
    const wxString text = wxString::From8BitData(bytes.data(), bytes.size());
    // The names come from the heading line of the data file now selected, letter.dbf, joined with
    // a comma and a blank.
    EXPECT_TRUE(text.Contains("%%WIZVAR FIRST, LAST, CITY, AMOUNT\r\n%%WIZVAR:END\r\n")) << text;
    EXPECT_TRUE(text.Contains("\r\nPOINT SETUNIT\r\nIPORT\r\n")) << text;
    EXPECT_TRUE(text.Contains("300 2000 MOVETO")) << text;
    EXPECT_EQ(wizard_->GetState(), WIZ_STATE_MASTER_CREATED);
}

// Each refused OK names its problem and keeps the dialog open.
TEST_F(ClassicWizardFixture, OkChecksTheFieldsInOrder) {
    MakeWizard();
    WizDialogBox& d = dialog();
    struct Case {
        // Breaks one field of a valid dialog. ChangeValue sends no text event, so the handlers
        // that check typing do not refuse the bad value before OnOK sees it; SetValue would set
        // them off.
        std::function<void(WizDialogBox&)> spoil;
        const char* title;
        const char* message;
        // The control that must have the focus after the message, so that the user can go on at
        // the field in question.
        std::function<wxWindow*(WizDialogBox&)> focus;
    } cases[] = {
        {[](WizDialogBox& x) { x.dataCombo->Clear(); x.dataCombo->Append("*NONE*"); x.dataCombo->SetSelection(0); },
         "Invalid Data File", "Selected Data file NOT available", [](WizDialogBox& x) { return x.dataCombo; }},
        {[](WizDialogBox& x) { x.newMasterNameText->ChangeValue(""); }, "Invalid New Master File",
         "New Master filename NOT available", [](WizDialogBox& x) { return x.newMasterNameText; }},
        {[](WizDialogBox& x) { x.newDataNameText->ChangeValue(""); }, "Invalid New Data File",
         "New Data filename NOT available", [](WizDialogBox& x) { return x.newDataNameText; }},
        // "." passes the character check but names the folder itself.
        {[](WizDialogBox& x) { x.newMasterNameText->ChangeValue("."); }, "Invalid New Master File",
         "New Master filename NOT available", [](WizDialogBox& x) { return x.newMasterNameText; }},
        {[](WizDialogBox& x) { x.newDataNameText->ChangeValue("."); }, "Invalid New Data File",
         "New Data filename NOT available", [](WizDialogBox& x) { return x.newDataNameText; }},
        {[](WizDialogBox& x) { x.delimiterText->ChangeValue(""); }, "Invalid Field Delimiter",
         "Field Delimiter CANNOT be empty", [](WizDialogBox& x) { return x.delimiterText; }},
        {[](WizDialogBox& x) { x.recordsText->ChangeValue("0"); }, "Invalid Number of Data Records",
         "Data Records value CANNOT be zero", [](WizDialogBox& x) { return x.recordsText; }},
        {[](WizDialogBox& x) { x.recordsText->ChangeValue("7"); x.recordsSpin->SetRange(1, 5); },
         "Invalid Number of Data Records", "Data Records value is invalid.\nValid Range: (1 ... 5)",
         [](WizDialogBox& x) { return x.recordsText; }},
        {[](WizDialogBox& x) { x.bufferSizeText->ChangeValue(""); }, "Invalid Record Buffer Size",
         "Record Buffer Size CANNOT be empty", [](WizDialogBox& x) { return x.bufferSizeText; }},
    };
    // Makes the fields valid again before each row. OnOK stops at the first problem it finds, so a
    // bad value left over from an earlier row would hide the one being tested. The range is put
    // back as well, since one row narrows it to 1 to 5.
    const auto reset = [](WizDialogBox& x) {
        x.newMasterNameText->ChangeValue("job.dbm");
        x.newDataNameText->ChangeValue("job.dbf");
        x.delimiterText->ChangeValue(";");
        x.recordsSpin->SetRange(1, 100);
        x.recordsText->ChangeValue("5");
        x.bufferSizeText->ChangeValue("48");
    };
    // Kept aside because the first row empties the data combo, and the later rows need its entries
    // again.
    const wxArrayString dataEntries = d.dataCombo->GetStrings();
    for (const Case& c : cases) {
        reset(d);
        d.dataCombo->Set(dataEntries);
        d.dataCombo->SetSelection(0);
        c.spoil(d);
        ModalAnswerer::Get().Reset();
        ModalAnswerer::Get().Expect(wxID_OK);
        // A known value, so that a dialog that closed in spite of the message would show itself by
        // another return code.
        d.SetReturnCode(0);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        d.OnOK(ok);
        EXPECT_EQ(LastTitle(), c.title);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(d.GetReturnCode(), 0) << c.message;
        EXPECT_TRUE(d.IsShown());
        // The focus change may still be waiting in the event queue; without working it off,
        // FindFocus could report the control that had the focus before.
        zorptest::Yield();
        EXPECT_EQ(wxWindow::FindFocus(), c.focus(d)) << c.message;
    }
    reset(d);
    d.dataCombo->Set(dataEntries);
    d.dataCombo->SetSelection(0);
    ModalAnswerer::Get().Reset();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // The counterpart to the rows above: with the fields valid and no answer queued, OK has to end
    // the dialog without opening a box.
    d.OnOK(ok);
    EXPECT_EQ(d.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

TEST_F(ClassicWizardFixture, NumberFieldsRefuseBadTyping) {
    MakeWizard();
    WizDialogBox& d = dialog();
    d.recordsText->SetValue("5");
    ModalAnswerer::Get().Expect(wxID_OK);
    // SetValue sends the text event that typing would, so the handler runs at once. 101 is over
    // the limit of 100, and the field goes back to the last accepted text, 5.
    d.recordsText->SetValue("101");
    EXPECT_EQ(LastMessage(), "Data Records value is invalid.\nValid Range: (1 ... 100)");
    EXPECT_EQ(d.recordsText->GetValue(), "5");
    // A zero gets through here and is refused by OnOK instead, as the test before shows. Moving
    // that check into the typing handler would break this line.
    d.recordsText->SetValue("0");  // accepted while typing
    EXPECT_EQ(d.recordsText->GetValue(), "0");
    d.bufferSizeText->SetValue("12");
    ModalAnswerer::Get().Expect(wxID_OK);
    d.bufferSizeText->SetValue("1a");
    EXPECT_EQ(LastMessage(), "Record Buffer Size '1a' contains invalid character a");
    EXPECT_EQ(d.bufferSizeText->GetValue(), "12");
    // The cursor goes to the place of the refused character: in "1a" the letter has index 1.
    EXPECT_EQ(d.bufferSizeText->GetInsertionPoint(), 1);
    // Delimiters: a hex pair, or one character that is not excluded.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {{"09", nullptr}, {"/", "'/' Is an Invalid Character"}, {" ", "' ' Is an Invalid Character"},
                 {"abc", "'abc' Contains too many characters"}, {";", nullptr}};
    // A refused delimiter is judged by its message and an accepted one by staying in the field.
    // The field keeps its last good value between rows, so their order matters little.
    for (const Case& c : cases) {
        ModalAnswerer::Get().Reset();
        if (c.message) ModalAnswerer::Get().Expect(wxID_OK);
        d.delimiterText->SetValue(c.text);
        if (c.message) {
            EXPECT_EQ(LastMessage(), c.message);
        } else {
            EXPECT_EQ(d.delimiterText->GetValue(), c.text);
        }
    }
}

TEST_F(ClassicWizardFixture, SpinsTakeTheirRangeFromTheLoadedSettings) {
    MakeWizard();
    WizDialogBox& d = dialog();
    wxSpinEvent internal(wxEVT_SCROLL_THUMBTRACK);
    // With position -1 the handlers take range and value from dataSettings and not from the spin
    // button. That is how a newly loaded file reaches the controls.
    internal.SetPosition(-1);
    wizard_->dataSettings.numRecords = 500;
    d.OnNumDataRecsSpin(internal);
    // 500 loaded records lie above the usual limit of 100, so the upper end moves up to 500. With
    // 50 records further down it goes back to 100, and the text shows the loaded number both
    // times.
    EXPECT_EQ(d.recordsSpin->GetMin(), 500);
    EXPECT_EQ(d.recordsSpin->GetMax(), 500);
    EXPECT_EQ(d.recordsText->GetValue(), "500");
    wizard_->dataSettings.numRecords = 50;
    d.OnNumDataRecsSpin(internal);
    EXPECT_EQ(d.recordsSpin->GetMax(), 100);
    EXPECT_EQ(d.recordsText->GetValue(), "50");
    wizard_->dataSettings.bufferSize = 0;  // the interpreter's default
    d.OnBufSizeSpin(internal);
    EXPECT_EQ(d.bufferSizeText->GetValue(), "1024");
}

TEST_F(ClassicWizardFixture, DeletesOnlyFilesInsideTheScratchFolder) {
    MakeWizard();
    WizDialogBox& d = dialog();
    // A sibling folder whose name begins with the scratch folder's is outside it.
    const wxString sibling = wxString(root_) + "/wizlib/temp2/";
    // A test on the bare beginning "/wizlib/temp" would also match "/wizlib/temp2", so the
    // comparison has to include the slash or whole folder names.
    wxFileName::Mkdir(sibling, wxS_DIR_DEFAULT, 0);
    const wxString outside = sibling + "x.dbf";
    const wxString inside = Scratch() + "y.dbm";
    Write(outside, "x");
    Write(inside, "y");
    d.masterCombo->Clear();
    d.masterCombo->Append("y.dbm");
    // The path lists are filled by hand, with a file inside the scratch folder on the master side
    // and one outside on the data side. One call then shows both outcomes.
    d.masterPaths.clear();
    d.masterPaths.Add(inside);
    d.dataPaths.clear();
    d.dataPaths.Add(outside);
    d.DeleteCreatedFiles("", "");
    EXPECT_FALSE(wxFileName::FileExists(inside));
    EXPECT_TRUE(wxFileName::FileExists(outside));
    // ReplaceProjectFile copies and keeps a file outside the scratch folder.
    EXPECT_TRUE(wizard_->ReplaceProjectFile(outside, Scratch() + "z.dbf"));
    EXPECT_TRUE(wxFileName::FileExists(outside));
    // The source now lies in the scratch folder, so the same call acts as a move: z.dbf is gone
    // afterwards. A source elsewhere may be a user's file or a template and is copied instead.
    EXPECT_TRUE(wizard_->ReplaceProjectFile(Scratch() + "z.dbf", Scratch() + "w.dbf"));
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "z.dbf"));
}

TEST_F(ClassicWizardFixture, TemplateJobIsCopiedAndAdaptedInTheScratchFolder) {
    MakeWizard();
    WizDialogBox& d = dialog();
    d.newMasterNameText->SetValue("job.dbm");
    d.newDataNameText->SetValue("job.dbf");
    d.recordsText->SetValue("5");
    wxString path;
    // The project wizard cancelled: the project is not finished and nothing
    // is returned, but the job's files are made.
    ModalAnswerer::Get().Expect(wxID_CANCEL);
    // The result is false and path stays empty because the last step was cancelled. The files are
    // written before that step, which is why they can be checked here.
    EXPECT_FALSE(wizard_->GenerateJob(path));
    EXPECT_EQ(path, "");
    // The delimiter and the buffer size are those of the template, and five records are written as
    // typed. The STARTDBM operand now names the new master, job.dbm; without that the data would
    // still ask for the template's master.
    EXPECT_EQ(Bytes(Scratch() + "job.dbf"),
              "%!\r\nQMF\r\n48 SETBUFSIZE\r\n(|) SETDBSEP\r\n(job.dbm) STARTDBM\r\nFIRST|LAST|CITY|AMOUNT\r\n"
              "Rec1FIRST|Rec1LAST|Rec1CITY|62\r\nRec2FIRST|Rec2LAST|Rec2CITY|3\r\n"
              "Rec3FIRST|Rec3LAST|Rec3CITY|194\r\nRec4FIRST|Rec4LAST|Rec4CITY|133\r\n"
              "Rec5FIRST|Rec5LAST|Rec5CITY|351\r\n%%EOF\r\n");
    // rfind with position 0 looks at the very beginning only, so this tests that the file starts
    // with the text. The title has to follow the new file name.
    EXPECT_EQ(Bytes(Scratch() + "job.dbm").rfind("%!\r\n%%Title: job.dbm\r\n", 0), 0u);
    // The project names the new files at their scratch places.
    ZORPProject* project = wizard_->GetProject();
    // The master is element 0 and the data file element 1. Both paths lead to the scratch folder,
    // since a cancelled project wizard has not moved them anywhere else.
    ASSERT_EQ(project->GetElementCount(), 2u);
    EXPECT_EQ(project->ItemElement(0).GetName(), "job.dbm");
    EXPECT_EQ(project->ItemElement(0).GetPath(), Scratch() + "job.dbm");
    EXPECT_EQ(project->ItemElement(1).GetPath(), Scratch() + "job.dbf");
    // The templates are untouched.
    EXPECT_EQ(Bytes(Templates() + "letter/letter.dbf"),
              Bytes(wxString(ZORP_WIZ_SHIP) + "/../wizlib/wizDBM/letter/letter.dbf"));
}

TEST_F(ClassicWizardFixture, CreatedDataJobWritesItsOwnProjectFile) {
    MakeWizard();
    WizDialogBox& d = dialog();
    d.recordsText->SetValue("2");
    wxCommandEvent click = Click();
    // The data file has to be created before the job is made: it turns the dialog from the plain
    // template mode into one where data and master come from different places.
    d.CreateNewDataFile(click);
    EXPECT_EQ(wizard_->GetDialogMode().current, 0x84);
    d.newMasterNameText->SetValue("job.dbm");
    d.newDataNameText->SetValue("job.dbf");
    wxString path;
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    EXPECT_FALSE(wizard_->GenerateJob(path));
    EXPECT_TRUE(wxFileName::FileExists(Scratch() + "job.dbf"));
    // The created file named the placeholder dbm-template as its master. Making the job has to put
    // the name typed for the new master in its place.
    EXPECT_NE(Bytes(Scratch() + "job.dbf").find("(job.dbm) STARTDBM"), std::string::npos);
    // The scratch copy of the created file was replaced by the job's; the
    // project file made in the scratch folder is removed at the end.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newTemplate.dbf"));
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "job.wpf"));
}

}  // namespace

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

TEST_F(ClassicWizardFixture, LoadedDataWithCreatedMasterMakesANewProject) {
    MakeWizard();
    WizDialogBox& d = dialog();
    const wxString path = wxString(home_.Root().Join("names.dbf"));
    Write(path, kCompleteData);
    ChooseFile(path);
    wxCommandEvent click(wxEVT_BUTTON);
    d.GetNewDataFile(click);
    // The order counts: the master is made from the data file loaded just before, so its variables
    // are NAME and TOWN and not the fields of the letter template.
    d.CreateNewMastFile(click);
    // Loading and creating together leave the OR of two mode values, 0x24 | 0x42 = 0x66. Code that
    // tests the union has to look at single bits, not compare it with one of the two.
    EXPECT_EQ(wizard_->GetDialogMode().modeUnion, 0x24 | 0x42);
    EXPECT_TRUE(Bytes(Scratch() + "newTemplate.dbm").find("%%WIZVAR NAME, TOWN\r\n") != std::string::npos);
    d.newMasterNameText->SetValue("job.dbm");
    d.newDataNameText->SetValue("job.dbf");
    wxString result;
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    EXPECT_FALSE(wizard_->GenerateJob(result));
    ZORPProject* project = wizard_->GetProject();
    ASSERT_EQ(project->GetElementCount(), 2u);
    // The project notes where its parts came from: the type and the description of the master say
    // that the wizard made it, those of the data file that the user supplied it.
    EXPECT_EQ(project->ItemElement(0).GetType(), "dbm");
    EXPECT_EQ(project->ItemElement(0).GetDescription(), "Wizard-Created DataBase Master File.");
    EXPECT_EQ(project->ItemElement(1).GetType(), "sub");
    EXPECT_EQ(project->ItemElement(1).GetDescription(), "User-Supplied Data Submission Print File.");
    // The loaded data keeps its records and options; its master is the new one.
    EXPECT_EQ(Bytes(Scratch() + "job.dbf"),
              "%!\r\nQMF\r\n40 SETBUFSIZE\r\n(;) SETDBSEP\r\nDUPLEX_off\r\nQSTRIP_on\r\nBSTRIP_off\r\n"
              "(job.dbm) STARTDBM\r\nNAME;TOWN\r\nAnn;Oslo\r\nBob;Rome\r\n%%EOF\r\n");
    EXPECT_EQ(Bytes(Scratch() + "job.dbm").rfind("%!\r\n%%Title: job.dbm\r\n", 0), 0u);
    // The created master left the scratch folder for its new name; the
    // user's data file stays where it was.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newTemplate.dbm"));
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "job.wpf"));
    EXPECT_EQ(Bytes(path), kCompleteData);
}

TEST_F(ClassicWizardFixture, UnwritableScratchFolderIsReported) {
    MakeWizard();
    // A file where the scratch folder should be: nothing can be written there.
    wxFileName::Rmdir(Scratch(), wxPATH_RMDIR_RECURSIVE);
    // BeforeLast takes off the closing slash, so the plain file gets exactly the name of the
    // folder just removed, and creating anything below it has to fail.
    Write(Scratch().BeforeLast('/'), "not a folder");
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON);
    dialog().CreateNewDataFile(click);
    EXPECT_EQ(LastTitle(), "File Write Error");
    EXPECT_EQ(LastMessage(), "Unable to create Data file: " + Scratch() + "newTemplate.dbf");
    // After the failure the wizard is still in template mode and shows the old data file. State
    // and lists may therefore change only after the file has been written.
    EXPECT_EQ(wizard_->GetState(), WIZ_STATE_TEMPLATES);
    EXPECT_EQ(dialog().dataCombo->GetValue(), "letter.dbf");
}

TEST_F(ClassicWizardFixture, TemplatesButtonBringsTheListsBack) {
    MakeWizard();
    WizDialogBox& d = dialog();
    wxCommandEvent click(wxEVT_BUTTON);
    d.CreateNewDataFile(click);
    ASSERT_TRUE(wxFileName::FileExists(Scratch() + "newTemplate.dbf"));
    // Going back does two things: it deletes the created file from the scratch folder and fills
    // the lists from the template folders again, so that no entry points to a deleted file.
    d.BackToWizTemplates(click);
    EXPECT_EQ(wizard_->GetState(), WIZ_STATE_TEMPLATES);
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newTemplate.dbf"));
    EXPECT_EQ(d.dataCombo->GetValue(), "letter.dbf");
    EXPECT_EQ(d.dataPaths[0], Templates() + "letter/letter.dbf");
}

}  // namespace

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

TEST_F(ClassicWizardFixture, NewFileNamesRefuseBadCharacters) {
    MakeWizard();
    WizDialogBox& d = dialog();
    // A blank has a message of its own without the file name; other refused characters are quoted
    // together with the name. The flag picks the field, and the title has to match that field.
    struct Case {
        bool master;
        const char* typed;
        const char* message;
        const char* title;
    } cases[] = {
        {true, "new job.dbm", "New Master filename contains a blank space", "Invalid New Master File"},
        {true, "a/b.dbm", "Filename 'a/b.dbm' contains invalid character /", "Invalid New Master File"},
        {false, "x y.dbf", "New Data filename contains a blank space", "Invalid New Data File"},
        {false, "..dbf", "Filename '..dbf' contains invalid character .", "Invalid New Data File"},
    };
    for (const Case& c : cases) {
        wxTextCtrl* field = c.master ? d.newMasterNameText : d.newDataNameText;
        // The name before the refused typing, which the handler has to put back. It is read anew
        // in each round, because the two fields hold different names.
        const wxString before = field->GetValue();
        ModalAnswerer::Get().Reset();
        ModalAnswerer::Get().Expect(wxID_OK);
        field->SetValue(c.typed);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(LastTitle(), c.title);
        EXPECT_EQ(field->GetValue(), before);
    }
}

}  // namespace

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

// A Shift_JIS system: the first row's values are shown as text and the names
// typed are written back in the code page.
class ClassicShiftJisWizard : public ClassicWizardFixture {
protected:
    // Built after the base class's override for 1252 and before SetUp runs, so 932 is the value in
    // effect when the wizard is made.
    zorptest::EnvOverride shiftJis_{"ZORP_CODEPAGE", "932"};
};

TEST_F(ClassicShiftJisWizard, FieldNamesTravelInTheCodePage) {
    MakeWizard();
    const wxString path = wxString(home_.Root().Join("sjis.txt"));
    // "名前" TAB "東京" in Shift_JIS.
    Write(path, "\x96\xbc\x91\x4f\t\x93\x8c\x8b\x9e\r\n");
    ChooseFile(path);
    ModalAnswerer::Get().Expect([](wxDialog* d) {
        auto* info = dynamic_cast<AskFieldInfoDlg*>(d);
        if (!info) return int(wxID_CANCEL);
        info->delimiterText->SetValue("09");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        info->OnOK(ok);
        return info->GetReturnCode();
    });
    // Filled by the second answer through a reference and compared after the load, when the dialog
    // is gone. It has to live until GetNewDataFile returns.
    wxString shownValue;
    ModalAnswerer::Get().Expect([&shownValue](wxDialog* d) {
        auto* names = dynamic_cast<AskFieldNamesDlg*>(d);
        if (!names) return int(wxID_CANCEL);
        // The list must show the value as readable text, converted from Shift_JIS, and not as
        // single bytes.
        shownValue = names->valuesList->GetString(0);
        // Six bytes of UTF-8 make two characters here. In the repaired file they must be the four
        // Shift_JIS bytes 8E 81 96 BC, converted back on writing.
        names->nameText->SetValue(wxString::FromUTF8("\xE6\xB0\x8F\xE5\x90\x8D"));  // "氏名"
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        names->OnOK(ok);
        return names->GetReturnCode();
    });
    wxCommandEvent click(wxEVT_BUTTON);
    dialog().GetNewDataFile(click);
    EXPECT_EQ(shownValue, wxString::FromUTF8("\xE5\x90\x8D\xE5\x89\x8D"));  // "名前"
    // Compared as bytes, since a conversion while reading could hide a wrong one while writing.
    // The user's own row has to follow the new heading line with its bytes unchanged.
    const std::string repaired = Bytes(Scratch() + "sjis.txt");
    EXPECT_NE(repaired.find("(dbm-template) STARTDBM\r\n\x8e\x81\x96\xbc\tFIELD2\r\n\x96\xbc\x91\x4f\t\x93\x8c\x8b\x9e\r\n"),
              std::string::npos)
        << repaired;
}

}  // namespace
