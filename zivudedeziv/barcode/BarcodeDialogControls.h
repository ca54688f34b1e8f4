// What the two-dimensional barcode dialogs share: the alignment entries, the
// label found beside a control, the check boxes that switch rows, and the
// display height they fit into.
#pragma once

#include <wx/arrstr.h>

#include <functional>
#include <vector>

class MyDialog;
class wxWindow;

// The nine alignment entries ("0     top left" … "22   center center").
wxArrayString BarcodeAlignmentEntries();
// The entry whose leading number equals the alignment's leading digits; the
// first when none does.
int BarcodeAlignmentEntry(const wxString& alignment);
// A control's label: the builders create it right before the control.
wxWindow* BarcodeLabelOf(wxWindow* control);
// Enables the slots' controls and their labels as check box `checkId` stands.
void ApplyBarcodeCheck(MyDialog& dialog, int checkId, const std::vector<int>& slots);
// The display height (tests set it; null restores the display's own).
void SetBarcodeDisplayHeight(std::function<int()> height);
int BarcodeDisplayHeight();
