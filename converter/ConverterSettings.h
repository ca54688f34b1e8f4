// The converter's settings in "zorprc.ini" and their defaults.
#pragma once

#include <wx/string.h>

class wxConfigBase;

namespace ConverterKeys {
inline const char* const ConvertTimeoutSeconds = "ConvertTimeoutSeconds";
inline const char* const ConversionSource = "ConversionSource";
inline const char* const ConversionDestination = "ConversionDestination";
inline const char* const ZORPPaths = "ZORPPaths";
inline const char* const CurrentZORPPath = "CurrentZORPPath";
inline const char* const PrintMonitorStart = "PrintMonitorStart";
inline const char* const InstallPath = "NMT_Install_Path";
// Programs of the conversion: a name searched on PATH or a full path.
inline const char* const GhostscriptProgram = "GhostscriptProgram";
inline const char* const OfficeProgram = "OfficeProgram";
// Largest file a conversion program may write, in megabytes.
inline const char* const OutputCapMegabytes = "ConvertOutputCapMegabytes";
}  // namespace ConverterKeys

struct ConverterSettings {
    int timeoutSeconds = 60;
    unsigned long long outputCapBytes = 1024ull << 20;
    wxString ghostscript = "gs";
    wxString office = "soffice";

    // Reads the settings; a missing or out-of-range time limit (10 to 600 s)
    // becomes 60 and is written back, as is a missing or invalid cap.
    static ConverterSettings Read(wxConfigBase& config);
};

// The time limit of ConvertTimeoutSeconds, 60 for a text that is missing or
// not a whole number from 10 to 600; valid is false in that case.
int ParseConvertTimeout(const wxString& text, bool& valid);
