// Program-wide state the converter's window and its implementation share.
#pragma once

#include <wx/string.h>

struct ConverterProgramState {
    bool platformSupported = true;
    bool noConverterPrinter = false;
    wxString title;  // the translated window title
};

ConverterProgramState& ConverterState();

// The converter printer that Ghostscript stands for.
wxString GhostscriptPrinterName();
