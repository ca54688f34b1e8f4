/*
 * Runs the preview panel: tools, mouse and status bar requests become commands for the interpreter
 * service, and the service's call-backs become repaints and new tool states. Commands go out
 * through StartCPSIThread; their results come back through the observer registered in the
 * constructor. Pressed tools are kept in m_toolOn and the cursor in m_canvasCursor whether or not
 * the bars exist, so the toolbar, status bar and canvas can be built later and take over what was
 * chosen before. Code that touches them therefore checks the pointers first.
 */
#include "ZORPViewImpl.h"

#include "CPSIThread.h"
#include "PreviewLogic.h"
#include "trace/TraceLog.h"
#include "ViewImages.h"
#include "ViewStatus.h"
#include "ZORPCanvas.h"
#include "images/ZORPToolArt.h"
#include "text/ZORPPsprintf.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace zorpview;

// A toolbar click arrives as a menu event carrying the tool's id, which is why the tools are bound
// with EVT_MENU.
wxBEGIN_EVENT_TABLE(ZORPViewImpl, ZORPView)
    EVT_SIZE(ZORPViewImpl::OnSize)
    EVT_MENU(ID_TOOL_HAND, ZORPViewImpl::OnHandTool)
    EVT_MENU(ID_TOOL_ZOOM, ZORPViewImpl::OnZoomTool)
    EVT_MENU(ID_TOOL_FIRST, ZORPViewImpl::OnFirstPage)
    EVT_MENU(ID_TOOL_NEXT, ZORPViewImpl::OnNextPage)
    EVT_MENU(ID_TOOL_PREVIOUS, ZORPViewImpl::OnPreviousPage)
    EVT_MENU(ID_TOOL_LAST, ZORPViewImpl::OnLastPage)
    EVT_MENU(ID_TOOL_PORTRAIT, ZORPViewImpl::OnPortrait)
    EVT_MENU(ID_TOOL_LANDSCAPE, ZORPViewImpl::OnLandscape)
    EVT_MENU(ID_TOOL_FIT_ACTUAL, ZORPViewImpl::OnFitActual)
    EVT_MENU(ID_TOOL_FIT_WINDOW, ZORPViewImpl::OnFitWindow)
    EVT_MENU(ID_TOOL_FIT_WIDTH, ZORPViewImpl::OnFitWidth)
    EVT_MENU(ID_TOOL_FULL_SCREEN_END, ZORPViewImpl::OnFullScreenEnd)
    EVT_IDLE(ZORPViewImpl::OnIdle)
wxEND_EVENT_TABLE()

// ---------------------------------------------------------------------------
// Observer

void WKIObserverZORPView::NotifyWKIBusy() {
    m_view->NotifyWKIBusy();
}

void WKIObserverZORPView::NotifyWKIIdle() {
    m_view->NotifyWKIIdle();
}

void WKIObserverZORPView::NotifyWKIBitmapReady(wxBitmap*) {
    // The bitmap is read from the service on the GUI thread when painting.
    m_view->NotifyWKIBitmapReady();
}

void WKIObserverZORPView::NotifyMediaSizeChange(int width, int height) {
    MethodTrace trace(m_view->GetTrace(), TRACE_METHOD, "WKIObserverZORPView::NotifyMediaSizeChange() [width: %d, height: %d]",
                      width, height);
    m_view->NotifyMediaSizeChange();
}

// ---------------------------------------------------------------------------
// Construction

namespace {

// One toolbar button. `check` makes it a button that stays pressed, and `separatorBefore` starts a
// new group.
struct ToolDef {
    int id;
    const char* text;
    const char* bitmap;
    bool check;
    bool separatorBefore;
};

// Listed in the order shown on the bar. wxTRANSLATE only marks the texts for the catalogue;
// BuildToolBar looks them up when it runs, so the language must be set by then.
const ToolDef kTools[] = {
    {ID_TOOL_HAND, wxTRANSLATE("Hand Tool"), "cmd_hand", true, false},
    {ID_TOOL_ZOOM, wxTRANSLATE("Zoom In Tool"), "cmd_zoom", true, false},
    {ID_TOOL_FIRST, wxTRANSLATE("First Page"), "cmd_first", false, true},
    {ID_TOOL_PREVIOUS, wxTRANSLATE("Previous Page"), "cmd_previous", false, false},
    {ID_TOOL_NEXT, wxTRANSLATE("Next Page"), "cmd_next", false, false},
    {ID_TOOL_LAST, wxTRANSLATE("Last Page"), "cmd_last", false, false},
    {ID_TOOL_PORTRAIT, wxTRANSLATE("Portrait"), "cmd_portrait", true, true},
    {ID_TOOL_LANDSCAPE, wxTRANSLATE("Landscape"), "cmd_landscape", true, false},
    {ID_TOOL_FIT_ACTUAL, wxTRANSLATE("Actual Size"), "cmd_fit_actual", true, true},
    {ID_TOOL_FIT_WINDOW, wxTRANSLATE("Fit In Window"), "cmd_fit_window", true, false},
    {ID_TOOL_FIT_WIDTH, wxTRANSLATE("Fit Width"), "cmd_fit_width", true, false},
    {ID_TOOL_FULL_SCREEN_END, wxTRANSLATE("End Full-Screen Mode"), "cmd_full_screen_end", false, true},
};

}  // namespace

