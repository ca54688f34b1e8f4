// The zorpide application started in-process: the start-up checks of the
// installation and a job given on the command line, opened by the idle poller.
#include "AppFixture.h"
#include "App.h"
#include "AutoInsert.h"
#include "FillPanel.h"
#include "Frame.h"
#include "ModalAnswerer.h"
#include "ResourceNotebook.h"
#include "TestUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ZORPTextCtrl.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/laywin.h>
#include <wx/menu.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>


TEST_F(AppTest, OpensTheSampleJobGivenOnTheCommandLine) {
    // A fresh installation without the interpreter's work folders.
    ASSERT_TRUE(wxFileName::Rmdir(root.TempFolder()));
    ASSERT_TRUE(wxFileName::Rmdir(root.InstFolder()));
    const std::string job = CopySampleJob();

    ASSERT_TRUE(Start({job}));
    EXPECT_TRUE(wxDirExists(root.TempFolder()));
    EXPECT_TRUE(wxDirExists(root.InstFolder()));
    EXPECT_EQ(wxString(root.Path()), wxGetCwd());
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("Tidewake Moro Designer", frame->GetTitle());
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(5u, bar->GetMenuCount());
    EXPECT_EQ(wxNOT_FOUND, bar->FindMenu("Language"));

    // The job waits for the main loop, then the idle poller opens it.
    EXPECT_TRUE(frame->HasPendingOpen());
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }));
    EXPECT_EQ(wxString("Tidewake Moro Designer - [" + job + "]"), frame->GetTitle());
    ResourceNotebook* notebook = frame->GetNotebook();
    EXPECT_FALSE(notebook->HasPageNamed("hello.zorp"));
    ZORPResource* main = ZORPIDE().mainResource;
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->GetTextCtrl());
    EXPECT_NE(wxNOT_FOUND, main->GetTextCtrl()->GetValue(false, false).Find("Hello from ZORP: page one"));
    EXPECT_EQ(static_cast<wxWindow*>(frame->GetSourcePane()), main->GetWindow()->GetParent());
    EXPECT_EQ(static_cast<wxWindow*>(frame->GetPane(101)), frame->GetSourcePane()->GetParent());
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    EXPECT_EQ(2, layer->GetPageCount()) << layer->GetErrorText();
    EXPECT_EQ(1, layer->GetPageToShow());
    EXPECT_FALSE(frame->IsErrorRecoveryInProgress());
}

// The main window is on screen before its contents are built; only its job
// layer comes with it (the interpreter starts meanwhile). The job waits for
// the rest. A window closed while still empty ends cleanly.
TEST_F(AppTest, TheWindowShowsBeforeItIsBuilt) {
    const std::string job = CopySampleJob();
    ASSERT_TRUE(Launch({job}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(frame->HasContents());
    EXPECT_EQ(nullptr, frame->GetMenuBar());
    EXPECT_EQ(nullptr, frame->GetPreviewWindow());
    ASSERT_NE(nullptr, ZORPIDE().jobLayer);
    EXPECT_TRUE(ZORPIDE().jobLayer->GetJobResources().empty());
    frame->AllowPendingOpen();  // as the main loop does before it builds
    ASSERT_TRUE(WaitForStartup());
    EXPECT_TRUE(frame->HasContents());
    ASSERT_NE(nullptr, frame->GetMenuBar());
    EXPECT_EQ(5u, frame->GetMenuBar()->GetMenuCount());
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }));
    EXPECT_EQ(wxString("Tidewake Moro Designer - [" + job + "]"), frame->GetTitle());
}

TEST_F(AppTest, AWindowClosedWhileEmptyEndsCleanly) {
    ASSERT_TRUE(Launch({CopySampleJob()}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->Close());
    ASSERT_TRUE(IdleUntil([&] { return app->GetFrame() == nullptr; }, 20));
    // Past any paint and the fall-back timer: its contents are never built.
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        IdleUntil([&] { return std::chrono::steady_clock::now() > end; });
    }
    EXPECT_FALSE(app->IsStartupComplete());
    EXPECT_EQ(nullptr, ZORPIDE().frame);
}

