// Where a new project goes: the checks and questions of leaving the folder and
// project page forward, the project's folders, and the answers recorded.
#pragma once

#include "settings/WizProjectSettings.h"
#include "settings/WizSettings.h"

#include <wx/arrstr.h>

class ZORPProject;

namespace zorpwiz {

enum class PlaceResult { Placed, RefusedFolder, RefusedProject };

// Checks both names, finds the project folder the start file's scopes give
// them, asks before existing project files would be replaced, creates the
// folders and records folder, names and project file path in settings.
// Existing project files are not deleted here: they are returned in
// replacedProjectFiles, to go once the new project file is written.
// A refusal has shown its message; the result names the field to focus.
PlaceResult PlaceNewProject(ZORPProject& project, const wxString& folder, const wxString& name,
                            ProjectSettings& settings, wxArrayString& replacedProjectFiles);
// Deletes the replaced project files except keepPath (the new one); false
// after the message of the first that cannot be deleted.
bool DeleteReplacedProjectFiles(const wxArrayString& files, const wxString& keepPath);
// The job chains' settings blocks take the project folder and names.
void ApplyProjectPlace(const ProjectSettings& settings, MasterFileSettings* master, DataFileSettings* data);

}  // namespace zorpwiz
