// The project commands as the running main window carries them out.
#include "AppFixture.h"
#include "PreviewTestUtil.h"
#include "frame/ShellIds.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

class ProjectCommandsFrameTest : public AppTest {
protected:
    void Command(Frame* frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
};

}  // namespace

TEST_F(ProjectCommandsFrameTest, DeployHandsTheJobPathOverAsOneArgument) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const std::string helper = files.Join("record.sh"), record = files.Join("argv.txt");
    std::ofstream(helper) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"" << record
                          << "\"\nsleep 1\n";
    chmod(helper.c_str(), 0755);
    const std::string job = files.Join("my job.zorp");
    zorptest::WriteFile(job, "%!\nPOINT SETUNIT\n10 10 MOVETO (x) SHL\n");
    frame->OpenJob(job, "unk");
    ASSERT_TRUE(frame->IsJobLoaded());
    app->GetConfig()->Write("deploy_command", wxString("sync " + helper + " %s %d"));
    // The wait for a synchronous command runs the event loop: look at the
    // window meanwhile.
    int enabledWhileRunning = -1;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { enabledWhileRunning = frame->IsEnabled(); });
    timer.StartOnce(300);
    Command(frame, ID_DEPLOY);
    EXPECT_EQ(0, enabledWhileRunning);
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), job + "|%d|");
    EXPECT_TRUE(frame->IsEnabled());  // enabled again after the synchronous run

    app->GetConfig()->Write("deploy_command", wxString("sync " + files.Join("missing") + " %s"));
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    Command(frame, ID_DEPLOY);
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Deploy Failed");
}

TEST_F(ProjectCommandsFrameTest, CopyProjectAsksAgainAfterAForeignFileAndStopsOnCancel) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    const std::string plain = files.Join("plain.qpz");
    zorptest::WriteFile(plain, "%!\n(not a project) pop\n");
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.Expect([&](wxDialog* dialog) {
        static_cast<wxFileDialog*>(dialog)->SetPath(wxString(plain));
        return wxID_OK;
    });
    answers.Expect(wxID_OK);      // the type message
    answers.Expect(wxID_CANCEL);  // the file dialog again
    Command(frame, ID_COPY_PROJECT);
    ASSERT_EQ(answers.Seen().size(), 3u);
    EXPECT_EQ(answers.Seen()[1].title, "Unsupported Moro Project Type");
    EXPECT_TRUE(answers.Seen()[1].message.Contains("plain.qpz' is not of type 'ZORP'"));
    EXPECT_EQ(answers.Pending(), 0u);
}

// Create Project: the job's resources go to the wizard, which names and
// places the project; the main window then opens it.
class CreateProjectTest : public ProjectCommandsFrameTest {
protected:
    // A resource library whose start file gives local, folder and global
    // project folders, named in the configuration before the program starts
    // (its project library reads the start file once).
    bool StartWithLibrary() {
        library = files.Join("library");
        const std::string res = library + "/res/";
        zorptest::MakeDirs(library + "/qmf/src");
        zorptest::WriteFile(library + "/qmf/src/zedoda.run",
                            "%!\n[\n  (%os%" + res + "$$FOLDER./$$PROJECT./)\n  (%os%" + res +
                                "$$FOLDER./)\n  (%os%" + res + "global/)\n] SETPPATH\n");
        zorptest::MakeDirs(res + "global");
        root.SetValue("qmfdir", library + "/qmf");
        root.SetValue("qmfcdir", library + "/res");
        return Start({});
    }
    // Runs the wizard of Create Project with the script, on the loaded sample job.
    void CreateProject(Frame* frame, std::vector<zorptest::ModalAnswerer::Step> steps) {
        zorptest::ModalAnswerer::Get().ExpectRunning(std::move(steps), 60000);
        Command(frame, ID_MAKE_PROJECT);
    }
    static zorptest::ModalAnswerer::Step Click(int id) {
        return [id](wxDialog* wizard) { zorptest::ClickButton(wizard, id); };
    }
    static zorptest::ModalAnswerer::Step TypeNames() {
        return [](wxDialog* wizard) {
            auto* folder = dynamic_cast<wxTextCtrl*>(wizard->FindWindow(1061));
            auto* project = dynamic_cast<wxTextCtrl*>(wizard->FindWindow(1062));
            ASSERT_TRUE(folder && project);
            folder->SetValue("Fold");
            project->SetValue("Proj");
        };
    }
    std::string ProjectFolder() const { return library + "/res/Fold/Proj/"; }

