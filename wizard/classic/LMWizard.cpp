#include "LMWizard.h"

#include "ClassicDialogParts.h"
#include "ClassicLayout.h"
#include "DBMWizard.h"
#include "ui/HelpController.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizGlobals.h"
#include "WizUnits.h"
#include "WizWidgets.h"
#include "Wizard.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace zorpwiz {

namespace {

wxString LmTitle() { return wxString::Format(_("%s Line Mode"), ClassicProductTitle()); }

}  // namespace

LMWizard::LMWizard(TraceLog* traceLog, HelpController* helpController, wxConfigBase* configuration,
                   wxWindow* parent, const wxString& rootFolder, const wxString& resourceLibraryFolder)
    : MyWizard(traceLog, helpController, configuration, parent, rootFolder, resourceLibraryFolder) {
    MethodTrace methodTrace(trace, 512, "LMWizard::LMWizard()");
    kind = WIZ_KIND_LINE_MODE;
    templateFolder = libraryFolder + "wizLM/";
    newDataTemplateName = "newTemplate.lm";
    newMasterTemplateName = "newTemplate.jdt";
    if (!wxFileName::DirExists(templateFolder))
        ShowWizardError(_("Unable to find Wizard Directory: ") + templateFolder, _("Wizard Directory Error"));
    FindPathCommands(kind);
    FindSettingCommands(kind);
    // A ticket library outside the interpreter's own tree, else the root.
    const wxString own = interpreterFolder.EndsWith("/") ? interpreterFolder : interpreterFolder + "/";
    masterDefaultFolder.clear();
    lastMasterFolder.clear();
    for (const wxString& folder : resourcePaths.jPaths)
        if (!folder.empty() && !folder.Contains(own) && folder.Contains("jdtlib")) {
            masterDefaultFolder = folder;
            break;
        }
    if (masterDefaultFolder.empty()) masterDefaultFolder = "/";
    dataDefaultFolder = "/";
    lastDataFolder.clear();
    dataWildcard = wxString(_("LM Files (*.lm)|*.lm|")) + _("DAT Files (*.dat)|*.dat|") + _("All Files (*.*)|*.*");
    dataDialogMessage = _("Choose a New Data File to load:");
    masterFilterIndex = dataFilterIndex = 0;
    masterWildcard = _("JDT Files (*.jdt)|*.jdt");
    masterDialogMessage = _("Choose a New JDT File to load:");
    OpenWizardDialog(LmTitle());
    CreateDialogControls();
}

LMWizard::~LMWizard() {
    MethodTrace methodTrace(trace, 512, "LMWizard::~LMWizard()");
    CloseWizardDialog();
}

