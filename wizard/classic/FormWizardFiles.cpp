// The form resource wizard's work on files: the current form and its
// companion, the copy under the new name with its title, unit and
// orientation, the template's other resources, and the project variant.
#include "FormWizard.h"
#include "WizEncodingDeclaration.h"

#include "ClassicFormText.h"
#include "ClassicJobProject.h"
#include "DBMWizard.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizWidgets.h"
#include "files/ZORPFileUtil.h"
#include "ZORPProject.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResourceType.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace zorpwiz {

// For a form a.frm the companion is a.edt in the same folder. A valid companion is used where it
// lies, an invalid one is replaced by a repaired copy, and a missing one, or one in the scratch
// folder, is written anew as a stub. The folder that results goes into the hidden location choice.
void FormWizard::SelectFormFile(const wxString& formPath) {
    WizDialogBox* d = dialog;
    wxString companionPath = ReplaceExtension(formPath, "edt");
    const wxString formName = MBCS_FileNameFromPath(formPath, false);
    const wxString companionName = MBCS_FileNameFromPath(companionPath, false);
    d->newMasterNameText->ChangeValue(formName);
    d->newDataNameText->ChangeValue(companionName);
    wxString companionFolder;
    if (wxFileName::FileExists(companionPath) && !IsScratchFile(companionPath)) {
        // RepairCompanionFile changes companionPath to the scratch copy when it succeeds, so the
        // folder has to be taken from the path after this line.
        if (!IsValidCompanionFile(companionPath)) RepairCompanionFile(companionPath);
        companionFolder = MBCS_PathOnly2(companionPath, false);
    } else {
        wxString stub = MakeCompanionStubText(ClassicNameBytes(companionName), {FormResourceTitle(), FormatCreationDate()});
        WriteFileContents(scratchFolder + companionName, stub);
        companionFolder = scratchFolder;
    }
    // The choice holds exactly one entry, the folder of the current companion; without Clear the
    // old folder would stay at index 0 and be selected again.
    d->locationChoice->Clear();
    d->locationChoice->Append(companionFolder);
    d->locationChoice->SetSelection(0);
}

// An unreadable file is reported and counts as invalid. A readable file with unfit content gives
// false without a message, as it can still be repaired.
bool FormWizard::IsValidCompanionFile(const wxString& path) {
    wxString text;
    if (!ReadFileContents(path, text)) {
        ShowWizardError(_("Unable to read file: ") + path, _("Data File Read Error"));
        return false;
    }
    return IsValidCompanionText(text);
}

bool FormWizard::RepairCompanionFile(wxString& path) {
    wxString text;
    // There is no message here because SelectFormFile calls this only after IsValidCompanionFile,
    // which has already reported a file it could not read.
    if (!ReadFileContents(path, text)) return false;
    RepairCompanionText(text);
    // One safe write of the repaired copy: the user's companion stays as it was.
    const wxString copy = scratchFolder + MBCS_FileNameFromPath(path, false);
    if (!WriteFileContents(copy, text)) {
        ShowWizardError(_("Unable to write Temporary Data file: ") + copy, _("File Write Error"));
        return false;
    }
    // The caller's path changes only once the copy is written; after a failure it still names the
    // user's own file.
    path = copy;
    return true;
}

// Only the unit and the orientation are set, and other fields of the settings stay untouched. A
// control that does not exist counts like one without a selection: both give an empty entry.
void FormWizard::ReadUnitAndOrientation(MasterFileSettings& settings) {
    WizDialogBox* d = dialog;
    settings.units = ClassicEntryKeyword(d->unitsChoice ? d->unitsChoice->GetStringSelection() : wxString());
    settings.orientation =
        ClassicEntryKeyword(d->orientationChoice ? d->orientationChoice->GetStringSelection() : wxString());
}

