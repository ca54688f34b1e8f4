// Helpers shared by the project model's source files.
#pragma once

#include <wx/string.h>

class ZORPTokenIterator;

namespace zorpproj {

constexpr const char* kQPZFormatVersion = "1.0";

// The program-wide tokens of the runtime start file.
ZORPTokenIterator& StartFileTokens();
wxString GeneratorName();

// folder + "/" + name (one separator).
wxString JoinPath(const wxString& folder, const wxString& name);
// Folder part without the final separator; file-name part. Both separators count.
wxString FolderOf(const wxString& path);
wxString FileNameOf(const wxString& path);
// Whether two paths name the same file on disk (same device and inode);
// paths that do not exist compare by their normalised text.
bool SameFile(const wxString& a, const wxString& b);
// A plain file name: no separator, not "." or "..", not empty.
bool IsPlainFileName(const wxString& name);

}  // namespace zorpproj
