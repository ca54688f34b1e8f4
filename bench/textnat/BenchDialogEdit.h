// The row "dialog edit splice, 5 MB job": a command-dialog edit in the middle
// of a large job, through the ZivudEdeziv and into the native control, with
// the range handed back and spliced (ours) against the whole new text handed
// back and set (the path it replaced).
#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxWindow;

// Runs the row on the job file (median of `runs`) and prints it; false when
// the two paths left different texts or the edit did not happen.
bool RunDialogEditRow(wxWindow* parent, wxConfigBase* config, const wxString& path, const char* jobName, int runs);

// The row "one-value dialog edit, 5 MB": the same edit through a one-value
// command dialog's own reading of the operands (without its window), the
// reading lexing the part of the text around the command (ours) against a
// lex of the whole text; false when the two left different texts.
bool RunOneValueReadingRow(wxWindow* parent, wxConfigBase* config, const wxString& path, const char* jobName,
                           int runs);
