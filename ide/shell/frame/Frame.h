// The main window: menus, the resource notebook with the job's texts beside
// the preview, and the main-window services the job engine calls.
#pragma once

#include "FrameIdle.h"
#include "IDEServices.h"

#include <wx/frame.h>

#include <functional>
#include <memory>

class wxConfigBase;
struct ToolBarComboWidths;
class PrintUtil;
class ZORPResourceConverter;
class wxMenu;
class wxSashEvent;
class wxSashLayoutWindow;
class wxSizeEvent;
class wxPaintEvent;
class wxTextCtrl;
class HexView;
class OutputView;
class ThumbnailView;
class wxBitmapButton;
class WKIObserver;
class wxComboBox;
class ActivityTimer;
class QRNLocale;
class ZORPTextCtrl;
class ResourceNotebook;
class FillPanel;
class wxNotebook;
class ZORPView;
class ZORPViewEventHandlerImpl;
class ZORPServiceInterface;
class ZORPProject;
class ZORPRenderClient;
class ZORPProjectClientCallback;
class wxToolBar;
class wxTimer;
class wxCursor;
class FindInFilesView;
class HelpController;
class ProgressAnimation;
class ClipboardListener;
class wxStaticBitmap;
class ZORPRenderClientCallback;
class wxActivateEvent;
class LHS;
class RHS;
class LHSEventHandler;
class RHSEventHandler;
struct FormatToolBar;

// The fixed display name of the application.
extern const char ZORPIDEAppTitle[];

// The name of a tool mode for trace lines ("???" when unknown).
const char* GetToolModeName(int mode);

class Frame : public wxFrame, public FrameServices {
public:
    // What the constructor builds: the whole window, or only the empty window
    // (start-up shows it at once and builds the rest once it is on screen).
    enum class Contents { Build, Defer };
    Frame(wxConfigBase* config, const wxString& title, Contents contents = Contents::Build);
    ~Frame() override;

    // The panes, the output view, the trace channels and the components up to
    // the job layer with its service and observers; then layerMade. Start-up
    // runs it while the empty window waits for its first paint, so that what
    // layerMade starts (the interpreter) goes on while the rest is built.
    // Once only; BuildContents runs it when it has not run.
    void BuildJobLayer(const std::function<void()>& layerMade);
    // Before BuildJobLayer: the trace channels have been made (lines kept for
    // the debug window) and the service, reporting to their "WKI" channel, has
    // been started; the job layer takes it over instead of making its own.
    void TakeStartedService(std::unique_ptr<ZORPServiceInterface> service);
    bool HasStartedService() const { return m_startedService != nullptr; }
    // Panes, components and commands of a window made with Contents::Defer.
    // With a job to open next, the preview's toolbar, status bar and canvas
    // are made once its text is shown (or at the first idle pass without an
    // open to carry out).
    void BuildContents(bool jobFollows = false);
    bool HasContents() const { return m_hasContents; }
    // Calls `then` once the empty window has been painted (or after a short
    // while, should no paint come, e.g. on a hidden desktop).
    void CallAfterFirstPaint(std::function<void()> then);

    // Builds the menu bar and shows the window.
    void CreateMenuBar();
    void PopulateRecentFilesMenu();
    // The Language menu from the locale object; the number of languages
    // listed (0 when the menu is not offered).
    int PopulateLanguageMenu();
    void SetLocale(QRNLocale* locale) { m_locale = locale; }
    wxMenu* GetLanguageMenu() { return m_languages; }
    int GetCheckedLanguageId() const { return m_languageId; }
    // Closes this instance and, once the window is gone, starts a new one.
    void RestartApplication();
    // The program a restart starts (tests put a harmless one).
    static void SetRestartProgram(const wxString& path);
    // Opens a job, a project file or a project container; failures are shown
    // to the user and leave no job open.
    void OpenJob(const wxString& path, wxString jobType);
    static int ScanJobKind(const wxString& path, wxString* folderName, wxString* projectName);
    // 16: the user cancelled or saving failed; the caller must stop.
    int HandleDirtyFiles(bool prompt);
    void AddRecentFile(const wxString& path);
    int GetJobKind() const { return m_jobKind; }
    bool HasMarkingCommands() const { return m_hasMarkingCommands; }
    bool IsNoJob() const { return m_noJob; }
    bool IsOpening() const { return m_opening; }
    // Lets the idle poller carry out the pending open request (the main loop runs).
    void AllowPendingOpen() { m_openAllowed = true; }
    bool HasPendingOpen() const { return m_requests.IsPending(IdleRequests::PendingOpen); }

