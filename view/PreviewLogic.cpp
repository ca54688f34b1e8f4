/*
 * Works out zooms, enable rules and label texts from plain values, without keeping state between
 * calls. Typed text, whether a page, a percentage or a media dimension, is read by
 * ParseLeadingNumber, and range checks such as those in ParseSpinnerPage and IsZoomInRange then
 * throw out what can't be used. Zooms are factors with 1.0 as 100 percent, while the menu rules
 * compare whole percents.
 */
#include "PreviewLogic.h"

#include "text/ZORPPsprintf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zorpview {

double CalcFitZoom(int fitMode, double cur, double min, double max, int cw, int ch, int bw, int bh) {
    if (fitMode != FIT_WINDOW && fitMode != FIT_WIDTH) return cur;
    if (bw <= 0 || bh <= 0) return cur;
    // For a 600 x 800 bitmap at zoom 1.0 in a 900 x 1000 canvas, the width ratio is 1.5 and the
    // height ratio 1.25. FIT_WIDTH gives 1.5; FIT_WINDOW takes the smaller, 1.25, so the whole
    // page fits.
    double scale = double(cw) / bw;
    if (fitMode == FIT_WINDOW) scale = std::min(scale, double(ch) / bh);
    double candidate = cur * scale;
    if (candidate < min) return cur;
    // Tested before the band below, so a candidate just above the maximum gives the maximum even
    // when it is within 0.02 of the current zoom.
    if (candidate > max) return max;
    // The band includes 0.02 itself, also when the ratio is not exact in binary.
    if (std::fabs(candidate - cur) <= 0.02 + 1e-9) return cur;
    return candidate;
}

// The steps 1.25 and 0.8 are reciprocal, so a click in and a click out lead back to the same zoom
// unless a limit cuts one short: with a maximum of 2.0, 1.8 goes to 2.0 instead of 2.25. On false,
// *zoom is not written.
bool CalcClickZoom(bool zoomIn, double cur, double min, double max, double* zoom) {
    if (zoomIn) {
        if (!(cur < max)) return false;
        *zoom = cur * 1.25 >= max ? max : cur * 1.25;
    } else {
        if (!(cur > min)) return false;
        *zoom = cur * 0.8 <= min ? min : cur * 0.8;
    }
    return true;
}

wxRect CalcZoomRect(const wxPoint& start, const wxPoint& point) {
    return wxRect(std::min(start.x, point.x), std::min(start.y, point.y), std::abs(start.x - point.x),
                  std::abs(start.y - point.y));
}

double CalcRectZoom(double cur, double min, double max, int bw, int bh, wxRect& rect) {
    // Avoids a division by zero after a click without a drag; the caller sees the corrected
    // rectangle.
    if (rect.width < 1) rect.width = 1;
    if (rect.height < 1) rect.height = 1;
    // The smaller ratio keeps the whole rectangle in view: 300 x 200 in a 600 x 800 bitmap has
    // ratios 2 and 4, so the zoom doubles.
    double z = cur * std::min(double(bw) / rect.width, double(bh) / rect.height);
    if (z > max) z = max;
    if (z < min) z = min;
    return z;
}

double ToolMaxZoom(double serviceMax) {
    return std::trunc(serviceMax * 100) * 0.01;
}

bool IsToolEnabled(int id, const ToolState& s) {
    const bool idle = !s.interpreterBusy && !s.systemBusy;
    // A run that has more pages to come shows its first pages as they are
    // rendered: those can be turned to while it goes on.
    const bool turnable = idle || (!s.systemBusy && s.morePages);
    switch (id) {
    case ID_TOOL_HAND:
    case ID_TOOL_ZOOM:
        // Needs no idle interpreter, so both tools stay usable while pages are being rendered.
        return !s.systemBusy && !s.viewLocked;
    case ID_TOOL_FIRST:
    case ID_TOOL_PREVIOUS:
        return turnable && s.currentPage > 1;
    case ID_TOOL_NEXT:
    case ID_TOOL_LAST:
        // With more pages to come, these stay enabled even on the last page counted so far.
        return turnable && (s.currentPage < s.pageCount || s.morePages);
    case ID_TOOL_PORTRAIT:
    case ID_TOOL_LANDSCAPE:
    case ID_TOOL_FIT_ACTUAL:
    case ID_TOOL_FIT_WINDOW:
    case ID_TOOL_FIT_WIDTH:
        return idle && !s.viewLocked;
    case ID_TOOL_FULL_SCREEN_END:
        return idle && s.fullScreen;
    default:
        return false;
    }
}

