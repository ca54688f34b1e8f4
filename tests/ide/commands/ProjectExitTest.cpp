// File > Exit after a resource was added to the open project: the window
// closes, and the project file on disk lists the added resource.
#include "ProjectOpenFixture.h"

#include "PreviewTestUtil.h"

namespace {

class ProjectExitTest : public ProjectOpenFixture {};

}  // namespace

TEST_F(ProjectExitTest, ExitAfterAddingAResourceSavesTheProjectAndCloses) {
    ActiveLoop loop;
    WriteProject();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(ProjectFile(), "qpz");
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 30));
    ProjectPanelTreeCtrl* tree = FindTree(frame);
    ASSERT_NE(nullptr, tree);
    const std::string added = files.Join("letter.ps");
    zorptest::WriteFile(added, "%!PS\n%%BoundingBox: 0 0 100 20\n0 0 moveto (letter) show\n");
    AnswerFileDialog(added);
    tree->HandleInsert(tree->GetScopeFolder(0));
    ASSERT_TRUE(IdleUntil([&] { return !IDEApp().IsBusy(); }, 20));
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(nullptr, project);
    EXPECT_GE(project->Find("letter.ps"), 0);
    const size_t asked = zorptest::ModalAnswerer::Get().Seen().size();

    Command(frame, ID_EXIT);
    EXPECT_TRUE(IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20)) << "the window did not close";
    // Nothing else was asked: a changed project is saved as the job closes.
    EXPECT_EQ(asked, zorptest::ModalAnswerer::Get().Seen().size());
    const std::string written = zorptest::ReadFile(ProjectFile());
    EXPECT_NE(std::string::npos, written.find("letter.ps")) << written;
    // The file it names is in the project's Local folder.
    EXPECT_TRUE(wxFileExists(wxString(Local() + "/letter.ps")));
}

