/*
 * Builds and fills the dialog that pairs a line mode data file with a job descriptor ticket. The
 * constructor sets default names, folders and file filters, then opens the dialog and creates its
 * controls; FillDialog lists the templates, fills the choices and starts a first check of the data
 * file. When a file is chosen, the two handlers at the end pass the event on to the dialog's own
 * methods, which bring the option controls in line. Which controls are enabled depends on the
 * state that UpdateControls records.
 */
#include "LMWizard.h"

#include "ClassicDialogParts.h"
#include "DBMWizard.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizGlobals.h"
#include "WizUnits.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace zorpwiz {

LMWizard::LMWizard(TraceLog* traceLog, HelpController* helpController, wxConfigBase* configuration,
                   wxWindow* parent, const wxString& rootFolder, const wxString& resourceLibraryFolder)
    : MyWizard(traceLog, helpController, configuration, parent, rootFolder, resourceLibraryFolder) {
    MethodTrace methodTrace(trace, 512, "LMWizard::LMWizard()");
    SetUpKind(WIZ_KIND_LINE_MODE, "wizLM");
    newDataTemplateName = "newTemplate.lm";
    newMasterTemplateName = "newTemplate.jdt";
    // Only the ticket paths are searched for a default folder; the data files start at the root
    // folder instead.
    masterDefaultFolder = LibraryFolderOutside({&resourcePaths.jPaths}, "jdtlib");
    lastMasterFolder.clear();
    dataDefaultFolder = "/";
    lastDataFolder.clear();
    dataWildcard = wxString(_("LM Files (*.lm)|*.lm|")) + _("DAT Files (*.dat)|*.dat|") + _("All Files (*.*)|*.*");
    dataDialogMessage = _("Choose a New Data File to load:");
    // Index 0 is the first filter of each list: the LM files for data and the single JDT filter
    // for tickets.
    masterFilterIndex = dataFilterIndex = 0;
    masterWildcard = _("JDT Files (*.jdt)|*.jdt");
    masterDialogMessage = _("Choose a New JDT File to load:");
    // The controls are created as children of the dialog and its boxes, so the dialog must be open
    // by then.
    OpenWizardDialog();
    CreateDialogControls();
}

// Only the dialog has to be closed here, since this class writes no companion stub of its own.
LMWizard::~LMWizard() {
    MethodTrace methodTrace(trace, 512, "LMWizard::~LMWizard()");
    CloseWizardDialog();
}

