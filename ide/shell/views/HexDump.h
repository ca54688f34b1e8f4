// The rows of a hex dump, shared by the hex view and the other-files page.
#pragma once

#include <wx/string.h>

#include <cstddef>

// Bytes of one dump row.
constexpr size_t HexDumpRowBytes = 16;

// Row of the hex dump of bytes (a byte string, one byte per character)
// starting at offset: the offset, sixteen cells (blank past the end) and the
// row's characters, bytes below 0x20 shown as "." and the others as Latin-1;
// ends with "\n".
wxString FormatHexDumpRow(const wxString& bytes, size_t offset);

// Every row of the bytes' dump; `bump`, when given, is called before each
// further kilobyte.
wxString FormatHexDumpRows(const wxString& bytes, void (*bump)() = nullptr);
