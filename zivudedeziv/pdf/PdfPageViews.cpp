/*
 * Keeps one constant table of page views and answers lookups on it by index or by name. An index
 * is a row of that table, obtained from PageViewIndex or from a selection in the same order. A
 * failed lookup can be passed on as it is: a bad index gives an empty text, a count of -1 or an
 * order holding only -1. ShowPageViewParams uses the same lookups to fit a dialog's four value
 * rows to the selected view.
 */
#include "PdfPageViews.h"

#include <wx/intl.h>
#include <wx/stattext.h>

namespace {

// Unused places in `labels` are null, and their number is not stored: PageViewValueCount finds it
// by counting up to the first null.
struct PageView {
    const char* name;
    const char* labels[4];
    const char* description;
    // Row indexes closed by -1; five places hold four rows and the end mark. For /FitR, {3, 1, 2,
    // 0, -1} means Top, Bottom, Right, Left.
    int checkOrder[5];
};

const PageView kViews[PageViewCount] = {
    {"null", {}, "Page View = null: Use current view.", {-1}},
    {"/Fit", {}, "Page View = Fit: Fit the page to the window.", {-1}},
    {"/FitB", {}, "Page View = FitB: Fit the bounding box of the page contents to the window.", {-1}},
    {"/FitR",
     {"Left", "Bottom", "Right", "Top"},
     "Page View = FitR: Fit the rectangle specified by the parameters to the window.",
     {3, 1, 2, 0, -1}},
    {"/FitH",
     {"Top"},
     "Page View = FitH: Fit the width of the page to the window and place its top origin at \"top\" current units "
     "of the page origin.",
     {0, -1}},
    {"/FitV",
     {"Left"},
     "Page View = FitV: Fit the height of the page to the window and place its left origin at \"left\" current "
     "units of the page origin.",
     {0, -1}},
    {"/XYZ",
     {"Left", "Top", "Zoom"},
     "Page View = XYZ: Place the origin of the window at \"left top\" current units of the page origin.",
     {1, 2, 0, -1}},
};

bool Valid(int index) { return index >= 0 && index < PageViewCount; }

}  // namespace

const char* PageViewName(int index) { return Valid(index) ? kViews[index].name : ""; }

int PageViewIndex(const wxString& name) {
    for (int i = 0; i < PageViewCount; ++i)
        if (name == kViews[i].name) return i;
    return -1;
}

int PageViewValueCount(int index) {
    if (!Valid(index)) return -1;
    // The limit of 4 matters for /FitR, whose labels fill the array and leave no null to stop at.
    int n = 0;
    while (n < 4 && kViews[index].labels[n]) ++n;
    return n;
}

wxString PageViewValueLabel(int index, int row) {
    if (!Valid(index) || row < 0 || row >= PageViewValueCount(index)) return wxString();
    return wxGetTranslation(kViews[index].labels[row]);
}

wxString PageViewDescription(int index) {
    return Valid(index) ? wxGetTranslation(kViews[index].description) : wxString();
}

const int* PageViewCheckOrder(int index) {
    // Static, because the caller receives a pointer to it.
    static const int none[] = {-1};
    return Valid(index) ? kViews[index].checkOrder : none;
}

void ShowPageViewParams(int selection, wxStaticText* const labels[4], wxWindow* const fields[4],
                        wxStaticText* description) {
    for (int i = 0; i < 4; ++i) {
        if (labels[i]) labels[i]->Hide();
        if (fields[i]) fields[i]->Hide();
    }
    if (!Valid(selection)) return;
    for (int i = 0; i < PageViewValueCount(selection); ++i) {
        if (labels[i]) {
            labels[i]->SetLabel(PageViewValueLabel(selection, i));
            labels[i]->Show();
        }
        if (fields[i]) fields[i]->Show();
    }
    if (description) description->SetLabel(PageViewDescription(selection));
}
