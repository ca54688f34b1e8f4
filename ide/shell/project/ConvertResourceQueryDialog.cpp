/*
 * Asks how a file that can be converted to PostScript should enter the project: as it is,
 * converted, or both. The constructor builds the controls and places them with layout constraints:
 * the message hangs from the top edge, while the options and check box stack upwards from the OK
 * button. OK only closes or hides the dialog; the caller then fetches the choice through
 * GetResult, which reads the controls themselves.
 */
#include "ConvertResourceQueryDialog.h"

#include "text/ZORPPsprintf.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/layout.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {
enum { ID_OK = 1000 };
}

ConvertResourceQueryDialog::ConvertResourceQueryDialog(const wxString& file, wxWindow* parent, wxWindowID id,
                                                       const wxString& title, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_file(file) {
    SetAutoLayout(true);
    SetSize(440, 350);

    auto* ok = new wxButton(this, ID_OK, _("OK"));
    ok->SetDefault();
    auto* c = new wxLayoutConstraints;
    c->bottom.SameAs(this, wxBottom, 20);
    // Centres the 75-pixel button: a size.x of 440 gives 220 - 37 = 183.
    c->left.SameAs(this, wxLeft, size.x / 2 - 37);
    c->width.Absolute(75);
    c->height.AsIs();
    ok->SetConstraints(c);

    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    c = new wxLayoutConstraints;
    c->top.SameAs(this, wxTop, 10);
    c->left.SameAs(this, wxLeft, 20);
    c->right.SameAs(this, wxRight, 20);
    c->height.Absolute(90);
    box->SetConstraints(c);

    wxString message;
    psprintf(message, _("The file '%s' can be converted to PostScript before adding to the Project."), file);
    // A file name may hold "&", which a label takes for a mnemonic marker.
    auto* text = new wxStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(message));
    c = new wxLayoutConstraints;
    c->top.SameAs(box, wxTop, 20);
    c->bottom.SameAs(box, wxBottom, 10);
    c->left.SameAs(box, wxLeft, 10);
    c->right.SameAs(box, wxRight, 10);
    text->SetConstraints(c);

    m_forAll = new wxCheckBox(this, wxID_ANY, _("Use Options For All Currently Selected Files"));
    c = new wxLayoutConstraints;
    // The margin is added to the button's top edge, so -20 leaves a gap of 20 above it.
    c->bottom.Above(ok, -20);
    c->left.SameAs(this, wxLeft, 20);
    c->right.SameAs(this, wxRight, 20);
    c->height.AsIs();
    m_forAll->SetConstraints(c);

    // The order matters: the index of the chosen entry is the low part of GetResult's value.
    const wxString options[3] = {_("Add Original Resource Only"), _("Add Converted Resource Only"),
                                 _("Add Original and Converted Resource")};
    m_options = new wxRadioBox(this, wxID_ANY, _("Options"), wxDefaultPosition, wxDefaultSize, 3, options, 1,
                               wxRA_SPECIFY_COLS);
    c = new wxLayoutConstraints;
    c->bottom.Above(m_forAll, -20);
    c->left.SameAs(this, wxLeft, 20);
    c->right.SameAs(this, wxRight, 20);
    c->height.AsIs();
    m_options->SetConstraints(c);

    Layout();
    Bind(wxEVT_BUTTON, &ConvertResourceQueryDialog::OnOK, this, ID_OK);
}

// Choice 0 to 2, plus 256 when it holds for all selected files: the second option with the box
// ticked gives 257.
int ConvertResourceQueryDialog::GetResult() {
    m_result = m_options->GetSelection();
    if (m_forAll->GetValue()) m_result += 256;
    return m_result;
}

void ConvertResourceQueryDialog::OnOK(wxCommandEvent&) {
    // EndModal is valid only while ShowModal runs.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}
