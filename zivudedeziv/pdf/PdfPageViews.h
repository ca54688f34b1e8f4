// The page views of the PDF link and destination dialogs: names, value
// labels and descriptions, and the group of controls that shows them.
#pragma once

#include <wx/string.h>

class wxStaticText;
class wxWindow;

enum { PageViewCount = 7 };

// "null", "/Fit", "/FitB", "/FitR", "/FitH", "/FitV", "/XYZ".
const char* PageViewName(int index);
// The index of a view name; -1 for a name that is none of the seven.
int PageViewIndex(const wxString& name);
// How many values the view takes (0 to 4); -1 for an unknown index.
int PageViewValueCount(int index);
// The label of value `row` (0 to 3) of the view; empty when it takes none.
wxString PageViewValueLabel(int index, int row);
wxString PageViewDescription(int index);
// The order in which a validator checks the view's values (row indexes); ends
// with -1.
const int* PageViewCheckOrder(int index);

// Shows and labels the value rows the view takes, hides the others and sets
// the description; any other selection hides every row and keeps it.
void ShowPageViewParams(int selection, wxStaticText* const labels[4], wxWindow* const fields[4],
                        wxStaticText* description);
