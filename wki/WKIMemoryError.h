// Plain words for a run that ran out of the interpreter's memory: the error
// report alone ("VMerror in string") says nothing about the limit behind it
// or how to raise it.
#pragma once

#include <wx/string.h>

// The setting that limits the interpreter host's memory (megabytes, 0: none).
extern const char WKIMemoryLimitSetting[];

// The report with an explanation added to its details (the lines after
// "CPSIError:") when its error is a VMerror; any other report unchanged.
// limitMegs: the host's limit, 0 or less when it has none.
wxString WKIExplainMemoryError(const wxString& report, long limitMegs);
