/*
 * Builds the window shared by the classic wizards, routes control events to handlers by fixed id,
 * and decides which controls can be used. A state is passed to one of the three methods that
 * enable control groups, and each greys or frees whole groups through EnableGroup. The grid, RPE
 * and form file helpers read the state from the owner instead of the argument, so owner->state
 * must already agree with it when they run. Progress messages appear in a separate small frame
 * that the dialog creates and destroys itself. Cancelling removes scratch files first and then
 * closes through FinishClassicDialog.
 */
#include "WizDialogBox.h"

#include "MyWizard.h"
#include "trace/TraceLog.h"
#include "WizFiles.h"
#include "WizGlobals.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace zorpwiz {

wxString NoFileEntry() { return _("*NONE*"); }

// The handlers in WizDialogBoxFields.cpp read a negative integer as an order to reload their
// control from the owner's settings, so the -1 must stay below any real selection index.
wxCommandEvent ClassicInternalEvent(wxEventType type) {
    wxCommandEvent event(type);
    event.SetInt(-1);
    return event;
}

void FinishClassicDialog(wxDialog* dialog, int code) {
    // Only OK runs the validators and copies the fields out; if either step refuses, the dialog
    // stays open. Other codes skip both, so a half-filled dialog can still be cancelled.
    if (code == wxID_OK && (!dialog->Validate() || !dialog->TransferDataFromWindow())) return;
    // EndModal may be called only while a modal loop runs, so a modeless dialog stores its code
    // and hides instead.
    if (dialog->IsModal()) {
        dialog->EndModal(code);
    } else {
        dialog->SetReturnCode(code);
        dialog->Hide();
    }
}

