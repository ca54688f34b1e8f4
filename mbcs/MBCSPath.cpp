/*
 * Splits, trims and joins paths, enumerates folders, and wraps the toolkit's file and folder
 * dialogs. Paths are cut as arrays of whole characters, and the public splitting functions share
 * one Split. The dialog logic sits in free functions that work on strings alone;
 * MBCS_FileDialog::ShowModal prepares wildcard and folder with them, runs the toolkit's dialog and
 * passes the answer back through them. Its getters return that stored result once ShowModal has
 * succeeded, and the preset or toolkit values before that. MBCS_FindFile owns one open wxDir, from
 * a first call that finds something until the entries run out.
 */
#include "MBCSPath.h"

#include "MBCSString.h"
#include "MBCSTokenizer.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

namespace {

const wxString kSlash("/");

// POSIX paths: "/" is the only separator; a backslash is a character of a name.
bool IsSeparatorChar(const wxString& c) { return c == kSlash; }

bool IsSeparatorByte(wxChar c) { return c == '/'; }

// The path's characters (system code page), so a trail byte is never cut.
wxArrayString PathChars(const wxString& path) {
    MBCS_Tokenizer tokenizer(path, MBCS_ENC_SYSTEM, -1);
    return tokenizer.GetStringArray();
}

wxString StringForm(const wxString& s, bool stringForm) {
    if (!stringForm || s.empty()) return s;
    MBCS_Tokenizer tokenizer(s, MBCS_ENC_SYSTEM, -1);
    return tokenizer.Get_PSF_String(false, true);
}

// Cuts at the last separator; either output may be null. "/a/b.txt" gives folder "/a" (or "/a/"
// with keepSeparator) and name "b.txt"; "b.txt" gives an empty folder. "/b" gives "/" and "b"
// whatever keepSeparator says, since dropping the separator would lose the root.
void Split(const wxString& path, wxString* folder, wxString* name, bool keepSeparator) {
    wxString f, n;
    if (!path.empty()) {
        const wxArrayString chars = PathChars(path);
        const long count = long(chars.size());
        const long k = MBCS_StringRFind(chars, kSlash, -1);
        if (k < 0) {
            n = path;
        } else if (k == 0) {
            // The root folder (also for the path "/" alone).
            f = kSlash;
            if (count > 1) ArrayStringCopy(n, chars, 1, -1);
        } else {
            // With a separator at the end, as in "/a/", nothing follows it and the name stays
            // empty.
            if (k + 1 < count) ArrayStringCopy(n, chars, k + 1, -1);
            ArrayStringCopy(f, chars, 0, keepSeparator ? k : k - 1);
        }
    }
    if (folder) *folder = f;
    if (name) *name = n;
}

}  // namespace

wxString MBCS_FileNameFromPath(const wxString& path, bool stringForm) {
    wxString name;
    Split(path, nullptr, &name, false);
    return StringForm(name, stringForm);
}

wxString MBCS_PathOnly(const wxString& path, bool stringForm) {
    wxString folder;
    Split(path, &folder, nullptr, false);
    return StringForm(folder, stringForm);
}

wxString MBCS_PathOnly2(const wxString& path, bool stringForm) {
    wxString folder;
    Split(path, &folder, nullptr, true);
    return StringForm(folder, stringForm);
}

void MBCS_SplitPath(const wxString& path, wxString* folder, wxString* name, wxString* extension, bool stringForm) {
    if (!folder && !name && !extension) return;
    wxString f, n;
    Split(path, &f, &n, false);
    f = StringForm(f, stringForm);
    n = StringForm(n, stringForm);
    wxString ext;
    // Only the name is searched, so dots in folder names do not count. The last dot decides:
    // "b.tar.gz" gives "b.tar" and "gz", and ".profile" gives an empty name and "profile". "b."
    // and "b" give the same result, as the dot itself is returned in neither part.
    const size_t dot = n.rfind('.');
    if (dot != wxString::npos) {
        ext = n.substr(dot + 1);
        n = n.substr(0, dot);
    }
    // The outputs are written last, from local copies, so one of them may be the very string
    // passed as path.
    if (folder) *folder = f;
    if (name) *name = n;
    if (extension) *extension = ext;
}