// The start-up moves into the interpreter root; a relative job argument still
// names the file in the folder the user started from.
TEST_F(AppTest, ARelativeJobArgumentIsTakenFromTheStartFolder) {
    const std::string job = CopySampleJob();
    ASSERT_TRUE(wxSetWorkingDirectory(files.Path()));
    ASSERT_TRUE(Start({"hello.zorp"}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }));
    EXPECT_EQ(wxString("Tidewake Moro Designer - [" + job + "]"), frame->GetTitle());
}

TEST_F(AppTest, ShowsTheJobsResourcesInTheirOwnPages) {
    zorptest::WriteFile(files.Join("a.frm"), "5 5 MOVETO (form) SHL\n");
    std::string job = files.Join("job.ps");
    zorptest::WriteFile(job, "%!\nQMF\n[(%os%" + files.Path() + "/)] SETFPATH\n"
                             "/USEFORM { (frm) WKIfindres { run } if } bind def\n"
                             "POINT SETUNIT ORITL PORT\n100 200 MOVETO (page one) SHL\n(a.frm) USEFORM\nPAGEBRK\n");
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    EXPECT_FALSE(frame->HasPendingOpen());
    frame->OpenJob(job, "unk");
    ResourceNotebook* notebook = frame->GetNotebook();
    ASSERT_EQ(1u, notebook->GetPageCount());
    EXPECT_EQ("a.frm", notebook->GetTitle(0));
    ZORPResource* form = ZORPIDE().jobLayer->GetResourceFromPath("a.frm");
    ASSERT_NE(nullptr, form);
    ASSERT_NE(nullptr, form->GetWindow());
    EXPECT_EQ(notebook->GetPage(0), form->GetWindow()->GetParent());
    EXPECT_NE(wxNOT_FOUND, form->GetTextCtrl()->GetValue(false, false).Find("(form) SHL"));

    // Closing the job takes the resource pages away and empties the source pane.
    wxCommandEvent close(wxEVT_MENU, 540);
    frame->ProcessWindowEvent(close);
    EXPECT_EQ(0u, notebook->GetPageCount());
    EXPECT_TRUE(frame->GetSourcePane()->GetChildren().empty());
    EXPECT_EQ("Tidewake Moro Designer", frame->GetTitle());
    EXPECT_FALSE(frame->IsJobLoaded());
}

