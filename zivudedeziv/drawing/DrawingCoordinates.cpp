/*
 * Finds the unit in force at a command, writes lengths in it, and rounds and checks coordinates.
 * The name FindUnitName returns is the one FormatUnitValue compares; both use the same translated
 * "unknown", so they agree in each language. Text that does not parse as a number passes through
 * rounding untouched, so a variable keeps its name.
 */
#include "DrawingCoordinates.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <cmath>

#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPTokenIterator.h"

wxString FindUnitName(const EditRequest& r) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    // With no token at the position, the backward scan starts at the end of the text.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) it.SeekToEnd();
    while (it.HasMoreTokensBackward(OperandMask)) {
        if (it.GetPreviousToken(OperandMask).GetLexeme() != "SETUNIT") continue;
        if (!it.HasMoreTokensBackward(OperandMask)) break;
        return it.GetPreviousToken(OperandMask).GetLexeme();
    }
    return _("unknown");
}

wxString FormatUnitValue(int value, const wxString& unit) {
    struct Row {
        const char* name;
        double factor;
        bool whole;
    };
    static const Row rows[] = {{"PELS", 0.8, true},
                               {"POINT", 0.24, true},
                               {"CM", 2.54 / 300, false},
                               {"MM", 25.4 / 300, false},
                               {"INCH", 1.0 / 300, false},
                               {"DOT3", 1, true}};
    double factor = 1;
    bool whole = unit == _("unknown");
    for (const Row& row : rows)
        if (unit == row.name) {
            factor = row.factor;
            whole = row.whole;
        }
    // For example, 300 gives 240 in PELS, 72 in POINT, "2.540" in CM and "1.000" in INCH.
    const double v = value * factor;
    if (whole) return wxString::Format("%d", RoundToInt(v));
    return wxString::FromCDouble(v, 3);
}

wxString RoundedText(double value) {
    const double r = std::round(value);  // halves away from zero
    // The negated test also catches NaN, and it keeps magnitudes from 2147483648 up away from the
    // cast to long, which has only 32 bits on some platforms.
    if (!(std::fabs(r) < 2147483648.0)) return wxString::FromCDouble(r, 0);
    return wxString::Format("%ld", long(r));
}

wxString RoundCoordinateText(const wxString& text) {
    double v = 0;
    return ParseDecimalNumber(text, &v) ? RoundedText(v) : text;
}

bool ValidateCoordinate(MyMenu* menu, wxWindow* label, MyTextCtrl* field) {
    const wxString message = menu->CheckParameterValue(field, label, false, -2147483648.0, 2147483647);
    if (message.empty()) return true;
    menu->ShowMessage(message, _("Coordinate Error"), wxOK | wxICON_WARNING);
    field->SetFocus();
    return false;
}
