/*
 * Reads optional operands backward from a barcode keyword and converts scale texts by moving the
 * decimal point. Both readers take the token types from the iterator they are given and move that
 * iterator as they go, so the caller continues from where they stop. ReadScaleRotateAlign uses the
 * alignment number to decide whether its group is there at all, then turns a numeric scale into a
 * percentage. The conversions work on digits as text, which avoids the rounding of a
 * floating-point value.
 */
#include "BarcodeOperandReaders.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// Sign, whole digits and fraction digits of a plain decimal number.
bool SplitDecimal(const wxString& text, wxString& sign, wxString& whole, wxString& fraction) {
    wxString t = text;
    sign.clear();
    if (t.StartsWith("-") || t.StartsWith("+")) {
        // A plus sign is dropped and a minus kept: "+2" gives an empty sign and "2", "-1.5" gives
        // "-", "1" and "5".
        if (t[0] == '-') sign = "-";
        t = t.Mid(1);
    }
    whole = t.BeforeFirst('.');
    fraction = t.Contains(".") ? t.AfterFirst('.') : wxString();
    // One side of the point may be empty, as in "1." or ".5", but a lone "." or a bare sign is
    // refused.
    if (whole.empty() && fraction.empty()) return false;
    // This also refuses a second point, since "1.2.3" leaves "2.3" as the fraction, and exponents
    // such as "1e3".
    for (const wxString& part : {whole, fraction})
        for (wxUniChar c : part)
            if (c < '0' || c > '9') return false;
    return true;
}

// One digit is left in any case: "007" gives "7", "000" and an empty text give "0".
wxString StripLeadingZeros(wxString digits) {
    while (digits.length() > 1 && digits[0] == '0') digits.erase(0, 1);
    return digits.empty() ? wxString("0") : digits;
}

}  // namespace

bool IsAlignmentCode(double v) {
    // These small whole numbers are exact as doubles, so comparing with == is enough.
    for (double code : {0.0, 1.0, 2.0, 10.0, 11.0, 12.0, 20.0, 21.0, 22.0})
        if (v == code) return true;
    return false;
}

wxString ScaleFactorToPercent(const wxString& factor) {
    wxString sign, whole, fraction;
    if (!SplitDecimal(factor, sign, whole, fraction)) return factor;
    while (fraction.length() < 2) fraction << "0";
    // Two fraction digits move to the whole part. "0.125" becomes "012" and "5", and after the
    // zeros are stripped "12.5".
    whole << fraction.Left(2);
    fraction = fraction.Mid(2);
    while (fraction.EndsWith("0")) fraction.RemoveLast();
    wxString out = StripLeadingZeros(whole);
    if (!fraction.empty()) out << "." << fraction;
    // A zero result loses its sign, so "-0.00" gives "0".
    return out == "0" ? out : sign + out;
}

wxString ScalePercentToFactor(const wxString& percent) {
    wxString sign, whole, fraction;
    if (!SplitDecimal(percent, sign, whole, fraction)) return percent;
    while (whole.length() < 3) whole.Prepend("0");
    // The last two whole digits move behind the point: "5" is padded to "005" and gives "0.05".
    // Trailing zeros go only down to two decimals, so "50" stays "0.50".
    fraction.Prepend(whole.Right(2));
    whole = StripLeadingZeros(whole.Left(whole.length() - 2));
    while (fraction.length() > 2 && fraction.EndsWith("0")) fraction.RemoveLast();
    return sign + whole + "." + fraction;
}

