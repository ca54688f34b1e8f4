// The colour-key picker: reading a colour operand back from the source, the
// choices it offers, and the operand text it writes. The dialog itself is
// MyMenu::ZORPSelectColorKeyCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class EditRequest;

// What the command around the operand allows.
struct ColorKeyContext {
    bool gradientsAllowed = false;
    bool blackDefault = false;
    bool patternOffered = true;
    bool restrictedList = false;
    bool chartContext = false;
    bool bracketRead = true;
};

// The operand as read: colour and pattern names as the lists show them, the
// "/" the colour carried, and (for a [colour pattern] bracket) the replace
// counts before and after the cursor.
struct ColorKeyOperand {
    wxString color;
    wxString pattern;
    wxString slash;
    bool bracket = false;
    int before = 0;
    int after = 0;
};

// One significant token of a line, positions in the line's characters (end
// inclusive).
struct LineToken {
    unsigned type;
    wxString text;
    int start;
    int end;
};
std::vector<LineToken> SignificantLineTokens(const wxString& line);

ColorKeyContext ReadColorKeyContext(EditRequest& request);
// Warnings for a GEP key or gradient where none is allowed go through the
// request's message boxes.
ColorKeyOperand ReadColorKeyOperand(EditRequest& request, const ColorKeyContext& context);
// The entries of the colour list.
wxArrayString ColorKeyChoices(EditRequest& request, const ColorKeyContext& context);
// The operand text for the chosen colour and pattern.
wxString WriteColorKeyOperand(const wxString& color, const wxString& pattern, wxString slash);

// Reads one element of a colour operand backward from `index` (the element
// is the token before it); `index` moves to the element's first token.
void GetPreviousColorOperand(EditRequest& request, const std::vector<LineToken>& tokens, int& index,
                             wxString& color, wxString& pattern);
