// The QRCODE command read back from the text: data array, option array,
// scale, rotation and alignment, and the move in front of it.
#pragma once

#include <wx/string.h>

#include "drawing/DrawingCommands.h"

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

// The mask pattern field's operands in source order joined by single blanks
// (an array's brackets dropped); false when one is no whole number in 1-8 nor
// a variable. `empty` tells an array without elements.
bool NormaliseMaskPattern(EditRequest& request, wxString text, wxString& normalised, bool& empty);

// A number field written the short way: leading zeros dropped, and after a
// decimal point its trailing zeros and a bare point ("030.50" → "30.5",
// "0" → "0"); a text that is no number is kept.
wxString ShortNumberText(const wxString& text);

// The result text from the settings (the "given" flags as the check boxes
// stand), the five data operands in their written form (empty: not written)
// and the position panel's move text.
void WriteQRCodeCommand(EditRequest& request, const QRCodeSettings& settings, const wxString (&dataOperands)[5],
                        const wxString& moveText, bool edit);
