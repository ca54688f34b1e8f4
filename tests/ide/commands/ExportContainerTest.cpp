// File > Export Project Container on the running main window: an open
// project is packed as it stands; a single job first becomes a project named
// after its main file; Cancel writes nothing.
#include "ProjectOpenFixture.h"

#include "frame/ActivityIndicator.h"

#include <wx/dir.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace {

// Adds name lookup and failure text to the project fixture. Each test queues its file dialog
// answer before sending the export command, since the modal dialog is answered while the command
// runs.
class ExportContainerTest : public ProjectOpenFixture {
protected:
    // Compares whole entry names, case included, so an entry stored with a folder in front would
    // not count as a match.
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The dialogs seen so far, for failure messages.
    static std::string Seen() {
        std::string text;
        // The list grows until the answerer is reset, so the text covers each dialog since then,
        // not just the latest one.
        for (const auto& seen : zorptest::ModalAnswerer::Get().Seen())
            text += (seen.title + ": " + seen.message + "\n").ToStdString();
        return text;
    }
    static std::string Joined(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += name + " ";
        return text;
    }
};

}  // namespace

TEST_F(ExportContainerTest, OpenProjectIsPackedAndOpensAgain) {
    WriteProject();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(ProjectFile(), "unk");
    ASSERT_TRUE(frame->IsJobLoaded());
    const std::string container = files.Join("Proj.qzc");
    AnswerFileDialog(container);
    Command(frame, ID_EXPORT);
    auto& answerer = zorptest::ModalAnswerer::Get();
    ASSERT_EQ(1u, answerer.Seen().size()) << Seen();  // the file dialog only
    // The progress dialog must be gone, and its shared pointer cleared, by the time the command
    // returns.
    EXPECT_EQ(nullptr, IDEContainerProgress().dialog);
    // The pending activity requests are carried out by hand here, before the status bar is read.
    frame->CarryOutActivityRequests();
    // This wxString constructor takes the character first and the count second: fourteen blanks
    // precede the message.
    EXPECT_EQ(wxString(' ', 14) + "Creating Moro Project Container... Done.", frame->GetStatusBar()->GetStatusText(0));

    const std::vector<std::string> names = ContainerNames(container);
    for (const char* name : {"Proj.qpz", "job.sub", "a.frm", "b.seg"}) EXPECT_TRUE(Has(names, name)) << Joined(names);
    // The index relies on a.frm being the second entry of the fixture's resources.
    EXPECT_EQ(resources[1].second, ContainerEntry(container, "a.frm"));
    // Exporting leaves the project and its files as they were.
    EXPECT_EQ(wxString(Title()), frame->GetTitle());
    ExpectProjectFilesAsWritten();

    // The container brings the project back where it came from.
    Command(frame, ID_CLOSE);
    // Deleting the files after closing the job means that whatever the last check finds on disk
    // was unpacked from the container.
    RemoveProjectFiles();
    frame->OpenJob(container, "unk");
    EXPECT_EQ(2, frame->GetJobKind());
    EXPECT_TRUE(frame->IsJobLoaded());
    EXPECT_EQ(wxString(Title()), frame->GetTitle());
    ExpectProjectFilesAsWritten();
    // Still one: the answerer was not reset, so reopening the container raised no dialog of its
    // own.
    EXPECT_EQ(1u, answerer.Seen().size()) << Seen();
}