wxString MBCS_TrimTrailingSeparators(const wxString& path) {
    wxArrayString chars = PathChars(path);
    // Stops at one character, so "/" and "//" both end as "/", while "/a//" becomes "/a".
    while (chars.size() >= 2 && chars.Last() == kSlash) {
        // A drive root such as "C:/" keeps its separator.
        if (chars.size() == 3 && chars[1] == ":") break;
        chars.RemoveAt(chars.size() - 1);
    }
    return ArrayStringGetString(chars);
}

bool MBCS_PathExists(const wxString& path) {
    if (path.empty()) return false;
    if (!IsSeparatorByte(path.Last())) return wxDirExists(path);
    // The trailing separators go before the test, so "/a/" and "/a" get the same answer. Only
    // folders count; the path of an ordinary file gives false.
    return wxDirExists(MBCS_TrimTrailingSeparators(path));
}

wxString MBCS_JoinPath(const wxString& folder, const wxString& name) {
    // An empty folder must not add a separator, or the relative name "b" would turn into "/b" in
    // the root.
    if (folder.empty()) return name;
    if (IsSeparatorChar(MBCS_StringGetLastChar(folder))) return folder + name;
    return folder + kSlash + name;
}

// ----------------------------------------------------------- dialog logic

namespace {

// "*.*" means every file on the systems the wildcards were written for; here
// it would only match names with a dot.
wxString PatternsForToolkit(const wxString& patterns) {
    wxString out;
    wxStringTokenizer tk(patterns, ";", wxTOKEN_RET_EMPTY_ALL);
    while (tk.HasMoreTokens()) {
        wxString p = tk.GetNextToken();
        // Each pattern of the list is looked at alone, ignoring blanks around it: "*.cpp;*.*"
        // becomes "*.cpp;*".
        if (p.Strip(wxString::both) == "*.*") p = "*";
        if (!out.empty()) out += ";";
        out += p;
    }
    return out;
}

}  // namespace

wxString MBCS_FileDialogWildcard(const wxString& wildcard) {
    wxString w = wildcard.empty() ? wxString("*.*") : wildcard;
    if (w.find('|') == wxString::npos) w = wxString::Format(_("Files (%s)|%s"), w, w);
    // The '\0' switches off wxSplit's escape character, so a backslash in a description or pattern
    // stays as it is.
    wxArrayString parts = wxSplit(w, '|', '\0');
    // A trailing "|" (the system dialog's form) leaves an empty last part.
    if (parts.size() % 2 == 1 && parts.Last().empty()) parts.RemoveAt(parts.size() - 1);
    // Descriptions sit at even and patterns at odd positions, so only the patterns are rewritten.
    // An empty wildcard thus ends as "Files (*.*)|*" when the text is untranslated.
    for (size_t i = 1; i < parts.size(); i += 2) parts[i] = PatternsForToolkit(parts[i]);
    return wxJoin(parts, '|', '\0');
}

wxString MBCS_FileDialogInitialFolder(const wxString& folder) {
    const wxArrayString chars = PathChars(folder);
    wxString out;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Drops repeated separators except one at position 1, so a leading double separator
        // survives: "//srv//a" becomes "//srv/a" and "/a//b" becomes "/a/b".
        if (chars[i] == kSlash && i != 1 && !out.empty() && out.Last() == '/') continue;
        out += chars[i];
    }
    return out;
}

wxString MBCS_FileDialogAddExtension(const wxString& path, const wxString& wildcard, int filterIndex) {
    if (path.empty() || filterIndex < 0) return path;
    wxString pattern;
    if (wildcard.find('|') == wxString::npos) {
        if (filterIndex != 0) return path;
        pattern = wildcard;
    } else {
        const wxArrayString parts = wxSplit(wildcard, '|', '\0');
        // Filter n has its pattern at 2n+1. With "C|*.c;*.h|All|*.*", filter 0 reads part 1 and
        // turns "/a/b" into "/a/b.c"; filter 1 reads part 3, whose extension is a wildcard, and
        // leaves the path alone.
        const size_t at = size_t(filterIndex) * 2 + 1;
        if (at >= parts.size()) return path;
        pattern = parts[at];
    }
    pattern = pattern.BeforeFirst(';').Strip(wxString::both);
    if (!pattern.StartsWith("*.")) return path;
    const wxString ext = pattern.Mid(2);
    if (ext.empty() || ext.find_first_of("*?") != wxString::npos) return path;
    const wxString name = MBCS_FileNameFromPath(path);
    // A dot anywhere in the name counts as an extension already given, so "b.old" does not become
    // "b.old.c".
    if (name.empty() || name.find('.') != wxString::npos) return path;
    return path + "." + ext;
}

