/*
 * Lets the user type a media size in a chosen unit and turns it into whole points. The constructor
 * builds the controls by hand from the client size and starts in points, the unit the service's
 * size and limits are shown in. A change of unit rewrites both fields and the limit labels, while
 * the limits themselves stay as the service gave them. OK checks the typed text and stores the
 * size only when it passes, so after a refusal or Cancel the getters still give the earlier size.
 */
#include "CustomMediaDialog.h"

#include "MediaSizes.h"
#include "ui/HelpController.h"
#include "trace/TraceLog.h"
#include "text/ZORPPsprintf.h"
#include "ZORPServiceInterface.h"
#include "ZORPViewImpl.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>

using namespace zorpview;

wxBEGIN_EVENT_TABLE(CustomMediaDialog, wxDialog)
    EVT_BUTTON(CustomMediaDialog::ID_OK, CustomMediaDialog::OnOK)
    EVT_BUTTON(CustomMediaDialog::ID_HELP, CustomMediaDialog::OnHelp)
    EVT_BUTTON(CustomMediaDialog::ID_CANCEL, CustomMediaDialog::OnCancel)
    EVT_CHOICE(CustomMediaDialog::ID_UNITS, CustomMediaDialog::OnUnitsChoice)
wxEND_EVENT_TABLE()

namespace {

// The position in this list is the unit: OnUnitsChoice uses the selected index as a GUNITS value,
// so the order must follow that enum. The labels are only marked for translation here and are
// translated when they are added to the choice.
const char* const kUnitLabels[] = {
    wxTRANSLATE("DOT3 (1/300 inch)"), wxTRANSLATE("PELS (1/240 inch)"), wxTRANSLATE("POINTS (1/72 inch)"),
    wxTRANSLATE("MM (millimeters)"),  wxTRANSLATE("CM (centimeters)"),  wxTRANSLATE("IN (inches)"),
};

// Ends the dialog, also when a test answers it without showing it.
void Finish(wxDialog* dialog, int result) {
    // EndModal is valid only while the dialog runs modally; otherwise the return code alone
    // carries the result.
    if (dialog->IsModal())
        dialog->EndModal(result);
    else
        dialog->SetReturnCode(result);
}

}  // namespace

CustomMediaDialog::CustomMediaDialog(ZORPViewImpl* owner, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxDialog(owner, wxID_ANY, title, pos, size, style, name), m_owner(owner) {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "CustomMediaDialog::CustomMediaDialog()");
    // Numbered arguments let a translation put the maximum before the minimum. Both formats are
    // kept because UpdateLimitLabels fills them again for each new unit.
    m_widthFormat = wxGetTranslation("Width  (Min: %1$s, Max: %2$s)");
    m_heightFormat = wxGetTranslation("Height  (Min: %1$s, Max: %2$s)");
    const wxSize client = GetClientSize();
    ZORPServiceInterface* service = m_owner->GetService();

    // Buttons from the right: OK, Help, Cancel, 72 pixels wide, 10 apart.
    auto button = [&](int id, const char* label, int right) {
        wxButton* b = new wxButton(this, id, wxGetTranslation(label));
        const int h = b->GetBestSize().y;
        // `right` is the button's right edge. With a client width of 400, Cancel spans 318 to 390,
        // Help 236 to 308 and OK 154 to 226.
        b->SetSize(right - 72, client.y - 10 - h, 72, h);
        return b;
    };
    m_cancel = button(ID_CANCEL, "Cancel", client.x - 10);
    if (!service) {
        // Nothing can be sent without an interpreter: the dialog can only be closed.
        Centre(wxBOTH);
        // The fields, the labels and the unit choice stay null on this path, which is why OnOK and
        // OnUnitsChoice test a pointer before they go on.
        return;
    }
    m_help = button(ID_HELP, "Help", m_cancel->GetPosition().x - 10);
    m_ok = button(ID_OK, "OK", m_help->GetPosition().x - 10);

    m_unitsLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("Media Size Units:"), wxPoint(30, 15));
    m_units = new wxChoice(this, ID_UNITS, wxPoint(30, 15 + m_unitsLabel->GetSize().y));
    // Fills and widens the choice but keeps its height, from which the rows below are placed.
    InitUnitsChoice();

    service->GetMediaSize(&m_width, &m_height);
    const int fieldWidth = client.x / 5;
    const int widthTop = m_units->GetPosition().y + m_units->GetSize().y + 15;
    m_widthText = new wxTextCtrl(this, ID_WIDTH, wxString::Format("%d", m_width), wxPoint(30, widthTop),
                                 wxSize(fieldWidth, -1), 0, wxTextValidator(wxFILTER_NUMERIC));
    const int heightTop = widthTop + m_widthText->GetSize().y + 10;
    m_heightText = new wxTextCtrl(this, ID_HEIGHT, wxString::Format("%d", m_height), wxPoint(30, heightTop),
                                  wxSize(fieldWidth, -1), 0, wxTextValidator(wxFILTER_NUMERIC));

    m_minWidth = m_minHeight = CUSTOM_MEDIA_MIN;
    m_maxWidth = service->GetMaxMediaWidth();
    m_maxHeight = service->GetMaxMediaHeight();
    wxString text;
    // Points are the selected unit at this stage, so the limits can be shown without conversion.
    psprintf(text, m_widthFormat, wxString::Format("%d", int(m_minWidth)), wxString::Format("%d", int(m_maxWidth)));
    m_widthLabel = new wxStaticText(this, wxID_ANY, text);
    psprintf(text, m_heightFormat, wxString::Format("%d", int(m_minHeight)),
             wxString::Format("%d", int(m_maxHeight)));
    m_heightLabel = new wxStaticText(this, wxID_ANY, text);
    auto beside = [](wxStaticText* label, wxTextCtrl* field) {
        const wxRect r = field->GetRect();
        // GetRight() is the last pixel inside the field, hence the + 1 before the gap of 10: a
        // field at x 30 that is 80 wide ends at 109, and its label starts at 120. The label is
        // centred on the field's height.
        label->Move(r.GetRight() + 1 + 10, r.y + (r.height - label->GetSize().y) / 2);
    };
    beside(m_widthLabel, m_widthText);
    beside(m_heightLabel, m_heightText);

    Centre(wxBOTH);
    m_ok->SetDefault();
    m_widthText->SetInsertionPointEnd();
    m_widthText->SetFocus();
    // With the whole width selected, the first digit typed replaces it.
    m_widthText->SelectAll();
}

