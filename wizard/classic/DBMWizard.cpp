#include "DBMWizard.h"

#include "AskFieldDialogs.h"
#include "ClassicDialogParts.h"
#include "ClassicLayout.h"
#include "ui/HelpController.h"
#include "WizDialogBox.h"
#include "trace/TraceLog.h"
#include "WizGlobals.h"
#include "WizUnits.h"
#include "Wizard.h"
#include "WizWidgets.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <utility>

namespace zorpwiz {

wxString ReplaceExtension(const wxString& path, const wxString& extension) {
    const wxString name = path.AfterLast('/');
    if (!name.Contains(".")) return path + "." + extension;
    return path.BeforeLast('.') + "." + extension;
}

namespace {

wxString DbmTitle() { return wxString::Format(_("%s DataBase Mode"), ClassicProductTitle()); }

// The first folder of the path: "/" on this system.
wxString DriveOf(const wxString& /*folder*/) { return "/"; }

}  // namespace

DBMWizard::DBMWizard(TraceLog* traceLog, HelpController* helpController, wxConfigBase* configuration,
                     wxWindow* parent, const wxString& rootFolder, const wxString& resourceLibraryFolder)
    : MyWizard(traceLog, helpController, configuration, parent, rootFolder, resourceLibraryFolder) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::DBMWizard()");
    kind = WIZ_KIND_DBM;
    templateFolder = libraryFolder + "wizDBM/";
    newDataTemplateName = "newTemplate.dbf";
    newMasterTemplateName = "newTemplate.dbm";
    if (!wxFileName::DirExists(templateFolder))
        ShowWizardError(_("Unable to find Wizard Directory: ") + templateFolder, _("Wizard Directory Error"));
    FindPathCommands(kind);
    FindSettingCommands(kind);
    masterDefaultFolder.clear();
    lastMasterFolder.clear();
    const wxString libraryPrefix = resourceLibraryFolder.EndsWith("/") ? resourceLibraryFolder
                                                                       : resourceLibraryFolder + "/";
    for (const wxArrayString* list : {&resourcePaths.fPaths, &resourcePaths.mPaths, &resourcePaths.pPaths}) {
        for (const wxString& folder : *list) {
            if (masterDefaultFolder.empty() && !folder.empty() && !folder.Contains(libraryPrefix) &&
                folder.Contains("formlib"))
                masterDefaultFolder = folder;
        }
    }
    if (masterDefaultFolder.empty()) masterDefaultFolder = DriveOf(resourceLibraryFolder);
    dataDefaultFolder = DriveOf(resourceLibraryFolder);
    lastDataFolder.clear();
    dataWildcard = wxString(_("DBF Files (*.dbf)|*.dbf|")) + _("DAT Files (*.dat)|*.dat|") + _("All Files (*.*)|*.*");
    dataDialogMessage = _("Choose a New Data File to load:");
    masterFilterIndex = dataFilterIndex = 0;
    masterWildcard = _("DBM Files (*.dbm)|*.dbm");
    masterDialogMessage = _("Choose a New DBM Master File to load:");
    OpenWizardDialog(DbmTitle());
    CreateDialogControls();
}

DBMWizard::~DBMWizard() {
    MethodTrace methodTrace(trace, 512, "DBMWizard::~DBMWizard()");
    CloseWizardDialog();
}

