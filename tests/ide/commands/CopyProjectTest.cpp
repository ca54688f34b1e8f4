// Copy Project and Merge Database Projects through the main window, over the
// scratch resource library: the open job is closed first, the project is
// copied or merged by the project library, and the result opens on request.
#include "ProjectOpenFixture.h"

#include "project/MergeProjectsDlg.h"
#include "project/ProjectAndFolderDlg.h"

#include <wx/dir.h>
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
    // The next merge dialog gets the source and target paths.
    void AnswerMerge(const std::string& source, const std::string& target) {
        zorptest::ModalAnswerer::Get().Expect([source, target](wxDialog* dialog) {
            auto* merge = static_cast<MergeProjectsDlg*>(dialog);
            merge->GetSourceField()->ChangeValue(wxString(source));
            merge->GetTargetField()->ChangeValue(wxString(target));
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

// A container is copied from its extraction, which goes afterwards with the
// files copied out of it.
TEST_F(CopyProjectTest, ACopyFromAContainerLeavesNoExtractionBehind) {
    WriteProject();
    const std::string container = files.Join("Proj.qzc"), temp = files.Join("tmp");
    WriteContainer(container);
    zorptest::MakeDirs(temp);
    const zorptest::EnvOverride tmpdir("TMPDIR", temp);
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    AnswerFileDialog(container);
    AnswerNames("Fold", "FromBox");
    answers.Expect(wxID_NO);  // the copy is not opened
    Command(frame, ID_COPY_PROJECT);
    EXPECT_EQ(0u, answers.Pending());
    EXPECT_EQ(zorptest::ReadFile(Local() + "/a.frm"), zorptest::ReadFile(library + "/res/Fold/FromBox/a.frm"));
    // (The interpreter's host has a folder of its own there meanwhile.)
    wxString left;
    EXPECT_FALSE(wxDir(temp).GetFirst(&left, "_x*", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN)) << left;
}

// A database project sent as a container gives its data from its unpacked
// copy; the unpacking goes afterwards.
TEST_F(CopyProjectTest, MergeTakesItsDataFromAContainer) {
    resources = {{Local() + "/data.sub", "%!\n[ (Fold) (Proj) ] SETPROJECT\n(src.dbm) STARTDBM\nNAME:TEL\nAnn:555\n"},
                 {Local() + "/src.dbm", "$$NAME.\n"}};
    for (const auto& file : resources) ASSERT_TRUE(zorptest::WriteFile(file.first, file.second));
    const std::string header = "<?xml version='1.0'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n <FOLDER_NAME>Fold</FOLDER_NAME>\n";
    ASSERT_TRUE(zorptest::WriteFile(ProjectFile(), header + " <PROJECT_NAME>Proj</PROJECT_NAME>\n</INFORMATION>\n"
                                    "<RESOURCES>\n <RESOURCE Name='src.dbm' Type='dbm' Scope='0'/>\n"
                                    " <RESOURCE Name='data.sub' Type='sub' Scope='0' SubmissionOrder='0'/>\n"
                                    "</RESOURCES>\n</QPZ>\n"));
    const std::string container = files.Join("sent.qzc"), temp = files.Join("tmp");
    WriteContainer(container);
    // The project lies in the library as well, with other data.
    ASSERT_TRUE(zorptest::WriteFile(Local() + "/data.sub", "[ (Fold) (Proj) ] SETPROJECT\n(src.dbm) STARTDBM\nNAME:TEL\nZed:000\n"));
    const std::string target = library + "/res/Fold/Tgt";
    ASSERT_TRUE(zorptest::MakeDirs(target));
    ASSERT_TRUE(zorptest::WriteFile(target + "/job.sub", "[ (Fold) (Tgt) ] SETPROJECT\n(master.dbm) STARTDBM\nFIRST\nJo\n"));
    ASSERT_TRUE(zorptest::WriteFile(target + "/master.dbm", "$$FIRST.\n"));
    ASSERT_TRUE(zorptest::WriteFile(target + "/Tgt.qpz", header + " <PROJECT_NAME>Tgt</PROJECT_NAME>\n</INFORMATION>\n"
                                    "<RESOURCES>\n <RESOURCE Name='master.dbm' Type='dbm' Scope='0'/>\n"
                                    " <RESOURCE Name='job.sub' Type='sub' Scope='0' SubmissionOrder='0'/>\n"
                                    "</RESOURCES>\n</QPZ>\n"));
    zorptest::MakeDirs(temp);
    const zorptest::EnvOverride tmpdir("TMPDIR", temp);
    ASSERT_TRUE(Start({}));
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    AnswerMerge(container, target + "/Tgt.qpz");
    answers.Expect(wxID_OK);  // the mapping, none made
    answers.Expect(wxID_OK);  // the fields left unmapped
    answers.Expect(wxID_NO);  // the merged project is not opened
    Command(app->GetFrame(), ID_MERGE_PROJECTS);
    EXPECT_EQ(0u, answers.Pending());
    const std::string merged = zorptest::ReadFile(target + "/job.sub");
    EXPECT_TRUE(merged.find("Ann:555") != std::string::npos && merged.find("Zed") == std::string::npos) << merged;
    wxString left;
    EXPECT_FALSE(wxDir(temp).GetFirst(&left, "_x*", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN)) << left;
}

// A container cannot take merged data (its unpacked copy would): it is
// refused as the target, and the dialog comes back.
TEST_F(CopyProjectTest, AContainerIsRefusedAsTheMergeTarget) {
    WriteProject();
    const std::string container = files.Join("target.qzc"), temp = files.Join("tmp");
    WriteContainer(container);
    const std::string packed = zorptest::ReadFile(container);
    zorptest::MakeDirs(temp);
    const zorptest::EnvOverride tmpdir("TMPDIR", temp);
    ASSERT_TRUE(Start({}));
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    AnswerMerge(ProjectFile(), container);
    answers.Expect(wxID_OK);      // the refusal
    answers.Expect(wxID_CANCEL);  // the dialog again
    Command(app->GetFrame(), ID_MERGE_PROJECTS);
    ASSERT_EQ(3u, answers.Seen().size());
    EXPECT_EQ("Merge Database Projects", answers.Seen()[1].title);
    EXPECT_TRUE(answers.Seen()[1].message.StartsWith("A Moro Project Container cannot receive merged data."));
    EXPECT_EQ(packed, zorptest::ReadFile(container));
    ExpectProjectFilesAsWritten();
    wxString left;
    EXPECT_FALSE(wxDir(temp).GetFirst(&left, "_x*", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN)) << left;
}

// A source that is neither a project nor a CSV file is refused and the dialog
// comes back; a project without data is the library's refusal, then ours.
TEST_F(CopyProjectTest, MergeRefusesForeignSourcesAndProjectsWithoutData) {
    WriteProject();
    const std::string other = library + "/res/Fold/Other/Other.qpz", plain = files.Join("notes.txt");
    ASSERT_TRUE(zorptest::MakeDirs(library + "/res/Fold/Other"));
    const std::string otherText = zorptest::ReadFile(ProjectFile());
    ASSERT_TRUE(zorptest::WriteFile(other, otherText));
    ASSERT_TRUE(zorptest::WriteFile(plain, "just text\n"));
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    AnswerMerge(plain, other);
    answers.Expect(wxID_OK);  // not a project
    AnswerMerge(ProjectFile(), other);
    answers.Expect(wxID_OK);  // the library: no data
    answers.Expect(wxID_OK);  // the command's own report
    Command(frame, ID_MERGE_PROJECTS);
    ASSERT_EQ(5u, answers.Seen().size());
    EXPECT_EQ("Unsupported Moro Project Type", answers.Seen()[1].title);
    EXPECT_EQ("Project Merge Error", answers.Seen()[3].title);
    EXPECT_EQ("Could not merge projects.", answers.Seen()[4].message);
    EXPECT_EQ("Application Error", answers.Seen()[4].title);
    ExpectProjectFilesAsWritten();
    EXPECT_EQ(otherText, zorptest::ReadFile(other));
    EXPECT_EQ("just text\n", zorptest::ReadFile(plain));
    EXPECT_EQ("Tidewake Moro Designer", frame->GetTitle());
}
