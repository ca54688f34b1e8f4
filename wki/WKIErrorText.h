// The error text of a failed run, bounded: what the interpreter hands over
// (and what the IDE lays out in its error panel) keeps the error report and
// only the last job lines before it, with a note of how much was left out.
// A job that writes hundreds of megabytes and then fails costs no more.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// Job lines kept before the error report.
constexpr size_t WKIErrorJobLinesBytes = 8 * 1024;
// The error report itself (its start and its end are kept).
constexpr size_t WKIErrorReportBytes = 32 * 1024;

// The line put where job lines were left out.
std::string WKIOmittedNote(size_t bytes);

// text: job lines, then (from "BeginError: ") the error report. Returned as it
// is when within the bounds; otherwise the last whole job lines within
// WKIErrorJobLinesBytes after the note, and the report cut in its middle to
// WKIErrorReportBytes.
std::string WKIBoundErrorText(const std::string& text);
// The same for a byte string in a wxString (one byte per character).
wxString WKIBoundErrorText(const wxString& text);
