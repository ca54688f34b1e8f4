// Whether a project file or container the user chose (to open, copy or
// merge from) is a project of the language's own type. A file the project
// library cannot read at all (a container cut short or damaged, a file that
// is no archive) is told apart from a readable project of another type, so
// that the user hears what is wrong with it.
#pragma once

#include <wx/string.h>

class wxWindow;

struct ProjectSourceCheck {
    bool ours = false;
    // What the project library reported when it could not read the file;
    // empty when it could (whatever the project's type).
    wxString unreadable;
};

// kind: JOBKIND_PROJECT or JOBKIND_CONTAINER.
ProjectSourceCheck CheckProjectSource(const wxString& path, int kind);

// Tells the user that the project file or container cannot be read, with
// the library's findings.
void ShowUnreadableProjectSource(wxWindow* parent, const wxString& path, int kind, const wxString& findings);
