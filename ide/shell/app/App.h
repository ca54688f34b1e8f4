// The zorpide application: start-up checks of the installation, the main
// window, the job layer's start and the clean-up of the interpreter's folders.
#pragma once

#include "IDEServices.h"
#include "ui/FramingSizeFilter.h"
#include "ui/ToolkitGlProbe.h"

#include <wx/app.h>

#include <memory>

class QRNIniConfig;
class Frame;
class MainThreadTimer;
class QRNLocale;
class IDEService;
class WKIHostPrestart;
class ZORPServiceInterface;
class wxSingleInstanceChecker;

class App : public wxApp, public AppServices {
public:
    App();
    ~App() override;

    // A first instance of a usable installation spawns the interpreter's host
    // before the toolkit starts (OnInit checks the installation as before).
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int MainLoop() override;
    int OnExit() override;

    // AppServices
    void SetBusy(bool busy, const wxString& reason) override;
    void CleanTemporaryFolders() override;

    Frame* GetFrame() { return m_frame; }
    // Whether the main window has been built (it shows before it is).
    bool IsStartupComplete() const { return m_startupComplete; }
    // Called by the main window as it goes.
    void ForgetFrame(Frame* frame) {
        if (m_frame == frame) m_frame = nullptr;
    }
    QRNLocale* GetLocale() { return m_locale.get(); }
    // Lets a new instance start as the first one (restart).
    void ReleaseInstanceChecker();
    bool IsSecondInstance() const { return m_secondInstance; }
    wxConfigBase* GetConfig();
    // The interpreter root ("vsdir"), the working directory after start-up.
    const wxString& GetRootFolder() const { return m_root; }

private:
    bool InitFailure(const wxString& message);
    void DeleteZivudEdeziv();
    void SetupLocale();
    // Builds the shown window's contents, starts the job layer and queues the
    // job named on the command line.
    void CompleteStartup(const wxString& startPath);
    void SpawnHostBeforeToolkit();
    // The trace channels and the interpreter's service, started at once.
    void StartServiceEarly();
    // The window's job layer and the interpreter's start (once).
    void StartJobLayer();

    ToolkitGlProbeSkip m_glProbe;  // the IDE draws nothing through OpenGL
    FramingSizeFilter m_framingSizeFilter;
    std::unique_ptr<QRNIniConfig> m_config;
    Frame* m_frame = nullptr;
    wxString m_root;
    bool m_busyCursor = false;
    std::unique_ptr<MainThreadTimer> m_mainTimer;
    std::unique_ptr<QRNLocale> m_locale;
    std::unique_ptr<wxSingleInstanceChecker> m_instanceChecker;
    std::unique_ptr<IDEService> m_ideService;
    std::unique_ptr<WKIHostPrestart> m_hostPrestart;
    // The interpreter's service, started before the window; the window's job
    // layer takes it over.
    std::unique_ptr<ZORPServiceInterface> m_startedService;
    bool m_secondInstance = false;
    bool m_startupComplete = false;
};
