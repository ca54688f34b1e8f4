// The copyright attribute of a new project: the default line and the text of
// a copyright template file.
#pragma once

#include <wx/string.h>

namespace zorpwiz {

// The copyright field's limit, in characters.
constexpr int CopyrightMaxChars = 512;

// "Copyright (c) <year>. All Rights Reserved." (translated).
wxString DefaultCopyrightText(int year);
// The first CopyrightMaxChars characters of the template in the system code
// page. False for a file that cannot be read or holds NUL bytes (no text file).
bool ReadCopyrightTemplate(const wxString& path, wxString& text);

}  // namespace zorpwiz
