// File > Import PostScript Fonts (Roman and Special): copies the chosen
// Type 1 fonts into the interpreter's font store and offers the restart the
// new fonts need.
#include "Frame.h"
#include "MBCSPath.h"
#include "ShellIds.h"
#include "fonts/ZORPFontImport.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

// Kept for the life of the program: the folder and filter of the last import.
struct FontImportMemory {
    wxString folder;
    int filterIndex = 1;  // PFB the first time
};

FontImportMemory& Memory() {
    static FontImportMemory memory;
    return memory;
}

}  // namespace

void Frame::BindFontCommands() {
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ImportFontStart(false); }, ID_IMPORT_PSFONT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ImportFontStart(true); }, ID_IMPORT_PSFONT_SPECIAL);
}

void Frame::ImportFontStart(bool special) {
    const wxString cwd = wxGetCwd();
    wxString root;
    if (m_config) m_config->Read("vsdir", &root);
    FontImportMemory& memory = Memory();
    if (memory.folder.empty() && m_config)
        if (!m_config->Read("lastdir", &memory.folder) || memory.folder.empty()) m_config->Read("qmfcdir", &memory.folder);
    const wxString filter = _("PFA Fonts (*.pfa)") + "|*.pfa|" + _("PFB Fonts (*.pfb)") + "|*.pfb|" +
                            _("All Files (*.*)") + "|*.*";
    MBCS_FileDialog dialog(this,
                           special ? _("Please choose the Special PostScript font(s) to import")
                                   : _("Please choose the Roman PostScript font(s) to import"),
                           memory.folder, wxEmptyString, filter, wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(memory.filterIndex);
    if (dialog.ShowModal() != wxID_OK) {
        wxSetWorkingDirectory(cwd);
        return;
    }
    wxArrayString paths;
    dialog.GetPaths(paths);
    if (!paths.empty()) {
        memory.folder = wxFileName(paths[0]).GetPath();
        memory.filterIndex = dialog.GetFilterIndex();
    }
    // The new keys go into the font lists the program reads: those of the
    // resource library, wherever it is installed.
    wxString qmfdir;
    if (m_config) m_config->Read("qmfdir", &qmfdir);
    const wxString lists = qmfdir.empty() ? wxString() : wxFileName(qmfdir, "encoding").GetFullPath();
    const bool imported = TransferPSFonts(this, paths, root, special, lists);
    wxSetWorkingDirectory(cwd);
    if (!imported) return;
    wxMessageDialog question(this,
                             _("Importing fonts requires that the Moro Designer be restarted.\nIf you select 'OK' the "
                               "Moro Designer will be automatically closed and restarted.\n\nRestart ?"),
                             _("Font Import Requires Restart"), wxOK | wxCANCEL);
    if (question.ShowModal() != wxID_OK) return;
    if (HandleDirtyFiles(true) != 16) RestartApplication();
}