// Events are matched by id alone, so a wizard must create its controls with these ids for the
// handlers to run. An entry whose control was not created in this wizard simply never fires. Both
// templates buttons share one handler.
wxBEGIN_EVENT_TABLE(WizDialogBox, wxDialog)
    EVT_BUTTON(ID_DATA_TEMPLATES, WizDialogBox::BackToWizTemplates)
    EVT_BUTTON(ID_MASTER_TEMPLATES, WizDialogBox::BackToWizTemplates)
    EVT_BUTTON(ID_DATA_LOAD, WizDialogBox::GetNewDataFile)
    EVT_BUTTON(ID_MASTER_LOAD, WizDialogBox::GetNewMastFile)
    EVT_BUTTON(ID_DATA_CREATE, WizDialogBox::CreateNewDataFile)
    EVT_BUTTON(ID_MASTER_CREATE, WizDialogBox::CreateNewMastFile)
    EVT_COMBOBOX(ID_DATA_COMBO, WizDialogBox::CheckDataFileChoice)
    EVT_COMBOBOX(ID_MASTER_COMBO, WizDialogBox::CheckMasterFileChoice)
    EVT_TEXT(ID_NEW_DATA_NAME, WizDialogBox::OnNewDataNameText)
    EVT_TEXT(ID_NEW_MASTER_NAME, WizDialogBox::OnNewMasterNameText)
    EVT_CHOICE(ID_FOLDER_LIST, WizDialogBox::OnFolderListChoice)
    EVT_BUTTON(ID_FORM_BROWSE, WizDialogBox::OnBrowseFormFile)
    EVT_BUTTON(ID_LOCATION_BROWSE, WizDialogBox::OnBrowseLocation)
    EVT_BUTTON(ID_FOLDER_LIST_BROWSE, WizDialogBox::OnBrowseFolderList)
    EVT_CHECKBOX(ID_SELECT_FOLDER, WizDialogBox::OnSelectFolderCheck)
    EVT_SPIN(ID_RECORDS_SPIN, WizDialogBox::OnNumDataRecsSpin)
    EVT_TEXT(ID_RECORDS_TEXT, WizDialogBox::OnNumDataRecsTXT)
    EVT_SPIN(ID_FIELDS_SPIN, WizDialogBox::OnNumDataFieldsSpin)
    EVT_SPIN(ID_BUFFER_SPIN, WizDialogBox::OnBufSizeSpin)
    EVT_TEXT(ID_BUFFER_TEXT, WizDialogBox::OnBufSizeTXT)
    EVT_CHECKBOX(ID_USE_GRID, WizDialogBox::OnUseGridCheck)
    EVT_SPIN(ID_JDT_CHARS_SPIN, WizDialogBox::OnJCharsPLineSpin)
    EVT_TEXT(ID_JDT_CHARS_TEXT, WizDialogBox::OnJCharsPLineTXT)
    EVT_SPIN(ID_JDT_LINES_SPIN, WizDialogBox::OnJLinesPPageSpin)
    EVT_TEXT(ID_JDT_LINES_TEXT, WizDialogBox::OnJLinesPPageTXT)
    EVT_SPIN(ID_DATA_CHARS_SPIN, WizDialogBox::OnDCharsPLineSpin)
    EVT_TEXT(ID_DATA_CHARS_TEXT, WizDialogBox::OnDCharsPLineTXT)
    EVT_SPIN(ID_DATA_LINES_SPIN, WizDialogBox::OnDLinesPPageSpin)
    EVT_TEXT(ID_DATA_LINES_TEXT, WizDialogBox::OnDLinesPPageTXT)
    EVT_SPIN(ID_PAGES_SPIN, WizDialogBox::OnNumOfPagesSpin)
    EVT_TEXT(ID_PAGES_TEXT, WizDialogBox::OnNumOfPagesTXT)
    EVT_TEXT(ID_DELIMITER_TEXT, WizDialogBox::OnDelimiterTXT)
    EVT_CHOICE(ID_UNITS_CHOICE, WizDialogBox::SelectDefaultEntryFirstChoice)
    EVT_CHOICE(ID_ORIENTATION_CHOICE, WizDialogBox::SelectDefaultEntrySecondChoice)
    EVT_CHOICE(ID_DUPLEX_CHOICE, WizDialogBox::SelectDuplexEntry)
    EVT_CHOICE(ID_BLANK_STRIP_CHOICE, WizDialogBox::SelectBlankStripEntry)
    EVT_CHOICE(ID_QUOTE_STRIP_CHOICE, WizDialogBox::SelectQuoteStripEntry)
    EVT_SIZE(WizDialogBox::OnSizeRefresh)
    EVT_BUTTON(wxID_OK, WizDialogBox::OnOK)
    EVT_BUTTON(wxID_CANCEL, WizDialogBox::OnCancel)
    EVT_BUTTON(wxID_HELP, WizDialogBox::OnHelp)
    EVT_BUTTON(wxID_ABOUT, WizDialogBox::OnAbout)
wxEND_EVENT_TABLE()

WizDialogBox::WizDialogBox(wxWindow* parent, wxWindowID id, TraceLog* traceLog, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name), trace(traceLog), parentWindow(parent) {
    MethodTrace methodTrace(trace, 512, "MyDialog::MyDialog()");
    // Each entry is compared with the whole delimiter text in OnDelimiterTXT, so an entry bars
    // that exact text and not longer texts that contain it.
    for (const char* excluded : {"\\", "/", " "}) excludedDelimiters.Add(excluded);
    // The frame is a child of the dialog's parent, not of the dialog, so it is not removed along
    // with the dialog's own children and the destructor has to do it.
    statusWindow = new wxFrame(parent, NextWizardControlId(), wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSTAY_ON_TOP | wxRESIZE_BORDER);
    wxFont font = statusWindow->GetFont();
    // ShowStatusText takes its margins from the character size of this font, so another size or
    // weight also changes the size of the message box.
    font.SetPointSize(10);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    statusWindow->SetFont(font);
    statusWindow->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
}

WizDialogBox::~WizDialogBox() {
    MethodTrace methodTrace(trace, 512, "MyDialog::~MyDialog()");
    // Destroy() is the wx way to delete a frame: deletion waits until pending events are handled,
    // which a plain delete would not do.
    if (statusWindow) statusWindow->Destroy();
}