// Tool states are set before the bars are built, and the observer is registered after that, so
// with `barsLater` unset the first call-back already finds a toolbar and a canvas.
ZORPViewImpl::ZORPViewImpl(ZORPViewEventHandler* handler, ZORPServiceInterface* service, TraceLog* trace,
                           HelpController* help, wxConfigBase* config, wxWindow* parent, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style, bool fullScreenVariant, bool barsLater)
    : m_parent(parent), m_handler(handler), m_service(service), m_trace(trace), m_help(help), m_config(config),
      m_fullScreenVariant(fullScreenVariant) {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::ZORPViewImpl()");
    // Second half of the toolkit's two-step creation: the base has only a default constructor, so
    // the window does not exist before this call and no child could be made.
    Create(parent, id, pos, size, style, "panel");
    m_observer.reset(new WKIObserverZORPView(this));

    RegisterViewImages();
    m_cursors[CURSOR_ZOOM_ENABLED] = LoadViewCursor("cur_zoom_enabled");
    m_cursors[CURSOR_ZOOM_DISABLED] = LoadViewCursor("cur_zoom_disabled");
    m_cursors[CURSOR_HAND_OPEN] = LoadViewCursor("cur_hand_open");
    m_cursors[CURSOR_HAND_CLOSED] = LoadViewCursor("cur_hand_closed");

    // Kept until the toolbar is made.
    if (m_service) ToggleTool(m_service->IsPortrait() ? ID_TOOL_PORTRAIT : ID_TOOL_LANDSCAPE, true);
    // The fit mode is used as an offset from the first fit tool's id, so the modes and the three
    // tool ids must keep the same order.
    ToggleTool(ID_TOOL_FIT_ACTUAL + m_fitMode, true);
    if (m_toolMode == TOOLMODE_HAND) ToggleTool(ID_TOOL_HAND, true);
    if (m_toolMode == TOOLMODE_ZOOM) ToggleTool(ID_TOOL_ZOOM, true);
    if (!barsLater) BuildBars();

    // The service gets a plain pointer while this object keeps ownership, hence the matching
    // unregister call in the destructor.
    if (m_service) m_service->RegisterObserver(m_observer.get());

    // Same state as after OnHandTool, but the handler is not told, since nobody chose a tool.
    if (m_fullScreenVariant) {
        ToggleTool(ID_TOOL_HAND, true);
        ToggleTool(ID_TOOL_ZOOM, false);
        SetCanvasCursor(m_cursors[CURSOR_HAND_OPEN]);
        m_toolMode = TOOLMODE_HAND;
    }
}

// Toolbar, status bar and canvas, in this order: the canvas overlaps the
// status bar's top row and is drawn over it.
void ZORPViewImpl::BuildBars() {
    BuildToolBar();
    // Replays the states recorded while there was no toolbar: ToggleTool now finds the buttons and
    // presses them.
    for (int id = ID_TOOL_HAND; id <= ID_TOOL_FULL_SCREEN_END; ++id)
        if (m_toolOn[id - ID_TOOL_HAND]) ToggleTool(id, true);
    m_status = new ViewStatus(this, wxID_ANY);
    DoToolBarUpdates();

    const int tb = GetToolBarHeight(), sb = GetStatusBarHeight();
    const wxSize client = GetClientSize();
    // With a client height of 600 and bars of 26 each, the canvas starts at 27 and is 548 high, so
    // it ends at 575, one row into a status bar that begins at 574. The lower bound of 0 keeps a
    // very small panel from asking for a negative height.
    m_canvas = new ZORPCanvas(this, wxID_ANY, wxPoint(0, tb + 1), wxSize(client.x, std::max(0, client.y - sb - tb)),
                              wxBORDER_STATIC);
    // Hands over a cursor that was set before the canvas existed.
    if (m_canvasCursor.IsOk()) m_canvas->SetCursor(m_canvasCursor);
}

