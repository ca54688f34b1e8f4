// The alignment index dialog (INDEXALIGN): read-back and command text
// without a window. The dialog is MyMenu::ZORPIndexAlignCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

struct IndexAlignValues {
    wxString index = "A";
    wxString alignment = "0";  // a whole number 0-6, or a variable as read
    int keywordEnd = 0;
};

bool ReadIndexAlignCommand(EditRequest& request, const wxString& keyword, IndexAlignValues& values);
// The radio button of the alignment: 0-6, or 7 (the read variable's own
// choice) for an alignment that is no number.
int IndexAlignChoice(const wxString& alignment);
wxString IndexAlignCommand(const wxString& index, const wxString& alignment, const wxString& keyword);
