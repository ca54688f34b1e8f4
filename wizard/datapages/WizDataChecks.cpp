/*
 * Checks and converts the texts typed on the data pages, without touching any control or keeping
 * state between calls. Number checks come in two kinds: the typed ones run on unfinished text and
 * report the position of a character that does not fit, while the leave ones judge the finished
 * text and return it in the form to store. Both draw on the same leading-number readers, which
 * never fail but fall back to 0. The remaining functions work out custom size limits, turn a
 * delimiter text into its character, and find and split the first data record.
 */
#include "WizDataChecks.h"

#include "WizSampleText.h"
#include "WizUnits.h"
#include "text/ZORPHexDelimiter.h"

#include <wx/intl.h>

#include <charconv>
#include <cmath>
#include <string>

namespace zorpwiz {

namespace {

// Both limits are in dots of 1/300 inch, so pages run from about 2.84 to 48.03 inches;
// CustomSizeBounds converts them for other units.
constexpr int kCustomLowerDots = 853;
constexpr int kCustomUpperDots = 14410;
constexpr int kWeightMax = 500;

// "%1$s" takes the typed text and "%2$c" the refused character; the typed
// text is never read as a format.
wxString FillDataCheckMessage(const wxString& format, const wxString& text, wxUniChar ch) {
    // The format is cut at "%1$s" and only the part after it gets the character, so a typed "%2$c"
    // stays as typed. It follows that a translation must keep "%2$c" behind "%1$s". A format
    // without "%1$s" comes back unchanged.
    const size_t at = format.find("%1$s");
    if (at == wxString::npos) return format;
    wxString after = format.substr(at + 4);
    after.Replace("%2$c", wxString(ch));
    return format.substr(0, at) + text + after;
}

// Empty text does not count as digits, and neither does a sign or a digit outside ASCII.
bool IsDigitsText(const wxString& text) {
    if (text.empty()) return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Leading digits as a whole number (as atoi reads them), saturated.
long LeadingWholeNumber(const wxString& text) {
    const std::string bytes(text.utf8_str().data());
    size_t i = 0;
    while (i < bytes.size() && bytes[i] == ' ') ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
    // Once the value passes 100000000, any further digit sets it to 1000000000, where it stays.
    // The result never exceeds 1000000009, which fits a 32-bit long, so an endless row of digits
    // fails the range checks instead of wrapping round.
    long value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        value = value > 100000000L ? 1000000000L : value * 10 + (bytes[i] - '0');
    return negative ? -value : value;
}

// The longest leading decimal number (as atof reads it), 0 when none.
double LeadingDecimalNumber(const wxString& text) {
    const std::string bytes(text.utf8_str().data());
    const char* begin = bytes.c_str();
    while (*begin == ' ') ++begin;
    // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    if (*begin == '+') ++begin;
    double value = 0;
    // The reading ignores the locale, so the decimal sign is always a point. The fixed format
    // takes no exponent: "12.5mm" gives 12.5 and "1e5" gives 1.
    const auto result = std::from_chars(begin, bytes.c_str() + bytes.size(), value, std::chars_format::fixed);
    // A number too large for a double, or a word such as "inf", ends up as 0.
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

// The shared character check: no leading sign, then digits (with decimals,
// at most one point); refused at the first character that does not fit.
WizTextVerdict CheckTypedNumber(const wxString& text, bool decimals, const wxString& blankMessage,
                                const wxString& charFormat) {
    WizTextVerdict verdict;
    // Empty text passes, because the user may be about to retype it; whether it may stay empty is
    // for the leave checks to say.
    if (text.empty()) return verdict;
    int refusedAt = -1;
    if (text[0] == '+' || text[0] == '-') {
        refusedAt = 0;
    } else if (decimals ? !IsDecimalNumberText(text) : !IsDigitsText(text)) {
        // Looks for the first character that does not fit: in "12.5.3" that is the second point,
        // at 4, or the first one, at 2, when decimals are not allowed. A lone "." has no such
        // character and passes here; CheckCustomDimensionLeave refuses it later.
        bool pointSeen = false;
        for (size_t i = 0; i < text.length(); ++i) {
            const wxUniChar c = text[i];
            if (c >= '0' && c <= '9') continue;
            if (decimals && c == '.' && !pointSeen) {
                pointSeen = true;
                continue;
            }
            refusedAt = int(i);
            break;
        }
    }
    if (refusedAt < 0) return verdict;
    verdict.accepted = false;
    verdict.position = refusedAt;
    const wxUniChar c = text[refusedAt];
    verdict.message = c == ' ' ? blankMessage : FillDataCheckMessage(charFormat, text, c);
    return verdict;
}

// The texts are held untranslated, and callers pass them through wxGetTranslation at each use,
// since the table is built only once.
struct NumericFieldTexts {
    int maximum;
    const char* invalid;
    const char* blank;
    const char* character;
    const char* empty;
    const char* zero;
    const char* caption;
};

const NumericFieldTexts& NumericTexts(WizNumericField field) {
    // Indexed directly by the field's enum value with no bounds check, so the rows must keep the
    // order of WizNumericField.
    static const NumericFieldTexts table[] = {
        {255, "Characters Per Line value is invalid.\n", "Characters Per Line value contains a blank space",
         "Characters Per Line value '%1$s' contains invalid character %2$c",
         "Characters Per Line value CANNOT be empty", "Characters Per Line value CANNOT be zero",
         "Invalid Number of Characters Per Line"},
        {255, "Lines Per Page value is invalid.\n", "Lines Per Page value contains a blank space",
         "Lines Per Page value '%1$s' contains invalid character %2$c", "Lines Per Page value CANNOT be empty",
         "Lines Per Page value CANNOT be zero", "Invalid Number of Lines Per Page"},
        {100, "Number of Pages value is invalid.\n", "Number of Pages value contains a blank space",
         "Number of Pages value '%1$s' contains invalid character %2$c", "Number of Pages value CANNOT be empty",
         "Number of Pages value CANNOT be zero", "Invalid Number of Pages"},
        {100, "Data Records value is invalid.\n", "Data Records value contains a blank space",
         "Data Records value '%1$s' contains invalid character %2$c", "Data Records value CANNOT be empty",
         "Data Records value CANNOT be zero", "Invalid Number of Data Records"},
        {100, "Data Fields value is invalid.\n", "Data Fields value contains a blank space",
         "Data Fields value '%1$s' contains invalid character %2$c", "Data Fields value CANNOT be empty",
         "Data Fields value CANNOT be zero", "Invalid Number of Data Fields"},
    };
    return table[field];
}

}  // namespace

wxString WizRangeText(int low, int high) { return wxString::Format(_("Valid Range: (%d ... %d)"), low, high); }

WizTextVerdict CheckMediaWeightTyped(const wxString& text) {
    return CheckTypedNumber(text, false, _("Media Weight contains a blank space"),
                            _("Media Weight '%1$s' contains invalid character %2$c"));
}

// The weight is optional: empty text is accepted with nothing to store.
WizLeaveVerdict CheckMediaWeightLeave(const wxString& text) {
    WizLeaveVerdict verdict;
    if (text.empty()) {
        verdict.accepted = true;
        return verdict;
    }
    const long whole = LeadingWholeNumber(text);
    const double decimal = LeadingDecimalNumber(text);
    // Tells zero from merely too small: "0.04" shows as 0.0 and gets the zero message, while "0.5"
    // goes on to the range message because its whole part is below 1.
    if (whole == 0 && FormatFixed(decimal, 1) == "0.0") {
        verdict.message = _("Media Weight value CANNOT be zero");
    } else if (whole < 1 || whole > kWeightMax) {
        verdict.message = _("Media Weight value is invalid.\n") + WizRangeText(1, kWeightMax);
    } else {
        verdict.accepted = true;
        // Plain digits lose their leading zeros, "080" becoming "80"; other text is stored as
        // typed.
        verdict.stored = IsDigitsText(text) ? wxString::Format("%ld", whole) : text;
    }
    return verdict;
}

// The DOT3 entry takes the limits as they are. For any other entry the part before the first blank
// names the unit to convert to, and the conversion's result decides whether decimals are allowed.
WizCustomSizeBounds CustomSizeBounds(const wxString& unitEntry) {
    WizCustomSizeBounds bounds;
    if (unitEntry == "DOT3 (1/300 inch)") {
        bounds.lowerText = wxString::Format("%d", kCustomLowerDots);
        bounds.upperText = wxString::Format("%d", kCustomUpperDots);
    } else {
        const wxString unit = unitEntry.BeforeFirst(' ');
        bounds.decimals = ConvertGraphicUnits(kCustomLowerDots, unit, bounds.lowerText, false);
        ConvertGraphicUnits(kCustomUpperDots, unit, bounds.upperText, false);
    }
    // The numbers are read back from the converted texts, so the limits compared are exactly those
    // the error message shows.
    if (bounds.decimals) {
        bounds.lower = LeadingDecimalNumber(bounds.lowerText);
        bounds.upper = LeadingDecimalNumber(bounds.upperText);
    } else {
        bounds.lower = double(LeadingWholeNumber(bounds.lowerText));
        bounds.upper = double(LeadingWholeNumber(bounds.upperText));
    }
    return bounds;
}

wxString CustomDimensionCaption(bool width) { return width ? _("Invalid Page Width") : _("Invalid Page Height"); }

// The width flag changes only the wording; both dimensions go through the same check.
WizTextVerdict CheckCustomDimensionTyped(const wxString& text, bool decimals, bool width) {
    return width ? CheckTypedNumber(text, decimals, _("Page Width contains a blank space"),
                                    _("Page Width '%1$s' contains invalid character %2$c"))
                 : CheckTypedNumber(text, decimals, _("Page Height contains a blank space"),
                                    _("Page Height '%1$s' contains invalid character %2$c"));
}

WizLeaveVerdict CheckCustomDimensionLeave(const wxString& text, const WizCustomSizeBounds& bounds, bool width) {
    WizLeaveVerdict verdict;
    const wxString name = width ? _("Page Width") : _("Page Height");
    // A lone sign or point is what remains of an unfinished number and is reported as empty rather
    // than zero.
    if (text.empty() || text == "-." || text == "." || text == "-") {
        verdict.message = width ? _("Page Width value CANNOT be empty") : _("Page Height value CANNOT be empty");
        return verdict;
    }
    const long whole = LeadingWholeNumber(text);
    const double decimal = LeadingDecimalNumber(text);
    // Zero is tested before the range, which would otherwise catch it with the less exact message.
    // "-0.5" is not zero here and falls to the range check.
    if (whole == 0 && FormatFixed(decimal, 1) == "0.0") {
        verdict.message = width ? _("Page Width value CANNOT be zero") : _("Page Height value CANNOT be zero");
    } else if (decimal < bounds.lower || decimal > bounds.upper) {
        verdict.message = (width ? _("Page Width value is invalid.\n") : _("Page Height value is invalid.\n")) +
                          wxString::Format(_("Valid Range: (%s ... %s)"), bounds.lowerText, bounds.upperText);
    } else {
        verdict.accepted = true;
        if (IsDigitsText(text)) {
            verdict.stored = wxString::Format("%ld", whole);
        } else {
            // Two decimals cut to one: 8.46 -> 8.4, 8.499 -> 8.5.
            const wxString fixed = FormatFixed(decimal, 2);
            verdict.stored = fixed.substr(0, fixed.find('.') + 2);
        }
    }
    return verdict;
}

// Empty and all-digit texts come back unchanged, so "007" keeps its zeros; "8.5" becomes "8" and
// ".5" becomes "0".
wxString WholeNumberPart(const wxString& text) {
    if (text.empty() || IsDigitsText(text)) return text;
    return wxString::Format("%ld", LeadingWholeNumber(text));
}

int NumericFieldMaximum(WizNumericField field) { return NumericTexts(field).maximum; }

wxString NumericFieldCaption(WizNumericField field) { return wxGetTranslation(NumericTexts(field).caption); }

WizTextVerdict CheckNumericTyped(WizNumericField field, const wxString& text) {
    const NumericFieldTexts& texts = NumericTexts(field);
    WizTextVerdict verdict =
        CheckTypedNumber(text, false, wxGetTranslation(texts.blank), wxGetTranslation(texts.character));
    if (!verdict.accepted || text.empty()) return verdict;
    const long value = LeadingWholeNumber(text);
    // A 0 passes while typing, and CheckNumericLeave refuses it later. With a maximum of 100,
    // "101" is refused without setting a position, since no single character is at fault.
    if (value != 0 && (value < 1 || value > texts.maximum)) {
        verdict.accepted = false;
        verdict.message = wxGetTranslation(texts.invalid) + WizRangeText(1, texts.maximum);
    }
    return verdict;
}

WizLeaveVerdict CheckNumericLeave(WizNumericField field, const wxString& text) {
    const NumericFieldTexts& texts = NumericTexts(field);
    WizLeaveVerdict verdict;
    const long value = LeadingWholeNumber(text);
    // Empty text also reads as 0, so it must be tested first to get its own message. An accepted
    // "007" is stored as "7".
    if (text.empty()) verdict.message = wxGetTranslation(texts.empty);
    else if (value == 0) verdict.message = wxGetTranslation(texts.zero);
    else if (value < 1 || value > texts.maximum)
        verdict.message = wxGetTranslation(texts.invalid) + WizRangeText(1, texts.maximum);
    else {
        verdict.accepted = true;
        verdict.stored = wxString::Format("%ld", value);
    }
    return verdict;
}

int ClampGridValue(int value) { return value < 1 ? 1 : value > 255 ? 255 : value; }

// Two hexadecimal digits give the character with that code: "7C" is 7 * 16 + 12 = 124, the
// vertical bar. Other text gives its first character, so a single "7" means the digit itself.
// Empty text gives an empty result.
wxString DelimiterCharacter(const wxString& delimiterText) {
    if (delimiterText.length() > 1 && IsValidHexDelimiter(delimiterText, true)) {
        const int code = HexDigitValue(char(delimiterText[0].GetValue())) * 16 +
                         HexDigitValue(char(delimiterText[1].GetValue()));
        return wxString(wxUniChar(code));
    }
    return delimiterText.empty() ? wxString() : wxString(delimiterText[0]);
}

// Takes the first line after the leading comments or, if a STARTDBM follows them, the line after
// that one. On false the caller's record is left untouched.
bool ExtractFirstDataRecord(const wxString& text, const wxString& delimiterText, wxString& record) {
    // A last comment line without a line end leaves an empty record.
    int position = SkipCommentLines(text, 0);
    const size_t start = text.find("STARTDBM", size_t(position));
    if (start != wxString::npos && start > 0) {
        const int next = FindNextLineStart(text, int(start));
        // With no line after STARTDBM the position moves to the end of the text, which yields an
        // empty record.
        position = next > 0 ? next : int(text.length());
    }
    wxString found = text.substr(size_t(position));
    // Cutting at both characters handles lines ended by either one or by the pair.
    found = found.BeforeFirst('\n').BeforeFirst('\r');
    const wxString delimiter = DelimiterCharacter(delimiterText);
    const int code = delimiter.empty() ? 0 : int(delimiter[0].GetValue());
    // A record without the delimiter is refused, except for codes 0, 10 and 13 or an empty
    // delimiter, which cannot be expected inside the line.
    if (code != 10 && code != 13 && code != 0 && found.find(delimiter) == wxString::npos) return false;
    record = found;
    return true;
}

wxArrayString SplitFirstRecord(const wxString& record, const wxString& delimiter) {
    // The delimiter is one byte and matched byte by byte, as a single-byte
    // tokenizer would (a trail byte equal to it splits too).
    wxArrayString fields;
    if (delimiter.empty()) {
        if (!record.empty()) fields.Add(record);
        return fields;
    }
    const wxUniChar sep = delimiter[0];
    wxString token;
    // Marks an empty field only between two delimiters. With a comma, "a,,b," gives "a", the
    // empty-field text and "b"; the trailing comma adds nothing, and neither would a leading one.
    bool afterDelimiter = false;
    for (wxUniChar c : record) {
        if (c == sep) {
            if (!token.empty()) fields.Add(token);
            else if (afterDelimiter) fields.Add(_("(*EMPTY FIELD*)"));
            token.clear();
            afterDelimiter = true;
        } else {
            token += c;
            afterDelimiter = false;
        }
    }
    if (!token.empty()) fields.Add(token);
    return fields;
}

// Only a display text of exactly one character can be searched for; anything else counts as not
// found and gives -1.
int FindDelimiterInPattern(const wxString& pattern, const wxString& delimiterDisplay) {
    if (delimiterDisplay.length() != 1) return -1;
    const size_t at = pattern.find(delimiterDisplay[0]);
    return at == wxString::npos ? -1 : int(at);
}

// The position must be a real index into the pattern, such as a result of FindDelimiterInPattern
// other than -1.
wxString PatternDelimiterMessage(const wxString& pattern, int position, bool blankMessage) {
    const wxUniChar c = pattern[size_t(position)];
    if (blankMessage && c == ' ') return _("Data Pattern contains a blank space");
    return FillDataCheckMessage(_("Data Pattern '%1$s' contains invalid character %2$c"), pattern, c);
}

}  // namespace zorpwiz