// Without an owner both queries answer 0, so callers can compare the result without testing the
// pointer themselves.
int WizDialogBox::OwnerKind() const { return owner ? owner->kind : 0; }
int WizDialogBox::OwnerState() const { return owner ? owner->state : 0; }

// Each message adds a new label to the frame, and only a call with an empty text removes it. Clear
// one message before showing the next, or the labels lie on top of each other.
void WizDialogBox::ShowStatusText(const wxString& text) {
    if (!statusWindow) return;
    if (text.empty()) {
        statusWindow->Hide();
        statusWindow->DestroyChildren();
        return;
    }
    auto* label = new wxStaticText(statusWindow, NextWizardControlId(), text, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL);
    const wxSize extent = label->GetTextExtent(text);
    const int cw = statusWindow->GetCharWidth();
    const int ch = statusWindow->GetCharHeight();
    // The client area is the text plus six character widths and three character heights, shared
    // equally between opposite sides. A text of 100 by 16 with characters of 8 by 16 gives an area
    // of 148 by 64, and a label of the text's size is placed at (24, 24).
    statusWindow->SetClientSize(extent.x + 6 * cw, extent.y + 3 * ch);
    label->SetPosition(wxPoint((extent.x + 6 * cw - label->GetSize().x) / 2, (extent.y + 3 * ch - label->GetSize().y) / 2));
    statusWindow->CentreOnParent(wxBOTH);
    statusWindow->Layout();
    statusWindow->Show();
    // Paints at once, because the caller may block straight afterwards, as PauseForLargeFile does,
    // and no event loop would run to draw the message.
    statusWindow->Update();
}

// A file of exactly the threshold length causes no pause. For a longer one the message is still
// showing on return, so the caller has to clear it with ShowStatusText when the work is done.
void WizDialogBox::PauseForLargeFile(const wxString& path, unsigned long threshold) {
    if (GetFileLength(path) <= threshold) return;
    ShowStatusText(_("Please wait..."));
    wxMilliSleep(1000);
}

// Null entries are skipped because each wizard creates just the controls of its kind; the methods
// below can therefore name every control of a group.
void WizDialogBox::EnableGroup(std::initializer_list<wxWindow*> controls, bool on) {
    for (wxWindow* control : controls)
        if (control) control->Enable(on);
}

void WizDialogBox::EnableJdtGroups(bool on) {
    EnableGroup({jdtCharsLabel, jdtCharsText, jdtCharsSpin}, on);
    EnableGroup({jdtLinesLabel, jdtLinesText, jdtLinesSpin}, on);
}

// Switching off ticks the box and greys the JDT fields. Switching on ticks it and frees them,
// except after a master was created, when the user's tick is kept and decides. SetValue sends no
// checkbox event, so EnableJdtGroups has to be called here by hand.
void WizDialogBox::EnableGridGroup(bool on) {
    EnableGroup({useGridCheck}, on);
    if (!useGridCheck) return;
    if (!on) {
        useGridCheck->SetValue(true);
        EnableJdtGroups(false);
    } else if (OwnerState() == WIZ_STATE_MASTER_CREATED) {
        EnableJdtGroups(useGridCheck->GetValue());
    } else {
        useGridCheck->SetValue(true);
        EnableJdtGroups(true);
    }
}

void WizDialogBox::EnableRPEGroup(bool on) {
    EnableGroup({useRPECheck}, on);
    // The tick survives only in the master created state; in other states it is cleared even when
    // the group is being enabled.
    if (useRPECheck && OwnerState() != WIZ_STATE_MASTER_CREATED) useRPECheck->SetValue(false);
}

// Outside the master created state this also forgets the chosen form: the field and both paths in
// the owner are cleared together, so no path outlives the text that showed it. This happens when
// enabling as well, so loading data starts with no form file.
void WizDialogBox::EnableFormFileGroup(bool on) {
    EnableGroup({formFileLabel, formFileText, formBrowseButton}, on);
    if (OwnerState() == WIZ_STATE_MASTER_CREATED) return;
    if (formFileText) formFileText->Clear();
    if (owner) owner->formFilePath.clear(), owner->usedFormPath.clear();
}

