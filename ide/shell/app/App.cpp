#include "App.h"
#include "LanguageSupportFiles.h"

#include "ActivityIndicator.h"
#include "Frame.h"
#include "IDEComponents.h"
#include "QRNLocale.h"
#include "SingleInstance.h"
#include "TraceSinks.h"
#include "WKIHostPrestart.h"
#include "WKIHostProcess.h"
#include "WKIPageMemory.h"
#include "WKIProxyService.h"
#include "config/QRNConfig.h"
#include "files/ZORPDataDir.h"
#include "files/ZORPFileUtil.h"
#include "ipc/ZORPRenderClient.h"
#include "ZORPJobAbstractionLayer.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "ZORPResourceSettle.h"
#include "ZORPServiceInterface.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

namespace {
// How long a later start waits for a first instance that is closing.
constexpr int kClosingInstanceWaitMs = 5000;
}  // namespace

// The trace header's clock samples take a while: they are taken while the
// toolkit starts up.
App::App() { PrefetchProcessorClock(); }

App::~App() {
    m_mainTimer.reset();
    ZORPIDEState& ide = ZORPIDE();
    DeleteZivudEdeziv();
    if (ide.app == this) ide.app = nullptr;
    if (ide.config == m_config.get()) ide.config = nullptr;
}

wxConfigBase* App::GetConfig() { return m_config.get(); }

bool App::InitFailure(const wxString& message) {
    wxMessageDialog dialog(nullptr, message, _("Initialization Failure"), wxOK | wxICON_ERROR | wxCENTRE);
    dialog.ShowModal();
    return false;
}

// The host program takes a while to load; the toolkit's start and the checks
// below go on meanwhile. Whatever is amiss is left to OnInit to report (a host
// started for nothing ends with the application).
bool App::Initialize(int& argc, wxChar** argv) {
    SpawnHostBeforeToolkit();
    return wxApp::Initialize(argc, argv);
}

void App::SpawnHostBeforeToolkit() {
    if (ZORPGetDataHome().empty()) return;
    m_instanceChecker.reset(new wxSingleInstanceChecker(ZORPIDEInstanceName));
    if (m_instanceChecker->IsAnotherRunning()) return;  // the file goes to the first
    QRNIniConfig config("tesk", "", "");
    wxString root;
    if (!config.IsFileFound() || !config.Read("vsdir", &root) || root.empty() || !wxDirExists(root)) return;
    m_hostPrestart.reset(new WKIHostPrestart(&config));
}