TEST_F(ExportContainerTest, SingleJobBecomesAProjectNamedAfterIt) {
    const std::string folder = files.Join("single");
    zorptest::MakeDirs(folder);
    const std::string job = folder + "/report.zorp";
    const std::string form = "%!\nPOINT SETUNIT ORITL PORT\n36 36 MOVETO (Report form) SHL\n";
    // The form is mentioned only by its SETFORM line, and SETFPATH points at the folder that holds
    // it. Finding r.frm in the container therefore shows that the job's references were followed.
    zorptest::WriteFile(job, "%!\nQMF\n[(%os%" + folder + "/)] SETFPATH\nPOINT SETUNIT ORITL PORT\n(r.frm) SETFORM\n"
                             "72 100 MOVETO (Report) SHL\nPAGEBRK\n");
    zorptest::WriteFile(folder + "/r.frm", form);
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(job, "unk");
    ASSERT_TRUE(frame->IsJobLoaded());
    ASSERT_EQ(1u, ResourceNames().size());

    const std::string container = files.Join("report.qzc");
    AnswerFileDialog(container);
    Command(frame, ID_EXPORT);
    auto& answerer = zorptest::ModalAnswerer::Get();
    ASSERT_EQ(1u, answerer.Seen().size()) << Seen();
    EXPECT_EQ("report", ZORPIDE().project->GetProjectName());
    EXPECT_EQ("", ZORPIDE().project->GetFolderName());

    const std::vector<std::string> names = ContainerNames(container);
    EXPECT_TRUE(Has(names, "report.zorp")) << Joined(names);
    EXPECT_EQ(form, ContainerEntry(container, "r.frm"));
    std::string projectFile;
    // The size test runs first and keeps size() - 4 from wrapping round on short names. For
    // "report.qpz", ten characters long, the comparison starts at 6. If no entry matches,
    // projectFile stays empty and the searches below fail.
    for (const std::string& name : names)
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".qpz") == 0) projectFile = ContainerEntry(container, name);
    EXPECT_NE(std::string::npos, projectFile.find("<PROJECT_NAME>report</PROJECT_NAME>")) << projectFile;
    EXPECT_NE(std::string::npos, projectFile.find("Name='report.zorp' Type='sub'")) << projectFile;
    EXPECT_NE(std::string::npos, projectFile.find("Name='r.frm' Type='frm'")) << projectFile;
    // The job itself stays open as it was.
    EXPECT_EQ(0, frame->GetJobKind());
    EXPECT_EQ(wxString("Tidewake Moro Designer - [" + job + "]"), frame->GetTitle());
}

// The sample job finds its resources beside it; they go into the container
// with it, and the container opens as a project that shows the job again.
TEST_F(ExportContainerTest, SampleJobTakesTheResourcesBesideIt) {
    const std::string job = CopySampleJob();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(job, "unk");
    ASSERT_TRUE(frame->IsJobLoaded());

    const std::string container = files.Join("hello.qzc");
    AnswerFileDialog(container);
    Command(frame, ID_EXPORT);
    auto& answerer = zorptest::ModalAnswerer::Get();
    ASSERT_EQ(1u, answerer.Seen().size()) << Seen();
    const std::vector<std::string> names = ContainerNames(container);
    for (const char* name : {"hello.zorp", "sample.frm", "badge.seg", "logo.eps", "photo.jpg"}) {
        EXPECT_TRUE(Has(names, name)) << name << ": " << Joined(names);
        // Compares against the copies beside the job in the scratch folder, so the contents must
        // match as well as the names.
        EXPECT_EQ(zorptest::ReadFile(files.Join(name)), ContainerEntry(container, name)) << name;
    }

    Command(frame, ID_CLOSE);
    frame->OpenJob(container, "unk");
    EXPECT_EQ(2, frame->GetJobKind());
    EXPECT_TRUE(frame->IsJobLoaded());
    EXPECT_EQ("hello", ZORPIDE().project->GetProjectName());
    // Five elements are the job and its four resources, the same names as in the loop above.
    EXPECT_EQ(5u, ZORPIDE().project->GetElementCount());
    EXPECT_EQ(1u, answerer.Seen().size()) << Seen();
}

TEST_F(ExportContainerTest, CancelWritesNothing) {
    WriteProject();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(ProjectFile(), "unk");
    // Taken after the job is open, so that only a change made by the export command can show up
    // below.
    const wxString folder = wxGetCwd();
    auto& answerer = zorptest::ModalAnswerer::Get();
    wxString shownFolder;
    // Captures by reference because the folder can only be read while the dialog exists;
    // shownFolder has to outlive the command that runs this handler.
    answerer.Expect([&](wxDialog* dialog) {
        shownFolder = static_cast<wxFileDialog*>(dialog)->GetDirectory();
        return int(wxID_CANCEL);
    });
    Command(frame, ID_EXPORT);
    EXPECT_EQ(1u, answerer.Seen().size());
    // "lastdir" of the open
    EXPECT_EQ(wxString(Local()), shownFolder.EndsWith("/") ? shownFolder.BeforeLast('/') : shownFolder);
    EXPECT_EQ(folder, wxGetCwd());
    wxArrayString written;
    // GetAllFiles also descends into subfolders, so a container written anywhere below the scratch
    // folder would be counted.
    EXPECT_EQ(0u, wxDir::GetAllFiles(wxString(files.Path()), &written, "*.qzc"));
    // Cancelling must leave the open project's element list as it was, with nothing added or
    // dropped.
    EXPECT_EQ(3u, ZORPIDE().project->GetElementCount());
}
