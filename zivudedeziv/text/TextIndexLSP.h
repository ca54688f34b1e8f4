// The line-spacing index dialog (INDEXLSP): read-back and command text
// without a window. The dialog is MyMenu::ZORPIndexLSPCmd.
#pragma once

#include <wx/string.h>

class EditRequest;
class ZORPToken;
class ZORPTokenIterator;

struct IndexLSPValues {
    wxString index = "A";
    wxString spacing = "0.0";
    int keywordEnd = 0;  // the source position behind the keyword
};

// Reads the INDEXLSP command at the request's keyword position; unreadable
// operands are reported in one warning box and keep their defaults. False
// after a refusal box. Sets the replace start and keeps the rest of the line.
bool ReadIndexLSPCommand(EditRequest& request, const wxString& keyword, IndexLSPValues& values);
// A number, bracket, brace, string or bare keyword: a token that never names
// an index (it belongs to the command before).
bool IsNoIndexNameToken(const ZORPToken& token);
// The index name before the command's value, read backward: a name that is
// a number, a bracket, a string or a keyword is refused (it belongs to the
// command before). Non-alphanumeric characters are removed with a message
// line; `start` gets the name's position.
bool ReadIndexNameBack(EditRequest& request, ZORPTokenIterator& it, const wxString& keyword, const wxString& label,
                       wxString& index, wxString& messages, int& start);
wxString IndexLSPCommand(const wxString& index, const wxString& spacing, const wxString& keyword);
