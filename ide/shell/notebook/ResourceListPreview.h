// The quick looks of the resource notebook's list pages that need no window:
// the comment header of an EPS file and the rows of the other files' hex dump.
#pragma once

#include "views/HexDump.h"

#include <wx/string.h>

// The "%%" comment lines of the file's header (of its PostScript section for a
// DOS EPS file), each followed by "\n", through the first "%%EndComments".
// Only the first 8191 bytes count. False when the file cannot be opened.
bool ReadEPSCommentHeader(const wxString& path, wxString* header);

// Bytes of a file the other-files page dumps.
constexpr unsigned int HexDumpLimit = 2048;