    ResourceNotebook* GetNotebook() { return m_notebook; }
    // The notebook holding "Project" and "Resources" (null in the layout
    // without it).
    wxNotebook* GetOuterNotebook() { return m_outerNotebook; }
    // The source pane's window: parent of the job's own text.
    FillPanel* GetSourcePane() { return m_sourcePane; }
    ZORPView* GetPreview() { return m_view; }
    wxWindow* GetPreviewWindow() { return m_previewWindow; }
    wxMenu* GetRecentFilesMenu() { return m_recentFiles; }

    // Views: bit 0x01 source, 0x02 resource notebook, 0x04 tool palette,
    // 0x10 error panel, 0x20 thumbnails, 0x40 hex view, 0x80 output.
    void ViewSet(int view, bool force);
    void ViewRestore() { ViewSet(m_previousViewBits, false); }
    void HideAllViews();
    // The view flags start-up takes from "current_view".
    static int ReadInitialView(wxConfigBase* config);

    // Status texts get the indicator's blank prefix.
    void SetStatusText(const wxString& text, int number = 0) override;
    // Activity indicator: requests from any thread, carried out on the GUI
    // thread by the application's timer.
    void StartActivityIndicatorImpl(const wxString& text, int cps);
    void StopActivityIndicatorImpl(const wxString& text);
    void CarryOutActivityRequests();
    void OnActivityTick();
    // Period of the running indicator in ms; 0 when it is stopped.
    int GetActivityPeriod() const;
    // The update rule of a command (poller items and menus included).
    bool IsCommandEnabled(int id);
    // Whether text can paste. The clipboard is asked once after each change
    // of its owner, not on every update pass: each asking is a round trip to
    // the display with events handled meanwhile.
    bool TextCanPaste(ZORPTextCtrl* text);
    ZORPResource* GetActiveTextResource();
    wxComboBox* GetResourceCombo() { return m_resourceCombo; }

    // FrameServices
    wxWindow* GetWindow() override { return this; }
    void StartActivityIndicator(const wxString& text, int cps) override;
    void StopActivityIndicator(const wxString& text) override;
    bool IsActivityIndicatorRunning() override { return m_indicatorRunning; }
    void RequestToolbarRefresh() override;
    int GetViewBits() override { return m_viewBits; }
    void ViewEnable(int bits) override { ViewSet(m_viewBits | bits, false); }
    void ViewDisable(int bits) override { ViewSet(m_viewBits & ~bits, false); }
    void ViewRefresh() override { ViewSet(m_viewBits, true); }
    bool IsBrowseView() override { return m_fullScreen; }
    void EndBrowseView() override;
    void GetDisplaySize(int* width, int* height) override;
    void NotifyErrorRecoveryStart() override;
    void NotifyErrorRecoveryEnd() override;
    bool IsErrorRecoveryInProgress() override { return m_errorRecovery; }
    void SetPendingOpenRequest(const wxString& path) override { m_requests.Set(IdleRequests::PendingOpen, path); }
    void SetJobLayerRequest(const wxString& request) override;
    void RequestNotebookRepopulation() override;
    bool IsJobLoaded() override { return m_jobLoaded; }
    // Idle pass: carries out the requests left for it, in a fixed order.
    void PollIdleRequests();
    IdleRequests& GetIdleRequests() { return m_requests; }
    // Requests of the project panel: a notebook page to select, an element's
    // page to show (only with "new_notebook_behavior"), the decompression sync
    // after an activation (its flag is raised once an associated application
    // was launched).
    void SetNotebookPageRequest(const wxString& title) { m_requests.Set(IdleRequests::NotebookPage, title); }
    void SetViewResourceRequest(const wxString& title) { m_requests.Set(IdleRequests::ViewResource, title); }
    void DropViewResourceRequest() { m_requests.Set(IdleRequests::ViewResource, wxString()); }
    void SetDecompSyncRequest(const wxString& text) { m_requests.Set(IdleRequests::DecompSync, text); }
    void RaiseDecompSyncFlag() { m_requests.RaiseDecompSyncFlag(); }
    // The resource named by the resource combo as of the last idle pass.
    ZORPResource* GetCurrentResource() const { return m_currentResource; }
    int GetCurrentResourceType() const { return m_currentResourceType; }

    // Find in project: the result view (made with the output view's pages),
    // the command and the jump to a result ("name|start|end").
    void SetFindInFilesView(FindInFilesView* view);
    FindInFilesView* GetFindInFilesView();
    void OnFindInFiles(wxCommandEvent& event);
    void NotifyFindInFileLookup(const wxString& locator);

