/*
 * Joins, splits and compares paths, treating both '/' and '\' as separators whatever the platform.
 */
#include "ZORPProjectInternal.h"

#include <wx/filename.h>

#include <sys/stat.h>

namespace zorpproj {

wxString JoinPath(const wxString& folder, const wxString& name) {
    if (folder.empty()) return name;
    wxChar last = folder.Last();
    if (last == '/' || last == '\\') return folder + name;
    return folder + "/" + name;
}

// The npos checks come first because npos is the largest size_t and would win the comparison.
static size_t LastSeparator(const wxString& path) {
    size_t a = path.rfind('/');
    size_t b = path.rfind('\\');
    if (a == wxString::npos) return b;
    if (b == wxString::npos) return a;
    return a > b ? a : b;
}

// Keeps the root: "/x" gives "/", "a/b" gives "a", and a bare name gives an empty string.
wxString FolderOf(const wxString& path) {
    size_t p = LastSeparator(path);
    if (p == wxString::npos) return wxString();
    if (p == 0) return "/";
    return path.Left(p);
}

wxString FileNameOf(const wxString& path) {
    size_t p = LastSeparator(path);
    return p == wxString::npos ? path : path.Mid(p + 1);
}

// Device and inode numbers see through links and different spellings. If either file cannot be
// read by stat, the normalized absolute paths are compared as text instead.
bool SameFile(const wxString& a, const wxString& b) {
    struct stat sa, sb;
    if (::stat(a.fn_str(), &sa) == 0 && ::stat(b.fn_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    wxFileName fa(a), fb(b);
    fa.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    fb.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return fa.GetFullPath() == fb.GetFullPath();
}

bool IsPlainFileName(const wxString& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == wxString::npos && name.find('\\') == wxString::npos && name.find('\0') == wxString::npos;
}

}  // namespace zorpproj