void MBCS_FileDialogSplitResult(const wxArrayString& parts, wxString& folder, wxArrayString& names,
                                wxString& path) {
    folder.clear();
    names.Empty();
    path.clear();
    if (parts.empty()) return;
    // A single part is a full path; two or more are the folder followed by the names, and path
    // then becomes the first file. A single empty part leaves path empty but still adds one empty
    // name, so callers test path.
    if (parts.size() == 1) {
        path = parts[0];
        folder = MBCS_PathOnly(path);
        names.Add(MBCS_FileNameFromPath(path));
        return;
    }
    folder = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) names.Add(parts[i]);
    path = MBCS_JoinPath(folder, names[0]);
}

void MBCS_FileDialogJoinPaths(const wxString& folder, const wxArrayString& names, wxArrayString& paths) {
    // Emptied before names is read, so the two arrays must be different objects.
    paths.Empty();
    for (const wxString& name : names) {
        // An absolute name is taken as it stands: folder "/a" with "b" and "/c/d" gives "/a/b" and
        // "/c/d".
        if (!name.empty() && (name[0] == '/' || wxFileName(name).IsAbsolute()))
            paths.Add(name);
        else
            paths.Add(MBCS_JoinPath(folder, name));
    }
}

// ------------------------------------------------------------ MBCS_FindFile

MBCS_FindFile::MBCS_FindFile() = default;

MBCS_FindFile::MBCS_FindFile(const wxString& pattern, int flags) : m_pattern(pattern), m_flags(flags) {}

// The running enumeration is not copied: each object deletes its own m_dir, and a shared one would
// be deleted twice. The copy begins its own with a first call.
MBCS_FindFile::MBCS_FindFile(const MBCS_FindFile& other)
    : m_pattern(other.m_pattern), m_folder(other.m_folder), m_flags(other.m_flags) {}

MBCS_FindFile& MBCS_FindFile::operator=(const MBCS_FindFile& other) {
    // Without this test, assigning an object to itself would end its enumeration.
    if (this != &other) {
        Abandon();
        m_pattern = other.m_pattern;
        m_folder = other.m_folder;
        m_flags = other.m_flags;
    }
    return *this;
}

MBCS_FindFile::~MBCS_FindFile() { Abandon(); }

void MBCS_FindFile::Abandon() {
    delete m_dir;
    // The null pointer tells Next that no enumeration is running and makes a repeated call
    // harmless.
    m_dir = nullptr;
}

wxString MBCS_FindFile::FindFirstFileA(const wxString& pattern, int flags) {
    m_pattern = pattern;
    m_flags = flags;
    return Start();
}

wxString MBCS_FindFile::FindFirstFileA() { return Start(); }

wxString MBCS_FindFile::FindNextFileA() { return Next(); }

wxString MBCS_FindFile::FindFirstFolder(const wxString& pattern, int) {
    m_pattern = pattern;
    m_flags = 2;
    return Start();
}

wxString MBCS_FindFile::FindFirstFolder() {
    // The value stays in the object, so a later FindFirstFileA() without arguments lists folders
    // too.
    m_flags = 2;
    return Start();
}

wxString MBCS_FindFile::FindNextFolder() { return Next(); }

