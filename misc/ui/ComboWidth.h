// A combo box wide enough for every entry: the toolkit's natural width, or a
// width measured in characters, can cut the longest one.
#pragma once

class wxComboBox;

// Widens the combo box (its size and minimum size) to show its value and every
// entry whole; a wide enough combo box is left as it is.
void WidenComboForEntries(wxComboBox* combo);
