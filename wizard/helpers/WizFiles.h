// File and name helpers of the wizards. Paths are POSIX paths; file contents
// are byte strings (one byte per character).
#pragma once

#include "ZORPResourceType.h"

#include <wx/string.h>

namespace zorpwiz {

struct FileText {
    wxString text;         // the whole file, NUL bytes kept
    bool hasNul = false;   // a NUL byte before the end of the text
    int length = 0;        // bytes
};

bool IsReadableFile(const wxString& path);
// 0 when the path is empty, missing or unreadable.
unsigned long GetFileLength(const wxString& path);
bool ReadFileText(const wxString& path, FileText& out);
// Copies source over destination; same file: true, nothing copied. Each
// failure shows its message ("File Copy Error") and gives false.
bool CopyUserFile(const wxString& source, const wxString& destination);
// False when the name holds a refused character (position: the byte index of
// the first one in the refused list's order) or "..".
bool CheckFileNameChars(const wxString& name, int& position);
// False for a new file's name that names no file: empty, or "." (the folder
// itself, which the character check lets pass).
bool NamesAFile(const wxString& name);
// "de" 0, "en" 1, ... "zh_TW" 12, any other code 13.
int LanguageCodeToIndex(const wxString& code);
// The project creation date in the interface language of the wizards.
wxString FormatCreationDate();
// By the exact extension: frm, seg, ps/eps, tif/tiff/jpg/jpeg; else unknown.
ZORP_RESOURCE_TYPE ResourceTypeFromExtension(const wxString& path);

}  // namespace zorpwiz