void FormWizard::ApplyUnitAndOrientation(wxString& text) {
    MasterFileSettings chosen;
    ReadUnitAndOrientation(chosen);
    // The old values come from the last scan and the new ones from the dialog, so masterSettings
    // must still describe the form whose text is passed in.
    ApplyFormUnitAndOrientation(text, masterSettings.units, masterSettings.orientation, chosen.units,
                                chosen.orientation);
}

// The file is rewritten in place, so a caller that wants to spare the original must copy it first
// and pass the copy. The title is changed for every form, the unit and orientation only for a
// created one; a template or a loaded form keeps its own.
bool FormWizard::PatchFormFile(const wxString& path, const wxString& oldName, const wxString& newName,
                               bool created) {
    wxString text;
    // A failed read leaves the file alone: an empty text must not replace it.
    if (!ReadFileContents(path, text)) {
        ShowWizardError(_("Unable to read file: ") + path, _("Form File Read Error"));
        return false;
    }
    ReplaceFormTitleName(text, ClassicNameBytes(oldName), ClassicNameBytes(newName));
    if (created) ApplyUnitAndOrientation(text);
    if (!WriteWizardFile(path, text)) {
        ShowWizardError(_("Unable to create Master file: ") + path, _("File Write Error"));
        return false;
    }
    return true;
}

void FormWizard::CopyAdditionalResources(const wxString& sourceForm, const wxString& destinationForm) {
    // Only a template may have a project file beside it that lists further resources. For a loaded
    // or created form there is nothing to look up.
    if (state != WIZ_STATE_TEMPLATES || !project) return;
    project->Clear();
    wxString projectFile = ReplaceExtension(sourceForm, "wpf");
    const wxString answer = project->OpenProject(projectFile);
    // OpenProject answers with a text, and a failure is recognised by the marker in it. The marker
    // is translated, so it must read the same here as in that answer.
    if (answer.Contains(_("ERROR:"))) {
        wxString message;
        psprintf(message, _("Unable to Read '%s' Wizard Project File.\n(%s)"), projectFile, answer);
        ClassicProjectError(message);
        return;
    }
    // A single element is the form itself, which FinishForm has already copied.
    if (project->GetElementCount() <= 1) return;
    const wxString formName = MBCS_FileNameFromPath(sourceForm, false);
    const wxString sourceFolder = MBCS_PathOnly(sourceForm, false);
    const wxString destinationFolder = MBCS_PathOnly(destinationForm, false);
    for (unsigned i = 0; i < project->GetElementCount(); ++i) {
        const wxString name = project->ItemElement(i).GetName();
        // The form already lies in the destination under its new name; copying it here would add a
        // second one under the template's name. From a project of a.frm, b.eps and c.ps only the
        // last two are copied.
        if (FileNamesAreEqual(name, formName)) continue;
        const wxString from = MBCS_JoinPath(sourceFolder, name);
        if (!CopyUserFile(from, MBCS_JoinPath(destinationFolder, name))) {
            wxString message;
            psprintf(message, _("Unable to Copy Additional Resource File:\n'%s'"), from);
            ShowWizardError(message, _("Form Resource Error"));
            // The first failure ends the loop. Files copied before it stay, and FinishForm still
            // succeeds because the form itself is in place.
            return;
        }
    }
}

bool FormWizard::FinishForm(wxString& path) {
    WizDialogBox* d = dialog;
    const wxString companion = d->LookupDataFilePath(d->dataCombo->GetValue());
    // A scratch companion is removed before either way is taken, while a companion in the user's
    // own folder is left alone.
    if (IsScratchFile(companion) && wxFileName::FileExists(companion)) wxRemoveFile(companion);
    if (d->selectFolder) return CreateFormProject(path);
    const wxString formName = d->masterCombo->GetValue();
    const wxString formPath = d->LookupMasterFilePath(formName);
    const wxString newName = d->newMasterNameText->GetValue();
    const wxString destination = MBCS_JoinPath(d->folderListChoice->GetStringSelection(), newName);
    bool created = false;
    // When the user keeps both name and folder, there is nothing to copy and the form is patched
    // where it lies.
    if (formPath != destination) {
        // A failed copy has been reported; the destination is not the new form.
        if (!CopyUserFile(formPath, destination)) return false;
        // Outside the project branch, a form in the scratch folder is taken as created by the
        // wizard. It is moved rather than copied, and the flag makes PatchFormFile apply the
        // chosen unit and orientation.
        if (IsScratchFile(formPath)) {
            wxRemoveFile(formPath);
            created = true;
        }
    }
    if (!PatchFormFile(destination, formName, newName, created)) return false;
    CopyAdditionalResources(formPath, destination);
    path = destination;
    return true;
}