bool App::OnInit() {
    // The toolkit's debug messages (its focus bookkeeping and the like) are
    // for developers: a release build keeps them off the user's terminal.
    wxDISABLE_DEBUG_LOGGING_IN_RELEASE_BUILD();
    m_glProbe.ToolkitStarted();
    // Pages of a run pass through this process (and are drawn in it when the
    // interpreter runs here).
    WKIReturnFreedPagesToSystem();
    // The base class would parse the command line and refuse the job argument.
    ZORPIDEState& ide = ZORPIDE();
    const wxString title = ZORPIDEAppTitle;
    // Without a data folder settings (and the single-instance lock) could
    // live nowhere: say why rather than send the user to re-install.
    if (ZORPGetDataHome().empty())
        return InitFailure(_("No folder for your settings was found: HOME and XDG_DATA_HOME name no absolute "
                             "folder.\n\nSettings can neither be read nor kept."));
    // Another instance serves the user: hand the file over and end. One that
    // is still closing is waited for; this start then is the first.
    if (!m_instanceChecker) m_instanceChecker.reset(new wxSingleInstanceChecker(ZORPIDEInstanceName));
    if (m_instanceChecker->IsAnotherRunning()) {
        auto firstRuns = [this] {
            m_instanceChecker.reset(new wxSingleInstanceChecker(ZORPIDEInstanceName));
            return m_instanceChecker->IsAnotherRunning();
        };
        if (HandOverToFirstInstance(argc > 1 ? argv[1] : wxString(), firstRuns, kClosingInstanceWaitMs) !=
            HandOver::FirstGone) {
            m_instanceChecker.reset();
            m_secondInstance = true;
            return true;  // the main loop ends at once with 0
        }
    }
    m_ideService.reset(new IDEService);
    m_ideService->Create(ZORPIDEServiceName);
    ide.app = this;
    m_config.reset(new QRNIniConfig("tesk", "", ""));
    ide.config = m_config.get();
    wxString message;
    if (!m_config->IsFileFound()) {
        psprintf(message, _("The configuration file '%1$s' was not found.\n\nPlease re-install the %2$s application."),
                 m_config->GetIniFileName(), title);
        return InitFailure(message);
    }
    m_config->Read("vsdir", &m_root);
    if (m_root.empty() || !wxDirExists(m_root)) {
        psprintf(message, _("The root directory '%1$s' was not found.\n\nPlease re-install the %2$s application."),
                 m_root, title);
        return InitFailure(message);
    }
    // The job argument names a file from where the user started us.
    wxString startPath;
    if (argc > 1) {
        wxFileName argument(argv[1]);
        argument.MakeAbsolute();
        startPath = argument.GetFullPath();
    }
    wxSetWorkingDirectory(m_root);
    for (const char* name : {"ZORP.WKI", "startup.ps"}) {
        wxString path = m_root + "/" + name;
        if (!wxFileExists(path)) {
            psprintf(message, _("The file '%1$s' was not found.\n\nPlease re-install the %2$s application."), path,
                     title);
            return InitFailure(message);
        }
    }
    wxString startup = m_root + "/startup.ps", text;
    GetFileContents(startup, &text, 0);
    if (text.Contains("tesk_drive") || text.Contains("tesk_dir_name")) {
        psprintf(message,
                 "The file '%s' contains either\nthe literals '%s' or '%s'...\n\nDid you remember to edit "
                 "'startup.ps' after pulling from CVS?",
                 startup, "tesk_drive", "tesk_dir_name");
        return InitFailure(message);
    }
    // The interpreter's host program loads while the window is built; the
    // job layer's service takes it over.
    if (!m_hostPrestart) m_hostPrestart.reset(new WKIHostPrestart(m_config.get()));
    ZORPIDEReadSettings(m_config.get());
    // A fresh installation may lack the interpreter's work folders.
    for (const wxString& folder : {ide.tempFolder, ide.instFolder})
        if (!wxDirExists(folder)) wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    StartServiceEarly();
    SetupLocale();
    ZORPBeginStartupSettle(startPath);

    // The render program serves dialogs' samples, thumbnails and the like:
    // it starts when first asked for, not beside the interpreter's start.
    ZORPRenderClient::StartProgramOnFirstUse(true);

    // The window shows at once, empty; what it holds is built once it is on
    // screen, before the main loop's first idle pass (which opens the job).
    m_frame = new Frame(m_config.get(), title, Frame::Contents::Defer);
    m_frame->TakeStartedService(std::move(m_startedService));
    SetTopWindow(m_frame);
    m_frame->Show();
    // While the window waits for its first paint, the job layer is made and
    // the interpreter's start (a process of its own) begins: the job named
    // at start-up waits less for it.
    StartJobLayer();
    m_frame->CallAfterFirstPaint([this, startPath] { CompleteStartup(startPath); });
    return true;
}

void App::CompleteStartup(const wxString& startPath) {
    ZORPIDEState& ide = ZORPIDE();
    if (!m_frame || m_frame->IsBeingDeleted()) return;  // closed while still empty
    StartJobLayer();  // unless it ran before the paint
    // With a job to open, the preview's bars wait until its text is shown.
    m_frame->BuildContents(!startPath.empty() || m_frame->HasPendingOpen());
    m_frame->SetLocale(m_locale.get());
    m_frame->CreateMenuBar();
    // A path handed over by a later start meanwhile is the newer wish.
    if (!startPath.empty() && !m_frame->HasPendingOpen()) m_frame->SetPendingOpenRequest(startPath);
    // Last: the resources' editors hand their right-clicks to it.
    ide.zivudEdeziv = ZORPCreateZivudEdeziv(IDETraces().Find("SME"), ide.help, m_config.get(), m_frame);
    m_startupComplete = true;
}

