// The zorpide application object started in-process in a scratch
// installation, and idle passes until a condition holds.
#pragma once

#include "app/App.h"
#include "frame/Frame.h"
#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "TraceSinks.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filename.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Idle passes until the condition holds; false after the time-out.
bool IdleUntil(const std::function<bool()>& done, int seconds = 45) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class AppTest : public testing::Test {
protected:
    void SetUp() override {
        ZORPIDE() = ZORPIDEState();
        zorptest::ModalAnswerer::Get().Reset();
    }
    void TearDown() override {
        if (app) {
            if (Frame* frame = app->GetFrame()) {
                frame->Destroy();
                IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20);
            }
            Delete();
        }
        ZORPIDE() = ZORPIDEState();
        wxSetWorkingDirectory(startFolder);
    }

    // The application object with the arguments, once its main window has been
    // built; the test program's own application stays the running one.
    bool Start(const std::vector<std::string>& args) {
        if (!Launch(args)) return false;
        return !app->GetFrame() || WaitForStartup();
    }
    // The main window shows first and is built once it has been painted:
    // passes with the toolkit's events (paints, timers) dispatched, as the main
    // loop would, until it is.
    bool WaitForStartup() {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        return IdleUntil([this] { return app->IsStartupComplete(); }, 20);
    }
    // Only the application's OnInit.
    bool Launch(const std::vector<std::string>& args) {
        wxAppConsole* previous = wxApp::GetInstance();
        app = new App;
        wxApp::SetInstance(previous);
        argv.assign(1, const_cast<char*>("zorpide"));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        app->argc = static_cast<int>(argv.size());
        app->argv.Init(app->argc, argv.data());
        return app->OnInit();
    }
    // The sample job with its resources beside it, where it finds them; its path.
    std::string CopySampleJob() {
        wxArrayString samples;
        EXPECT_GT(wxDir::GetAllFiles(ZORP_SAMPLES_DIR, &samples, wxEmptyString, wxDIR_FILES), 1u);
        for (const wxString& sample : samples)
            EXPECT_TRUE(zorptest::WriteFile(files.Join(wxFileName(sample).GetFullName().utf8_string()),
                                            zorptest::ReadFile(sample.utf8_string())));
        return files.Join("hello.zorp");
    }
    // Starts on the sample job and opens it; the main window once the job is
    // loaded, null when it is not.
    Frame* OpenSampleJob() {
        if (!Start({CopySampleJob()}) || !app->GetFrame()) return nullptr;
        Frame* frame = app->GetFrame();
        frame->AllowPendingOpen();
        return IdleUntil([&] { return frame->IsJobLoaded(); }, 60) ? frame : nullptr;
    }
    // Sends every channel's method lines to a trace file, starts on the sample
    // job and opens it; the trace's text once the job is loaded (empty when
    // it is not).
    std::string TraceOfStartupJob() {
        const std::string trace = files.Join("start.trc");
        EXPECT_TRUE(root.SetValue("tracelog_dest", "1," + trace));
        EXPECT_TRUE(root.SetValue("tracelog_state", "1:WKI,1,1023"));
        if (!Start({CopySampleJob()}) || !app->GetFrame()) return std::string();
        Frame* frame = app->GetFrame();
        frame->AllowPendingOpen();
        if (!IdleUntil([&] { return frame->IsJobLoaded(); })) return std::string();
        IDETraces().WaitForHeaders();
        return zorptest::ReadFile(trace);
    }
    void Delete() {
        wxAppConsole* previous = wxApp::GetInstance();
        delete app;
        app = nullptr;
        wxApp::SetInstance(previous);
    }

    wxString startFolder = wxGetCwd();
    zorptest::InterpreterRoot root;
    zorptest::TempDir files;
    App* app = nullptr;
    std::vector<char*> argv;
};

}  // namespace