wxString MBCS_FindFile::Start() {
    Abandon();
    wxString folder = MBCS_PathOnly(m_pattern);
    if (folder.empty()) folder = ".";
    if (!IsSeparatorChar(MBCS_StringGetLastChar(folder))) folder += kSlash;
    m_folder = folder;

    wxString mask = MBCS_FileNameFromPath(m_pattern);
    // An empty mask matches every name, including those without a dot.
    if (mask == "*.*") mask.clear();

    bool opened = false;
    if (wxDirExists(folder)) {
        m_dir = new wxDir;
        // Must stay inside this block: it silences the log until the brace closes, and the message
        // below has to get through.
        wxLogNull quiet;  // reported below, once
        opened = m_dir->Open(folder);
    }
    if (!opened) {
        Abandon();
        wxLogSysError(_("Cannot enumerate files with '%s'"), m_pattern);
        return wxString();
    }
    // Hidden entries are included, but "." and ".." are not, as those need wxDIR_DOTDOT.
    int dirFlags = wxDIR_HIDDEN;
    if (m_flags == 1)
        dirFlags |= wxDIR_FILES;
    else if (m_flags == 2)
        dirFlags |= wxDIR_DIRS;
    else
        dirFlags |= wxDIR_FILES | wxDIR_DIRS;
    wxString name;
    if (!m_dir->GetFirst(&name, mask, dirFlags)) {
        Abandon();
        return wxString();
    }
    return m_folder + name;
}

wxString MBCS_FindFile::Next() {
    if (!m_dir) return wxString();
    wxString name;
    // After the last entry the folder is closed, so further calls return an empty string until a
    // new first call.
    if (!m_dir->GetNext(&name)) {
        Abandon();
        return wxString();
    }
    return m_folder + name;
}

// ---------------------------------------------------------- MBCS_FileDialog

MBCS_FileDialog::MBCS_FileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                                 const wxString& defaultFile, const wxString& wildcard, long style,
                                 const wxPoint& pos)
    // The toolkit's own overwrite question is replaced by ours.
    : wxFileDialog(parent, message, defaultDir, defaultFile, wildcard, style & ~long(wxFD_OVERWRITE_PROMPT), pos),
      m_mbcsStyle(style), m_setPath(defaultDir.empty() || defaultFile.empty() ? wxString() : MBCS_JoinPath(defaultDir, defaultFile)),
      m_setDirectory(defaultDir) {}

MBCS_FileDialog::~MBCS_FileDialog() = default;

int MBCS_FileDialog::ShowModal() {
    // Cleared first and set again only at the very end, so a cancel at any step leaves the getters
    // on their preset values and not on an earlier result.
    m_haveResult = false;
    const wxString wildcard = wxFileDialog::GetWildcard();
    const int filter = m_setFilterIndex;
    SetWildcard(MBCS_FileDialogWildcard(wildcard));
    // Applied after the wildcard because the index counts within that wildcard's filters.
    SetFilterIndex(filter);
    if (!m_setDirectory.empty()) SetDirectory(MBCS_FileDialogInitialFolder(m_setDirectory));

    if (wxFileDialog::ShowModal() != wxID_OK) return wxID_CANCEL;

    wxString folder, path;
    wxArrayString names;
    // The toolkit's chooser has a filter selected now (the wildcard above is
    // never empty).
    const int chosenFilter = wxFileDialog::GetFilterIndex();
    if (m_mbcsStyle & wxFD_MULTIPLE) {
        wxArrayString parts;
        wxArrayString files;
        wxFileDialog::GetFilenames(files);
        // Several files come as folder plus names. For one file the full path is taken and split
        // here, with the preset path as fallback when the toolkit reports none.
        if (files.size() > 1) {
            parts.Add(wxFileDialog::GetDirectory());
            for (const wxString& f : files) parts.Add(f);
        } else {
            wxArrayString paths;
            wxFileDialog::GetPaths(paths);
            if (!paths.empty() && !paths[0].empty())
                parts.Add(paths[0]);
            else if (!m_setPath.empty())
                parts.Add(m_setPath);
        }
        MBCS_FileDialogSplitResult(parts, folder, names, path);
    } else {
        path = wxFileDialog::GetPath();
        if (path.empty()) path = m_setPath;
        // When opening, a file that exists under the typed name is kept; otherwise, and on saving,
        // the chosen filter's extension is added. This has to precede the overwrite question,
        // which must ask about the final name.
        if ((m_mbcsStyle & wxFD_SAVE) || !wxFileExists(path))
            path = MBCS_FileDialogAddExtension(path, wildcard, chosenFilter);
        wxArrayString parts;
        parts.Add(path);
        // path was copied into parts above, because the call clears it before filling it again.
        MBCS_FileDialogSplitResult(parts, folder, names, path);
    }
    if (path.empty()) return wxID_CANCEL;

    // Tests the dialog's own copy of the style, as the base class was constructed without this
    // flag. Answering no ends the dialog as cancelled; the chooser is not shown again.
    if ((m_mbcsStyle & wxFD_OVERWRITE_PROMPT) && wxFileExists(path)) {
        wxMessageDialog ask(GetParent(),
                            wxString::Format(_("File '%s' already exists.\nDo you want to replace it?"), path),
                            _("Save File As"), wxYES_NO | wxICON_EXCLAMATION);
        if (ask.ShowModal() != wxID_YES) return wxID_CANCEL;
    }
    m_resultFolder = folder;
    m_resultNames = names;
    m_resultPath = path;
    m_resultFilter = chosenFilter;
    m_haveResult = true;
    return wxID_OK;
}

