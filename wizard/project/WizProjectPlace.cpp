/*
 * Turns the folder and project names typed in the wizard into a folder on disk and the answers
 * that later steps read. PlaceNewProject refuses bad input first, then asks its questions, then
 * creates the folders, and fills settings only at the end. The old project files it finds travel
 * in a list to DeleteReplacedProjectFiles, which is meant to run after the new file exists.
 * ApplyProjectPlace then copies the settings into the job blocks.
 */
#include "WizProjectPlace.h"
#include "WizWidgets.h"

#include "MBCSPath.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProject.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

namespace {

bool AskYes(const wxString& message, const wxString& caption) {
    wxMessageDialog box(nullptr, message, caption, wxYES_NO | wxICON_WARNING | wxCENTRE);
    // Any result other than Yes counts as a refusal.
    return box.ShowModal() == wxID_YES;
}

}  // namespace

PlaceResult PlaceNewProject(ZORPProject& project, const wxString& folder, const wxString& name,
                            ProjectSettings& settings, wxArrayString& replacedProjectFiles) {
    // Cleared before the first check, so a refused attempt cannot hand on the list of an earlier
    // one.
    replacedProjectFiles.Clear();
    if (folder.empty()) {
        ShowWizardError(_("Folder Name CANNOT be empty"), _("Invalid Folder Name"));
        return PlaceResult::RefusedFolder;
    }
    if (name.empty()) {
        ShowWizardError(_("Project Name CANNOT be empty"), _("Invalid Project Name"));
        return PlaceResult::RefusedProject;
    }
    // The call with false is made only when the one with true yields nothing. The first entry of
    // the list in use becomes the project folder.
    wxArrayString candidates = project.GetFolderProjectPaths(folder, name, true);
    if (candidates.empty()) candidates = project.GetFolderProjectPaths(folder, name, false);
    if (candidates.empty()) {
        // The start file names no project folder: there is nowhere to put it.
        ShowWizardError(_("The resource library's start file defines no project folder."), _("Project Creation Error"));
        return PlaceResult::RefusedProject;
    }
    const wxString dir = candidates[0];
    if (MBCS_PathExists(dir)) {
        if (!AskYes(_("Overwrite Any Existing Project Files?"), _("Moro Project Already Exists")))
            return PlaceResult::RefusedProject;
        wxArrayString found;
        {
            wxLogNull quiet;
            // wxDIR_FILES without wxDIR_DIRS looks at the files directly in dir and does not enter
            // subfolders.
            wxDir::GetAllFiles(dir, &found, "*.qpz", wxDIR_FILES);
        }
        if (!found.empty() &&
            !AskYes(_("Confirm Overwrite of Existing Project File?"), _("Moro Project File Already Exists")))
            return PlaceResult::RefusedProject;
        replacedProjectFiles = found;
    }
    wxString folderName = folder, projectName = name;
    project.SetFolderName(folderName);
    project.SetProjectName(projectName);
    // The names must be set on the project before this call. Settings are still untouched here, so
    // a failure keeps their former values.
    if (!project.CreateBaseFolderProjectDirectories()) {
        ShowWizardError(_("Unable to Create All Project Directories"), _("Project Creation Error"));
        return PlaceResult::RefusedProject;
    }
    settings.projectDir = dir;
    settings.folderName = folder;
    settings.projectName = name;
    settings.projectFilePath = MakeProjectFilePath(dir, name);
    return PlaceResult::Placed;
}

bool DeleteReplacedProjectFiles(const wxArrayString& files, const wxString& keepPath) {
    for (const wxString& file : files) {
        // The new project file may have overwritten one of the listed files and must survive. With
        // a.qpz and b.qpz listed and b.qpz as keepPath, only a.qpz goes. A file that has already
        // vanished is no failure.
        if (FilePathsAreEqual(file, keepPath) || !wxFileExists(file)) continue;
        wxLogNull quiet;
        if (!wxRemoveFile(file)) {
            ShowWizardError(_("Unable to Delete Project File: ") + file, _("Invalid Project Name"));
            return false;
        }
    }
    return true;
}

// Either pointer may be null, and that block is then skipped.
void ApplyProjectPlace(const ProjectSettings& settings, MasterFileSettings* master, DataFileSettings* data) {
    if (master) {
        master->filePath = settings.projectDir;
        master->formFolder = settings.projectDir;
        master->folderName = settings.folderName;
        master->projectName = settings.projectName;
    }
    if (data) data->dataFilePath = settings.projectDir;
}

}  // namespace zorpwiz
