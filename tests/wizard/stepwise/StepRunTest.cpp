// The step-by-step wizard run for real through the component: its window in
// its own modal loop, driven with the wizard's buttons.
#include "TestUtil.h"
#include "ui/HelpController.h"
#include "stepwise/IdeWizard.h"
#include "stepwise/IdeWizardPage.h"
#include "jobpages/WizChains.h"
#include "WizLibraryFixture.h"
#include "jobpages/WizStartPages.h"
#include "entry/Wizard.h"
#include "entry/WizardImpl.h"
#include "classic/WizardSelect.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/ffile.h>
#include <wx/textctrl.h>
#include <wx/regex.h>
#include <wx/wizard.h>

#include <cstdlib>

using namespace zorpwiz;
using zorptest::ModalAnswerer;
using Step = ModalAnswerer::Step;

namespace {

// Adds a wizard to the library fixture, along with builders for the steps that drive it. A step is
// only a function when the test queues it; it runs later, inside the wizard's modal loop, once
// GetNewApplicationPath has opened the window. Queue all steps before that call.
class StepRun : public WizLibraryFixture {
protected:
    // Initialized with the fixture object, so the code page is already set when SetUp creates the
    // wizard.
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    void SetUp() override {
        // Must come first: the lines below use the library folder and configuration that the base
        // fixture provides.
        WizLibraryFixture::SetUp();
        config_->Write("vsdir", library_);
        config_->Write("qmfdir", library_ + "/qmf");
        wizard_.reset(WizardFactory().Create(nullptr, nullptr, config_.get(), nullptr, false));
    }
    static Step Click(int id) {
        // The id is captured by value because the step runs after Click has returned.
        return [id](wxDialog* d) { zorptest::ClickButton(d, id); };
    }
    static Step OnPage(const char* what, std::function<bool(wxWizardPage*)> test) {
        return [what, test](wxDialog* d) {
            EXPECT_TRUE(test(static_cast<wxWizard*>(d)->GetCurrentPage())) << "not on " << what;
        };
    }
    // Picks an entry of a choice on the current page as a user would.
    static Step Choose(int id, const wxString& entry) {
        // The control is looked up when the step runs, since the current page is only known then.
        return [id, entry](wxDialog* d) {
            auto* choice = dynamic_cast<wxChoice*>(static_cast<wxWizard*>(d)->GetCurrentPage()->FindWindow(id));
            ASSERT_TRUE(choice) << "no choice " << id;
            ASSERT_TRUE(choice->SetStringSelection(entry)) << entry;
            // SetStringSelection sends no event, so the one a user's pick would cause is built and
            // sent by hand; without it the page's handler would not run.
            wxCommandEvent event(wxEVT_CHOICE, id);
            event.SetEventObject(choice);
            event.SetInt(choice->GetSelection());
            event.SetString(entry);
            choice->ProcessWindowEvent(event);
        };
    }
    // A form library in the start file, where a form made without a project goes.
    void UseFormLibrary() {
        ASSERT_TRUE(wxMkdir(library_ + "/formlib"));
        Write(library_ + "/qmf/src/zedoda.run", "%!\n[ (%os%" + library_ + "/formlib/) ] SETFPATH\n[\n" +
                                                    ScopeLines() + "] SETPPATH\n");
        // Created again after the start file has been rewritten, as the wizard from SetUp was made
        // while the earlier file was in place.
        wizard_.reset(WizardFactory().Create(nullptr, nullptr, config_.get(), nullptr, false));
    }
    std::unique_ptr<Wizard> wizard_;
};

}  // namespace

