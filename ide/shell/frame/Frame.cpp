/*
 * Builds the main window in stages, routes its menu commands to the job layer and the other
 * components, and takes everything down in a fixed order. The constructor either builds all
 * contents or only sizes an empty window that BuildJobLayer and BuildContents fill later. The job
 * layer comes first, because the preview and the page-editing parts are given its service or the
 * layer itself. Components are also published in the shared ZORPIDE() state, so teardown has to
 * clear those pointers too. A close goes through OnCloseWindow, which may put it off until a run
 * or an edit has ended; ReleaseComponents and the destructor then do the rest.
 */
#include "Frame.h"

#include "App.h"
#include "ActivityIndicator.h"
#include "ClipboardListener.h"
#include "AboutBox.h"
#include "AccelerateDialog.h"
#include "ErrorPanel.h"
#include "ui/HelpController.h"
#include "IDEComponents.h"
#include "ProjectConversion.h"
#include "FillPanel.h"
#include "FormatToolBar.h"
#include "HexView.h"
#include "OutputView.h"
#include "ui/ProgressAnimation.h"
#include "ThumbnailView.h"
#include "TraceSinks.h"
#include "RecentFiles.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"
#include "ViewAdapter.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ipc/ZORPRenderClient.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"
#include "ZORPTextCtrlAbstractFactory.h"
#include "WindowGeometry.h"
#include "ZORPTextCtrlEventHandlerImpl.h"

#include <wx/accel.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/laywin.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>


#include "CPSIThread.h"

const char ZORPIDEAppTitle[] = "Tidewake Moro Designer";

Frame::Frame(wxConfigBase* config, const wxString& title, Contents contents)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN),
      m_config(config),
      m_plainTitle(title) {
    // With any other value the window stays empty, and the caller has to call BuildContents
    // itself.
    if (contents == Contents::Build) {
        BuildContents();
        return;
    }
    // Where the whole window will be, so it neither moves nor grows when its
    // contents come.
    SetSize(InitialWindowRect(ReadWindowGeometry(m_config), wxDisplay(static_cast<wxWindow*>(this)).GetClientArea()));
}

// Does nothing once the layer exists, so BuildContents can call it whether or not it ran before.
// Panes and trace channels come first because CreateLayerComponents looks them up. layerMade is
// called before this returns, when the layer, project and service members have been set.
void Frame::BuildJobLayer(const std::function<void()>& layerMade) {
    if (m_layer) return;
    CreatePanes();
    CreateOutputView();
    CreateTraceChannels();
    CreateLayerComponents();
    if (layerMade) layerMade();
}

// Has an effect only before BuildJobLayer, which hands the service on to the new layer. Once a
// layer exists, the service passed in is destroyed on return, since the parameter owns it.
void Frame::TakeStartedService(std::unique_ptr<ZORPServiceInterface> service) {
    if (!m_layer) m_startedService = std::move(service);
}

void Frame::BuildContents(bool jobFollows) {
    if (m_hasContents) return;
    // Set before the work starts, so that a nested call returns at once instead of building twice.
    m_hasContents = true;
    // Has to be read before BuildJobLayer, which sets m_layer and would make this true in every
    // case.
    const bool panesHidden = m_layer != nullptr;  // made before: see CreatePanes
    BuildJobLayer(nullptr);
    if (panesHidden) ShowInitialPanes();
    CreateComponents(jobFollows);
    Bind(wxEVT_IDLE, &Frame::OnIdle, this);
    Bind(wxEVT_ACTIVATE, &Frame::OnActivate, this);
    Bind(wxEVT_CLOSE_WINDOW, &Frame::OnCloseWindow, this);
    // The window answers while a run is in progress (the service keeps its
    // input going), so a job that never ends can be stopped.
    Bind(wxEVT_MENU, &Frame::OnStopRun, this, ID_STOP_RUN);
    wxAcceleratorEntry stop(wxACCEL_NORMAL, WXK_ESCAPE, ID_STOP_RUN);
    SetAcceleratorTable(wxAcceleratorTable(1, &stop));
}

