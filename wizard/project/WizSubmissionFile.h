// The main data submission file of a new project: the job text made ready to
// run from the project ("%!" first, a QMF line after the leading comments,
// the project's SETPROJECT line after it, "%%EOF" at the end).
#pragma once

#include <wx/string.h>

namespace zorpwiz {

// The text of source made into the project's submission file; inserted lines
// end with CR LF. folder and project are byte strings of the system code page.
wxString MakeProjectSubmissionText(const wxString& source, const wxString& folder, const wxString& project);
// Reads source, writes the submission text to destination through a temporary
// file. Failures show their message ("Data File Read Error", "File Write
// Error") and give false; the destination is then left as it was.
bool WriteProjectSubmissionFile(const wxString& sourcePath, const wxString& destinationPath, const wxString& folder,
                                const wxString& project);

}  // namespace zorpwiz
