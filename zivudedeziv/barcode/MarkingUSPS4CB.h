// The USPS4CB command without a window: tracking data, routing code, the
// optional alignment and the move in front. The dialog is
// MyMenu::ZORPUSPS4CBCmd.
#pragma once

#include <wx/string.h>

#include "drawing/DrawingCommands.h"

class MyDialog;

struct USPS4CBValues {
    wxString tracking;
    wxString routing;
    bool alignmentGiven = false;
    wxString alignment = "0";
    PrecedingMove move;
};

// The decimal digits of the text in their order.
wxString ExtractDigits(const wxString& text);
// Digits grouped 2, 3, 6 and 9 with blanks (a short text gets its blanks where
// the split points fall, at its end if need be).
wxString GroupTrackingDigits(const wxString& digits);
// 0, 5, 9 or 11 digits as "", "12345", "12345-6789", "12345-6789 01"; false
// (digits unchanged) for another count.
bool GroupRoutingDigits(const wxString& digits, wxString& grouped);

// Reads the command; false after the "not enough parameters" refusal.
// Problems are reported in one warning and the dialog still opens.
bool ReadUSPS4CBCommand(EditRequest& request, const wxString& keyword, USPS4CBValues& values);
// The validator's rules for the two fields: the field's text is rewritten
// into its operand form; the message of a refusal (empty when accepted) and
// its icon.
wxString CheckTrackingField(EditRequest& request, wxString& text, const wxString& label, long* icon);
wxString CheckRoutingField(EditRequest& request, wxString& text, const wxString& label, long* icon);
// The command text (the move and kept comments in front) into the result.
void WriteUSPS4CBCommand(EditRequest& request, const USPS4CBValues& values, const wxString& moveText,
                         const wxString& keyword, bool edit);

// The "Specify alignment" check box (6320): enables the alignment label and
// combo box as it stands.
void OnBarcodeAlignmentCheck(MyDialog& dialog);
