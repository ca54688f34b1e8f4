// The main window's sash panes around the preview, the output view with its
// "Debug" page, the trace channels, and the size and sash handlers.
#include "Frame.h"

#include "FindInFilesView.h"
#include "HexView.h"
#include "IDETrace.h"
#include "OutputView.h"
#include "ShellIds.h"
#include "ThumbnailView.h"
#include "TraceLogDialog.h"
#include "trace/TraceLog.h"
#include "TraceSinks.h"

#include <wx/bmpbuttn.h>
#include <wx/config.h>
#include <wx/laywin.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Builds the sash panes from one table and lays them out around the preview. CreatePanes turns
// each row into a window kept in m_panes, and GetPane finds it again by id. Size events and sash
// drags both end in LayoutPanes, which gives the remaining room to the preview unless a pane that
// replaces it is shown. The output view gets its pages at the first call that needs them, so the
// debug text may not exist yet when the trace channels are created; CreateTraceChannels and
// EnsureOutputPages can each connect the console to it.
enum { NoSash = -1 };

// The size given here is the pane's default size. A pane at the top or bottom uses the height and
// spans the window, one at the left uses the width; the 2000 on the other axis is only a filler.
struct PaneRow {
    int id;
    int width;   // -1: from "sash"
    int height;
    wxLayoutOrientation orientation;
    wxLayoutAlignment alignment;
    int sash;    // the visible sash edge, or NoSash
    bool bordered;
    // False for the three panes that take the preview's place; ApplyView shows them when their
    // view bit is set.
    bool shown;
};

// In creation order: the layout algorithm takes the panes in this order.
const PaneRow paneRows[] = {
    {ID_PANE_FORMAT, 2000, 28, wxLAYOUT_HORIZONTAL, wxLAYOUT_TOP, NoSash, false, true},
    {ID_PANE_SOURCE, 2000, 100, wxLAYOUT_HORIZONTAL, wxLAYOUT_TOP, wxSASH_BOTTOM, true, true},
    {ID_PANE_OUTPUT, 2000, 150, wxLAYOUT_HORIZONTAL, wxLAYOUT_BOTTOM, wxSASH_TOP, true, true},
    {ID_PANE_RESOURCES, -1, 2000, wxLAYOUT_VERTICAL, wxLAYOUT_LEFT, wxSASH_RIGHT, true, true},
    {ID_PANE_PALETTE, 53, 2000, wxLAYOUT_VERTICAL, wxLAYOUT_LEFT, NoSash, false, true},
    {ID_PANE_ERRORS, 2000, 2000, wxLAYOUT_HORIZONTAL, wxLAYOUT_LEFT, NoSash, false, false},
    {ID_PANE_THUMBNAILS, 2000, 2000, wxLAYOUT_HORIZONTAL, wxLAYOUT_LEFT, NoSash, false, false},
    {ID_PANE_HEX, 2000, 2000, wxLAYOUT_HORIZONTAL, wxLAYOUT_LEFT, NoSash, false, false},
};

wxFont InterfaceFont() { return wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL); }

}  // namespace

// Falls back to 400 when the setting is missing or outside 10 to 2000. Text without a leading
// number reads as 0 and falls back as well: "350px" gives 350, "5" gives 400.
int Frame::ReadSashWidth(wxConfigBase* config) {
    wxString text;
    if (!config || !config->Read("sash", &text)) return 400;
    const long width = atol(text.utf8_str());  // leading integer, as the other keys
    return width < 10 || width > 2000 ? 400 : static_cast<int>(width);
}

// The pane ids run without a gap from ID_PANE_PALETTE to ID_PANE_FORMAT, so the offset from the
// first is the index into m_panes. A new pane id must stay inside that range, and m_panes must
// have room for it; other ids give null.
wxSashLayoutWindow* Frame::GetPane(int id) {
    if (id < ID_PANE_PALETTE || id > ID_PANE_FORMAT) return nullptr;
    return m_panes[id - ID_PANE_PALETTE];
}

void Frame::CreatePanes() {
    m_sash = ReadSashWidth(m_config);
    for (const PaneRow& row : paneRows) {
        // Only the resources row has a negative width: with m_sash at 400 its pane starts at 400
        // by 2000.
        const wxSize size(row.width < 0 ? m_sash : row.width, row.height);
        const long style = wxCLIP_CHILDREN | (row.bordered ? wxSW_3D : wxNO_BORDER);
        auto* pane = new wxSashLayoutWindow(this, row.id, wxDefaultPosition, size, style);
        // The layout algorithm asks a pane for its default size, not its current one, so a later
        // resize must set this value too, as OnSashDrag does.
        pane->SetDefaultSize(size);
        pane->SetOrientation(row.orientation);
        pane->SetAlignment(row.alignment);
        if (row.sash != NoSash) pane->SetSashVisible(static_cast<wxSashEdgePosition>(row.sash), true);
        // Keeps a drag from shrinking a pane to nothing, which would leave no sash to pull it back
        // with.
        pane->SetMinimumSizeX(15);
        pane->SetMinimumSizeY(15);
        // Made before the rest of the window, the panes stay hidden until it
        // is built: GTK would lay out their empty notebooks at no size.
        if (!row.shown || !m_hasContents) pane->Hide();
        // Stored by id, not by creation order, so the table can be reordered for the layout
        // without disturbing GetPane.
        m_panes[row.id - ID_PANE_PALETTE] = pane;
    }
    Bind(wxEVT_SIZE, &Frame::OnSize, this);
    // One binding covers a range of ids; the resources pane's id must lie between these two for
    // its drags to arrive.
    Bind(wxEVT_SASH_DRAGGED, &Frame::OnSashDrag, this, ID_PANE_SOURCE, ID_PANE_OUTPUT);
}