namespace {

// The brace lists in ClassicButtonsFor fill these flags by position, so the order of the members
// must not change on its own.
struct ClassicButtonStates {
    bool masterLoad, masterCreate, masterTemplates, dataLoad, dataCreate, dataTemplates;
};

// Loading one file greys its own create button and the load button of the other file; the
// remaining states free all six buttons. For an unknown state it returns false and leaves b unset,
// so callers must stop there.
bool ClassicButtonsFor(int state, ClassicButtonStates& b) {
    switch (state) {
        case WIZ_STATE_MASTER_LOADED: b = {true, false, true, false, true, true}; return true;
        case WIZ_STATE_DATA_LOADED: b = {false, true, true, true, false, true}; return true;
        case WIZ_STATE_TEMPLATES:
        case WIZ_STATE_MASTER_CREATED:
        case WIZ_STATE_DATA_CREATED: b = {true, true, true, true, true, true}; return true;
        default: return false;
    }
}

}  // namespace

// Expands to several statements that call a member function, so use it inside a member's braces
// and never as the body of an unbraced if.
#define CLASSIC_APPLY_BUTTONS(b)                                                                             \
    EnableGroup({masterLoadButton}, b.masterLoad);                                                           \
    EnableGroup({masterCreateButton}, b.masterCreate);                                                       \
    EnableGroup({masterTemplatesButton}, b.masterTemplates);                                                 \
    EnableGroup({dataLoadButton}, b.dataLoad);                                                               \
    EnableGroup({dataCreateButton}, b.dataCreate);                                                           \
    EnableGroup({dataTemplatesButton}, b.dataTemplates)

void WizDialogBox::EnableControlGroups(int state) {
    ClassicButtonStates b;
    if (!ClassicButtonsFor(state, b)) return;
    CLASSIC_APPLY_BUTTONS(b);
    const auto records = [&](bool on) { EnableGroup({recordsLabel, recordsText, recordsSpin}, on); };
    const auto fields = [&](bool on) { EnableGroup({fieldsLabel, fieldsText, fieldsSpin}, on); };
    const auto buffer = [&](bool on) { EnableGroup({bufferSizeLabel, bufferSizeText, bufferSizeSpin}, on); };
    const auto delimiter = [&](bool on) { EnableGroup({delimiterLabel, delimiterText}, on); };
    const auto options = [&](bool on) {
        EnableGroup({duplexLabel, duplexChoice}, on);
        EnableGroup({blankStripLabel, blankStripChoice}, on);
        EnableGroup({quoteStripLabel, quoteStripChoice}, on);
    };
    const auto units = [&](bool on) { EnableGroup({unitsLabel, unitsText}, on); };
    const auto orientation = [&](bool on) { EnableGroup({orientationLabel, orientationChoice}, on); };
    switch (state) {
        case WIZ_STATE_TEMPLATES:
            records(true), fields(false), buffer(false), delimiter(true), options(true);
            units(false), orientation(false), EnableFormFileGroup(false);
            break;
        case WIZ_STATE_MASTER_LOADED:
            units(false), orientation(false), EnableFormFileGroup(false);
            records(true), fields(false), buffer(true), delimiter(true), options(true);
            break;
        case WIZ_STATE_DATA_LOADED:
            records(false), fields(false), buffer(false), delimiter(false), options(true);
            units(false), orientation(true), EnableFormFileGroup(true);
            break;
        // The created states touch fewer groups than the others: whatever is not named here, such
        // as records, buffer and delimiter, keeps its earlier condition.
        case WIZ_STATE_MASTER_CREATED:
            units(false), orientation(true), EnableFormFileGroup(true), fields(false);
            break;
        case WIZ_STATE_DATA_CREATED:
            records(true), fields(false), buffer(true), delimiter(true), options(true);
            break;
    }
}

