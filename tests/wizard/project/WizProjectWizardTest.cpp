// The project wizard run for real: its window and pages in their own modal
// loop, driven as a user would, on a temporary resource library.
#include "stepwise/IdeWizard.h"
#include "project/WizFileOverWriteDlg.h"
#include "project/WizGetFoldrProjt.h"
#include "WizLibraryFixture.h"
#include "stepwise/WizPageControls.h"
#include "project/WizProjctAttrib.h"
#include "project/WizProjctResrcProps.h"
#include "entry/Wizard.h"
#include "entry/WizardImpl.h"
#include "ZORPProjectElement.h"

#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

using namespace zorpwiz;
using zorptest::ModalAnswerer;
using Step = ModalAnswerer::Step;

namespace {

// Runs the wizard on a project of three resources. A test queues steps with ExpectRunning and then
// calls FinishProjectConstruction, which opens the wizard; the steps run inside its modal loop, in
// order. The checks after that call see the final state, when the window has closed.
class ProjectWizard : public WizLibraryFixture {
protected:
    void SetUp() override {
        WizLibraryFixture::SetUp();
        // Points the wizard at the temporary library, so the projects are written there.
        config_->Write("vsdir", library_);
        ASSERT_TRUE(wxFileName::Mkdir(library_ + "/jobs", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        Write(library_ + "/jobs/job.sub", "(x) SH\n");
        Write(library_ + "/jobs/logo.eps", "%!PS eps");
        Write(library_ + "/jobs/letter.frm", "{ } FSHOW\n");
        // The order of adding fixes the row numbers on the resource page and the indexes used with
        // ItemElement: 0 for the submission file, 1 for the logo and 2 for the letter.
        AddElement("job.sub", "sub", 0);
        AddElement("logo.eps", "eps", -1);
        AddElement("letter.frm", "frm", -1);
        wizard_.reset(WizardFactory().Create(nullptr, nullptr, config_.get(), nullptr, false));
    }
    void AddElement(const wxString& file, const wxString& type, int order) {
        wxString name = file, kind = type;
        ZORPProjectElement element(name, library_ + "/jobs/" + file, kind, 0, false, wxString(), order);
        ASSERT_TRUE(project_->Add(element, false));
    }
    static wxString Read(const wxString& path) {
        wxString text;
        wxFFile(path, "rb").ReadAll(&text, wxConvISO8859_1);
        return text;
    }
    // Gives the current page as the expected type, or null after recording a failure. It returns a
    // value, so it cannot use ASSERT; a step that goes on to use the page must test the pointer
    // itself.
    template <class Page> static Page* Current(wxDialog* dialog) {
        auto* page = dynamic_cast<Page*>(static_cast<wxWizard*>(dialog)->GetCurrentPage());
        EXPECT_TRUE(page) << "not on the expected page";
        return page;
    }
    // Only builds the step. The click happens later, when the running wizard reaches it.
    static Step Next() {
        return [](wxDialog* d) { zorptest::ClickButton(d, wxID_FORWARD); };
    }
    static Step Back() {
        return [](wxDialog* d) { zorptest::ClickButton(d, wxID_BACKWARD); };
    }
    // Cancel, answering the question whether to cancel really. Answers are
    // queued by the step that needs them: the queue is in order of dialogs.
    static Step Cancel(int answer = wxID_YES) {
        // The answer is copied into the step, because the step runs long after this function has
        // returned.
        return [answer](wxDialog* d) {
            // Must come before the click, since the question opens and closes within it.
            ModalAnswerer::Get().Expect(answer);
            zorptest::ClickButton(d, wxID_CANCEL);
            EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Cancel Wizard");
        };
    }
    static Step TypeNames(const wxString& folder, const wxString& project) {
        return [folder, project](wxDialog* d) {
            if (auto* page = Current<WizGetFoldrProjt>(d)) {
                // SetValue raises a text event, so these names go through the same checks as typed
                // ones.
                page->GetFolderField()->SetValue(folder);
                page->GetProjectField()->SetValue(project);
            }
        };
    }
    // Selects rows of the resource page's name list as a user's click does.
    static void SelectRows(WizProjctResrcProps* page, std::initializer_list<int> rows) {
        wxListBox* list = page->GetNameList();
        // The list allows several selected rows, and SetSelection adds to them, so the earlier
        // ones are cleared first.
        list->DeselectAll();
        for (int row : rows) list->SetSelection(row);
        // Selecting from code sends no event, so the page's handler is called directly, once for
        // the whole selection.
        wxCommandEvent event(wxEVT_LISTBOX, WizResourceNamesId);
        page->OnNameSelect(event);
    }
    static void ChooseScope(WizProjctResrcProps* page, int scope) {
        WizRadioButton* button = page->GetScopeButton(scope);
        button->SetValue(true);
        // SetValue on a radio button is silent too; the event makes the page take over the scope.
        wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // Ends in a slash, so that file names can be added directly.
    wxString ProjectFolder() const { return library_ + "/res/Fold/Proj/"; }

    std::unique_ptr<Wizard> wizard_;
};

}  // namespace

TEST_F(ProjectWizard, FinishWritesTheProjectWithItsResources) {
    // Goes through the pages in order: names, three pages of attributes, resources. The last click
    // on Next is Finish, as the same button serves for both.
    ModalAnswerer::Get().ExpectRunning({
        TypeNames("Fold", "Proj"),
        Next(),
        [](wxDialog* d) {
            if (auto* page = Current<WizProjctAttrib1>(d)) page->GetFirstField()->ChangeValue("Ann Author");
        },
        Next(),
        Next(),
        [](wxDialog* d) {
            if (auto* page = Current<WizProjctAttrib3>(d)) {
                // Only the beginning is compared, because the text goes on with a year that
                // changes.
                EXPECT_TRUE(page->GetSecondField()->GetValue().StartsWith("Copyright (c) "));
            }
        },
        Next(),
        [](wxDialog* d) {
            auto* page = Current<WizProjctResrcProps>(d);
            if (!page) return;
            // Two rows are selected together, so the scope and the description must reach both
            // elements.
            SelectRows(page, {1, 2});
            ChooseScope(page, 1);
            page->GetDescriptionField()->SetValue("shared art");
            // Moves the selection away after typing, to show that the description stays with rows
            // 1 and 2.
            SelectRows(page, {0});
        },
        Next(),  // Finish
    });
    // Returns the path of the project file after Finish, and an empty string after Cancel.
    const wxString path = wizard_->FinishProjectConstruction(project_.get());
    EXPECT_EQ(path, ProjectFolder() + "Proj.qpz");
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_EQ(Read(ProjectFolder() + "job.sub"), "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n(x) SH\n%%EOF\r\n");
    // Scope 1 is the folder that holds the project, one level above the project's own.
    EXPECT_EQ(Read(library_ + "/res/Fold/logo.eps"), "%!PS eps");
    EXPECT_EQ(Read(library_ + "/res/Fold/letter.frm"), "{ } FSHOW\n");
    // The caller's project took the answers and the placed resources.
    EXPECT_EQ(project_->GetProjectAuthor(), "Ann Author");
    EXPECT_EQ(project_->GetFolderName(), "Fold");
    EXPECT_EQ(project_->ItemElement(0).GetScope(), 0);
    EXPECT_EQ(project_->ItemElement(1).GetScope(), 1);
    EXPECT_EQ(project_->ItemElement(1).GetDescription(), "shared art");
    EXPECT_EQ(project_->ItemElement(2).GetDescription(), "shared art");
    EXPECT_EQ(project_->ItemElement(1).GetPath(), library_ + "/res/Fold/logo.eps");
    // The one dialog counted is the wizard itself.
    EXPECT_EQ(ModalAnswerer::Get().Seen().size(), 1u) << "no question besides the wizard itself";
}

TEST_F(ProjectWizard, NamesAreCheckedAsTyped) {
    struct Case {
        const char* typed;
        const char* message;
        long caret;
    };
    // The caret column is the index of the first refused character. For "a*b\c" that is 1, the
    // star; the backslash after it is not mentioned.
    const Case cases[] = {
        {"ab c", "Folder Name contains a blank space", 2},
        {"a..b", "Folder Name 'a..b' contains invalid character .", 1},
        {"a*b\\c", "Folder Name 'a*b\\c' contains invalid character *", 1},
    };
    std::vector<Step> steps;
    for (const Case& c : cases) {
        // The case is copied into the step, which runs only after this loop has ended.
        steps.push_back([c](wxDialog* d) {
            auto* page = Current<WizGetFoldrProjt>(d);
            if (!page) return;
            // Sets a good text first, which the page must bring back after the refused one.
            page->GetFolderField()->SetValue("abcde");
            ModalAnswerer::Get().Expect(wxID_OK);
            // The list of dialogs grows through the whole run, so the count is compared with its
            // value just before the typing.
            const size_t before = ModalAnswerer::Get().Seen().size();
            page->GetFolderField()->SetValue(wxString::FromUTF8(c.typed));
            ASSERT_EQ(ModalAnswerer::Get().Seen().size(), before + 1) << c.typed;
            EXPECT_EQ(ModalAnswerer::Get().Seen().back().title, "Invalid Folder Name");
            EXPECT_EQ(ModalAnswerer::Get().Seen().back().message, wxString::FromUTF8(c.message));
            EXPECT_EQ(page->GetFolderField()->GetValue(), "abcde") << c.typed;
            // The caret goes to the place of the refused character and not to the end of the
            // restored text.
            EXPECT_EQ(page->GetFolderField()->GetInsertionPoint(), c.caret) << c.typed;
        });
    }
    steps.push_back(Cancel());  // on the first page of the project wizard: asked too
    ModalAnswerer::Get().ExpectRunning(steps);
    EXPECT_EQ(wizard_->FinishProjectConstruction(project_.get()), "");
}

TEST_F(ProjectWizard, LeavingTheNamesPageIsCheckedAndAsked) {
    // A project folder with an old project file in it is what raises the two questions below.
    ASSERT_TRUE(wxFileName::Mkdir(ProjectFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    Write(ProjectFolder() + "Old.qpz", "old project");
    ModalAnswerer& answerer = ModalAnswerer::Get();
    ModalAnswerer::Get().ExpectRunning({
        TypeNames("Fold", ""),
        [&answerer](wxDialog* d) {
            answerer.Expect(wxID_OK);
            zorptest::ClickButton(d, wxID_FORWARD);
            EXPECT_EQ(answerer.Seen().back().message, "Project Name CANNOT be empty");
            // The empty project name must have kept the wizard on the names page.
            Current<WizGetFoldrProjt>(d);
        },
        TypeNames("Fold", "Proj"),
        [&answerer](wxDialog* d) {
            answerer.Expect(wxID_NO);  // overwrite any existing project files?
            zorptest::ClickButton(d, wxID_FORWARD);
            EXPECT_EQ(answerer.Seen().back().title, "Moro Project Already Exists");
            Current<WizGetFoldrProjt>(d);
            // After the No of the first try both questions are asked afresh: first about the
            // folder, then about the project file.
            answerer.Expect(wxID_YES);
            answerer.Expect(wxID_YES);  // the project file too
            zorptest::ClickButton(d, wxID_FORWARD);
            EXPECT_EQ(answerer.Seen().back().title, "Moro Project File Already Exists");
            Current<WizProjctAttrib1>(d);
        },
        Back(),
        [](wxDialog* d) { Current<WizGetFoldrProjt>(d); },  // going back asks nothing
        Cancel(),
    });
    EXPECT_EQ(wizard_->FinishProjectConstruction(project_.get()), "");
    // Replaced project files go only once the new one is written.
    EXPECT_TRUE(wxFileExists(ProjectFolder() + "Old.qpz"));
    EXPECT_FALSE(wxFileExists(ProjectFolder() + "Proj.qpz"));
    // The wizard works on a copy, so after Cancel the caller's project has not even taken the
    // folder name.
    EXPECT_EQ(project_->GetFolderName(), "");
}

TEST_F(ProjectWizard, ScopesOfTheResourcePage) {
    ModalAnswerer::Get().ExpectRunning({
        TypeNames("Fold", "Proj"), Next(), Next(), Next(), Next(),
        [](wxDialog* d) {
            auto* page = Current<WizProjctResrcProps>(d);
            if (!page) return;
            EXPECT_EQ(page->GetMainSubmissionRow(), 0);
            // The main submission file stays with its project.
            SelectRows(page, {0, 2});
            EXPECT_FALSE(page->GetScopeButton(1)->IsEnabled());
            EXPECT_FALSE(page->GetScopeButton(2)->IsEnabled());
            SelectRows(page, {1, 2});
            EXPECT_TRUE(page->GetScopeButton(2)->IsEnabled());
            ChooseScope(page, 2);
            EXPECT_EQ(page->GetRowScope(1), 2);
            EXPECT_EQ(page->GetRowScope(2), 2);
            // The row that was not selected keeps its scope.
            EXPECT_EQ(page->GetRowScope(0), 0);
        },
        Cancel(wxID_NO),  // not really: the page stays
        [](wxDialog* d) { Current<WizProjctResrcProps>(d); },
        Cancel(),
    });
    EXPECT_EQ(wizard_->FinishProjectConstruction(project_.get()), "");
    // The project file is written on Finish, so a cancelled run must leave none.
    EXPECT_FALSE(wxFileExists(ProjectFolder() + "Proj.qpz"));
}

TEST_F(ProjectWizard, ExistingResourcesFollowTheOverwriteAnswers) {
    ASSERT_TRUE(wxFileName::Mkdir(ProjectFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // There is no project file in the folder, so leaving the names page asks only the folder
    // question.
    Write(ProjectFolder() + "logo.eps", "old");
    Write(ProjectFolder() + "letter.frm", "old");
    ModalAnswerer& answerer = ModalAnswerer::Get();
    answerer.ExpectRunning({
        TypeNames("Fold", "Proj"),
        [&answerer](wxDialog* d) {
            answerer.Expect(wxID_YES);  // the project folder exists
            zorptest::ClickButton(d, wxID_FORWARD);
        },
        Next(), Next(), Next(),
        [&answerer](wxDialog* d) {
            // Queued for the first file that already exists, logo.eps; job.sub is new at this
            // point and is written without a question.
            answerer.Expect(int(OverwriteCancel));
            zorptest::ClickButton(d, wxID_FORWARD);
            EXPECT_EQ(answerer.Seen().back().title, "Confirm File Replace");
            Current<WizProjctResrcProps>(d);  // Cancel stops on the page
        },
        [this, &answerer](wxDialog* d) {
            // Cancel came before the logo was copied, so the old text must still be there.
            EXPECT_EQ(Read(ProjectFolder() + "logo.eps"), "old");
            const size_t before = answerer.Seen().size();
            // The first try left job.sub in the project folder, so the second try asks about that
            // file first. The one answer then covers the logo and the letter too.
            answerer.Expect(int(OverwriteYesToAll));  // the submission file made by the first try
            zorptest::ClickButton(d, wxID_FORWARD);
            EXPECT_EQ(answerer.Seen().size(), before + 1) << "Yes to All asks no more";
        },
    });
    EXPECT_EQ(wizard_->FinishProjectConstruction(project_.get()), ProjectFolder() + "Proj.qpz");
    EXPECT_EQ(Read(ProjectFolder() + "logo.eps"), "%!PS eps");
    EXPECT_EQ(Read(ProjectFolder() + "letter.frm"), "{ } FSHOW\n");
}

TEST_F(ProjectWizard, CopyrightTemplateFillsAndEmptiesTheField) {
    Write(library_ + "/jobs/notice.txt", "(c) Orvan Print Works");
    // The length is given, because the text would otherwise end at the NUL that makes this file
    // unfit as a template.
    Write(library_ + "/jobs/binary.bin", wxString("ab\0cd", 5));
    ModalAnswerer& answerer = ModalAnswerer::Get();
    answerer.ExpectRunning({
        TypeNames("Fold", "Proj"), Next(), Next(), Next(),
        [this, &answerer](wxDialog* d) {
            auto* page = Current<WizProjctAttrib3>(d);
            if (!page) return;
            wxTextCtrl* copyright = page->GetSecondField();
            auto* check = dynamic_cast<wxCheckBox*>(page->FindWindow(WizTemplateCheckId));
            // ASSERT leaves only this step when it fails; the steps after it still run.
            ASSERT_TRUE(check);
            EXPECT_FALSE(page->FindWindow(WizTemplateBrowseId)->IsEnabled());
            // Setting the box from code sends no event, so one is sent by hand. It carries the
            // state as its integer, which is where IsChecked of the event looks.
            const auto toggle = [check](bool on) {
                check->SetValue(on);
                wxCommandEvent event(wxEVT_CHECKBOX, WizTemplateCheckId);
                event.SetInt(on);
                event.SetEventObject(check);
                check->GetEventHandler()->ProcessEvent(event);
            };
            // Unchecked without a template: the typed copyright stays.
            copyright->ChangeValue("typed");
            toggle(true);
            EXPECT_TRUE(page->FindWindow(WizTemplateBrowseId)->IsEnabled());
            // No template has been used yet, so unchecking must not take away what the user typed.
            toggle(false);
            EXPECT_EQ(copyright->GetValue(), "typed");
            // A template fills the field; unchecking then empties it.
            toggle(true);
            // Hands over the path directly, without the file dialog that the browse button opens.
            page->UseTemplateFile(library_ + "/jobs/notice.txt");
            EXPECT_EQ(copyright->GetValue(), "(c) Orvan Print Works");
            EXPECT_EQ(page->GetTemplatePath(), library_ + "/jobs/notice.txt");
            toggle(false);
            EXPECT_EQ(copyright->GetValue(), "");
            // The path is forgotten with the text.
            EXPECT_EQ(page->GetTemplatePath(), "");
            // A file that is no text is refused and changes nothing.
            copyright->ChangeValue("kept");
            answerer.Expect(wxID_OK);
            page->UseTemplateFile(library_ + "/jobs/binary.bin");
            EXPECT_EQ(answerer.Seen().back().title, "File Read Error");
            // The message names the file without its folder.
            EXPECT_EQ(answerer.Seen().back().message, "Unable to read file: binary.bin");
            EXPECT_EQ(copyright->GetValue(), "kept");
            // Cancelling the file dialog empties the field.
            toggle(true);
            // The dialog opens inside the click, so its answer has to be queued first. The text
            // "kept" is lost here, unlike after an unreadable file.
            answerer.Expect(wxID_CANCEL);
            zorptest::ClickButton(page, WizTemplateBrowseId);
            EXPECT_EQ(copyright->GetValue(), "");
        },
        Cancel(),
    });
    EXPECT_EQ(wizard_->FinishProjectConstruction(project_.get()), "");
}

// An interrupted finish changed the copy's resources; going back to the names
// page starts again from the caller's.
TEST_F(ProjectWizard, BackToTheNamesPageRestoresTheResources) {
    ASSERT_TRUE(wxFileName::Mkdir(ProjectFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    Write(ProjectFolder() + "logo.eps", "old");
    // The working copy of the project can only be seen through the implementation class; the tests
    // need it to look at the resources while the wizard is still open.
    auto* impl = dynamic_cast<WizardImpl*>(wizard_.get());
    ASSERT_TRUE(impl);
    ModalAnswerer& answerer = ModalAnswerer::Get();
    answerer.ExpectRunning({
        TypeNames("Fold", "Proj"),
        [&answerer](wxDialog* d) {
            answerer.Expect(wxID_YES);  // the project folder exists
            zorptest::ClickButton(d, wxID_FORWARD);
        },
        Next(), Next(), Next(),
        [&answerer](wxDialog* d) {
            // Stops the finish at the existing logo, after job.sub has been placed, so the copy is
            // left half changed.
            answerer.Expect(int(OverwriteCancel));
            zorptest::ClickButton(d, wxID_FORWARD);
        },
        [this, impl](wxDialog*) {
            // Shows that the copy was really changed; without this the check after going back
            // would prove nothing.
            EXPECT_EQ(impl->GetProject()->ItemElement(0).GetPath(), ProjectFolder() + "job.sub");
        },
        Back(), Back(), Back(), Back(),
        [this, impl](wxDialog* d) {
            Current<WizGetFoldrProjt>(d);
            // The path is the caller's again, so another finish would read the original file and
            // not the one placed by the first try.
            EXPECT_EQ(impl->GetProject()->ItemElement(0).GetPath(), library_ + "/jobs/job.sub");
        },
        Cancel(),
    });
    EXPECT_EQ(wizard_->FinishProjectConstruction(project_.get()), "");
    // The caller's own project must not have changed at any point, as the run ended in Cancel.
    EXPECT_EQ(project_->ItemElement(0).GetPath(), library_ + "/jobs/job.sub");
}
