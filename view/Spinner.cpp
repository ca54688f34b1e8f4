/*
 * Shows the current page and count between four buttons, and turns clicks and typed page numbers
 * into CPSI commands. The handlers don't change the display when they start a command;
 * UpdateSpinControls reads the page state again and sets buttons and text from it. PageCounts
 * supplies that state to both sides, so a missing service looks like a document with no pages. As
 * in the media combo, the controls are children of the parent and not of this panel.
 */
#include "Spinner.h"

#include "CPSIThread.h"
#include "PreviewLogic.h"
#include "trace/TraceLog.h"
#include "ViewImages.h"
#include "ViewStatus.h"
#include "images/ZORPImages.h"
#include "text/ZORPPsprintf.h"
#include "ZORPServiceInterface.h"
#include "ZORPViewImpl.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

using namespace zorpview;

// Command events travel from a control up through its parents, and this panel is not one of them.
// The table therefore acts on events that are handed to this object.
wxBEGIN_EVENT_TABLE(Spinner, wxPanel)
    EVT_BUTTON(Spinner::ID_FIRST, Spinner::OnSpinFirst)
    EVT_BUTTON(Spinner::ID_LEFT, Spinner::OnSpinLeft)
    EVT_BUTTON(Spinner::ID_RIGHT, Spinner::OnSpinRight)
    EVT_BUTTON(Spinner::ID_LAST, Spinner::OnSpinLast)
    EVT_TEXT_ENTER(Spinner::ID_TEXT, Spinner::OnSpinEdit)
wxEND_EVENT_TABLE()

namespace {

const char* LabelFormat() {
    // wxTRANSLATE marks the string for the catalog and returns it as it is; TranslatedFormat does
    // the lookup. The numbered arguments, 1 for the current page and 2 for the count, let a
    // translation change their order.
    return wxTRANSLATE("%1$d of %2$d");
}

wxString TranslatedFormat() {
    return wxGetTranslation(LabelFormat());
}

// A bitmap button with the plain, disabled and pressed images of `name`.
wxBitmapButton* MakeButton(wxWindow* parent, int id, const wxPoint& pos, const wxString& name) {
    // The name leads to three images: "cmd_spin_left", "cmd_spin_left_disabled" and
    // "cmd_spin_left_selected". The plain one also serves for focus, so a focused button looks the
    // same.
    wxBitmap plain = ZORPGetBitmap(name);
    wxBitmapButton* button = new wxBitmapButton(parent, id, plain, pos, wxDefaultSize, 0);
    button->SetBitmapFocus(plain);
    button->SetBitmapDisabled(ZORPGetBitmap(name + "_disabled"));
    button->SetBitmapPressed(ZORPGetBitmap(name + "_selected"));
    return button;
}

// Sets the text only when it differs (no text event, no flicker).
void ShowText(wxTextCtrl* text, const wxString& value) {
    if (text->GetValue() != value) text->ChangeValue(value);
}

}  // namespace

Spinner::Spinner(wxWindow* parent, ZORPViewImpl* view, wxWindowID id, const wxPoint& pos, int x,
                 const wxValidator&)
    : wxPanel(parent, id, pos, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL, "panel"), m_parent(parent),
      m_view(view) {
    MethodTrace method(m_view->GetTrace(), TRACE_METHOD, "Spinner::Spinner()");
    RegisterViewImages();
    // Three-digit numbers are the widest case the field is made for. The text also sets the
    // padding in SpinnerResetLabel.
    psprintf(m_widest, TranslatedFormat(), 999, 999);
    {
        wxClientDC dc(parent);
        dc.SetFont(parent->GetFont());
        m_textWidth = dc.GetTextExtent("   " + m_widest + "   ").x;
    }
    const int w = m_textWidth;
    // The controls are laid out in steps of 16 pixels around the field. With a text width of 80
    // they start at x, x + 16, x + 32 (the field), x + 112 and x + 128, and GetWidth gives 144. A
    // change to these offsets needs the same change there.
    m_first = MakeButton(parent, ID_FIRST, wxPoint(x, 2), "cmd_spin_first");
    m_left = MakeButton(parent, ID_LEFT, wxPoint(x + 16, 2), "cmd_spin_left");
    // Without wxTE_PROCESS_ENTER the field sends no enter event and OnSpinEdit would not run.
    m_text = new wxTextCtrl(parent, ID_TEXT, wxEmptyString, wxPoint(x + 32, 0), wxSize(w, -1), wxTE_PROCESS_ENTER);
    m_right = MakeButton(parent, ID_RIGHT, wxPoint(x + 32 + w, 2), "cmd_spin_right");
    m_last = MakeButton(parent, ID_LAST, wxPoint(x + 48 + w, 2), "cmd_spin_last");
}

