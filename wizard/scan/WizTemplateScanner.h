// A small scanner that finds the commands the wizards care about in the
// interpreter's defaults and start-up files, templates and the user's master
// and data files, by signature: "NAME:n" takes the n tokens in front of the
// keyword as operands, "NAME:*:OPEN:CLOSE" (file scan only) every token back
// to the nearest OPEN. Each found command is a text of the keyword followed by
// its operands, nearest operand first, each after one blank.
#pragma once

#include <wx/arrstr.h>

namespace zorpwiz {

// Comments and parenthesised strings are never taken for keywords. Matched
// signatures leave the list (with a keyword group, the whole group); the scan
// ends when the list is empty or at the stop keyword.
void FindTemplateCommands(const wxString& text, wxArrayString& signatures, const wxString& stopKeyword,
                          wxArrayString& found);
// Reads the file and runs FindTemplateCommands without a stop keyword;
// false when the file cannot be read.
bool ScanFileForTemplateCommands(const wxString& path, wxArrayString& signatures, wxArrayString& found);
// The file variant: only blank space and brackets delimit, so "(a/b)" is one
// word; takes the bracketed operand lists of the path commands.
bool FindTemplateCommandsInFile(const wxString& path, wxArrayString& signatures, wxArrayString& found);

}  // namespace zorpwiz
