// What kind of job a file holds: a single job, a project file, a project
// container, or a job that names its project with SETPROJECT.
#pragma once

#include <wx/string.h>

enum {
    JOBKIND_SINGLE = 0,
    JOBKIND_PROJECT = 1,
    JOBKIND_CONTAINER = 2,
    JOBKIND_SETPROJECT = 3
};

// Fills the two names only for JOBKIND_SETPROJECT.
int ScanJobKind(const wxString& path, wxString* folderName, wxString* projectName);
