// Controls and stashes that the RPE, record-criteria and XML-processing dialogs keep in their MyDialog; each builder fills
// the slots it uses, the others stay empty.
#pragma once

#include <wx/string.h>
#include <wx/treebase.h>

#include <vector>

class wxWindow;

struct RpeDialogSlots {
    wxWindow* controls[16] = {};
    // RPE item dialog: page-break delimiter and matching-line offset of the
    // last SETPBRK before the cursor, and the items that are code lines.
    wxString pageBreak;
    int pageBreakOffset = 0;
    std::vector<wxTreeItemId> codeItems;
};
