/*
 * Builds and fills the single dialog of the database-mode wizard and answers a change of file in
 * it. The constructor sets the folders, filters and messages, then opens the dialog and creates
 * its controls; FillDialog has to run after that, because it writes straight into those controls.
 * UpdateControls turns a mode into the state fields and the enabled control groups, and
 * ShowTemplates calls it before it lists the templates. The two handlers at the end pass a choice
 * of file on to the dialog's own methods for the option controls. All of them work through the
 * dialog pointer.
 */
#include "DBMWizard.h"

#include "AskFieldDialogs.h"
#include "ClassicDialogParts.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizGlobals.h"
#include "WizUnits.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace zorpwiz {

// The dot is looked for in the last path part only, so a dot in a folder name does not count:
// "dir.v2/job" with "dbf" gives "dir.v2/job.dbf", not "dir.dbf". With several dots in the name
// only the last part goes: "a.b.dbm" becomes "a.b.dbf". The extension is passed without its dot.
wxString ReplaceExtension(const wxString& path, const wxString& extension) {
    const wxString name = path.AfterLast('/');
    if (!name.Contains(".")) return path + "." + extension;
    return path.BeforeLast('.') + "." + extension;
}

DBMWizard::DBMWizard(TraceLog* traceLog, HelpController* helpController, wxConfigBase* configuration,
                     wxWindow* parent, const wxString& rootFolder, const wxString& resourceLibraryFolder)
    : MyWizard(traceLog, helpController, configuration, parent, rootFolder, resourceLibraryFolder) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::DBMWizard()");
    SetUpKind(WIZ_KIND_DBM, "wizDBM");
    newDataTemplateName = "newTemplate.dbf";
    newMasterTemplateName = "newTemplate.dbm";
    masterDefaultFolder =
        LibraryFolderOutside({&resourcePaths.fPaths, &resourcePaths.mPaths, &resourcePaths.pPaths}, "formlib");
    lastMasterFolder.clear();
    dataDefaultFolder = "/";
    lastDataFolder.clear();
    // Pairs of label and pattern, split by "|". The filter indexes below count these pairs from 0,
    // so index 0 means *.dbf here and *.dbm for the master; a new pair put in front would change
    // the default.
    dataWildcard = wxString(_("DBF Files (*.dbf)|*.dbf|")) + _("DAT Files (*.dat)|*.dat|") + _("All Files (*.*)|*.*");
    dataDialogMessage = _("Choose a New Data File to load:");
    masterFilterIndex = dataFilterIndex = 0;
    masterWildcard = _("DBM Files (*.dbm)|*.dbm");
    masterDialogMessage = _("Choose a New DBM Master File to load:");
    // The order matters: CreateDialogControls makes every control a child of the dialog, so the
    // dialog must be open first.
    OpenWizardDialog();
    CreateDialogControls();
}

DBMWizard::~DBMWizard() {
    MethodTrace methodTrace(trace, 512, "DBMWizard::~DBMWizard()");
    CloseWizardDialog();
}

