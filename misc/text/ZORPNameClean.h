// Clean-ups of names typed by users (file names, XML tag names, XML text) and
// of values read from sources (quotes, parentheses). Every replaced character
// becomes "_". The functions work on characters of the (Unicode) text, so a
// multi-byte character is never split.
#pragma once

#include <wx/string.h>

// The character sets are those of ZORPConstants.h.
void FilterInvalidFileNameChars(wxString& name, bool extra, bool dots);
// Returns whether something was replaced. escapes keeps backslashes that
// escape square brackets; brackets replaces unescaped "[" and "]".
bool FilterInvalidCharsForFilename(wxString& name, bool all, bool escapes, bool brackets, bool dotsAndHyphens);
// True when the name is no valid tag name; with replace the bad characters become "_".
bool FilterInvalidCharsForXMLTags(wxString& name, bool replace);
// True when the text holds & < > ' or "; with replace they become entities
// and line ends become "&#x0A;".
bool FilterInvalidCharsForXMLData(wxString& text, bool replace);

void RemoveLeadTrailDQuotes(wxString& text);
bool RemoveEnclosingParens(wxString& text);
bool RemoveEnclosingDQuotes(wxString& text);
