// The two small questions of the classic database-mode wizard about a sample
// data file without a delimiter: the field delimiter (and whether the first
// row names the fields), and the names of the fields beside the first row's
// values. Each is created, run and read by its caller, which destroys it
// after reading the answers.
#pragma once

#include "WizDialogBox.h"

#include <wx/listbox.h>
#include <wx/radiobox.h>

namespace zorpwiz {

enum AskFieldDialogId { ID_FIELD_VALUES = 1039, ID_FIELD_NAMES = 1040, ID_FIELD_NAME = 1041 };

class AskFieldInfoDlg : public WizDialogBox {
public:
    AskFieldInfoDlg(MyWizard* owner, TraceLog* trace, const wxString& sampleRecord);

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxString delimiterResult;
    wxString sampleRecord;
    int namesChoice = 1;

private:
    wxDECLARE_EVENT_TABLE();
};

class AskFieldNamesDlg : public wxDialog {
public:
    // One row per value, named "FIELD1", "FIELD2", ...; row 0 selected.
    explicit AskFieldNamesDlg(const wxArrayString& values);

    void OnCharHook(wxKeyEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnNameEnter(wxCommandEvent& event);
    void OnNameText(wxCommandEvent& event);
    void OnValueSelect(wxCommandEvent& event);
    void OnFieldSelect(wxCommandEvent& event);
    bool ValidateFieldName(int row);
    void ScrollToField(int row);
    void ShowFieldName(int row);
    void MoveSelection(int keyCode);

    int previousRow = 0;
    int currentRow = 0;
    int visibleRows = 4;
    wxListBox* valuesList = nullptr;
    wxListBox* namesList = nullptr;
    wxTextCtrl* nameText = nullptr;
    wxArrayString resultNames;

private:
    void RowChange(wxListBox* list, wxListBox* other);
    wxDECLARE_EVENT_TABLE();
};

// Splits the first data line at the delimiter; an empty field between two
// delimiters becomes "(*EMPTY FIELD*)".
wxArrayString SplitFieldValues(const wxString& line, const wxString& delimiter);

}  // namespace zorpwiz
