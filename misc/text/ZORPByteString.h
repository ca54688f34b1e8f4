// Byte strings in wxString: one byte per wxChar (0..255), so that a byte offset
// equals a string index. Text for people is ordinary Unicode wxString; these
// helpers convert at the GUI edge.
#pragma once

#include <wx/string.h>

#include <string>

// Bytes in the code page -> text. Lossy: invalid bytes become U+FFFD; an
// unknown code page maps bytes one to one (Latin-1).
wxString ZORPBytesToText(const wxString& bytes, long codePage);

// Text -> bytes in the code page. Lossy: unmappable characters become '?';
// an unknown code page keeps characters below 256 and turns others into '?'.
wxString ZORPTextToBytes(const wxString& text, long codePage);

// std::string <-> byte string, byte for byte (embedded NULs kept).
wxString ZORPBytes(const std::string& bytes);
std::string ZORPStdBytes(const wxString& bytes);
