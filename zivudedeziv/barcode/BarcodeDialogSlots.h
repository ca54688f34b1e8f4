// Controls and stashes that the barcode and PDF dialogs keep in their MyDialog; each builder
// fills the slots it uses, the others stay empty.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

struct BarcodeDialogSlots {
    wxWindow* controls[16] = {};
    wxString texts[8];
    wxArrayString lists[2];
};
