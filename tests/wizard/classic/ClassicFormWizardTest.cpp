// The classic form resource wizard in its dialog: the template list with the
// companions, the name checks, Load and Create, the OK checks, the copy into
// the chosen folder with the template's other resources, the project variant
// and a real modal run.
#include "ClassicKindFixture.h"

#include "MBCSPath.h"
#include "ZORPProject.h"

namespace {

using zorptest::ModalAnswerer;
using namespace zorpwiz;

// Chooses the form library under "Location:" as the user does; its folder.
wxString ChooseFormlib(WizDialogBox& dialog) {
    // There is no break, so if several entries contain "/formlib" the last one stays selected.
    // With no match the selection is left as it was, and the returned string is whatever was
    // selected before.
    for (unsigned i = 0; i < dialog.folderListChoice->GetCount(); ++i)
        if (dialog.folderListChoice->GetString(i).Contains("/formlib")) dialog.folderListChoice->SetSelection(int(i));
    // SetSelection sends no wxEVT_CHOICE, so the handler a user's pick would trigger has to be
    // called by hand.
    wxCommandEvent choose(wxEVT_CHOICE, ID_FOLDER_LIST);
    dialog.OnFolderListChoice(choose);
    return dialog.folderListChoice->GetStringSelection();
}

// The unit and orientation sit inside the braces, as "MM" and "LAND", which is what the scan has
// to find. The title stays "mine.frm" under whatever file name a test writes this text.
const char* const kUserForm = "%!\r\n%%Title: mine.frm\r\n%%EndComments\r\n{ MM SETUNIT LAND } FSHOW\r\n%%EOF\r\n";

// The extra forms must be on disk before Make(), because the lists checked here are filled while
// it builds the dialog. Of the three forms written, only plain/bare.frm sits exactly one folder
// down, so together with the shipped letterhead.frm the count is 2.
TEST_F(FormWizardFixture, TemplatesListFormsOfTheSubfoldersWithTheirCompanions) {
    // A form beside the subfolders and one two levels down are not templates;
    // a template without a companion shares the scratch stub.
    Write(FormTemplates() + "top.frm", kUserForm);
    // wxPATH_MKDIR_FULL creates "plain" on the way to "deeper", and the bare.frm written below
    // relies on that.
    wxFileName::Mkdir(FormTemplates() + "plain/deeper", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Write(FormTemplates() + "plain/deeper/deep.frm", kUserForm);
    Write(FormTemplates() + "plain/bare.frm", kUserForm);
    Make();
    ASSERT_EQ(d().masterCombo->GetCount(), 2u);
    EXPECT_EQ(d().masterCombo->GetString(0), "bare.frm");
    // Entries of pairs read "form|companion" and share their index with masterCombo and dataPaths,
    // so entry 0 describes bare.frm in all three.
    EXPECT_EQ(d().pairs[0], "bare.frm|tempEDT.tmp");
    EXPECT_EQ(d().dataPaths[0], Scratch() + "tempEDT.tmp");
    EXPECT_EQ(d().pairs[1], "letterhead.frm|letterhead.edt");
    // rfind with position 0 can match only at the start, which makes this a prefix test. What
    // follows "%%Creator: " is left open.
    EXPECT_EQ(Bytes(Scratch() + "tempEDT.tmp").rfind("%!\r\n%%Title: tempEDT.tmp\r\n%%Creator: ", 0), 0u);
    // The first template is taken: its scan drives the disabled choices.
    EXPECT_EQ(d().newMasterNameText->GetValue(), "newform.frm");
    // Both values come from bare.frm, whose text holds "MM SETUNIT LAND". They differ from the
    // POINT and PORT that a blank form gets, so they cannot be mere defaults.
    EXPECT_EQ(d().unitsChoice->GetStringSelection(), "MM (millimeter)");
    EXPECT_EQ(d().orientationChoice->GetStringSelection(), "LAND (landscape)");
    EXPECT_FALSE(d().unitsChoice->IsEnabled());
    EXPECT_TRUE(d().masterPreview->GetValue().StartsWith("%!"));
    // Destroying the wizard is what removes the stub from the scratch folder. d() dereferences
    // kind_ and must not be used after this.
    kind_.reset();
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "tempEDT.tmp"));
}

