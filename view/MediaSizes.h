// The media sizes of the preview's media menu (whole points, portrait form)
// and the computations of the custom media dialog, kept apart from the
// windows so that they run without a display.
#pragma once

#include <wx/string.h>

#include "text/ZORPUnits.h"

namespace zorpview {

struct MediaSize {
    const char* menuLabel;  // through the message catalog
    const char* comboText;  // through the message catalog
    int width;
    int height;
};

// Indices 0 to 38 are standard sizes, 39 the custom entry.
constexpr int MEDIA_SIZE_COUNT = 40;
constexpr int MEDIA_CUSTOM_INDEX = 39;
constexpr int ID_MEDIA_FIRST = 4010;  // menu id of index 0; 4010 + index
constexpr int ID_MEDIA_LAST = 4049;

const MediaSize& GetMediaSizeEntry(int index);
// Whether a separator follows the entry in the menu.
bool MediaSeparatorFollows(int index);

// Index of a size: the first standard entry that matches it in either
// orientation (differences below 5 points), else the custom index.
int FindMediaSizeIndex(int width, int height);
// The combo's text for an index and the size shown (translated).
wxString MediaComboText(int index, int width, int height);

// Custom media dialog: the smallest width and height in points.
constexpr double CUSTOM_MEDIA_MIN = 105.0;

// Converts a field's text from one unit into another through 1/300-inch dots
// (exact values); the result has the new unit's decimals.
wxString ConvertMediaFieldText(const wxString& text, GUNITS from, GUNITS to);

// The limits of a dimension in a unit, rounded to the unit's decimals, and
// their texts.
struct MediaLimit {
    double min, max;
    wxString minText, maxText;
};
MediaLimit MediaLimitInUnit(double minPoints, double maxPoints, GUNITS unit);

// A checked custom size: false when a value lies outside its limits (limits
// included). On success width and height are whole points, the smaller first.
bool CheckCustomMediaSize(const wxString& widthText, const wxString& heightText, GUNITS unit, double maxWidth,
                          double maxHeight, int* width, int* height);

}  // namespace zorpview