// Stacks the dialog from top to bottom: data file group, master file group, the save-as names, the
// two option boxes side by side, and the buttons. The pointers are stored in the dialog object,
// since FillDialog, the event handlers and the methods that read the settings reach the controls
// through it.
void DBMWizard::CreateDialogControls() {
    WizDialogBox* d = dialog;
    const ClassicDialogMeasures m = MeasureClassicDialog(d, GetLayoutSizes(GetWizardGlobals().languageCode));

    auto* top = new wxBoxSizer(wxVERTICAL);
    AddClassicFileGroup(d, top, ClassicDataFileGroup(d, _("Data File (DBF)")), 11, screenWidth);
    AddClassicFileGroup(d, top, ClassicMasterFileGroup(d, _("Master File (DBM)")), 11, screenWidth);

    AddClassicSaveAsGroup(d, top, _("Save Master File As:"), m.baseWidth * 30 / 100);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    auto* dataBox = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), _("Data File (DBF) Options")),
                                         wxVERTICAL);
    auto* masterBox = new wxStaticBoxSizer(
        new wxStaticBox(d, NextWizardControlId(), _("Master File (DBM) Options")), wxVERTICAL);
    // The option controls get the static box as their parent, not the dialog, as wxWidgets advises
    // for controls inside a wxStaticBoxSizer.
    wxWindow* dataWindow = dataBox->GetStaticBox();
    wxWindow* masterWindow = masterBox->GetStaticBox();
    auto* masterGrid = new wxFlexGridSizer(2, 8, 1);
    masterGrid->AddGrowableCol(1);
    d->unitsLabel = new wxStaticText(masterWindow, NextWizardControlId(), _("Graphical Units:"));
    // Read-only: the user sees the units but cannot type them. GetMasterSettingsFromDialog still
    // reads its text as the chosen unit.
    d->unitsText = new wxTextCtrl(masterWindow, ID_UNITS_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
    d->orientationLabel = new wxStaticText(masterWindow, NextWizardControlId(), _("Orientation:"));
    d->orientationChoice = new wxChoice(masterWindow, ID_ORIENTATION_CHOICE);
    d->formFileLabel = new wxStaticText(masterWindow, NextWizardControlId(), _("Form File:"));
    d->formFileText = new wxTextCtrl(masterWindow, NextWizardControlId(), wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY);
    d->formBrowseButton = NewClassicBrowseButton(d, masterWindow, m.minButton);
    auto* formRow = new wxBoxSizer(wxHORIZONTAL);
    formRow->Add(d->formFileText, 1, wxALIGN_CENTER_VERTICAL);
    formRow->Add(d->formBrowseButton, 0, wxALIGN_CENTER_VERTICAL);
    masterGrid->Add(d->unitsLabel, 0, wxALIGN_CENTER_VERTICAL);
    masterGrid->Add(d->unitsText, 1, wxEXPAND);
    masterGrid->Add(d->orientationLabel, 0, wxALIGN_CENTER_VERTICAL);
    masterGrid->Add(d->orientationChoice, 1, wxEXPAND);
    masterGrid->Add(d->formFileLabel, 0, wxALIGN_CENTER_VERTICAL);
    masterGrid->Add(formRow, 1, wxEXPAND);
    masterBox->Add(masterGrid, 0, wxEXPAND | wxALL, 15);

    auto* dataGrid = new wxFlexGridSizer(2, m.charHeight / 2, 1);
    dataGrid->AddGrowableCol(1);
    AddClassicNumberRow(d, dataWindow, dataGrid, _("Data Records:"), d->recordsLabel, ID_RECORDS_TEXT, 0, 55,
                        d->recordsText, ID_RECORDS_SPIN, d->recordsSpin);
    AddClassicNumberRow(d, dataWindow, dataGrid, _("Data Fields:"), d->fieldsLabel, NextWizardControlId(),
                        wxTE_READONLY, 55, d->fieldsText, ID_FIELDS_SPIN, d->fieldsSpin);
    AddClassicNumberRow(d, dataWindow, dataGrid, _("Record Buffer Size:"), d->bufferSizeLabel, ID_BUFFER_TEXT, 0,
                        75, d->bufferSizeText, ID_BUFFER_SPIN, d->bufferSizeSpin);
    d->delimiterLabel = new wxStaticText(dataWindow, NextWizardControlId(), _("Field Delimiter:"));
    // Four and a half average characters wide, in whole numbers: a charWidth of 7 gives 7 * 45 /
    // 10 = 31 pixels. Multiplying first keeps the half that an integer 45 / 10 would drop.
    d->delimiterText = new wxTextCtrl(dataWindow, ID_DELIMITER_TEXT, wxEmptyString, wxDefaultPosition,
                                      wxSize(m.charWidth * 45 / 10, -1));
    dataGrid->Add(d->delimiterLabel, 0, wxALIGN_CENTER_VERTICAL);
    dataGrid->Add(d->delimiterText);
    // The control pointers are taken by reference, so each call sets the dialog's own members as
    // well as adding the row.
    const auto choiceRow = [&](const wxString& label, wxStaticText*& labelCtrl, int id, wxChoice*& choice) {
        labelCtrl = new wxStaticText(dataWindow, NextWizardControlId(), label);
        choice = new wxChoice(dataWindow, id);
        dataGrid->Add(labelCtrl, 0, wxALIGN_CENTER_VERTICAL);
        dataGrid->Add(choice, 1, wxEXPAND);
    };
    choiceRow(_("Duplex Mode:"), d->duplexLabel, ID_DUPLEX_CHOICE, d->duplexChoice);
    choiceRow("BSTRIP_off:", d->blankStripLabel, NextWizardControlId(), d->blankStripChoice);
    choiceRow("QSTRIP_on:", d->quoteStripLabel, NextWizardControlId(), d->quoteStripChoice);
    dataBox->Add(dataGrid, 0, wxEXPAND | wxALL, 15);
    // The two proportions add up to 100, so optionsPercent is the data box's share of the width;
    // 60 would leave 40 for the master box.
    options->Add(dataBox, m.optionsPercent, wxEXPAND | wxRIGHT, 7);
    options->Add(masterBox, 100 - m.optionsPercent, wxEXPAND);
    top->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    AddClassicBottomButtons(d, top, m.minButton);
    FitClassicDialogToContent(d, top, m.baseWidth, {_("Data File (DBF)"), _("Master File (DBM)")}, 58, 56, 500);
}