// Runs the function once, after the first paint or after 300 ms if no paint has come by then. Both
// triggers end in FirstPaintDone, and the first to arrive disarms the other.
void Frame::CallAfterFirstPaint(std::function<void()> then) {
    m_afterFirstPaint = std::move(then);
    Bind(wxEVT_PAINT, &Frame::OnFirstPaint, this);
    m_firstPaintTimer.reset(new wxTimer(this));
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FirstPaintDone(); }, m_firstPaintTimer->GetId());
    m_firstPaintTimer->StartOnce(300);
}

void Frame::OnFirstPaint(wxPaintEvent& event) {
    event.Skip();
    FirstPaintDone();
}

void Frame::FirstPaintDone() {
    // Empty means that the other trigger came first and the function is already queued.
    if (!m_afterFirstPaint) return;
    Unbind(wxEVT_PAINT, &Frame::OnFirstPaint, this);
    m_firstPaintTimer->Stop();
    // After this pass: the painted window reaches the screen first.
    CallAfter(std::move(m_afterFirstPaint));
    // A moved-from std::function may hold anything, so it is emptied here; the test at the top of
    // this method relies on that.
    m_afterFirstPaint = nullptr;
}

namespace {

// Stops each run as it starts.
class RunStopper : public WKIObserver {
public:
    explicit RunStopper(ZORPServiceInterface* service) : m_service(service) {}
    void NotifyWKIBusy() override { m_service->Stop(); }

private:
    // Not owned. OnCloseWindow registers the stopper with this service, and ReleaseComponents
    // unregisters it while the service still exists.
    ZORPServiceInterface* m_service;
};

}  // namespace

void Frame::OnStopRun(wxCommandEvent&) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_METHOD, "Frame::OnStopRun()");
    if (m_service) m_service->Stop();
}

// The order follows who is handed what: the notebooks and the help controller are made first, then
// the layer, then the wizard, print utility and project that take ide.help. The shared state is
// filled in along the way, so a component made later can already find the earlier ones there.
void Frame::CreateLayerComponents() {
    ZORPIDEState& ide = ZORPIDE();
    IDETraceChannels& traces = IDETraces();
    CreateNotebooks();
    ide.frame = this;

    CreateHelpController();
    // A service started beforehand passes to the layer by raw pointer, hence the release(), which
    // leaves m_startedService empty. Without one, the layer is built from the trace channel and an
    // empty string.
    if (m_startedService)
        m_layer.reset(new ZORPJobAbstractionLayer(m_startedService.release(), ide.help, m_config));
    else
        m_layer.reset(new ZORPJobAbstractionLayer(traces.Find("WKI"), ide.help, m_config, wxString()));
    m_layer->SetAccelerationQuery(AskAccelerationParameters);
    m_wizard = ZORPCreateWizard(traces.Find("WIZ"), ide.help, m_config, this);
    ide.wizard = m_wizard;
    m_printUtil = ZORPCreatePrintUtil(traces.Find("PRN"), ide.help, m_config, this);
    ide.printUtil = m_printUtil;
    // Made before the project, which receives a raw pointer to it. For the same reason the
    // destructor frees it only after ReleaseComponents has freed the project.
    m_projectCallback.reset(new ZORPProjectClientCallback(ide.ideTrace));
    ZORPProjectFactory projects;
    m_project.reset(projects.Create(traces.Find("PRJ"), ide.help, m_config, this, m_projectCallback.get()));
    ide.project = m_project.get();
    // The converter and the text control's version (for the About box) wait
    // for the first idle pass without an open to carry out.
    m_lateSetupPending = true;
    m_service.reset(m_layer->GetServiceInterface());
    ide.jobLayer = m_layer.get();
    m_layer->AttachObservers(ide.ideTrace);
    m_layer->SetErrorHandler(GetPane(ID_PANE_ERRORS));
}