// Two file groups and the save names lie above two option boxes side by side, data on the left and
// ticket on the right. The pointers to the controls are stored in the dialog, whose handlers and
// enabling methods work with them later.
void LMWizard::CreateDialogControls() {
    WizDialogBox* d = dialog;
    const WizardGlobals& globals = GetWizardGlobals();
    const ClassicDialogMeasures m = MeasureClassicDialog(d, GetLayoutSizes(globals.languageCode));

    auto* top = new wxBoxSizer(wxVERTICAL);
    AddClassicFileGroup(d, top, ClassicDataFileGroup(d, _("Data File (LM)")), 11, screenWidth);
    AddClassicFileGroup(d, top, ClassicMasterFileGroup(d, _("Job Descriptor Ticket (JDT)")), 11, screenWidth);

    AddClassicSaveAsGroup(d, top, _("Save JDT File As:"), m.baseWidth * 30 / 100);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    auto* dataBox =
        new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), _("Data File (LM) Options")), wxVERTICAL);
    auto* ticketBox = new wxStaticBoxSizer(
        new wxStaticBox(d, NextWizardControlId(), _("Job Descriptor Ticket (JDT) Options")), wxVERTICAL);
    // The option controls are children of their static box and not of the dialog, so disabling or
    // hiding a box would reach them as well.
    wxWindow* dataWindow = dataBox->GetStaticBox();
    wxWindow* ticketWindow = ticketBox->GetStaticBox();

    auto* ticketGrid = new wxFlexGridSizer(2, 8, 1);
    ticketGrid->AddGrowableCol(1);
    d->unitsLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Graphical Units:"));
    // The unit is shown but cannot be typed: OnMasterFileChosen has it updated for the chosen
    // ticket.
    d->unitsText = new wxTextCtrl(ticketWindow, ID_UNITS_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
    d->orientationLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Orientation:"));
    d->orientationChoice = new wxChoice(ticketWindow, ID_ORIENTATION_CHOICE);
    d->duplexLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Duplex Mode:"));
    d->duplexChoice = new wxChoice(ticketWindow, ID_DUPLEX_CHOICE);
    // The casts give all three pairs the same type. A text control and a choice would otherwise
    // make different pair types, and the braced list could not be deduced.
    for (const auto& pair : {std::make_pair(d->unitsLabel, static_cast<wxWindow*>(d->unitsText)),
                             std::make_pair(d->orientationLabel, static_cast<wxWindow*>(d->orientationChoice)),
                             std::make_pair(d->duplexLabel, static_cast<wxWindow*>(d->duplexChoice))}) {
        ticketGrid->Add(pair.first, 0, wxALIGN_CENTER_VERTICAL);
        ticketGrid->Add(pair.second, 1, wxEXPAND);
    }
    ticketBox->Add(ticketGrid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 15);
    d->useRPECheck = new wxCheckBox(ticketWindow, ID_USE_RPE, _("Use RPE"));
    d->useGridCheck = new wxCheckBox(ticketWindow, ID_USE_GRID, _("Use SETGRID"));
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    checks->Add(d->useGridCheck, 0, wxALIGN_CENTER_VERTICAL);
    checks->Add(d->useRPECheck, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 15);
    ticketBox->Add(checks, 0, wxLEFT | wxRIGHT | wxTOP, 15);
    // The gap between rows follows the font: a character height of 16 gives 8 pixels.
    auto* gridRows = new wxFlexGridSizer(2, m.charHeight / 2, 1);
    AddClassicNumberRow(d, ticketWindow, gridRows, _("Characters per Line:"), d->jdtCharsLabel, ID_JDT_CHARS_TEXT,
                        0, 55, d->jdtCharsText, ID_JDT_CHARS_SPIN, d->jdtCharsSpin);
    AddClassicNumberRow(d, ticketWindow, gridRows, _("Lines per Page:"), d->jdtLinesLabel, ID_JDT_LINES_TEXT, 0, 55,
                        d->jdtLinesText, ID_JDT_LINES_SPIN, d->jdtLinesSpin);
    // The border indents the number rows under the check boxes, by at least 34 pixels. A character
    // width of 8 gives 31, so 34 is used; a width of 12 gives 39.
    ticketBox->Add(gridRows, 0, wxLEFT | wxRIGHT | wxTOP, std::max(34, 2 * globals.systemCharWidth + 15));
    auto* formRow = new wxBoxSizer(wxHORIZONTAL);
    d->formFileLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Form File:"));
    // This field is read-only too, so the user cannot type a form name into it.
    d->formFileText = new wxTextCtrl(ticketWindow, NextWizardControlId(), wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY);
    d->formBrowseButton = NewClassicBrowseButton(d, ticketWindow, m.minButton);
    formRow->Add(d->formFileLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 1);
    formRow->Add(d->formFileText, 1, wxALIGN_CENTER_VERTICAL);
    formRow->Add(d->formBrowseButton, 0, wxALIGN_CENTER_VERTICAL);
    ticketBox->Add(formRow, 0, wxEXPAND | wxALL, 15);

    auto* dataGrid = new wxFlexGridSizer(2, m.charHeight / 2, 1);
    AddClassicNumberRow(d, dataWindow, dataGrid, _("Characters per Line:"), d->dataCharsLabel, ID_DATA_CHARS_TEXT,
                        0, 55, d->dataCharsText, ID_DATA_CHARS_SPIN, d->dataCharsSpin);
    AddClassicNumberRow(d, dataWindow, dataGrid, _("Lines per Page:"), d->dataLinesLabel, ID_DATA_LINES_TEXT, 0, 55,
                        d->dataLinesText, ID_DATA_LINES_SPIN, d->dataLinesSpin);
    AddClassicNumberRow(d, dataWindow, dataGrid, _("Record Buffer Size:"), d->bufferSizeLabel, ID_BUFFER_TEXT, 0,
                        75, d->bufferSizeText, ID_BUFFER_SPIN, d->bufferSizeSpin);
    AddClassicNumberRow(d, dataWindow, dataGrid, _("Number of Pages:"), d->pagesLabel, ID_PAGES_TEXT, 0, 55,
                        d->pagesText, ID_PAGES_SPIN, d->pagesSpin);
    dataBox->Add(dataGrid, 0, wxEXPAND | wxALL, 15);
    // The two boxes share the width by percent: an optionsPercent of 40 leaves 60 for the ticket.
    // The border of 7 on the right is the gap between them.
    options->Add(dataBox, m.optionsPercent, wxEXPAND | wxRIGHT, 7);
    options->Add(ticketBox, 100 - m.optionsPercent, wxEXPAND);
    top->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, screenHeight < 768 ? 5 : 7);

    AddClassicBottomButtons(d, top, m.minButton);
    FitClassicDialogToContent(d, top, m.baseWidth, {_("Data File (LM)"), _("Job Descriptor Ticket (JDT)")}, 75, 68,
                              500);
}

