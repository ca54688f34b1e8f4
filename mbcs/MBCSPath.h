// Multi-byte-safe path functions, a file finder and the file and folder
// dialogs. Paths are cut character by character with the system code page's
// encoding, so a trail byte 0x5C is never taken for a separator. Paths are
// POSIX: "/" separates, "\" is a character of a name (a file "back\slash.jdt").
#pragma once

#include <wx/arrstr.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/string.h>

class wxDir;

// With stringForm a non-empty result is prepared for a PostScript string
// (MBCS_Tokenizer::Get_PSF_String(false, true)).
wxString MBCS_FileNameFromPath(const wxString& path, bool stringForm = false);
// The folder part without / with the final separator.
wxString MBCS_PathOnly(const wxString& path, bool stringForm = false);
wxString MBCS_PathOnly2(const wxString& path, bool stringForm = false);
// Any output may be null. The extension is what follows the name's last ".".
void MBCS_SplitPath(const wxString& path, wxString* folder, wxString* name, wxString* extension,
                    bool stringForm = false);
// Whether the path names an existing folder (trailing separators ignored).
bool MBCS_PathExists(const wxString& path);

// Trailing separators removed while at least two characters remain.
wxString MBCS_TrimTrailingSeparators(const wxString& path);
// folder + name with one "/" between them (none added when the folder ends
// with a separator character, or is empty).
wxString MBCS_JoinPath(const wxString& folder, const wxString& name);

// Logic of the file dialog, kept apart so it can be used without a display.
// The wildcard handed to the toolkit: "*" for an empty one, a bare pattern
// list becomes "Files (<patterns>)|<patterns>", and "*.*" matches every file.
wxString MBCS_FileDialogWildcard(const wxString& wildcard);
// The initial folder: runs of separators collapsed into one except a
// doubled separator at the very start.
wxString MBCS_FileDialogInitialFolder(const wxString& folder);
// The path with the extension of the chosen filter added when the file name
// has none and the filter's first pattern is "*.<ext>" with a real extension.
wxString MBCS_FileDialogAddExtension(const wxString& path, const wxString& wildcard, int filterIndex);
// A multi-file result of the system dialog: the first part is the folder, the
// others the names (a single part is the path itself). Fills the folder, the
// names and the path (folder + first name).
void MBCS_FileDialogSplitResult(const wxArrayString& parts, wxString& folder, wxArrayString& names,
                                wxString& path);
// The chosen paths: absolute names unchanged, others below the folder.
void MBCS_FileDialogJoinPaths(const wxString& folder, const wxArrayString& names, wxArrayString& paths);

// Finds files and folders matching a pattern (folder and file mask).
class MBCS_FindFile {
public:
    MBCS_FindFile();
    MBCS_FindFile(const wxString& pattern, int flags);
    MBCS_FindFile(const MBCS_FindFile& other);
    MBCS_FindFile& operator=(const MBCS_FindFile& other);
    ~MBCS_FindFile();

    // flags: 1 files, 2 folders, any other value both. Each match is returned
    // as a full path; an empty string when there is none (left).
    wxString FindFirstFileA(const wxString& pattern, int flags);
    wxString FindFirstFileA();
    wxString FindNextFileA();
    // The same, for folders only.
    wxString FindFirstFolder(const wxString& pattern, int flags = 2);
    wxString FindFirstFolder();
    wxString FindNextFolder();

private:
    wxString Start();
    wxString Next();
    void Abandon();

    wxDir* m_dir = nullptr;
    wxString m_pattern;
    wxString m_folder;
    int m_flags = 1;
};

// File dialog with the multi-byte-safe path handling, the "*.*" filter, the
// extension of the chosen filter and our own overwrite question ("Save File
// As"), asked through a message dialog's ShowModal.
class MBCS_FileDialog : public wxFileDialog {
public:
    MBCS_FileDialog(wxWindow* parent, const wxString& message = wxFileSelectorPromptStr,
                    const wxString& defaultDir = wxEmptyString, const wxString& defaultFile = wxEmptyString,
                    const wxString& wildcard = wxFileSelectorDefaultWildcardStr, long style = wxFD_DEFAULT_STYLE,
                    const wxPoint& pos = wxDefaultPosition);
    ~MBCS_FileDialog() override;

    int ShowModal() override;
    wxString GetPath() const override;
    void GetPaths(wxArrayString& paths) const override;
    wxString GetFilename() const override;
    void GetFilenames(wxArrayString& files) const override;
    wxString GetDirectory() const override;
    int GetFilterIndex() const override;
    void SetPath(const wxString& path) override;
    void SetDirectory(const wxString& dir) override;
    void SetFilterIndex(int filterIndex) override;

private:
    long m_mbcsStyle;
    // What was asked of the toolkit's dialog: its own answers are empty until
    // it has been shown (and a modal hook may answer without showing it).
    wxString m_setPath;
    wxString m_setDirectory;
    int m_setFilterIndex = 0;
    bool m_haveResult = false;
    wxString m_resultPath;
    wxString m_resultFolder;
    wxArrayString m_resultNames;
    int m_resultFilter = 0;
};

class MBCS_DirDialog : public wxDirDialog {
public:
    MBCS_DirDialog(wxWindow* parent, const wxString& message = wxDirSelectorPromptStr,
                   const wxString& defaultPath = wxEmptyString, long style = wxDD_DEFAULT_STYLE,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   const wxString& name = wxDirDialogNameStr);

    int ShowModal() override;
    void SetPath(const wxString& path) override;
    wxString GetPath() const override;
    // A path ending with a separator becomes the dialog's path without its
    // trailing separators; any other path is ignored.
    void MBCS_SetPath(const wxString& path);

private:
    wxString m_setPath;
};
