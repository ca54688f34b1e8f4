/*
 * Answers queries for Windows regional settings from the user's POSIX locale, or lets an installed
 * provider answer instead. GetItem handles one item per call: it reads the locale's raw strings
 * with nl_langinfo_l, reduces the date and time formats to simple conversions with ExpandFormat,
 * and derives separators, field order, grouping and currency patterns with the helpers. Numeric
 * items come back as text too. False means that the locale gives no usable answer. The locale
 * object is made once, in the constructor, and only read after that.
 */
#include "DbxLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <string>

namespace {

LocaleItemProvider* g_installed = nullptr;

// Expands the composite conversions of a strftime format.
std::string ExpandFormat(const std::string& format) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        char c = format[++i];
        // The E and O modifiers ask for alternative forms and are dropped, so %Ey becomes %y and
        // the searches in GetItem need to know only the plain letters.
        if (c == 'E' || c == 'O') {
            if (i + 1 >= format.size()) break;
            c = format[++i];
        }
        switch (c) {
        case 'D': out += "%m/%d/%y"; break;
        case 'F': out += "%Y-%m-%d"; break;
        case 'T': out += "%H:%M:%S"; break;
        case 'R': out += "%H:%M"; break;
        case 'r': out += "%I:%M:%S %p"; break;
        default: out += '%'; out += c;
        }
    }
    return out;
}

// The literal text between the first two conversions of a format.
std::string FirstSeparator(const std::string& format) {
    // Expects an expanded format, in which a conversion is two characters long. For %d.%m.%Y the
    // first is at 0 and the next at 3, which leaves the single character at 2, a dot.
    size_t first = format.find('%');
    if (first == std::string::npos || first + 2 > format.size()) return std::string();
    size_t next = format.find('%', first + 2);
    if (next == std::string::npos) return std::string();
    return format.substr(first + 2, next - first - 2);
}

// Windows grouping text of a POSIX grouping string: {3} and {3,3} "3;0", {3,2} "3;2;0".
std::string GroupingText(const char* g) {
    // An empty string or a leading CHAR_MAX means no grouping at all.
    if (!g || !*g || *g == CHAR_MAX) return "0";
    if (g[0] == 3 && (g[1] == 0 || g[1] == 3)) return "3;0";
    // Three digits, then pairs: 123456789 is grouped as 12,34,56,789.
    if (g[0] == 3 && g[1] == 2) return "3;2;0";
    return std::to_string(int(g[0])) + ";0";
}

// Windows negative currency pattern from the POSIX sign position, symbol
// placement and separation of negative amounts.
int NegativeCurrencyPattern(int signPosn, bool precedes, bool space) {
    // Position 0 means parentheses, 2 the sign after amount and symbol, 3 right before the symbol,
    // 4 right after it; the default covers 1, the sign in front of both. With position 1, the
    // symbol after the amount and a space, the result is 8, as in -1.1 $.
    switch (signPosn) {
    case 0: return precedes ? (space ? 14 : 0) : (space ? 15 : 4);
    case 2: return precedes ? (space ? 11 : 3) : (space ? 10 : 7);
    case 3: return precedes ? (space ? 9 : 1) : (space ? 13 : 6);
    case 4: return precedes ? (space ? 12 : 2) : (space ? 10 : 7);
    default: return precedes ? (space ? 9 : 1) : (space ? 8 : 5);
    }
}

}  // namespace

LocaleItemProvider& LocaleItemProvider::Current() {
    if (g_installed) return *g_installed;
    // Built on the first call that finds no provider installed, then kept, so later changes to the
    // locale environment variables are not picked up.
    static PosixLocaleItemProvider user;
    return user;
}

// The provider must stay alive until another one or nullptr replaces it, since Current hands out a
// reference to it.
void LocaleItemProvider::Install(LocaleItemProvider* provider) { g_installed = provider; }

PosixLocaleItemProvider::PosixLocaleItemProvider() {
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    // newlocale fails when the environment names a locale that the system does not have; the C
    // locale then still gives answers.
    if (!loc) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    m_locale = loc;
}

PosixLocaleItemProvider::~PosixLocaleItemProvider() {
    if (m_locale) freelocale(static_cast<locale_t>(m_locale));
}

