// The job-parameter dialog of SETPARAMS and SETDDGPARAMS (and of callers
// handing a dictionary): its pages are filled from a ParamsValues and read
// back into one; reading and writing the text stay window-free.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "ParamsDictionary.h"
#include "ParamsRowRules.h"

class MyDialog;
class MyMenu;
class MyTextCtrl;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxComboBox;
class wxListBox;
class wxNotebook;
class wxWindow;

// Pages of the dialog.
enum ParamsPage { kChartPage, kOMRPage, kMiscPage, kFormatPage, kLayoutPage, kParamsPageCount };

// One format character of the Format page.
struct ParamsFormatChar {
    wxString name, description;
    int factory = 0, byDefault = 0;  // byte codes
    int current = -1;                // byte code, -1 for none
    wxString kept;                   // a value read that is no code, written back while unchanged
};

// The controls of an open dialog, kept by the builder for the dialog's
// handlers and its OK check.
struct ParamsPages {
    enum Kind { Param, Format, FormatChar, Layout };
    // The row of parameter `index` (0 the DDG code, 1-79 keys).
    struct Row {
        int index = 0;
        int page = kChartPage;
        params::RowSpec spec;
        wxCheckBox* box = nullptr;
        wxWindow* value = nullptr;         // MyTextCtrl or wxComboBox
        wxComboBox* pattern = nullptr;     // colour keys
        MyTextCtrl* omrFields[4] = {};     // "/OMRconfig": width, height, spacing, string
    };

    MyMenu* menu = nullptr;
    MyDialog* dialog = nullptr;
    wxNotebook* book = nullptr;
    wxWindow* pageWindows[kParamsPageCount] = {};
    wxWindow* chartArea = nullptr;  // the scrolled area of the chart rows
    wxWindow* otherOMRFrame = nullptr;  // frame of the "/OMRconfig" row
    // Position of each page in the notebook; -1 for a page the mode removed
    // (its rows are still read on OK).
    int position[kParamsPageCount] = {0, 1, 2, 3, 4};
    std::vector<Row> rows;  // rows[i].index == i
    ParamsValues base;       // what the rows do not show (unknown pairs, comments)
    ParamsValues accepted;   // the values the OK check passed
    bool validated = false;
    wxArrayString defaults;  // default value of each parameter row, 0-79

    // DDG code block.
    wxListBox* ddgList = nullptr;
    wxButton* ddgShow = nullptr;
    wxButton* ddgSave = nullptr;
    wxButton* ddgClear = nullptr;
    wxButton* ddgCancel = nullptr;

    // Colour-table editor.
    wxListBox* tableList = nullptr;
    wxComboBox* tableColor = nullptr;    // 6048
    wxComboBox* tablePattern = nullptr;  // 6314
    wxButton* tableButtons[6] = {};      // Delete, Insert, Replace, Append, Save, Clear

    // Format page.
    wxCheckBox* formatBoxes[2] = {};
    wxComboBox* formatCombos[2] = {};
    wxCheckListBox* charList = nullptr;
    MyTextCtrl* charField = nullptr;
    wxButton* charUpdate = nullptr;
    ParamsFormatChar chars[params::kFormatCharCount];
    params::FormatColumns columns;

    // "Defaults" on the page shown: on the chart, OMR or Miscellaneous page
    // every value of those three pages goes back to its default (the boxes
    // stay as they are); on the Format page the format characters go back
    // to their factory characters; other pages keep their values.
    void ResetShownPage();

    // The values the controls hold, on top of `base`.
    ParamsValues Read() const;
    // Turns to the row's page and puts the focus into its field (`field`
    // 1-3: a further "/OMRconfig" field).
    void FocusRow(Kind kind, int index, int field = 0) const;

    // The text a row's value control shows, and setting it (a combo selects
    // the entry, appending it as its rule says).
    wxString ValueText(int index) const;
    void SetValueText(int index, const wxString& text);
    // Check box and enabled state of a row from its present flag.
    void InitParamRow(int index, bool present);
    // A check-box click: the value controls follow the box.
    void OnParamCheck(int index);

    // DDG code block.
    void OnDDGCodeShowEdit();
    void OnDDGCodeSave();
    void OnDDGCodeClear();
    void OnDDGCodeCancel();

    // Colour-table editor.
    void OnColorTableCheck();
    void OnColorTableEntrySelect();
    // Append (0), Insert (1) or Replace (2) the entry the boxes make.
    void OnColorTableEdit(int how);
    void OnColorTableDelete();
    void OnColorTableClear();
    void OnColorTableSave();

    // Format page.
    wxString FormatCharLine(int k) const;
    void SetFormatChecks(bool format, bool formatPC);
    void FillFormatChoices();
    void OnFormatCharSelect();
    void OnUpdateFormatChar();
    void OnResetFormatChar();
    void OnResetAllFormatChars();
    void RebuildFormatLine(int k);
};

// Page of parameter row `index` (0-79).
int ParamsPageOf(int index);
