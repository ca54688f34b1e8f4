// The zorpide application started in-process: the start-up checks of the
// installation and a job given on the command line, opened by the idle poller.
#include "AppFixture.h"
#include "app/App.h"
#include "tools/AutoInsert.h"
#include "frame/FillPanel.h"
#include "frame/Frame.h"
#include "IDEServices.h"
#include "ipc/ZORPRenderClient.h"
#include "ModalAnswerer.h"
#include "notebook/ResourceNotebook.h"
#include "project/ProjectConversion.h"
#include "ProcessUtil.h"
#include "TestUtil.h"
#include "TraceSinks.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"
#include "PreviewLogic.h"
#include "ViewStatus.h"
#include "ZORPCanvas.h"
#include "ZORPViewImpl.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/laywin.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <chrono>
#include <cstdlib>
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

namespace {

// The start-up job's trace (TraceOfStartupJob) holds one start of the
// interpreter; made before the job layer (early) or by it.
void ExpectOneStartOfTheInterpreter(const std::string& text, bool early) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(2, ZORPIDE().jobLayer->GetPageCount()) << ZORPIDE().jobLayer->GetErrorText();
    EXPECT_EQ(1, ZORPIDE().jobLayer->GetPageToShow());
    const std::string startLine = "> WKI (512): ZORPServiceInterface::Start()";
    const size_t start = text.find(startLine);
    ASSERT_NE(std::string::npos, start) << text.substr(0, 3000);
    EXPECT_EQ(std::string::npos, text.find(startLine, start + 1)) << "one start";
    const size_t layerMade = text.find("ZORPJobAbstractionLayer::AttachObservers()");
    ASSERT_NE(std::string::npos, layerMade);
    if (early) {
        EXPECT_LT(start, layerMade);
        EXPECT_NE(std::string::npos, text.find("ZORPJobAbstractionLayer::StartUnderway()", layerMade));
    } else {
        EXPECT_GT(start, layerMade);
        EXPECT_NE(std::string::npos, text.find("> IDE (512): ZORPJobAbstractionLayer::Start()", layerMade));
    }
}

}  // namespace

// The interpreter's start (a while in its host) begins before the main
// window is made, reporting to the trace channels as before, and is the one
// the job layer waits for: the start-up job runs without a second start.
TEST_F(AppTest, TheInterpretersStartBeginsBeforeTheWindowIsMade) {
    ExpectOneStartOfTheInterpreter(TraceOfStartupJob(), true);
}

// An interpreter in this process starts with the job layer, as before: it
// would hold the window back, and its notices need the layer's observers.
TEST_F(AppTest, AnInterpreterInProcessStartsWithTheJobLayer) {
    ASSERT_TRUE(root.SetValue("interpreter_in_process", "1"));
    ExpectOneStartOfTheInterpreter(TraceOfStartupJob(), false);
}

// The start-up job is shown without the render program: it starts when
// something first asks for a rendering (the IDE's own client here; had any
// other client started it, this one would have taken that start over and
// name no process), and serves that request.
TEST_F(AppTest, TheRenderProgramStartsOnItsFirstUse) {
    ASSERT_TRUE(Start({CopySampleJob()}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded(); }));
    EXPECT_EQ(2, ZORPIDE().jobLayer->GetPageCount());
    ZORPRenderClient* client = ZORPIDE().renderClient;
    ASSERT_NE(nullptr, client);
    EXPECT_EQ(0u, client->GetProcessId());
    if (!wxFileName::IsFileExecutable(zorptest::ProgramFolder() + "/zorprend"))
        GTEST_SKIP() << "zorprend is not built";
    ZORPRenderClient::SetConnectAttempts(300, 100);  // a sanitized program comes up slowly
    wxString program = "{DOT3 SETUNIT PORT ORITL \n0 0 125 125 BLUE DRAWB\n} FSHOW\n";
    std::unique_ptr<wxBitmap> bmp(client->RenderToBitmap(program, 30, 30));
    EXPECT_NE(0u, client->GetProcessId());
    ASSERT_TRUE(bmp && bmp->IsOk());
    EXPECT_EQ(255, bmp->ConvertToImage().GetBlue(10, 10));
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

