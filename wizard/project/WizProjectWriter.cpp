/*
 * Carries the collected answers into the project, writes its file and then clears away the files
 * it replaces. The order matters: the old files are deleted only after WriteQPZ has succeeded, so
 * a failed write loses none of them.
 */
#include "WizProjectWriter.h"

#include "WizProjectPlace.h"
#include "ZORPProject.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

void ApplyProjectInformation(ZORPProject& project, const ProjectSettings& settings) {
    // The project's setters take modifiable strings.
    ProjectSettings s = settings;
    project.SetFolderName(s.folderName);
    project.SetProjectName(s.projectName);
    project.SetProjectAuthor(s.author);
    project.SetProjectTitle(s.title);
    project.SetProjectVersion(s.version);
    project.SetProjectDescription(s.description);
    project.SetProjectKeywords(s.keywords);
    project.SetCopyright(s.copyright);
    project.SetProjectCreationDate(s.creationDate);
}

wxString WriteNewProject(ZORPProject& project, const ProjectSettings& settings,
                         const wxArrayString& replacedProjectFiles) {
    ApplyProjectInformation(project, settings);
    wxString path = settings.projectFilePath;
    // An empty path is refused before any write is tried and ends in the same message as a failed
    // write.
    if (path.empty() || !project.WriteQPZ(path)) {
        wxMessageDialog box(nullptr, _("Unable to write project file: ") + settings.projectFilePath,
                            _("File Write Error"), wxOK | wxICON_ERROR | wxCENTRE);
        box.ShowModal();
        return wxString();
    }
    project.SetQPZFilename(path);
    // The result is not used: the new file is already written, so an old one that cannot be
    // deleted shows its message but does not turn success into failure.
    DeleteReplacedProjectFiles(replacedProjectFiles, path);
    return path;
}

}  // namespace zorpwiz