// Puts the start values into the controls. The templates are listed first, because the closing
// CheckMasterFileChoice works on the master that is then selected.
void DBMWizard::FillDialog() {
    WizDialogBox* d = dialog;
    ShowTemplates();
    d->newDataNameText->Enable();
    d->newDataNameText->SetValue("newjob.dbf");
    d->newMasterNameText->Enable();
    d->newMasterNameText->SetValue("newjob.dbm");
    // SetValidator stores a clone, but the clone still points at delimiterValue, so that string
    // must live as long as the control does.
    d->delimiterValidator = std::make_unique<wxTextValidator>(wxFILTER_ASCII, &d->delimiterValue);
    d->delimiterText->SetValidator(*d->delimiterValidator);
    FillClassicDuplexChoice(d->duplexChoice);
    for (wxChoice* choice : {d->blankStripChoice, d->quoteStripChoice}) {
        choice->Clear();
        // GetDataSettingsFromDialog compares the selection with the same translated "Enable", so
        // the two texts must stay equal.
        choice->Append(_("Enable"));
        choice->Append(_("Disable"));
    }
    d->unitEntries = GraphicUnitEntries();
    FillClassicOrientationChoice(d->orientationChoice);
    wxCommandEvent first(wxEVT_COMMAND_COMBOBOX_SELECTED);
    d->lastMasterName.clear();
    d->lastDataName.clear();
    // Called with a made-up selection event, so the first entry goes through the same handler as a
    // choice by the user.
    d->CheckMasterFileChoice(first);
    d->selectFolder = false;
}

// m_mode works out the previous, current and combined modes; the three inherited fields are copies
// of it and are set together here. The dialog may be null, and then only the state changes.
void DBMWizard::UpdateControls(int mode) {
    m_mode.Set(mode);
    previousState = m_mode.previous;
    state = m_mode.current;
    stateTransition = m_mode.modeUnion;
    if (dialog) dialog->EnableControlGroups(state);
}

void DBMWizard::ShowTemplates() {
    UpdateControls(WIZ_STATE_TEMPLATES);
    dialog->DeleteCreatedFiles("", "");
    FillClassicTemplateLists(dialog, FindClassicTemplates(templateFolder, "*.dbm", "dbf", [](ClassicTemplatePair& pair) {
                                 pair.partnerName = NoFileEntry();
                             }));
}

void DBMWizard::OnDataFileChosen(wxCommandEvent& event) {
    WizDialogBox* d = dialog;
    // The three number handlers take a spin event, so the choice event is turned into one and they
    // can be used for a new file as well as for the arrows.
    wxSpinEvent spin = ClassicChoiceSpinEvent(event);
    d->OnNumDataRecsSpin(spin);
    d->OnNumDataFieldsSpin(spin);
    d->OnBufSizeSpin(spin);
    d->OnDelimiterTXT(event);
    d->SelectDuplexEntry(event);
    d->SelectBlankStripEntry(event);
    d->SelectQuoteStripEntry(event);
}

void DBMWizard::OnMasterFileChosen(wxCommandEvent& event) {
    dialog->UpdateUnitsText(event);
    dialog->SelectDefaultEntrySecondChoice(event);
}

}  // namespace zorpwiz
