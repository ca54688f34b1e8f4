// A job opened over one already on screen: the tabs the resource notebooks
// gain (the outer "Project" tab, the resource tabs of a notebook that had
// none) are painted at once by the job text's forced paint, before the main
// loop's next layout. The toolkit reports nothing about them.
#include "ProjectOpenFixture.h"

#include "notebook/ResourceNotebook.h"
#include "PreviewTestUtil.h"
#include "ToolkitMessages.h"

namespace {

class NotebookTabsPaintTest : public ProjectOpenFixture {
protected:
    // The window shown over a job of plain text (no resources), loaded and
    // painted, with the resource pane in sight.
    Frame* StartShownOnPlainJob() {
        root.SetValue("current_view", "3");
        const std::string job = files.Join("plain.zorp");
        zorptest::WriteFile(job, "%!\nQMF\nPOINT SETUNIT ORITL PORT\n72 72 MOVETO (hello) SHL\nPAGEBRK\n");
        if (!Start({job})) return nullptr;
        Frame* frame = app->GetFrame();
        if (!frame) return nullptr;
        frame->Show();
        frame->AllowPendingOpen();
        if (!Loaded(frame)) return nullptr;
        Settle();
        return frame;
    }
    static bool Loaded(Frame* frame) {
        return IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 30);
    }
    static void Settle() {
        for (int pass = 0; pass < 20; ++pass) {
            wxTheApp->ProcessPendingEvents();
            zorptest::Yield();
            wxTheApp->ProcessIdle();
        }
    }
    static std::vector<std::string> Titles(wxNotebook* book) {
        std::vector<std::string> titles;
        for (size_t page = 0; page < book->GetPageCount(); ++page)
            titles.push_back(book->GetPageText(page).ToStdString());
        return titles;
    }
};

}  // namespace

// The step-by-step wizard's end: the project it made is opened over the job.
TEST_F(NotebookTabsPaintTest, ProjectOverAShownJobWarnsNothing) {
    ActiveLoop loop;
    WriteProject();
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    Frame* frame = StartShownOnPlainJob();
    ASSERT_NE(nullptr, frame);
    wxNotebook* outer = frame->GetOuterNotebook();
    ASSERT_NE(nullptr, outer);
    ASSERT_TRUE(outer->IsShownOnScreen());
    EXPECT_EQ(std::vector<std::string>({"Resources"}), Titles(outer));
    EXPECT_EQ("", messages.Take());

    zorptest::ToolkitMessages opening(files.Join("stderr2.txt"));
    frame->OpenJob(ProjectFile(), "unk");
    ASSERT_TRUE(Loaded(frame));
    Settle();
    EXPECT_EQ("", opening.Take());
    // The project page first and selected, its tree filled.
    EXPECT_EQ(std::vector<std::string>({"Project", "Resources"}), Titles(outer));
    EXPECT_EQ(0, outer->GetSelection());
    ProjectPanelTreeCtrl* tree = FindTree(outer->GetPage(0));
    ASSERT_NE(nullptr, tree);
    EXPECT_TRUE(tree->IsShownOnScreen());
    EXPECT_EQ("Project 'Proj'", tree->GetItemText(tree->GetRootItem()));
}

// The sample job's resources fill the notebook that the plain job left empty.
TEST_F(NotebookTabsPaintTest, JobWithResourcesOverAShownJobWarnsNothing) {
    ActiveLoop loop;
    const std::string sample = CopySampleJob();
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    Frame* frame = StartShownOnPlainJob();
    ASSERT_NE(nullptr, frame);
    ResourceNotebook* notebook = frame->GetNotebook();
    ASSERT_TRUE(notebook->IsShownOnScreen());
    EXPECT_EQ(0u, notebook->GetPageCount());
    EXPECT_EQ("", messages.Take());

    zorptest::ToolkitMessages opening(files.Join("stderr2.txt"));
    frame->OpenJob(sample, "unk");
    ASSERT_TRUE(Loaded(frame));
    Settle();
    EXPECT_EQ("", opening.Take());
    const std::vector<std::string> titles = Titles(notebook);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ("sample.frm", titles.front());
    EXPECT_EQ(0, notebook->GetSelection());
}