void LMWizard::CreateDialogControls() {
    WizDialogBox* d = dialog;
    const int cw = d->GetCharWidth();
    const int ch = d->GetCharHeight();
    const WizardGlobals& globals = GetWizardGlobals();
    const wxArrayInt sizes = GetLayoutSizes(globals.languageCode);
    const int baseWidth = sizes[0];
    const int optionsPercent = sizes[1];
    const bool wide = std::max(cw, globals.systemCharWidth) > 7;
    const int minButton = ClassicMinButtonWidth(wide);

    auto* top = new wxBoxSizer(wxVERTICAL);
    AddClassicFileGroup(d, top, ClassicDataFileGroup(d, _("Data File (LM)")), 11, screenWidth);
    AddClassicFileGroup(d, top, ClassicMasterFileGroup(d, _("Job Descriptor Ticket (JDT)")), 11, screenWidth);

    auto* saveAs = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), wxEmptyString), wxVERTICAL);
    auto* saveGrid = new wxFlexGridSizer(2, 8, 1);
    wxWindow* saveWindow = saveAs->GetStaticBox();
    saveGrid->Add(new wxStaticText(saveWindow, NextWizardControlId(), _("Save Data File As:")), 0,
                  wxALIGN_CENTER_VERTICAL);
    d->newDataNameText = new wxTextCtrl(saveWindow, ID_NEW_DATA_NAME, wxEmptyString, wxDefaultPosition,
                                        wxSize(baseWidth * 30 / 100, -1));
    saveGrid->Add(d->newDataNameText);
    saveGrid->Add(new wxStaticText(saveWindow, NextWizardControlId(), _("Save JDT File As:")), 0,
                  wxALIGN_CENTER_VERTICAL);
    d->newMasterNameText = new wxTextCtrl(saveWindow, ID_NEW_MASTER_NAME, wxEmptyString, wxDefaultPosition,
                                          wxSize(baseWidth * 30 / 100, -1));
    saveGrid->Add(d->newMasterNameText);
    saveAs->Add(saveGrid, 0, wxALL, 10);
    top->Add(saveAs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    auto* dataBox =
        new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), _("Data File (LM) Options")), wxVERTICAL);
    auto* ticketBox = new wxStaticBoxSizer(
        new wxStaticBox(d, NextWizardControlId(), _("Job Descriptor Ticket (JDT) Options")), wxVERTICAL);
    wxWindow* dataWindow = dataBox->GetStaticBox();
    wxWindow* ticketWindow = ticketBox->GetStaticBox();

    // A number row: label, field and its spin button.
    const auto numberRow = [&](wxWindow* parent, wxFlexGridSizer* grid, const wxString& label,
                               wxStaticText*& labelCtrl, int textId, int widthTenths, wxTextCtrl*& text, int spinId,
                               wxSpinButton*& spin) {
        labelCtrl = new wxStaticText(parent, NextWizardControlId(), label);
        text = new wxTextCtrl(parent, textId, wxEmptyString, wxDefaultPosition, wxSize(cw * widthTenths / 10, -1));
        // The toolkit's own size: a smaller spin button squeezes its arrows.
        spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_WRAP);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(labelCtrl, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row);
    };

    auto* ticketGrid = new wxFlexGridSizer(2, 8, 1);
    ticketGrid->AddGrowableCol(1);
    d->unitsLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Graphical Units:"));
    d->unitsText = new wxTextCtrl(ticketWindow, ID_UNITS_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
    d->orientationLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Orientation:"));
    d->orientationChoice = new wxChoice(ticketWindow, ID_ORIENTATION_CHOICE);
    d->duplexLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Duplex Mode:"));
    d->duplexChoice = new wxChoice(ticketWindow, ID_DUPLEX_CHOICE);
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
    auto* gridRows = new wxFlexGridSizer(2, ch / 2, 1);
    numberRow(ticketWindow, gridRows, _("Characters per Line:"), d->jdtCharsLabel, ID_JDT_CHARS_TEXT, 55,
              d->jdtCharsText, ID_JDT_CHARS_SPIN, d->jdtCharsSpin);
    numberRow(ticketWindow, gridRows, _("Lines per Page:"), d->jdtLinesLabel, ID_JDT_LINES_TEXT, 55,
              d->jdtLinesText, ID_JDT_LINES_SPIN, d->jdtLinesSpin);
    ticketBox->Add(gridRows, 0, wxLEFT | wxRIGHT | wxTOP, std::max(34, 2 * globals.systemCharWidth + 15));
    auto* formRow = new wxBoxSizer(wxHORIZONTAL);
    d->formFileLabel = new wxStaticText(ticketWindow, NextWizardControlId(), _("Form File:"));
    d->formFileText = new wxTextCtrl(ticketWindow, NextWizardControlId(), wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY);
    d->formBrowseButton = new wxButton(ticketWindow, ID_FORM_BROWSE, _("Browse..."));
    d->formBrowseButton->SetMinSize(
        wxSize(std::max(minButton, d->formBrowseButton->GetTextExtent(_("Browse...")).x + 3 * cw), -1));
    formRow->Add(d->formFileLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 1);
    formRow->Add(d->formFileText, 1, wxALIGN_CENTER_VERTICAL);
    formRow->Add(d->formBrowseButton, 0, wxALIGN_CENTER_VERTICAL);
    ticketBox->Add(formRow, 0, wxEXPAND | wxALL, 15);

    auto* dataGrid = new wxFlexGridSizer(2, ch / 2, 1);
    numberRow(dataWindow, dataGrid, _("Characters per Line:"), d->dataCharsLabel, ID_DATA_CHARS_TEXT, 55,
              d->dataCharsText, ID_DATA_CHARS_SPIN, d->dataCharsSpin);
    numberRow(dataWindow, dataGrid, _("Lines per Page:"), d->dataLinesLabel, ID_DATA_LINES_TEXT, 55,
              d->dataLinesText, ID_DATA_LINES_SPIN, d->dataLinesSpin);
    numberRow(dataWindow, dataGrid, _("Record Buffer Size:"), d->bufferSizeLabel, ID_BUFFER_TEXT, 75,
              d->bufferSizeText, ID_BUFFER_SPIN, d->bufferSizeSpin);
    numberRow(dataWindow, dataGrid, _("Number of Pages:"), d->pagesLabel, ID_PAGES_TEXT, 55, d->pagesText,
              ID_PAGES_SPIN, d->pagesSpin);
    dataBox->Add(dataGrid, 0, wxEXPAND | wxALL, 15);
    options->Add(dataBox, optionsPercent, wxEXPAND | wxRIGHT, 7);
    options->Add(ticketBox, 100 - optionsPercent, wxEXPAND);
    top->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, screenHeight < 768 ? 5 : 7);

    AddClassicBottomButtons(d, top, minButton);
    const int contentWidth = ClassicContentWidth(globals.systemCharWidth, cw, 75, 68);
    int widestCaption = 0;
    for (const wxString& caption : {_("Data File (LM)"), _("Job Descriptor Ticket (JDT)")})
        widestCaption = std::max(widestCaption, d->GetTextExtent(caption).x + 4 * cw);
    FitClassicDialog(d, top, ClassicDialogWidth(baseWidth, widestCaption, contentWidth), baseWidth, 500);
}

