// Controls and stashes that the PDF, marking and small job dialogs keep in their MyDialog; each builder fills
// the slots it uses, the others stay empty.
#pragma once

class MyTextCtrl;
class wxChoice;
class wxStaticText;
class wxWindow;

struct MarkingDialogSlots {
    wxWindow* controls[16] = {};
    // Labels and entry fields in the dialog's row order.
    wxStaticText* labels[8] = {};
    MyTextCtrl* fields[8] = {};
    // Choice controls in the dialog's row order.
    wxChoice* choices[4] = {};
    // Dialogs with more rows than the slots above (the PIF dialog's panels).
    wxStaticText* moreLabels[24] = {};
    MyTextCtrl* moreFields[24] = {};
    wxWindow* panels[8] = {};
};
