/*
 * Builds, fills and switches the controls of the form dialog and decides which form counts as the
 * current one. The constructor first sets names, folders and file filters, then opens the dialog
 * and creates its controls; FillDialog loads the lists and ends with a first check of the form
 * choice. A scan leaves the unit and orientation found in a form in masterSettings, where
 * ApplyUnitAndOrientation later takes them as the values to replace. The companion's name and
 * folder travel in controls that stay hidden, and stubs for missing companions are written to the
 * scratch folder.
 */
#include "FormWizard.h"

#include "ClassicDialogParts.h"
#include "ClassicFormText.h"
#include "MBCSPath.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizTextTests.h"
#include "WizUnits.h"
#include "WizWidgets.h"
#include "files/ZORPFileUtil.h"
#include "text/ZORPPsprintf.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace zorpwiz {

namespace {

// ShowTemplates writes the stub under this name and the destructor deletes it by the same name, so
// both must go on using this constant.
const char* const kFormCompanionStub = "tempEDT.tmp";

// The folders a new form may go to: the interpreter's form, master and
// project paths outside its own tree, each once, in their order.
wxArrayString FormLocations(const ResourcePaths& paths, const wxString& interpreterFolder) {
    // The closing slash keeps siblings apart: with /opt/app as the interpreter folder,
    // /opt/app2/forms does not contain /opt/app/ and stays in the list.
    const wxString own = interpreterFolder.EndsWith("/") ? interpreterFolder : interpreterFolder + "/";
    wxArrayString folders;
    // Form paths come first, and the first folder becomes the preselected one in FillDialog. With
    // form paths a, b, master paths b, c and project path a, the result is a, b, c.
    for (const wxArrayString* list : {&paths.fPaths, &paths.mPaths, &paths.pPaths})
        for (const wxString& folder : *list)
            if (!folder.empty() && !folder.Contains(own) && folders.Index(folder) == wxNOT_FOUND)
                folders.Add(folder);
    return folders;
}

}  // namespace

wxString FormResourceTitle() { return ClassicWizardTitle(WIZ_KIND_FORM); }

FormWizard::FormWizard(TraceLog* traceLog, HelpController* helpController, wxConfigBase* configuration,
                       wxWindow* parent, const wxString& rootFolder, const wxString& resourceLibraryFolder)
    : MyWizard(traceLog, helpController, configuration, parent, rootFolder, resourceLibraryFolder) {
    MethodTrace methodTrace(trace, 512, "FormWizard::FormWizard()");
    SetUpKind(WIZ_KIND_FORM, "wizFRM");
    newMasterTemplateName = "newFormFile.frm";
    newDataTemplateName = "newFormFile.edt";
    masterDefaultFolder =
        LibraryFolderOutside({&resourcePaths.fPaths, &resourcePaths.mPaths, &resourcePaths.pPaths}, "formlib");
    lastMasterFolder.clear();
    dataDefaultFolder.clear();
    lastDataFolder.clear();
    // Each piece is a description and a pattern divided by a bar. All but the last piece also end
    // with a bar, so the joined string is one valid filter list, and filter index 0 below means
    // the FRM files.
    masterWildcard = wxString(_("FRM Files (*.frm)|*.frm|")) + _("PS Files (*.ps)|*.ps|") +
                     _("PRN Files (*.prn)|*.prn|") + _("All Files (*.*)|*.*");
    masterDialogMessage = _("Choose a New FRM Form File to load:");
    masterFilterIndex = dataFilterIndex = 0;
    // CreateDialogControls works on the dialog member, so the dialog has to be opened before it
    // runs.
    OpenWizardDialog();
    CreateDialogControls();
}

// The stub is written only when some template lacks a companion, so its absence is normal and is
// tested before the removal.
FormWizard::~FormWizard() {
    MethodTrace methodTrace(trace, 512, "FormWizard::~FormWizard()");
    const wxString stub = scratchFolder + kFormCompanionStub;
    if (wxFileName::FileExists(stub)) wxRemoveFile(stub);
    CloseWizardDialog();
}

