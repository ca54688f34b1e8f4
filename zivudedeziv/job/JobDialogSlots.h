// Controls and stashes that the page-number, run, zebra, one-value, option, finishing and keyword-only dialogs keep in their MyDialog; each builder fills
// the slots it uses, the others stay empty.
#pragma once

#include <wx/arrstr.h>

#include "OneValueCommand.h"

class wxWindow;

struct JobDialogSlots {
    wxWindow* controls[16] = {};
    // The one-value dialog's controls.
    OneValueControls oneValue;
    // The finishing dialog's remembered options: "feature,option" per feature.
    wxArrayString rememberedOptions;
};
