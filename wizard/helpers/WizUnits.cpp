/*
 * Converts lengths between dots of 1/300 inch and the six units of one table, in both directions.
 * ConvertGraphicUnits and GetMediaSizeInUnits look a unit up, turn dots into it through DotsToUnit
 * and print the value with FormatFixed; ConvertToDots applies the inverse factors to typed text.
 * The factors are written out separately for each direction, so a change to a unit has to be made
 * in both. IsDecimalNumberText stands apart and only checks the form of a text.
 */
#include "WizUnits.h"

#include "WizGlobals.h"

#include <charconv>
#include <cmath>

#include <wx/intl.h>

namespace zorpwiz {

namespace {

struct Unit {
    const char* keyword;
    const char* entry;
    double dotsPerUnit;
    int decimals;  // shown decimals of a converted length
};

const Unit kUnits[] = {
    {"DOT3", "DOT3 (1/300 inch)", 1.0, 0},       {"PELS", "PELS (1/240 inch)", 300.0 / 240.0, 0},
    {"POINT", "POINT (1/72 inch)", 300.0 / 72.0, 0}, {"MM", "MM (millimeter)", 300.0 / 25.4, 0},
    {"CM", "CM (centimeter)", 300.0 / 2.54, 2},  {"INCH", "INCH (inch)", 300.0, 2},
};

// Matches the bare keyword exactly, case included; null for an unknown one.
const Unit* UnitByKeyword(const wxString& keyword) {
    for (const Unit& unit : kUnits)
        if (keyword == unit.keyword) return &unit;
    return nullptr;
}

// Dots to units with the factors of the table written out, so that the
// results are those of a division by the unit's own measure.
double DotsToUnit(double dots, const Unit& unit) {
    const wxString k = unit.keyword;
    if (k == "DOT3") return dots;
    if (k == "PELS") return dots * 240 / 300;
    if (k == "POINT") return dots * 72 / 300;
    if (k == "MM") return dots * 25.4 / 300;
    if (k == "CM") return dots * 2.54 / 300;
    return dots / 300;
}

// A leading sign is skipped, so the digits start at index 1 then; with allowEmptyDigits a lone
// sign or an empty text passes.
bool IsSignedDigits(const wxString& text, bool allowEmptyDigits) {
    size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.length() && !allowEmptyDigits) return false;
    for (; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

wxString FormatFixed(double value, int decimals) {
    char buffer[64];
    // to_chars ignores the locale and writes no terminator, hence the length taken from
    // result.ptr; a number too long for the buffer comes back as "0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    return wxString(buffer, result.ptr - buffer);
}

wxArrayString GraphicUnitEntries() {
    wxArrayString entries;
    for (const Unit& unit : kUnits) entries.Add(wxGetTranslation(unit.entry));
    return entries;
}

bool ConvertGraphicUnits(int dots, const wxString& unit, wxString& text, bool fourDecimals) {
    // Cutting at the parenthesis lets a whole entry such as "MM (millimeter)" find its row as well
    // as the bare "MM". An unknown unit leaves a zero in text.
    const Unit* found = UnitByKeyword(unit.BeforeFirst('(').Trim(true));
    const double value = found ? DotsToUnit(dots, *found) : 0.0;
    text = FormatFixed(value, fourDecimals ? 4 : (found ? found->decimals : 0));
    if (!found) return false;
    const wxString k = found->keyword;
    return k != "DOT3" && k != "PELS";
}

int ConvertToDots(const wxString& value, const wxString& unit) {
    const Unit* found = UnitByKeyword(unit);
    if (!found) return 0;
    double number = 0;
    if (!value.ToCDouble(&number)) {
        long whole = 0;
        number = value.ToCLong(&whole) ? double(whole) : 0.0;
    }
    const wxString k = found->keyword;
    double dots = number;
    if (k == "PELS") dots = number * 300 / 240;
    else if (k == "POINT") dots = number * 300 / 72;
    else if (k == "MM") dots = number * 300 / 25.4;
    else if (k == "CM") dots = number * 300 / 2.54;
    else if (k == "INCH") dots = number * 300;
    // Tested before the cast, since a double outside the range of int has no defined conversion.
    // "10" in MM gives 3000 / 25.4 = 118.11, so 118 dots.
    if (!std::isfinite(dots) || std::fabs(dots) > 2147483647.0) return 0;
    return int(std::trunc(dots));
}

wxArrayString GetMediaSizeInUnits(const wxString& mediaName, const wxString& unitEntry) {
    const WizardGlobals& g = GetWizardGlobals();
    int width = 0, height = 0;
    const int row = g.mediaNames.Index(mediaName, true);
    if (row != wxNOT_FOUND) {
        width = g.mediaWidths[row];
        height = g.mediaHeights[row];
    }
    wxArrayString result;
    for (const Unit& unit : kUnits) {
        // The entry is compared in its translated form, as GraphicUnitEntries hands it out. A
        // width of 2550 dots in INCH gives "8.50".
        if (unitEntry != wxGetTranslation(unit.entry)) continue;
        // Millimetres keep one decimal here, unlike the single-length conversion.
        const int decimals = wxString(unit.keyword) == "MM" ? 1 : unit.decimals;
        result.Add(FormatFixed(DotsToUnit(width, unit), decimals));
        result.Add(FormatFixed(DotsToUnit(height, unit), decimals));
        return result;
    }
    result.Add("0");
    result.Add("0");
    return result;
}

bool IsDecimalNumberText(const wxString& text) {
    // A minus may stand only at index 0: "1.-5" fails here, although IsSignedDigits would accept
    // the sign of the part after the point.
    if (text.find('-', 1) != wxString::npos) return false;
    const size_t point = text.find('.');
    if (point == wxString::npos) return IsSignedDigits(text, true);
    if (text.find('.', point + 1) != wxString::npos) return false;
    return IsSignedDigits(text.substr(0, point), true) && IsSignedDigits(text.substr(point + 1), true);
}

}  // namespace zorpwiz
