/*
 * Asks for a field delimiter and checks it against a sample record, splits a line into values at a
 * delimiter, and lets the user name values in two lists kept on the same row. Names are edited in
 * one text control, and each accepted edit goes straight into the names list, which is the working
 * copy until OK copies it to resultNames. A row must pass ValidateFieldName before the user leaves
 * it by mouse, by key or with OK. Both dialogs put their answers in public members before calling
 * FinishClassicDialog, and Cancel resets those answers first.
 */
#include "AskFieldDialogs.h"

#include "MBCSCodePage.h"
#include "MBCSString.h"
#include "WizGlobals.h"
#include "WizWidgets.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPHexDelimiter.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace zorpwiz {

// The table chains to wxDialog, so a handler of WizDialogBox has to be listed here to be reached
// through it, as OnDelimiterTXT is.
wxBEGIN_EVENT_TABLE(AskFieldInfoDlg, wxDialog)
    EVT_TEXT(ID_DELIMITER_TEXT, WizDialogBox::OnDelimiterTXT)
    EVT_BUTTON(wxID_OK, AskFieldInfoDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, AskFieldInfoDlg::OnCancel)
wxEND_EVENT_TABLE()

AskFieldInfoDlg::AskFieldInfoDlg(MyWizard* wizardOwner, TraceLog* traceLog, const wxString& sample)
    : WizDialogBox(nullptr, NextWizardControlId(), traceLog, _("Data Fields Information"), wxDefaultPosition,
                   wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "AskFieldInfoDialogBox"),
      sampleRecord(sample) {
    owner = wizardOwner;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, NextWizardControlId(), wxEmptyString), wxHORIZONTAL);
    delimiterLabel = new wxStaticText(box->GetStaticBox(), NextWizardControlId(), _("Enter Field Delimiter:"));
    delimiterText = new wxTextCtrl(box->GetStaticBox(), ID_DELIMITER_TEXT, wxEmptyString, wxDefaultPosition,
                                   wxSize(GetCharWidth() * 7 / 2 + 12, -1));
    box->Add(delimiterLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    box->Add(delimiterText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
    const wxString choices[] = {_("Yes, First Row contains all Field Names"),
                                _("No, First Row does NOT contain Field Names")};
    namesRadio = new wxRadioBox(this, NextWizardControlId(), _("Field Names Definitions"), wxDefaultPosition,
                                wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_COLS);
    // Row 1, "No", is preselected; namesChoice later takes this row number, so the order of the
    // choices matters.
    namesRadio->SetSelection(1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0);
    top->Add(box, 0, wxLEFT | wxTOP | wxRIGHT, 10);
    top->Add(namesRadio, 0, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    // The fit comes before Centre, which needs the final size.
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // SetValidator stores a clone, and that clone still points at delimiterValue, so the string
    // has to live as long as the control.
    delimiterValidator = std::make_unique<wxTextValidator>(wxFILTER_ASCII, &delimiterValue);
    delimiterText->SetValidator(*delimiterValidator);
    // ChangeValue sends no text event, so OnDelimiterTXT does not run for this initial clearing.
    delimiterText->ChangeValue(wxEmptyString);
    delimiterText->SetFocus();
}

// Every failed check returns without finishing the dialog, so the user can correct the text and
// press OK again.
void AskFieldInfoDlg::OnOK(wxCommandEvent& /*event*/) {
    const wxString text = delimiterText->GetValue();
    if (text.empty()) {
        ShowWizardError(_("Field Delimiter CANNOT be empty"), _("Invalid Field Delimiter"));
        delimiterText->SetFocus();
        return;
    }
    delimiterResult = text;
    int code = 0;
    wxString delimiter = text;
    // Two or more characters accepted as hex stand for one character, built from the first two
    // digits: "7C" gives 7 * 16 + 12 = 124, which is "|". Other text is searched for as typed, and
    // only its first character supplies the code.
    if (text.length() > 1 && IsValidHexDelimiter(text, true)) {
        for (size_t i = 0; i < 2; ++i) {
            const int digit = text[i].IsAscii() ? HexDigitValue(char(text[i].GetValue())) : -1;
            code = code * 16 + (digit < 0 ? 0 : digit);
        }
        delimiter = wxString(wxUniChar(code));
    } else {
        code = int(text[0].GetValue());
    }
    // A delimiter of code 10, 13 or 0 is accepted without being looked for in the sample; any
    // other must occur there at least once.
    if (code != 10 && code != 13 && code != 0 && !sampleRecord.Contains(delimiter)) {
        ShowWizardError(wxString::Format(_("Unable to find given Field Delimiter %s"), delimiterResult),
                        _("Data Fields Error"));
        delimiterText->SetFocus();
        return;
    }
    namesChoice = namesRadio ? namesRadio->GetSelection() : 1;
    FinishClassicDialog(this, wxID_OK);
}

// A namesChoice of -1 with an empty delimiterResult marks a cancelled dialog, since OK gives 0 or
// 1 and refuses empty text.
void AskFieldInfoDlg::OnCancel(wxCommandEvent& /*event*/) {
    delimiterResult.clear();
    namesChoice = -1;
    FinishClassicDialog(this, wxID_CANCEL);
}

namespace {

// The first character the system code page cannot hold: the names are
// written into the data file in that code page.
int FirstUnmappable(const wxString& text) {
    // Characters are converted one by one so that the index of the offending one is known. A
    // failed conversion and one that only reports an unmappable character count alike.
    const long codePage = MBCS_GetSystemCodePage();
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i].IsAscii()) continue;
        wxString bytes;
        bool unmappable = false;
        if (!ZORPConvertFromUnicode(wxString(text[i]), codePage, bytes, &unmappable) || unmappable) return int(i);
    }
    return wxNOT_FOUND;
}

}  // namespace

