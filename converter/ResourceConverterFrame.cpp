/*
 * Runs the top-level window around the conversion panel: it builds the menus, serves their
 * commands and controls how the window ends. Most commands work through the panel, which supplies
 * the log, the log window, the configuration and the message boxes. Saving and clearing the log
 * file use the path that the panel hands over while it is being built. The exit command and the
 * window's close button both lead to CloseConverter, which sets the closing flag before it
 * destroys the window, so that a second request does nothing.
 */
#include "ResourceConverterFrame.h"

#include "ConverterSettings.h"
#include "config/QRNConfig.h"
#include "ConverterState.h"
#include "ResourceConverter.h"
#include "ResourceConverterPanel.h"
#include "files/ZORPFileUtil.h"

#include <wx/button.h>
#include "MBCSPath.h"
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <sys/stat.h>

namespace {

// The same file under either name: equal paths, or (links, "./", "..") one inode.
bool NamesSameFile(const wxString& a, const wxString& b) {
    // The text comparison comes first because it also works for files that do not exist. The inode
    // comparison needs both files to exist, and compares the device as well, since an inode number
    // is unique only within one file system. "/logs/./a.log" and "/logs/a.log" match this way.
    if (FilePathsAreEqual(a, b)) return true;
    struct stat sa, sb;
    return stat(a.fn_str(), &sa) == 0 && stat(b.fn_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

// The window is created hidden, and a host may convert without ever showing it. SetMenuBar takes
// ownership of the bar and its menus, and the panel is a child of the window, so none of them is
// deleted here.
ResourceConverterFrame::ResourceConverterFrame(const wxString& title, const wxPoint& position, const wxSize& size,
                                               bool hosted, const wxString& name)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN), m_hosted(hosted) {
    wxMenu* file = new wxMenu;
    file->Append(ID_SHOW_LOG, _("Show Logfile Window"), _("Show ZORP Resource Converter Logfile Window"));
    file->Append(ID_CLEAR_LOG_WINDOW, _("Clear Logfile Window"), _("Clear ZORP Resource Converter Logfile Window"));
    file->AppendSeparator();
    file->Append(ID_SAVE_LOG, _("Save Logfile"), _("Save ZORP Resource Converter Logfile"));
    file->Append(ID_CLEAR_LOG, _("Clear Logfile"), _("Clear ZORP Resource Converter Logfile"));
    file->AppendSeparator();
    file->Append(ID_EXIT, _("E&xit\tAlt-X"), _("Quit ZORP Resource Converter"));
    wxMenu* help = new wxMenu;
    help->Append(ID_HELP_CMD, _("&Help...\tCtrl-H"), _("Help for ZORP Resource Converter"));
    help->AppendSeparator();
    help->Append(ID_ABOUT_CMD, _("&About...\tCtrl-A"), _("Show About dialog"));
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);

    Bind(wxEVT_MENU, &ResourceConverterFrame::OnExit, this, ID_EXIT);
    Bind(wxEVT_CLOSE_WINDOW, &ResourceConverterFrame::OnClose, this);
    Bind(wxEVT_MENU, &ResourceConverterFrame::OnShowLogWindow, this, ID_SHOW_LOG);
    Bind(wxEVT_MENU, &ResourceConverterFrame::OnClearLogWindow, this, ID_CLEAR_LOG_WINDOW);
    Bind(wxEVT_MENU, &ResourceConverterFrame::OnSaveLogFile, this, ID_SAVE_LOG);
    Bind(wxEVT_MENU, &ResourceConverterFrame::OnClearLogFile, this, ID_CLEAR_LOG);
    Bind(wxEVT_MENU, &ResourceConverterFrame::OnHelp, this, ID_HELP_CMD);
    Bind(wxEVT_MENU, &ResourceConverterFrame::OnAbout, this, ID_ABOUT_CMD);
    Bind(wxEVT_ACTIVATE, &ResourceConverterFrame::OnActivate, this);

    // Created last, because the panel's constructor already calls back into this frame to set its
    // size and log file path. Until it returns m_panel is null, which is why handlers that can run
    // early, such as OnActivate, test it.
    m_panel = new ResourceConverterPanel(this, position, size, hosted, name);
}

wxString ResourceConverterFrame::HelpFilePath(const wxString& installPath) { return installPath + "/docs/nmthelp.htb"; }

// With ask false there is no question, which suits a host that ends the converter from code. A
// "no" returns before anything has changed.
void ResourceConverterFrame::CloseConverter(bool ask) {
    if (ask && m_panel &&
        m_panel->ShowMessage(_("Exit ZORP Resource Converter?"), _("Confirm ZORP Resource Converter Exit"),
                             wxYES_NO) != wxYES)
        return;
    // Destroy deletes a top-level window later, from the event loop. Until then this flag tells
    // the close handlers and the owning converter object that the end is already under way.
    m_closing = true;
    // No applications stay running between conversions and the user's default
    // printer is never changed: nothing else to end or restore.
    if (!m_hosted && m_panel && m_panel->GetLog()) m_panel->GetLog()->AddLine(_("Resource Converter Exit"));
    Destroy();
}

void ResourceConverterFrame::OnClose(wxCloseEvent&) {
    // The event is not passed on, so a window whose exit question is answered "no" simply stays
    // open.
    if (!m_closing) CloseConverter(true);
}

void ResourceConverterFrame::OnExit(wxCommandEvent&) {
    if (!m_closing) CloseConverter(true);
}

void ResourceConverterFrame::OnShowLogWindow(wxCommandEvent&) {
    // The log window does not exist when the panel found no conversion program and stopped
    // building early.
    if (!m_panel || !m_panel->GetLogWindow()) return;
    m_panel->GetLogWindow()->Layout();
    m_panel->GetLogWindow()->CentreOnScreen();
    m_panel->GetLogWindow()->Show(true);
}

void ResourceConverterFrame::OnClearLogWindow(wxCommandEvent&) {
    if (!m_panel || !m_panel->GetLogText()) return;
    if (m_panel->ShowMessage(_("This will clear the log window.  Proceed ?"), _("Confirm Log Window Clear"),
                             wxYES_NO) == wxYES)
        m_panel->GetLogText()->Clear();
}

void ResourceConverterFrame::OnSaveLogFile(wxCommandEvent&) {
    // A file dialog can change the working directory, so it is kept here and restored at the end,
    // also after a cancel.
    const wxString cwd = wxGetCwd();
    MBCS_FileDialog dialog(this, _("Please choose the destination file for logging info"), wxString(), wxString(),
                        _("Log (*.log)|*.log|All Files (*.*)|*.*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK) {
        const wxString path = dialog.GetPath();
        // Tested before the copy, since opening the log as its own destination would empty it
        // before it is read.
        if (NamesSameFile(path, m_logFilePath)) {
            m_panel->ShowMessage(_("A log file cannot be copied over itself."), _("Improper File Destination"),
                                 wxOK | wxCENTRE);
        } else if (wxFileExists(m_logFilePath) && wxCopyFile(m_logFilePath, path, true)) {
            m_panel->ShowMessage(_("Log file was saved successfully"), _("Save Operation Successful"),
                                 wxOK | wxCENTRE);
        } else {
            m_panel->ShowMessage(_("Could not save log file.\n\nLog file may have recently been cleared."),
                                 _("Save Operation Failed"), wxOK | wxCENTRE);
        }
    }
    wxSetWorkingDirectory(cwd);
}

void ResourceConverterFrame::OnClearLogFile(wxCommandEvent&) {
    if (m_panel->ShowMessage(_("This will clear the current log file.  Proceed ?"), _("Confirm Log File Clear"),
                             wxYES_NO) != wxYES)
        return;
    // A log file that does not exist counts as cleared already and gives no message.
    if (wxFileExists(m_logFilePath) && !wxRemoveFile(m_logFilePath))
        m_panel->ShowMessage(_("Could not clear log file"), _("Log File Clear Failed"), wxOK);
}

void ResourceConverterFrame::OnHelp(wxCommandEvent&) {
    // The installation folder is read at each call, so a changed setting takes effect without a
    // restart. With no setting the path becomes "/docs/nmthelp.htb", and the message names it if
    // it is not found.
    const wxString help = HelpFilePath(m_panel->GetConfig().Read(ConverterKeys::InstallPath, wxString()));
    if (!wxFileExists(help)) {
        m_panel->ShowMessage(wxString::Format(_("The help file '%s' was not found."), help), ConverterState().title,
                             wxOK | wxICON_INFORMATION);
        return;
    }
    wxLaunchDefaultApplication(help);
}

void ResourceConverterFrame::OnAbout(wxCommandEvent&) {
    wxDialog dialog(this, wxID_ANY, wxString::Format(_("About %s"), ConverterState().title), wxPoint(0, 0),
                    wxDefaultSize, wxCAPTION | wxSYSTEM_MENU);
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Set before the child controls are created, because they take over the dialog's font at
    // creation.
    dialog.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, normal.GetFaceName(),
                          normal.GetEncoding()));
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(&dialog, wxID_ANY,
                                 wxString::Format("%s %s\n", ConverterState().title, NMTVersion) +
                                     GetCopyrightMsg_NMT()),
                0, wxALIGN_CENTRE | wxTOP | wxLEFT | wxRIGHT, 12);
    // The toolkit's version string has the form "name number". It is split at the first space into
    // a label with a colon and the number beside it.
    const wxString toolkit = wxVERSION_STRING;
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dialog, wxID_ANY, toolkit.BeforeFirst(' ') + ":"), 0, wxRIGHT, 6);
    row->Add(new wxStaticText(&dialog, wxID_ANY, toolkit.AfterFirst(' ')));
    column->Add(row, 0, wxTOP | wxLEFT, 20);
    // The standard wxID_OK identifier makes the button end the modal dialog without a handler of
    // its own.
    column->Add(new wxButton(&dialog, wxID_OK, _("OK")), 0, wxALIGN_CENTRE | wxTOP | wxBOTTOM, 15);
    dialog.SetSizerAndFit(column);
    dialog.CentreOnScreen();
    dialog.ShowModal();
}

void ResourceConverterFrame::OnActivate(wxActivateEvent& event) {
    if (event.GetActive() && m_panel) m_panel->Layout();
    // Skipping lets the toolkit's own activation handling run, such as returning the focus to the
    // control that had it.
    event.Skip();
}
