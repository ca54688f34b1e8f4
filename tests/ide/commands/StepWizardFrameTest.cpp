// File New in the running main window: the step-by-step wizard makes a form
// resource in the form library and the window opens it.
#include "AppFixture.h"
#include "IdeWizard.h"
#include "ShellIds.h"

#include <wx/regex.h>
#include <wx/wizard.h>

namespace {

class StepWizardFrameTest : public AppTest {
protected:
    bool StartWithLibrary() {
        library = files.Join("library");
        zorptest::MakeDirs(library + "/qmf/src");
        zorptest::MakeDirs(library + "/formlib");
        zorptest::WriteFile(library + "/qmf/src/zedoda.run",
                            "%!\n[\n  (%os%" + library + "/res/$$FOLDER./$$PROJECT./)\n] SETPPATH\n");
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
        return Start({});
    }
    static zorptest::ModalAnswerer::Step Next() {
        return [](wxDialog* wizard) { zorptest::ClickButton(wizard, wxID_FORWARD); };
    }
    std::string library;
};

}  // namespace

TEST_F(StepWizardFrameTest, NewFormResourceIsWrittenAndOpened) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    std::vector<zorptest::ModalAnswerer::Step> steps = {
        Next(),  // start page
        [](wxDialog* wizard) {
            // The job option page with the form resource chosen.
            wxWindow* option = wizard->FindWindow(1052);
            ASSERT_NE(nullptr, option);
            EXPECT_EQ(option->GetLabel(), "Create a Form Resource");
            // Landscape, as the orientation page would store it.
            static_cast<zorpwiz::IdeWizard*>(wizard)->formSettings.orientation = "LAND (landscape)";
            zorptest::ClickButton(wizard, wxID_FORWARD);
        },
    };
    // Project box off, destination, units, orientation, font, name; Finish on the summary.
    for (int i = 0; i < 7; ++i) steps.push_back(Next());
    zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
    wxCommandEvent event(wxEVT_MENU, ID_NEW);
    frame->ProcessWindowEvent(event);

    const std::string form = library + "/formlib/myform.frm";
    const std::string text = zorptest::ReadFile(form);
    wxRegEx header("^%!\r\n%%Title: myform.frm\r\n%%Creator: [^\r\n]* Form Resource \r\n%%CreationDate: [^\r\n]+\\.\r\n"
                   "%%EndComments\r\n\r\n\\{  %%Begin Form\r\n\r\nINCH SETUNIT\r\nLAND\r\n",
                   wxRE_ADVANCED);
    EXPECT_TRUE(header.Matches(wxString(text))) << text;
    EXPECT_NE(text.find("\r\n1.00 6.00 MOVETO\r\n(BLANK FORM) SHL\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nFSHOW\r\n%%EOF\r\n"), std::string::npos);

    // The window opened the new form.
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("myform.frm")) << frame->GetTitle();
}