// The character hook sees keys before the focused control does, so the arrow keys change rows even
// while the name is being edited.
wxBEGIN_EVENT_TABLE(AskFieldNamesDlg, wxDialog)
    EVT_CHAR_HOOK(AskFieldNamesDlg::OnCharHook)
    EVT_BUTTON(wxID_OK, AskFieldNamesDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, AskFieldNamesDlg::OnCancel)
    EVT_TEXT_ENTER(ID_FIELD_NAME, AskFieldNamesDlg::OnNameEnter)
    EVT_TEXT(ID_FIELD_NAME, AskFieldNamesDlg::OnNameText)
    EVT_LISTBOX(ID_FIELD_VALUES, AskFieldNamesDlg::OnValueSelect)
    EVT_LISTBOX(ID_FIELD_NAMES, AskFieldNamesDlg::OnFieldSelect)
wxEND_EVENT_TABLE()

AskFieldNamesDlg::AskFieldNamesDlg(const wxArrayString& values)
    : wxDialog(nullptr, NextWizardControlId(), _("Data Record Field Names Definitions"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "NewFileDialogBox") {
    // The lists show between 4 and 10 rows: 3 values still get 4 rows and 25 values get 10.
    // ScrollToField relies on this number.
    visibleRows = std::max(4, std::min(10, int(values.size())));
    const int cw = GetCharWidth();
    const int ch = GetCharHeight();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, NextWizardControlId(), wxEmptyString), wxVERTICAL);
    auto* lists = new wxFlexGridSizer(2, 2, 5, 10);
    wxWindow* panel = box->GetStaticBox();
    lists->Add(new wxStaticText(panel, NextWizardControlId(), _("Field Values:")));
    lists->Add(new wxStaticText(panel, NextWizardControlId(), _("Field Names:")));
    valuesList = new wxListBox(panel, ID_FIELD_VALUES, wxDefaultPosition,
                               wxSize(cw * 53 / 2, ch * visibleRows + 8), 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
    namesList = new wxListBox(panel, ID_FIELD_NAMES, wxDefaultPosition, wxSize(cw * 43 / 2, ch * visibleRows + 8), 0,
                              nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
    lists->Add(valuesList);
    lists->Add(namesList);
    box->Add(lists, 0, wxALL, 10);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(panel, NextWizardControlId(), _("Selected Field Name:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // Without wxTE_PROCESS_ENTER the control would send no text-enter event and OnNameEnter would
    // not be called.
    nameText = new wxTextCtrl(panel, ID_FIELD_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_PROCESS_ENTER);
    nameRow->Add(nameText, 1);
    box->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0);
    top->Add(box, 0, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // A value and its name share the same index in both lists; the rest of the dialog depends on
    // that pairing.
    for (size_t i = 0; i < values.size(); ++i) {
        valuesList->Append(values[i]);
        namesList->Append(wxString::Format("FIELD%d", int(i + 1)));
    }
    // Setting a selection from code sends no list event, so the handler is called directly to fill
    // the name control.
    if (!values.empty()) {
        valuesList->SetSelection(0);
        namesList->SetSelection(0);
        wxCommandEvent none;
        OnFieldSelect(none);
    }
}

// The clicked list has already moved while the other still shows the old row, so the other must be
// read before it is changed. If row 2 has an empty name and row 5 is clicked, previousRow is 2,
// validation fails and puts both lists back on 2, and the early return keeps them there.
void AskFieldNamesDlg::RowChange(wxListBox* list, wxListBox* other) {
    previousRow = other->GetSelection();
    currentRow = list->GetSelection();
    if (previousRow != currentRow && previousRow >= 0 && !ValidateFieldName(previousRow)) return;
    other->SetSelection(currentRow);
    ScrollToField(currentRow);
    ShowFieldName(currentRow);
}

void AskFieldNamesDlg::OnValueSelect(wxCommandEvent& /*event*/) { RowChange(valuesList, namesList); }

void AskFieldNamesDlg::OnFieldSelect(wxCommandEvent& /*event*/) { RowChange(namesList, valuesList); }

// A row outside the list, such as -1 for no selection, passes. Names are compared with case, so
// "Name" and "NAME" may coexist. On failure both lists return to the faulty row and the name
// control gets the focus.
bool AskFieldNamesDlg::ValidateFieldName(int row) {
    if (row < 0 || row >= int(namesList->GetCount())) return true;
    const wxString name = namesList->GetString(unsigned(row));
    bool ok = true;
    if (name.empty()) {
        ShowWizardError(_("Field Name CANNOT be empty"), _("Invalid Field Name"));
        ok = false;
    } else {
        for (unsigned i = 0; i < namesList->GetCount() && ok; ++i) {
            if (int(i) != row && namesList->GetString(i) == name) {
                ShowWizardError(wxString::Format(_("Field Name '%s' already exists"), name), _("Field Name Error"));
                ok = false;
            }
        }
    }
    if (ok) return true;
    currentRow = row;
    namesList->SetSelection(row);
    valuesList->SetSelection(row);
    nameText->SetFocus();
    return false;
}

// Keeps the row in view with some rows around it. With 25 rows and 10 visible, limit is 16: row 5
// scrolls to 0, row 12 to 12 - 4 = 8, and row 20 to 16. In a list only slightly longer than the
// view, limit becomes n, which no row exceeds, so the first branch is not taken.
void AskFieldNamesDlg::ScrollToField(int row) {
    const int n = int(namesList->GetCount());
    const int r = visibleRows;
    if (n <= r) return;
    int limit = n - (r - 1);
    if (r - 1 > limit) limit = n;
    int first;
    if (row > limit)
        first = limit;
    else if (row < r - 1)
        first = 0;
    else
        first = row - (r - 1) / 2;
    first = std::max(0, std::min(first, n - 1));
    namesList->SetFirstItem(first);
    valuesList->SetFirstItem(first);
}

void AskFieldNamesDlg::ShowFieldName(int row) {
    if (row < 0 || row >= int(namesList->GetCount())) return;
    // ChangeValue keeps OnNameText from running, and selecting the whole name lets the next typed
    // character replace it.
    nameText->ChangeValue(namesList->GetString(unsigned(row)));
    nameText->SelectAll();
    nameText->SetFocus();
}

// Keys handled here are not skipped, so the focused control does not see them as well.
void AskFieldNamesDlg::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_UP || key == WXK_DOWN)
        MoveSelection(key);
    else
        event.Skip();
}

// Up and Down wrap around at the ends, while Enter stops at the last row. With no selection, row
// is -1: Up goes to the last row, Down and Enter to the first.
void AskFieldNamesDlg::MoveSelection(int keyCode) {
    const int row = namesList->GetSelection();
    if (!ValidateFieldName(row)) return;
    const int last = int(namesList->GetCount()) - 1;
    if (last < 0) return;
    int next = row;
    if (keyCode == WXK_UP)
        next = row <= 0 ? last : row - 1;
    else if (keyCode == WXK_DOWN)
        next = row >= last ? 0 : row + 1;
    else
        next = std::min(row + 1, last);
    // Both lists move before the handler runs, so RowChange finds equal rows and only scrolls and
    // shows the name, without validating a second time.
    namesList->SetSelection(next);
    valuesList->SetSelection(next);
    wxCommandEvent none;
    OnFieldSelect(none);
}

void AskFieldNamesDlg::OnNameEnter(wxCommandEvent& /*event*/) { MoveSelection(WXK_RETURN); }

void AskFieldNamesDlg::OnNameText(wxCommandEvent& /*event*/) {
    const wxString text = nameText->GetValue();
    const int row = namesList->GetSelection();
    // The final 0 is not searched for; it selects the code page check. The first refusal found in
    // this order is the one reported.
    for (const wxUniChar refused : {wxUniChar('\\'), wxUniChar('/'), wxUniChar(' '), wxUniChar(','), wxUniChar(0)}) {
        const int at = refused == 0 ? FirstUnmappable(text) : text.Find(refused);
        if (at == wxNOT_FOUND) continue;
        wxString message;
        if (refused == ' ')
            message = _("Field Name contains a blank space");
        else
            psprintf(message, _("Field Name '%1$s' contains invalid character %2$c"), text, text[size_t(at)]);
        ShowWizardError(message, _("Invalid Field Name"));
        // The list still holds the last accepted name, so a refused edit is undone as a whole.
        // Typing "/" into "FIELD1" before the "1" gives at = 5; "FIELD1" comes back with the caret
        // at 5.
        const wxString previous = row >= 0 ? namesList->GetString(unsigned(row)) : wxString();
        nameText->ChangeValue(previous);
        nameText->SetInsertionPoint(std::min(at, int(previous.length())));
        return;
    }
    // Empty and duplicate names are stored too, as they can occur midway through typing; they are
    // caught when the row is left.
    if (row >= 0) namesList->SetString(unsigned(row), text);
}

void AskFieldNamesDlg::OnOK(wxCommandEvent& /*event*/) {
    // Checking the selected row is enough, because edits go only to that row and RowChange and
    // MoveSelection check a row before leaving it.
    if (!ValidateFieldName(namesList->GetSelection())) return;
    resultNames = namesList->GetStrings();
    FinishClassicDialog(this, wxID_OK);
}

void AskFieldNamesDlg::OnCancel(wxCommandEvent& /*event*/) {
    resultNames.clear();
    FinishClassicDialog(this, wxID_CANCEL);
}

wxArrayString SplitFieldValues(const wxString& line, const wxString& delimiter) {
    wxArrayString values;
    if (delimiter.empty()) return values;
    // The comparison below needs the tokenizer to return delimiters as tokens too. For "a||b" the
    // tokens are "a", "|", "|" and "b", and the second "|" in a row adds the placeholder.
    MBCStringTokenizer tokens(line, 0x20000000, delimiter, true);
    bool afterDelimiter = false;
    while (tokens.HasMoreTokens()) {
        const wxString token = tokens.GetNextTokenString();
        if (token == delimiter) {
            if (afterDelimiter) values.Add(_("(*EMPTY FIELD*)"));
            afterDelimiter = true;
        } else {
            values.Add(token);
            afterDelimiter = false;
        }
    }
    return values;
}

}  // namespace zorpwiz