// The cases share one dialog and build on each other, so their order matters: a refused name falls
// back to the last accepted one. After "noext", both bad names return the field to "noext" and
// leave the companion at ".edt".
TEST_F(FormWizardFixture, NewNameIsCheckedAsTypedAndNamesTheCompanion) {
    Make();
    struct Case {
        const char* typed;
        // A null message also means that no answer is queued for a message box.
        const char* message;  // null: accepted
        const char* companion;
    } cases[] = {
        {"letter.frm", nullptr, "letter.edt"},
        {"noext", nullptr, ".edt"},
        {"my form.frm", "New Form filename contains a blank space", ".edt"},
        {"a|b.frm", "Filename 'a|b.frm' contains invalid character |", ".edt"},
    };
    // Follows the field's last valid content, which is what the dialog must restore after a
    // refusal.
    wxString accepted;
    for (const Case& c : cases) {
        ModalAnswerer::Get().Reset();
        // The answer has to be queued before the text changes, since the message box opens inside
        // the SetValue call.
        if (c.message) ModalAnswerer::Get().Expect(wxID_OK);
        // SetValue, unlike ChangeValue, sends wxEVT_TEXT, so the name check runs just as it does
        // while typing.
        d().newMasterNameText->SetValue(c.typed);
        if (c.message) {
            EXPECT_EQ(LastMessage(), c.message);
            EXPECT_EQ(LastTitle(), "Invalid New Form File");
            EXPECT_EQ(d().newMasterNameText->GetValue(), accepted);
        } else {
            accepted = c.typed;
        }
        // Checked for refused names too: the companion must still belong to the restored name and
        // not to the bad one.
        EXPECT_EQ(d().newDataNameText->GetValue(), c.companion) << c.typed;
    }
}

// Two loads in one dialog: a form without the "%!" start is refused and changes nothing, then a
// good form with a poor companion is accepted. The order shows that a refusal does not block the
// next load.
TEST_F(FormWizardFixture, LoadedFormsAreCheckedAndTheirCompanionsRepairedInScratch) {
    Make();
    const wxString dir = wxString(home_.Root().Join("user"));
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, 0);
    Write(dir + "/nohead.frm", "{ } FSHOW\r\n");
    ChooseFile(dir + "/nohead.frm");
    ModalAnswerer::Get().Expect(wxID_OK);
    wxCommandEvent click = Event();
    d().GetNewMastFile(click);
    EXPECT_EQ(LastTitle(), "Form File Format Error");
    EXPECT_EQ(LastMessage(), "Form File '" + dir + "/nohead.frm' \nDoes not start with: %!");
    // A refused file leaves both the state and the selected template as they were.
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_TEMPLATES);
    EXPECT_EQ(d().masterCombo->GetValue(), "letterhead.frm");

    // A companion holding only "QMF" is repaired into the scratch folder.
    Write(dir + "/mine.frm", kUserForm);
    // The companion is found by its base name beside the form, so it has to be called mine.edt.
    Write(dir + "/mine.edt", "QMF");
    ChooseFile(dir + "/mine.frm");
    d().GetNewMastFile(click);
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_MASTER_LOADED);
    EXPECT_EQ(d().masterCombo->GetValue(), "mine.frm");
    EXPECT_EQ(d().newMasterNameText->GetValue(), "mine.frm");
    EXPECT_EQ(d().dataPaths[0], Scratch() + "mine.edt");
    // The repair puts "%!" in front and "%%EOF" behind and keeps the content between them, so the
    // three bytes of "QMF" become the middle line.
    EXPECT_EQ(Bytes(Scratch() + "mine.edt"), "%!\r\nQMF\r\n%%EOF\r\n");
    // The user's own file must stay untouched, because only the scratch copy is repaired.
    EXPECT_EQ(Bytes(dir + "/mine.edt"), "QMF");
    // A loaded form brings its own unit, so the choice only shows it. A created form leaves the
    // choice open instead.
    EXPECT_FALSE(d().unitsChoice->IsEnabled());
    EXPECT_EQ(d().unitsChoice->GetStringSelection(), "MM (millimeter)");
}