// Counterpart of EnableControlGroups with the data layout and master layout as two halves. Loading
// one file frees its half or the other one as listed below, while the created states free one half
// and leave the other as it was.
void WizDialogBox::EnableLMControlGroups(int state) {
    ClassicButtonStates b;
    if (!ClassicButtonsFor(state, b)) return;
    CLASSIC_APPLY_BUTTONS(b);
    const auto dataGroups = [&](bool on) {
        EnableGroup({dataCharsLabel, dataCharsText, dataCharsSpin}, on);
        EnableGroup({dataLinesLabel, dataLinesText, dataLinesSpin}, on);
        EnableGroup({bufferSizeLabel, bufferSizeText, bufferSizeSpin}, on);
        EnableGroup({pagesLabel, pagesText, pagesSpin}, on);
    };
    const auto masterGroups = [&](bool on) {
        EnableGroup({orientationLabel, orientationChoice}, on);
        EnableGroup({duplexLabel, duplexChoice}, on);
        EnableGridGroup(on);
        EnableRPEGroup(on);
        EnableFormFileGroup(on);
    };
    const auto units = [&] { EnableGroup({unitsLabel, unitsText}, false); };
    switch (state) {
        case WIZ_STATE_TEMPLATES: dataGroups(false), units(), masterGroups(false); break;
        case WIZ_STATE_MASTER_LOADED: units(), masterGroups(false), dataGroups(true); break;
        case WIZ_STATE_DATA_LOADED: dataGroups(false), units(), masterGroups(true); break;
        case WIZ_STATE_MASTER_CREATED: units(), masterGroups(true); break;
        case WIZ_STATE_DATA_CREATED: dataGroups(true); break;
    }
}

// Works with the master file alone, so states about data files are ignored. Units and orientation
// can be changed only once a master has been created, and the three master buttons are free in
// each accepted state.
void WizDialogBox::EnableFormControlGroups(int state) {
    if (state != WIZ_STATE_TEMPLATES && state != WIZ_STATE_MASTER_LOADED && state != WIZ_STATE_MASTER_CREATED)
        return;
    EnableGroup({masterLoadButton, masterCreateButton, masterTemplatesButton}, true);
    const bool on = state == WIZ_STATE_MASTER_CREATED;
    EnableGroup({unitsLabel, unitsChoice}, on);
    EnableGroup({orientationLabel, orientationChoice}, on);
}

#undef CLASSIC_APPLY_BUTTONS

// Removes a file only if it is the single one in its list, differs from the new path and is a
// scratch file by the owner's word. The master list must hold exactly one entry for the data file
// to be considered too. Files the user picked are kept as long as IsScratchFile denies them.
void WizDialogBox::DeleteCreatedFiles(const wxString& newMaster, const wxString& newData) {
    if (!masterCombo || masterCombo->GetCount() != 1 || !owner) return;
    if (masterPaths.size() == 1 && masterPaths[0] != newMaster && owner->IsScratchFile(masterPaths[0]))
        wxRemoveFile(masterPaths[0]);
    if (dataPaths.size() == 1 && dataPaths[0] != newData && owner->IsScratchFile(dataPaths[0]))
        wxRemoveFile(dataPaths[0]);
}

void WizDialogBox::OnCancel(wxCommandEvent& /*event*/) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnCancel()");
    DeleteCreatedFiles("", "");
    FinishClassicDialog(this, wxID_CANCEL);
}

void WizDialogBox::OnHelp(wxCommandEvent& event) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnHelp()");
    if (owner) owner->OnHelp(event);
}

void WizDialogBox::OnAbout(wxCommandEvent& event) {
    MethodTrace methodTrace(trace, 512, "MyDialog::OnAbout()");
    if (owner) owner->OnAbout(event);
}

void WizDialogBox::OnSizeRefresh(wxSizeEvent& event) {
    // Skip() lets the default size handling of wxDialog run as well; without it the sizer layout
    // would not follow the new size.
    event.Skip();
    Refresh(false);
}

}  // namespace zorpwiz
