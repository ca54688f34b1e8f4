// Matching for find in project. A text control hands out its lines as bytes
// in the resource's code page; the match works on the decoded characters, so
// case folding never touches a trail byte and columns count the control's
// own characters.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class ZORPTextCtrl;

// One line holding a match: its index, the column of its first match in the
// control's characters and the decoded line.
using FindInFilesHit = std::function<void(long line, long column, const wxString& lineText)>;

// Every line of the control's text that holds findText, in order. The text is
// searched whole; each line found is matched again as the control hands it
// out (GetLineText), so hits and columns are those of the line-by-line search.
void FindInFilesSearchText(ZORPTextCtrl* text, const wxString& findText, bool wholeWord, bool matchCase,
                           const FindInFilesHit& hit);

// The results of one resource as the result view lists them: a line
// "  name(line): text\n" appended to out and a locator of the match appended
// to locators for every line found, then onHit. The number of lines found.
int FindInFilesCollect(ZORPTextCtrl* text, const wxString& name, const wxString& findText, bool wholeWord,
                       bool matchCase, wxString& out, wxArrayString& locators, const std::function<void()>& onHit);

// The lines FindInFilesSearchText matches again: every line where findText
// occurs in the control's own characters (GetWideText). False when the whole
// text cannot stand for its lines (CR CR: the two controls count its lines
// differently) or findText holds a character outside the Basic Multilingual
// Plane.
bool FindInFilesCandidateLines(ZORPTextCtrl* text, const wxString& findText, bool wholeWord, bool matchCase,
                               std::vector<long>& lines);

// The same, line by line through GetLineText.
void FindInFilesSearchEachLine(ZORPTextCtrl* text, const wxString& findText, bool wholeWord, bool matchCase,
                               const FindInFilesHit& hit);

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
