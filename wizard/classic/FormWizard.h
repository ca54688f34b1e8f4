// The classic one-dialog wizard of a form resource: the user picks a template
// form, loads one or has a blank one created, names the new form and its
// folder (or asks for a project around it) and presses OK; the wizard then
// copies the form there, gives it its new title and, for a template, copies
// the template's other resources along.
#pragma once

#include "MyWizard.h"

namespace zorpwiz {

// "<product> Form Resource": the dialog's title and the creator of its headers.
wxString FormResourceTitle();

class FormWizard : public MyWizard {
public:
    FormWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent,
               const wxString& rootFolder, const wxString& resourceLibraryFolder);
    ~FormWizard() override;

    void UpdateControls(int mode) override;
    void ShowTemplates() override;
    void OnMasterFileChosen(wxCommandEvent& event) override;
    bool ScanMasterFile(const wxString& path) override;
    bool CheckMasterFile(const wxString& path) override;
    bool MakeNewMasterFile(const wxString& unused, wxString& text) override;

    void FillDialog() override;
    // The OK action: the form copied and patched, or the project made.
    bool FinishForm(wxString& path);
    bool AcceptDialog(wxString& path) override { return FinishForm(path); }
    // The form at formPath becomes the current one: the name fields, and its
    // companion (checked, repaired into the scratch folder, or a stub).
    void SelectFormFile(const wxString& formPath);
    // A user's companion is usable in place when it passes this check.
    bool IsValidCompanionFile(const wxString& path);
    // A repaired copy in the scratch folder; path then names it.
    bool RepairCompanionFile(wxString& path);
    void ReadUnitAndOrientation(MasterFileSettings& settings);
    void ApplyUnitAndOrientation(wxString& text);
    void CopyAdditionalResources(const wxString& sourceForm, const wxString& destinationForm);
    bool CreateFormProject(wxString& path);
    void ClearScannedSettings();

private:
    void CreateDialogControls();
    // The form's text renamed (and for a created form set to the chosen unit
    // and orientation) where it lies; a failed read or write is reported.
    bool PatchFormFile(const wxString& path, const wxString& oldName, const wxString& newName, bool created);
};

}  // namespace zorpwiz
