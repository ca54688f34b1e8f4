// Controls and stashes that the text placement and drawing dialogs keep in their MyDialog; each builder
// fills the slots it uses, the others stay empty.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;
struct ChartDialogControls;

struct DrawingDialogSlots {
    wxWindow* controls[16] = {};
    // Labels of the controls of the same index.
    wxWindow* labels[16] = {};
    // The Text Flow choice of the colour rows.
    wxWindow* textFlow = nullptr;
    // Box and circle dialog: the radius row and the three repetition rows.
    wxWindow* radiusField = nullptr;
    wxWindow* radiusLabel = nullptr;
    wxWindow* repeatFields[3] = {};
    wxWindow* repeatLabels[3] = {};
    // Chart dialog: its controls and handlers (owned by the dialog's bindings).
    ChartDialogControls* chart = nullptr;
    wxString texts[8];
    wxArrayString lists[2];
};
