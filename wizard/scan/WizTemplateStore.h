// Turns found command texts into the interpreter's defaults and resource
// folders, and reads delimiter operands into codes and texts.
#pragma once

#include "settings/WizSettings.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

namespace zorpwiz {

struct TemplateDefaults {
    int bufferSize = 0;
    int gridFirst = 85;
    int gridSecond = 70;
    int delimiterCode = 0;
    wxString delimiterDisplay;
    wxString delimiterOperand;
    wxString nmpName;  // SETNMP's operand without its parentheses
    wxString unit = "POINT";
    wxString orientation = "PORT";
    wxArrayInt margins;  // four entries, nearest operand first
};

// The folders of the start-up file's SETFPATH, SETJPATH, SETMPATH and SETPPATH.
struct ResourcePaths {
    wxArrayString fPaths;
    wxArrayString jPaths;
    wxArrayString mPaths;
    wxArrayString pPaths;
};

void StoreSettingCommands(const wxArrayString& found, TemplateDefaults& defaults);
void StorePathCommands(const wxArrayString& found, ResourcePaths& paths);
// Appends the parenthesised folders of one path command, nearest first.
void ParsePathOperands(wxArrayString& list, const wxString& command);

// A SETDBSEP operand ("(;)", "<09>", or a bare text) into code, display and
// operand text. One character is itself; two or more are read as a
// hexadecimal pair, shown as the character except for 0, 10 and 13.
void ParseTemplateDelimiter(wxString& operand, TemplateDefaults& defaults);
void ParseDelimiterOperand(wxString& operand, DataFileSettings& settings);
// As typed, without brackets to remove.
void StoreDelimiterText(const wxString& text, DataFileSettings& settings);

}  // namespace zorpwiz