// Only leaves a mark, which NotifyWKIBusy acts on. Once the toolbar exists there is nothing left
// to build and the call has no effect.
void ZORPViewImpl::CompleteBuildAsRunStarts() {
    if (!m_toolBar) m_buildAsRunStarts = true;
}

void ZORPViewImpl::CompleteBuild() {
    // Cleared before the early return, so a direct call also cancels a build still waiting for the
    // next run. The toolbar pointer serves as the sign that the bars are made, which makes
    // repeated calls harmless.
    m_buildAsRunStarts = false;
    if (m_toolBar) return;
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::CompleteBuild()");
    BuildBars();
    // The new children missed the size events the panel has already had, so the layout is run once
    // by hand.
    RunSizeHandler();
}

void ZORPViewImpl::BuildToolBar() {
    m_toolBar = new AltToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxNO_BORDER | wxTB_DOCKABLE | wxTB_FLAT | wxTB_HORIZONTAL);
    // Must come before the tools are added, as the toolkit lays them out by this size.
    m_toolBar->SetToolBitmapSize(wxSize(17, 17));
    for (const ToolDef& tool : kTools) {
        // Skipping the entry before its separator is added keeps a stray separator off the end of
        // the bar.
        if (m_fullScreenVariant && tool.id == ID_TOOL_FULL_SCREEN_END) continue;
        if (tool.separatorBefore) m_toolBar->AddSeparator();
        const wxString help = wxGetTranslation(tool.text);
        m_toolBar->AddTool(tool.id, wxEmptyString, ZORPToolBundle(tool.bitmap, wxSize(17, 17)), wxNullBitmap,
                           tool.check ? wxITEM_CHECK : wxITEM_NORMAL, help, help);
    }
    // Tools added to a toolbar take effect only once it is realized, so this follows the loop, and
    // the best size is asked for after it.
    m_toolBar->Realize();
    m_toolBar->SetSize(m_toolBar->GetBestSize());
}

ZORPViewImpl::~ZORPViewImpl() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::~ZORPViewImpl()");
    // No call-back may reach this preview any more, including ones the
    // service has already posted.
    if (m_service) m_service->UnregisterObserver(m_observer.get());
    // The children call back into this object while they go.
    DestroyChildren();
    // DestroyChildren has deleted these windows. With null pointers the checks in the other
    // methods treat the preview as one without bars.
    m_canvas = nullptr;
    m_status = nullptr;
    m_toolBar = nullptr;
}

// ---------------------------------------------------------------------------
// ZORPView

void ZORPViewImpl::UnToggleTools() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::UnToggleTools()");
    ToggleTool(ID_TOOL_HAND, false);
    ToggleTool(ID_TOOL_ZOOM, false);
    // In this mode NotifyMouseEvent neither pans nor zooms and just passes the event on to the
    // handler.
    m_toolMode = TOOLMODE_NONE;
    if (m_canvas) m_canvas->Refresh(true);
}

bool ZORPViewImpl::SetCursor(const wxCursor& cursor) {
    MethodTrace method(m_trace, TRACE_MOUSE_EVENT, "ZORPViewImpl::SetCursor()");
    SetCanvasCursor(cursor);  // kept for a canvas still to be made
    return true;
}

void ZORPViewImpl::NotifyJobStart() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyJobStart()");
    if (m_canvas) m_canvas->ScrollTo(0, 0);
}

void ZORPViewImpl::NotifyFullScreenStart() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyFullScreenStart()");
    m_fullScreen = true;
    RunSizeHandler();
    Refresh(true);
}

void ZORPViewImpl::NotifyFullScreenEnd() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyFullScreenEnd()");
    // Acts as if the tool had been clicked, so both ways out of full screen share one path. The
    // handler's NotifyFullScreenEnd is called here too; it must not answer by calling this method
    // again, or the two would call each other without end.
    wxCommandEvent event(wxEVT_MENU, ID_TOOL_FULL_SCREEN_END);
    OnFullScreenEnd(event);
}

void ZORPViewImpl::NotifySystemBusy() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifySystemBusy()");
    SetSystemBusy(true);
    DoToolBarUpdates();
}

void ZORPViewImpl::NotifySystemIdle() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifySystemIdle()");
    SetSystemBusy(false);
    DoToolBarUpdates();
}

void ZORPViewImpl::ResyncZoom() {
    // Actual size does not depend on the window, so there is nothing to follow. SetZoom's callers
    // also use this mode for a freely chosen zoom, which then stays as it is.
    if (!m_service || m_fitMode == FIT_ACTUAL) return;
    double z = CalcZoomByMode();
    // The tolerance stops small rounding differences from starting a command at each poll: 0.752
    // against 0.75 is left alone, 0.80 against 0.75 is not.
    if (std::fabs(z - m_service->GetZoom()) > 0.01) SetZoom(z, -1, -1);
}

