// Writing a new project's file: the answers of the project pages copied into
// the project, the file written, and only then the project files it replaces
// deleted.
#pragma once

#include "settings/WizProjectSettings.h"

#include <wx/arrstr.h>

class ZORPProject;

namespace zorpwiz {

// Folder and project names, author, title, version, description, keywords,
// copyright and creation date into the project.
void ApplyProjectInformation(ZORPProject& project, const ProjectSettings& settings);
// Applies the answers and writes the project file to settings.projectFilePath
// (through a temporary file). The path, or "" after the message when it
// could not be written; the replaced project files then stay.
wxString WriteNewProject(ZORPProject& project, const ProjectSettings& settings,
                         const wxArrayString& replacedProjectFiles);

}  // namespace zorpwiz