void FormWizard::CreateDialogControls() {
    WizDialogBox* d = dialog;
    const ClassicDialogMeasures m = MeasureClassicDialog(d, GetLayoutSizes(GetWizardGlobals().languageCode));

    auto* top = new wxBoxSizer(wxVERTICAL);
    ClassicFileGroup form = ClassicMasterFileGroup(d, _("Form File (FRM)"));
    // This dialog has a single file group. The data combo is handed over as its hidden combo,
    // because FinishForm still reads the companion's name from it.
    form.templatesId = ID_DATA_TEMPLATES;
    form.hiddenCombo = &d->dataCombo;
    AddClassicFileGroup(d, top, form, 12, screenWidth);

    auto* destination = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), wxEmptyString), wxVERTICAL);
    wxWindow* destinationWindow = destination->GetStaticBox();
    d->selectFolderCheck =
        new wxCheckBox(destinationWindow, ID_SELECT_FOLDER, _("Select/Create Folder and Project"));
    destination->Add(d->selectFolderCheck, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    d->saveAsLabel = new wxStaticText(destinationWindow, NextWizardControlId(), _("Save Form File As:"));
    // This field and the location choice below are hidden and never added to the row. They only
    // hold the companion's name and folder, which SelectFormFile writes, so they must exist
    // although nobody sees them.
    d->newDataNameText = new wxTextCtrl(destinationWindow, NextWizardControlId());
    d->newDataNameText->Hide();
    d->locationChoice = new wxChoice(destinationWindow, NextWizardControlId());
    d->locationChoice->Hide();
    // A quarter of the base width: 800 gives 200 pixels. The folder list takes the rest of the row
    // through its proportion of 1.
    d->newMasterNameText = new wxTextCtrl(destinationWindow, ID_NEW_MASTER_NAME, wxEmptyString, wxDefaultPosition,
                                          wxSize(m.baseWidth * 25 / 100, -1));
    d->locationLabel = new wxStaticText(destinationWindow, NextWizardControlId(), _("Location:"));
    d->folderListChoice = new wxChoice(destinationWindow, ID_FOLDER_LIST);
    row->Add(d->saveAsLabel, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(d->newMasterNameText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 1);
    row->Add(d->locationLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 25);
    row->Add(d->folderListChoice, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 1);
    destination->Add(row, 0, wxEXPAND | wxALL, 10);
    top->Add(destination, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* options = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), _("Form File (FRM) Options")),
                                         wxVERTICAL);
    wxWindow* optionsWindow = options->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 8, 1);
    // Only the second column grows, so the choices widen with the box while the labels keep their
    // own width.
    grid->AddGrowableCol(1);
    d->unitsLabel = new wxStaticText(optionsWindow, NextWizardControlId(), _("Graphical Units:"));
    d->unitsChoice = new wxChoice(optionsWindow, ID_UNITS_CHOICE);
    d->orientationLabel = new wxStaticText(optionsWindow, NextWizardControlId(), _("Orientation:"));
    d->orientationChoice = new wxChoice(optionsWindow, ID_ORIENTATION_CHOICE);
    grid->Add(d->unitsLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(d->unitsChoice, 1, wxEXPAND);
    grid->Add(d->orientationLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(d->orientationChoice, 1, wxEXPAND);
    options->Add(grid, 0, wxEXPAND | wxALL, 15);
    auto* optionsRow = new wxBoxSizer(wxHORIZONTAL);
    optionsRow->Add(options, m.optionsPercent, wxEXPAND);
    // The spacer takes the remaining share of the width: with an optionsPercent of 60 the box and
    // the empty space are divided 60 to 40.
    optionsRow->AddStretchSpacer(100 - m.optionsPercent);
    top->Add(optionsRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, screenHeight < 768 ? 5 : 7);

    AddClassicBottomButtons(d, top, m.minButton);
    FitClassicDialogToContent(d, top, m.baseWidth, {_("Form File (FRM)")}, 60, 54, 300);
}

// ShowTemplates runs first because it sets the template state and the default names; the check at
// the end needs the lists and choices already filled.
void FormWizard::FillDialog() {
    WizDialogBox* d = dialog;
    ShowTemplates();
    d->selectFolderCheck->SetValue(false);
    // SetValue on a check box raises no event, so the flag is reset by hand. FinishForm looks at
    // this flag, not at the box, to choose between a plain copy and a project.
    d->selectFolder = false;
    d->newMasterNameText->Enable();
    d->folderListChoice->Clear();
    for (const wxString& folder : FormLocations(resourcePaths, interpreterFolder)) d->folderListChoice->Append(folder);
    d->folderListChoice->Enable();
    d->locationLabel->Enable();
    // Selecting entry 0 of an empty choice is an error in wxWidgets, hence the test; no folder may
    // have passed the filter.
    if (!d->folderListChoice->IsEmpty()) d->folderListChoice->SetSelection(0);
    d->locationChoice->Clear();
    // Without any folder the selection is an empty string. It is appended all the same, so entry 0
    // exists and the next line is valid.
    d->locationChoice->Append(d->folderListChoice->GetStringSelection());
    d->locationChoice->SetSelection(0);
    d->unitsChoice->Clear();
    // The list is kept in the dialog and shown in the same order, so an index in the choice is
    // also an index in unitEntries.
    d->unitEntries = GraphicUnitEntries();
    for (const wxString& entry : d->unitEntries) d->unitsChoice->Append(entry);
    FillClassicOrientationChoice(d->orientationChoice);
    wxCommandEvent first(wxEVT_COMMAND_COMBOBOX_SELECTED);
    // Both remembered names are emptied before the check, so that none from an earlier filling is
    // left. The new event carries index 0 by default, the first entry.
    d->lastMasterName.clear();
    d->lastDataName.clear();
    d->CheckMasterFileChoice(first);
}

// The state is read after RecordMode has run, so the order of the two lines matters. Without a
// dialog the mode is still recorded and no control is touched.
void FormWizard::UpdateControls(int mode) {
    RecordMode(mode);
    if (dialog) dialog->EnableFormControlGroups(state);
}

void FormWizard::ShowTemplates() {
    WizDialogBox* d = dialog;
    d->DeleteCreatedFiles("", "");
    UpdateControls(WIZ_STATE_TEMPLATES);
    // Templates without a companion share one stub in the scratch folder.
    const wxString stubPath = scratchFolder + kFormCompanionStub;
    FillClassicTemplateLists(d, FindClassicTemplates(templateFolder, "*.frm", "edt", [&](ClassicTemplatePair& pair) {
                                 pair.partnerName = kFormCompanionStub;
                                 pair.partnerPath = stubPath;
                                 // The pair's name and path are set before this test. If three
                                 // templates lack a companion, the first writes the stub and the
                                 // other two return here, already pointing to it.
                                 if (wxFileName::FileExists(stubPath)) return;
                                 wxString stub =
                                     MakeCompanionStubText(kFormCompanionStub, {FormResourceTitle(), FormatCreationDate()});
                                 WriteFileContents(stubPath, stub);
                             }));
    // ChangeValue sets the text without a text event, so no handler takes these defaults for
    // typing by the user.
    d->newMasterNameText->ChangeValue("newform.frm");
    d->newDataNameText->ChangeValue("newform.edt");
}

// The position of a form in its list means nothing to the unit and orientation choices, so only
// its sign is passed on: 7 becomes 0, and any negative index becomes -1.
void FormWizard::OnMasterFileChosen(wxCommandEvent& event) {
    wxCommandEvent choose = ClassicInternalEvent(wxEVT_COMMAND_CHOICE_SELECTED);
    choose.SetInt(event.GetInt() < 0 ? -1 : 0);
    dialog->SelectDefaultEntryFirstChoice(choose);
    dialog->SelectDefaultEntrySecondChoice(choose);
}

void FormWizard::ClearScannedSettings() {
    masterSettings.units.clear();
    masterSettings.orientation.clear();
    masterSettings.fileName.clear();
}

// The old settings are cleared before the scan, and the file name is stored only at the end. After
// a failed scan all three are empty, and nothing of the previous form remains.
bool FormWizard::ScanMasterFile(const wxString& path) {
    ClearScannedSettings();
    wxArrayString signatures, found;
    for (const char* s : {"SETUNIT:1", "PORT:0", "LAND:0", "IPORT:0", "ILAND:0"}) signatures.Add(s);
    if (!ScanFileForCommands(path, signatures, found)) return false;
    // An item "SETUNIT CM" gives the keyword SETUNIT and the unit CM; "PORT" has no blank, so
    // BeforeFirst returns it whole. If a form has several such commands, the last one found wins.
    for (const wxString& item : found) {
        const wxString keyword = item.BeforeFirst(' ');
        if (keyword == "SETUNIT")
            masterSettings.units = item.AfterLast(' ');
        else if (keyword == "PORT" || keyword == "LAND" || keyword == "IPORT" || keyword == "ILAND")
            masterSettings.orientation = keyword;
    }
    masterSettings.fileName = path;
    return true;
}

// The form becomes the current one only after it has been read and its header found. On either
// failure the user gets a message and the name fields keep their former content.
bool FormWizard::CheckMasterFile(const wxString& path) {
    wxString text;
    if (!ReadFileContents(path, text)) {
        ShowWizardError(_("Unable to read file: ") + path, _("Form File Read Error"));
        return false;
    }
    if (!BeginsWithPostScriptHeader(text)) {
        wxString message;
        // The header mark is passed as an argument because its percent sign would be read as a
        // format directive inside the text.
        psprintf(message, _("Form File '%1$s' \nDoes not start with: %2$s"), path, "%!");
        ShowWizardError(message, _("Form File Format Error"));
        return false;
    }
    SelectFormFile(path);
    return true;
}

// Only the text is produced here; writing it is left to the caller. SelectFormFile fills in the
// names and prepares the companion, then the unit and orientation are taken from what the choices
// show at this moment. The result is true in every case.
bool FormWizard::MakeNewMasterFile(const wxString& /*unused*/, wxString& text) {
    SelectFormFile(scratchFolder + newMasterTemplateName);
    MasterFileSettings chosen;
    ReadUnitAndOrientation(chosen);
    text = MakeBlankFormText(chosen.units, chosen.orientation, {FormResourceTitle(), FormatCreationDate()});
    return true;
}

}  // namespace zorpwiz
