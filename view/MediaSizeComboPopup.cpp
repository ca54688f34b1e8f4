/*
 * Shows the service's media size in a read-only field and sends newly chosen sizes back to it. The
 * constructor places the field and button directly on the parent, and GetMenu builds the menu on
 * its first call. UpdateMediaSizeComboPopup reads the size, turns it into a table index and passes
 * that index to both the text and the menu check. NotifyMediaSizeChangeRequest goes the other way,
 * from index to size to a CPSI command.
 */
#include "MediaSizeComboPopup.h"

#include "CPSIThread.h"
#include "MediaSizes.h"
#include "trace/TraceLog.h"
#include "ViewImages.h"
#include "ViewStatus.h"
#include "images/ZORPImages.h"
#include "ZORPServiceInterface.h"
#include "ZORPViewImpl.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

using namespace zorpview;

// Shared by all instances: 0 until one is constructed, then the width set by the latest
// constructor call.
int MediaSizeComboPopup::s_width = 0;

MediaSizeComboPopup::MediaSizeComboPopup(wxWindow* parent, ZORPViewImpl* owner, wxWindowID id,
                                         const wxString& sample, const wxPoint& pos, int x,
                                         std::function<void(wxMenu*)> fillMenu)
    : wxPanel(parent, id, pos, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_fillMenu(std::move(fillMenu)), m_parent(parent), m_owner(owner) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "MediaSizeComboPopup::MediaSizeComboPopup()");
    RegisterViewImages();
    int w;
    {
        wxClientDC dc(parent);
        dc.SetFont(parent->GetFont());
        // The field is sized for the sample text plus a blank on either side, measured in the
        // parent's font.
        w = dc.GetTextExtent(" " + sample + " ").x;
    }
    m_text = new wxTextCtrl(parent, ID_TEXT, wxEmptyString, wxPoint(x, 0), wxSize(w, -1), wxTE_READONLY);
    wxFont font = GetFont();
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetFaceName(gui.GetFaceName());
    font.SetEncoding(gui.GetEncoding());
    m_text->SetFont(font);
    m_buttonX = x + w + 1;
    wxBitmap plain = ZORPGetBitmap("cmd_combo_popup");
    m_button = new wxBitmapButton(parent, ID_BUTTON, plain, wxPoint(m_buttonX, 2), wxDefaultSize, 0);
    m_button->SetBitmapFocus(plain);
    m_button->SetBitmapDisabled(ZORPGetBitmap("cmd_combo_popup_disabled"));
    m_button->SetBitmapPressed(ZORPGetBitmap("cmd_combo_popup_selected"));
    s_width = w + 16;
}

MediaSizeComboPopup::~MediaSizeComboPopup() {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "MediaSizeComboPopup::~MediaSizeComboPopup()");
    // The menu belongs to this object, so callers of GetMenu must not delete it. It is null here
    // if nobody asked for it.
    delete m_menu;
}

wxMenu* MediaSizeComboPopup::GetMenu() {
    if (!m_menu) {
        m_menu = new wxMenu;
        if (m_fillMenu) m_fillMenu(m_menu);
    }
    return m_menu;
}

int MediaSizeComboPopup::GetWidth() {
    return s_width;
}

void MediaSizeComboPopup::UpdateMediaSizeComboPopup(bool enable) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "MediaSizeComboPopup::UpdateMediaSizeComboPopup()");
    m_button->Enable(enable);
    m_text->Enable(enable);
    if (!enable) {
        if (!m_text->IsEmpty()) m_text->ChangeValue(wxEmptyString);
        return;
    }
    ZORPServiceInterface* service = m_owner->GetService();
    if (!service) return;
    int w = 0, h = 0;
    service->GetMediaSize(&w, &h);
    // The match ignores orientation, so 792 x 612 finds index 4 and reads as US Letter.
    const int index = FindMediaSizeIndex(w, h);
    const wxString text = MediaComboText(index, w, h);
    if (m_text->GetValue() != text) m_text->ChangeValue(text);
    if (ViewStatus* status = dynamic_cast<ViewStatus*>(m_parent)) status->ToggleMediaSizeMenuCheck(index);
}

void MediaSizeComboPopup::NotifyMediaSizeChangeRequest(int index, int width, int height) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD,
                       "MediaSizeComboPopup::NotifyMediaSizeChangeRequest() [index: %d, width: %d, height: %d]", index,
                       width, height);
    // A standard index overrides the size passed in: index 4 sends 612 x 792 whatever the
    // arguments say. Index 39 sends them unchanged.
    if (index < MEDIA_CUSTOM_INDEX) {
        width = GetMediaSizeEntry(index).width;
        height = GetMediaSizeEntry(index).height;
    }
    if (ZORPServiceInterface* service = m_owner->GetService())
        StartCPSIThread(service, CPSI_SET_MEDIA_SIZE, 0, width, height, 0.0, -1, -1);
}
