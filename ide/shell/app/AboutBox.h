// The About box: the program's version and those of its components.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

class wxWindow;

struct AboutRow {
    wxString label;
    wxString value;
    bool groupStart = false;  // a larger gap before the row
};

// The rows for an interpreter service version text ("name version extensions
// ddg ..."); missing words give empty values.
std::vector<AboutRow> AboutRows(const wxString& serviceVersion, const wxString& textControlVersion);

// Shows the About box modally over the parent.
void ShowAboutBox(wxWindow* parent, const wxString& title, const wxString& release, const wxString& serviceVersion,
                  const wxString& textControlVersion);
