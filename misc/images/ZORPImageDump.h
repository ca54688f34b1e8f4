// Image resources: TIFF and JPEG recognised by their first bytes, and the
// plain-text header dump shown in the IDE's image panel.
#pragma once

#include <wx/string.h>

bool IsJPEG(wxString path);
bool IsTIFF(wxString path);
// The dump text, or a one-line reason ("'...' not found...", "Unknown data format.", ...).
wxString GetIMGDump(wxString path);

wxString GetTIFFDump(const wxString& path);
wxString GetJPEGDump(const wxString& path);