// Needs the service and layer that CreateLayerComponents has set. Each handler or callback is made
// before the object that is given a pointer to it. BuildContents passes its jobFollows flag on as
// previewBarsLater.
void Frame::CreateComponents(bool previewBarsLater) {
    ZORPIDEState& ide = ZORPIDE();
    IDETraceChannels& traces = IDETraces();
    m_viewHandler.reset(new ZORPViewEventHandlerImpl(this, ide.ideTrace));
    ZORPViewFactory factory;
    m_view = factory.Create(m_viewHandler.get(), m_service.get(), traces.Find("RVQ"), ide.help, m_config, this,
                            wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, false, previewBarsLater);
    // The same object under a second pointer, through which the destructor destroys it.
    m_previewWindow = m_view;
    CreatePageEditingComponents();
    m_renderCallback.reset(new ZORPRenderClientCallback(ide.ideTrace));
    m_renderClient.reset(new ZORPRenderClient(this, ide.ideTrace, m_config, m_renderCallback.get()));
    ide.renderClient = m_renderClient.get();
    ZORPRegisterImageHandlers();
}

void Frame::CompletePreviewBuild() {
    if (m_view) m_view->CompleteBuild();
}

// Made on first use and then kept. The result is null as long as there is no render client, so
// callers have to check it.
ThumbnailView* Frame::GetThumbnailView() {
    if (!m_thumbnails && m_renderClient)
        m_thumbnails = new ThumbnailView(ZORPIDE().ideTrace, ZORPIDE().help, m_config, m_layer.get(),
                                         m_renderClient.get(), GetPane(ID_PANE_THUMBNAILS), wxID_ANY);
    return m_thumbnails;
}

// Also made on first use; null until BuildContents has begun.
HexView* Frame::GetHexView() {
    if (!m_hexView && m_hasContents)
        m_hexView = new HexView(ZORPIDE().ideTrace, ZORPIDE().help, m_config, GetPane(ID_PANE_HEX), wxID_ANY,
                                wxDefaultPosition, wxSize(100, 100));
    return m_hexView;
}

// Each part depends on the one before, so a factory that returns null also leaves out what needs
// its result. Without an LHS there is no RHS, though the RHS handler is still requested.
void Frame::CreatePageEditingComponents() {
    ZORPIDEState& ide = ZORPIDE();
    IDETraceChannels& traces = IDETraces();
    m_lhsHandler = ZORPCreateLHSEventHandler(ide.ideTrace);
    if (m_lhsHandler) m_lhs = ZORPCreateLHS(m_lhsHandler, traces.Find("LHS"), ide.help, m_config, this);
    ide.lhs = m_lhs;
    m_rhsHandler = ZORPCreateRHSEventHandler(ide.ideTrace, m_layer.get());
    if (m_rhsHandler && m_lhs)
        m_rhs = ZORPCreateRHS(m_lhs, m_rhsHandler, traces.Find("RHS"), ide.help, m_config, this);
    ide.rhs = m_rhs;
}

// Runs in the reverse order of creation: the RHS was given the LHS and its own handler, so it goes
// before both, and each handler goes after the part that uses it. A shared pointer is cleared only
// while it still points to this window's object.
void Frame::ReleasePageEditingComponents() {
    ZORPIDEState& ide = ZORPIDE();
    if (ide.rhs == m_rhs) ide.rhs = nullptr;
    ZORPDeleteRHS(m_rhs);
    m_rhs = nullptr;
    ZORPDeleteRHSEventHandler(m_rhsHandler);
    m_rhsHandler = nullptr;
    if (ide.lhs == m_lhs) ide.lhs = nullptr;
    ZORPDeleteLHS(m_lhs);
    m_lhs = nullptr;
    ZORPDeleteLHSEventHandler(m_lhsHandler);
    m_lhsHandler = nullptr;
}

void Frame::CreateHelpController() {
    wxString root;
    if (m_config) m_config->Read("vsdir", &root);
    while (root.length() > 1 && root.EndsWith("/")) root.RemoveLast();
    // A vsdir of "/opt/moro//" loses both slashes and gives
    // "/opt/moro/helpfiles/zorpide/zorpide.chm". Without a vsdir the root is empty and the paths
    // start at "/helpfiles".
    m_help.reset(new HelpController(root + "/helpfiles/zorpide/zorpide.chm", root + "/helpfiles/zorpref/zorpref.chm"));
    ZORPIDE().help = m_help.get();
}