    std::string library;
};

TEST_F(CreateProjectTest, FinishedWizardWritesAndOpensTheProject) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    const std::string job = CopySampleJob();
    frame->OpenJob(job, "unk");
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    ASSERT_TRUE(frame->IsCommandEnabled(ID_MAKE_PROJECT));
    CreateProject(frame, {TypeNames(), Click(wxID_FORWARD), Click(wxID_FORWARD), Click(wxID_FORWARD),
                          Click(wxID_FORWARD), Click(wxID_FORWARD)});
    const std::string qpz = ProjectFolder() + "Proj.qpz";
    ASSERT_TRUE(wxFileExists(qpz));
    // Every resource is in the project folder unchanged; the job became the
    // project's submission file.
    for (const char* name : {"badge.seg", "logo.eps", "photo.jpg", "sample.frm"})
        EXPECT_EQ(zorptest::ReadFile(files.Join(name)), zorptest::ReadFile(ProjectFolder() + name)) << name;
    const std::string submission = zorptest::ReadFile(ProjectFolder() + "hello.zorp");
    EXPECT_EQ(submission.rfind("%!", 0), 0u);
    EXPECT_NE(submission.find("\nQMF\n[(Fold) (Proj)] SETPROJECT\r\n"), std::string::npos);
    EXPECT_NE(submission.find("%%EOF"), std::string::npos);
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(nullptr, project);
    ASSERT_GE(project->GetElementCount(), 5u);
    EXPECT_EQ(project->ItemElement(0).GetName(), "hello.zorp");
    EXPECT_EQ(project->ItemElement(0).GetSubmissionOrder(), 0);
    // The main window opened the new project.
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    EXPECT_TRUE(frame->GetTitle().Contains("Proj")) << frame->GetTitle();
    // ... and its preview shows the job's text on white.
    wxWindow* preview = frame->GetPreview();
    ASSERT_NE(nullptr, preview);
    wxImage shot;
    long dark = 0;
    IdleUntil(
        [&] {
            shot = CaptureClientArea(preview);
            dark = 0;
            for (int y = 0; shot.IsOk() && y < shot.GetHeight(); ++y)
                for (int x = 0; x < shot.GetWidth(); ++x)
                    dark += shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 150 ? 1 : 0;
            return !shot.IsOk() || dark > 20;
        },
        60);
    if (!shot.IsOk()) GTEST_SKIP() << "no screen read-back";
    EXPECT_GT(dark, 20);
}

TEST_F(CreateProjectTest, CancelOnTheThirdPageWritesNoProject) {
    ASSERT_TRUE(StartWithLibrary());
    Frame* frame = app->GetFrame();
    frame->OpenJob(CopySampleJob(), "unk");
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    const wxString title = frame->GetTitle();
    CreateProject(frame, {TypeNames(), Click(wxID_FORWARD), Click(wxID_FORWARD), [](wxDialog* wizard) {
                              zorptest::ModalAnswerer::Get().Expect(wxID_YES);  // really cancel
                              zorptest::ClickButton(wizard, wxID_CANCEL);
                          }});
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().back().title, "Cancel Wizard");
    EXPECT_FALSE(wxFileExists(ProjectFolder() + "Proj.qpz"));
    EXPECT_EQ(title, frame->GetTitle());
}

// File New asks the wizard; a cancelled wizard makes nothing and the window
// stays as it was.
TEST_F(ProjectCommandsFrameTest, FileNewOpensNothingWhileTheWizardMakesNothing) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, ZORPIDE().wizard);
    const wxString title = frame->GetTitle();
    zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
    Command(frame, ID_NEW);
    EXPECT_EQ(title, frame->GetTitle());
    EXPECT_FALSE(frame->IsJobLoaded());
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
}