// The templates must be listed before the first check at the end, which starts from the data file.
// The names set here are only suggestions that the user can overwrite.
void LMWizard::FillDialog() {
    WizDialogBox* d = dialog;
    ShowTemplates();
    d->newDataNameText->Enable();
    // SetValue raises a text event, unlike ChangeValue, so a handler bound to the name field runs
    // for this default as well.
    d->newDataNameText->SetValue("newjob.lm");
    d->newMasterNameText->Enable();
    d->newMasterNameText->SetValue("newjob.jdt");
    // The entries are only kept in the dialog, as the unit here is a text field and there is no
    // choice to fill.
    d->unitEntries = GraphicUnitEntries();
    FillClassicOrientationChoice(d->orientationChoice);
    FillClassicDuplexChoice(d->duplexChoice);
    wxCommandEvent first(wxEVT_COMMAND_COMBOBOX_SELECTED);
    // Index 0 stands for the first entry of the list; a negative index would mean that nothing is
    // chosen.
    first.SetInt(0);
    d->lastMasterName.clear();
    d->lastDataName.clear();
    d->CheckDataFileChoice(first);
}

// RecordMode comes first because the control groups are switched by the state as it is after that
// call. The test lets the method run without a dialog.
void LMWizard::UpdateControls(int mode) {
    RecordMode(mode);
    if (dialog) dialog->EnableLMControlGroups(state);
}

void LMWizard::ShowTemplates() {
    dialog->DeleteCreatedFiles("", "");
    UpdateControls(WIZ_STATE_TEMPLATES);
    // A ticket without an LM file of its own gets the entry for no file as its partner. Only the
    // name is set, and nothing is written to disk.
    FillClassicTemplateLists(dialog, FindClassicTemplates(templateFolder, "*.jdt", "lm", [](ClassicTemplatePair& pair) {
                                 pair.partnerName = NoFileEntry();
                             }));
}

void LMWizard::OnDataFileChosen(wxCommandEvent& event) {
    WizDialogBox* d = dialog;
    // The four handlers below expect a spin event, so the choice event is converted once and the
    // same object serves them all, one for each number of the data options.
    wxSpinEvent spin = ClassicChoiceSpinEvent(event);
    d->OnDCharsPLineSpin(spin);
    d->OnDLinesPPageSpin(spin);
    d->OnBufSizeSpin(spin);
    d->OnNumOfPagesSpin(spin);
}

// The unit, orientation and duplex methods take the choice event as it came, while the characters
// and lines of the ticket need the converted spin event.
void LMWizard::OnMasterFileChosen(wxCommandEvent& event) {
    WizDialogBox* d = dialog;
    d->UpdateUnitsText(event);
    d->SelectDefaultEntrySecondChoice(event);
    d->SelectDuplexEntry(event);
    wxSpinEvent spin = ClassicChoiceSpinEvent(event);
    d->OnJCharsPLineSpin(spin);
    d->OnJLinesPPageSpin(spin);
}

}  // namespace zorpwiz
