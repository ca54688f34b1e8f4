// The line-spacing index dialog (INDEXLSP): read-back and command text
// without a window. The dialog is MyMenu::ZORPIndexLSPCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

struct IndexLSPValues {
    wxString index = "A";
    wxString spacing = "0.0";
    int keywordEnd = 0;  // the source position behind the keyword
};

// Reads the INDEXLSP command at the request's keyword position; unreadable
// operands are reported in one warning box and keep their defaults. False
// after a refusal box. Sets the replace start and keeps the rest of the line.
bool ReadIndexLSPCommand(EditRequest& request, const wxString& keyword, IndexLSPValues& values);
wxString IndexLSPCommand(const wxString& index, const wxString& spacing, const wxString& keyword);
