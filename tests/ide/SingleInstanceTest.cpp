// One instance per user: later starts hand their file to the first one over
// the user's private channel, or just end.
#include "AppFixture.h"
#include "PreviewTestUtil.h"
#include "app/SingleInstance.h"
#include "ipc/ZORPIpc.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/dialog.h>
#include <wx/snglinst.h>

#include <spawn.h>
#include <sys/wait.h>

#include <future>

namespace {

class SingleInstanceTest : public AppTest {
protected:
    // Runs zorpide with the arguments (in the folder, when given) while this
    // instance serves; its exit code.
    int RunSecond(const std::vector<std::string>& args, const std::string& folder = std::string()) {
        const pid_t pid = SpawnSecond(args, folder);
        if (pid <= 0) return -1;
        int status = -1;
        const bool ended = IdleUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60);
        if (!ended) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    }
    // Starts zorpide with the arguments; its process id (0 on failure).
    pid_t SpawnSecond(const std::vector<std::string>& args, const std::string& folder = std::string()) {
        std::vector<const char*> argv = {ZORPIDE_PROGRAM};
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        // A process group of its own: a test that kills it kills the programs
        // it started too (the render program would otherwise keep the test's
        // output open until its idle time ends).
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        // Not wxExecute: the toolkit reaps the children it starts, racing the
        // wait below for the exit code.
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, ZORPIDE_PROGRAM, &actions, &attributes, const_cast<char**>(argv.data()), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0 ? pid : 0;
    }
};

}  // namespace

TEST_F(SingleInstanceTest, LaterStartsHandTheirFileToTheFirst) {
    ActiveLoop loop;
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    const std::string job = files.Join("handed.zorp");
    zorptest::WriteFile(job, "%!\n10 10 MOVETO (x) SHL\n");

    // Busy: the path is dropped.
    IDEApp().SetBusy(true, "test");
    EXPECT_EQ(0, RunSecond({job}));
    IDEApp().SetBusy(false, "test");
    EXPECT_EQ("Tidewake Moro Designer", frame->GetTitle());

    // Without a path the second start only ends.
    EXPECT_EQ(0, RunSecond({}));
    EXPECT_FALSE(frame->IsJobLoaded());

    EXPECT_EQ(0, RunSecond({job}));
    EXPECT_EQ(wxString("Tidewake Moro Designer - [" + job + "]"), frame->GetTitle());
}

// The service's handler as the IPC layer calls it.
class HandOverConnection : public IDEServiceConnection {
public:
    using IDEServiceConnection::IDEServiceConnection;
    using IDEServiceConnection::OnExecute;
};

TEST_F(SingleInstanceTest, APathHandedOverWhileTheWindowIsBuiltWaitsForIt) {
    const std::string job = files.Join("early.zorp");
    zorptest::WriteFile(job, "%!\n10 10 MOVETO (x) SHL\n");
    ASSERT_TRUE(Launch({}));
    ASSERT_FALSE(app->IsStartupComplete());
    HandOverConnection connection;
    EXPECT_TRUE(connection.OnExecute("AssocSupport", job));
    ASSERT_TRUE(WaitForStartup());
    Frame* frame = app->GetFrame();
    EXPECT_TRUE(frame->HasPendingOpen());
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }));
    EXPECT_EQ(wxString("Tidewake Moro Designer - [" + job + "]"), frame->GetTitle());
}

