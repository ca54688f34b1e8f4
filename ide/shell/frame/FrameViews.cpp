// The current view (which panes show), the View and Debug commands, full
// screen and the refresh commands.
#include "Frame.h"

#include "ErrorPanel.h"
#include "HexView.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/laywin.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "ZORPView.h"

namespace {

// Checks a menu item and toggles the tool of the same id, where they exist.
void Mark(wxFrame* frame, int id, bool on) {
    // Checking a plain menu item trips an assertion in wxWidgets, hence the test for a checkable
    // one.
    if (wxMenuBar* bar = frame->GetMenuBar())
        if (wxMenuItem* item = bar->FindItem(id))
            if (item->IsCheckable()) item->Check(on);
    if (wxToolBar* tools = frame->GetToolBar())
        if (tools->FindById(id)) tools->ToggleTool(id, on);
}

}  // namespace

// Only the low four bits survive and the palette is always added: "3" gives 0x07, "71" (0x47) also
// gives 0x07, and a missing setting gives 0x04.
int Frame::ReadInitialView(wxConfigBase* config) {
    long value = 0;
    wxString text;
    if (config && config->Read("current_view", &text)) value = atol(text.utf8_str());
    return static_cast<int>(value & 0x0F) | 0x04;
}

// The blank state from which ApplyView builds a view. It leaves m_viewBits alone, and it does not
// touch the format pane, which only the full screen commands hide.
void Frame::HideAllViews() {
    for (int id : {ID_PANE_SOURCE, ID_PANE_RESOURCES, ID_PANE_PALETTE, ID_PANE_ERRORS, ID_PANE_THUMBNAILS,
                   ID_PANE_HEX, ID_PANE_OUTPUT})
        if (wxSashLayoutWindow* pane = GetPane(id)) pane->Hide();
    for (int id : {ID_SOURCE_VIEW, ID_HEX_VIEW, ID_OUTPUT_VIEW}) Mark(this, id, false);
    Mark(this, ID_DEBUG_WINDOW, false);
    if (m_notebook) m_notebook->Enable(false);
}

// An unchanged view costs nothing unless force asks for it to be applied again. The size event at
// the end reaches OnSize, which lays out the panes just shown or hidden.
void Frame::ViewSet(int view, bool force) {
    if (view == m_viewBits && !force) return;
    ApplyView(view);
    Refresh(true);
    SendSizeEvent();
}

// Each bit stands for a pane: 0x01 source, 0x02 resources, 0x04 palette, 0x10 errors, 0x20
// thumbnails, 0x40 hex, 0x80 output. 0x08 shows none of them.
void Frame::ApplyView(int view) {
    HideAllViews();
    // One step of history. Applying the same view again by force makes the remembered view equal
    // to the current one.
    m_previousViewBits = m_viewBits;
    m_viewBits = view;
    auto show = [this](int id) {
        if (wxSashLayoutWindow* pane = GetPane(id)) pane->Show();
    };
    // A copy, so that the thumbnails and the hex view can suppress the palette without losing its
    // bit: for 0x47 the palette stays hidden while m_viewBits remains 0x47.
    int mask = view;
    if (mask & 0x20) {
        mask &= ~0x04;
        GetThumbnailView();
        show(ID_PANE_THUMBNAILS);
    }
    if (mask & 0x40) {
        mask &= ~0x04;
        Mark(this, ID_HEX_VIEW, true);
        GetHexView();
        show(ID_PANE_HEX);
    }
    if (mask & 0x01) {
        Mark(this, ID_SOURCE_VIEW, true);
        // The source pane holds the job's own text; a generated driver job has none to show.
        if (!ZORPIDE().driverJob) show(ID_PANE_SOURCE);
    }
    // The source view's mark stands for both panes; either bit alone sets it.
    if (mask & 0x02) {
        Mark(this, ID_SOURCE_VIEW, true);
        show(ID_PANE_RESOURCES);
        if (m_notebook) m_notebook->Enable(true);
    }
    if (mask & 0x04) show(ID_PANE_PALETTE);
    if (mask & 0x10) {
        // The panel's controls are made before its pane appears.
        if (ErrorPanel* errors = m_layer ? m_layer->GetErrorPanel() : nullptr) errors->EnsureControls();
        show(ID_PANE_ERRORS);
    }
    if (mask & 0x80) {
        Mark(this, ID_DEBUG_WINDOW, true);
        Mark(this, ID_OUTPUT_VIEW, true);
        // The pages must exist before the pane is shown, or it would come up empty.
        EnsureOutputPages();
        show(ID_PANE_OUTPUT);
    }
    // Rewriting the settings file costs a lock and a synced write: only when
    // the stored view reads differently (a missing or "3" already reads as the
    // start's view, which leaves the file alone at start).
    const int kept = (m_viewBits & 0x0F) | 0x04;
    // The errors, thumbnails, hex and output bits are not stored: 0xC3 is kept as "7".
    if (m_config && ReadInitialView(m_config) != kept) m_config->Write("current_view", wxString::Format("%d", kept));
}

void Frame::OnSourceView(wxCommandEvent&) {
    // One visible pane of the two counts as on. Switching off uses 0x43, which takes the hex view
    // away with them.
    if (m_viewBits & 0x03)
        ViewDisable(0x43);
    else
        ViewEnable(0x03);
}

void Frame::OnHexView(wxCommandEvent&) {
    if (m_viewBits & 0x40) {
        ViewDisable(0x40);
        return;
    }
    ViewEnable(0x40);
    // HandleTextCtrlFocus passes a text on only when the focus moves while the hex view is on. The
    // text that is already active is therefore handed over here.
    if (ZORPResource* active = GetActiveTextResource())
        if (ZORPTextCtrl* text = active->GetTextCtrl())
            if (HexView* hex = GetHexView()) hex->SetTextResourceProxy(text);
}

void Frame::OnOutputView(wxCommandEvent&) {
    if (m_viewBits & 0x80)
        ViewDisable(0x80);
    else
        ViewEnable(0x80);
}

void Frame::OnBrowseView(wxCommandEvent&) {
    if (m_fullScreen) return;
    // Style and view are saved before anything changes: ViewSet puts the old view into
    // m_previousViewBits, and EndBrowseView needs both.
    m_savedStyle = GetWindowStyleFlag();
    ViewSet(0x08, false);
    if (m_view) {
        m_view->NotifyFullScreenStart();
        m_view->ResyncZoom();
    }
    if (wxSashLayoutWindow* format = GetPane(ID_PANE_FORMAT)) format->Hide();
    if (GetStatusBar()) GetStatusBar()->Hide();
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    m_fullScreen = true;
}

// Undoes OnBrowseView. The saved style is set only after full screen has ended, and the view comes
// last, when the frame has its normal shape again.
void Frame::EndBrowseView() {
    if (!m_fullScreen) return;
    if (wxSashLayoutWindow* format = GetPane(ID_PANE_FORMAT)) format->Show();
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
    // The combo box may hold text that names no resource; then nothing happens.
    if (ZORPResource* resource = m_layer->GetResourceFromPath(m_resourceCombo->GetValue()))
        m_layer->NotifyViewResourceRequest(resource->GetName(), true);
}

void Frame::OnResourceCombo(wxCommandEvent&) {
    if (!m_layer || !m_resourceCombo) return;
    ZORPResource* resource = m_layer->GetResourceFromPath(m_resourceCombo->GetValue());
    if (!resource) return;
    // The resource is opened first, then the notebook's selection follows by name.
    m_layer->OpenResource(resource, true);
    if (m_notebook) m_notebook->SetSelectionByName(resource->GetName());
}
