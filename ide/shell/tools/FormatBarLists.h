// Item lists and selections of the format toolbar's combo boxes, without windows.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <utility>
#include <vector>

// (short name, long name) of each font, in collection order.
using FontNames = std::vector<std::pair<wxString, wxString>>;

// "%-13.12s %s", or the one name that is not empty.
wxString FontComboItem(const wxString& shortName, const wxString& longName);

// "short long|" per font ("name|" when one name is empty): tells whether the
// font combo must be refilled.
wxString FontListSignature(const FontNames& fonts);

// The standard sizes plus size when it falls between two of them or above the
// last; *selection is the extra item, or 0 when there is none.
wxArrayString FontSizeItems(double size, int* selection);

// Selection after a refill: the remembered item when it comes after the
// fallback ("/BLACK", "/FBLACK"), else the fallback, else the first item.
int FallbackSelection(const wxArrayString& items, const wxString& remembered, const wxString& fallback);

// A list header (">>name<<") cannot stay selected: step down when moving down
// the list, else up. Returns the selection to use.
int StepOverListHeader(const wxArrayString& items, int selection, int lastIndex);

// A combo's text as a setting: every "/" removed.
wxString SettingText(const wxString& text);

// The font setting: the first word of the font combo's item.
wxString FontSettingName(const wxString& item);

// The number a text starts with, read in the C locale ("11.5pt" gives 11.5);
// 0 when it starts with none.
double LeadingCNumber(const wxString& text);

// Widths of the toolbars' combo boxes in pixels.
struct ToolBarComboWidths {
    int resource, font, size, color, background, graphicKey;
};
// The font counts as large when the wider of the window's and the system
// font's character widths exceeds 7 pixels; custom colours widen the colour
// combo (less with the large font).
ToolBarComboWidths ToolBarComboWidthsFor(int windowCharWidth, int systemCharWidth, bool customColors);
