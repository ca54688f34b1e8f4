// Controls and stashes that the start-mode, form, frame and call dialogs keep in their MyDialog; each builder fills
// the slots it uses, the others stay empty.
#pragma once

class wxWindow;

struct CallDialogSlots {
    wxWindow* controls[16] = {};
};