// ---------------------------------------------------------------------------
// Service call-backs

void ZORPViewImpl::NotifyWKIBusy() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyWKIBusy()");
    // Comes before the busy state is set, so that the update below also reaches the bars just
    // made. CompleteBuild clears the flag, so later runs skip this.
    if (m_buildAsRunStarts) CompleteBuild();
    SetInterpreterBusy(true);
    DoToolBarUpdates();
    if (m_handler) m_handler->NotifyZORPViewBusy();
}

void ZORPViewImpl::NotifyWKIIdle() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyWKIIdle()");
    SetInterpreterBusy(false);
    // The lock state is read again at the end of each run and before the tools are updated,
    // because they depend on it. Without a service the view counts as unlocked.
    SetViewLockedState(m_service && m_service->IsViewLocked());
    DoToolBarUpdates();
    if (m_handler) m_handler->NotifyZORPViewIdle();
}

void ZORPViewImpl::NotifyWKIBitmapReady() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyWKIBitmapReady()");
    if (m_canvas) {
        // The order matters: the layout takes the new bitmap's size, Refresh marks the canvas as
        // needing a paint, PrepareBitmap does the slow conversion, and Update then paints at once.
        // Update paints only what has been marked, so without the Refresh it could do nothing.
        wxSizeEvent empty;
        m_canvas->OnSize(empty);
        m_canvas->Refresh(true);
        m_canvas->PrepareBitmap();
        // Painted now: a page that has just come should not wait for the
        // next frame (the main thread may be about to wait for the run).
        m_canvas->Update();
    }
    // The service's zoom is shown rather than the requested one, so the status bar matches the
    // page that has arrived.
    if (m_status) m_status->NotifyZoomChange(NotifyGetZoomRequest());
}

void ZORPViewImpl::NotifyMediaSizeChange() {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyMediaSizeChange()");
}

void ZORPViewImpl::OnIdle(wxIdleEvent& event) {
    // A rectangle zoom leaves its scroll target when its command ends: show
    // the zoomed rectangle at the top left.
    int x, y;
    if (m_canvas && TakePendingScrollPosition(&x, &y)) m_canvas->ScrollTo(x, y);
    // Lets the toolkit's own idle processing and other idle handlers run as well.
    event.Skip();
}

// ---------------------------------------------------------------------------
// Layout

void ZORPViewImpl::OnSize(wxSizeEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnSize()");
    // The bar first: a narrow preview gives it more rows, and the canvas
    // takes what is left.
    if (m_status) m_status->CalcSize(event);
    if (m_canvas) m_canvas->OnSize(event);
    // The toolbar spans the panel's width but keeps its best height.
    if (m_toolBar) m_toolBar->SetSize(GetClientSize().x, m_toolBar->GetBestSize().y);
}

// Lays the children out when the panel's size is unchanged but its contents or mode are not. The
// event carries no size, so handlers must ask the windows for theirs.
void ZORPViewImpl::RunSizeHandler() {
    wxSizeEvent empty;
    OnSize(empty);
}

int ZORPViewImpl::GetToolBarHeight() {
    MethodTrace method(m_trace, TRACE_SIZE_EVENT, "ZORPViewImpl::GetToolBarHeight()");
    // Until the toolbar is made its height counts as 26 pixels, so layout sums work at any time.
    // GetStatusBarHeight does the same.
    return m_toolBar ? m_toolBar->GetClientSize().y : 26;
}

int ZORPViewImpl::GetStatusBarHeight() {
    MethodTrace method(m_trace, TRACE_SIZE_EVENT, "ZORPViewImpl::GetStatusBarHeight()");
    return m_status ? m_status->GetClientSize().y : 26;
}

// ---------------------------------------------------------------------------
// Tools

void ZORPViewImpl::ToggleTool(int id, bool on) {
    // Recorded even without a toolbar, for BuildBars to replay. The range check guards the array
    // index, and the lookup below covers buttons that were left out, such as End Full-Screen in
    // the full-screen variant.
    if (id >= ID_TOOL_HAND && id <= ID_TOOL_FULL_SCREEN_END) m_toolOn[id - ID_TOOL_HAND] = on;
    if (m_toolBar && m_toolBar->FindById(id)) m_toolBar->ToggleTool(id, on);
}

void ZORPViewImpl::ReleaseFitTools() {
    // The fit buttons are separate check buttons, not a radio group, so the others have to be
    // released by hand. The loop needs the three ids to be consecutive.
    for (int id = ID_TOOL_FIT_ACTUAL; id <= ID_TOOL_FIT_WIDTH; ++id) ToggleTool(id, false);
}