wxArrayInt LMWizard::GetLayoutSizes(const wxString& languageCode) {
    const WizardGlobals& globals = GetWizardGlobals();
    return LmDialogSizes(languageCode, std::max(globals.wizardCharWidth, globals.systemCharWidth) >= 8);
}

wxString LMWizard::DoMagic() {
    MethodTrace methodTrace(trace, 512, "LMWizard::DoMagic()");
    wxString path;
    return DoDialog(path) ? wxString(WizardKindJdt) + path : wxString();
}

bool LMWizard::DoDialog(wxString& path) {
    MethodTrace methodTrace(trace, 512, "LMWizard::DoDialog()");
    FillDialog();
    if (dialog->ShowModal() != wxID_OK) return false;
    if (trace) trace->Trace(512, "LMWizard::DoDialog() (OK Button action)");
    const bool made = CreateProject(path);
    if (trace) trace->Trace(512, "LMWizard::DoDialog() Return Path '%s'", path);
    return made;
}

void LMWizard::FillDialog() {
    WizDialogBox* d = dialog;
    ShowTemplates();
    d->newDataNameText->Enable();
    d->newDataNameText->SetValue("newjob.lm");
    d->newMasterNameText->Enable();
    d->newMasterNameText->SetValue("newjob.jdt");
    d->unitEntries = GraphicUnitEntries();
    d->orientationChoice->Clear();
    for (const wxString& entry : {_("PORT (portrait)"), _("LAND (landscape)"), _("IPORT (inverse portrait)"),
                                  _("ILAND (inverse landscape)")})
        d->orientationChoice->Append(entry);
    d->duplexChoice->Clear();
    for (const wxString& entry : {_("None"), _("Regular Duplex"), _("Tumble Duplex")}) d->duplexChoice->Append(entry);
    wxCommandEvent first(wxEVT_COMMAND_COMBOBOX_SELECTED);
    first.SetInt(0);
    d->lastMasterName.clear();
    d->lastDataName.clear();
    d->CheckDataFileChoice(first);
}

void LMWizard::OnHelp(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "LMWizard::OnHelp()");
    if (help) help->SearchUsersGuide(_("Line Mode Wizard"));
}

void LMWizard::OnAbout(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "LMWizard::OnAbout()");
    const wxString text = wxString::Format("%s %s\n%s", LmTitle(), wxString(),
                                           wxString::Format(_("Copyright (c) %d %s"), wxDateTime::Now().GetYear(),
                                                            ClassicProductTitle()));
    wxMessageDialog box(dialog, text, wxString::Format(_("About %s Line Mode"), ClassicProductTitle()),
                        wxOK | wxICON_INFORMATION | wxCENTRE);
    box.ShowModal();
}

void LMWizard::UpdateControls(int mode) {
    RecordMode(mode);
    if (dialog) dialog->EnableLMControlGroups(state);
}

void LMWizard::ShowTemplates() {
    dialog->DeleteCreatedFiles("", "");
    UpdateControls(WIZ_STATE_TEMPLATES);
    FillClassicTemplateLists(dialog, FindClassicTemplates(templateFolder, "*.jdt", "lm", [](ClassicTemplatePair& pair) {
                                 pair.partnerName = NoFileEntry();
                             }));
}

void LMWizard::OnDataFileChosen(wxCommandEvent& event) {
    WizDialogBox* d = dialog;
    wxSpinEvent spin(wxEVT_SCROLL_THUMBTRACK);
    spin.SetPosition(event.GetInt() < 0 ? -1 : 0);
    d->OnDCharsPLineSpin(spin);
    d->OnDLinesPPageSpin(spin);
    d->OnBufSizeSpin(spin);
    d->OnNumOfPagesSpin(spin);
}

void LMWizard::OnMasterFileChosen(wxCommandEvent& event) {
    WizDialogBox* d = dialog;
    d->UpdateUnitsText(event);
    d->SelectDefaultEntrySecondChoice(event);
    d->SelectDuplexEntry(event);
    wxSpinEvent spin(wxEVT_SCROLL_THUMBTRACK);
    spin.SetPosition(event.GetInt() < 0 ? -1 : 0);
    d->OnJCharsPLineSpin(spin);
    d->OnJLinesPPageSpin(spin);
}

}  // namespace zorpwiz
