/*
 * Supplies the barcode dialogs with their alignment choices and switches the rows that depend on a
 * check box. A switch finds the box by its id, the controls through the dialog's shared slot array
 * and each label as the control's previous sibling, so builders must keep that order. A display
 * height function, once set, answers later calls in place of the real display.
 */
#include "BarcodeDialogControls.h"

#include <wx/checkbox.h>
#include <wx/display.h>

#include "MyDialog.h"

namespace {

const char* const kAlignments[] = {"0     top left",   "1     top right",   "2     top center",
                                   "10   bottom left", "11   bottom right", "12   bottom center",
                                   "20   center left", "21   center right", "22   center center"};

std::function<int()>& DisplayHeightSeam() {
    static std::function<int()> height;
    return height;
}

}  // namespace

wxArrayString BarcodeAlignmentEntries() {
    wxArrayString entries;
    for (const char* a : kAlignments) entries.Add(a);
    return entries;
}

// The digits are compared as numbers: "10" gives index 3 and "02" index 2. Text without leading
// digits counts as 0.
int BarcodeAlignmentEntry(const wxString& alignment) {
    wxString digits;
    for (wxUniChar c : alignment) {
        if (c < '0' || c > '9') break;
        digits << c;
    }
    long wanted = 0;
    if (!digits.ToLong(&wanted)) wanted = 0;
    for (size_t i = 0; i < WXSIZEOF(kAlignments); ++i) {
        long number = -1;
        if (wxString(kAlignments[i]).BeforeFirst(' ').ToLong(&number) && number == wanted) return int(i);
    }
    return 0;
}

wxWindow* BarcodeLabelOf(wxWindow* control) { return control ? control->GetPrevSibling() : nullptr; }

void ApplyBarcodeCheck(MyDialog& d, int checkId, const std::vector<int>& slots) {
    auto* box = dynamic_cast<wxCheckBox*>(d.FindWindow(checkId));
    if (!box) return;
    const bool on = box->GetValue();
    for (int slot : slots) {
        wxWindow* control = d.m_barcode.controls[slot];
        // Slots the builder left null are skipped.
        if (!control) continue;
        if (wxWindow* label = BarcodeLabelOf(control)) label->Enable(on);
        control->Enable(on);
    }
}

void SetBarcodeDisplayHeight(std::function<int()> height) { DisplayHeightSeam() = std::move(height); }

int BarcodeDisplayHeight() {
    return DisplayHeightSeam() ? DisplayHeightSeam()() : wxDisplay(0u).GetClientArea().height;
}