TEST_F(SingleInstanceTest, OtherTopicsAreRefused) {
    ActiveLoop loop;
    ASSERT_TRUE(Start({}));
    // A client never shares the server's thread.
    auto connect = [](const char* topic) {
        return std::async(std::launch::async, [topic] {
            ZORPIpcClient client;
            client.SetTimeout(5000);
            return client.Connect(ZORPIDEServiceName, topic) != nullptr;
        });
    };
    for (const char* topic : {"STDIO", "assocsupport", "AssocSupport"}) {
        SCOPED_TRACE(topic);
        auto result = connect(topic);
        ASSERT_TRUE(IdleUntil([&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 20));
        EXPECT_EQ(std::string(topic) == "AssocSupport", result.get());
    }
}

// The first instance works in its own folder and may hold unsaved work: a
// later start's relative path is its own, a missing file is reported and the
// unsaved-changes question comes first.
TEST_F(SingleInstanceTest, HandedPathsAreResolvedCheckedAndAskAboutUnsavedWork) {
    ActiveLoop loop;
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    const std::string first = files.Join("first.zorp"), second = files.Join("second.zorp");
    zorptest::WriteFile(first, "%!\n10 10 MOVETO (one) SHL\n");
    zorptest::WriteFile(second, "%!\n10 10 MOVETO (two) SHL\n");
    frame->OpenJob(first, "unk");
    ASSERT_TRUE(frame->IsJobLoaded());
    const wxString firstTitle = frame->GetTitle();
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();

    answers.Expect(wxID_OK);
    EXPECT_EQ(0, RunSecond({files.Join("missing.zorp")}));
    ASSERT_EQ(1u, answers.Seen().size());
    EXPECT_EQ("Could Not Open File", answers.Seen()[0].title);
    EXPECT_EQ(wxString("The file '" + files.Join("missing.zorp") + "' was not found"), answers.Seen()[0].message);
    EXPECT_EQ(firstTitle, frame->GetTitle());

    ASSERT_NE(nullptr, ZORPIDE().mainResource);
    ZORPIDE().mainResource->m_modified = true;
    answers.Expect(wxID_CANCEL);
    EXPECT_EQ(0, RunSecond({"second.zorp"}, files.Path()));
    ASSERT_EQ(2u, answers.Seen().size());
    EXPECT_EQ("Changes Detected", answers.Seen()[1].title);
    EXPECT_EQ(firstTitle, frame->GetTitle());

    answers.Expect(wxID_NO);
    EXPECT_EQ(0, RunSecond({"second.zorp"}, files.Path()));
    EXPECT_EQ(wxString("Tidewake Moro Designer - [" + second + "]"), frame->GetTitle());
    EXPECT_EQ(0u, answers.Pending());
}

// A path handed over while the job's find dialog is open waits for it to
// close: opened at once, the job's text control went from under the dialog,
// whose next search used it.
TEST_F(SingleInstanceTest, APathHandedOverDuringAModalDialogOpensWhenItCloses) {
    ActiveLoop loop;
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    frame->AllowPendingOpen();
    const std::string first = files.Join("first.zorp"), second = files.Join("second.zorp");
    zorptest::WriteFile(first, "%!\n10 10 MOVETO (one) SHL\n");
    zorptest::WriteFile(second, "%!\n10 10 MOVETO (two) SHL\n");
    frame->OpenJob(first, "unk");
    ASSERT_TRUE(frame->IsJobLoaded());
    const wxString firstTitle = frame->GetTitle();
    ASSERT_NE(nullptr, ZORPIDE().mainResource);
    ZORPTextCtrl* text = ZORPIDE().mainResource->GetTextCtrl();
    ASSERT_NE(nullptr, text);
    IDEService service;
    HandOverConnection connection(&service);
    bool handed = false;
    zorptest::ModalAnswerer::Get().ExpectRunning({
        [&](wxDialog*) {
            EXPECT_TRUE(IsModalDialogShown());
            handed = connection.OnExecute("AssocSupport", second);
        },
        [&](wxDialog* dialog) {
            EXPECT_EQ(firstTitle, frame->GetTitle()) << "opened under the dialog";
            dialog->EndModal(wxID_CANCEL);
        },
    });
    text->PresentFindDialog();
    EXPECT_TRUE(handed);
    EXPECT_FALSE(IsModalDialogShown());
    EXPECT_TRUE(IdleUntil([&] { return frame->GetTitle() == wxString("Tidewake Moro Designer - [" + second + "]"); }));
    EXPECT_EQ(0u, zorptest::ModalAnswerer::Get().Pending());
}

// In the place of a first instance that is closing: it holds the instance
// lock but serves nobody; it counts who asked.
class ClosingInstance : public ZORPIpcServer {
public:
    int asked = 0;

protected:
    ZORPIpcConnection* OnAcceptConnection(const wxString&) override {
        ++asked;
        return nullptr;
    }
};

// A start while the first instance is still closing waits for it, then
// starts as the first instance itself.
TEST_F(SingleInstanceTest, ALaterStartWaitsForAClosingInstanceAndBecomesTheFirst) {
    ActiveLoop loop;
    auto lock = std::make_unique<wxSingleInstanceChecker>(ZORPIDEInstanceName);
    ASSERT_FALSE(lock->IsAnotherRunning());
    auto closing = std::make_unique<ClosingInstance>();
    ASSERT_TRUE(closing->Create(ZORPIDEServiceName));
    const std::string job = files.Join("handed.zorp");
    zorptest::WriteFile(job, "%!\n10 10 MOVETO (x) SHL\n");
    const pid_t second = SpawnSecond({job});
    ASSERT_GT(second, 0);
    // It found the lock held and asked the closing instance: now that goes.
    const bool asked = IdleUntil([&] { return closing->asked > 0; }, 30);
    closing.reset();
    lock.reset();
    bool serving = false;
    if (asked) {
        serving = IdleUntil(
            [&] {
                ZORPIpcClient client;
                client.SetTimeout(2000);
                return client.Connect(ZORPIDEServiceName, "AssocSupport") != nullptr ||
                       waitpid(second, nullptr, WNOHANG) == second;
            },
            30);
        ZORPIpcClient client;
        serving = serving && client.Connect(ZORPIDEServiceName, "AssocSupport") != nullptr;
    }
    kill(-second, SIGKILL);
    waitpid(second, nullptr, 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(serving);
}

TEST_F(SingleInstanceTest, WithoutAFirstInstanceTheHandOverSaysSo) {
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.Expect(wxID_OK);
    HandOverToFirstInstance("job.zorp");
    ASSERT_EQ(1u, answers.Seen().size());
    EXPECT_EQ("DDE Client Error", answers.Seen()[0].title);
    EXPECT_EQ("Failed to make connection to initial instance.", answers.Seen()[0].message);
}

// What a later start hands over is bounded: a path longer than any file's is
// refused without a box, and a long missing path is shown shortened.
TEST_F(SingleInstanceTest, HandedPathsAreBoundedAndShownShortened) {
    ActiveLoop loop;
    ASSERT_TRUE(Start({}));
    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    auto send = [](const std::string& path) {
        return std::async(std::launch::async, [path] {
            ZORPIpcClient client;
            client.SetTimeout(20000);
            ZORPIpcConnection* c = client.Connect(ZORPIDEServiceName, "AssocSupport");
            return c && c->Execute(path);
        });
    };
    auto wait = [](std::future<bool>& result) {
        EXPECT_TRUE(IdleUntil([&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }, 30));
        return result.get();
    };
    auto huge = send("/" + std::string(1 << 20, 'a'));
    EXPECT_FALSE(wait(huge));
    EXPECT_TRUE(answers.Seen().empty());

    answers.Expect(wxID_OK);
    const std::string missing = "/" + std::string(2000, 'b') + "/missing.zorp";
    auto longPath = send(missing);
    EXPECT_FALSE(wait(longPath));
    ASSERT_EQ(1u, answers.Seen().size());
    const wxString shown = answers.Seen()[0].message;
    EXPECT_LT(shown.length(), 400u);
    EXPECT_TRUE(shown.Contains("missing.zorp' was not found")) << shown;
}