TEST_F(StepRun, CancelOnTheStartPageAsksNothing) {
    // The steps of one ExpectRunning call all act on the same dialog, in order. No answer is
    // queued for a question here, and the count of one dialog shows that none came.
    ModalAnswerer::Get().ExpectRunning({
        OnPage("the start page", [](wxWizardPage* p) { return dynamic_cast<WizInitPage*>(p) != nullptr; }),
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    EXPECT_EQ(ModalAnswerer::Get().Seen().size(), 1u);  // the wizard only, no question
}

// The wizard's Help button opens the user's guide at the wizard of the page's kind.
TEST_F(StepRun, HelpOpensTheGuideAtThePagesWizard) {
    // Records the terms instead of opening anything. Reference manual searches get a prefix, so a
    // call to the wrong one of the two functions shows up in the comparison.
    struct RecordingHelp : HelpController {
        RecordingHelp() : HelpController("", "") {}
        void SearchUsersGuide(const wxString& term) override { terms.push_back(term); }
        void SearchReferenceManual(const wxString& term) override { terms.push_back("manual:" + term); }
        std::vector<wxString> terms;
    } help;
    wizard_.reset(WizardFactory().Create(nullptr, &help, config_.get(), nullptr, false));
    ModalAnswerer::Get().ExpectRunning({
        Click(wxID_HELP), Click(wxID_FORWARD), Click(wxID_FORWARD),
        OnPage("the form chain", [](wxWizardPage* p) {
            // The cast gives null for a page of another class, so it is tested before the kind is
            // read.
            auto* page = dynamic_cast<IdeWizardPage*>(p);
            return page && page->GetKind() == WizKindForm;
        }),
        Click(wxID_HELP), Click(wxID_BACKWARD), Click(wxID_BACKWARD), Click(wxID_CANCEL),
    });
    // Going back to the start page first lets the final Cancel end the wizard without a question
    // to answer.
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    EXPECT_EQ(help.terms, (std::vector<wxString>{"Moro Designer Wizards", "Form Resource Wizard"}));
    EXPECT_EQ(WizardHelpTerm(WizKindDbm), "DataBase Mode Wizard");
    EXPECT_EQ(WizardHelpTerm(WizKindLineMode), "Line Mode Wizard");
}

// The wizard's window closes with the button, and the chooser then opens as a second dialog, which
// needs its own queued answer.
TEST_F(StepRun, WizardClassicHandsOverToTheClassicChooser) {
    ModalAnswerer::Get().ExpectRunning({Click(WizClassicButtonId)});
    bool chooserShown = false;
    ModalAnswerer::Get().Expect([&](wxDialog* d) {
        chooserShown = d->GetTitle() == "New ZORP Application";
        // The returned id serves as the answer to the dialog, here leaving the chooser without a
        // choice.
        return int(wxID_CANCEL);
    });
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    EXPECT_TRUE(chooserShown);
    // Nothing left in the queue proves that both dialogs were really shown.
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}

// The chooser goes 50 right and 75 down from the parent, so (200, 150) gives (250, 225); with no
// parent, or one at a negative x, it is placed as if from the origin. On a display 1280 wide, x =
// 930 is the last that gets the offset and 931 gives (0, 0). From 1285, beyond the right edge, the
// offset applies again.
TEST(ClassicChooserPlace, BesideTheParentOrCentred) {
    const wxSize display(1280, 1024);
    struct Case {
        bool parent;
        wxPoint at;
        wxPoint expected;
    } const cases[] = {
        {false, {}, {50, 75}},           {true, {0, 0}, {50, 75}},        {true, {-20, 40}, {50, 75}},
        {true, {200, 150}, {250, 225}},  {true, {930, 10}, {980, 85}},    {true, {931, 10}, {0, 0}},
        {true, {1284, 10}, {0, 0}},      {true, {1285, 10}, {1335, 85}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassicChooserPosition(display, c.parent ? &c.at : nullptr), c.expected)
            << c.at.x << "," << c.at.y;
}

TEST_F(StepRun, WizardClassicAndBackKeepTheBoxAndOpenBesideTheWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(200, 150), wxSize(600, 400));
    frame->Show();
    // Replaces the wizard from SetUp with one that has the frame as its parent.
    wizard_.reset(WizardFactory().Create(nullptr, nullptr, config_.get(), frame, false));
    // Gives null when the current page has no such box, which the steps check before using it.
    const auto box = [](wxDialog* d) {
        return dynamic_cast<wxCheckBox*>(static_cast<wxWizard*>(d)->GetCurrentPage()->FindWindow(WizClassicCheckId));
    };
    // Box ticked, "Wizard Classic", the chooser's Wizard button: the start
    // page comes back with the box as the user left it.
    ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog* d) {
            wxCheckBox* check = box(d);
            ASSERT_TRUE(check);
            EXPECT_FALSE(check->GetValue());
            check->SetValue(true);
            // SetValue changes the box silently, so the event of a user's click has to be sent as
            // well for the page to take notice.
            wxCommandEvent event(wxEVT_CHECKBOX, WizClassicCheckId);
            event.SetEventObject(check);
            event.SetInt(1);
            check->ProcessWindowEvent(event);
        },
        Click(WizClassicButtonId),
    });
    // The steps write to this and to ticked by reference, so both must live until
    // GetNewApplicationPath has returned. The three queued runs are the wizard, the chooser and
    // the wizard again.
    wxRect chooserAt;
    ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog* d) { chooserAt = d->GetScreenRect(); },
        Click(ID_WIZARD_BUTTON),
    });
    bool ticked = false;
    ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog* d) {
            wxCheckBox* check = box(d);
            ASSERT_TRUE(check);
            ticked = check->GetValue();
        },
        Click(wxID_CANCEL),
    });
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    EXPECT_TRUE(ticked);
    // Over the main window (GTK may centre a modal dialog on its parent), not
    // at a fixed place of the screen.
    EXPECT_TRUE(frame->GetScreenRect().Intersects(chooserAt))
        << chooserAt.x << "," << chooserAt.y << " " << frame->GetScreenRect().x;
    // (50, 75) is the place the chooser gets without a parent, so landing there would mean that
    // the frame was ignored.
    EXPECT_NE(chooserAt.GetPosition(), wxPoint(50, 75));
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
    // The wizard goes before the frame it was given as parent. The frame itself is freed with
    // Destroy, as wxWidgets requires for top-level windows, not with delete.
    wizard_.reset();
    frame->Destroy();
}

