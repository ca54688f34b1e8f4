/*
 * Lets the user pick resource files, writes temporary files, creates folders and expands a
 * variable at the front of a command line. Both browse functions take their start folder and
 * initial filter from the "tesk" settings. Only the single-file one writes the chosen folder and
 * type back, so its last choice shapes the next opening of either dialog. The filter text and the
 * index lookup rely on the same order of entries and must change together.
 */
#include "ZORPProjectUtil.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <memory>

#include "MBCSPath.h"
#include "config/QRNConfig.h"
#include "files/ZORPFileUtil.h"

const char* const ZORPProjectVersion = "7.0.1";

wxString SaveStringAsTempFile(wxConfigBase* config, const wxString& text, const wxString& fileName) {
    wxString folder;
    if (config) config->Read("vsdir", &folder);
    wxString path = MBCS_TrimTrailingSeparators(folder) + "/temp/" + fileName;
    // The temp folder is not created here; when it does not exist, nothing is written.
    if (wxDirExists(MBCS_PathOnly(path))) {
        wxString bytes = text;
        WriteFileContents(path, bytes);
    }
    return path;
}

wxString ZORPResourceFileFilter(bool multiple) {
    wxString filter;
    filter << _("Form (*.frm)") << "|*.frm|" << _("Segment (*.seg)") << "|*.seg|"
           << _("Image (*.tif; *.tiff; *.jpg; *.jpeg)") << "|*.tif;*.tiff;*.jpg;*.jpeg|"
           << _("PostScript (*.ps; *.eps)") << "|*.ps;*.eps|" << _("Control (*.jdt; *.dbm; *.enc)")
           << "|*.jdt;*.dbm;*.enc|" << _("Submission (*.lm; *.dbf; *.nm)") << "|*.lm;*.dbf;*.nm|";
    // Both branches add exactly one entry, so Data stays at index 6 and Font at 7 whichever is
    // taken.
    if (multiple)
        filter << _("Data (*.dat; *.xml)") << "|*.dat;*.xml|";
    else
        filter << _("Data (*.dat)") << "|*.dat|";
    filter << _("Font (*.pfa; *.pfb)") << "|*.pfa;*.pfb|" << _("All Files (*.*)") << "|*.*";
    return filter;
}

int ZORPResourceFilterIndex(int type) {
    switch (type) {
    case 5: return 0;
    case 3: return 1;
    case 4: return 2;
    case 7: return 3;
    case 2: case 6: case 15: return 4;
    case 9: return 5;
    case 8: return 6;
    case 11: return 7;
    // Types without an entry of their own, such as 0 and 1, fall to All Files, the ninth entry.
    default: return 8;
    }
}

namespace {

std::unique_ptr<wxConfigBase> TeskConfig() {
    return std::unique_ptr<wxConfigBase>(new QRNIniConfig("tesk", wxEmptyString, wxEmptyString));
}

wxString StartFolder(wxConfigBase& config) {
    wxString folder;
    // The first key found decides, even when its value is empty.
    if (config.Read("lastresdir", &folder)) return folder;
    if (config.Read("qmfcdir", &folder)) return folder;
    return wxString();
}

int LastType(wxConfigBase& config) {
    long type = 0;
    wxString text;
    if (config.Read("lastrestype", &text)) text.ToCLong(&type);
    return static_cast<int>(type);
}

}  // namespace

wxString BrowseForResource(wxWindow* parent, ZORP_RESOURCE_TYPE type) {
    // A file dialog can change the working directory of the process, so it is saved here and put
    // back whether or not a file was chosen.
    wxString cwd = wxGetCwd();
    std::unique_ptr<wxConfigBase> config = TeskConfig();
    int filterType = type != ZORP_RESOURCE_UNK ? static_cast<int>(type) : LastType(*config);
    MBCS_FileDialog dialog(parent, _("Please choose the file to add"), StartFolder(*config), wxEmptyString,
                           ZORPResourceFileFilter(false), wxFD_OPEN);
    dialog.SetFilterIndex(ZORPResourceFilterIndex(filterType));
    wxString result;
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().empty()) {
        result = dialog.GetPath();
        // The type is guessed from the chosen file, not taken from the filter: picking a.seg
        // stores 3, so the next dialog opened without a given type starts on Segment.
        config->Write("lastrestype", wxString::Format("%d", static_cast<int>(BestGuessResourceTypeFromPath(result))));
        config->Write("lastresdir", MBCS_TrimTrailingSeparators(MBCS_PathOnly(result)));
        config->Flush();
    }
    wxSetWorkingDirectory(cwd);
    return result;
}

void BrowseForResources(wxWindow* parent, wxArrayString& paths) {
    paths.Empty();
    wxString cwd = wxGetCwd();
    std::unique_ptr<wxConfigBase> config = TeskConfig();
    MBCS_FileDialog dialog(parent, _("Please choose the file(s) to add"), StartFolder(*config), wxEmptyString,
                           ZORPResourceFileFilter(true), wxFD_OPEN | wxFD_MULTIPLE);
    dialog.SetFilterIndex(ZORPResourceFilterIndex(LastType(*config)));
    if (dialog.ShowModal() == wxID_OK) dialog.GetPaths(paths);
    wxSetWorkingDirectory(cwd);
}

bool CreateDirectoriesForPath(const wxString& path) {
    wxString folder = MBCS_TrimTrailingSeparators(MBCS_PathOnly(path));
    if (folder.empty()) return true;
    bool made = MakeDirFullPath(folder, 511);
    // The folder's existence afterwards decides the outcome, not the result of the creating call.
    if (!wxDirExists(folder)) {
        wxString message;
        message.Printf(_("The directory: \n'%s'\ncould not be created."), folder);
        wxMessageBox(message, _("Error Creating Directory"), wxOK | wxICON_ERROR);
        return false;
    }
    return made || wxDirExists(folder);
}

wxString ExpandLeadingEnvironmentVariable(const wxString& commandLine) {
    if (commandLine.Left(3).Contains(":") || commandLine.StartsWith("/")) return commandLine;
    size_t start = 0;
    while (start < commandLine.size() && commandLine[start] == '\\') ++start;
    size_t end = commandLine.find('\\', start);
    if (end == wxString::npos) end = commandLine.size();
    wxString name = commandLine.Mid(start, end - start);
    name.Replace("\"", "");
    wxString rest = commandLine.Mid(end < commandLine.size() ? end + 1 : end);
    wxString value;
    if (name.empty() || !wxGetEnv(name, &value) || value.empty()) return commandLine;
    // The opening quote was removed with the name and has to come back if its partner is in the
    // rest. With HOME set to /home/u, "HOME\bin\x" -a gives the rest bin\x" -a and the result
    // "/home/u\bin\x" -a.
    if (rest.Contains("\"")) value = "\"" + value;
    return value + "\\" + rest;
}
