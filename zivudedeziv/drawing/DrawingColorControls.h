// The colour rows the drawing dialogs share: Color Type, GEPkey, Color,
// Pattern and Text Flow, filled from a colour operand and read back as one.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class MyDialog;
class MyMenu;
class wxComboBox;
class wxWindow;

struct ColorControls {
    wxComboBox* type = nullptr;     // 6070
    wxComboBox* gep = nullptr;      // 6068
    wxComboBox* color = nullptr;    // 6042
    wxComboBox* pattern = nullptr;  // 6052
    wxComboBox* flow = nullptr;     // Text Flow
};

// Creates the five rows below `above` (gaps 30, 10, 10, 5, 10) with
// PlaceControl; the combo boxes are `widthPercent` of the dialog wide. The
// Text Flow box is kept in the dialog's drawing slots.
ColorControls AddColorControls(MyMenu& menu, MyDialog* dialog, wxWindow* above, int widthPercent,
                               int controlOffset);
// The rows of a dialog built with AddColorControls.
ColorControls FindColorControls(MyDialog& dialog);
// Selects the rows from a colour operand; then the enable states follow.
void FillColorControls(MyMenu& menu, MyDialog& dialog, const ColorControls& c, const wxString& colour);
// Registers the two samples 10 pixels right of the GEPkey box, level with
// its top (after the dialog is laid out).
void AddColorControlSamples(MyDialog& dialog, const ColorControls& c);
// The operand the rows choose.
wxString ColorOperandFromControls(const ColorControls& c);
// The rows' checks on OK, with the dialog's caption: a GEP key chosen; a
// colour, pattern or text flow; no pattern over a gradient colour.
bool ValidateColorControls(MyDialog& dialog, const ColorControls& c, const wxString& caption,
                           long gradientIcon = wxICON_WARNING);
