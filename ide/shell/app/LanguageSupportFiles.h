// Puts the chosen interface language's help files and readme into the
// interpreter's root folder.
#pragma once

#include <wx/string.h>

// Copies the files of <root>/<languageFolder>; true when every attempted copy
// succeeded, also when the language has no folder.
bool UpdateLanguageSupportFiles(const wxString& root, const wxString& languageFolder);
// The same under the configured root ("vsdir").
bool UpdateLanguageSupportFiles(const wxString& languageFolder);