TEST_F(FormWizardFixture, BlankFormIsCreatedInTheChosenUnit) {
    Make();
    wxCommandEvent click = Event();
    // No unit is chosen before this call, so the form is written with the preselected one.
    d().CreateNewMastFile(click);
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_MASTER_CREATED);
    EXPECT_TRUE(d().unitsChoice->IsEnabled());
    EXPECT_EQ(d().masterCombo->GetValue(), "newFormFile.frm");
    EXPECT_EQ(d().newMasterNameText->GetValue(), "newFormFile.frm");
    // The interpreter's defaults: POINT and PORT.
    const std::string form = Bytes(Scratch() + "newFormFile.frm");
    // The match spans several lines, which pins their order: unit first, then orientation, an
    // empty line and the line spacing.
    EXPECT_NE(form.find("\r\nPOINT SETUNIT\r\nPORT\r\n\r\n14 SETLSP\r\n"), std::string::npos);
    EXPECT_NE(form.find("\r\n72 432 MOVETO\r\n"), std::string::npos);
    EXPECT_TRUE(wxFileName::FileExists(Scratch() + "newFormFile.edt"));
    // Templates again: the created files leave the scratch folder.
    wxCommandEvent templates(wxEVT_BUTTON, ID_DATA_TEMPLATES);
    d().BackToWizTemplates(templates);
    EXPECT_EQ(kind_->GetState(), WIZ_STATE_TEMPLATES);
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newFormFile.frm"));
}

// OnOK is called directly on a dialog shown without a modal loop, so IsShown() tells whether OK
// was refused.
TEST_F(FormWizardFixture, OkRefusesAMissingFolderAndAsksBeforeOverwriting) {
    Make();
    const wxString formlib = ChooseFormlib(d());
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // The template's own name exists in formlib: No keeps the dialog.
    d().newMasterNameText->SetValue("letterhead.frm");
    ModalAnswerer::Get().Expect(wxID_NO);
    d().OnOK(ok);
    EXPECT_EQ(LastMessage(), "Overwrite Existing Form file?");
    EXPECT_EQ(LastTitle(), "File Name Already Exists");
    EXPECT_TRUE(d().IsShown());
    // A folder that no longer exists is refused, also with the project box ticked.
    wxFileName::Rmdir(formlib, wxPATH_RMDIR_RECURSIVE);
    d().selectFolderCheck->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, ID_SELECT_FOLDER);
    // Setting the check box from code sends no event, so its handler is called to grey the folder
    // list.
    d().OnSelectFolderCheck(check);
    EXPECT_FALSE(d().folderListChoice->IsEnabled());
    ModalAnswerer::Get().Expect(wxID_OK);
    d().OnOK(ok);
    EXPECT_EQ(LastMessage(), "Directory location for Form file does NOT exist");
    EXPECT_EQ(LastTitle(), "Invalid New Directory Location");
    EXPECT_TRUE(d().IsShown());
}

TEST_F(FormWizardFixture, TemplateIsCopiedWithItsTitleAndOtherResources) {
    Make();
    const wxString formlib = ChooseFormlib(d());
    d().newMasterNameText->SetValue("myform.frm");
    wxString path;
    // FinishForm does the work behind OK without the dialog's own checks, and hands the path of
    // the new form back through its argument.
    ASSERT_TRUE(kind_->FinishForm(path));
    EXPECT_EQ(path, MBCS_JoinPath(formlib, "myform.frm"));
    const std::string form = Bytes(path);
    EXPECT_EQ(form.rfind("%!\r\n%%Title: myform.frm\r\n", 0), 0u);
    // The rest is the template's.
    std::string shipped = Bytes(FormTemplates() + "letterhead/letterhead.frm");
    // Only the first occurrence, the one in the title, is replaced, and 14 is the length of
    // "letterhead.frm". The comparison after it then proves that nothing else in the copy differs.
    shipped.replace(shipped.find("letterhead.frm"), 14, "myform.frm");
    EXPECT_EQ(form, shipped);
    // The ".wpf" names the companion as a second resource: it comes along.
    EXPECT_EQ(Bytes(MBCS_JoinPath(formlib, "letterhead.edt")), Bytes(FormTemplates() + "letterhead/letterhead.edt"));
    // A complete copy runs without any message box.
    EXPECT_TRUE(ModalAnswerer::Get().Seen().empty());
}