// The interpreter's start takes its host a while: it begins now, before the
// window is made, and reports to trace channels made for it (their lines kept
// for the debug window, which comes later). An interpreter in this process
// would start at once, before the window could show: it starts with the job
// layer, as its observers need.
void App::StartServiceEarly() {
    if (WKIFindHostProgram(m_config.get()).empty()) return;
    IDETraceChannels& traces = IDETraces();
    traces.Create(m_config.get(), nullptr);
    traces.console->KeepLinesForConsole();
    m_startedService.reset(
        ZORPServiceInterfaceFactory::Create(traces.Find("WKI"), nullptr, m_config.get(), wxString(), false, false));
    if (m_startedService) m_startedService->Start();
}

void App::StartJobLayer() {
    if (!m_frame || m_frame->IsBeingDeleted()) return;
    const bool underway = m_frame->HasStartedService();
    m_frame->BuildJobLayer([underway] {
        ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
        if (underway)
            layer->StartUnderway();
        else
            layer->Start();
    });
}

void App::ReleaseInstanceChecker() {
    m_ideService.reset();
    m_instanceChecker.reset();
}

int App::MainLoop() {
    if (m_secondInstance) return 0;
    SetBusy(false, "main loop");
    if (m_locale) m_locale->OnMainLoopStart();
    if (m_frame) m_frame->AllowPendingOpen();
    m_mainTimer.reset(new MainThreadTimer);
    m_mainTimer->Start(200, wxTIMER_CONTINUOUS);
    return wxApp::MainLoop();
}

namespace {

// The language's help files are put in place by the language-support update.
bool OnLanguageChanged(wxString& languageFolder) {
    UpdateLanguageSupportFiles(languageFolder);
    return true;
}

}  // namespace

void App::SetupLocale() {
    m_locale.reset(QRNLocaleFactory().Create(m_config.get(), OnLanguageChanged, true));
    if (!m_locale) return;
    for (const char* module : {"zorpide", "zorplex", "zorpmisc", "zorpprn", "zorpproj", "zorpsmed", "zorptext",
                               "zorpview", "zorpwki", "zorpwiz", "zorpdbx", "zorplhs", "zorprhs", "zorpkwbv",
                               "zorpxmll", "zorpxmlv", "zorpconv", "mbcsscan", "qrnlocale"})
        m_locale->AddCatalog(module);
}

void App::DeleteZivudEdeziv() {
    ZORPIDEState& ide = ZORPIDE();
    if (ide.app != this || !ide.zivudEdeziv) return;
    ZORPDeleteZivudEdeziv(ide.zivudEdeziv);
    ide.zivudEdeziv = nullptr;
}

int App::OnExit() {
    if (m_mainTimer) m_mainTimer->Stop();
    m_ideService.reset();
    m_startedService.reset();
    m_hostPrestart.reset();  // a host nobody took over ends
    DeleteZivudEdeziv();
    ZORPIDEState& ide = ZORPIDE();
    if (ide.app == this) ide.app = nullptr;
    return wxApp::OnExit();
}

void App::SetBusy(bool busy, const wxString& reason) {
    AppServices::SetBusy(busy, reason);
    if (!busy && m_frame && wxIsMainThread()) m_frame->DropViewResourceRequest();
    // An edit refused while busy is shown once the IDE is free again.
    if (!busy && wxIsMainThread() && ZORPIDE().jobLayer && ZORPIDE().jobLayer->IsReshowPending())
        CallAfter([] {
            if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->RunPendingReshow();
        });
    // The service's notifications may come from its own thread: the cursor
    // is the GUI thread's.
    if (!wxIsMainThread() || busy == m_busyCursor) return;
    m_busyCursor = busy;
    if (busy)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}

void App::CleanTemporaryFolders() {
    ZORPIDEState& ide = ZORPIDE();
    for (const wxString& folder : {ide.tempFolder, ide.instFolder}) {
        if (folder.empty() || !wxDirExists(folder)) continue;
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
        // A file may go meanwhile: the trace log's header file, say, renamed
        // over the log by its writer.
        for (const wxString& file : files)
            if (!ZORPSettleHandover::Holds(std::string(file.fn_str()))) RemoveFileIfThere(file);
    }
}