void ZORPViewImpl::SetCanvasCursor(const wxCursor& cursor) {
    // SetZoom restores the cursor from this copy, so a lasting change must go through this method
    // and not straight to the canvas.
    m_canvasCursor = cursor;
    if (m_canvas) m_canvas->SetCursor(cursor);
}

void ZORPViewImpl::OnHandTool(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnHandTool()");
    // A click flips a check button, so clicking the tool already in use would release it. Setting
    // both states here keeps exactly one of the two pressed.
    ToggleTool(ID_TOOL_HAND, true);
    ToggleTool(ID_TOOL_ZOOM, false);
    SetCanvasCursor(m_cursors[CURSOR_HAND_OPEN]);
    m_toolMode = TOOLMODE_HAND;
    if (m_handler) m_handler->NotifyToolToggle();
}

void ZORPViewImpl::OnZoomTool(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnZoomTool()");
    ToggleTool(ID_TOOL_HAND, false);
    ToggleTool(ID_TOOL_ZOOM, true);
    // Shown even when the zoom is at a limit; the next mouse event over the canvas switches to the
    // disabled cursor if needed.
    SetCanvasCursor(m_cursors[CURSOR_ZOOM_ENABLED]);
    m_toolMode = TOOLMODE_ZOOM;
    if (m_handler) m_handler->NotifyToolToggle();
}

void ZORPViewImpl::StartPageCommand(int command) {
    // Page and orientation commands need only the command itself. The remaining arguments carry a
    // zoom and a scroll target for CPSI_SET_ZOOM, where -1, -1 means no target.
    StartCPSIThread(m_service, command, 0, 0, 0, 0.0, -1, -1);
}

void ZORPViewImpl::OnFirstPage(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnFirstPage()");
    // No page number is sent: the service keeps the current page, and DoToolBarUpdates reads it
    // back from there.
    StartPageCommand(CPSI_FIRST_PAGE);
}

void ZORPViewImpl::OnNextPage(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnNextPage()");
    StartPageCommand(CPSI_NEXT_PAGE);
}

void ZORPViewImpl::OnPreviousPage(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnPreviousPage()");
    StartPageCommand(CPSI_PREVIOUS_PAGE);
}

void ZORPViewImpl::OnLastPage(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnLastPage()");
    StartPageCommand(CPSI_LAST_PAGE);
}

void ZORPViewImpl::OnPortrait(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnPortrait()");
    // The two orientation buttons are switched as a pair, at once, without waiting for the command
    // to finish.
    ToggleTool(ID_TOOL_PORTRAIT, true);
    ToggleTool(ID_TOOL_LANDSCAPE, false);
    StartPageCommand(CPSI_PORTRAIT);
}

void ZORPViewImpl::OnLandscape(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnLandscape()");
    ToggleTool(ID_TOOL_PORTRAIT, false);
    ToggleTool(ID_TOOL_LANDSCAPE, true);
    StartPageCommand(CPSI_LANDSCAPE);
}

void ZORPViewImpl::OnFitActual(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnFitActual()");
    ChangeZoomMode(FIT_ACTUAL);
}

void ZORPViewImpl::OnFitWindow(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnFitWindow()");
    ChangeZoomMode(FIT_WINDOW);
}

void ZORPViewImpl::OnFitWidth(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnFitWidth()");
    ChangeZoomMode(FIT_WIDTH);
}

void ZORPViewImpl::OnFullScreenEnd(wxCommandEvent& event) {
    MethodTrace method(m_trace, event, "ZORPViewImpl::OnFullScreenEnd()");
    // Cleared before the layout and the repaint. The handler is told last, when the panel is back
    // in its normal state.
    m_fullScreen = false;
    RunSizeHandler();
    Refresh(true);
    if (m_handler) m_handler->NotifyFullScreenEnd();
}