wxString MBCS_FileDialog::GetPath() const {
    return m_haveResult ? m_resultPath : wxFileDialog::GetPath();
}

void MBCS_FileDialog::GetPaths(wxArrayString& paths) const {
    if (m_haveResult)
        MBCS_FileDialogJoinPaths(m_resultFolder, m_resultNames, paths);
    else
        wxFileDialog::GetPaths(paths);
}

wxString MBCS_FileDialog::GetFilename() const {
    if (m_haveResult) return m_resultNames.empty() ? wxString() : m_resultNames[0];
    return wxFileDialog::GetFilename();
}

void MBCS_FileDialog::GetFilenames(wxArrayString& files) const {
    if (m_haveResult)
        files = m_resultNames;
    else
        wxFileDialog::GetFilenames(files);
}

wxString MBCS_FileDialog::GetDirectory() const {
    // Without a result this returns the folder set by the caller, not what the toolkit's dialog
    // reports.
    return m_haveResult ? m_resultFolder : m_setDirectory;
}

int MBCS_FileDialog::GetFilterIndex() const {
    return m_haveResult ? m_resultFilter : m_setFilterIndex;
}

void MBCS_FileDialog::SetPath(const wxString& path) {
    wxFileDialog::SetPath(path);
    m_setPath = path;
    const wxString folder = MBCS_PathOnly(path);
    // A bare name such as "b.txt" has no folder and leaves the earlier one in place.
    if (!folder.empty()) m_setDirectory = folder;
}

void MBCS_FileDialog::SetDirectory(const wxString& dir) {
    wxFileDialog::SetDirectory(dir);
    m_setDirectory = dir;
}

void MBCS_FileDialog::SetFilterIndex(int filterIndex) {
    wxFileDialog::SetFilterIndex(filterIndex);
    // Kept here because ShowModal applies it again after replacing the wildcard, and
    // GetFilterIndex returns it until there is a result.
    m_setFilterIndex = filterIndex;
}

// ----------------------------------------------------------- MBCS_DirDialog

MBCS_DirDialog::MBCS_DirDialog(wxWindow* parent, const wxString& message, const wxString& defaultPath, long style,
                               const wxPoint& pos, const wxSize& size, const wxString& name)
    : wxDirDialog(parent, message, defaultPath, style, pos, size, name), m_setPath(defaultPath) {
    MBCS_SetPath(defaultPath);
}

int MBCS_DirDialog::ShowModal() { return wxDirDialog::ShowModal(); }

void MBCS_DirDialog::SetPath(const wxString& path) {
    wxDirDialog::SetPath(path);
    m_setPath = path;
}

wxString MBCS_DirDialog::GetPath() const {
    const wxString chosen = wxDirDialog::GetPath();
    // Falls back to the last path set when the toolkit reports none.
    return chosen.empty() ? m_setPath : chosen;
}

void MBCS_DirDialog::MBCS_SetPath(const wxString& path) {
    // Only a path ending in a separator needs work: "/a/" is set as "/a", while "/a" is left as
    // the base class already has it.
    if (path.empty() || !IsSeparatorByte(path.Last())) return;
    SetPath(MBCS_TrimTrailingSeparators(path));
}