namespace {

// What the preview showed of its bars.
struct PreviewBars {
    bool made = false;
    size_t tools = 0;
    bool portrait = false, fitActual = false, canvasShown = false;
    int fitMode = -1, fitRequest = -1;
    int canvasTop = -1, toolbarHeight = -1;
};

PreviewBars ReadPreviewBars(ZORPViewImpl* view) {
    PreviewBars bars;
    wxToolBar* tb = view->GetToolBar();
    bars.made = tb && view->GetStatusBar();
    if (!bars.made) return bars;
    bars.tools = tb->GetToolsCount();
    bars.portrait = tb->GetToolState(zorpview::ID_TOOL_PORTRAIT);
    bars.fitActual = tb->GetToolState(zorpview::ID_TOOL_FIT_ACTUAL);
    bars.fitMode = view->GetFitMode();
    bars.fitRequest = view->NotifyGetFitModeRequest();
    bars.canvasShown = view->GetCanvas()->IsShown();
    bars.canvasTop = view->GetCanvas()->GetPosition().y;
    bars.toolbarHeight = view->GetToolBarHeight();
    return bars;
}

void ExpectPreviewBarsAsBuilt(const PreviewBars& bars) {
    ASSERT_TRUE(bars.made);
    EXPECT_EQ(16u, bars.tools);
    EXPECT_TRUE(bars.portrait);
    EXPECT_TRUE(bars.fitActual);
    EXPECT_EQ(zorpview::FIT_ACTUAL, bars.fitMode);
    EXPECT_EQ(zorpview::FIT_ACTUAL, bars.fitRequest);
    EXPECT_TRUE(bars.canvasShown);
    EXPECT_EQ(bars.toolbarHeight + 1, bars.canvasTop);
}

// The preview's bars as the job's first run starts and as its first page comes.
class PreviewBarsAtFirstRun : public WKIObserver {
public:
    explicit PreviewBarsAtFirstRun(ZORPViewImpl* view) : m_view(view) {}
    void NotifyWKIBusy() override {
        if (!busySeen) atBusy = ReadPreviewBars(m_view);
        busySeen = true;
    }
    void NotifyWKIBitmapReady(wxBitmap*) override {
        if (!pageSeen) atPage = ReadPreviewBars(m_view);
        pageSeen = true;
    }
    bool busySeen = false, pageSeen = false;
    PreviewBars atBusy, atPage;

private:
    ZORPViewImpl* m_view;
};

}  // namespace