void ZORPViewImpl::DoToolBarUpdates() {
    MethodTrace method(m_trace, TRACE_UPDATE_UI_EVENT, "ZORPViewImpl::DoToolBarUpdates()");
    // One snapshot is taken for all tools, so every button is judged by the same state. Without a
    // service the page fields keep the defaults of ToolState.
    ToolState state;
    state.interpreterBusy = IsInterpreterBusy();
    state.systemBusy = IsSystemBusy();
    state.viewLocked = IsViewLockedState();
    state.fullScreen = m_fullScreen;
    if (m_service) {
        state.currentPage = m_service->GetCurrentPage();
        state.pageCount = m_service->GetPageCount();
        state.morePages = m_service->HasMorePages();
    }
    if (m_toolBar) {
        for (int id = ID_TOOL_HAND; id <= ID_TOOL_FULL_SCREEN_END; ++id) {
            if (!m_toolBar->FindById(id)) continue;
            MethodTrace check(m_trace, TRACE_UPDATE_UI_EVENT, "ZORPViewImpl::DoToolBarUpdates() tool %d [currentPage=%d, totalPages=%d]",
                              id, state.currentPage, state.pageCount);
            const bool enable = IsToolEnabled(id, state);
            // This method runs after each canvas paint, so a button is touched only when its state
            // really changes; this spares needless repaints of the bar.
            if (m_toolBar->GetToolEnabled(id) != enable) m_toolBar->EnableTool(id, enable);
        }
    }
    if (m_status) m_status->DoStatusBarUpdates(state.interpreterBusy, state.systemBusy, state.viewLocked);
}

// ---------------------------------------------------------------------------
// Zoom

void ZORPViewImpl::SetZoom(double zoom, int x, int y) {
    MethodTrace method(m_trace, TRACE_UPDATE_UI_EVENT, "ZORPViewImpl::SetZoom()");
    if (!m_service) return;
    // The hourglass goes directly to the canvas and leaves m_canvasCursor alone. It lasts only
    // until StartCPSIThread returns, and then the remembered cursor comes back.
    const wxCursor before = m_canvasCursor;
    if (m_canvas) m_canvas->SetCursor(*wxHOURGLASS_CURSOR);
    StartCPSIThread(m_service, CPSI_SET_ZOOM, 0, 0, 0, zoom, x, y);
    if (m_canvas) m_canvas->SetCursor(before);
}

void ZORPViewImpl::ChangeZoomMode(int mode) {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::ChangeZoomMode()");
    ReleaseFitTools();
    double zoom = 1.0;
    // Values other than the two window-dependent modes end up as actual size, with a zoom of 1.0.
    // The mode must be stored before CalcZoomByMode, which reads it from the member.
    m_fitMode = mode == FIT_WINDOW || mode == FIT_WIDTH ? mode : FIT_ACTUAL;
    ToggleTool(ID_TOOL_FIT_ACTUAL + m_fitMode, true);
    if (m_fitMode != FIT_ACTUAL) zoom = CalcZoomByMode();
    SetZoom(zoom, -1, -1);
    if (m_canvas) m_canvas->ScrollTo(0, 0);
}

double ZORPViewImpl::CalcZoomByMode() {
    MethodTrace method(m_trace, TRACE_SIZE_EVENT, "ZORPViewImpl::CalcZoomByMode()");
    if (!m_service) return 1.0;
    // Without a canvas the window counts as 0 by 0.
    wxSize client = m_canvas ? m_canvas->GetClientSize() : wxSize(0, 0);
    return CalcFitZoom(m_fitMode, m_service->GetZoom(), m_service->GetMinZoom(), m_service->GetMaxZoom(), client.x,
                       client.y, m_service->GetBitmapWidth(), m_service->GetBitmapHeight());
}

double ZORPViewImpl::CalcZoomForZoomTool() {
    MethodTrace method(m_trace, TRACE_SIZE_EVENT, "ZORPViewImpl::CalcZoomForZoomTool()");
    if (!m_service) return 1.0;
    wxRect rect(m_zoomX, m_zoomY, m_zoomW, m_zoomH);
    double z = CalcRectZoom(m_service->GetZoom(), m_service->GetMinZoom(), m_service->GetMaxZoom(),
                            m_service->GetBitmapWidth(), m_service->GetBitmapHeight(), rect);
    // The size is read back because CalcRectZoom may adjust the rectangle it is given; the corner
    // stays where the drag put it.
    m_zoomW = rect.width;
    m_zoomH = rect.height;
    return z;
}

void ZORPViewImpl::CalcZoomRect(const wxPoint& point) {
    // The qualifier is needed: inside the class this method hides the free function of the same
    // name, in spite of the using directive.
    wxRect rect = zorpview::CalcZoomRect(wxPoint(m_dragX, m_dragY), point);
    m_zoomX = rect.x;
    m_zoomY = rect.y;
    m_zoomW = rect.width;
    m_zoomH = rect.height;
}

// ---------------------------------------------------------------------------
// Canvas events

