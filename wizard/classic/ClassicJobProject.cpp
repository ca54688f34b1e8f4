/*
 * Turns the dialog's chosen master and data file into a finished project in the scratch folder.
 * MakeClassicJobProject reads the dialog once, then takes one of three routes by wizard state: a
 * template project as it stands, a template project with its print file swapped for created data,
 * or a new project built element by element. All three end with both copies under their new names,
 * and only then are the copies adapted and the project completed. A false from any helper ends the
 * run, and the result path is filled only after completion.
 */
#include "ClassicJobProject.h"

#include "DBMWizard.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "MyWizard.h"
#include "WizFiles.h"
#include "WizWidgets.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResourceType.h"

#include <wx/filefn.h>
#include <wx/intl.h>

namespace zorpwiz {

ZORPProjectElement ClassicProjectElement(const wxString& name, const wxString& path, const wxString& type,
                                         const wxString& description, int order) {
    wxString n = name, t = type;
    return ZORPProjectElement(n, path, t, 0, false, description, order);
}

// The constant false lets a caller show the message and fail in a single return statement.
bool ClassicProjectError(const wxString& message) {
    ShowWizardError(message, _("Project Creation Error"));
    return false;
}

// The project file is found by extension alone, so a template "a.x" needs its "a.wpf" in the same
// folder. projectFile is set before the open and so holds that name even when the result is false.
bool OpenClassicTemplateProject(MyWizard& wizard, const wxString& templatePath, const wxString& author,
                                const wxString& title, wxString& projectFile) {
    ZORPProject* project = wizard.GetProject();
    projectFile = ReplaceExtension(templatePath, "wpf");
    const wxString answer = project->OpenProject(projectFile);
    // Failure is recognised by the translated "ERROR:" inside the returned text, and that whole
    // text is quoted in the message to the user.
    if (answer.Contains(_("ERROR:"))) {
        wxString message;
        psprintf(message, _("Unable to Read '%s' Wizard Project File.\n(%s)"), projectFile, answer);
        return ClassicProjectError(message);
    }
    wizard.RelocateProjectElements(projectFile);
    wxString a = author, t = title;
    project->SetProjectAuthor(a);
    project->SetProjectTitle(t);
    return true;
}

bool CopyClassicIntoScratch(MyWizard& wizard, const wxString& source, const wxString& destination,
                            bool replaceInProject) {
    // In this mode the wizard does the whole replacement and its result is passed on; the copy and
    // removal below are not reached.
    if (replaceInProject) return wizard.ReplaceProjectFile(source, destination);
    if (!CopyUserFile(source, destination)) return false;
    // Reached only after a successful copy, so a failed one never costs the source. The path
    // comparison keeps a file copied onto itself from being deleted, and files outside the scratch
    // folder stay.
    if (wizard.IsScratchFile(source) && !FilePathsAreEqual(source, destination)) wxRemoveFile(source);
    return true;
}

bool MakeClassicJobProject(MyWizard& wizard, const ClassicJobTexts& texts, const wxString& formPath,
                           const ClassicJobAdapter& adapt, wxString& path) {
    ZORPProject* project = wizard.GetProject();
    WizDialogBox* d = wizard.GetDialog();
    if (!project || !d) return false;
    // Emptied only once both pointers are known to be set; from here on a failure leaves the
    // project cleared or partly filled and path empty.
    project->Clear();
    path.clear();
    const wxString chosenMaster = d->LookupMasterFilePath(d->masterCombo->GetValue());
    const wxString chosenDataName = d->dataCombo->GetValue();
    const wxString chosenData = d->LookupDataFilePath(chosenDataName);
    const wxString newMasterName = d->newMasterNameText->GetValue();
    const wxString newDataName = d->newDataNameText->GetValue();
    const wxString newMasterPath = wizard.scratchFolder + newMasterName;
    const wxString newDataPath = wizard.scratchFolder + newDataName;
    wxString newProjectFile = ReplaceExtension(newMasterPath, "wpf");
    wxString usedProjectFile;
    // Shared by the two routes that write a project file of their own; the plain template route
    // does not call it.
    const auto writeProject = [&]() {
        if (project->WriteQPZ(newProjectFile)) return true;
        wxString message;
        psprintf(message, _("Unable to Write '%s' Wizard Project File."), newProjectFile);
        return ClassicProjectError(message);
    };
    if (wizard.state == WIZ_STATE_TEMPLATES) {
        // usedProjectFile becomes the template's own ".wpf" here and keeps that value, because
        // this route writes no new project file.
        if (!OpenClassicTemplateProject(wizard, chosenMaster, texts.author, texts.title, usedProjectFile))
            return false;
        if (!CopyClassicIntoScratch(wizard, chosenMaster, newMasterPath, true) ||
            !CopyClassicIntoScratch(wizard, chosenData, newDataPath, true))
            return false;
    } else if (wizard.state == WIZ_STATE_DATA_CREATED && wizard.previousState == WIZ_STATE_TEMPLATES) {
        if (!OpenClassicTemplateProject(wizard, chosenMaster, texts.author, texts.title, usedProjectFile))
            return false;
        if (!CopyClassicIntoScratch(wizard, chosenMaster, newMasterPath, true)) return false;
        // The template's print file element is exchanged for one naming the chosen data file
        // before that file is copied, so the replacing copy further down meets a project that
        // already refers to it. If the project names no print file, or Find gives a negative
        // index, the exchange is skipped and the copy still runs.
        const wxString printFile = project->GetPrintfilePath();
        if (!printFile.empty()) {
            const int index = project->Find(MBCS_FileNameFromPath(printFile, false));
            if (index >= 0) {
                ZORPProjectElement element = ClassicProjectElement(
                    chosenDataName, chosenData, "sub", _("Wizard-Created Data Submission Print File."), 0);
                project->Replace(element, index);
            }
        }
        if (!CopyClassicIntoScratch(wizard, chosenData, newDataPath, true) || !writeProject()) return false;
        usedProjectFile = newProjectFile;
    } else {
        wizard.SetProjectAttributes(project, MBCS_FileNameFromPath(newProjectFile, false));
        const int modes = wizard.stateTransition;
        // Comparing with the full constant, not just testing for non-zero, demands every bit of a
        // state that has more than one.
        const bool masterLoaded = (modes & WIZ_STATE_MASTER_LOADED) == WIZ_STATE_MASTER_LOADED;
        const bool dataCreated = (modes & WIZ_STATE_DATA_CREATED) == WIZ_STATE_DATA_CREATED;
        const bool dataLoaded = (modes & WIZ_STATE_DATA_LOADED) == WIZ_STATE_DATA_LOADED;
        const auto add = [&](ZORPProjectElement element) {
            if (project->Add(element, false)) return true;
            wxString message;
            psprintf(message, _("Unable to Add '%s' Resource File."), element.GetPath());
            return ClassicProjectError(message);
        };
        if (!CopyClassicIntoScratch(wizard, chosenMaster, newMasterPath, false)) return false;
        if (!add(ClassicProjectElement(newMasterName, newMasterPath, texts.masterType,
                                       masterLoaded ? texts.masterLoaded : texts.masterCreated, -1)))
            return false;
        // Only a created master brings its form along. The form is registered at the path it
        // already has and is not copied to the scratch folder.
        if (!masterLoaded && !formPath.empty()) {
            const wxString formName = MBCS_FileNameFromPath(formPath, false);
            const wxString type = ZORPResourceTypeToString(ResourceTypeFromExtension(formPath));
            if (!add(ClassicProjectElement(formName, formPath, type, _("User-Supplied Form Resource File."), -1)))
                return false;
        }
        if (!CopyClassicIntoScratch(wizard, chosenData, newDataPath, false)) return false;
        // Created wins if both bits are set; with neither, the data file is described as a
        // template.
        const wxString dataDescription = dataCreated  ? _("Wizard-Created Data Submission Print File.")
                                         : dataLoaded ? _("User-Supplied Data Submission Print File.")
                                                      : _("Data Submission Print File Template.");
        if (!add(ClassicProjectElement(newDataName, newDataPath, "sub", dataDescription, 0)) || !writeProject())
            return false;
        usedProjectFile = newProjectFile;
    }
    // Runs after both copies exist, and is given the new paths, so the edits go to the copies
    // under their new names.
    if (!adapt(newDataPath, newMasterPath, newMasterName)) return false;
    const bool completed = wizard.CompleteProject(wizard.kind);
    if (completed) {
        path = wizard.completedProjectPath;
        project->LogEnable(true);
    }
    // Done whether or not completion succeeded; a template's project file outside the scratch
    // folder is kept.
    if (wizard.IsScratchFile(usedProjectFile)) wxRemoveFile(usedProjectFile);
    return completed;
}

}  // namespace zorpwiz