// The preview's toolbar, status bar and canvas wait for the start-up job's
// text (the pane stays blank meanwhile) and are there, as they are built at once,
// before the job's first run.
TEST_F(AppTest, ThePreviewsBarsComeAfterTheStartupJobsText) {
    ASSERT_TRUE(Start({CopySampleJob()}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(nullptr, frame);
    auto* view = dynamic_cast<ZORPViewImpl*>(frame->GetPreview());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(nullptr, view->GetToolBar());
    EXPECT_EQ(nullptr, view->GetStatusBar());
    EXPECT_EQ(nullptr, view->GetCanvas());
    // Commands that reach the preview before then keep working.
    view->DoToolBarUpdates();
    view->NotifySystemBusy();
    view->NotifySystemIdle();
    EXPECT_EQ(zorpview::FIT_ACTUAL, view->NotifyGetFitModeRequest());

    ZORPServiceInterface* service = ZORPIDE().jobLayer->GetServiceInterface();
    ASSERT_NE(nullptr, service);
    PreviewBarsAtFirstRun observer(view);
    service->RegisterObserver(&observer);
    frame->AllowPendingOpen();
    const bool paged = IdleUntil([&] { return observer.pageSeen; });
    service->UnregisterObserver(&observer);
    ASSERT_TRUE(paged);
    ASSERT_TRUE(observer.busySeen);
    ExpectPreviewBarsAsBuilt(observer.atBusy);
    ExpectPreviewBarsAsBuilt(observer.atPage);
    EXPECT_TRUE(frame->IsJobLoaded());
}

// Without a start-up job, or with one that is refused before any text is
// shown, the bars are there once start-up has settled.
TEST_F(AppTest, ThePreviewsBarsAreMadeWithoutAStartupJobOrWhenItIsRefused) {
    const std::string foreign = files.Join("other.qpz");
    ASSERT_TRUE(zorptest::WriteFile(foreign,
                                    "<?xml version='1.0'?>\n<QPZ Version='1.0'>\n<INFORMATION>\n"
                                    " <PROJECT_TYPE>PCL</PROJECT_TYPE>\n <FOLDER_NAME>F</FOLDER_NAME>\n"
                                    " <PROJECT_NAME>P</PROJECT_NAME>\n</INFORMATION>\n<RESOURCES>\n</RESOURCES>\n"
                                    "</QPZ>\n"));
    const std::vector<std::vector<std::string>> starts = {{}, {foreign}};
    for (const auto& args : starts) {
        SCOPED_TRACE(args.empty() ? std::string("no job") : args[0]);
        auto& answerer = zorptest::ModalAnswerer::Get();
        answerer.Reset();
        if (!args.empty()) answerer.Expect(wxID_OK);
        ASSERT_TRUE(Start(args));
        Frame* frame = app->GetFrame();
        ASSERT_NE(nullptr, frame);
        auto* view = dynamic_cast<ZORPViewImpl*>(frame->GetPreview());
        ASSERT_NE(nullptr, view);
        frame->AllowPendingOpen();
        ASSERT_TRUE(IdleUntil([&] { return !frame->HasPendingOpen() && view->GetToolBar(); }, 30));
        ExpectPreviewBarsAsBuilt(ReadPreviewBars(view));
        EXPECT_FALSE(frame->IsJobLoaded());
        if (!args.empty()) {
            ASSERT_EQ(1u, answerer.Seen().size());
            EXPECT_EQ("Unsupported Moro Project Type", answerer.Seen()[0].title);
        }
        frame->Destroy();
        IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20);
        Delete();
        ZORPIDE() = ZORPIDEState();
    }
}

TEST_F(AppTest, TheConvertersWindowIsMadeOnItsFirstUse) {
    const auto converterWindows = [] {
        int n = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetLabel() == "Tidewake ZORP Resource Converter") ++n;
        return n;
    };
    ASSERT_TRUE(Launch({}));
    ASSERT_TRUE(WaitForStartup());
    ASSERT_TRUE(IdleUntil([] { return ZORPIDE().converter != nullptr; }, 10));
    const ProjectConversion& conversion = GetProjectConversion();
    ASSERT_TRUE(conversion.canConvert && conversion.logPath);
    // A conversion program is there: no warning, and no window yet.
    EXPECT_TRUE(conversion.canConvert());
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
    EXPECT_EQ(0, converterWindows());
    // Made in the installation folder, its log there, wherever the working
    // folder has moved since.
    ASSERT_TRUE(wxSetWorkingDirectory(root.TempFolder()));
    EXPECT_EQ(conversion.logPath(), wxString::FromUTF8(root.Path() + "/converter.log"));
    EXPECT_EQ(1, converterWindows());
    EXPECT_EQ(wxString::FromUTF8(root.TempFolder()), wxGetCwd());
    EXPECT_TRUE(conversion.canConvert());
    EXPECT_TRUE(zorptest::ModalAnswerer::Get().Seen().empty());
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

// GDK's OpenGL probe is left out of the toolkit's start only: programs the IDE
// starts see the environment the user had, and a user's own setting stands.
TEST_F(AppTest, TheToolkitsGlSettingIsTheUsersAfterStartUp) {
    for (const char* user : {static_cast<const char*>(nullptr), "always"}) {
        if (user)
            setenv("GDK_GL", user, 1);
        else
            unsetenv("GDK_GL");
        wxAppConsole* previous = wxApp::GetInstance();
        app = new App;
        wxApp::SetInstance(previous);
        EXPECT_STREQ(user ? user : "disable", std::getenv("GDK_GL"));  // what the toolkit's start reads
        Delete();
        unsetenv("GDK_GL");
        if (user) setenv("GDK_GL", user, 1);
        ASSERT_TRUE(Start({}));
        const char* after = std::getenv("GDK_GL");
        EXPECT_STREQ(user, after) << (user ? user : "unset");
        TearDown();
    }
    unsetenv("GDK_GL");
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