// Makes up for the Hide in CreatePanes once the window has its contents. CreatePanes must have
// run, since the panes are used without a null test.
void Frame::ShowInitialPanes() {
    for (const PaneRow& row : paneRows)
        if (row.shown) GetPane(row.id)->Show();
}

// Makes the notebook without pages, inside a pane that CreatePanes must have made before.
void Frame::CreateOutputView() {
    m_output = new OutputView(GetPane(ID_PANE_OUTPUT), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
}

// The result pages come before "Debug".
void Frame::EnsureOutputPages() {
    // Without an output view the flag stays unset, so a later call can still make the pages.
    if (m_outputPagesMade || !m_output) return;
    // Set before the controls are made, so that a getter called meanwhile returns at once instead
    // of making a second set.
    m_outputPagesMade = true;
    m_debug = new wxTextCtrl(m_output, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_RICH | wxHSCROLL | wxTE_DONTWRAP | wxNO_BORDER);
    m_debug->SetFont(InterfaceFont());
    auto* find = new FindInFilesView(m_output, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
                                     wxTE_MULTILINE | wxTE_RICH | wxHSCROLL | wxNO_BORDER);
    find->SetFont(InterfaceFont());
    // A find view that is already registered stays the current one; the new page is added all the
    // same.
    if (!m_findView) m_findView = find;
    m_output->AddPage(find, _("Find in Project"), false);
    m_output->AddPage(m_debug, "Debug", false);
    m_output->SetSelection(0);
    IDETraceChannels& traces = IDETraces();
    // A console that has been keeping its lines for want of a text control gets one now.
    if (traces.console && traces.console->IsKeepingLines()) traces.console->SetConsole(m_debug);
}

// Like the other getters here it makes the pages first; the result is still null while there is no
// output view.
OutputView* Frame::GetOutputView() {
    EnsureOutputPages();
    return m_output;
}

wxTextCtrl* Frame::GetDebugWindow() {
    EnsureOutputPages();
    return m_debug;
}

// The pages come first so that the view given here has the last word, even a null one: once they
// exist, EnsureOutputPages no longer fills in its own.
void Frame::SetFindInFilesView(FindInFilesView* view) {
    EnsureOutputPages();
    m_findView = view;
}

FindInFilesView* Frame::GetFindInFilesView() {
    EnsureOutputPages();
    return m_findView;
}

void Frame::CreateTraceChannels() {
    IDETraceChannels& traces = IDETraces();
    // A service started ahead reports to the channels made with it.
    if (!m_startedService) {
        // With no debug text yet, the console is told to keep its lines until EnsureOutputPages
        // hands it the control.
        traces.Create(m_config, m_debug);
        if (!m_debug) traces.console->KeepLinesForConsole();
    } else if (m_debug) {
        traces.console->SetConsole(m_debug);
    }
    ZORPIDEState& ide = ZORPIDE();
    // Looked up last, because the channels exist only after the branch above or the earlier
    // service start.
    ide.ideTrace = traces.Find("IDE");
    ide.textTrace = traces.Find("TXT");
}

// Acts only while the console's target is this frame's debug text; a console pointed at another
// control since then is left alone.
void Frame::ReleaseConsoleTracing() {
    IDETraceChannels& traces = IDETraces();
    if (!traces.console || traces.console->GetConsole() != m_debug) return;
    traces.ReleaseConsole();
    traces.console->SetConsole(nullptr);
}

void Frame::LayoutPanes() {
    // The errors, thumbnails and hex panes take the preview's place: the
    // preview and its toolbar must not lie over them (the error panel's
    // first line would be hidden).
    bool replaced = false;
    for (int id : {ID_PANE_ERRORS, ID_PANE_THUMBNAILS, ID_PANE_HEX})
        if (wxSashLayoutWindow* pane = GetPane(id)) replaced = replaced || pane->IsShown();
    // Equal values mean the wrong state: shown while replaced, or hidden while not. Show is called
    // only then, not on every layout.
    if (m_previewWindow && m_previewWindow->IsShown() == replaced) m_previewWindow->Show(!replaced);
    wxLayoutAlgorithm layout;
    // With null no window counts as the main one, so the hidden preview is not sized.
    layout.LayoutWindow(this, replaced ? nullptr : m_previewWindow);
}

// The panes are laid out first, because the thumbnails and the hex view arrange themselves within
// the new pane sizes.
void Frame::OnSize(wxSizeEvent& event) {
    MethodTrace mt(ZORPIDE().ideTrace, event, "Frame::OnSize()");
    LayoutPanes();
    SetupThumbnails();
    // The hex view gets a size event of its own even if its size stayed the same, so that it can
    // lay itself out again.
    if ((m_viewBits & 0x40) && m_hexView) {
        wxSizeEvent hexSize(m_hexView->GetSize(), m_hexView->GetId());
        hexSize.SetEventObject(m_hexView);
        m_hexView->GetEventHandler()->ProcessEvent(hexSize);
    }
    PlaceProgressWidget();
    if (m_homeButton) m_homeButton->Move(4, 4);
    if (m_endButton) m_endButton->Move(22, 4);
    if (m_previewWindow) m_previewWindow->Refresh(true);
}

void Frame::OnSashDrag(wxSashEvent& event) {
    MethodTrace mt(ZORPIDE().ideTrace, TRACE_SIZE_EVENT, "Frame::OnSashDrag()");
    // The drag ended where it gives no usable size, so the pane keeps its old one.
    if (event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE) return;
    const wxRect rect = event.GetDragRect();
    switch (event.GetId()) {
        case ID_PANE_SOURCE:
            GetPane(ID_PANE_SOURCE)->SetDefaultSize(wxSize(2000, rect.height));
            break;
        case ID_PANE_RESOURCES:
            // Only this width is written to the settings: a drag to 320 stores "320", which
            // ReadSashWidth returns at the next start. The heights of the other two panes are not
            // stored here.
            if (m_config) m_config->Write("sash", wxString::Format("%d", rect.width));
            m_sash = rect.width;
            GetPane(ID_PANE_RESOURCES)->SetDefaultSize(wxSize(rect.width, 2000));
            break;
        case ID_PANE_OUTPUT:
            GetPane(ID_PANE_OUTPUT)->SetDefaultSize(wxSize(2000, rect.height));
            break;
        default:
            break;
    }
    LayoutPanes();
    // A drag leaves the frame's own size alone, so no size event follows by itself. Calling the
    // handler directly lets the thumbnails, hex view and buttons follow the moved sash.
    wxSizeEvent size(GetSize(), GetId());
    OnSize(size);
}

void Frame::SetupThumbnails() {
    if (m_thumbnails) m_thumbnails->LayoutThumbnails();
}

// The client area already leaves out the caption, menu bar, toolbar and status
// bar; what remains beside the panes that stay is the page views' room.
void Frame::GetDisplaySize(int* width, int* height) {
    const wxSize client = GetClientSize();
    // A missing or hidden pane takes no room.
    auto shownExtent = [this](int id, bool vertical) {
        wxSashLayoutWindow* pane = GetPane(id);
        if (!pane || !pane->IsShown()) return 0;
        return vertical ? pane->GetSize().y : pane->GetSize().x;
    };
    // With a client width of 1000 and the resources pane shown at 400, the width left is 1000 - 8
    // - 400 = 592.
    int w = client.x - 8;
    if (m_viewBits & 0x02) w -= shownExtent(ID_PANE_RESOURCES, false);
    int h = client.y - shownExtent(ID_PANE_FORMAT, true);
    // A driver job leaves the source pane hidden although its view bit is set, as in ApplyView.
    if ((m_viewBits & 0x01) && !ZORPIDE().driverJob) h -= shownExtent(ID_PANE_SOURCE, true);
    if (m_viewBits & 0x80) h -= shownExtent(ID_PANE_OUTPUT, true);
    *width = std::max(0, w);
    *height = std::max(0, h);
}

void Frame::OnDebugClear(wxCommandEvent&) {
    if (wxTextCtrl* debug = GetDebugWindow()) debug->Clear();
}

void Frame::OnTraceLog(wxCommandEvent&) {
    IDETraceChannels& traces = IDETraces();
    if (!m_config || !traces.console || !traces.file) return;
    std::unique_ptr<TraceLogDialog> dialog(new TraceLogDialog(traces.console.get(), traces.file.get(), m_config,
                                                              this, wxID_ANY, "Trace Session Control Panel",
                                                              wxDefaultPosition, wxSize(550, 550),
                                                              wxCAPTION | wxTAB_TRAVERSAL));
    // Tags without a channel are skipped, so the dialog lists only what exists.
    for (const char* tag : {"IDE", "RVQ", "WKI", "TXT", "WIZ", "SME", "PRN", "PRJ", "LHS", "RHS"})
        if (TraceLog* channel = traces.Find(tag)) dialog->AddComponent(channel);
    dialog->SelectComponent(0);
    dialog->ShowModal();
}