int Spinner::GetWidth() const {
    return 64 + m_textWidth;
}

wxBitmapButton* Spinner::GetButton(int id) const {
    switch (id) {
    case ID_FIRST: return m_first;
    case ID_LEFT: return m_left;
    case ID_RIGHT: return m_right;
    case ID_LAST: return m_last;
    default: return nullptr;
    }
}

void Spinner::PageCounts(int* cur, int* count, bool* more) const {
    ZORPServiceInterface* service = m_view->GetService();
    *cur = service ? service->GetCurrentPage() : 0;
    *count = service ? service->GetPageCount() : 0;
    *more = service ? service->HasMorePages() : false;
}

void Spinner::UpdateSpinControls(bool enable) {
    MethodTrace method(m_view->GetTrace(), TRACE_METHOD, "Spinner::UpdateSpinControls()");
    if (!enable) {
        m_first->Enable(false);
        m_left->Enable(false);
        m_right->Enable(false);
        m_last->Enable(false);
        m_text->Enable(false);
        // A disabled spinner shows no page at all, so old numbers don't stay behind.
        ShowText(m_text, wxEmptyString);
        return;
    }
    int cur, count;
    bool more;
    PageCounts(&cur, &count, &more);
    m_first->Enable(cur > 1);
    m_left->Enable(cur > 1);
    const bool forward = SpinnerForwardEnabled(cur, count, more);
    m_right->Enable(forward);
    m_last->Enable(forward);
    m_text->Enable(true);
    // Replaces whatever the field holds, including a page number that is only half typed.
    ShowText(m_text, SpinnerLabel(TranslatedFormat(), cur, count, more));
}

void Spinner::StartCommand(int command, int page) {
    // Hands the service on without a null test, so callers make sure there is one. The page
    // matters for CPSI_GOTO_PAGE; the other commands pass 0.
    StartCPSIThread(m_view->GetService(), command, page, 0, 0, 0.0, -1, -1);
}

void Spinner::OnSpinFirst(wxCommandEvent& event) {
    MethodTrace method(m_view->GetTrace(), event, "Spinner::OnSpinFirst()");
    int cur, count;
    bool more;
    PageCounts(&cur, &count, &more);
    // The state is read again at the click, as the page may have changed since the button was
    // enabled.
    if (m_view->GetService() && cur > 1) StartCommand(CPSI_FIRST_PAGE, 0);
}

void Spinner::OnSpinLeft(wxCommandEvent& event) {
    MethodTrace method(m_view->GetTrace(), event, "Spinner::OnSpinLeft()");
    int cur, count;
    bool more;
    PageCounts(&cur, &count, &more);
    if (m_view->GetService() && cur > 1) StartCommand(CPSI_PREVIOUS_PAGE, 0);
}

void Spinner::OnSpinRight(wxCommandEvent& event) {
    MethodTrace method(m_view->GetTrace(), event, "Spinner::OnSpinRight()");
    int cur, count;
    bool more;
    PageCounts(&cur, &count, &more);
    // Follows the real count, without the limit of 999 that SpinnerForwardEnabled applies to the
    // button.
    if (m_view->GetService() && (more || cur < count)) StartCommand(CPSI_NEXT_PAGE, 0);
}

void Spinner::OnSpinLast(wxCommandEvent& event) {
    MethodTrace method(m_view->GetTrace(), event, "Spinner::OnSpinLast()");
    int cur, count;
    bool more;
    PageCounts(&cur, &count, &more);
    if (m_view->GetService() && (more || cur < count)) StartCommand(CPSI_LAST_PAGE, 0);
}

void Spinner::OnSpinEdit(wxCommandEvent& event) {
    MethodTrace method(m_view->GetTrace(), event, "Spinner::OnSpinEdit()");
    int cur, count;
    bool more;
    PageCounts(&cur, &count, &more);
    int page = 0;
    // No separate service test is needed: without one the count is 0 and there are no more pages,
    // so every number is refused.
    if (ParseSpinnerPage(m_text->GetValue(), count, more, &page)) {
        StartCommand(CPSI_GOTO_PAGE, page);
        return;
    }
    wxString message;
    psprintf(message, wxGetTranslation("The page number must be between %1$d and %2$d."), 1, count);
    wxMessageBox(message, wxGetTranslation("Page Number Out Of Range"), wxOK | wxCENTRE, nullptr);
    // Puts back the page that is still current, as no command was started.
    m_text->ChangeValue(SpinnerResetLabel(TranslatedFormat(), m_widest, cur, count));
}
