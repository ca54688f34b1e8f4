/*
 * Converts numbers to and from text with a point as the decimal sign, whatever locale the program
 * runs in. Formatting switches the thread to the C locale for one call, while reading a double
 * passes that locale directly. Text that cannot be made comes back empty, and text without a
 * number reads as 0.
 */
#include "LHSNumbers.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <locale.h>

namespace {

// Created at the first use and kept for the life of the program, since every conversion shares it.
locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Switches the calling thread to the C locale for one conversion.
class CLocaleScope {
public:
    // uselocale affects only the calling thread and returns the locale it replaces, which the
    // destructor puts back on every way out.
    CLocaleScope() : m_old(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_old); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_old;
};

}  // namespace

wxString LHSFormatDouble(const char* format, double value, int precision) {
    if (!std::isfinite(value)) return wxString();
    char buf[512];
    CLocaleScope c;
    int n;
    // A "*" makes snprintf take an int before the double, so the arguments must follow the format.
    // The precision is held to 0 to 20: -3 gives 0 and 25 gives 20.
    if (wxString(format).Contains("*"))
        n = std::snprintf(buf, sizeof buf, format, precision < 0 ? 0 : (precision > 20 ? 20 : precision), value);
    else
        n = std::snprintf(buf, sizeof buf, format, value);
    // A result that did not fit is dropped whole, because a number cut short would read as another
    // value.
    if (n < 0 || n >= int(sizeof buf)) return wxString();
    return wxString::FromAscii(buf);
}

double LHSAtof(const wxString& text) {
    const wxScopedCharBuffer bytes = text.To8BitData();
    return strtod_l(bytes.data() ? bytes.data() : "", nullptr, CLocale());
}

long LHSAtol(const wxString& text) {
    const wxScopedCharBuffer bytes = text.To8BitData();
    return std::strtol(bytes.data() ? bytes.data() : "", nullptr, 10);
}

wxString LHSIntText(long value) { return wxString::FromAscii(std::to_string(value).c_str()); }

// "-12" passes, while "+" and the empty text do not. The size is not checked, so a literal may
// still be too large for a long.
bool LHSIsIntegerLiteral(const wxString& text) {
    size_t i = 0;
    if (i < text.length() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.length()) return false;
    for (; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// With a 64-bit long, its maximum becomes 2^63 as a double, which no longer fits, so the
// comparison must be strict. The lowest long is left out as well.
bool LHSFitsLong(double value) {
    return std::isfinite(value) && value > double(std::numeric_limits<long>::min()) &&
           value < double(std::numeric_limits<long>::max());
}
