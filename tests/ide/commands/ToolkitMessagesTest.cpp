// The toolkit reports nothing while the main window opens a project named on
// the command line and finds in it (the output pane and its result view made
// and shown).
#include "ProjectOpenFixture.h"

#include "FindInFilesDialog.h"
#include "FindInFilesView.h"
#include "PreviewTestUtil.h"
#include "ToolkitMessages.h"

#include <wx/combobox.h>

namespace {

class ToolkitMessagesTest : public ProjectOpenFixture {};

}  // namespace

TEST_F(ToolkitMessagesTest, ProjectOpenAndFindInProjectWarnNothing) {
    ActiveLoop loop;
    WriteProject();
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    ASSERT_TRUE(Start({ProjectFile()}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    frame->Show();
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 30));
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* dialog) {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* combo = dynamic_cast<wxComboBox*>(child)) combo->SetValue("SHL");
        wxCommandEvent click(wxEVT_BUTTON, FindInFilesDialog::ID_FIND);
        dialog->ProcessWindowEvent(click);
        return 0;
    });
    Command(frame, ID_FIND_IN_FILES);
    FindInFilesView* view = frame->GetFindInFilesView();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(IdleUntil([&] { return view->GetValue().Contains("SHL"); }, 10)) << view->GetValue();
    // A few passes more: the shown panes are laid out and painted.
    for (int pass = 0; pass < 20; ++pass) {
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ("", messages.Take());
}