    // Project commands.
    void BindProjectCommands();
    // True for a project file or container of our own type; a container is
    // extracted into a temporary folder named in projectFolder.
    bool PrepareProjectSource(wxString path, wxString& spare, wxString& projectFolder, bool& isContainer);
    void OnNew(wxCommandEvent& event);
    void OnCopyProject(wxCommandEvent& event);
    void OnMergeProjects(wxCommandEvent& event);
    void OnMakeProject(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnDeploy(wxCommandEvent& event);
    // File > Import PostScript Fonts.
    void BindFontCommands();
    void ImportFontStart(bool special);

    // Panes: ids 100 (tool palette) to 107 (format toolbar); null for others.
    wxSashLayoutWindow* GetPane(int id);
    // Width of the resource pane from "sash": 400 unless 10..2000.
    static int ReadSashWidth(wxConfigBase* config);
    // The output view's pages (find results, "Debug") are made when first
    // shown or asked for: the pane is hidden at start.
    OutputView* GetOutputView();
    wxTextCtrl* GetDebugWindow();
    // Made on first use: their panes are hidden at start.
    HexView* GetHexView();
    ThumbnailView* GetThumbnailView();
    // Lays the panes out around the preview.
    void LayoutPanes();
    void OnSize(wxSizeEvent& event);
    void OnSashDrag(wxSashEvent& event);
    void SetupThumbnails() override;

    // Position tool and the view notifications of the text controls.
    ZORPResource* GetPositionToolResource() override;
    void ClearPositionToolSelect() override;
    void HandlePositionToolMove(const wxRealPoint& point) override;
    void HandlePositionToolSelect(int x, int y) override;
    void GetPositionToolPick(double* x, double* y) override;
    void NotifyPositionToolInsertInTextCtrl(ZORPTextCtrl* ctrl, bool withMoveto) override;
    bool IsPositionToolPointSelected() const { return m_pointSelected; }
    const wxString& GetPositionToolText() const { return m_selectedText; }
    void HandleTextCtrlFocus(ZORPTextCtrl* control) override;
    void HandleTextCtrlChange(ZORPTextCtrl* control) override;
    void NotifyViewSourceStart() override;
    void SearchReferenceManual(const wxString& term) override;
    // A ZivudEdeziv edit runs: a close asked meanwhile waits for the idle pass.
    void SetZivudEdezivEditRunning(bool running) override { m_zivudEdezivEditRunning = running; }
    bool IsCloseWhenIdlePending() const { return m_closeWhenIdle; }
    void BumpProgressAnimation() override;
    ProgressAnimation* GetProgressAnimation() { return m_animation.get(); }
    // The animation's picture at the right end of the main toolbar.
    wxStaticBitmap* GetAnimationImage() { return m_animationImage; }
    HelpController* GetHelpController() { return m_help.get(); }
    ClipboardListener* GetClipboardListener() { return m_clipboardListener.get(); }
    // Activation: a loaded project asks the idle pass for the decompression sync.
    void OnActivate(wxActivateEvent& event);

    // Inserts the insert tool's block into the resource named by the resource combo.
    void HandleAutoInsert(int toolMode, int mouseX, int mouseY, int x, int y, int width, int height) override;

    // Format toolbar: fillers, handlers (callable with an empty event) and the
    // current settings.
    void PopulateFontCombobox() override;
    void PopulateColorKeyCombobox() override;
    void PopulateGEPKeyCombobox();
    void GetCurrentFontAndGraphicsSettings(wxString& font, wxString& size, wxString& color, wxString& background,
                                           wxString& gepKey, bool& underline) override;
    wxString GetFontSizeText();
    FormatToolBar* GetFormatToolBar() { return m_format.get(); }
    void OnFontNameCombo(wxCommandEvent& event);
    void OnFontSizeCombo(wxCommandEvent& event);
    void OnFontSizeComboText(wxCommandEvent& event);
    void OnFontColorCombo(wxCommandEvent& event);
    void OnBATkeyCombo(wxCommandEvent& event);
    void OnGEPKeyCombo(wxCommandEvent& event);
    void OnFontUnderline(wxCommandEvent& event);
    void OnFontDialog(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    // Escape: the interpreter's run in progress ends (the error panel says
    // "stopped"); the texts stay as they are.
    void OnStopRun(wxCommandEvent& event);
    void OnAnchor(wxCommandEvent& event);

    // Tool palette: mode, grid, alignment and insert tools.
    int GetToolMode() override { return m_toolMode; }
    void NotifyToolToggle() override { m_toolMode = IDE_TOOLMODE_NONE; }
    void SetNumberLogicalPages(int count) override { m_logicalPages = count; }
    int GetGridOrigin() const { return m_gridOrigin; }
    wxToolBar* GetToolPalette() { return m_palette; }
    void ResetToolToggles();
    bool CanInsertElements();
    void OnSelectTool(wxCommandEvent& event);
    void OnPositionTool(wxCommandEvent& event);
    void OnInsertTool(wxCommandEvent& event);
    void OnGridBottomLeft(wxCommandEvent& event);
    void OnGridTopLeft(wxCommandEvent& event);
    void OnAlignTool(wxCommandEvent& event);

private:
    void OnFirstPaint(wxPaintEvent& event);
    void FirstPaintDone();
    // Notebooks, help, the job layer, wizard, print utility and project.
    void CreateLayerComponents();
    // The preview, page editing and the render client.
    void CreateComponents(bool previewBarsLater);
    // The preview's toolbar, status bar and canvas, when left for later.
    void CompletePreviewBuild();
    // Shows the panes of a view and checks its commands; no relayout.
    void ApplyView(int view);
    // The hosted resource converter, its warning and the project tree's conversion.
    void CreateResourceConverter();
    // Source elements and page layout with their event handlers; the close
    // ends their cycles and deletes them first.
    void CreatePageEditingComponents();
    void ReleasePageEditingComponents();
    // The help books below the interpreter root.
    void CreateHelpController();
    // Reads the text control's version through a throw-away control.
    void ReadTextCtrlVersion();
    // The resource notebook (and the outer one) and the source pane.
    void CreateNotebooks();
    // The eight sash panes (format toolbar, source, output, resource, palette,
    // error, thumbnail and hex panes).
    void CreatePanes();
    // Shows the panes that start shown (those made before the contents wait hidden).
    void ShowInitialPanes();
    // The output view; its pages (the "Debug" page is the debug window) come
    // with EnsureOutputPages, trace lines meanwhile are kept for the window.
    void CreateOutputView();
    void EnsureOutputPages();
    // The console and file sinks and the ten trace channels.
    void CreateTraceChannels();
    // Takes the console sink away from the channels before the debug window goes.
    void ReleaseConsoleTracing();
    void OnDebugClear(wxCommandEvent& event);
    void OnTraceLog(wxCommandEvent& event);
    void CreateToolBars();
    // The toolbar's animation shows in windows at least 835 pixels wide.
    void PlaceProgressWidget();
    void ShowAnimationFrame();
    // The format toolbar above the panes, filled from the key collections;
    // its combos as wide as measured for the main toolbar.
    void CreateFormatToolBar(const ToolBarComboWidths& widths);
    void SyncFontAndGraphicProps(int code);
    // The tool palette left of the panes.
    void CreateToolPalette();
    void SetToolMode(int id, int mode, const wxCursor& cursor);
    void UpdateGridOrAlignTool(wxUpdateUIEvent& event);
    void UpdateInsertTool(wxUpdateUIEvent& event);
    // The palette shows with view bit 0x04, neither bar in full screen.
    void OnPaletteIdle(wxIdleEvent& event);
    void OnNotebookHome(wxCommandEvent& event);
    void OnNotebookEnd(wxCommandEvent& event);
    void OnUpdatePoller(wxUpdateUIEvent& event);
    void OnSourceView(wxCommandEvent& event);
    void OnHexView(wxCommandEvent& event);
    void OnOutputView(wxCommandEvent& event);
    void OnBrowseView(wxCommandEvent& event);
    void OnBang(wxCommandEvent& event);
    void OnF5(wxCommandEvent& event);
    void OnResourceCombo(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnLanguage(wxCommandEvent& event);
    void OnHelpIDE(wxCommandEvent& event);
    void OnHelpRef(wxCommandEvent& event);
    void OnHelpAbout(wxCommandEvent& event);
    void BindEditCommands();
    void OnEditCommand(wxCommandEvent& event);
    static void CommentOut(ZORPTextCtrl* text);
    static void UncommentOut(ZORPTextCtrl* text);
    void StartNewInstance();
    bool CloseJobForProjectCommand(const wxString& caption);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    // Refuses a project file or container not of our type, or one that
    // cannot be read at all (`unreadable`: what the project library found).
    void RefuseProject(const wxString& path, int kind, const wxString& unreadable);
    void OpenContainer(const wxString& path);
    // Names the opened job in the title and puts its text on screen.
    void ShowOpenedJobText(const wxString& title);
    void ShowProjectFindings(const wxString& findings);
    void OnSave(wxCommandEvent& event);
    void OnSaveAll(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    // Ends the render service and deletes the components in the close order;
    // once only.
    void ReleaseComponents();

    wxConfigBase* m_config;
    wxString m_plainTitle;
    wxSashLayoutWindow* m_panes[8] = {};  // by id - 100
    OutputView* m_output = nullptr;
    wxTextCtrl* m_debug = nullptr;
    bool m_outputPagesMade = false;
    HexView* m_hexView = nullptr;
    ThumbnailView* m_thumbnails = nullptr;
    wxSize m_outputDefaultSize{2000, 150};
    bool m_pointSelected = false;
    double m_pointX = 0.0;
    double m_pointY = 0.0;
    wxString m_selectedText;
    ResourceNotebook* m_notebook = nullptr;
    wxNotebook* m_outerNotebook = nullptr;
    FillPanel* m_sourcePane = nullptr;
    ZORPView* m_view = nullptr;
    wxWindow* m_previewWindow = nullptr;  // the preview as a window
    std::unique_ptr<ZORPViewEventHandlerImpl> m_viewHandler;
    std::unique_ptr<ZORPServiceInterface> m_service;  // outlives the job layer
    std::unique_ptr<ZORPServiceInterface> m_startedService;  // until the job layer takes it
    std::unique_ptr<ZORPJobAbstractionLayer> m_layer;
    bool m_hasContents = false;
    std::function<void()> m_afterFirstPaint;
    std::unique_ptr<wxTimer> m_firstPaintTimer;
    std::unique_ptr<ZORPProjectClientCallback> m_projectCallback;
    std::unique_ptr<ZORPProject> m_project;
    std::unique_ptr<ZORPRenderClientCallback> m_renderCallback;
    std::unique_ptr<ZORPRenderClient> m_renderClient;
    std::unique_ptr<HelpController> m_help;
    std::unique_ptr<ProgressAnimation> m_animation;
    std::unique_ptr<ClipboardListener> m_clipboardListener;
    // TextCanPaste's last answer, for that count of owner changes and an
    // editable text or not.
    struct PasteAnswer {
        unsigned long changes = 0;
        bool editable = false;
        bool canPaste = false;
        bool known = false;
    } m_pasteAnswer;
    bool m_zivudEdezivEditRunning = false;
    LHSEventHandler* m_lhsHandler = nullptr;
    RHSEventHandler* m_rhsHandler = nullptr;
    LHS* m_lhs = nullptr;
    RHS* m_rhs = nullptr;
    bool m_componentsReleased = false;
    bool m_lateSetupPending = false;
    PrintUtil* m_printUtil = nullptr;
    Wizard* m_wizard = nullptr;  // null without the wizard component
    ZORPResourceConverter* m_converter = nullptr;  // hosted; null without the library
    wxMenu* m_recentFiles = nullptr;
    wxMenu* m_languages = nullptr;
    wxComboBox* m_resourceCombo = nullptr;
    wxBitmapButton* m_homeButton = nullptr;
    wxStaticBitmap* m_animationImage = nullptr;  // owned by the main toolbar
    wxBitmapButton* m_endButton = nullptr;
    std::unique_ptr<ActivityTimer> m_activityTimer;
    bool m_indicatorRunning = false;
    wxString m_indicatorText;  // what the running indicator was started with
    int m_idleTicks = 0;       // its ticks in a row with nothing running
    int m_indicatorTicks = 0;  // its ticks since it started
    bool m_closeWhenIdle = false;
    // Set by a close during a run: stops every run that starts until the
    // window has closed (a job's second pass would otherwise hold it open).
    std::unique_ptr<WKIObserver> m_closeStopper;
    bool m_fontDialogOpen = false;
    bool m_underline = false;
    int m_sash = 400;
    int m_viewBits = 0;
    int m_previousViewBits = 0;
    bool m_fullScreen = false;
    bool m_exitRequested = false;
    bool m_restartRequested = false;
    QRNLocale* m_locale = nullptr;
    int m_languageId = 643;
    long m_savedStyle = 0;
    bool m_openAllowed = false;
    bool m_opening = false;
    bool m_jobLoaded = false;
    bool m_noJob = true;
    bool m_hasMarkingCommands = false;
    int m_jobKind = 0;
    int m_gridOrigin = 0;
    wxString m_currentJobPath;
    bool m_errorRecovery = false;
    std::unique_ptr<FormatToolBar> m_format;
    wxToolBar* m_palette = nullptr;
    int m_toolMode = IDE_TOOLMODE_SELECT;
    int m_logicalPages = 1;
    IdleRequests m_requests;
    FindInFilesView* m_findView = nullptr;
    ZORPResource* m_currentResource = nullptr;
    int m_currentResourceType = 0;
    // The window position the idle pass saw last.
    bool m_positionSeen = false;
    wxPoint m_lastPosition;
};