// Creates a throwaway text control in a hidden window just to ask it for its version, which is
// then stored for ZORPTextCtrlVersionString to return. The handler is declared first, so it
// outlives the control that points to it.
void Frame::ReadTextCtrlVersion() {
    ZORPIDEState& ide = ZORPIDE();
    ZORPTextCtrlEventHandlerImpl handler(nullptr, ide.ideTrace, ide.zivudEdeziv);
    auto* host = new wxWindow(this, wxID_ANY);
    host->Hide();
    ZORPTextCtrlAbstractFactory factory;
    std::unique_ptr<ZORPTextCtrl> text(factory.Create(&handler, IDETraces().Find("TXT"), ide.help, m_config, host,
                                                      wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0));
    if (text) ZORPSetTextCtrlVersionString(text->GetVersionString());
    // The control goes before its parent: a window deletes its children, which would leave the
    // smart pointer with a deleted control.
    text.reset();
    host->Destroy();
}

// Does nothing off the GUI thread, where wx windows must not be touched, or while there is no
// animation.
void Frame::BumpProgressAnimation() {
    if (!m_animation || !wxIsMainThread()) return;
    m_animation->BumpAnimation();
    ShowAnimationFrame();
}

// Takes down what ReleaseComponents leaves, and calls that method too, for a window destroyed
// without passing through OnCloseWindow. The layer is closed before it is freed. Help controller,
// render client and frame are cleared from the shared state only if they are still this window's
// own.
Frame::~Frame() {
    ZORPIDEState& ide = ZORPIDE();
    m_animationImage = nullptr;  // the toolbar goes after this body
    ReleaseConsoleTracing();
    if (m_activityTimer) m_activityTimer->Stop();
    ReleaseComponents();
    if (m_layer) m_layer->Close(m_sourcePane);
    ide.notebook = nullptr;
    ide.outerNotebook = nullptr;
    m_layer.reset();
    ide.jobLayer = nullptr;
    // The preview's drawing thread may still be talking to the service.
    WaitForCPSICommands(10000);
    // The view was given m_service when it was created, so it goes before the service is reset
    // below.
    if (m_previewWindow) m_previewWindow->Destroy();
    m_previewWindow = nullptr;
    m_view = nullptr;
    m_service.reset();
    m_projectCallback.reset();
    m_clipboardListener.reset();
    if (ide.renderClient == m_renderClient.get()) ide.renderClient = nullptr;
    // The client holds a pointer to the callback, so the client goes first.
    m_renderClient.reset();
    m_renderCallback.reset();
    m_animation.reset();
    if (ide.help == m_help.get()) ide.help = nullptr;
    m_help.reset();
    if (ide.frame == this) ide.frame = nullptr;
    if (App* app = dynamic_cast<App*>(ide.app)) app->ForgetFrame(this);
}