void DBMWizard::CreateDialogControls() {
    WizDialogBox* d = dialog;
    const int cw = d->GetCharWidth();
    const int ch = d->GetCharHeight();
    const WizardGlobals& globals = GetWizardGlobals();
    const wxArrayInt sizes = GetLayoutSizes(globals.languageCode);
    const int baseWidth = sizes[0];
    const int optionsPercent = sizes[1];
    const bool wide = std::max(cw, globals.systemCharWidth) > 7;

    auto* top = new wxBoxSizer(wxVERTICAL);
    AddClassicFileGroup(d, top, ClassicDataFileGroup(d, _("Data File (DBF)")), 11, screenWidth);
    AddClassicFileGroup(d, top, ClassicMasterFileGroup(d, _("Master File (DBM)")), 11, screenWidth);

    auto* saveAs = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), wxEmptyString), wxVERTICAL);
    auto* saveGrid = new wxFlexGridSizer(2, 2, 8, 1);
    wxWindow* saveWindow = saveAs->GetStaticBox();
    saveGrid->Add(new wxStaticText(saveWindow, NextWizardControlId(), _("Save Data File As:")), 0,
                  wxALIGN_CENTER_VERTICAL);
    d->newDataNameText = new wxTextCtrl(saveWindow, ID_NEW_DATA_NAME, wxEmptyString, wxDefaultPosition,
                                        wxSize(baseWidth * 30 / 100, -1));
    saveGrid->Add(d->newDataNameText);
    saveGrid->Add(new wxStaticText(saveWindow, NextWizardControlId(), _("Save Master File As:")), 0,
                  wxALIGN_CENTER_VERTICAL);
    d->newMasterNameText = new wxTextCtrl(saveWindow, ID_NEW_MASTER_NAME, wxEmptyString, wxDefaultPosition,
                                          wxSize(baseWidth * 30 / 100, -1));
    saveGrid->Add(d->newMasterNameText);
    saveAs->Add(saveGrid, 0, wxALL, 10);
    top->Add(saveAs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    auto* dataBox = new wxStaticBoxSizer(new wxStaticBox(d, NextWizardControlId(), _("Data File (DBF) Options")),
                                         wxVERTICAL);
    auto* masterBox = new wxStaticBoxSizer(
        new wxStaticBox(d, NextWizardControlId(), _("Master File (DBM) Options")), wxVERTICAL);
    wxWindow* dataWindow = dataBox->GetStaticBox();
    wxWindow* masterWindow = masterBox->GetStaticBox();
    auto* masterGrid = new wxFlexGridSizer(2, 8, 1);
    masterGrid->AddGrowableCol(1);
    d->unitsLabel = new wxStaticText(masterWindow, NextWizardControlId(), _("Graphical Units:"));
    d->unitsText = new wxTextCtrl(masterWindow, ID_UNITS_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_READONLY);
    d->orientationLabel = new wxStaticText(masterWindow, NextWizardControlId(), _("Orientation:"));
    d->orientationChoice = new wxChoice(masterWindow, ID_ORIENTATION_CHOICE);
    d->formFileLabel = new wxStaticText(masterWindow, NextWizardControlId(), _("Form File:"));
    d->formFileText = new wxTextCtrl(masterWindow, NextWizardControlId(), wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY);
    d->formBrowseButton = new wxButton(masterWindow, ID_FORM_BROWSE, _("Browse..."));
    const int minButton = ClassicMinButtonWidth(wide);
    d->formBrowseButton->SetMinSize(
        wxSize(std::max(minButton, d->formBrowseButton->GetTextExtent(_("Browse...")).x + 3 * cw), -1));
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

    auto* dataGrid = new wxFlexGridSizer(2, ch / 2, 1);
    dataGrid->AddGrowableCol(1);
    const auto numberRow = [&](const wxString& label, wxStaticText*& labelCtrl, int textId, long textStyle,
                               int widthTenths, wxTextCtrl*& text, int spinId, wxSpinButton*& spin) {
        labelCtrl = new wxStaticText(dataWindow, NextWizardControlId(), label);
        text = new wxTextCtrl(dataWindow, textId, wxEmptyString, wxDefaultPosition,
                              wxSize(cw * widthTenths / 10, -1), textStyle);
        spin = new wxSpinButton(dataWindow, spinId, wxDefaultPosition, wxDefaultSize,
                                wxSP_VERTICAL | wxSP_WRAP);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
        dataGrid->Add(labelCtrl, 0, wxALIGN_CENTER_VERTICAL);
        dataGrid->Add(row);
    };
    numberRow(_("Data Records:"), d->recordsLabel, ID_RECORDS_TEXT, 0, 55, d->recordsText, ID_RECORDS_SPIN,
              d->recordsSpin);
    numberRow(_("Data Fields:"), d->fieldsLabel, NextWizardControlId(), wxTE_READONLY, 55, d->fieldsText,
              ID_FIELDS_SPIN, d->fieldsSpin);
    numberRow(_("Record Buffer Size:"), d->bufferSizeLabel, ID_BUFFER_TEXT, 0, 75, d->bufferSizeText,
              ID_BUFFER_SPIN, d->bufferSizeSpin);
    d->delimiterLabel = new wxStaticText(dataWindow, NextWizardControlId(), _("Field Delimiter:"));
    d->delimiterText = new wxTextCtrl(dataWindow, ID_DELIMITER_TEXT, wxEmptyString, wxDefaultPosition,
                                      wxSize(cw * 45 / 10, -1));
    dataGrid->Add(d->delimiterLabel, 0, wxALIGN_CENTER_VERTICAL);
    dataGrid->Add(d->delimiterText);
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
    options->Add(dataBox, optionsPercent, wxEXPAND | wxRIGHT, 7);
    options->Add(masterBox, 100 - optionsPercent, wxEXPAND);
    top->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    AddClassicBottomButtons(d, top, minButton);

    // Width: the file boxes (30 %) hold their widest caption, the previews the
    // preview minimum.
    const int defaultCw = globals.systemCharWidth;
    const int previewMinimum = ClassicContentWidth(defaultCw, cw, 58, 56);
    int widestCaption = 0;
    for (const wxString& caption : {_("Data File (DBF)"), _("Master File (DBM)")})
        widestCaption = std::max(widestCaption, d->GetTextExtent(caption).x + 4 * cw);
    const int width = ClassicDialogWidth(baseWidth, widestCaption, previewMinimum);
    FitClassicDialog(d, top, width, baseWidth, 500);
}

