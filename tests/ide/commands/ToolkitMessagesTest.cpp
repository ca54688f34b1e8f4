// The toolkit reports nothing while the main window opens a project named on
// the command line and then finds in it (the output pane and its result view
// made and shown) or adds resources to it from the project tree's menu (the
// resource notebook refilled and the tree's selection scrolled to, with the
// tree out of sight and in sight).
#include "ProjectOpenFixture.h"

#include "find/FindInFilesDialog.h"
#include "find/FindInFilesView.h"
#include "PreviewTestUtil.h"
#include "ToolkitMessages.h"
#include "ui/ZORPPopupMenu.h"

#include <wx/combobox.h>

namespace {

class ToolkitMessagesTest : public ProjectOpenFixture {
protected:
    void TearDown() override {
        ZORPSetPopupMenuChooser(nullptr);
        ProjectOpenFixture::TearDown();
    }
    // The window shown over the project named on the command line, loaded.
    Frame* StartShown() {
        WriteProject();
        if (!Start({ProjectFile()})) return nullptr;
        Frame* frame = app->GetFrame();
        if (!frame) return nullptr;
        frame->Show();
        frame->AllowPendingOpen();
        if (!IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 30)) return nullptr;
        return frame;
    }
    // A few passes more: the shown panes are laid out and painted.
    static void Settle() {
        for (int pass = 0; pass < 20; ++pass) {
            wxTheApp->ProcessPendingEvents();
            zorptest::Yield();
            wxTheApp->ProcessIdle();
        }
    }
};

}  // namespace

TEST_F(ToolkitMessagesTest, ProjectOpenAndFindInProjectWarnNothing) {
    ActiveLoop loop;
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    Frame* frame = StartShown();
    ASSERT_NE(nullptr, frame);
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
    Settle();
    EXPECT_EQ("", messages.Take());
}

TEST_F(ToolkitMessagesTest, ProjectOpenAndAddResourceWarnNothing) {
    ActiveLoop loop;
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    Frame* frame = StartShown();
    ASSERT_NE(nullptr, frame);
    ProjectPanelTreeCtrl* tree = FindTree(frame);
    ASSERT_NE(nullptr, tree);
    Settle();

    // A right-click on the Local folder, "Add Resource To Project", one file;
    // the resource notebook is refilled with the new file.
    auto add = [&](const std::string& name) {
        const std::string path = files.Join(name);
        zorptest::WriteFile(path, "%!\n%%BoundingBox: 0 0 100 20\n%%EndComments\n0 0 MOVETO (letter) SHL\n");
        std::string shown;
        ZORPSetPopupMenuChooser([&](wxWindow*, wxMenu* menu, const wxPoint&) {
            shown = tree->GetItemText(tree->GetPopupItem()).ToStdString() + ": ";
            for (wxMenuItem* item : menu->GetMenuItems())
                if (!item->IsSeparator()) shown += item->GetItemLabelText().ToStdString() + ";";
            return static_cast<int>(ID_PROJECT_INSERT);
        });
        AnswerFileDialog(path);
        tree->Expand(tree->GetResourcesItem());
        Settle();
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(tree->GetScopeFolder(0), rect, true));
        wxMouseEvent click(wxEVT_RIGHT_DOWN);
        click.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        click.SetEventObject(tree);
        tree->ProcessWindowEvent(click);
        EXPECT_NE(std::string::npos, shown.find("Local: Add Resource To Project;")) << shown;
        ASSERT_TRUE(IdleUntil([&] { return !IDEApp().IsBusy(); }, 20));
        Settle();
        ASSERT_NE(nullptr, ZORPIDE().project);
        EXPECT_GE(ZORPIDE().project->Find(name), 0) << name;
        EXPECT_TRUE(wxFileExists(wxString(Local() + "/" + name))) << name;
    };
    // With the resource pane as the open left it (hidden at first start: the
    // tree out of sight), then with View > Source showing it.
    add("letter.seg");
    EXPECT_EQ("", messages.Take());
    if (!tree->IsShownOnScreen()) Command(frame, ID_SOURCE_VIEW);
    ASSERT_TRUE(IdleUntil([&] { return tree->IsShownOnScreen(); }, 10));
    add("second.seg");
    EXPECT_EQ("", messages.Take());
}