TEST_F(StepRun, FormResourceWithoutProjectIntoTheFormLibrary) {
    UseFormLibrary();
    // Start, job option (form resource), project box off, destination (the
    // form library preselected), units, orientation, font, name, Finish.
    ModalAnswerer::Get().ExpectRunning({
        Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD),
        Click(wxID_FORWARD), Choose(1042, "INCH (inch)"), Click(wxID_FORWARD),
        Choose(1044, "LAND (landscape)"), Click(wxID_FORWARD), Click(wxID_FORWARD),
        [](wxDialog* d) {
            // SetValue on a text control sends its own change event, so unlike the choices above
            // it needs none sent by hand.
            auto* entry = dynamic_cast<wxTextCtrl*>(static_cast<wxWizard*>(d)->GetCurrentPage()->FindWindow(1055));
            ASSERT_TRUE(entry);
            entry->SetValue("myform.frm");
        },
        Click(wxID_FORWARD), Click(wxID_FORWARD),
    });
    const wxString form = library_ + "/formlib/myform.frm";
    // The result is the kind of file and its path, joined by a bar.
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "frm|" + form);
    wxString text;
    ASSERT_TRUE(wxFFile(form, "rb").ReadAll(&text, wxConvISO8859_1));
    // A pattern, because the creator and the creation date differ from run to run; the rest of the
    // header is fixed.
    wxRegEx header("^%!\r\n%%Title: myform.frm\r\n%%Creator: .* Form Resource \r\n%%CreationDate: [^\r\n]+\\.\r\n"
                   "%%EndComments\r\n",
                   wxRE_ADVANCED);
    EXPECT_TRUE(header.Matches(text)) << text;
    // The font page's defaults: 60 dots of spacing in inches, 24 points.
    EXPECT_TRUE(text.Contains("\r\nINCH SETUNIT\r\nLAND\r\n0.20 SETLSP\r\n\r\n/NCR 24 SETFONT    %%(Courier)%%\r\n"))
        << text;
    // Checked with EndsWith, so anything written after %%EOF fails as well.
    EXPECT_TRUE(text.EndsWith("\r\n1.00 6.00 MOVETO\r\n(BLANK FORM) SHL\r\n\r\n\r\n}  %%End Form\r\n\r\n%% NOTE:\r\n"
                              "%% The FSHOW command automatically invokes the caching mechanism.\r\n"
                              "%% So you must remove the following line when adding variable references to the "
                              "form.\r\nFSHOW\r\n%%EOF\r\n"));
}

// Next on a page that refuses its entries shows the message and stays there,
// also where the page's handler passes the event on after its veto.
TEST_F(StepRun, NextRefusedByThePageKeepsThePage) {
    UseFormLibrary();
    // Gives null when the wizard stands on another page, so it serves both to reach the controls
    // and to tell whether the page has changed.
    const auto fontPage = [](wxDialog* d) {
        return dynamic_cast<WizFontProps*>(static_cast<wxWizard*>(d)->GetCurrentPage());
    };
    // Builds a step that fills in the page, presses Next and expects one message. Its arguments
    // are copied into the step, which runs long after this call has returned.
    const auto refused = [fontPage](std::function<void(WizFontProps*)> enter, const char* message) -> Step {
        return [fontPage, enter, message](wxDialog* d) {
            WizFontProps* page = fontPage(d);
            ASSERT_TRUE(page) << "not on the font page";
            enter(page);
            // Queued from inside the running step, because the message box opens within the click
            // on the next line, on top of the wizard.
            ModalAnswerer::Get().Expect(wxID_OK);
            zorptest::ClickButton(d, wxID_FORWARD);
            EXPECT_EQ(ModalAnswerer::Get().Seen().back().message, message);
            // The same page object as before the click shows that the wizard did not move on.
            EXPECT_EQ(fontPage(d), page) << message;
        };
    };
    // Start, job option, project box off, destination, units, orientation: the font page.
    ModalAnswerer::Get().ExpectRunning({
        Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD),
        Click(wxID_FORWARD),
        refused([](WizFontProps* p) { p->GetSpacingEntry()->SetValue(""); }, "Line Spacing value CANNOT be empty"),
        refused([](WizFontProps* p) { p->GetSizeCombo()->SetValue("0"); }, "Font Size value CANNOT be zero"),
        [fontPage](wxDialog* d) {
            WizFontProps* page = fontPage(d);
            ASSERT_TRUE(page);
            // Both entries have to be put right. The spacing is still empty from the first
            // refusal, yet the second reported the size, so the page checks the size before the
            // spacing.
            page->GetSizeCombo()->SetValue("12");
            page->GetSpacingEntry()->SetValue("14");
        },
        Click(wxID_FORWARD),
        OnPage("the file name page", [](wxWizardPage* p) { return dynamic_cast<WizFRMFileName*>(p) != nullptr; }),
        [](wxDialog* d) {
            // Past the start page Cancel asks for confirmation, and the answer must be in the
            // queue before the click.
            ModalAnswerer::Get().Expect(wxID_YES);  // cancel really
            zorptest::ClickButton(d, wxID_CANCEL);
        },
    });
    EXPECT_EQ(wizard_->GetNewApplicationPath(), "");
    EXPECT_EQ(ModalAnswerer::Get().Pending(), 0u);
}