bool ReadScaleRotateAlign(EditRequest& r, ZORPTokenIterator& it, wxString& scale, wxString& rotation,
                          wxString& alignment, bool& found) {
    const int mask = it.GetTokenTypes();
    wxString message;
    wxString text;
    const bool stepped = it.HasMoreTokensBackward(mask);
    if (stepped) text = it.GetPreviousToken(mask).GetLexeme();
    double number = 0;
    if (!ParseDecimalNumber(text, &number)) {
        // The token read was no alignment, so the step back is undone, if one was made.
        if (stepped) it.GetNextToken(mask);
        found = false;
        return true;
    }
    if (IsAlignmentCode(number))
        alignment = text.BeforeFirst('.');
    else
        message = wxString::Format(_("The 'Align' value '%s' is invalid."), text);

    wxString value;
    bool invalid = false;
    // Once a number has been taken as the alignment, a missing rotation or scale is a failure and
    // no longer "no group".
    if (!it.HasMoreTokensBackward(mask) || !r.GetPreviousOperand(it, false, value)) return false;
    rotation = value;
    IsNumericValue(&invalid, value, false, -2147483648.0, 2147483647);
    if (invalid) message << "\n" << wxString::Format(_("The 'Rotate' value '%s' is invalid."), value);

    if (!it.HasMoreTokensBackward(mask) || !r.GetPreviousOperand(it, false, value)) return false;
    if (ParseDecimalNumber(value, &number)) {
        scale = ScaleFactorToPercent(value);
    } else {
        scale = value;
        IsNumericValue(&invalid, value, false, -2147483648.0, 2147483647);
        if (invalid) message << "\n" << wxString::Format(_("The 'Scale' value '%s' is invalid."), value);
    }
    // Questionable values do not stop the reading; the box names them together and the group still
    // counts as found.
    if (!message.empty()) r.ShowMessage(message, _("Invalid Parameter Value"), wxOK | wxICON_EXCLAMATION);
    found = true;
    return true;
}

bool ReadOptionArray(EditRequest& r, ZORPTokenIterator& it, wxArrayString& pairs) {
    const int mask = it.GetTokenTypes();
    pairs.clear();
    if (!it.HasMoreTokensBackward(mask)) return false;
    if (it.GetPreviousToken(mask).GetType() != ZORPToken::RIGHT_BRACKET) return true;
    const wxString& prefix = r.m_nmpMarker;
    while (it.HasMoreTokensBackward(mask)) {
        ZORPToken t = it.GetPreviousToken(mask);
        // An empty marker is contained in every text, so it is tested first; otherwise each token
        // would be skipped.
        while (!prefix.empty() && t.GetLexeme().Contains(prefix) && it.HasMoreTokensBackward(mask))
            t = it.GetPreviousToken(mask);
        if (t.GetType() == ZORPToken::LEFT_BRACKET) return true;
        wxString value;
        if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            bool closed = false;
            while (it.HasMoreTokensBackward(mask)) {
                const ZORPToken& inner = it.GetPreviousToken(mask);
                if (inner.GetType() == ZORPToken::LEFT_BRACKET) {
                    closed = true;
                    break;
                }
                // Tokens arrive last first, so each goes in front: "[1 2]" is kept as "1 2",
                // without its brackets.
                value.Prepend(" " + inner.GetLexeme());
            }
            value.Trim(false);
            if (!closed) {
                pairs.clear();
                return false;
            }
        } else {
            // The value's first token is given back so that the whole operand can be read. Each
            // attempt works on a copy of the iterator, and a failed one leaves the position
            // unchanged.
            it.GetNextToken(mask);
            ZORPTokenIterator again = it;
            if (!r.GetPreviousOperand(again, true, value)) {
                again = it;
                value = r.GetOperandExpression(again);
                value.Trim(false);
                // A value that is no operand stands for itself.
                if (value.empty()) {
                    again = it;
                    value = again.GetPreviousToken(mask).GetLexeme();
                }
            }
            it = again;
        }
        if (!it.HasMoreTokensBackward(mask)) {
            pairs.clear();
            return false;
        }
        const wxString key = it.GetPreviousToken(mask).GetLexeme();
        // The array's start where a key is due means an odd count: "[/a 1 2]" pairs 2 with 1 and
        // leaves /a without a key.
        if (key == "[") {
            pairs.clear();
            return false;
        }
        pairs.Add(key);
        pairs.Add(value);
    }
    return true;
}
