// Texts of the DDE management library's error codes. Nothing here speaks DDE
// any more; the table stays for hosts and logs that still carry such codes.
#pragma once

#include <wx/string.h>

// The translated text of an error code, or its name when nameOnly is true;
// unknown codes give "Unknown DDE error code (0x%x)." / "DMLERR_UNKNOWN_ERROR".
wxString DdeErrorText(unsigned code, bool nameOnly);
