/*
 * Builds the combo boxes for a colour operand, fills them from an existing operand, checks the
 * choice and writes it back as text. AddColorControls creates them, and FindColorControls collects
 * them again later from the dialog, so the ColorControls struct is just a set of pointers to
 * windows. The type combo decides which of the others count: entry 0 uses the GEPkey, entry 1 the
 * colour and pattern, and the text flow applies to both. OnColorTypeSelect runs after a change of
 * type, by the user or by FillColorControls.
 */
#include "DrawingColorControls.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "ColorHelpers.h"
#include "DrawingColorOperand.h"
#include "MyDialog.h"
#include "MyMenu.h"

namespace {

wxComboBox* MakeCombo(MyDialog* d, int id, const wxArrayString& entries) {
    return new wxComboBox(d, id, wxString(), wxDefaultPosition, wxDefaultSize, entries, wxCB_READONLY);
}

// wxTOKEN_STRTOK skips empty tokens, so a trailing or doubled newline adds no blank entry.
wxArrayString Names(const wxString& list) { return wxStringTokenize(list, "\n", wxTOKEN_STRTOK); }

// The position of an entry is its meaning: the selection index is what TextFlowQualifier receives
// and what TextFlowEntry supplies, so the order must not change.
wxArrayString FlowEntries() {
    wxArrayString e;
    for (const char* s : {"None", "Text On Path", "Text Inside Shape", "Text Outside Shape"})
        e.Add(wxGetTranslation(s));
    return e;
}

wxString WithoutSlash(const wxString& name) { return name.StartsWith("/") ? name.Mid(1) : name; }

}  // namespace

ColorControls AddColorControls(MyMenu& menu, MyDialog* d, wxWindow* above, int widthPercent, int controlOffset) {
    ColorControls c;
    // Other functions here test the type by index, 0 for GEPkey and 1 for Color/Pattern, so these
    // two must keep their order.
    wxArrayString types;
    types.Add(_("GEPkey"));
    types.Add(_("Color/Pattern"));
    // A row points at the struct member that receives its combo, so one loop can create and store
    // them all.
    struct Row {
        const char* label;
        wxComboBox** combo;
        int id;
        wxArrayString entries;
        int gap;
    } rows[] = {{"Color Type", &c.type, 6070, types, 30},
                {"GEPkey", &c.gep, 6068, Names(menu.m_gepNames), 10},
                {"Color", &c.color, 6042, Names(menu.m_colorNames), 10},
                {"Pattern", &c.pattern, 6052, Names(menu.m_patternNames), 5},
                {"Text Flow", &c.flow, 6399, FlowEntries(), 10}};
    for (Row& row : rows) {
        auto* label = new wxStaticText(d, 6399, wxGetTranslation(row.label));
        *row.combo = MakeCombo(d, row.id, row.entries);
        menu.PlaceControl(d, above, wxBottom, label, *row.combo, widthPercent, row.gap, 0, controlOffset);
        // The next row is placed below this combo, which makes the order of the table the order on
        // screen.
        above = *row.combo;
    }
    // The flow combo shares id 6399 with the labels, so it cannot be found by id; the dialog keeps
    // the pointer for FindColorControls.
    d->m_drawing.textFlow = c.flow;
    // Skip lets other handlers of the same event run as well.
    d->Bind(wxEVT_COMBOBOX, [d](wxCommandEvent& e) {
        OnColorTypeSelect(*d);
        e.Skip();
    }, 6070);
    return c;
}

// A control that is absent or of another class comes back as null.
ColorControls FindColorControls(MyDialog& d) {
    ColorControls c;
    c.type = dynamic_cast<wxComboBox*>(d.FindWindow(6070));
    c.gep = dynamic_cast<wxComboBox*>(d.FindWindow(6068));
    c.color = dynamic_cast<wxComboBox*>(d.FindWindow(6042));
    c.pattern = dynamic_cast<wxComboBox*>(d.FindWindow(6052));
    c.flow = dynamic_cast<wxComboBox*>(d.m_drawing.textFlow);
    return c;
}

