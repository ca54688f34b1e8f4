/*
 * Lets the user pick the two files of a database merge. The constructor lays out two read-only
 * path fields, each with a Browse button, so a path gets in by browsing or through the field
 * accessors. Both buttons lead to OnBrowse, which fills the matching field and keeps the folder
 * and filter in the config for the next time. OnOK lets the dialog close only when both paths are
 * set and their project names differ.
 */
#include "MergeProjectsDlg.h"

#include "DialogButtons.h"

#include "MBCSPath.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum { ID_BROWSE_SOURCE = 536, ID_BROWSE_TARGET = 537 };

// Sets the top, left edge and height only. The caller has to add the right edge, because the
// layout cannot work out a control's width without it.
wxLayoutConstraints* Row(wxWindow* dialog, wxWindow* above, int gap) {
    auto* c = new wxLayoutConstraints;
    if (above)
        c->top.Below(above, gap);
    else
        c->top.SameAs(dialog, wxTop, 15);
    c->left.SameAs(dialog, wxLeft, 20);
    c->height.AsIs();
    return c;
}

}  // namespace

// Cuts the extension first and the folders second: /work/Sales.qpz becomes /work/Sales, then
// Sales.
wxString MergeProjectName(const wxString& path) {
    wxString stem = path.BeforeLast('.');
    return stem.AfterLast('/');
}

MergeProjectsDlg::MergeProjectsDlg(wxConfigBase* config, wxWindow* parent, wxWindowID id, const wxString&,
                                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, _("Merge Database Projects"), pos, size, style, name), m_config(config) {
    auto* intro = new wxStaticText(this, wxID_ANY,
                                   _("The data from the Source Database Project or CSV File will replace all data in "
                                     "the Target Database Project."));
    // Wrapped to the dialog's width (400 less the margins).
    intro->Wrap(360);
    auto* c = Row(this, nullptr, 0);
    c->right.SameAs(this, wxRight, 20);
    intro->SetConstraints(c);

    wxWindow* above = intro;
    // Pointers to the members let one loop build both rows. Index 0 is the source and 1 the target
    // in all three arrays, so their order must agree.
    wxTextCtrl** fields[2] = {&m_source, &m_target};
    const wxString labels[2] = {_("Source Database Project or CSV File"), _("Target Database Project")};
    const int buttons[2] = {ID_BROWSE_SOURCE, ID_BROWSE_TARGET};
    for (int i = 0; i < 2; ++i) {
        auto* label = new wxStaticText(this, wxID_ANY, labels[i]);
        c = Row(this, above, 15);
        c->right.SameAs(this, wxRight, 20);
        label->SetConstraints(c);
        // The button is placed before the field, whose right edge depends on the button's left.
        auto* browse = new wxButton(this, buttons[i], _("Browse..."));
        c = new wxLayoutConstraints;
        c->top.Below(label, 4);
        c->right.SameAs(this, wxRight, 20);
        c->width.Absolute(75);
        c->height.AsIs();
        browse->SetConstraints(c);
        *fields[i] = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        c = Row(this, label, 4);
        c->right.LeftOf(browse, 8);
        (*fields[i])->SetConstraints(c);
        above = browse;
    }

    PlaceOkCancelButtons(this, wxID_OK, wxID_CANCEL, 10, 10);

    SetAutoLayout(true);
    SetSize(400, 300);
    Layout();
    // Binds the id range 536 to 537 to one handler, so the two ids must stay adjacent.
    Bind(wxEVT_BUTTON, &MergeProjectsDlg::OnBrowse, this, ID_BROWSE_SOURCE, ID_BROWSE_TARGET);
    Bind(wxEVT_BUTTON, &MergeProjectsDlg::OnOK, this, wxID_OK);
}

wxString MergeProjectsDlg::GetSourcePath() const { return m_source->GetValue(); }
wxString MergeProjectsDlg::GetTargetPath() const { return m_target->GetValue(); }

void MergeProjectsDlg::OnBrowse(wxCommandEvent& event) {
    const bool source = event.GetId() == ID_BROWSE_SOURCE;
    // Choosing a file may change the working directory; it is put back at the end, whether or not
    // a file was chosen.
    const wxString cwd = wxGetCwd();
    wxString start, library;
    long filter = 0;
    if (m_config) {
        // Begins in the last folder used, else in the library's projects folder. With neither set,
        // start stays empty.
        if (!m_config->Read("last_project_dir", &start) || start.empty())
            if (m_config->Read("qmfcdir", &library) && !library.empty()) start = library + "/projects";
        m_config->Read("filterindex", &filter);
    }
    // Indexes 0 to 2 exist in both filter lists; anything else falls back to the first entry.
    if (filter < 0 || filter > 2) filter = 0;
    MBCS_FileDialog dialog(
        this,
        source ? _("Please choose a source database project or CSV file") : _("Please choose a target database project"),
        start, wxEmptyString,
        source ? _("Moro Project (*.qpz)|*.qpz|Moro Project Container (*.qzc)|*.qzc|CSV File (*.csv)|*.csv|All Files "
                   "(*.*)|*.*")
               : _("Moro Project (*.qpz)|*.qpz|Moro Project Container (*.qzc)|*.qzc|All Files (*.*)|*.*"),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(static_cast<int>(filter));
    if (dialog.ShowModal() == wxID_OK) {
        const wxString path = dialog.GetPath();
        if (m_config) {
            m_config->Write("filterindex", static_cast<long>(dialog.GetFilterIndex()));
            m_config->Write("last_project_dir", wxFileName(path).GetPath());
        }
        (source ? m_source : m_target)->ChangeValue(path);
    }
    wxSetWorkingDirectory(cwd);
}

void MergeProjectsDlg::OnOK(wxCommandEvent& event) {
    const wxString caption = _("Merge Projects Error");
    if (GetSourcePath().empty()) {
        wxMessageBox(_("Please specify a source project."), caption, wxOK | wxICON_ERROR, this);
        return;
    }
    if (GetTargetPath().empty()) {
        wxMessageBox(_("Please specify a target project."), caption, wxOK | wxICON_ERROR, this);
        return;
    }
    // Folder, extension and case do not count: /a/Sales.qpz and /b/sales.qzc are refused as a
    // pair.
    if (MergeProjectName(GetSourcePath()).CmpNoCase(MergeProjectName(GetTargetPath())) == 0) {
        wxMessageBox(_("Source and Target Projects cannot have the same name."), caption, wxOK | wxICON_ERROR, this);
        return;
    }
    // Skip passes the click on to wxDialog's own OK handling, which closes the dialog. The returns
    // above leave it open for another try.
    event.Skip();
}
