// The job-parameter dialog of SETPARAMS and SETDDGPARAMS (and of callers
// handing a dictionary): its pages are filled from a ParamsValues and read
// back into one; reading and writing the text stay window-free.
#pragma once

#include <wx/string.h>

#include <vector>

#include "ParamsDictionary.h"

class MyDialog;
class MyMenu;
class MyTextCtrl;
class wxCheckBox;
class wxNotebook;

// Pages of the dialog.
enum ParamsPage { kChartPage, kOMRPage, kMiscPage, kFormatPage, kLayoutPage, kParamsPageCount };

// The rows of an open dialog, kept by the builder for the dialog's OK check.
struct ParamsPages {
    enum Kind { Param, Format, FormatChar, Layout };
    struct Row {
        Kind kind;
        int index;
        int page;
        wxCheckBox* box;
        MyTextCtrl* field;
    };
    wxNotebook* book = nullptr;
    // Position of each page in the notebook; -1 for a page the mode removed
    // (its rows are still read on OK).
    int position[kParamsPageCount] = {0, 1, 2, 3, 4};
    std::vector<Row> rows;
    ParamsValues base;       // what the rows do not show (unknown pairs, comments)
    ParamsValues accepted;   // the values the OK check passed
    bool validated = false;
    wxArrayString defaults;  // default value of each parameter row, 0-79

    // "Defaults" on the page shown: on the chart, OMR or Miscellaneous page
    // every value of those three pages goes back to its default (the boxes
    // stay as they are); other pages keep their values.
    void ResetShownPage();

    // The values the rows hold, on top of `base`.
    ParamsValues Read() const;
    // Turns to the row's page and puts the focus into its field.
    void FocusRow(Kind kind, int index) const;
};

// Page of parameter row `index` (0-79).
int ParamsPageOf(int index);

// The builder: reads the request (action 300 edit, 301 insert, 302 a
// caller's dictionary in `keyword`), shows the dialog and writes the text
// back on OK. False on Cancel or when an edited command has no dictionary.
bool RunSetParamsDialog(MyMenu& menu, int action, const wxString& keyword);
