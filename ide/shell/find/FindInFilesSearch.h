// Matching for find in project. A text control hands out its lines as bytes
// in the resource's code page; the match works on the decoded characters, so
// case folding never touches a trail byte and columns count the control's
// own characters.
#pragma once

#include <wx/string.h>

class ZORPTextCtrl;

// The code page GetLineText answers in: the resource's own when an encoding
// was chosen for it, else the system's.
long FindInFilesLineCodePage(ZORPTextCtrl* text);

// Length of a text in the text control's wide characters (UTF-16 units).
long FindInFilesWideLength(const wxString& text, size_t count = wxString::npos);

// The first match of findText in a decoded line: the column in the control's
// characters, or -1. With wholeWord the line is split at blanks, tabs, CR and
// LF and the match is the first token equal to findText.
long FindInFilesMatchColumn(const wxString& line, const wxString& findText, bool wholeWord, bool matchCase);

// Locators: "name|start|end". Parsing reads start and end from the right so
// that a name holding "|" survives; false when the locator is malformed.
wxString FindInFilesLocator(const wxString& name, long start, long end);
bool ParseFindInFilesLocator(const wxString& locator, wxString* name, long* start, long* end);
