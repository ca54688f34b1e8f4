/*
 * Lets the user pick a form resource, preview it and ask for a lower-resolution copy. Browsing
 * puts the path into the entry and the master settings, then the file size decides which of the
 * other controls are usable. Leaving forward looks the name up in the project, asks before an
 * existing file is overwritten, and stores the scope and target folder. The dialog's last folder
 * and filter are static, so they are shared by all instances of the page and last as long as the
 * program runs.
 */
#include "WizFormResBrowse.h"

#include "MBCSPath.h"
#include "WizDataLayout.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizJobSettingPages.h"
#include "WizPageControls.h"
#include "WizWidgets.h"
#include "ZORPProject.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>

namespace zorpwiz {

wxString& WizFormResBrowse::LastFolder() {
    static wxString folder;
    return folder;
}

int& WizFormResBrowse::LastFilterIndex() {
    static int index = 0;
    return index;
}

WizFormResBrowse::WizFormResBrowse(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    wxWindow* anchor = CreateDataPageHeader(this, &titleText, _("DataBase Master File Parameters"),
                                            _("Job Descriptor Ticket File Parameters"));
    // For these two kinds the header returns the sub-heading it made; for others it returns the
    // title, which must not be taken for a sub-heading.
    if (kind == WizKindDbm || kind == WizKindLineMode) subtitleText = static_cast<wxStaticText*>(anchor);
    formLabel = CreateBoldLabel(this, _("Form Resource:"));
    formLabel->SetToolTip(_("Browse for an existing form resource to use in the new ZORP job.\nIf the field is left "
                            "blank no form resource will be used."));
    PlaceDataControl(formLabel, anchor, 25, titleText);

    // Created before the entry because the entry's right edge is tied to this button.
    browseButton = new wxButton(this, WizFormBrowseButtonId, _("Browse..."));
    formEntry = new wxTextCtrl(this, NextWizardControlId(), wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(formLabel, wxLeft);
    c->top.Below(formLabel);
    // Left and right edges are both fixed, so the width follows from them and the entry fills the
    // room up to the button. The button in turn is centred on the entry; as different edges are
    // involved, the two constraints do not form a circle.
    c->right.LeftOf(browseButton);
    c->height.AsIs();
    formEntry->SetConstraints(c);
    // Needs the entry to exist already. It also gives the entry its height, which the AsIs
    // constraint then keeps.
    ClearFormResource();
    c = new wxLayoutConstraints;
    c->right.SameAs(this, wxRight, 20);
    c->centreY.SameAs(formEntry, wxCentreY);
    c->width.AsIs();
    c->height.AsIs();
    browseButton->SetConstraints(c);

    previewButton = new wxButton(this, WizPreviewButtonId, _("Preview"));
    const int charWidth = GetWizardGlobals().wizardCharWidth;
    // The caption's width plus 4.5 characters, with a lower bound. With 8-pixel characters and a
    // 45-pixel caption this is 36 + 45 = 81, above the bound of 62.
    const int width = std::max(int(4.5 * charWidth) + previewButton->GetTextExtent(_("Preview")).x,
                               HasLargeCharacters() ? 72 : 62);
    previewButton->SetMinSize(wxSize(width, -1));
    previewButton->SetSize(width, previewButton->GetSize().y);
    PlaceDataControl(previewButton, formEntry, 10, formLabel);
    // Nothing is chosen yet; ApplyFileSize enables it once a file is accepted.
    previewButton->Disable();
    previewButton->SetToolTip(_("Press this button to see a preview of the given Form Resource file.\nThis button may "
                                "be disabled if the file size exceeds the maximum limit.\n"));
    flag = false;

    // Without this global option the check box and its note stay null, which is why the other
    // methods test accelerateCheck before using it.
    if (GetWizardGlobals().resourceAcceleration) {
        accelerateCheck = new wxCheckBox(this, WizAccelerateCheckId, _("Accelerate Form"));
        accelerateCheck->SetValue(false);
        accelerateCheck->Disable();
        accelerateCheck->SetToolTip(_("Select this option to create a lower resolution version of the given\nForm "
                                      "Resource. The original resource file is kept intact. This option\nmay be "
                                      "disabled for a ZORP Form Resource or if the file size exceeds\nthe maximum "
                                      "limit."));
        PlaceDataControl(accelerateCheck, previewButton, 10, formLabel);
        const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        const wxFont font(HasLargeCharacters() ? 8 : 9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                          false, normal.GetFaceName(), normal.GetEncoding());
        accelerateNote = new WizMsgTextBox(
            this, NextWizardControlId(),
            _("Accelerating a form resource creates a lower resolution version of the form, which the designer "
              "displays more efficiently.\nThe form resource itself is kept intact and is stored in the Moro Project "
              "for production purposes.\nZORP forms cannot be accelerated.") +
                "\n",
            font, 85, 40);
        // Its lines are longer than the page is wide: wrapped within the page.
        accelerateNote->Wrap(GetWizard()->GetPageSize().x * 85 / 100);
        // Wrapping changes the text's extent, so the size is taken again afterwards; the
        // constraints set next keep whatever size they find.
        accelerateNote->SetSize(accelerateNote->GetBestSize());
        PlaceDataControl(accelerateNote, accelerateCheck, 10, accelerateCheck);
    }

    Bind(wxEVT_BUTTON, &WizFormResBrowse::OnBrowse, this, WizFormBrowseButtonId);
    // Bound by id, so this simply does not fire when the check box was not created.
    Bind(wxEVT_CHECKBOX, &WizFormResBrowse::OnAccelerate, this, WizAccelerateCheckId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizFormResBrowse::OnWizPageChanging, this);
}

WizFormResBrowse::~WizFormResBrowse() {
    // Deleting null does nothing, which covers the page built without acceleration.
    delete accelerateCheck;
    delete accelerateNote;
}

void WizFormResBrowse::ClearFormResource() {
    formEntry->ChangeValue(wxString());
    formEntry->Enable();
    m_masterSettings->formFileName.clear();
    m_masterSettings->formFilePath.clear();
    // -1 means no scope, the same value the leave handler tests for.
    m_masterSettings->formScope = -1;
    formEntry->SetMinSize(wxSize(-1, LargerWizardCharHeight() >= 17 ? 26 : 24));
    formEntry->SetSize(-1, formEntry->GetMinSize().y);
}

void WizFormResBrowse::DropChoice() {
    // Unlike ClearFormResource, this leaves the scope and the entry's size alone.
    formEntry->ChangeValue(wxString());
    m_masterSettings->formFileName.clear();
    m_masterSettings->formFilePath.clear();
}

void WizFormResBrowse::OnAccelerate(wxCommandEvent& event) { flag = event.IsChecked(); }

void WizFormResBrowse::OnBrowse(wxCommandEvent&) {
    wxString qmf;
    // A missing key leaves qmf empty.
    if (m_config) m_config->Read("qmfdir", &qmf);
    const wxArrayString folders = FormLibraryFolders(qmf);
    // The preferred library is a starting point for the first dialog; once a file has been picked,
    // its folder takes over.
    if (LastFolder().empty() && !folders.empty()) LastFolder() = folders[size_t(PreferredFormLibrary(folders))];
    const wxString filter = _("FRM Files (*.frm)|*.frm|") + _("PS Files (*.ps)|*.ps|") +
                            _("PRN Files (*.prn)|*.prn|") + _("All Files (*.*)|*.*");
    MBCS_FileDialog dialog(this, _("Select Form Resource File:"), LastFolder(), wxString(), filter, wxFD_OPEN);
    // The index counts the filter pairs above from 0, so their order must stay as it is for the
    // remembered index to fit.
    dialog.SetFilterIndex(LastFilterIndex());
    if (dialog.ShowModal() != wxID_OK) {
        // Cancelling counts as choosing no form: an earlier choice is dropped and the controls
        // that depend on a file are disabled.
        DropChoice();
        previewButton->Disable();
        if (accelerateCheck) {
            accelerateCheck->SetValue(false);
            accelerateCheck->Disable();
        }
        return;
    }
    const wxString path = dialog.GetPath();
    const wxString name = MBCS_FileNameFromPath(path, false);
    // Remembered before the checks, so the next dialog opens in this folder even if the file is
    // refused.
    LastFolder() = MBCS_PathOnly(path, false);
    LastFilterIndex() = dialog.GetFilterIndex();
    // The test is on the name alone; a blank in a folder name passes. The refused name stays
    // visible in the entry while the message is up, then is cleared.
    if (name.Contains(" ")) {
        formEntry->ChangeValue(name);
        ShowWizardError(_("Filename contains a blank space"), _("Invalid Filename"));
        DropChoice();
        return;
    }
    // Returns before the entry and the settings are touched, so an earlier choice remains.
    if (path.empty() || !IsReadableFile(path)) {
        ShowWizardError(_("Unable to read file: ") + name, _("Form Resource File Error"));
        return;
    }
    formEntry->ChangeValue(path);
    m_masterSettings->formFileName = name;
    m_masterSettings->formFilePath = path;
    ApplyFileSize(path);
}

// Preview and acceleration only below the project's size limit; a ZORP form
// is accelerated only where the project allows it.
void WizFormResBrowse::ApplyFileSize(const wxString& path) {
    const wxULongLong length = wxFileName::GetSize(path);
    // A size that cannot be determined counts as 0. Without a project the limit is the largest
    // number, so no real file reaches it.
    const unsigned long long size = length == wxInvalidSize ? 0 : length.GetValue();
    const unsigned long long limit = m_project ? m_project->GetAccelerationPromptThresholdSize() : ULLONG_MAX;
    // The limit itself is excluded: with a limit of 1000, a file of 999 bytes passes and one of
    // 1000 does not.
    const bool belowLimit = size < limit;
    previewButton->Enable(belowLimit);
    if (!accelerateCheck) return;
    const bool zorpForm = m_wizard->CheckFormFSHOW(path);
    // A ZORP form needs a project that allows it, so without a project it is refused; other forms
    // need just the size test.
    const bool allowed = belowLimit && (!zorpForm || (m_project && m_project->GetAllowAccelerateFRM()));
    accelerateCheck->Enable(allowed);
    // An allowed form keeps the box as the user left it; otherwise the tick and the flag are
    // cleared together.
    if (allowed) return;
    flag = false;
    accelerateCheck->SetValue(false);
}

void WizFormResBrowse::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    // Read from the box again, since SetValue changes it without an event and flag can lag behind,
    // as after a cancelled dialog.
    if (accelerateCheck) flag = accelerateCheck->GetValue();
    m_masterSettings->accelerateForm = flag;
    const wxString entry = formEntry->GetValue();
    // No form is a valid answer; the acceleration choice is stored by now, and the scope and
    // folder stay as they are.
    if (entry.empty()) return;
    const wxString name = MBCS_FileNameFromPath(entry, false);
    int scope = m_project ? m_project->ResolveExistingScope(name) : -1;
    wxString target;
    // A name found nowhere goes to the local scope, 0, without a question. The same happens when
    // there is no project, but then target stays empty.
    if (scope == -1) {
        scope = 0;
        if (m_project) target = m_project->GetLocalPath(name, false);
    } else {
        wxMessageDialog ask(this, _("Overwrite Existing Form file?"), _("File Name Already Exists"),
                            wxYES_NO | wxICON_WARNING | wxCENTRE);
        if (ask.ShowModal() != wxID_YES) {
            formEntry->SetFocus();
            // The veto comes before the scope and folder are stored, so a refused overwrite leaves
            // both unchanged.
            event.Veto();
            return;
        }
        // m_project is not null here, as a scope other than -1 can come only from the project. A
        // name found in scope 1, for example, takes its target from GetFSharedPath, and that
        // path's folder becomes formFolder.
        switch (scope) {
        case 0: target = m_project->GetLocalPath(name, true); break;
        case 1: target = m_project->GetFSharedPath(name, true); break;
        case 2: target = m_project->GetGSharedPath(name, true); break;
        default: break;
        }
    }
    m_masterSettings->formScope = scope;
    // Without a project place the folder the project pages chose stays.
    if (!target.empty()) m_masterSettings->formFolder = MBCS_PathOnly(target, false);
}

}  // namespace zorpwiz
