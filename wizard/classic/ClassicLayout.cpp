/*
 * Computes pixel widths for the one-dialog wizards with integer arithmetic only. The two size
 * lookups choose a row by language and a column by character width, and return the base width
 * first and the percentage second. ClassicContentWidth estimates the room the content needs, and
 * ClassicDialogWidth takes such an estimate and widens a base width where it is too small.
 */
#include "ClassicLayout.h"

#include "WizFiles.h"

#include <algorithm>

namespace zorpwiz {

namespace {

struct ClassicSizeRow {
    int narrow, wide, percent;
};

// Rows: de, en, es, fr, it, ja, ko, nl, pt, zh_CN, zh_HK, zh_SG, zh_TW, other.
wxArrayInt ClassicSizesOf(const ClassicSizeRow (&rows)[14], const wxString& languageCode, bool wideCharacters) {
    const int index = LanguageCodeToIndex(languageCode);
    // A negative index or one past the table falls back to the last row, so an unknown language
    // still gets sizes.
    const ClassicSizeRow& row = rows[index >= 0 && index < 14 ? index : 13];
    wxArrayInt sizes;
    sizes.Add(wideCharacters ? row.wide : row.narrow);
    sizes.Add(row.percent);
    return sizes;
}

}  // namespace

wxArrayInt FormDialogSizes(const wxString& languageCode, bool wideCharacters) {
    static const ClassicSizeRow rows[14] = {{650, 760, 50}, {620, 720, 49}, {680, 790, 48}, {690, 800, 48},
                                            {630, 760, 46}, {670, 770, 49}, {670, 770, 49}, {630, 760, 50},
                                            {650, 750, 48}, {670, 770, 49}, {670, 770, 49}, {670, 770, 49},
                                            {670, 770, 49}, {650, 750, 48}};
    return ClassicSizesOf(rows, languageCode, wideCharacters);
}

wxArrayInt LmDialogSizes(const wxString& languageCode, bool wideCharacters) {
    static const ClassicSizeRow rows[14] = {{690, 820, 42}, {670, 780, 42}, {700, 860, 42}, {700, 850, 42},
                                            {710, 850, 42}, {750, 880, 42}, {750, 880, 42}, {690, 800, 42},
                                            {700, 800, 42}, {750, 880, 42}, {750, 880, 42}, {750, 880, 42},
                                            {750, 880, 42}, {700, 800, 42}};
    return ClassicSizesOf(rows, languageCode, wideCharacters);
}

int ClassicContentWidth(int wizardCharWidth, int dialogCharWidth, int narrowFactor, int wideFactor) {
    // Widths 7 and 8 select wideFactor, while their mean is cut to 7 before multiplying; with a
    // factor of 100 that gives 700.
    const int factor = std::max(wizardCharWidth, dialogCharWidth) > 7 ? wideFactor : narrowFactor;
    return ((wizardCharWidth + dialogCharWidth) / 2) * factor;
}

int ClassicDialogWidth(int baseWidth, int widestCaption, int contentWidth) {
    int width = baseWidth;
    const int captionRoom = baseWidth * 30 / 100;
    // For a base of 650 the caption room is 195; a caption of 234 is 120 % of it, so the width
    // becomes 780.
    if (captionRoom > 0 && widestCaption > captionRoom) width = (widestCaption * 100 / captionRoom) * baseWidth / 100;
    // Taken from the width already widened for the caption, so that growth counts here too: 780
    // leaves 546, and content of 600 is 109 % of it, giving 850.
    const int contentRoom = width * 70 / 100;
    if (contentRoom > 0 && contentWidth > contentRoom) width = (contentWidth * 100 / contentRoom) * width / 100;
    return width;
}

}  // namespace zorpwiz
