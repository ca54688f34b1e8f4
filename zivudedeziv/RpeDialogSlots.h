// Controls and stashes that the RPE, record-criteria and XML-processing dialogs keep in their MyDialog; each builder fills
// the slots it uses, the others stay empty.
#pragma once

class wxWindow;

struct RpeDialogSlots {
    wxWindow* controls[16] = {};
};
