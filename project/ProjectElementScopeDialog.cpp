/*
 * Builds a dialog whose controls are all created and placed in the constructor, then collects two
 * answers: a scope number (0, 1 or 2) and a file name. OnScope follows the radio buttons while the
 * dialog is open; OnOK reads them again, tests the typed name and stores it only when every test
 * passes. The three folder paths are read in OnOK alone, so they have to be set before the user
 * confirms.
 */
#include "ProjectElementScopeDialog.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ZORPProjectInternal.h"
#include "text/ZORPPsprintf.h"

ProjectElementScopeDialog::ProjectElementScopeDialog(const wxString& resourcePath, wxWindow* parent, wxWindowID id,
                                                     const wxString& title, const wxPoint& pos, const wxSize& size,
                                                     long style)
    : wxDialog(parent, id, title, pos, size, style), m_resourcePath(resourcePath) {
    wxString intro;
    psprintf(intro,
             _("The resource '%s' is referenced within your project but is not yet part of your project."),
             resourcePath);
    // A path may hold "&", which a label takes for a mnemonic marker.
    auto* text1 = new wxStaticText(this, wxID_ANY, wxControl::EscapeMnemonics(intro));
    // The window owns its constraints once SetConstraints has taken them, so each control gets a
    // new object and c is reused. Left and right fix the width here: in a client area 400 wide the
    // text runs from 20 to 380.
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(this, wxLeft, 20);
    c->top.SameAs(this, wxTop, 20);
    c->right.SameAs(this, wxRight, 20);
    c->height.Absolute(35);
    text1->SetConstraints(c);

    auto* text2 = new wxStaticText(this, wxID_ANY, _("Where would you like this resource to be placed?"));
    c = new wxLayoutConstraints;
    c->left.SameAs(text1, wxLeft);
    c->top.Below(text1, 20);
    c->width.AsIs();
    c->height.AsIs();
    text2->SetConstraints(c);

    // wxRB_GROUP starts the group and the next two buttons join it, so m_local has to be created
    // first for the three to exclude each other.
    m_local = new wxRadioButton(this, ID_LOCAL, _("Local"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_fshared = new wxRadioButton(this, ID_FSHARED, _("Folder Shared"));
    m_gshared = new wxRadioButton(this, ID_GSHARED, _("Global Shared"));
    // SetValue sends no event; m_scope already starts at 0, which matches this button.
    m_local->SetValue(true);
    wxWindow* above = text2;
    // The list order is the order on screen: each button hangs 5 below the one before it, and
    // text3 is later placed below m_gshared as the last.
    for (wxRadioButton* b : {m_local, m_fshared, m_gshared}) {
        c = new wxLayoutConstraints;
        c->left.SameAs(text1, wxLeft);
        c->top.Below(above, 5);
        c->width.AsIs();
        c->height.AsIs();
        b->SetConstraints(c);
        b->Bind(wxEVT_RADIOBUTTON, &ProjectElementScopeDialog::OnScope, this);
        above = b;
    }

    auto* text3 = new wxStaticText(this, wxID_ANY, _("What would you like to name this resource?"));
    c = new wxLayoutConstraints;
    c->left.SameAs(text1, wxLeft);
    c->top.Below(m_gshared, 20);
    c->width.AsIs();
    c->height.AsIs();
    text3->SetConstraints(c);

    m_nameCtrl = new wxTextCtrl(this, wxID_ANY, zorpproj::FileNameOf(resourcePath));
    c = new wxLayoutConstraints;
    c->left.SameAs(text1, wxLeft);
    c->top.Below(text3, 5);
    c->right.SameAs(this, wxRight, 20);
    c->height.AsIs();
    m_nameCtrl->SetConstraints(c);

    auto* ok = new wxButton(this, ID_OK, _("OK"));
    // The button is tied to the bottom edge, not to the name field, so extra height opens up
    // between the two.
    c = new wxLayoutConstraints;
    c->width.Absolute(75);
    c->height.AsIs();
    c->bottom.SameAs(this, wxBottom, 20);
    c->centreX.SameAs(this, wxCentreX);
    ok->SetConstraints(c);
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, &ProjectElementScopeDialog::OnOK, this);
    // Has to follow the last SetConstraints: Layout solves the constraints of all children once
    // now, and auto layout solves them again on each resize.
    SetAutoLayout(true);
    Layout();
}

// Every value other than 0 and 1 gives the global button, so 2, 7 and -1 are answered alike.
wxRadioButton* ProjectElementScopeDialog::GetScopeButton(int scope) const {
    return scope == 0 ? m_local : scope == 1 ? m_fshared : m_gshared;
}

void ProjectElementScopeDialog::OnScope(wxCommandEvent& event) {
    if (event.GetId() == ID_LOCAL) m_scope = 0;
    if (event.GetId() == ID_FSHARED) m_scope = 1;
    if (event.GetId() == ID_GSHARED) m_scope = 2;
}

void ProjectElementScopeDialog::OnOK(wxCommandEvent&) {
    // The scope buttons may have been set without an event (tests, accessibility).
    if (m_local->GetValue()) m_scope = 0;
    else if (m_fshared->GetValue()) m_scope = 1;
    else if (m_gshared->GetValue()) m_scope = 2;
    wxString name = m_nameCtrl->GetValue();
    // Trim changes the string in place, so a name of blanks only becomes empty and is caught by
    // the next test.
    name.Trim(true).Trim(false);
    if (name.empty()) {
        wxMessageBox(_("A file name must be specified."), _("Missing File Name"), wxOK | wxICON_ERROR, this);
        return;
    }
    // Only the whole names "." and ".." are refused here; "a..b" passes.
    if (name.find_first_of("\\/:*?\"<>|") != wxString::npos || name == "." || name == "..") {
        wxMessageBox(_("A file name cannot contain the characters: \\ / * ? \" < > |"), _("Invalid File Name"),
                     wxOK | wxICON_ERROR, this);
        return;
    }
    // All three folders are searched whichever scope is chosen, so a file in the global folder
    // also blocks a local placement. A folder never set is empty and is skipped.
    for (const wxString& folder : {m_localPath, m_fsharedPath, m_gsharedPath}) {
        if (!folder.empty() && wxFileExists(folder + name)) {
            wxMessageBox(_("This project already contains a resource with the specified name.\n\nPlease remove the "
                           "existing resource from the project or choose another name for this resource."),
                         _("Duplicate File Name"), wxOK | wxICON_ERROR, this);
            return;
        }
    }
    m_name = name;
    // EndModal is valid only while ShowModal runs; a dialog shown otherwise just gets the return
    // code and stays open.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
