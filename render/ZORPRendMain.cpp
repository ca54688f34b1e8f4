// zorprend: the hidden render-service program. It registers the IPC service
// "ZORP Render Service", renders the ZORP snippets and files its clients send
// with its own interpreter service, and replies through the clipboard or the
// reply file. Command line: an optional first argument, the start text handed
// to the interpreter service unchanged.
//
// When its replies go through the clipboard ("use_clipboard") and there is a
// display, it is a GUI application with one hidden frame (the clipboard needs
// one); otherwise it runs as a console program, without the toolkit, and
// replies by file.
//
// The interpreter starts with the first request that runs a job and ends after
// "render_interpreter_idle_seconds" without one; the program itself ends after
// "render_idle_exit_seconds" without a client.
#include <wx/app.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ui/ToolkitGlProbe.h"
#include "images/ZORPImages.h"
#include "ZORPRendConfig.h"
#include "ZORPRendLimits.h"
#include "ZORPRenderEngine.h"
#include "ZORPRenderService.h"
#include "WKIGhostscript.h"
#include "ZORPServiceInterface.h"

namespace {

// The program's state from start to close.
class RenderProgram {
public:
    // startText: the first argument, when hasStartText; handed to the
    // interpreter service unchanged (empty: no start file of its own).
    bool Init(const wxString& startText, bool hasStartText, bool gui);
    // Ends the program: the interpreter, the service and the frame go.
    void Close();

private:
    bool Restart();
    void StartIdleExit();
    void StartInterpreterIdleEnd();
    static wxString ProgramPath(const wxString& vsdir);

    wxString m_startText;
    bool m_hasStartText = false;
    std::unique_ptr<wxConfigBase> m_config;
    ZORPServiceInterface* m_service = nullptr;
    std::unique_ptr<ZORPRenderEngine> m_engine;
    std::unique_ptr<ZORPRenderService> m_server;
    wxFrame* m_frame = nullptr;
    bool m_closing = false;
    // Ends the program once no client has been connected for the idle time.
    std::unique_ptr<wxTimer> m_idleTimer;
    std::chrono::steady_clock::time_point m_lastClient;
    // Ends the interpreter once no request has used it for its idle time.
    std::unique_ptr<wxTimer> m_interpreterTimer;
};

bool RenderProgram::Init(const wxString& startText, bool hasStartText, bool gui) {
    m_startText = startText;
    m_hasStartText = hasStartText;
    if (gui) {
        m_frame = new wxFrame(nullptr, wxID_ANY, "ZORP Render Service", wxDefaultPosition, wxSize(0, 0));
        m_frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
        if (ZORPHasImage("app_icon")) {
            wxIcon icon;
            icon.CopyFromBitmap(ZORPGetBitmap("app_icon"));
            m_frame->SetIcon(icon);
        }
    }
    m_config.reset(ZORPRendOpenConfig());
    // The service's interpreter starts with the first request that needs it.
    m_service = ZORPServiceInterfaceFactory::Create(nullptr, nullptr, m_config.get(), m_startText, true, false);
    if (!m_service) wxLogWarning("zorprend: the interpreter service could not be created; every render fails.");

    const wxString vsdir = ZORPRendReadKey(m_config.get(), "vsdir");
    m_engine.reset(new ZORPRenderEngine(m_service, vsdir, ZORPRendUsesClipboard(m_config.get())));
    // From each start of the interpreter on, a job that allocates without end
    // gets a memory error: the limit counts from what the started interpreter holds.
    const long megs =
        ZORPRendReadNumber(m_config.get(), "render_memory_limit_megs", ZORPRendDefaultMemoryLimitMegs);
    m_engine->SetStartHandler([megs] {
        if (!ZORPRendLimitAddressSpace(megs)) wxLogWarning("zorprend: the memory limit could not be set.");
    });
    m_engine->SetExitHandler([this] { wxAppConsole::GetInstance()->CallAfter([this] { Close(); }); });
    m_engine->SetRestartHandler([this] { return Restart(); });

    m_server.reset(new ZORPRenderService(m_engine.get()));
    m_engine->GetObserver().SetTickHandler([this] {
        if (m_server) m_server->Tick();
    });
    // A restarted instance comes up while its predecessor is still closing:
    // wait a little for the name to become free.
    bool registered = false;
    for (int i = 0; i < 50 && !(registered = m_server->Create(ZORPRenderServiceName)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!registered) {
        wxLogError("zorprend: the service \"%s\" could not be registered (another instance runs?).",
                   ZORPRenderServiceName);
        Close();
        return false;
    }
    StartIdleExit();
    StartInterpreterIdleEnd();
    return true;
}

void RenderProgram::StartInterpreterIdleEnd() {
    const long seconds = ZORPRendReadSeconds(m_config.get(), "render_interpreter_idle_seconds",
                                             ZORPRendDefaultInterpreterIdleSeconds);
    m_engine->SetInterpreterIdleTime(std::chrono::seconds(std::max(0L, seconds)));
    if (seconds <= 0) return;  // it stays once started
    m_interpreterTimer.reset(new wxTimer);
    m_interpreterTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_engine) m_engine->EndIdleInterpreter(std::chrono::steady_clock::now());
    });
    // Checked often enough to end close to the idle time.
    m_interpreterTimer->Start(int(std::min<long>(seconds * 1000 / 4, 5000)) + 1);
}