TEST_F(FormWizardFixture, CreatedFormMovesToTheFolderInTheChosenUnit) {
    Make();
    const wxString formlib = ChooseFormlib(d());
    wxCommandEvent click = Event();
    d().CreateNewMastFile(click);
    // The unit is changed after Create has already written a POINT form to scratch.
    // SetStringSelection sends no event, so the new unit must be read from the control later on.
    d().unitsChoice->SetStringSelection("CM (centimeter)");
    d().newMasterNameText->SetValue("blank.frm");
    wxString path;
    ASSERT_TRUE(kind_->FinishForm(path));
    const std::string form = Bytes(path);
    EXPECT_EQ(form.rfind("%!\r\n%%Title: blank.frm\r\n", 0), 0u);
    EXPECT_NE(form.find("\r\nCM SETUNIT\r\n"), std::string::npos);
    // The old unit must be replaced, not merely followed by a second SETUNIT line.
    EXPECT_EQ(form.find("POINT"), std::string::npos);
    // Both scratch files are gone afterwards, so a created form is moved where a template is
    // copied.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newFormFile.frm"));
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newFormFile.edt"));
}

TEST_F(FormWizardFixture, NonAsciiNameIsWrittenInTheSystemCodePage) {
    Make();
    const wxString formlib = ChooseFormlib(d());
    // The two UTF-8 bytes c3 a9 form one character. In the title that character becomes the single
    // byte e9, while the path keeps the Unicode name.
    const wxString name = wxString::FromUTF8("caf\xc3\xa9.frm");
    d().newMasterNameText->SetValue(name);
    wxString path;
    ASSERT_TRUE(kind_->FinishForm(path));
    EXPECT_EQ(path, MBCS_JoinPath(formlib, name));
    EXPECT_EQ(Bytes(path).rfind("%!\r\n%%Title: caf\xe9.frm\r\n", 0), 0u);
}

TEST_F(FormWizardFixture, FailedCopyOrMissingProjectFileIsReported) {
    Make();
    ChooseFormlib(d());
    // A template without its ".wpf": the form is copied, its resources are not.
    wxRemoveFile(FormTemplates() + "letterhead/letterhead.wpf");
    d().newMasterNameText->SetValue("other.frm");
    ModalAnswerer::Get().Expect(wxID_OK);
    wxString path;
    // Still true: the form itself arrived, and the missing resources are only reported.
    EXPECT_TRUE(kind_->FinishForm(path));
    EXPECT_EQ(LastTitle(), "Project Creation Error");
    // Only the start is compared, because the text in the parentheses gives the reason and may
    // vary.
    EXPECT_TRUE(LastMessage().StartsWith("Unable to Read '" + FormTemplates() + "letterhead/letterhead.wpf' Wizard Project File.\n("));
    // The project variant cannot start without it.
    d().selectFolder = true;
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_OK);
    // A non-empty start value shows that a failed run clears the path.
    path = "x";
    EXPECT_FALSE(kind_->FinishForm(path));
    EXPECT_EQ(path, "");
    EXPECT_EQ(LastTitle(), "Project Creation Error");
    // A destination that cannot be written (a folder of that name): the
    // copy's message and no path.
    d().selectFolder = false;
    const wxString locked = wxString(home_.Root().Join("locked"));
    // A folder that bears the target file's name makes the copy fail without depending on access
    // rights.
    wxFileName::Mkdir(locked + "/other.frm", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    d().folderListChoice->Append(locked);
    d().folderListChoice->SetStringSelection(locked);
    ModalAnswerer::Get().Reset();
    ModalAnswerer::Get().Expect(wxID_OK);
    EXPECT_FALSE(kind_->FinishForm(path));
    EXPECT_EQ(LastTitle(), "File Copy Error");
    EXPECT_EQ(path, "");
    // The failed copy must not remove what stood in its way.
    EXPECT_TRUE(wxFileName::DirExists(locked + "/other.frm"));
}

