/*
 * Holds the table of media sizes and the arithmetic around it, all in whole points with the
 * smaller side first. A size from the service goes through FindMediaSizeIndex to an index, which
 * MediaComboText turns into the displayed name. Text typed for a custom size goes through
 * CheckCustomMediaSize, which takes its bounds from MediaLimitInUnit and gives back points in the
 * same portrait form. The row order of the table ties the functions together, as menu ids,
 * separators and the custom entry all count on it.
 */
#include "MediaSizes.h"

#include "PreviewLogic.h"

#include <wx/intl.h>

#include <cmath>

namespace zorpview {
namespace {

// The position of a row is its index, and its menu id is 4010 plus that index, so inserting or
// moving a row also means adapting the constants in the header and the cases of
// MediaSeparatorFollows. Sizes are rounded to points: 8.5 in x 72 is 612, and 210 mm / 25.4 x 72
// is 595.3, stored as 595. wxTRANSLATE only marks the strings for the catalog; the lookup happens
// where they are used. The last row is the custom entry and has no size of its own.
const MediaSize kSizes[MEDIA_SIZE_COUNT] = {
    {wxTRANSLATE("&Index Card (3 x 5 in)"), wxTRANSLATE("Index Card (3 x 5 in)"), 216, 360},
    {wxTRANSLATE("&Postcard (3.5 x 5.5 in)"), wxTRANSLATE("Postcard (3.5 x 5.5 in)"), 252, 396},
    {wxTRANSLATE("&Statement (5.5 x 8.5 in)"), wxTRANSLATE("Statement (5.5 x 8.5 in)"), 396, 612},
    {wxTRANSLATE("&Executive (7.25 x 10.5 in)"), wxTRANSLATE("Executive (7.25 x 10.5 in)"), 522, 756},
    {wxTRANSLATE("&US Letter (8.5 x 11 in)"), wxTRANSLATE("US Letter (8.5 x 11 in)"), 612, 792},
    {wxTRANSLATE("US &Folio (8.5 x 13 in)"), wxTRANSLATE("US Folio (8.5 x 13 in)"), 612, 936},
    {wxTRANSLATE("US &Legal (8.5 x 14 in)"), wxTRANSLATE("US Legal (8.5 x 14 in)"), 612, 1008},
    {wxTRANSLATE("&Tabloid (11 x 17 in)"), wxTRANSLATE("Tabloid (11 x 17 in)"), 792, 1224},
    {wxTRANSLATE("Tabloid E&xtra (12 x 18 in)"), wxTRANSLATE("Tabloid Extra (12 x 18 in)"), 864, 1296},
    {wxTRANSLATE("A&7 (74 x 105 mm)"), wxTRANSLATE("A7 (74 x 105 mm)"), 210, 298},
    {wxTRANSLATE("A&6 (105 x 148 mm)"), wxTRANSLATE("A6 (105 x 148 mm)"), 298, 420},
    {wxTRANSLATE("A&5 (148 x 210 mm)"), wxTRANSLATE("A5 (148 x 210 mm)"), 420, 595},
    {wxTRANSLATE("A&4 (210 x 297 mm)"), wxTRANSLATE("A4 (210 x 297 mm)"), 595, 842},
    {wxTRANSLATE("A&3 (297 x 420 mm)"), wxTRANSLATE("A3 (297 x 420 mm)"), 842, 1191},
    {wxTRANSLATE("A&2 (420 x 594 mm)"), wxTRANSLATE("A2 (420 x 594 mm)"), 1191, 1684},
    {wxTRANSLATE("A&1 (594 x 841 mm)"), wxTRANSLATE("A1 (594 x 841 mm)"), 1684, 2384},
    {wxTRANSLATE("A&0 (841 x 1189 mm)"), wxTRANSLATE("A0 (841 x 1189 mm)"), 2384, 3370},
    {wxTRANSLATE("SRA4 (225 x 320 mm)"), wxTRANSLATE("SRA4 (225 x 320 mm)"), 638, 907},
    {wxTRANSLATE("SRA3 (320 x 450 mm)"), wxTRANSLATE("SRA3 (320 x 450 mm)"), 907, 1276},
    {wxTRANSLATE("SRA2 (450 x 640 mm)"), wxTRANSLATE("SRA2 (450 x 640 mm)"), 1276, 1814},
    {wxTRANSLATE("ISO B7 (88 x 125 mm)"), wxTRANSLATE("ISO B7 (88 x 125 mm)"), 249, 354},
    {wxTRANSLATE("ISO B6 (125 x 176 mm)"), wxTRANSLATE("ISO B6 (125 x 176 mm)"), 354, 499},
    {wxTRANSLATE("ISO B5 (176 x 250 mm)"), wxTRANSLATE("ISO B5 (176 x 250 mm)"), 499, 709},
    {wxTRANSLATE("ISO B4 (250 x 353 mm)"), wxTRANSLATE("ISO B4 (250 x 353 mm)"), 709, 1001},
    {wxTRANSLATE("ISO B3 (353 x 500 mm)"), wxTRANSLATE("ISO B3 (353 x 500 mm)"), 1001, 1417},
    {wxTRANSLATE("ISO B2 (500 x 707 mm)"), wxTRANSLATE("ISO B2 (500 x 707 mm)"), 1417, 2004},
    {wxTRANSLATE("ISO B1 (707 x 1000 mm)"), wxTRANSLATE("ISO B1 (707 x 1000 mm)"), 2004, 2835},
    {wxTRANSLATE("JIS B7 (91 x 128 mm)"), wxTRANSLATE("JIS B7 (91 x 128 mm)"), 258, 363},
    {wxTRANSLATE("JIS B6 (128 x 182 mm)"), wxTRANSLATE("JIS B6 (128 x 182 mm)"), 363, 516},
    {wxTRANSLATE("JIS B5 (182 x 257 mm)"), wxTRANSLATE("JIS B5 (182 x 257 mm)"), 516, 729},
    {wxTRANSLATE("JIS B4 (257 x 364 mm)"), wxTRANSLATE("JIS B4 (257 x 364 mm)"), 729, 1032},
    {wxTRANSLATE("JIS B3 (364 x 515 mm)"), wxTRANSLATE("JIS B3 (364 x 515 mm)"), 1032, 1460},
    {wxTRANSLATE("JIS B2 (515 x 728 mm)"), wxTRANSLATE("JIS B2 (515 x 728 mm)"), 1460, 2064},
    {wxTRANSLATE("JIS B1 (728 x 1030 mm)"), wxTRANSLATE("JIS B1 (728 x 1030 mm)"), 2064, 2920},
    {wxTRANSLATE("PRC 16K (195 x 270 mm)"), wxTRANSLATE("PRC 16K (195 x 270 mm)"), 553, 765},
    {wxTRANSLATE("PRC 8K (270 x 390 mm)"), wxTRANSLATE("PRC 8K (270 x 390 mm)"), 765, 1106},
    {wxTRANSLATE("(7 x 7 in)"), wxTRANSLATE("(7 x 7 in)"), 504, 504},
    {wxTRANSLATE("(14.33 x 20.5 in)"), wxTRANSLATE("(14.33 x 20.5 in)"), 1032, 1476},
    {wxTRANSLATE("(14.33 x 22.5 in)"), wxTRANSLATE("(14.33 x 22.5 in)"), 1032, 1620},
    {wxTRANSLATE("&Custom"), wxTRANSLATE("Custom"), 0, 0},
};

// Leading number of a field's text; 0 when there is none.
double FieldValue(const wxString& text) {
    double value = 0;
    ParseLeadingNumber(text, &value);
    return value;
}

}  // namespace

// An index outside the table yields the custom entry, so -1 and 40 both give the 0 x 0 row and the
// array is not read out of bounds.
const MediaSize& GetMediaSizeEntry(int index) {
    if (index < 0 || index >= MEDIA_SIZE_COUNT) index = MEDIA_CUSTOM_INDEX;
    return kSizes[index];
}

bool MediaSeparatorFollows(int index) {
    switch (index) {
    // These are the last rows of each group: Tabloid Extra, A0, SRA2, ISO B1, JIS B1, PRC 8K and
    // the last of the sizes named only by inches.
    case 8: case 16: case 19: case 26: case 33: case 35: case 38: return true;
    default: return false;
    }
}

int FindMediaSizeIndex(int width, int height) {
    // Stops before the custom row, as its 0 x 0 would otherwise match an empty size.
    for (int i = 0; i < MEDIA_CUSTOM_INDEX; ++i) {
        const MediaSize& m = kSizes[i];
        // The second test swaps the sides: 842 x 595 fails against A4 directly but matches it as
        // 595 x 842.
        if (IsMediaSizeEqual(width, m.width, height, m.height) || IsMediaSizeEqual(height, m.width, width, m.height))
            return i;
    }
    return MEDIA_CUSTOM_INDEX;
}

wxString MediaComboText(int index, int width, int height) {
    // A standard index shows the name from the table even when the real size is a few points off
    // or turned. Otherwise 300 x 500 gives "Custom (300 x 500 points)", and a size with a side of
    // 0 or less gives plain "Custom".
    if (index >= 0 && index < MEDIA_CUSTOM_INDEX) return wxGetTranslation(kSizes[index].comboText);
    if (width > 0 && height > 0) return wxString::Format(wxGetTranslation("Custom (%d x %d points)"), width, height);
    return wxGetTranslation("Custom");
}

wxString ConvertMediaFieldText(const wxString& text, GUNITS from, GUNITS to) {
    // Only the number returned by the first conversion is used; its text goes to scratch and is
    // dropped.
    wxString scratch, result;
    double dots = ConvertGUnitsToPixels(FieldValue(text), from, scratch, true);
    ConvertPixelsToGUnits(dots, to, result, true);
    return result;
}

MediaLimit MediaLimitInUnit(double minPoints, double maxPoints, GUNITS unit) {
    MediaLimit limit;
    limit.min = ConvertPointsToGUnits(minPoints, unit, limit.minText, false);
    limit.max = ConvertPointsToGUnits(maxPoints, unit, limit.maxText, false);
    return limit;
}

// Each value is held to the limit of its own field before the sides are swapped, so a width is
// checked against maxWidth even if it ends up as the height. On failure the outputs are left
// untouched.
bool CheckCustomMediaSize(const wxString& widthText, const wxString& heightText, GUNITS unit, double maxWidth,
                          double maxHeight, int* width, int* height) {
    const double w = FieldValue(widthText), h = FieldValue(heightText);
    MediaLimit wl = MediaLimitInUnit(CUSTOM_MEDIA_MIN, maxWidth, unit);
    MediaLimit hl = MediaLimitInUnit(CUSTOM_MEDIA_MIN, maxHeight, unit);
    // Written as a negated "inside" test so that a value that can't be compared is refused too.
    // The infinite values ParseLeadingNumber gives for huge numbers fail here, as does the 0 of an
    // empty field.
    if (!(w >= wl.min && w <= wl.max && h >= hl.min && h <= hl.max)) return false;
    wxString text;
    // Checked above, so the rounded points fit an int.
    int pw = int(std::lround(ConvertGUnitsToPoints(w, unit, text, false)));
    int ph = int(std::lround(ConvertGUnitsToPoints(h, unit, text, false)));
    // Brings the result into the portrait form of the table: 800 x 600 is returned as 600 x 800.
    if (pw > ph) std::swap(pw, ph);
    *width = pw;
    *height = ph;
    return true;
}

}  // namespace zorpview
