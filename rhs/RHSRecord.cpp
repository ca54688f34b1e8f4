/*
 * Cuts a line at blanks into fields and turns text into numbers. RecordFields::Int and Real fetch
 * a field through Text and pass it to RecordInt and RecordReal, which can also be called directly
 * on other text. Nothing here reports an error: a missing field is empty, text without a leading
 * number gives 0, and values that are too large are held at a limit.
 */
#include "RHSRecord.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

const wxString Empty;

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t'; }
bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

}  // namespace

RecordFields::RecordFields(const wxString& line) {
    wxString::const_iterator it = line.begin(), end = line.end();
    while (it != end) {
        while (it != end && IsBlank(*it)) ++it;
        if (it == end) break;
        wxString::const_iterator start = it;
        while (it != end && !IsBlank(*it)) ++it;
        m_fields.emplace_back(start, it);
    }
}

// Fields count from 1: for "pgx 600", Text(2) is "600", while Text(0) and Text(3) are empty.
const wxString& RecordFields::Text(size_t n) const {
    return n >= 1 && n <= m_fields.size() ? m_fields[n - 1] : Empty;
}

int RecordFields::Int(size_t n) const { return RecordInt(Text(n)); }
double RecordFields::Real(size_t n) const { return RecordReal(Text(n)); }

int RecordInt(const wxString& text) {
    wxString::const_iterator it = text.begin(), end = text.end();
    while (it != end && IsBlank(*it)) ++it;
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    long long value = 0;
    for (; it != end && IsDigit(*it); ++it) {
        // Further digits are read but not added once the value passes INT_MAX, so it stays below
        // 2147483647 * 10 + 10 and can't overflow; the tests below then clamp it.
        if (value <= INT_MAX) value = value * 10 + (static_cast<int>((*it).GetValue()) - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

const double kMaxRecordReal = 1e6;

double RecordReal(const wxString& text) {
    // The longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    std::string s;
    wxString::const_iterator it = text.begin(), end = text.end();
    while (it != end && IsBlank(*it)) ++it;
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    size_t digits = 0;
    for (; it != end && IsDigit(*it); ++it, ++digits) s += static_cast<char>((*it).GetValue());
    if (it != end && *it == '.') {
        s += '.';
        for (++it; it != end && IsDigit(*it); ++it, ++digits) s += static_cast<char>((*it).GetValue());
    }
    if (digits == 0) return 0.0;
    bool negativeExponent = false;
    if (it != end && (*it == 'e' || *it == 'E')) {
        // The exponent is tried on a separate iterator and string: "2e+" has no digits after the
        // sign and stays 2.
        wxString::const_iterator e = it + 1;
        std::string exponent = "e";
        if (e != end && (*e == '+' || *e == '-')) {
            negativeExponent = *e == '-';
            exponent += static_cast<char>((*e).GetValue());
            ++e;
        }
        if (e != end && IsDigit(*e)) {
            for (; e != end && IsDigit(*e); ++e) exponent += static_cast<char>((*e).GetValue());
            s += exponent;
        }
    }
    double value = 0.0;
    // from_chars ignores the locale, so the decimal sign is a point everywhere. It accepts no
    // leading plus, which is one reason the sign was taken off before.
    const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
    // "1e999" becomes DBL_MAX and is then cut to kMaxRecordReal; "1e-999" becomes 0.
    if (r.ec == std::errc::result_out_of_range) value = negativeExponent ? 0.0 : DBL_MAX;
    if (!std::isfinite(value)) value = 0.0;
    // A job prints what it likes: held to a range whose page positions, at
    // any zoom and unit, still fit the integers of the layout.
    value = std::min(value, kMaxRecordReal);
    return negative ? -value : value;
}

// The first listed text found anywhere in the argument wins, and its index, 0 to 5, is the result:
// "28.35" gives 3. No match gives 0, the same as "0.2".
int UnitFromScaleText(const wxString& text) {
    static const char* const texts[] = {"0.2", "0.3", "1.0", "28.3", "2.83", "72."};
    for (int unit = 0; unit < 6; ++unit) {
        if (text.Find(texts[unit]) != wxNOT_FOUND) return unit;
    }
    return 0;
}