// Cancelling the project wizard makes FinishForm return false, but the project was filled before
// that wizard opened and can still be examined.
TEST_F(FormWizardFixture, ProjectAroundACreatedForm) {
    Make();
    wxCommandEvent click = Event();
    d().CreateNewMastFile(click);
    d().newMasterNameText->SetValue("made.frm");
    d().selectFolder = true;
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    wxString path;
    EXPECT_FALSE(kind_->FinishForm(path));
    ZORPProject* project = kind_->GetProject();
    // The form is the only element; the companion created with it is not added.
    ASSERT_EQ(project->GetElementCount(), 1u);
    EXPECT_EQ(project->ItemElement(0).GetName(), "made.frm");
    EXPECT_EQ(project->ItemElement(0).GetPath(), Scratch() + "made.frm");
    EXPECT_EQ(project->ItemElement(0).GetType(), "frm");
    EXPECT_EQ(project->ItemElement(0).GetDescription(), "Wizard-Created Form Resource File.");
    EXPECT_EQ(Bytes(Scratch() + "made.frm").rfind("%!\r\n%%Title: made.frm\r\n", 0), 0u);
    // The created form was renamed within scratch, so its first name no longer exists.
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "newFormFile.frm"));
    EXPECT_FALSE(wxFileName::FileExists(Scratch() + "made.wpf"));
}

TEST_F(FormWizardFixture, ProjectAroundATemplateTakesItsProjectFile) {
    Make();
    d().newMasterNameText->SetValue("mine.frm");
    d().selectFolder = true;
    ModalAnswerer::Get().Expect(wxID_CANCEL);  // the project wizard
    wxString path;
    EXPECT_FALSE(kind_->FinishForm(path));
    ZORPProject* project = kind_->GetProject();
    // The two elements come from the template's ".wpf", which lists the form and its companion.
    ASSERT_EQ(project->GetElementCount(), 2u);
    // The form renamed into the scratch folder; the companion where the template is.
    EXPECT_EQ(project->ItemElement(0).GetName(), "mine.frm");
    EXPECT_EQ(project->ItemElement(0).GetPath(), Scratch() + "mine.frm");
    EXPECT_EQ(project->ItemElement(1).GetPath(), FormTemplates() + "letterhead/letterhead.edt");
    EXPECT_EQ(Bytes(Scratch() + "mine.frm").rfind("%!\r\n%%Title: mine.frm\r\n", 0), 0u);
    // The installed template is compared with the shipped one to show that retitling touched only
    // the scratch copy.
    EXPECT_EQ(Bytes(FormTemplates() + "letterhead/letterhead.frm"),
              Bytes(wxString(ZORP_WIZ_SHIP) + "/../wizlib/wizFRM/letterhead/letterhead.frm"));
    EXPECT_TRUE(wxFileName::FileExists(FormTemplates() + "letterhead/letterhead.wpf"));
}

TEST_F(FormWizardFixture, RealModalRunReturnsTheNewForm) {
    // Built without Make(), which would fill and show the dialog ahead of DoMagic.
    kind_ = std::make_unique<FormWizard>(nullptr, nullptr, config_.get(), nullptr, root_, library_);
    wxString formlib;
    // The steps run later, inside DoMagic's modal loop. They capture by reference, so formlib has
    // to be declared outside them and outlive the run.
    ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog*) {
            formlib = ChooseFormlib(d());
            d().newMasterNameText->SetValue("run.frm");
        },
        [&](wxDialog* dialog) {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog->GetEventHandler()->ProcessEvent(ok);
        },
    });
    const wxString result = kind_->DoMagic();
    // The result is the resource type and the full path, joined by "|".
    EXPECT_EQ(result, "frm|" + MBCS_JoinPath(formlib, "run.frm"));
    EXPECT_TRUE(wxFileName::FileExists(MBCS_JoinPath(formlib, "run.frm")));
    // Cancel: nothing.
    kind_ = std::make_unique<FormWizard>(nullptr, nullptr, config_.get(), nullptr, root_, library_);
    ModalAnswerer::Get().ExpectRunning({[&](wxDialog* dialog) {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        dialog->GetEventHandler()->ProcessEvent(cancel);
    }});
    // A cancelled run returns an empty string, without even the type prefix.
    EXPECT_EQ(kind_->DoMagic(), "");
}

}  // namespace
