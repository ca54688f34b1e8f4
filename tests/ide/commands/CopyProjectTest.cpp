// Copy Project and Merge Database Projects through the main window, over the
// scratch resource library: the open job is closed first, the project is
// copied or merged by the project library, and the result opens on request.
#include "ProjectOpenFixture.h"

#include "ProjectAndFolderDlg.h"

#include <wx/textctrl.h>

namespace {

class CopyProjectTest : public ProjectOpenFixture {
protected:
    // The next copy dialog gets the folder and project names.
    void AnswerNames(const char* folder, const char* project) {
        zorptest::ModalAnswerer::Get().Expect([folder, project](wxDialog* dialog) {
            auto* names = static_cast<ProjectAndFolderDlg*>(dialog);
            names->GetFolderField()->ChangeValue(folder);
            names->GetProjectField()->ChangeValue(project);
            return int(wxID_OK);
        });
    }
};

}  // namespace

TEST_F(CopyProjectTest, OpenProjectIsClosedCopiedAndTheCopyOpens) {
    WriteProject();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(ProjectFile(), "unk");
    ASSERT_EQ(wxString(Title()), frame->GetTitle());
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();

    // No to closing the job: nothing happens.
    answers.Expect(wxID_NO);
    Command(frame, ID_COPY_PROJECT);
    ASSERT_EQ(1u, answers.Seen().size());
    EXPECT_EQ("Copy Project", answers.Seen()[0].title);
    EXPECT_EQ(wxString(Title()), frame->GetTitle());

    answers.Reset();
    answers.Expect(wxID_YES);  // close the open job
    AnswerFileDialog(ProjectFile());
    AnswerNames("Fold", "Copy");
    answers.Expect(wxID_YES);  // open the copy
    Command(frame, ID_COPY_PROJECT);
    ASSERT_EQ(4u, answers.Seen().size());
    EXPECT_EQ("New project 'Copy' created.\n\nOpen new project?", answers.Seen()[3].message);
    const std::string copy = library + "/res/Fold/Copy";
    EXPECT_NE(std::string::npos, zorptest::ReadFile(copy + "/job.sub").find("[(Fold)(Copy)] SETPROJECT"));
    EXPECT_EQ(zorptest::ReadFile(Local() + "/a.frm"), zorptest::ReadFile(copy + "/a.frm"));
    EXPECT_EQ("Tidewake Moro Designer - Folder: Fold / Project: Copy", frame->GetTitle());
    EXPECT_EQ(wxString(Local()), Read("last_project_dir"));
    ExpectProjectFilesAsWritten();  // the original is untouched
    EXPECT_EQ(0u, answers.Pending());
}
