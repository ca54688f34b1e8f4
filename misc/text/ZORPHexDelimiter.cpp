/*
 * Checks a delimiter by folding its hexadecimal digits into one number and testing that number
 * against the accepted values.
 */
#include "ZORPHexDelimiter.h"

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsValidHexDelimiter(const wxString& text, bool allowControl) {
    if (text.empty()) return false;
    long value = 0;
    for (wxUniChar c : text) {
        // The ASCII test comes before the narrowing to char, which could otherwise turn a wide
        // character into a digit.
        const int digit = c.IsAscii() ? HexDigitValue(char(c.GetValue())) : -1;
        if (digit < 0) return false;
        // "7C" gives 7 * 16 + 12 = 124; leading zeros change nothing.
        value = value * 16 + digit;
        if (value > 255) return false;  // stays out of range; no overflow on long texts
    }
    if (value == 9 || (value >= 33 && value <= 255)) return true;
    return allowControl && (value == 0 || value == 10 || value == 13);
}