// A service whose clients all went without saying "EXIT" (ended by a signal,
// crashed) would run for ever: it ends after the idle time with none connected.
// New clients within that time share it as before.
void RenderProgram::StartIdleExit() {
    const long seconds =
        ZORPRendReadSeconds(m_config.get(), "render_idle_exit_seconds", ZORPRendDefaultIdleExitSeconds);
    if (seconds <= 0) return;  // never
    const auto idle = std::chrono::seconds(seconds);
    m_lastClient = std::chrono::steady_clock::now();
    m_idleTimer.reset(new wxTimer);
    m_idleTimer->Bind(wxEVT_TIMER, [this, idle](wxTimerEvent&) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_server || m_server->GetConnectionCount() > 0) {
            m_lastClient = now;
        } else if (now - m_lastClient >= idle) {
            wxLogMessage("zorprend: no client for %ld seconds; ending.", long(idle.count()));
            Close();
        }
    });
    // Checked often enough to end close to the idle time.
    m_idleTimer->Start(int(std::min<long>(seconds * 1000 / 4, 5000)) + 1);
}

void RenderProgram::Close() {
    if (m_closing) return;
    m_closing = true;
    m_idleTimer.reset();
    m_interpreterTimer.reset();
    // No more requests; the current connection goes with the server.
    m_server.reset();
    if (m_service) m_service->SetMediaSize(1, 1);
    m_engine.reset();  // unregisters the observer before the service goes
    delete m_service;
    m_service = nullptr;
    m_config.reset();
    if (m_frame) {
        m_frame->Destroy();
        m_frame = nullptr;
    }
    if (wxAppConsole::GetInstance()) wxAppConsole::GetInstance()->ExitMainLoop();
}

// The program to start again: <vsdir>/zorprend when the installation folder
// holds it, else this very program.
wxString RenderProgram::ProgramPath(const wxString& vsdir) {
    if (!vsdir.empty()) {
        const wxString installed = vsdir + "/zorprend";
        if (wxFileName::IsFileExecutable(installed)) return installed;
    }
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return wxString();
    self[n] = 0;
    return wxString::FromUTF8(self);
}

bool RenderProgram::Restart() {
    const wxString vsdir = m_engine ? m_engine->GetInstallFolder() : wxString();
    const wxString program = ProgramPath(vsdir);
    if (program.empty()) return false;
    wxArrayString args;
    args.Add(program);
    if (m_hasStartText) args.Add(m_startText);
    std::vector<const wchar_t*> argv;
    for (const auto& a : args) argv.push_back(a.wc_str());
    argv.push_back(nullptr);
    wxExecuteEnv env;
    if (!vsdir.empty() && wxDirExists(vsdir)) env.cwd = vsdir;
    wxGetEnvMap(&env.env);
    // The new instance sets its own limit.
    ZORPRendRestoreAddressSpace();
    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC, nullptr, &env);
    // This instance closes once the reply is out; the new one waits for the name.
    wxAppConsole::GetInstance()->CallAfter([this] { Close(); });
    return pid > 0;
}

// A hidden program must never wait on an assertion dialog nobody sees.
void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    fprintf(stderr, "zorprend: assertion %s failed in %s (%s:%d): %s\n", static_cast<const char*>(cond.utf8_str()),
            static_cast<const char*>(func.utf8_str()), static_cast<const char*>(file.utf8_str()), line,
            static_cast<const char*>(msg.utf8_str()));
}

template <class Base>
class RenderApp : public Base {
public:
    bool OnInit() override {
        m_glProbe.ToolkitStarted();
        // Messages go to the standard error: a hidden program shows no boxes.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(PrintAssert);
        // Bitmaps on the clipboard travel as PNG.
        wxInitAllImageHandlers();
        const wxString startText = this->argc > 1 ? wxString(this->argv[1]) : wxString();
        return m_program.Init(startText, this->argc > 1, this->IsGUI());
    }
    int OnExit() override {
        m_program.Close();
        return Base::OnExit();
    }

private:
    ToolkitGlProbeSkip m_glProbe;  // made before the toolkit starts
    RenderProgram m_program;
};

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Only the clipboard needs the toolkit: without it the program holds no
// toolkit state, fonts or theme. The settings are read before the program's
// application object exists, under a console one of their own.
bool WantsClipboard() {
    wxInitializer init;
    if (!init.IsOk()) return true;  // as before: the toolkit decides
    std::unique_ptr<wxConfigBase> config(ZORPRendOpenConfig());
    return ZORPRendUsesClipboard(config.get());
}

}  // namespace

int main(int argc, char** argv) {
    WKIGhostscript::SkipTlsStart();
    if (HaveDisplay() && WantsClipboard())
        wxApp::SetInstance(new RenderApp<wxApp>);
    else
        wxApp::SetInstance(new RenderApp<wxAppConsole>);
    return wxEntry(argc, argv);
}