CustomMediaDialog::~CustomMediaDialog() {
    MethodTrace method(m_owner->GetTrace(), TRACE_METHOD, "CustomMediaDialog::~CustomMediaDialog()");
}

void CustomMediaDialog::InitUnitsChoice() {
    for (const char* label : kUnitLabels) m_units->Append(wxGetTranslation(label));
    // Both start as points, matching the text the constructor puts in the fields; the first change
    // of unit converts from there.
    m_prevUnit = m_curUnit = GUNITS_POINT;
    wxClientDC dc(m_units);
    dc.SetFont(m_units->GetFont());
    const int wanted = dc.GetTextExtent(wxGetTranslation("POINTS (1/72 inch)")).x + 10 * m_units->GetCharWidth();
    const wxSize size = m_units->GetSize();
    // The choice is only ever widened here, never made narrower than its own size.
    m_units->SetSize(std::max(wanted, size.x), size.y);
    m_units->SetSelection(GUNITS_POINT);
}

void CustomMediaDialog::UpdateLimitLabels() {
    const GUNITS unit = GUNITS(m_curUnit);
    // Converted from the stored limits on each call, not from the text shown, so repeated changes
    // of unit add up no rounding.
    MediaLimit w = MediaLimitInUnit(m_minWidth, m_maxWidth, unit);
    MediaLimit h = MediaLimitInUnit(m_minHeight, m_maxHeight, unit);
    wxString text;
    psprintf(text, m_widthFormat, w.minText, w.maxText);
    m_widthLabel->SetLabel(text);
    psprintf(text, m_heightFormat, h.minText, h.maxText);
    m_heightLabel->SetLabel(text);
}

void CustomMediaDialog::OnUnitsChoice(wxCommandEvent&) {
    if (!m_units) return;
    // Saved before the new unit overwrites it, as the conversion below needs both.
    m_prevUnit = m_curUnit;
    const int selection = m_units->GetSelection();
    // No selection (-1) or an index outside the enum's range falls back to points.
    m_curUnit = selection >= GUNITS_DOT3 && selection <= GUNITS_INCH ? selection : GUNITS_POINT;
    // The text in the fields is converted, not m_width and m_height, so numbers typed but not yet
    // accepted carry over. ChangeValue sends no text event.
    for (wxTextCtrl* field : {m_widthText, m_heightText})
        field->ChangeValue(ConvertMediaFieldText(field->GetValue(), GUNITS(m_prevUnit), GUNITS(m_curUnit)));
    UpdateLimitLabels();
}

void CustomMediaDialog::OnOK(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "CustomMediaDialog::OnOK()");
    if (!m_widthText) return;
    const GUNITS unit = GUNITS(m_curUnit);
    int width = 0, height = 0;
    // The results go into locals first, so a refused entry leaves the stored size as it was.
    if (!CheckCustomMediaSize(m_widthText->GetValue(), m_heightText->GetValue(), unit, m_maxWidth, m_maxHeight,
                              &width, &height)) {
        // The limits are given in the selected unit, so the message matches what the user typed.
        MediaLimit w = MediaLimitInUnit(m_minWidth, m_maxWidth, unit);
        MediaLimit h = MediaLimitInUnit(m_minHeight, m_maxHeight, unit);
        const wxString unitLabel = m_units->GetStringSelection();
        wxString text;
        psprintf(text,
                 wxGetTranslation("Width values must be between %1$s and %2$s %3$s.\n"
                                  "Height values must be between %4$s and %5$s %6$s."),
                 w.minText, w.maxText, unitLabel, h.minText, h.maxText, unitLabel);
        wxMessageBox(text, wxGetTranslation("Custom Media Value Out Of Range"), wxOK | wxCENTRE, nullptr);
        // Returning without Finish keeps the dialog open for another try.
        return;
    }
    m_width = width;
    m_height = height;
    Finish(this, wxID_OK);
}

void CustomMediaDialog::OnHelp(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "CustomMediaDialog::OnHelp()");
    if (HelpController* help = m_owner->GetHelp()) help->SearchUsersGuide(wxGetTranslation("Media size menu, overview"));
}

void CustomMediaDialog::OnCancel(wxCommandEvent& event) {
    MethodTrace method(m_owner->GetTrace(), event, "CustomMediaDialog::OnCancel()");
    // The result is the standard wxID_CANCEL, not the button's own ID_CANCEL (4702), so callers
    // compare with the wx ids.
    Finish(this, wxID_CANCEL);
}
