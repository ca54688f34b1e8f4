// The current view (which panes show), the View and Debug commands, full
// screen and the refresh commands.
#include "Frame.h"

#include "ErrorPanel.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#if defined(ZORP_HAVE_ZORPVIEW)
#include "ZORPView.h"
#endif

namespace {

// Checks a menu item and toggles the tool of the same id, where they exist.
void Mark(wxFrame* frame, int id, bool on) {
    // The id may be absent from the menu bar or belong to a plain item, and Check is valid only on
    // checkable ones.
    if (wxMenuBar* bar = frame->GetMenuBar())
        if (wxMenuItem* item = bar->FindItem(id))
            if (item->IsCheckable()) item->Check(on);
    if (wxToolBar* tools = frame->GetToolBar())
        if (tools->FindById(id)) tools->ToggleTool(id, on);
}

}  // namespace

// The view is stored as decimal text; missing or unreadable text counts as 0 and gives 4. Only the
// low four bits are kept and bit 0x04 is forced on: "27" (0x1B) becomes 0x0B, then 0x0F.
int Frame::ReadInitialView(wxConfigBase* config) {
    long value = 0;
    wxString text;
    if (config && config->Read("current_view", &text)) value = atol(text.utf8_str());
    return static_cast<int>(value & 0x0F) | 0x04;
}

// Brings the window to a bare state, so that ViewSet only has to turn things on. Unsplitting
// removes the left pane and leaves the preview.
void Frame::HideAllViews() {
    if (m_splitter && m_view && m_splitter->IsSplit()) m_splitter->Unsplit(m_splitter->GetWindow1());
    if (ErrorPanel* errors = m_layer ? m_layer->GetErrorPanel() : nullptr) errors->Hide();
    for (int id : {ID_SOURCE_VIEW, ID_HEX_VIEW, ID_OUTPUT_VIEW}) Mark(this, id, false);
    Mark(this, ID_DEBUG_WINDOW, false);
    if (m_notebook) m_notebook->Enable(false);
}

// Does nothing for the current view unless forced. Everything is hidden first, then the bits of
// view are applied: 0x03 for the source pane, 0x10 for the error panel, 0x40 and 0x80 for the hex
// and output marks.
void Frame::ViewSet(int view, bool force) {
    if (view == m_viewBits && !force) return;
    HideAllViews();
    m_previousViewBits = m_viewBits;
    m_viewBits = view;
    // The source pane is the notebook's first page here: one pane for both bits.
    const bool source = (view & 0x01) && !ZORPIDE().driverJob;
    if (view & 0x40) Mark(this, ID_HEX_VIEW, true);
    if (view & 0x03) Mark(this, ID_SOURCE_VIEW, true);
    if (source || (view & 0x02)) {
        if (m_view && m_left && !m_splitter->IsSplit()) {
            m_left->Show();
            m_splitter->SplitVertically(m_left, m_view, m_sash);
        }
        if (m_notebook) m_notebook->Enable(true);
    }
    if (ErrorPanel* errors = m_layer ? m_layer->GetErrorPanel() : nullptr) {
        errors->Show((view & 0x10) != 0);
        if (m_left) m_left->Layout();
    }
    if (view & 0x80) {
        Mark(this, ID_DEBUG_WINDOW, true);
        Mark(this, ID_OUTPUT_VIEW, true);
    }
    Refresh(true);
    SendSizeEvent();
    // Uses the same mask as ReadInitialView, so the error, hex and output bits don't outlast the
    // session: 0x93 is saved as "7".
    if (m_config) m_config->Write("current_view", wxString::Format("%d", (m_viewBits & 0x0F) | 0x04));
}

// Switching the source off clears the hex bit too (0x47 becomes 0x04); switching it on leaves the
// hex bit alone.
void Frame::OnSourceView(wxCommandEvent&) {
    if (m_viewBits & 0x03)
        ViewDisable(0x43);
    else
        ViewEnable(0x03);
}

void Frame::OnHexView(wxCommandEvent&) {
    if (m_viewBits & 0x40)
        ViewDisable(0x40);
    else
        ViewEnable(0x40);
}

void Frame::OnOutputView(wxCommandEvent&) {
    if (m_viewBits & 0x80)
        ViewDisable(0x80);
    else
        ViewEnable(0x80);
}

// The early return protects m_savedStyle: a second call would overwrite it with the style in force
// during full screen. View 0x08 has no source or error bit, so only the preview remains.
void Frame::OnBrowseView(wxCommandEvent&) {
    if (m_fullScreen) return;
    m_savedStyle = GetWindowStyleFlag();
    ViewSet(0x08, false);
#if defined(ZORP_HAVE_ZORPVIEW)
    if (m_view) {
        m_view->NotifyFullScreenStart();
        m_view->ResyncZoom();
    }
#endif
    if (GetStatusBar()) GetStatusBar()->Hide();
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    m_fullScreen = true;
}

// Undoes OnBrowseView in reverse, putting the style back only after full screen has ended and the
// view last.
void Frame::EndBrowseView() {
    if (!m_fullScreen) return;
    if (GetStatusBar()) GetStatusBar()->Show();
    ShowFullScreen(false);
    m_fullScreen = false;
    SetWindowStyleFlag(m_savedStyle);
    ViewRestore();
}

void Frame::OnBang(wxCommandEvent&) {
    if (m_layer) m_layer->Bang();
}

void Frame::OnF5(wxCommandEvent&) {
    if (!m_layer || !m_resourceCombo) return;
    if (ZORPResource* resource = m_layer->GetResourceFromPath(m_resourceCombo->GetValue()))
        m_layer->NotifyViewResourceRequest(resource->GetName(), true);
}

// The combo's text may match no resource; the selection then stays as it is.
void Frame::OnResourceCombo(wxCommandEvent&) {
    if (!m_layer || !m_resourceCombo) return;
    ZORPResource* resource = m_layer->GetResourceFromPath(m_resourceCombo->GetValue());
    if (!resource) return;
    m_layer->OpenResource(resource, true);
    m_notebook->SetSelectionByName(resource->GetName());
}
