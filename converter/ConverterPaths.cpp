/*
 * Converts between toolkit strings and file-name bytes with the toolkit's file-name conversion,
 * and makes private folders with mkdtemp.
 */
#include "ConverterPaths.h"

#include <wx/filename.h>

#include <cstdlib>
#include <vector>

std::string ConverterNativePath(const wxString& path) {
    const wxScopedCharBuffer buffer = path.fn_str();
    return std::string(buffer.data(), buffer.length());
}

wxString ConverterFromNativePath(const char* path) { return wxString(path, *wxConvFileName); }

std::string ConverterMakePrivateFolder(const char* prefix) {
    const std::string pattern = ConverterNativePath(wxFileName::GetTempDir()) + "/" + prefix + "XXXXXX";
    // mkdtemp writes the chosen suffix over the X's, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}
