/*
 * Shows one string for editing and hands it back through m_value. The text control's validator
 * holds a pointer to m_value: it fills the control during construction and writes the text back on
 * OK. Cancelling overwrites m_value with the Cancelled marker instead, so a caller can tell the
 * two endings apart from GetValue alone.
 */
#include "EditAttributeDialog.h"

#include "DialogButtons.h"
#include "ui/TextMaxLenValidator.h"

#include <wx/button.h>
#include <wx/layout.h>
#include <wx/textctrl.h>

const wxString EditAttributeDialog::Cancelled = "<cancel>";

namespace {
enum { ID_EDIT_ATTRIBUTE_OK = 800, ID_EDIT_ATTRIBUTE_CANCEL = 801 };
}

EditAttributeDialog::EditAttributeDialog(const wxString& value, bool multiLine, wxWindow* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_value(value), m_multiLine(multiLine) {
    wxButton* ok = PlaceOkCancelButtons(this, ID_EDIT_ATTRIBUTE_OK, ID_EDIT_ATTRIBUTE_CANCEL);

    auto* text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                multiLine ? wxTE_MULTILINE | wxHSCROLL : 0, TextMaxLenValidator(&m_value, 512));
    auto* c = new wxLayoutConstraints;
    c->top.SameAs(this, wxTop, 20);
    c->left.SameAs(this, wxLeft, 20);
    c->right.SameAs(this, wxRight, 20);
    if (multiLine)
        c->bottom.Above(ok, -15);
    else
        c->height.AsIs();
    text->SetConstraints(c);

    SetAutoLayout(true);
    Layout();
    // Fills the control here, so the text is present before the dialog is first shown.
    TransferDataToWindow();
    text->SetFocus();
    Bind(wxEVT_BUTTON, &EditAttributeDialog::OnOK, this, ID_EDIT_ATTRIBUTE_OK);
    Bind(wxEVT_BUTTON, &EditAttributeDialog::OnCancel, this, ID_EDIT_ATTRIBUTE_CANCEL);
}

void EditAttributeDialog::Finish(int code) {
    // EndModal is valid only while ShowModal is running; a modeless dialog is just hidden.
    if (IsModal())
        EndModal(code);
    else
        Hide();
}

void EditAttributeDialog::OnOK(wxCommandEvent&) {
    if (Validate() && TransferDataFromWindow()) Finish(wxID_OK);
}

void EditAttributeDialog::OnCancel(wxCommandEvent&) {
    m_value = Cancelled;
    Finish(wxID_CANCEL);
}
