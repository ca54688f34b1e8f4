// Controls and stashes that the PDF, marking and small job dialogs keep in their MyDialog; each builder fills
// the slots it uses, the others stay empty.
#pragma once

class wxWindow;

struct MarkingDialogSlots {
    wxWindow* controls[16] = {};
};