// A template brings its own project, which is opened and, if the form is renamed, changed; any
// other form gets a new project with one element. Both ways meet at CompleteProject, and path
// stays empty unless that succeeds.
bool FormWizard::CreateFormProject(wxString& path) {
    WizDialogBox* d = dialog;
    project->Clear();
    path.clear();
    const wxString formName = d->masterCombo->GetValue();
    wxString formPath = d->LookupMasterFilePath(formName);
    const wxString newName = d->newMasterNameText->GetValue();
    const wxString product = ClassicProductTitle();
    wxString projectFile;
    if (state == WIZ_STATE_TEMPLATES) {
        if (!OpenClassicTemplateProject(*this, formPath, wxString::Format(_("%s Form Resource Wizard"), product),
                                        wxString::Format(_("%s Form Resource Project"), product), projectFile))
            return false;
        if (newName != formName) {
            const wxString copy = scratchFolder + newName;
            // The replacement must come first, since PatchFormFile reads and rewrites the copy.
            // The template itself is not changed, and the false keeps its unit and orientation.
            if (!ReplaceProjectFile(formPath, copy) || !PatchFormFile(copy, formName, newName, false)) return false;
        }
    } else {
        const wxString scratchPath = scratchFolder + newName;
        projectFile = ReplaceExtension(scratchPath, "wpf");
        SetProjectAttributes(project, MBCS_FileNameFromPath(projectFile, false));
        // Either of the two bits is enough: a state of 0x40 or 0x80 gives true, while 0x3F gives
        // false.
        const bool created = (state & 0xC0) != 0;
        bool patch = created;
        // Under an unchanged name the element refers to the form where it already is, and a loaded
        // form is then not patched at all. A new name means a scratch copy, whose title has to
        // follow.
        if (newName != formName) {
            if (!CopyUserFile(formPath, scratchPath)) return false;
            // If both paths name the same file, removing the source would delete the form just
            // prepared.
            if (IsScratchFile(formPath) && !FilePathsAreEqual(formPath, scratchPath)) wxRemoveFile(formPath);
            formPath = scratchPath;
            patch = true;
        }
        const wxString type =
            created ? ZORPResourceTypeToString(ZORP_RESOURCE_FRM)
                    : ZORPResourceTypeToString(ResourceTypeFromExtension(formName));
        const wxString description =
            created ? _("Wizard-Created Form Resource File.") : _("User-Supplied Form Resource File.");
        ZORPProjectElement element = ClassicProjectElement(newName, formPath, type, description, -1);
        if (!project->Add(element, false)) {
            wxString message;
            psprintf(message, _("Unable to Add '%s' Resource File."), formPath);
            return ClassicProjectError(message);
        }
        if (!project->WriteQPZ(projectFile)) {
            wxString message;
            psprintf(message, _("Unable to Write '%s' Wizard Project File."), projectFile);
            return ClassicProjectError(message);
        }
        if (patch && !PatchFormFile(formPath, formName, newName, created)) return false;
    }
    const bool completed = CompleteProject(kind);
    if (completed) {
        path = completedProjectPath;
        project->LogEnable(true);
    }
    // The scratch project file is removed whether or not the project was completed. A project file
    // outside the scratch folder stays.
    if (IsScratchFile(projectFile) && wxFileName::FileExists(projectFile)) wxRemoveFile(projectFile);
    return completed;
}

}  // namespace zorpwiz