bool ParseLeadingNumber(const wxString& text, double* value) {
    *value = 0;
    // Only the plain decimal form: no "inf", "nan" or hexadecimal.
    std::string s = text.ToStdString(wxConvUTF8);
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    // Collects the longest valid number from here and ignores what follows: "12.5mm" gives 12.5.
    // At least one digit is required on either side of the point, so ".5" and "5." pass, but "."
    // and "-" don't.
    size_t start = i;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t digits = 0;
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        // An exponent counts only with a digit in it; in "5em" the number ends before the "e" and
        // is 5.
        if (j < s.size() && isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && isdigit(static_cast<unsigned char>(s[j]))) ++j;
            i = j;
        }
    }
    const std::string number = s.substr(start, i - start);
    double v = 0;
    // ToCDouble expects a point as the decimal sign whatever the user's locale. "1e999" ends as
    // HUGE_VAL with a result of true, so callers have to check the range themselves.
    if (!wxString::FromUTF8(number).ToCDouble(&v) || !std::isfinite(v)) {
        // Out of the double range: a negative exponent underflows to 0, else
        // the value is beyond every range of the preview.
        bool tiny = number.find("e-") != std::string::npos || number.find("E-") != std::string::npos;
        v = tiny ? 0.0 : (s[start] == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    *value = v;
    return true;
}

double PercentToZoom(double percent) {
    return std::trunc(percent) * 0.01;
}

bool IsZoomInRange(double zoom, double min, double max) {
    return std::isfinite(zoom) && zoom >= min && zoom <= max;
}

wxString ZoomText(double zoom) {
    double percent = std::trunc(zoom * 100);
    // Keeps the cast to int defined; a percentage outside the int range is shown as "0%".
    if (!(percent > INT_MIN && percent < INT_MAX)) percent = 0;
    return wxString::Format("%d%%", int(percent));
}

int ZoomMenuPercent(int id) {
    switch (id) {
    case ID_ZOOM_200: return 200;
    case ID_ZOOM_150: return 150;
    case ID_ZOOM_100: return 100;
    case ID_ZOOM_75: return 75;
    case ID_ZOOM_50: return 50;
    default: return 0;
    }
}

bool IsZoomMenuItemEnabled(int id, int minPercent, int maxPercent) {
    int p = ZoomMenuPercent(id);
    // The maximum and fit items have no fixed percentage and stay enabled whatever the limits are.
    if (p == 0) return true;
    return minPercent <= p && p <= maxPercent;
}

bool IsZoomMenuItemChecked(int id, double zoom, double maxZoom, int fitMode) {
    const int z = int(zoom * 100);
    const int p = ZoomMenuPercent(id);
    // More than one item can be checked: at zoom 2.0 with a maximum of 2.0, both the 200 percent
    // and the maximum item are.
    if (p != 0 && z == p) return true;
    if (id == ID_ZOOM_MAX) return z == int(maxZoom * 100);
    if (id == ID_ZOOM_FIT_ACTUAL || id == ID_ZOOM_100) return fitMode == FIT_ACTUAL;
    if (id == ID_ZOOM_FIT_WINDOW) return fitMode == FIT_WINDOW;
    if (id == ID_ZOOM_FIT_WIDTH) return fitMode == FIT_WIDTH;
    return false;
}

namespace {

wxString FillLabel(const wxString& format, int cur, int count) {
    wxString label;
    psprintf(label, format, cur, count);
    return label;
}

}  // namespace

wxString SpinnerLabel(const wxString& format, int cur, int count, bool more) {
    wxString label = FillLabel(format, cur, count);
    int pad = 0;
    // Shorter labels get more blanks, to keep them roughly centred: "1 of 5" has 6 characters and
    // gets 6 blanks, "12 of 120" has 9 and gets 2. Other lengths, which a translation may produce,
    // get none. The "+" is added afterwards and doesn't count.
    switch (label.length()) {
    case 6: pad = 6; break;
    case 7: pad = 5; break;
    case 8: pad = 4; break;
    case 9: pad = 2; break;
    case 10: pad = 1; break;
    default: break;
    }
    label = wxString(' ', pad) + label;
    if (more) label += "+";
    return label;
}

wxString SpinnerResetLabel(const wxString& format, const wxString& widest, int cur, int count) {
    wxString label = FillLabel(format, cur, count);
    // The casts keep the subtraction signed when the label is longer than the widest one. With a
    // widest of 10 characters, "1 of 5" gets (10 - 6 + 4) / 2 = 4 blanks.
    int pad = (int(widest.length()) - int(label.length()) + 4) / 2;
    if (pad > 0) label = wxString(' ', pad) + label;
    return label;
}

bool ParseSpinnerPage(const wxString& text, int count, bool more, int* page) {
    wxString t = text;
    t.Replace("+", "");
    // Removes the padding SpinnerLabel puts in front; without this the first word would be empty.
    // An unedited "   3 of 12+" therefore reads as page 3.
    t.Trim(false);
    wxString word = t.BeforeFirst(' ');
    double n = 0;
    ParseLeadingNumber(word, &n);
    n = std::trunc(n);
    // Range first, then the conversion: huge values never reach an int.
    if (!(n >= 1) || n > INT_MAX) return false;
    if (!more && n > count) return false;
    *page = int(n);
    return true;
}

bool SpinnerForwardEnabled(int cur, int count, bool more) {
    // Without more pages, forward movement ends at page 999 even if the count is higher.
    return more || cur < std::min(count, 999);
}

}  // namespace zorpview
