// The preview's computations, kept apart from its windows so that they run
// without a display: fit and tool zooms, tool enable rules, the zoom menu's
// rules, the page spinner's label and typed numbers, typed zoom values.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

namespace zorpview {

// Fit modes and tool modes of the preview.
enum { FIT_ACTUAL = 0, FIT_WINDOW = 1, FIT_WIDTH = 2, FIT_NONE = 3 };
enum { TOOLMODE_NONE = 0, TOOLMODE_HAND = 1, TOOLMODE_ZOOM = 2 };

// Toolbar tool ids.
enum {
    ID_TOOL_HAND = 300,
    ID_TOOL_ZOOM = 301,
    ID_TOOL_FIRST = 302,
    ID_TOOL_NEXT = 303,
    ID_TOOL_PREVIOUS = 304,
    ID_TOOL_LAST = 305,
    ID_TOOL_PORTRAIT = 306,
    ID_TOOL_LANDSCAPE = 307,
    ID_TOOL_FIT_ACTUAL = 308,
    ID_TOOL_FIT_WINDOW = 309,
    ID_TOOL_FIT_WIDTH = 310,
    ID_TOOL_FULL_SCREEN_END = 311
};

// Zoom of a fit mode. The page bitmap (bw x bh) is the page at the current
// zoom `cur`, so a fit scales `cur` by the canvas's client size (cw x ch):
// below `min` the zoom stays, above `max` it is `max`, within 0.02 of `cur` it
// stays. A bitmap without width or height keeps the current zoom.
double CalcFitZoom(int fitMode, double cur, double min, double max, int cw, int ch, int bw, int bh);

// Zoom after a left (zoom in) or right (zoom out) click of the zoom tool;
// false when the click changes nothing (the zoom already at that limit).
bool CalcClickZoom(bool zoomIn, double cur, double min, double max, double* zoom);

// Rectangle between the drag start and the page point.
wxRect CalcZoomRect(const wxPoint& start, const wxPoint& point);

// Zoom that makes the rectangle as large as the whole bitmap was; a width or
// height below 1 is set to 1 in `rect`. Clamped to max, then to min.
double CalcRectZoom(double cur, double min, double max, int bw, int bh, wxRect& rect);

// The maximum the zoom tool uses: whole percent of the service's maximum.
double ToolMaxZoom(double serviceMax);

// What the toolbar's enable rules look at.
struct ToolState {
    bool interpreterBusy = false;
    bool systemBusy = false;
    bool viewLocked = false;
    bool fullScreen = false;
    int currentPage = 0;
    int pageCount = 0;
    bool morePages = false;
};

// Whether toolbar tool `id` (300 to 311) is enabled; false for other ids.
bool IsToolEnabled(int id, const ToolState& state);

// Reads the number at the start of a text (blanks skipped), in the C locale:
// digits with an optional sign, fraction and exponent. False when the text
// does not start with a finite number (the value is then 0).
bool ParseLeadingNumber(const wxString& text, double* value);

// Zoom factor of a typed or chosen percentage: the whole part of the percent
// times 0.01 (150.7 gives 1.5).
double PercentToZoom(double percent);
// Whether a zoom factor may be set (within the limits, finite).
bool IsZoomInRange(double zoom, double min, double max);
// "%d%%" of the whole percent of a zoom factor.
wxString ZoomText(double zoom);

// Zoom menu items (ids 4000 to 4008) and their rules.
enum {
    ID_ZOOM_MAX = 4000,
    ID_ZOOM_200 = 4001,
    ID_ZOOM_150 = 4002,
    ID_ZOOM_100 = 4003,
    ID_ZOOM_75 = 4004,
    ID_ZOOM_50 = 4005,
    ID_ZOOM_FIT_WINDOW = 4006,
    ID_ZOOM_FIT_ACTUAL = 4007,
    ID_ZOOM_FIT_WIDTH = 4008
};
// Percentage of items 4001 to 4005; 0 for other ids.
int ZoomMenuPercent(int id);
// Whether the item is enabled with the limits in whole percent.
bool IsZoomMenuItemEnabled(int id, int minPercent, int maxPercent);
// Whether the item is checked for the zoom factor, limit and fit mode.
bool IsZoomMenuItemChecked(int id, double zoom, double maxZoom, int fitMode);

// The page spinner's label: "<cur> of <count>" (format through the catalog),
// with blanks before it by its length and "+" after it with more pages.
wxString SpinnerLabel(const wxString& format, int cur, int count, bool more);
// The label put back after a refused page number.
wxString SpinnerResetLabel(const wxString& format, const wxString& widest, int cur, int count);
// The page number typed into the spinner ("+" removed, first word, leading
// number); false when it is not a page that may be asked for.
bool ParseSpinnerPage(const wxString& text, int count, bool more, int* page);
// Whether the spinner's next and last buttons are enabled.
bool SpinnerForwardEnabled(int cur, int count, bool more);

}  // namespace zorpview