// Builds the menus, binds their commands, creates the toolbars, applies the saved view and
// geometry, and finally shows the window. The job layer need not exist for this, as the save and
// print handlers test for it when they are called.
void Frame::CreateMenuBar() {
    m_recentFiles = new wxMenu;
    PopulateRecentFilesMenu();

    wxMenu* file = new wxMenu;
    file->Append(ID_NEW, _("&New"));
    file->Append(ID_OPEN, _("&Open"));
    file->Append(ID_CLOSE, _("&Close"));
    file->AppendSeparator();
    file->Append(ID_SAVE, _("Sa&ve"));
    file->Append(ID_SAVE_AS, _("Save &As"));
    file->Append(ID_SAVE_ALL, _("Save A&ll"));
    file->AppendSeparator();
    file->Append(ID_COPY_PROJECT, _("Copy Pro&ject"));
    file->Append(ID_MERGE_PROJECTS, _("&Merge Database Projects"));
    file->AppendSeparator();
    file->Append(ID_MAKE_PROJECT, _("Crea&te Project"));
    file->Append(ID_EXPORT, _("&Export Project Container"));
    file->AppendSeparator();
    file->Append(ID_IMPORT_PSFONT, _("Import &Roman PostScript Fonts"));
    file->Append(ID_IMPORT_PSFONT_SPECIAL, _("Import &Special PostScript Fonts"));
    file->AppendSeparator();
    file->Append(ID_PRINT, _("&Proof Print"));
    // The Deploy entry exists only if deploy_command is configured and contains "%s"; a command
    // without that placeholder adds nothing.
    wxString deploy;
    if (m_config && m_config->Read("deploy_command", &deploy) && deploy.Contains("%s"))
        file->AppendCheckItem(ID_DEPLOY, _("&Deploy"));
    file->AppendSeparator();
    file->Append(ID_RECENT_FILES, _("Recent &Files"), m_recentFiles);
    file->AppendSeparator();
    file->Append(ID_EXIT, _("E&xit"));

    wxMenu* edit = new wxMenu;
    edit->Append(ID_UNDO, _("&Undo"));
    edit->Append(ID_REDO, _("&Redo"));
    edit->AppendSeparator();
    edit->Append(ID_CUT, _("Cu&t"));
    edit->Append(ID_COPY, _("&Copy"));
    edit->Append(ID_PASTE, _("&Paste"));
    edit->AppendSeparator();
    edit->Append(ID_SELECT_ALL, _("Select &All"));
    edit->AppendSeparator();
    edit->Append(ID_FIND, _("&Find..."));
    edit->Append(ID_FIND_IN_FILES, _("F&ind in Project..."));
    edit->Append(ID_REPLACE, _("R&eplace..."));
    edit->AppendSeparator();
    edit->Append(ID_CHANGE_ENCODING, _("Choose Resource E&ncoding..."));
    edit->AppendSeparator();
    edit->Append(ID_COMMENT_OUT, _("&Mark text as comments"));
    edit->Append(ID_UNCOMMENT_OUT, _("Unmark commented te&xt"));

    wxMenu* view = new wxMenu;
    view->AppendCheckItem(ID_SOURCE_VIEW, _("&Source"));
    view->AppendCheckItem(ID_HEX_VIEW, _("&Hexadecimal"));
    view->AppendCheckItem(ID_OUTPUT_VIEW, _("&Output"));
    view->Append(ID_BROWSE_VIEW, _("&Full Screen"));

    wxMenu* debug = new wxMenu;  // labels stay untranslated
    debug->AppendCheckItem(ID_DEBUG_WINDOW, "&Show Debug Window");
    debug->Append(ID_DEBUG_CLEAR, "&Clear Debug Window");
    debug->AppendSeparator();
    debug->Append(ID_TRACE_LOG, "&Trace Session Control Panel");

    wxMenu* help = new wxMenu;
    help->Append(ID_HELP_IDE, wxString::Format(_("%s &Help"), "Moro Designer"));
    help->Append(ID_HELP_REF, wxString::Format(_("%s &Reference Manual"), "ZORP"));
    help->AppendSeparator();
    help->Append(ID_HELP_ABOUT, wxString::Format(_("&About %s"), ZORPIDEAppTitle));

    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(view, _("&View"));
    // Only the first character counts: "1" and "10" both add the menu, while "true" or a missing
    // entry does not.
    wxString showLanguages;
    if (m_config && m_config->Read("show_languages", &showLanguages) && showLanguages.StartsWith("1")) {
        m_languages = new wxMenu;
        bar->Append(m_languages, _("&Language"));
        PopulateLanguageMenu();
        // Both ends of the range are included, so the handler covers 256 consecutive ids.
        Bind(wxEVT_MENU, &Frame::OnLanguage, this, ID_LANGUAGE_FIRST, ID_LANGUAGE_FIRST + 255);
    }
    bar->Append(debug, _("&Debug"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);

    // Commands of other components are bound when they land.
    Bind(wxEVT_MENU, &Frame::OnOpen, this, ID_OPEN);
    Bind(wxEVT_MENU, &Frame::OnClose, this, ID_CLOSE);
    Bind(wxEVT_MENU, &Frame::OnRecentFile, this, ID_RECENT_FILE_FIRST, ID_RECENT_FILE_FIRST + 15);
    Bind(wxEVT_MENU, &Frame::OnSave, this, ID_SAVE);
    Bind(wxEVT_MENU, &Frame::OnSaveAll, this, ID_SAVE_ALL);
    Bind(wxEVT_MENU, &Frame::OnPrint, this, ID_PRINT);
    Bind(wxEVT_MENU, &Frame::OnExit, this, ID_EXIT);
    Bind(wxEVT_MENU, &Frame::OnSaveAs, this, ID_SAVE_AS);
    BindEditCommands();
    Bind(wxEVT_MENU, &Frame::OnFindInFiles, this, ID_FIND_IN_FILES);
    Bind(wxEVT_MENU, &Frame::OnHelpIDE, this, ID_HELP_IDE);
    Bind(wxEVT_MENU, &Frame::OnHelpRef, this, ID_HELP_REF);
    Bind(wxEVT_MENU, &Frame::OnHelpAbout, this, ID_HELP_ABOUT);
    Bind(wxEVT_MENU, &Frame::OnSourceView, this, ID_SOURCE_VIEW);
    Bind(wxEVT_MENU, &Frame::OnHexView, this, ID_HEX_VIEW);
    Bind(wxEVT_MENU, &Frame::OnOutputView, this, ID_OUTPUT_VIEW);
    Bind(wxEVT_MENU, &Frame::OnOutputView, this, ID_DEBUG_WINDOW);
    Bind(wxEVT_MENU, &Frame::OnDebugClear, this, ID_DEBUG_CLEAR);
    Bind(wxEVT_MENU, &Frame::OnTraceLog, this, ID_TRACE_LOG);
    Bind(wxEVT_MENU, &Frame::OnBrowseView, this, ID_BROWSE_VIEW);
    Bind(wxEVT_MENU, &Frame::OnBang, this, ID_BANG);
    Bind(wxEVT_MENU, &Frame::OnF5, this, ID_F5);
    Bind(wxEVT_COMBOBOX, &Frame::OnResourceCombo, this, ID_RESOURCE_COMBO);
    BindProjectCommands();

    CreateToolBars();
    // One relayout for the whole window, at the end.
    ApplyView(ReadInitialView(m_config));
    const SavedWindowGeometry geometry = ReadWindowGeometry(m_config);
    SetSize(InitialWindowRect(geometry, wxDisplay(static_cast<wxWindow*>(this)).GetClientArea()));
    // A first start fills the screen (where a window manager maximizes; else
    // the rectangle above holds); later starts are as the user left them.
    if (geometry.maximized || geometry.rect.IsEmpty()) Maximize();
    // The view and the size are set by now, so the window does not appear in one layout and jump
    // to another.
    Show();
    // Sent by hand, because a window whose size did not change need not get a size event of its
    // own.
    SendSizeEvent();
}

// Rebuilds the menu in place. Entries have consecutive ids, so the first loop deletes them until
// it meets an id that is not there; a gap would leave the entries behind it in the menu.
void Frame::PopulateRecentFilesMenu() {
    for (int id = ID_RECENT_FILE_FIRST; m_recentFiles->FindItem(id); ++id) m_recentFiles->Destroy(id);
    const long limit = RecentFileLimit(m_config);
    const wxArrayString names = RecentFileNames(m_config);
    // With a limit of 4 and 6 names, ids FIRST to FIRST + 3 are used and the last two names are
    // left out. An empty name still gets an entry, with a blank label, so that an id's offset
    // stays equal to the index in the list.
    for (size_t i = 0; i < names.size() && static_cast<long>(i) < limit; ++i)
        m_recentFiles->Append(ID_RECENT_FILE_FIRST + static_cast<int>(i), names[i].empty() ? wxString(" ") : RecentFileMenuLabel(names[i]));
}

void Frame::OnSave(wxCommandEvent&) {
    if (m_layer) m_layer->SaveWindowWithFocus();
}

void Frame::OnSaveAll(wxCommandEvent&) {
    if (m_layer) m_layer->SaveAll(false);
}

void Frame::OnPrint(wxCommandEvent&) {
    if (m_layer && ZORPIDE().printUtil) m_layer->Print(ZORPIDE().printUtil);
}

// Proposes the first folder found under lastdir, qmfcdir and qmfdir, in that order, and otherwise
// the working directory. An entry that exists but is empty counts as found and ends the search.
void Frame::OnSaveAs(wxCommandEvent&) {
    if (!m_layer) return;
    wxString folder;
    if (!m_config || (!m_config->Read("lastdir", &folder) && !m_config->Read("qmfcdir", &folder) &&
                      !m_config->Read("qmfdir", &folder)))
        folder = wxGetCwd();
    m_layer->SaveWindowWithFocusAs(folder);
}

void Frame::OnHelpIDE(wxCommandEvent&) {
    if (HelpController* help = ZORPIDE().help) help->SearchUsersGuide(wxString());
}

void Frame::OnHelpRef(wxCommandEvent&) {
    if (HelpController* help = ZORPIDE().help) help->SearchReferenceManual(wxString());
}

void Frame::OnHelpAbout(wxCommandEvent&) {
    wxString release;
    if (m_config) m_config->Read("relver", &release);
    const wxString service = m_service ? m_service->GetVersionString() : wxString();
    // Has to run before ZORPTextCtrlVersionString is read below, since it stores the string
    // returned there.
    ReadTextCtrlVersion();
    ShowAboutBox(this, m_plainTitle, release, service, ZORPTextCtrlVersionString());
}

// Asks about unsaved files first; a result of 16 keeps the window open. The flag then tells
// OnCloseWindow that the question has been answered, so it is not asked twice.
void Frame::OnExit(wxCommandEvent&) {
    if (HandleDirtyFiles(true) == 16) return;
    m_exitRequested = true;
    Close(true);
}

// Checks three cases in turn: a busy application, a running edit, and a plain close. A run or an
// edit only postpones the close, by setting m_closeWhenIdle. Being busy with anything but a
// service run refuses it outright, which also drops a requested exit or restart.
void Frame::OnCloseWindow(wxCloseEvent& event) {
    wxLogNull noLog;
    // A refused close: the window stays, and so does a requested restart.
    auto refuse = [&] {
        // Close(true), as OnExit calls it, sends an event that cannot be vetoed, and wx does not
        // allow Veto on such an event.
        if (event.CanVeto()) event.Veto();
        m_restartRequested = false;
        m_exitRequested = false;
    };
    if (IDEApp().IsBusy()) {
        // A run in progress is stopped, after the question about unsaved
        // changes; the window closes once the run has returned (the idle pass
        // closes it, without asking again).
        if (!m_service || !m_service->IsBusy() || m_zivudEdezivEditRunning) return refuse();
        // The question is skipped if OnExit or an earlier close attempt has already asked it and
        // was not refused.
        if (!m_exitRequested && HandleDirtyFiles(true) == 16) return refuse();
        m_exitRequested = true;
        m_closeWhenIdle = true;
        if (event.CanVeto()) event.Veto();
        // One stopper is enough however often the user tries to close. It catches runs that begin
        // after this one, before the idle pass gets to close the window.
        if (!m_closeStopper) {
            m_closeStopper.reset(new RunStopper(m_service.get()));
            m_service->RegisterObserver(m_closeStopper.get());
        }
        // The stopper acts only when a run begins, so the run already in progress is stopped
        // directly.
        m_service->Stop();
        return;
    }
    if (m_zivudEdezivEditRunning) {
        // The idle pass closes the window once the edit has ended; a requested
        // exit or restart stays for then.
        m_closeWhenIdle = true;
        if (event.CanVeto()) event.Veto();
        return;
    }
    if (!m_exitRequested && HandleDirtyFiles(true) == 16) return refuse();
    // Saved while the window still has its final position and size.
    WriteWindowGeometry(m_config, GetRect(), IsMaximized());
    // Done now and not left to the destructor, because wx deletes a top-level window some time
    // after Destroy.
    ReleaseComponents();
    Destroy();
    // Destroy has only scheduled the deletion, so members can still be read here.
    if (m_restartRequested) StartNewInstance();
}

void Frame::OnActivate(wxActivateEvent& event) {
    event.Skip();
    // The sync itself waits until an associated application was launched.
    if (ZORPProject* project = ZORPIDE().project)
        if (!project->GetProjectName().empty()) SetDecompSyncRequest("submitted");
}

// Installs the conversion functions for the project code. If no converter can be made, nothing is
// installed and ide.converter is null. After the warning the functions are installed all the same,
// and canConvert asks the converter anew at each call.
void Frame::CreateResourceConverter() {
    ZORPIDEState& ide = ZORPIDE();
    m_converter = ZORPCreateResourceConverter();
    ide.converter = m_converter;
    if (!m_converter) return;
    // Supported, but no conversion program: documents are added as they are.
    if (ZORPResourceConverterIsPlatformSupported(m_converter) && !ZORPResourceConverterCanConvert(m_converter)) {
        wxMessageDialog warning(nullptr,
                                _("Tidewake Moro Designer will not be able to convert *.doc and *.pdf resources to "
                                  "PostScript.\nYou will have to re-install the Tidewake ZORP Resource Converter to "
                                  "fix this problem."),
                                _("Warning: Initialization Failure"), wxOK | wxICON_WARNING | wxCENTRE);
        warning.ShowModal();
    }
    // The functions copy this raw pointer and do not own the converter, so they must not be called
    // once it is deleted. ReleaseComponents therefore installs an empty conversion before deleting
    // it.
    ZORPResourceConverter* converter = m_converter;
    ProjectConversion conversion;
    conversion.canConvert = [converter] { return ZORPResourceConverterCanConvert(converter); };
    conversion.convert = [converter](const wxString& source, const wxString& destination) {
        return ZORPResourceConverterConvert(converter, source, destination);
    };
    conversion.logPath = [converter] { return ZORPResourceConverterLogPath(converter); };
    SetProjectConversion(conversion);
}

// Called on closing and again by the destructor; the flag makes the second call return at once. It
// leaves the layer, the service and the preview alone, which the destructor frees later.
void Frame::ReleaseComponents() {
    if (m_componentsReleased) return;
    m_componentsReleased = true;
    ZORPIDEState& ide = ZORPIDE();
    ReleasePageEditingComponents();
    if (m_renderClient) m_renderClient->ServiceExit();
    if (ide.zivudEdeziv) {
        ZORPDeleteZivudEdeziv(ide.zivudEdeziv);
        ide.zivudEdeziv = nullptr;
    }
    if (ide.wizard == m_wizard) ide.wizard = nullptr;
    ZORPDeleteWizard(m_wizard);
    m_wizard = nullptr;
    if (ide.printUtil == m_printUtil) ide.printUtil = nullptr;
    ZORPDeletePrintUtil(m_printUtil);
    m_printUtil = nullptr;
    // Compared before the reset: afterwards m_project.get() is null, the test would fail, and
    // ide.project would keep pointing to the deleted project.
    if (ide.project == m_project.get()) ide.project = nullptr;
    m_project.reset();
    if (m_converter) {
        SetProjectConversion(ProjectConversion());
        if (ide.converter == m_converter) ide.converter = nullptr;
        ZORPDeleteResourceConverter(m_converter);
        m_converter = nullptr;
    }
    // The service lives on until the destructor resets it, so it must not keep a pointer to a
    // stopper that belongs to this window.
    if (m_service && m_closeStopper) m_service->UnregisterObserver(m_closeStopper.get());
    if (m_service) m_service->SetMediaSize(1, 1);
}
