// ICALL, SCALL and FCALL: the operands read from the edited command, the
// scale as the dialog shows it, and the command written, without a window.
#pragma once

#include <wx/string.h>

#include "drawing/DrawingCommands.h"

class EditRequest;

struct CallValues {
    wxString file;  // as shown in the file field
    wxString scale = "1";
    wxString rotation = "0";
    int position = 0;  // alignment position code
    int fitMode = 0;
    wxString boxWidth = "100", boxHeight = "100", boxRotation = "0";
    bool scaleGiven = false, rotationGiven = false, alignGiven = false;
    bool caching = false, fitInBox = false, inlineDefinition = false;
    // The blank that starts the line of an in-line definition.
    wxString indentation;
    int replaceStart = -1;
    PrecedingMove move;
};

// The values of a new call of the keyword.
CallValues DefaultCallValues(const wxString& keyword);

// Reads the call before the keyword at the request's keyword position; false
// when it cannot be read (the caller shows the parameter error). The in-line
// warnings are shown here.
bool ReadCallCommand(EditRequest& request, const wxString& keyword, CallValues& values);

// The alignment list's entries and their position codes.
extern const int CallPositionCodes[9];
wxString CallPositionEntry(int index);

// A scale operand as the dialog shows it (per cent), and a shown scale as
// the operand written.
wxString ShownScale(EditRequest& request, const wxString& scale);
wxString WrittenScale(EditRequest& request, const wxString& shown);

struct CallEntries {
    wxString keyword;  // ICALL, SCALL or FCALL
    wxString file, scale, rotation;
    bool writeScale = false, writeRotation = false;
    bool writeAlignment = false, writeFitMode = false;
    int position = 0, fitMode = 0;
    bool caching = false;
    bool fitInBox = false;
    wxString boxWidth, boxHeight, boxRotation;
    wxString moveText;  // the position panel's move command
};

// The command of the entries; empty fields write the opened values.
wxString WriteCallCommand(EditRequest& request, const CallEntries& entries, const CallValues& opened);
