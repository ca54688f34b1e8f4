/*
 * Reads files into byte strings and answers questions about paths through stat. Both reading
 * functions go through ReadBytes, which turns the path into its file-system form and takes regular
 * files only. The size and time functions return 0 when stat fails, so a caller cannot tell that
 * from an empty file. PSPathForm works on the text alone.
 */
#include "ZORPFileRead.h"

#include "ZORPByteString.h"

#include <wx/filefn.h>

#include <cstdio>

std::string ZORPNativePath(const wxString& path) {
    return std::string(static_cast<const char*>(path.fn_str()));
}

bool ZORPStatPath(const wxString& path, struct stat& st) {
    if (path.empty())
        return false;
    return ::stat(ZORPNativePath(path).c_str(), &st) == 0;
}

namespace {

bool IsRegularFile(const wxString& path) {
    struct stat st;
    return ZORPStatPath(path, st) && S_ISREG(st.st_mode);
}

// Whole or first limit bytes of a file; false when it cannot be read.
bool ReadBytes(const wxString& path, size_t limit, std::string& out) {
    out.clear();
    // Opening a named pipe would wait for a writer, so anything but a regular file is refused
    // before fopen.
    if (!IsRegularFile(path))
        return false;
    FILE* f = std::fopen(ZORPNativePath(path).c_str(), "rb");
    if (!f)
        return false;
    char buf[65536];
    bool ok = true;
    while (limit == 0 || out.size() < limit) {
        size_t want = sizeof buf;
        // With limit 100000 the first pass asks for 65536 bytes and the second for the remaining
        // 34464.
        if (limit && limit - out.size() < want)
            want = limit - out.size();
        const size_t n = std::fread(buf, 1, want, f);
        out.append(buf, n);
        // A short count means end of file or an error, and only ferror tells them apart; after an
        // error the partial bytes are dropped.
        if (n < want) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok)
        out.clear();
    return ok;
}

}  // namespace

wxString CollapseDoubleSlashes(const wxString& s) {
    wxString r;
    r.reserve(s.length());
    for (size_t i = 0; i < s.length(); ++i) {
        // The extra step skips the second slash of a pair, so "a///b" becomes "a//b".
        if (s[i] == '/' && i + 1 < s.length() && s[i + 1] == '/') {
            r += '/';
            ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}


wxString PSPathForm(const wxString& path) {
    if (path.empty())
        return wxString();
    wxString r("%os%/");
    // "C:\dir\" first gives "%os%/C//dir/", which the collapse turns into "%os%/C/dir/"; a leading
    // slash doubles behind the prefix and collapses likewise.
    for (wxUniChar c : path)
        r += (c == ':' || c == '\\') ? wxUniChar('/') : c;
    return CollapseDoubleSlashes(r);
}

int GetFileContents(const wxString& path, wxString* out, unsigned int limit) {
    if (out)
        out->clear();
    if (!out || path.empty())
        return 0;
    wxString full = path;
    const bool absolute = path.StartsWith("/") || path.StartsWith("\\\\") || path.Contains(":");
    if (!absolute) {
        const wxString cwd = wxGetCwd();
        if (cwd.empty())
            return 0;
        full = cwd + "/" + path;
    }
    std::string bytes;
    if (!ReadBytes(full, limit, bytes))
        return 0;
    *out = ZORPBytes(bytes);
    return 1;
}

bool ReadFileContents(const wxString& path, wxString& out) {
    out.clear();
    if (path.empty())
        return false;
    std::string bytes;
    if (!ReadBytes(path, 0, bytes))
        return false;
    out = ZORPBytes(bytes);
    return true;
}

unsigned int GetFileSize(const wxString& path) {
    struct stat st;
    if (!ZORPStatPath(path, st))
        return 0;
    return static_cast<unsigned int>(st.st_size);
}

long GetFileModificationTime(const wxString& path) {
    struct stat st;
    if (!ZORPStatPath(path, st))
        return 0;
    return static_cast<long>(st.st_mtime);
}

bool qrnPathExists(const wxString& path) {
    struct stat st;
    return ZORPStatPath(path, st);
}
