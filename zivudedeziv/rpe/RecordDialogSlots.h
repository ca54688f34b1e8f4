// Controls and stashes that the parameter, record and XML-processing dialogs keep in their MyDialog; each builder
// fills the slots it uses, the others stay empty.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class MyTextCtrl;
class MyWindow;
struct ParamsPages;
class wxWindow;

struct RecordDialogSlots {
    wxWindow* controls[16] = {};
    // Record/page criteria dialog: the fields that "Use /PREV" takes over and
    // what they held before (a stash is only restored when it was taken).
    MyTextCtrl* lineNumberField = nullptr;
    MyTextCtrl* compareStringField = nullptr;
    wxString lineNumberStash, compareStringStash;
    bool prevStashed = false;
    // Parameters dialog: the DDG code field that the sample chooser fills.
    MyTextCtrl* ddgCodeField = nullptr;
    // Parameters dialog: its rows, owned by the builder while it is open.
    ParamsPages* paramsPages = nullptr;
    // DDG sample chooser: its "DDG Code" label and sample window.
    wxWindow* ddgCodeLabel = nullptr;
    MyWindow* sampleWindow = nullptr;
    wxString texts[8];
    wxArrayString lists[2];
};
