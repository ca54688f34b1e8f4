// The classic dialog's file choice: Load, Create and Templates of both sides,
// the combo handlers that scan and preview a chosen file, the new-name fields,
// the form-file and folder controls and the SETFORM command builder.
#include "WizDialogBox.h"

#include "MBCSCodePage.h"
#include "MBCSPath.h"
#include "MBCSTokenizer.h"
#include "MyWizard.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizLists.h"
#include "WizTextTests.h"
#include "WizWidgets.h"
#include "text/ZORPByteString.h"
#include "files/ZORPFileUtil.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>

namespace zorpwiz {

namespace {

// A name counts as "no file" when it is empty or merely contains the placeholder text, so the
// placeholder needs no exact match.
bool ClassicNoFile(const wxString& name) { return name.empty() || name.Contains(NoFileEntry()); }


// Reduces one side to a single entry. The combo holds only the display name and the array the full
// path, so both have to be replaced together or a later lookup by name would miss. The path may be
// empty when the name is the placeholder, because the lookups return before searching in that
// case.
void SetSingleEntry(wxComboBox* combo, wxArrayString& paths, const wxString& name, const wxString& path) {
    combo->Clear();
    combo->Append(name);
    // Selecting from code sends no selection event in wxWidgets, which is why the callers run the
    // Check...FileChoice handlers themselves afterwards.
    combo->SetSelection(0);
    paths.clear();
    paths.Add(path);
}

// Scope guard for slow work: the destructor restores the cursor and clears the status text on
// early returns too. The dialog must outlive the guard, which holds just a plain pointer.
struct ClassicBusy {
    explicit ClassicBusy(WizDialogBox* d) : dialog(d) { SetBusyCursor(true); }
    ~ClassicBusy() {
        SetBusyCursor(false);
        dialog->ShowStatusText("");
    }
    WizDialogBox* dialog;
};

// Returns the untranslated key, so callers have to pass it through wxGetTranslation. A kind other
// than form or line mode gets the Master wording.
const char* MasterMissingMessage(int kind) {
    if (kind == WIZ_KIND_FORM) return "Selected Form file NOT available";
    if (kind == WIZ_KIND_LINE_MODE) return "Selected JDT file NOT available";
    return "Selected Master file NOT available";
}

const char* MasterMissingTitle(int kind) {
    if (kind == WIZ_KIND_FORM) return "Invalid Form File";
    if (kind == WIZ_KIND_LINE_MODE) return "Invalid JDT File";
    return "Invalid Master File";
}

// Remembered per field for the life of the program.
wxString& RememberedNewDataName() {
    // A function-local static starts empty on the first call and is shared by every dialog
    // instance, so a new dialog falls back to the last name accepted in an earlier one.
    static wxString text;
    return text;
}

wxString& RememberedNewMasterName() {
    static wxString text;
    return text;
}

// A chosen file name field: refused characters put the field back.
bool CheckNewNameField(wxTextCtrl* field, wxString& remembered, const wxString& blankMessage,
                       const wxString& title) {
    const wxString name = field->GetValue();
    int position = 0;
    // On refusal, position is used as the index of the offending character. It is checked against
    // the name's bounds before each use as an index.
    if (CheckFileNameChars(name, position)) {
        remembered = name;
        return true;
    }
    wxString message;
    // A blank gets its own message, since a space printed inside the general text would be hard to
    // see. When the position lies outside the name, '.' stands in for the character.
    if (position >= 0 && size_t(position) < name.length() && name[position] == ' ')
        message = blankMessage;
    else
        psprintf(message, _("Filename '%1$s' contains invalid character %2$c"), name,
                 position >= 0 && size_t(position) < name.length() ? name[position] : wxUniChar('.'));
    ShowWizardError(message, title);
    // ChangeValue sends no text event, whereas SetValue would re-enter the handler that called
    // this check.
    field->ChangeValue(remembered);
    // The restored text can be shorter than the refused one, so the cursor is clamped. With "abc"
    // remembered, a refusal at position 2 puts it at 2, and one at position 5 puts it at 3.
    field->SetInsertionPoint(std::max(0, std::min(position, int(remembered.length()))));
    return false;
}

}  // namespace

// An empty result is the one signal for "no usable file", covering both the placeholder and a name
// that has no entry in masterPaths. Callers test for it before using the path.
wxString WizDialogBox::LookupMasterFilePath(const wxString& name) const {
    if (ClassicNoFile(name)) return wxString();
    const int index = FindItemByFileName(masterPaths, name);
    return index < 0 ? wxString() : masterPaths[index];
}

wxString WizDialogBox::LookupDataFilePath(const wxString& name) const {
    if (ClassicNoFile(name)) return wxString();
    const int index = FindItemByFileName(dataPaths, name);
    return index < 0 ? wxString() : dataPaths[index];
}

// Reads the file once to learn whether it can be read and whether it holds NUL characters. Files
// without NULs are left to the control's own loader; the others are set as text with each NUL
// shown as a space.
bool WizDialogBox::LoadFileIntoTextCtrl(wxTextCtrl* ctrl, const wxString& path) {
    FileText file;
    if (!ReadFileText(path, file)) return false;
    if (file.hasNul) {
        wxString text = file.text;
        // The search string is built from wxUniChar(0) because a "\0" literal would convert to an
        // empty string and match nothing.
        text.Replace(wxString(wxUniChar(0)), " ");
        ctrl->SetValue(text);
        return true;
    }
    return ctrl->LoadFile(path);
}

// Works in three stages: choose and check the file, replace both lists and the pair table, then
// run the data handler as if the user had picked the entry. Cancelling leaves the dialog as it
// was.
void WizDialogBox::GetNewDataFile(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::GetNewDataFile()");
    if (!owner) return;
    MBCS_FileDialog chooser(this, owner->dataDialogMessage,
                            owner->lastDataFolder.empty() ? owner->dataDefaultFolder : owner->lastDataFolder, "",
                            owner->dataWildcard, 0);
    chooser.SetFilterIndex(owner->dataFilterIndex);
    if (chooser.ShowModal() != wxID_OK) return;
    wxString path = chooser.GetPath();
    // Folder and filter are remembered before the file is checked, so even a refused file makes
    // the next chooser open in its folder.
    owner->lastDataFolder = MBCS_PathOnly(path, false);
    owner->dataFilterIndex = chooser.GetFilterIndex();
    wxCommandEvent follow(wxEVT_COMMAND_COMBOBOX_SELECTED);
    // The event number steers the choice handlers: zero or more means a user's choice that must
    // also update the other side, and a negative number means the call came from the other side.
    follow.SetInt(0);
    bool accepted = false;
    {
        ClassicBusy busy(this);
        PauseForLargeFile(path, 30720);
        // The repair is tried only after the check fails. The file name is taken from path further
        // down, after this call, so it must not be computed earlier.
        accepted = owner->CheckDataFile(path, true) || owner->FixNewDataFile(path);
    }
    if (!accepted) {
        // After a refusal the lists are untouched, and the handler runs on the entry that is still
        // selected.
        CheckDataFileChoice(follow);
        return;
    }
    {
        ClassicBusy busy(this);
        const wxString name = MBCS_FileNameFromPath(path, false);
        DeleteCreatedFiles("", path);
        // A newly loaded data file has no master yet, so the master side shows the placeholder and
        // its path list stays empty.
        if (masterCombo) {
            masterCombo->Clear();
            masterCombo->Append(NoFileEntry());
            masterCombo->SetSelection(0);
        }
        masterPaths.clear();
        if (dataCombo) SetSingleEntry(dataCombo, dataPaths, name, path);
        pairs.clear();
        // Each pair is "master|data". Here the master half is the placeholder, so when the data
        // handler calls the master handler, the lookup by data name leads back to the placeholder
        // entry.
        pairs.Add(NoFileEntry() + "|" + name);
        // The state is set before the handler below runs, because the choice handlers compare it
        // to decide whether to skip loading.
        owner->UpdateControls(WIZ_STATE_DATA_LOADED);
    }
    CheckDataFileChoice(follow);
}

// Mirrors the data side, except that a refused master returns at once, with no repair attempt and
// no rerun of the handler.
void WizDialogBox::GetNewMastFile(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::GetNewMastFile()");
    if (!owner) return;
    MBCS_FileDialog chooser(this, owner->masterDialogMessage,
                            owner->lastMasterFolder.empty() ? owner->masterDefaultFolder : owner->lastMasterFolder,
                            "", owner->masterWildcard, 0);
    chooser.SetFilterIndex(owner->masterFilterIndex);
    if (chooser.ShowModal() != wxID_OK) return;
    const wxString path = chooser.GetPath();
    const wxString name = MBCS_FileNameFromPath(path, false);
    owner->lastMasterFolder = MBCS_PathOnly(path, false);
    owner->masterFilterIndex = chooser.GetFilterIndex();
    {
        ClassicBusy busy(this);
        PauseForLargeFile(path, 40960);
        if (!owner->CheckMasterFile(path)) return;
        // Outside the form kind the data side falls back to the placeholder with an empty path. A
        // form instead takes its data name from the new-name field and its folder from the
        // location list, with no check here that such a file exists.
        wxString dataName = NoFileEntry();
        wxString dataPath;
        if (owner->kind == WIZ_KIND_FORM && newDataNameText && locationChoice) {
            dataName = newDataNameText->GetValue();
            dataPath = MBCS_JoinPath(locationChoice->GetStringSelection(), dataName);
        }
        DeleteCreatedFiles(path, dataPath);
        if (dataCombo) SetSingleEntry(dataCombo, dataPaths, dataName, dataPath);
        if (masterCombo) SetSingleEntry(masterCombo, masterPaths, name, path);
        pairs.clear();
        pairs.Add(name + "|" + dataName);
        owner->UpdateControls(WIZ_STATE_MASTER_LOADED);
    }
    wxCommandEvent follow(wxEVT_COMMAND_COMBOBOX_SELECTED);
    follow.SetInt(0);
    CheckMasterFileChoice(follow);
}

// Builds a data file from the selected master. Lists, pairs and state change only after the text
// has been made and written, so a failure on the way leaves the current choice in place.
void WizDialogBox::CreateNewDataFile(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::CreateNewDataFile()");
    if (!owner || !masterCombo || !dataCombo) return;
    const wxString masterName = masterCombo->GetValue();
    const wxString masterPath = LookupMasterFilePath(masterName);
    if (masterPath.empty()) {
        ShowWizardError(wxGetTranslation(MasterMissingMessage(owner->kind)),
                        wxGetTranslation(MasterMissingTitle(owner->kind)));
        return;
    }
    const wxString dataName = owner->newDataTemplateName;
    // The parts are joined without adding a separator, so scratchFolder has to end with one.
    const wxString dataPath = owner->scratchFolder + dataName;
    {
        ClassicBusy busy(this);
        wxString text;
        if (!owner->MakeNewDataFile(masterPath, text)) return;
        if (!WriteFileContents(dataPath, text)) {
            ShowWizardError(_("Unable to create Data file: ") + dataPath, _("File Write Error"));
            return;
        }
        DeleteCreatedFiles(masterPath, dataPath);
        // In the templates state the master list is cut down to the one master used, so that it
        // matches the single pair stored below. In other states the list is kept.
        if (owner->state == WIZ_STATE_TEMPLATES) SetSingleEntry(masterCombo, masterPaths, masterName, masterPath);
        SetSingleEntry(dataCombo, dataPaths, dataName, dataPath);
        pairs.clear();
        pairs.Add(masterName + "|" + dataName);
        owner->UpdateControls(WIZ_STATE_DATA_CREATED);
    }
    wxCommandEvent follow(wxEVT_COMMAND_COMBOBOX_SELECTED);
    follow.SetInt(0);
    CheckDataFileChoice(follow);
}

// Builds a master from the selected data file. A form needs no data file, so its path is still
// empty when the text is made, and the data name is read from the dialog's fields only afterwards.
void WizDialogBox::CreateNewMastFile(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::CreateNewMastFile()");
    if (!owner || !masterCombo || !dataCombo) return;
    wxString dataName;
    wxString dataPath;
    if (owner->kind != WIZ_KIND_FORM) {
        dataName = dataCombo->GetValue();
        dataPath = LookupDataFilePath(dataName);
        if (dataPath.empty()) {
            ShowWizardError(_("Selected Data file NOT available"), _("Invalid Data File"));
            return;
        }
    }
    const wxString masterName = owner->newMasterTemplateName;
    const wxString masterPath = owner->scratchFolder + masterName;
    {
        ClassicBusy busy(this);
        wxString text;
        if (!owner->MakeNewMasterFile(dataPath, text)) return;
        if (owner->kind == WIZ_KIND_FORM && newDataNameText && locationChoice) {
            dataName = newDataNameText->GetValue();
            dataPath = MBCS_JoinPath(locationChoice->GetStringSelection(), dataName);
        }
        if (!WriteFileContents(masterPath, text)) {
            ShowWizardError(_("Unable to create Master file: ") + masterPath, _("File Write Error"));
            return;
        }
        DeleteCreatedFiles(masterPath, dataPath);
        // A form's data entry comes from the fields rather than from the combo, so the data list
        // is rebuilt for it in every state.
        if (owner->kind == WIZ_KIND_FORM || owner->state == WIZ_STATE_TEMPLATES)
            SetSingleEntry(dataCombo, dataPaths, dataName, dataPath);
        SetSingleEntry(masterCombo, masterPaths, masterName, masterPath);
        pairs.clear();
        pairs.Add(masterName + "|" + dataName);
        owner->UpdateControls(WIZ_STATE_MASTER_CREATED);
    }
    wxCommandEvent follow(wxEVT_COMMAND_COMBOBOX_SELECTED);
    follow.SetInt(0);
    CheckMasterFileChoice(follow);
}

void WizDialogBox::BackToWizTemplates(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::BackToWizTemplates()");
    if (!owner || (owner->kind == WIZ_KIND_FORM && owner->state == WIZ_STATE_TEMPLATES)) return;
    // The state has to be saved before ShowTemplates, since the test below concerns the state
    // being left.
    const int before = owner->state;
    owner->ShowTemplates();
    wxCommandEvent follow(wxEVT_COMMAND_COMBOBOX_SELECTED);
    follow.SetInt(0);
    // Bit 2 of the old state selects the side that leads: 6 & 2 is 2 and starts with the master, 5
    // & 2 is 0 and starts with the data. The leading handler then updates the other side.
    if (before & 2)
        CheckMasterFileChoice(follow);
    else
        CheckDataFileChoice(follow);
}

// For a user's choice, the master is scanned and previewed, then the data handler runs in full
// with an internal event, and only then is the owner told about the master. Called internally, it
// first looks up the master paired with the current data file.
void WizDialogBox::CheckMasterFileChoice(wxCommandEvent& event) {
    if (!masterCombo || !owner) return;
    bool load = true;
    wxString masterName;
    // The form kind does not follow the pair table here and keeps whatever the master combo shows.
    if (event.GetInt() < 0 && owner->kind != WIZ_KIND_FORM) {
        const int pair = dataCombo ? FindItemByKeyPart(pairs, dataCombo->GetValue(), 2) : -1;
        if (pair >= 0) {
            masterName = pairs[pair].BeforeFirst('|');
            const int entry = masterCombo->FindString(masterName, true);
            masterCombo->SetSelection(entry < 0 ? 0 : entry);
            // The data file was just created from this same master, which has been scanned
            // already, so a second scan and preview are skipped.
            if (masterName == lastMasterName && owner->state == WIZ_STATE_DATA_CREATED) load = false;
        } else {
            masterName = masterCombo->GetValue();
        }
    } else {
        masterName = masterCombo->GetValue();
    }
    // Picking the same template again ends here, before the other side and the owner are touched.
    if (masterName == lastMasterName && owner->state == WIZ_STATE_TEMPLATES) return;
    lastMasterName = masterName;
    {
        ClassicBusy busy(this);
        if (load) {
            const wxString masterPath = LookupMasterFilePath(masterName);
            PauseForLargeFile(masterPath, 30720);
            // The scan also runs with an empty path when no file is chosen. The preview is then
            // just cleared, without an error message.
            owner->ScanMasterFile(masterPath);
            if (masterPreview) {
                masterPreview->Clear();
                if (!masterPath.empty() && !LoadFileIntoTextCtrl(masterPreview, masterPath))
                    ShowWizardError(_("Unable to locate file: ") + masterPath, _("File Error"));
            }
        }
    }
    if (event.GetInt() >= 0) {
        // Marks the event as handled for both sides, so the owner receives a negative number
        // whichever way the handler was entered.
        event.SetInt(-1);
        // The internal event has to carry a negative number; otherwise the two handlers would keep
        // calling each other.
        wxCommandEvent follow = ClassicInternalEvent(wxEVT_COMMAND_COMBOBOX_SELECTED);
        CheckDataFileChoice(follow);
    }
    owner->OnMasterFileChosen(event);
}

// Works like the master handler with the roles swapped, but follows the pair table for the form
// kind as well. For the pair "a.dbm|a.dat" with "a.dbm" selected, an internal call finds the entry
// by its first part and selects "a.dat".
void WizDialogBox::CheckDataFileChoice(wxCommandEvent& event) {
    if (!dataCombo || !owner) return;
    bool load = true;
    wxString dataName;
    if (event.GetInt() < 0) {
        const int pair = masterCombo ? FindItemByKeyPart(pairs, masterCombo->GetValue(), 1) : -1;
        if (pair >= 0) {
            dataName = pairs[pair].AfterFirst('|');
            const int entry = dataCombo->FindString(dataName, true);
            dataCombo->SetSelection(entry < 0 ? 0 : entry);
            // The master was just made from this data file, so the data need not be read again.
            if (dataName == lastDataName && owner->state == WIZ_STATE_MASTER_CREATED) load = false;
        } else {
            dataName = dataCombo->GetValue();
        }
    } else {
        dataName = dataCombo->GetValue();
    }
    if (dataName == lastDataName && owner->state == WIZ_STATE_TEMPLATES) return;
    lastDataName = dataName;
    {
        ClassicBusy busy(this);
        if (load) {
            const wxString dataPath = LookupDataFilePath(dataName);
            PauseForLargeFile(dataPath, 30720);
            owner->ScanDataFile(dataPath);
            if (dataPreview) {
                dataPreview->Clear();
                if (!dataPath.empty() && !LoadFileIntoTextCtrl(dataPreview, dataPath))
                    ShowWizardError(_("Unable to locate file: ") + dataPath, _("File Error"));
            }
        }
    }
    if (event.GetInt() >= 0) {
        event.SetInt(-1);
        wxCommandEvent follow = ClassicInternalEvent(wxEVT_COMMAND_COMBOBOX_SELECTED);
        CheckMasterFileChoice(follow);
    }
    owner->OnDataFileChosen(event);
}

void WizDialogBox::OnNewDataNameText(wxCommandEvent& /*event*/) {
    if (!newDataNameText) return;
    CheckNewNameField(newDataNameText, RememberedNewDataName(), _("New Data filename contains a blank space"),
                      _("Invalid New Data File"));
}

void WizDialogBox::OnNewMasterNameText(wxCommandEvent& /*event*/) {
    if (!newMasterNameText) return;
    const int kind = OwnerKind();
    const wxString blank = kind == WIZ_KIND_FORM        ? _("New Form filename contains a blank space")
                           : kind == WIZ_KIND_LINE_MODE ? _("New JDT filename contains a blank space")
                                                        : _("New Master filename contains a blank space");
    const wxString title = kind == WIZ_KIND_FORM        ? _("Invalid New Form File")
                           : kind == WIZ_KIND_LINE_MODE ? _("Invalid New JDT File")
                                                        : _("Invalid New Master File");
    // A refused name stops here, so the derived data name changes only along with an accepted form
    // name.
    if (!CheckNewNameField(newMasterNameText, RememberedNewMasterName(), blank, title)) return;
    if (kind == WIZ_KIND_FORM && newDataNameText) {
        const wxString name = newMasterNameText->GetValue();
        // Only the last extension is replaced: "order.v2.frm" gives "order.v2.edt". ChangeValue
        // keeps the data field's own handler from running.
        newDataNameText->ChangeValue((name.Contains(".") ? name.BeforeLast('.') : wxString()) + ".edt");
    }
}

void WizDialogBox::OnBrowseFormFile(wxCommandEvent& /*event*/) {
    if (!owner) return;
    // Folder and filter are static, so they carry over between dialogs and the search below runs
    // only until a folder is known.
    static wxString folder;
    static int filterIndex = 0;
    if (folder.empty()) {
        wxString first, withFormlib;
        for (const wxString& candidate : owner->resourcePaths.fPaths) {
            if (candidate.empty()) continue;
            if (first.empty()) first = candidate;
            // The last path containing "formlib" wins, because later matches overwrite earlier
            // ones. From "/a", "/b/formlib" and "/c/formlib" the chooser starts in "/c/formlib";
            // with no match it starts in "/a".
            if (candidate.Contains("formlib")) withFormlib = candidate;
        }
        folder = withFormlib.empty() ? first : withFormlib;
    }
    const auto clearForm = [this] {
        if (formFileText) formFileText->Clear();
        owner->formFilePath.clear();
    };
    MBCS_FileDialog chooser(this, _("Select Form Resource File:"), folder, "", _("All Files (*.*)|*.*"), 0);
    chooser.SetFilterIndex(filterIndex);
    // Cancelling also drops a form file chosen earlier, in both the field and the owner.
    if (chooser.ShowModal() != wxID_OK) {
        clearForm();
        return;
    }
    const wxString path = chooser.GetPath();
    const wxString name = MBCS_FileNameFromPath(path, false);
    folder = MBCS_PathOnly(path, false);
    filterIndex = chooser.GetFilterIndex();
    if (name.Contains(" ")) {
        // The refused name stays visible while the message is open and is cleared afterwards.
        if (formFileText) formFileText->ChangeValue(name);
        ShowWizardError(_("Filename contains a blank space"), _("Invalid Filename"));
        clearForm();
        return;
    }
    // Unlike a name with a blank, an unreadable file leaves the previous choice standing.
    if (!IsReadableFile(path)) {
        ShowWizardError(_("Unable to read file: ") + name, _("Form Resource File Error"));
        return;
    }
    if (formFileText) formFileText->ChangeValue(name);
    // The field shows only the name, so the owner's copy is the one that holds the full path.
    owner->formFilePath = path;
}

namespace {

void BrowseClassicFolder(wxWindow* parent, wxChoice* choice, bool trailingSeparator) {
    if (!choice) return;
    MBCS_DirDialog chooser(parent, _("Choose a directory:"), choice->GetStringSelection());
    if (chooser.ShowModal() != wxID_OK) return;
    wxString folder = chooser.GetPath();
    // The slash is added before the search so that the folder matches an entry already stored in
    // that form: "/data/out" becomes "/data/out/" and is not listed twice.
    if (trailingSeparator && !folder.EndsWith("/")) folder += "/";
    int index = choice->FindString(folder, true);
    if (index == wxNOT_FOUND) index = choice->Append(folder);
    choice->SetSelection(index);
}

}  // namespace

void WizDialogBox::OnBrowseLocation(wxCommandEvent& /*event*/) { BrowseClassicFolder(this, locationChoice, true); }

void WizDialogBox::OnBrowseFolderList(wxCommandEvent& /*event*/) { BrowseClassicFolder(this, folderListChoice, false); }

// For forms the location list is reduced to the chosen folder, so the data file goes where the
// form goes.
void WizDialogBox::OnFolderListChoice(wxCommandEvent& /*event*/) {
    if (OwnerKind() != WIZ_KIND_FORM || !locationChoice || !folderListChoice) return;
    locationChoice->Clear();
    locationChoice->Append(folderListChoice->GetStringSelection());
    locationChoice->SetSelection(0);
}

void WizDialogBox::OnSelectFolderCheck(wxCommandEvent& /*event*/) {
    if (!selectFolderCheck) return;
    // OnOK reads this member and asks no overwrite questions while it is set.
    selectFolder = selectFolderCheck->GetValue();
    EnableGroup({locationLabel, folderListChoice}, !selectFolder);
}

// Builds the command from the file name alone, without its folder. The name is converted to the
// system code page and passed through the tokenizer, whose string result goes between the
// parentheses.
wxString WizDialogBox::MakeSetFormCommand(const wxString& formPath) {
    ClassicBusy busy(this);
    PauseForLargeFile(formPath, 51200);
    MBCS_Tokenizer tokenizer;
    tokenizer.SetString(ZORPTextToBytes(MBCS_FileNameFromPath(formPath, false), MBCS_GetSystemCodePage()), 0x20000000,
                        -1);
    const wxString name = tokenizer.Get_PSF_String(false, true);
    // For a name that comes back as "logo.frm", a file accepted by IsFShowFormFile gives
    // "(logo.frm) SETFORM" and another one "(logo.frm) CACHE SETFORM".
    return wxString::Format(IsFShowFormFile(formPath) ? "(%s) SETFORM" : "(%s) CACHE SETFORM", name);
}

}  // namespace zorpwiz