// Each broken installation stops start-up with its message and no window.
TEST_F(AppTest, BrokenInstallationsStopStartUp) {
    struct Case {
        const char* name;
        std::function<void(const zorptest::InterpreterRoot&)> breakIt;
        std::function<std::string(const zorptest::InterpreterRoot&)> message;
    };
    const std::string reinstall = ".\n\nPlease re-install the Tidewake Moro Designer application.";
    const Case cases[] = {
        // (the data folder is taken away below)
        {"no data folder", [](const auto&) {},
         [](const auto&) {
             return std::string("No folder for your settings was found: HOME and XDG_DATA_HOME name no absolute "
                                "folder.\n\nSettings can neither be read nor kept.");
         }},
        {"no vsdir", [](const auto& r) { zorptest::WriteFile(r.IniPath(), "relver=7\n"); },
         [&](const auto&) { return "The root directory '' was not found" + reinstall; }},
        {"no service file", [](const auto& r) { wxRemoveFile(r.Path() + "/ZORP.WKI"); },
         [&](const auto& r) { return "The file '" + r.Path() + "/ZORP.WKI' was not found" + reinstall; }},
        {"placeholder in a comment",
         [](const auto& r) { zorptest::WriteFile(r.Path() + "/startup.ps", "% set tesk_drive here\n"); },
         [](const auto& r) {
             return "The file '" + r.Path() +
                    "/startup.ps' contains either\nthe literals 'tesk_drive' or 'tesk_dir_name'...\n\n"
                    "Did you remember to edit 'startup.ps' after pulling from CVS?";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zorptest::InterpreterRoot broken;
        c.breakIt(broken);
        auto& answerer = zorptest::ModalAnswerer::Get();
        answerer.Reset();
        answerer.Expect(wxID_OK);
        std::unique_ptr<zorptest::EnvOverride> home, data;
        if (std::string(c.name) == "no data folder") {
            home.reset(new zorptest::EnvOverride("HOME", "relative"));
            data.reset(new zorptest::EnvOverride("XDG_DATA_HOME", "relative"));
        }
        EXPECT_FALSE(Start({}));
        EXPECT_EQ(nullptr, app->GetFrame());
        ASSERT_EQ(1u, answerer.Seen().size());
        EXPECT_EQ("Initialization Failure", answerer.Seen()[0].title);
        EXPECT_EQ(wxString::FromUTF8(c.message(broken)), answerer.Seen()[0].message);
        Delete();
    }
}

TEST_F(AppTest, AutoInsertWritesAtTheAutoInsertionPoint) {
    std::string job = files.Join("job.ps");
    zorptest::WriteFile(job, "%!\nQMF\nPOINT SETUNIT ORITL PORT\n100 200 MOVETO (page one) SHL\nPAGEBRK\n");
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(job, "unk");
    ZORPResource* main = ZORPIDE().jobLayer->GetResourceFromPath("job.ps");
    ASSERT_NE(nullptr, main);
    ZORPTextCtrl* text = main->GetTextCtrl();
    const wxString before = text->GetValue(false, false);

    // A combo naming no resource inserts nothing.
    frame->GetResourceCombo()->Clear();
    frame->HandleAutoInsert(IDE_TOOLMODE_IBOX, 0, 0, 10, 10, 20, 20);
    EXPECT_EQ(before, text->GetValue(false, false));

    GenerateAutoInsert(main, IDE_TOOLMODE_IBOX, 0, 0, 10, 10, 20, 20);
    const wxString after = text->GetValue(false, false);
    EXPECT_NE(wxNOT_FOUND, after.Find(" DRAWB")) << after;
    const long inserted = static_cast<long>(after.length() - before.length());
    const long point = text->GetAutoInsertionPoint();
    ASSERT_GE(point, inserted);
    EXPECT_TRUE(after.Mid(point - inserted, inserted).EndsWith(" DRAWB\n")) << after;
}

// An edit of the form made as a command dialog makes it (the text replaced,
// then the page shown again) reaches the preview: the page is run again with
// the new box, also when the edit comes while the interpreter is busy.
TEST_F(AppTest, AnEditOfTheFormIsShownOnThePage) {
    const std::string job = CopySampleJob();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(job, "unk");
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ZORPResource* form = layer->GetResourceFromPath("sample.frm");
    ASSERT_NE(nullptr, form);
    ZORPServiceInterface* service = layer->GetServiceInterface();
    ASSERT_NE(nullptr, service);
    ASSERT_NE(wxNOT_FOUND, service->GetBackChannel().Find(" 540 720")) << service->GetBackChannel();

    auto edit = [&](const wxString& from, const wxString& to) {
        wxString text = form->GetTextCtrl()->GetValue(false, false);
        ASSERT_NE(wxNOT_FOUND, text.Find(from));
        text.Replace(from, to);
        form->GetTextCtrl()->SetValue(text, false);
        form->NotifyTextContentsChanged();
        layer->ReshowCurrentPage(form);
    };
    edit("36 36 540 720 FRAME DRAWB", "36 36 500 720 FRAME DRAWB");
    ASSERT_TRUE(IdleUntil([&] { return service->GetBackChannel().Find(" 500 720") != wxNOT_FOUND; }, 30))
        << service->GetBackChannel();

    // While busy the edit waits for the end of the busy time, then is shown.
    IDEApp().SetBusy(true, "test");
    edit("36 36 500 720 FRAME DRAWB", "36 36 480 720 FRAME DRAWB");
    EXPECT_TRUE(layer->IsReshowPending());
    IDEApp().SetBusy(false, "test");
    EXPECT_TRUE(IdleUntil([&] { return service->GetBackChannel().Find(" 480 720") != wxNOT_FOUND; }, 30))
        << service->GetBackChannel();
    EXPECT_FALSE(layer->IsReshowPending());
}
