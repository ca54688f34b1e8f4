// Controls and stashes that the page-number, run, zebra, one-value, option, finishing and keyword-only dialogs keep in their MyDialog; each builder fills
// the slots it uses, the others stay empty.
#pragma once

class wxWindow;

struct JobDialogSlots {
    wxWindow* controls[16] = {};
};