void ZORPViewImpl::NotifyMouseEvent(wxMouseEvent& event) {
    MethodTrace method(m_trace, TRACE_MOUSE_EVENT, "ZORPViewImpl::NotifyMouseEvent()");
    // While the service works, events are dropped entirely: no tool reacts and the handler hears
    // nothing.
    if (m_service && m_service->IsBusy()) return;
    if (!m_canvas) return;

    m_mouseX = event.GetX();
    m_mouseY = event.GetY();
    const wxPoint view = m_canvas->GetViewStart();
    // Mouse position plus scroll offset gives page pixels: 30 with the view scrolled to 100 is
    // page pixel 130. This holds only while one scroll unit is one pixel, as GetViewStart counts
    // in units.
    const wxPoint page(m_mouseX + view.x, m_mouseY + view.y);

    double cur = 1.0, min = 0.1, max = 5.0;
    if (m_service) {
        cur = m_service->GetZoom();
        min = m_service->GetMinZoom();
        // The zoom tool's upper limit goes through ToolMaxZoom, whereas a zoom typed in the status
        // bar is checked against the service's own maximum.
        max = ToolMaxZoom(m_service->GetMaxZoom());
    }

    if (m_toolMode == TOOLMODE_HAND) {
        // Panning starts with the first drag event, not with the button press, so a plain click
        // leaves the cursor as it is.
        if (event.Dragging() && event.LeftIsDown() && !m_panning) {
            m_panning = 1;
            SetCanvasCursor(m_cursors[CURSOR_HAND_CLOSED]);
        }
        // The page follows the mouse. Moving from 120 to 110 with the view at 50 scrolls to 120 -
        // 110 + 50 = 60, which shifts the page 10 pixels to the left.
        if (m_panning && event.Dragging() && event.LeftIsDown())
            m_canvas->ScrollTo(m_prevMouseX - m_mouseX + view.x, m_prevMouseY - m_mouseY + view.y);
        if (event.LeftUp() && m_panning) {
            m_panning = 0;
            SetCanvasCursor(m_cursors[CURSOR_HAND_OPEN]);
        }
    } else if (m_toolMode == TOOLMODE_ZOOM) {
        bool rectDone = false, zoomChanged = false;
        double z = cur;
        // A rectangle can be dragged only strictly between the limits. At either limit the
        // disabled cursor shows, though a click in the direction still open works below.
        if (min < cur && cur < max) {
            SetCanvasCursor(m_cursors[CURSOR_ZOOM_ENABLED]);
            if (event.Dragging() && event.LeftIsDown() && !m_rectActive) {
                m_rectActive = 1;
                // The fixed corner is kept in page pixels, so it stays on the same spot of the
                // page if the view scrolls.
                m_dragX = page.x;
                m_dragY = page.y;
                CalcZoomRect(page);
            } else if (m_rectActive && event.Dragging() && event.LeftIsDown()) {
                CalcZoomRect(page);
                m_canvas->Refresh(true);
            } else if (event.LeftUp() && m_rectActive) {
                m_rectActive = 0;
                // Marks this release as the end of a rectangle, so the click test below does not
                // zoom a second time, even when the rectangle itself changed nothing.
                rectDone = true;
                m_canvas->Refresh(true);  // the rectangle goes with the next paint
                z = CalcZoomForZoomTool();
                if (std::fabs(z - cur) > 0.01) {
                    ReleaseFitTools();
                    // Leaves the window-dependent modes, or ResyncZoom would soon pull the zoom
                    // back to the fitted value.
                    m_fitMode = FIT_ACTUAL;
                    // The target travels with the command because the page at the new zoom does
                    // not exist yet; OnIdle scrolls there afterwards.
                    SetZoom(z, int(m_zoomX * z), int(m_zoomY * z));
                    zoomChanged = true;
                }
            }
        } else {
            SetCanvasCursor(m_cursors[CURSOR_ZOOM_DISABLED]);
        }
        // A left click zooms in and a right click zooms out, each stopped only by its own limit.
        if (event.LeftUp() && !rectDone && cur < max) {
            CalcClickZoom(true, cur, min, max, &z);
            SetZoom(z, -1, -1);
            zoomChanged = true;
        }
        if (event.RightUp() && !rectDone && cur > min) {
            CalcClickZoom(false, cur, min, max, &z);
            SetZoom(z, -1, -1);
            zoomChanged = true;
        }
        // Judged by the requested zoom, since the command runs on a worker thread and the service
        // may still report the old one. With limits 0.1 and 5.0, a new zoom of 5.0 gives the
        // disabled cursor.
        if (zoomChanged)
            SetCanvasCursor(m_cursors[min < z && z < max ? CURSOR_ZOOM_ENABLED : CURSOR_ZOOM_DISABLED]);
    }

    if (m_handler) m_handler->NotifyMouseEvent(event, m_canvas);
    // Kept for the next pan step, which needs the position before the move, so this must stay
    // after the tool code.
    m_prevMouseX = m_mouseX;
    m_prevMouseY = m_mouseY;
}

