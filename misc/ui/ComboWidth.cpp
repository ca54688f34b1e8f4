/*
 * Measures the current value and the entries as the combo box would draw them, and grows the
 * control when the widest needs more room.
 */
#include "ComboWidth.h"

#include <wx/combobox.h>

#include <algorithm>

void WidenComboForEntries(wxComboBox* combo) {
    int widest = combo->GetTextExtent(combo->GetValue()).x;
    for (unsigned int i = 0; i < combo->GetCount(); ++i)
        widest = std::max(widest, combo->GetTextExtent(combo->GetString(i)).x);
    const int width = combo->GetSizeFromTextSize(widest).x;
    if (width <= combo->GetSize().x) return;
    combo->SetMinSize(wxSize(width, -1));
    combo->SetSize(width, -1);
}
