// The quick looks of the resource notebook's list pages that need no window:
// the comment header of an EPS file and the rows of the other files' hex dump.
#pragma once

#include <wx/string.h>

// The "%%" comment lines of the file's header (of its PostScript section for a
// DOS EPS file), each followed by "\n", through the first "%%EndComments".
// Only the first 8191 bytes count. False when the file cannot be opened.
bool ReadEPSCommentHeader(const wxString& path, wxString* header);

// Row of the hex dump of bytes (a byte string) starting at offset: the offset,
// sixteen cells (blank past the end) and the row's characters, bytes below
// 0x20 shown as "." and the others as Latin-1; ends with "\n".
wxString FormatHexDumpRow(const wxString& bytes, size_t offset);

// Bytes of one dump row.
constexpr size_t HexDumpRowBytes = 16;
// Bytes of a file the other-files page dumps.
constexpr unsigned int HexDumpLimit = 2048;
