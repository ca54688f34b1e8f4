// The chart dialog's data group: the choice between label-value pairs, the
// DDG index form and a label-value variable, and the editor of the pair list
// (two parallel lists, an entry field under each, Append, Insert, Replace,
// Delete).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class MyDialog;
class MyListBox;
class MyMenu;
class MyTextCtrl;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

struct ChartPairEditor {
    MyMenu* menu = nullptr;
    MyDialog* dialog = nullptr;
    wxStaticBox* box = nullptr;
    wxCheckBox* useIndex = nullptr;     // 6131
    wxTextCtrl* indexField = nullptr;   // the read-only "0"
    wxCheckBox* useVariable = nullptr;  // 6132
    MyTextCtrl* variableField = nullptr;
    wxStaticText* labelCaption = nullptr;
    wxStaticText* valueCaption = nullptr;
    wxListBox* labels = nullptr;  // 6129
    MyListBox* values = nullptr;  // 6130
    MyTextCtrl* labelField = nullptr;
    MyTextCtrl* valueField = nullptr;
    wxStaticText* selectedLabelCaption = nullptr;
    wxStaticText* selectedValueCaption = nullptr;
    wxButton* append = nullptr;   // 6125
    wxButton* remove = nullptr;   // 6126
    wxButton* insert = nullptr;   // 6127
    wxButton* replace = nullptr;  // 6128

    // Creates the controls with the top of the first row at `top` and binds
    // their handlers to this editor, which must live as long as the dialog.
    void Create(MyMenu& menu, MyDialog* dialog, int top);
    // Fills the lists; an odd element count leaves the last value empty.
    void SetPairs(const wxArrayString& elements);
    // The pairs as elements (label, value, label, value ...).
    wxArrayString GetPairs() const;
    // The bottom of the "Selected Label" caption, in dialog pixels.
    int CaptionBottom() const;

    void OnChartPairAppend();
    void OnChartPairInsert();
    void OnChartPairReplace();
    void OnChartPairDelete();
    void OnChartLabelSelect();
    void OnChartValueSelect();
    // The data-source rule: the two check boxes exclude each other (when the
    // event of `id` set one) and decide which controls are enabled. The
    // builder calls it with id 0.
    void UpdateChartDataSource(int id);
    // Normalises the entered pair and writes it back into the entry fields.
    void NormalizeChartPair(wxString& label, wxString& value);
    // Selects pair i in both lists and shows it in the entry fields.
    void SelectPair(int i);

private:
    enum class PairEdit { Append, Insert, Replace };
    void EditPair(PairEdit edit);
    void EnablePairButtons(bool on);
};
