/*
 * Asks under which folder and project name a copy is to be stored. SetProjectToCopy supplies the
 * source before the dialog is shown; the caller reads the names and the history choice once it has
 * closed with OK. OnOK does the real work: it checks both names, compares the destination with the
 * source's folder, and empties an existing destination after a question. The copying itself is
 * left to the caller, so the destination may already have been emptied when that starts.
 */
#include "ProjectAndFolderDlg.h"

#include "DialogButtons.h"

#include "text/ZORPPsprintf.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Stops at the first broken rule, so the order of the tests decides which message is shown. A
// length of 32 still passes, 33 does not.
wxString ProjectNameRuleBreach(const wxString& value, bool folder) {
    if (value.empty()) return folder ? _("Folder value cannot be empty.") : _("Project value cannot be empty.");
    if (value.length() > 32)
        return folder ? _("Folder value must not exceed 32 characters in length.")
                      : _("Project value must not exceed 32 characters in length.");
    for (wxUniChar c : value) {
        // Plain ASCII ranges, independent of the locale: a letter such as é is refused. The
        // message names the first offending character only.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (ok) continue;
        wxString message = folder ? _("Folder value contains an invalid character: ")
                                  : _("Project value contains an invalid character: ");
        return message + wxString(c) +
               _("\nValue may contain only alphanumeric characters and any of the following: . - _");
    }
    // "." and ".." keep the character rule but name this folder or its parent.
    if (value == "." || value == "..")
        return folder ? _("Folder value cannot be '.' or '..'.") : _("Project value cannot be '.' or '..'.");
    return wxString();
}

namespace {

// One control below another, 10 pixels apart, 20 from the sides.
void Below(wxWindow* dialog, wxWindow* control, wxWindow* above, int gap = 10) {
    // Top, left, right and the control's own height are enough for the layout to place it.
    auto* c = new wxLayoutConstraints;
    if (above)
        c->top.Below(above, gap);
    else
        c->top.SameAs(dialog, wxTop, 15);
    c->left.SameAs(dialog, wxLeft, 20);
    c->right.SameAs(dialog, wxRight, 20);
    c->height.AsIs();
    control->SetConstraints(c);
}

}  // namespace

ProjectAndFolderDlg::ProjectAndFolderDlg(wxConfigBase* config, wxWindow* parent, wxWindowID id, const wxString&,
                                         const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, _("Select new folder and project names"), pos, size, style, name), m_config(config) {
    auto* label = new wxStaticText(this, wxID_ANY, _("Project to Copy:"));
    Below(this, label, nullptr);
    m_sourceText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    Below(this, m_sourceText, label, 2);
    auto* folderLabel = new wxStaticText(this, wxID_ANY, _("New Folder"));
    Below(this, folderLabel, m_sourceText);
    m_folder = new wxTextCtrl(this, wxID_ANY, "projects");
    Below(this, m_folder, folderLabel, 2);
    auto* projectLabel = new wxStaticText(this, wxID_ANY, _("New Project"));
    Below(this, projectLabel, m_folder);
    m_project = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    Below(this, m_project, projectLabel, 2);
    m_history = new wxCheckBox(this, wxID_ANY, _("Include original project's history"));
    Below(this, m_history, m_project);

    PlaceOkCancelButtons(this, wxID_OK, wxID_CANCEL, 10, 10);

    SetAutoLayout(true);
    // The client area: the frame's title bar would otherwise take its height
    // from the row of buttons, which then covers the check box.
    SetClientSize(300, 250);
    Layout();
    Bind(wxEVT_BUTTON, &ProjectAndFolderDlg::OnOK, this, wxID_OK);
}

// Keeps the full path for the location check in OnOK but shows only the bare name:
// /lib/projects/Sales.qpz appears as Sales. Layout runs again because the label's text has
// changed.
void ProjectAndFolderDlg::SetProjectToCopy(const wxString& path) {
    m_sourcePath = path;
    m_sourceName = wxFileName(path).GetName();
    m_sourceText->SetLabel(m_sourceName);
    Layout();
}

wxString ProjectAndFolderDlg::GetFolderName() const { return m_folder->GetValue(); }
wxString ProjectAndFolderDlg::GetProjectName() const { return m_project->GetValue(); }
bool ProjectAndFolderDlg::GetIncludeHistory() const { return m_history->GetValue(); }

// Goes from harmless checks to the deletion, so nothing is removed until names and location have
// passed. A return without Skip keeps the dialog open; Skip lets wxDialog close it with wxID_OK.
void ProjectAndFolderDlg::OnOK(wxCommandEvent& event) {
    const wxString folder = GetFolderName(), project = GetProjectName();
    wxString breach = ProjectNameRuleBreach(folder, true);
    if (!breach.empty()) {
        wxMessageBox(breach, _("Invalid Folder Name"), wxOK | wxICON_WARNING, this);
        return;
    }
    breach = ProjectNameRuleBreach(project, false);
    if (!breach.empty()) {
        wxMessageBox(breach, _("Invalid Project Name"), wxOK | wxICON_WARNING, this);
        return;
    }
    wxString library;
    // Without a library folder there is no destination to compare or empty, so valid names are
    // enough.
    if (!m_config || !m_config->Read("qmfcdir", &library) || library.empty()) {
        event.Skip();
        return;
    }
    const wxString destination = library + "/" + folder + "/" + project;
    const wxString sourceFolder = wxFileName(m_sourcePath).GetPath();
    // With library /lib, folder projects and project Sales the destination is /lib/projects/Sales,
    // which is refused if the source file lies in that directory, ignoring case. This has to come
    // before the deletion below, which would otherwise remove the source's own files.
    if (wxFileName(destination).GetFullPath().CmpNoCase(wxFileName(sourceFolder).GetFullPath()) == 0) {
        wxMessageBox(_("The project copy cannot be in the same directory as the original project.\n\nPlease choose "
                       "another Folder or Project value."),
                     _("Source and Destination Locations are Identical"), wxOK | wxICON_WARNING, this);
        return;
    }
    // A destination that does not exist yet needs neither a question nor emptying.
    if (!wxDirExists(destination)) {
        event.Skip();
        return;
    }
    wxString question;
    psprintf(question,
             _("The directory '%s' already exists.\n\nDo you want to overwrite the contents of this directory?"),
             destination);
    if (wxMessageBox(question, _("Destination Project Already Exists"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    wxDir dir(destination);
    if (!dir.IsOpened()) {
        wxMessageBox(_("Couldn't open directory."), _("File Error"), wxOK | wxICON_ERROR, this);
        return;
    }
    // Files directly in the folder go, hidden ones too; sub-folders stay.
    wxArrayString files;
    // The names are collected first and removed after the listing has ended, because deleting
    // entries while wxDir is walking the directory could disturb the walk.
    wxString file;
    for (bool more = dir.GetFirst(&file, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&file))
        files.Add(destination + "/" + file);
    for (const wxString& path : files) wxRemoveFile(path);
    event.Skip();
}
