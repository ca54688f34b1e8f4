// The QRCODE command read back from the text: data array, option array,
// scale, rotation and alignment, and the move in front of it.
#pragma once

#include <wx/string.h>

#include "DrawingCommands.h"

class EditRequest;

struct QRCodeSettings {
    wxString text, bytes, kanji, mixed, numeric;
    wxString errorLevel;
    bool errorLevelGiven = false;
    wxString appendPosition = "1", appendTotal = "1";
    bool appendGiven = false;
    wxString version = "1";
    bool versionGiven = false;
    wxString eci = "1";
    bool eciGiven = false;
    wxString maskPattern = "1";
    bool maskPatternGiven = false;
    wxString optimum = "-1";
    bool optimumGiven = false;
    wxString scale = "100", rotation = "0", alignment = "0";
    bool placementGiven = false;
    PrecedingMove move;
};

// Reads the command at the cursor, with its warnings; false after a refusal box.
bool ReadQRCodeCommand(EditRequest& request, const wxString& keyword, QRCodeSettings& settings);
