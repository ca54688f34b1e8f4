// The project commands as the running main window carries them out.
#include "AppFixture.h"
#include "ShellIds.h"
#include "ZORPProject.h"

#include <wx/config.h>
#include <wx/filedlg.h>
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

// Only the wizard can finish a project made from the job; without one Create
// Project leaves the project object as it was and asks nothing.
TEST_F(ProjectCommandsFrameTest, CreateProjectWithoutAWizardLeavesTheProjectAlone) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(CopySampleJob(), "unk");
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    ASSERT_TRUE(frame->IsCommandEnabled(ID_MAKE_PROJECT));
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(nullptr, project);
    const wxString title = frame->GetTitle();
    Command(frame, ID_MAKE_PROJECT);
    EXPECT_EQ(0u, project->GetElementCount());
    EXPECT_FALSE(project->HasChanged());
    EXPECT_EQ(title, frame->GetTitle());
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
}