bool PosixLocaleItemProvider::GetItem(unsigned long item, wxString& text) {
    if (!m_locale) return false;
    const locale_t loc = static_cast<locale_t>(m_locale);
    auto str = [&](nl_item i) { return std::string(nl_langinfo_l(i, loc)); };
    // Read as signed char, so that an unset value comes out as CHAR_MAX or as a negative number
    // whether plain char is signed or not. The callers test for both.
    auto num = [&](nl_item i) { return int(static_cast<signed char>(*nl_langinfo_l(i, loc))); };
    const std::string dateFormat = ExpandFormat(str(D_FMT));
    const std::string timeFormat = ExpandFormat(str(T_FMT));
    std::string out;
    switch (item) {
    case LOCALE_SDATE: out = FirstSeparator(dateFormat); break;
    case LOCALE_IDATE: {
        const size_t m = dateFormat.find("%m"), d = dateFormat.find_first_of("de", dateFormat.find('%') + 1);
        const size_t y = dateFormat.find_first_of("yY");
        if (m == std::string::npos || y == std::string::npos) return false;
        // Compares positions in the format: %m/%d/%Y gives 0 (month first), %d.%m.%Y gives 1 (day
        // first) and %Y-%m-%d gives 2 (year first).
        out = (m < y && m < d) ? "0" : (d < m && d < y) ? "1" : "2";
        break;
    }
    case LOCALE_ICENTURY: out = dateFormat.find("%Y") != std::string::npos ? "1" : "0"; break;
    // %e pads the day with a space instead of a zero.
    case LOCALE_IDAYLZERO: out = dateFormat.find("%e") != std::string::npos ? "0" : "1"; break;
    case LOCALE_IMONLZERO: out = "1"; break;
    case LOCALE_STIME: out = FirstSeparator(timeFormat); break;
    case LOCALE_ITIME:
        out = (timeFormat.find("%I") != std::string::npos || timeFormat.find("%l") != std::string::npos) ? "0" : "1";
        break;
    case LOCALE_S1159: out = str(AM_STR); break;
    case LOCALE_S2359: out = str(PM_STR); break;
    case LOCALE_STIMEFORMAT:
        // Windows pattern letters: HH / hh / H / h, mm, ss, tt.
        for (size_t i = 0; i < timeFormat.size(); ++i) {
            if (timeFormat[i] != '%' || i + 1 >= timeFormat.size()) {
                out += timeFormat[i];
                continue;
            }
            switch (timeFormat[++i]) {
            case 'H': out += "HH"; break;
            case 'k': out += "H"; break;
            case 'I': out += "hh"; break;
            case 'l': out += "h"; break;
            case 'M': out += "mm"; break;
            case 'S': out += "ss"; break;
            case 'p': out += "tt"; break;
            default: break;
            }
        }
        break;
    case LOCALE_SDECIMAL: out = str(RADIXCHAR); break;
    case LOCALE_STHOUSAND: out = str(THOUSEP); break;
    case LOCALE_SGROUPING: out = GroupingText(nl_langinfo_l(GROUPING, loc)); break;
    case LOCALE_SNEGATIVESIGN: out = str(NEGATIVE_SIGN); break;
    case LOCALE_SCURRENCY: {
        // CRNCYSTR starts with "-" (before), "+" (after) or "." (in place of the point).
        const std::string s = str(CRNCYSTR);
        if (s.size() < 2) return false;
        out = s.substr(1);
        break;
    }
    case LOCALE_SMONDECIMALSEP: out = str(MON_DECIMAL_POINT); break;
    case LOCALE_SMONTHOUSANDSEP: out = str(MON_THOUSANDS_SEP); break;
    case LOCALE_SMONGROUPING: out = GroupingText(nl_langinfo_l(MON_GROUPING, loc)); break;
    case LOCALE_ICURRDIGITS:
    case LOCALE_IPOSSYMPRECEDES:
    case LOCALE_INEGSYMPRECEDES:
    case LOCALE_IPOSSEPBYSPACE:
    case LOCALE_INEGSEPBYSPACE: {
        const nl_item i = item == LOCALE_ICURRDIGITS       ? FRAC_DIGITS
                          : item == LOCALE_IPOSSYMPRECEDES ? P_CS_PRECEDES
                          : item == LOCALE_INEGSYMPRECEDES ? N_CS_PRECEDES
                          : item == LOCALE_IPOSSEPBYSPACE  ? P_SEP_BY_SPACE
                                                           : N_SEP_BY_SPACE;
        const int v = num(i);
        if (v < 0 || v == CHAR_MAX) return false;
        out = std::to_string(v);
        break;
    }
    case LOCALE_INEGCURR: {
        const int posn = num(N_SIGN_POSN), precedes = num(N_CS_PRECEDES), space = num(N_SEP_BY_SPACE);
        // Without a sign position or symbol placement there is no pattern to choose; an unset
        // spacing just counts as no space.
        if (posn < 0 || posn == CHAR_MAX || precedes < 0 || precedes == CHAR_MAX) return false;
        out = std::to_string(NegativeCurrencyPattern(posn, precedes != 0, space > 0 && space != CHAR_MAX));
        break;
    }
    default: return false;  // no POSIX counterpart (number digits, leading zero, negative number pattern)
    }
    // An empty string counts as no answer, for example the AM text of a locale that has none, and
    // leaves the caller's text untouched.
    if (out.empty()) return false;
    text = wxString::FromUTF8(out.data(), out.size());
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, which is reported as a
    // failure as well.
    return !text.empty();
}
