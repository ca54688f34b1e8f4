// The names of the sample data's fields: FIELD1..n proposed, renamed one at
// a time through the entry below the list; names are unique (letter case
// ignored), not empty and hold no backslash, slash, blank or comma. With
// data from a file (variant 2) a second list shows each field's value in
// the first record, selected and scrolled together with the names.
#pragma once

#include "stepwise/IdeWizardPage.h"

#include <chrono>

class wxKeyEvent;
class wxListBox;

namespace zorpwiz {

enum WizFieldNamesIds { WizFieldNameEntryId = 1041, WizFieldNamesListId = 1089, WizFieldValuesListId = 1090 };

class WizDatFieldNamDefs1 : public IdeWizardPage {
public:
    // variant 1: the names only; 2: the first record's values beside them.
    WizDatFieldNamDefs1(IdeWizard* wizard, int variant);

    void FillFieldNames();
    void FillFieldValues();
    bool ValidateFieldName(int row);
    void SyncFirstVisibleItem(int row);
    void ShowFieldName(int row);
    // Enter (one row down, not past the last), cursor up and down (wrapping).
    void MoveSelection(int keyCode);

    void OnCharHook(wxKeyEvent& event);
    void OnFieldNameEnter(wxCommandEvent& event);
    void OnFieldNameText(wxCommandEvent& event);
    void OnFieldNameSelected(wxCommandEvent& event);
    void OnFieldValueSelected(wxCommandEvent& event);
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    int currentRow = 0;
    int previousRow = 0;
    int selectedRow = 0;
    int visibleRows = 6;
    int variant;
    wxListBox* valuesList = nullptr;
    wxListBox* namesList = nullptr;
    wxTextCtrl* nameEntry = nullptr;
    wxArrayString names;
    bool subtitleSet = false;

private:
    // The row chosen in either list: the row left is validated first; then
    // both lists follow, the name is shown and the row becomes current.
    void ChangeRow(int row);
    // Both lists select the row (a values list shorter than the names skips).
    void SelectInLists(int row);
    int ListHeight() const;

    // When a list last turned an Enter into a double click: the toolkit
    // then presses the wizard's default button too, and that press (the next
    // within a second) must not leave the page.
    std::chrono::steady_clock::time_point m_listEnterAt;
};

}  // namespace zorpwiz