// The flow combo may be null, but the other four must exist. In the colour and pattern lists,
// entry 0 stands for none.
void FillColorControls(MyMenu& menu, MyDialog& d, const ColorControls& c, const wxString& colour) {
    wxString name, pattern;
    unsigned flags = 0;
    GetTextFlowQualifier(menu, colour, name, pattern, flags);
    name = WithoutSlash(name);
    pattern = WithoutSlash(pattern);
    if (c.flow) c.flow->SetSelection(TextFlowEntry(int(flags)));
    if (flags & ColorFlagGEPKey) {
        c.type->SetSelection(0);
        // A name that is not in the list leaves the combo without a selection, and
        // ValidateColorControls then asks for a GEPkey.
        c.gep->SetSelection(c.gep->FindString(name, true));
        c.color->SetSelection(0);
        c.pattern->SetSelection(0);
    } else {
        c.type->SetSelection(1);
        if (name == NoColorName()) {
            c.color->SetSelection(0);
        } else {
            // A colour missing from the list is appended, as a read-only combo could not show it
            // otherwise and it would be lost on writing back.
            if (c.color->FindString(name, true) == wxNOT_FOUND) c.color->Append(name);
            c.color->SetSelection(c.color->FindString(name, true));
        }
        c.pattern->SetSelection(pattern == NoPatternName() ? 0 : c.pattern->FindString(pattern, true));
        // An empty list has no entry 0 to select.
        c.gep->SetSelection(c.gep->IsListEmpty() ? wxNOT_FOUND : 0);
    }
    // Selecting from code raises no combo event, so the type handler has to be called by hand.
    OnColorTypeSelect(d);
}

void AddColorControlSamples(MyDialog& d, const ColorControls& c) {
    // Both samples get the same spot, 10 pixels right of the GEPkey combo, so the combos must
    // already be placed.
    const wxRect r = c.gep->GetRect();
    d.AddColorSample(6042, 6052, r.GetRight() + 10, r.GetTop(), 55, c.color, nullptr, -1, -1, 0, -1, -1, 0);
    d.AddColorSample(6068, 6399, r.GetRight() + 10, r.GetTop(), 55, c.gep, nullptr, -1, -1, 0, -1, -1, 0);
}

wxString ColorOperandFromControls(const ColorControls& c) {
    const wxString q = c.flow ? TextFlowQualifier(c.flow->GetSelection()) : wxString();
    // Colour and pattern may still hold a selection in this mode; they are left out of the
    // operand.
    if (c.type->GetSelection() == 0) return MakeColorOperand(true, c.gep->GetValue(), wxString(), wxString(), q);
    wxString colour = c.color->GetValue(), pattern = c.pattern->GetValue();
    // The entries for none are display names, so they are emptied before they can reach the
    // operand.
    if (colour == NoColorName()) colour.clear();
    if (pattern == NoPatternName()) pattern.clear();
    return MakeColorOperand(false, wxString(), colour, pattern, q);
}

bool ValidateColorControls(MyDialog& d, const ColorControls& c, const wxString& caption, long gradientIcon) {
    MyMenu& menu = *d.m_menu;
    if (c.type->GetSelection() == 0) {
        if (!c.gep->GetValue().empty()) return true;
        menu.ShowMessage(_("A GEPkey must be selected."), caption, wxOK | wxICON_WARNING);
        c.gep->SetFocus();
        return false;
    }
    const bool noColour = c.color->GetValue() == NoColorName() || c.color->GetValue().empty();
    const bool noPattern = c.pattern->GetValue() == NoPatternName() || c.pattern->GetValue().empty();
    // `<= 0` covers both "None" (0) and no selection (-1). A text flow on its own is enough to
    // pass.
    if (c.flow->GetSelection() <= 0 && noColour && noPattern) {
        menu.ShowMessage(_("Must specify a Color, Pattern, or Text Flow."), caption, wxOK | wxICON_WARNING);
        return false;
    }
    // A gradient without a pattern passes; choosing a text flow does not lift this restriction.
    if (!noColour && !noPattern && IsGradientColor(menu, c.color->GetValue())) {
        menu.ShowMessage(_("A pattern cannot be specified for a gradient color."), caption, wxOK | gradientIcon);
        return false;
    }
    return true;
}
