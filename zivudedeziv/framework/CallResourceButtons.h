// The resource dialogs' Browse buttons also record each chosen path among
// the candidate paths that the resource-name check reads.
#pragma once

#include <wx/string.h>

class MyDialog;

// Binds the dialog's Browse buttons (6024-6029) to the framework's Browse,
// followed by copying the paths it chose into m_page.candidatePaths (and
// escaping a browsed name that the handler wrote as a string).
void BindBrowseCandidates(MyDialog* dialog);

// qmfdir + "/" + subfolder + "/" + name, with one slash between the parts.
wxString LibraryPath(const wxString& qmfDir, const wxString& subfolder, const wxString& name);