void ZORPViewImpl::NotifyPaint(wxDC& dc) {
    MethodTrace method(m_trace, TRACE_PAINT_EVENT, "ZORPViewImpl::NotifyPaint()");
    if (m_rectActive) {
        // GTK has no inverting raster operation: a dashed black outline drawn
        // in copy mode (every drag step repaints the page under it).
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
        // Leaves the page visible inside the outline.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetLogicalFunction(wxCOPY);
        dc.DrawRectangle(m_zoomX, m_zoomY, m_zoomW, m_zoomH);
    }
    // The handler draws on top of the page and the rectangle. During a rectangle drag the DC still
    // holds the dashed pen and transparent brush, so a handler must set its own.
    if (m_handler) m_handler->NotifyPaint(dc);
    // Picks up page numbers that changed along with the page just painted.
    DoToolBarUpdates();
}

void ZORPViewImpl::NotifyChar(wxKeyEvent& event) {
    MethodTrace method(m_trace, TRACE_KEY_EVENT, "ZORPViewImpl::NotifyChar()");
    if (m_handler) m_handler->NotifyChar(event, m_canvas);
}

void ZORPViewImpl::NotifyCharControl(wxKeyEvent& event) {
    MethodTrace method(m_trace, TRACE_KEY_EVENT, "ZORPViewImpl::NotifyCharControl()");
    if (m_handler) m_handler->NotifyCharControl(event, m_canvas);
}

// ---------------------------------------------------------------------------
// Requests of the status bar

double ZORPViewImpl::NotifyGetZoomRequest() {
    // With no service the status bar gets a zoom of 100 percent within limits of 10 to 200 percent
    // from these three methods.
    return m_service ? m_service->GetZoom() : 1.0;
}

double ZORPViewImpl::NotifyGetMaxZoomRequest() {
    return m_service ? m_service->GetMaxZoom() : 2.0;
}

double ZORPViewImpl::NotifyGetMinZoomRequest() {
    return m_service ? m_service->GetMinZoom() : 0.1;
}

int ZORPViewImpl::NotifyGetFitModeRequest() {
    // The buttons are asked instead of m_fitMode, which is FIT_ACTUAL for a free zoom too. After a
    // typed 75 percent all three are released and the answer is FIT_NONE.
    for (int mode : {FIT_ACTUAL, FIT_WINDOW, FIT_WIDTH}) {
        const int id = ID_TOOL_FIT_ACTUAL + mode;
        if (m_toolBar ? m_toolBar->GetToolState(id) : m_toolOn[id - ID_TOOL_HAND]) return mode;
    }
    return FIT_NONE;
}

void ZORPViewImpl::NotifyGetMediaSizeRequest(int& width, int& height) {
    // Without a service both values stay untouched, so the caller must set them beforehand.
    if (m_service) m_service->GetMediaSize(&width, &height);
}

wxString ZORPViewImpl::NotifyGetMediaSpecRequest() {
    return m_service ? m_service->GetMediaSpec() : wxString();
}

wxString ZORPViewImpl::NotifyGetSideRequest() {
    return m_service ? m_service->GetSide() : wxString();
}

void ZORPViewImpl::NotifyZoomModeChangeRequest(int mode) {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyZoomModeChangeRequest()");
    ChangeZoomMode(mode);
}

void ZORPViewImpl::NotifyZoomChangeRequest(double percent) {
    MethodTrace method(m_trace, TRACE_METHOD, "ZORPViewImpl::NotifyZoomChangeRequest()");
    const double z = PercentToZoom(percent);
    if (!m_service) {
        ReleaseFitTools();
        return;
    }
    const double min = m_service->GetMinZoom(), max = m_service->GetMaxZoom();
    // The limits are shown as whole percents with the fraction cut off: 0.125 appears as 12. The
    // numbered placeholders let a translation change their order.
    if (!IsZoomInRange(z, min, max)) {
        wxString text;
        psprintf(text, wxGetTranslation("The zoom value must be between %1$d and %2$d percent."),
                 int(std::trunc(min * 100)), int(std::trunc(max * 100)));
        wxMessageBox(text, wxGetTranslation("Zoom Value Out Of Range"), wxOK | wxCENTRE, nullptr);
        // Replaces the refused entry in the status bar with the zoom still in force.
        if (m_status) m_status->NotifyZoomChange(m_service->GetZoom());
        return;
    }
    // Set before the command starts, so that ResyncZoom leaves the typed zoom alone.
    m_fitMode = FIT_ACTUAL;
    SetZoom(z, -1, -1);
    ReleaseFitTools();
}
