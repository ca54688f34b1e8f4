// The encoding declaration a wizard's file gets, so the editor reads the
// user's text in it as the wizard wrote it: a file without one is read as
// Western Latin-1.
#pragma once

#include <wx/string.h>

namespace zorpwiz {

// The bytes of a resource written in the system code page, with the line
// "%%<TESK: encoding='...'>" of that code page as their second line when the
// code page is a multi-byte one (UTF-8, Shift_JIS, ...) and they hold a byte
// beyond ASCII. Left as they are: ASCII-only text, text that declares an
// encoding already or does not read in the code page, and text that is no
// PostScript resource (data files: a line added would be a line of data).
wxString WithEncodingDeclaration(const wxString& bytes);

// Writes a wizard's file through a temporary file, declared as above.
bool WriteWizardFile(const wxString& path, const wxString& bytes);

}  // namespace zorpwiz
