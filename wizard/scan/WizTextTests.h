// Tests of candidate files' texts and the removal of a job's SETPROJECT command.
#pragma once

#include <wx/string.h>

namespace zorpwiz {

// The first line that is not blank space starts with "%!".
bool BeginsWithPostScriptHeader(const wxString& text);
// A form file: one brace procedure followed by nothing but FSHOW words
// (comments and strings aside). False when the file cannot be read.
bool IsFShowFormFile(const wxString& path);
// Removes the first "[ ... ] SETPROJECT" command with the blank space in front
// of it; the text is changed and returned.
wxString StripSetProjectCommand(wxString& text);

}  // namespace zorpwiz