wxArrayInt DBMWizard::GetLayoutSizes(const wxString& languageCode) {
    const WizardGlobals& globals = GetWizardGlobals();
    return DbmDialogSizes(languageCode, std::max(globals.wizardCharWidth, globals.systemCharWidth) >= 8);
}

wxString DBMWizard::DoMagic() {
    MethodTrace methodTrace(trace, 512, "DBMWizard::DoMagic()");
    wxString path;
    return DoDialog(path) ? wxString(WizardKindDbm) + path : wxString();
}

bool DBMWizard::DoDialog(wxString& path) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::DoDialog()");
    FillDialog();
    if (dialog->ShowModal() != wxID_OK) return false;
    if (trace) trace->Trace(512, "DBMWizard::DoDialog() (OK Button action)");
    const bool made = GenerateJob(path);
    if (trace) trace->Trace(512, "DBMWizard::DoDialog() Return Path '%s'", path);
    return made;
}

void DBMWizard::FillDialog() {
    WizDialogBox* d = dialog;
    ShowTemplates();
    d->newDataNameText->Enable();
    d->newDataNameText->SetValue("newjob.dbf");
    d->newMasterNameText->Enable();
    d->newMasterNameText->SetValue("newjob.dbm");
    d->delimiterValidator = std::make_unique<wxTextValidator>(wxFILTER_ASCII, &d->delimiterValue);
    d->delimiterText->SetValidator(*d->delimiterValidator);
    d->duplexChoice->Clear();
    for (const wxString& entry : {_("None"), _("Regular Duplex"), _("Tumble Duplex")}) d->duplexChoice->Append(entry);
    for (wxChoice* choice : {d->blankStripChoice, d->quoteStripChoice}) {
        choice->Clear();
        choice->Append(_("Enable"));
        choice->Append(_("Disable"));
    }
    d->unitEntries = GraphicUnitEntries();
    d->orientationChoice->Clear();
    for (const wxString& entry : {_("PORT (portrait)"), _("LAND (landscape)"), _("IPORT (inverse portrait)"),
                                  _("ILAND (inverse landscape)")})
        d->orientationChoice->Append(entry);
    wxCommandEvent first(wxEVT_COMMAND_COMBOBOX_SELECTED);
    d->lastMasterName.clear();
    d->lastDataName.clear();
    d->CheckMasterFileChoice(first);
    d->selectFolder = false;
}

void DBMWizard::OnHelp(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::OnHelp()");
    if (help) help->SearchUsersGuide(_("DataBase Mode Wizard"));
}

void DBMWizard::OnAbout(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "DBMWizard::OnAbout()");
    const wxString text = wxString::Format("%s %s\n%s", DbmTitle(), wxString(),
                                           wxString::Format(_("Copyright (c) %d %s"), wxDateTime::Now().GetYear(),
                                                            ClassicProductTitle()));
    wxMessageDialog box(dialog, text, wxString::Format(_("About %s DataBase Mode"), ClassicProductTitle()),
                        wxOK | wxICON_INFORMATION | wxCENTRE);
    box.ShowModal();
}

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
    wxSpinEvent spin(wxEVT_SCROLL_THUMBTRACK);
    spin.SetPosition(event.GetInt() < 0 ? -1 : 0);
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
