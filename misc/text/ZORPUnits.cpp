// Process-wide font and screen measurements and the unit conversions.
#include "ZORPUnits.h"

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/font.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// The value -1 marks a size that has not been measured. The functions below treat anything under 1
// as unknown and answer 0 or false.
ZORPFontSettings g_font = {-1, -1, -1, -1, -1, -1};

// The larger of the two fonts counts, so a control sized by it has room for text in either one.
int MaxW() { return std::max(g_font.windowCharWidth, g_font.systemCharWidth); }
int MaxH() { return std::max(g_font.windowCharHeight, g_font.systemCharHeight); }

// Cuts toward zero. Callers that want rounding add 0.5 first; the button and spin heights do not,
// so they are cut.
int Whole(double v) { return static_cast<int>(v); }

// The result 0 marks an unknown unit; both converters test for it before they use the factor.
double UnitsPerInch(int unit) {
    switch (unit) {
    case GUNITS_DOT3: return 300.0;
    case GUNITS_PELS: return 240.0;
    case GUNITS_POINT: return 72.0;
    case GUNITS_MM: return 25.4;
    case GUNITS_CM: return 2.54;
    case GUNITS_INCH: return 1.0;
    default: return 0.0;
    }
}

// Numbers are written in the C locale, whatever the interface language.
wxString FormatC(double v, int decimals) {
    return wxString::FromCDouble(v, decimals);
}

double ParseC(const wxString& s) {
    double d = 0;
    if (!s.ToCDouble(&d))
        return 0;
    return d;
}

// With exact false the number is read back from the text, so the two cannot differ: 118.11 with no
// decimals gives "118" and 118.
double Finish(double r, int decimals, wxString& text, bool exact) {
    text = FormatC(r, decimals);
    return exact ? r : ParseC(text);
}

// A value already in the device's unit returns untouched, free of floating-point error. Otherwise
// 10 mm at 300 per inch is 10 * 300 / 25.4, about 118.11.
double ToDevice(double v, int unit, int sameUnit, double perInch) {
    if (unit == sameUnit)
        return v;
    const double k = UnitsPerInch(unit);
    if (k == 0.0)
        return 0.0;
    if (unit == GUNITS_INCH)
        return v * perInch;
    return v * perInch * (1.0 / k);
}

// The inverse of ToDevice: 118 dots to mm is 118 * 25.4 / 300, about 9.99, which the one decimal
// for mm turns into "10.0".
double FromDevice(double v, int unit, int sameUnit, double perInch) {
    if (unit == sameUnit)
        return v;
    const double k = UnitsPerInch(unit);
    if (k == 0.0)
        return 0.0;
    if (unit == GUNITS_INCH)
        return v * (1.0 / perInch);
    return v * k * (1.0 / perInch);
}

int DecimalsOfUnit(int unit) {
    switch (unit) {
    case GUNITS_POINT:
    case GUNITS_MM: return 1;
    case GUNITS_CM:
    case GUNITS_INCH: return 2;
    default: return 0;
    }
}

} // namespace

ZORPFontSettings GetFontSettingVars() { return g_font; }
void SetFontSettingVars(const ZORPFontSettings& settings) { g_font = settings; }

void InitFontSettingVars(wxWindow* window) {
    if (!window) {
        // These sizes sit exactly on the thresholds of the tests below, so without a window no
        // font is big and the screen is neither low nor high resolution.
        g_font = {7, 16, 7, 16, 1024, 768};
        return;
    }
    int sw = 0, sh = 0;
    const int display = wxDisplay::GetFromWindow(window);
    // A window on no display is measured against the first display.
    wxDisplay d(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display));
    const wxRect geo = d.GetGeometry();
    sw = geo.GetWidth();
    sh = geo.GetHeight();
    g_font.screenWidth = sw;
    g_font.screenHeight = sh;
    g_font.windowCharWidth = window->GetCharWidth();
    g_font.windowCharHeight = window->GetCharHeight();
    // The system font measured on a device context of the window, not the window's own font.
    wxClientDC dc(window);
    // The font must be selected before the two reads below, which measure the device context's
    // current font.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    g_font.systemCharWidth = dc.GetCharWidth();
    g_font.systemCharHeight = dc.GetCharHeight();
}

bool IsBigFontWidth() { return MaxW() >= 1 && MaxW() > 7; }
bool IsBigFontHeight() { return MaxH() >= 1 && MaxH() > 16; }
bool IsLowResScreenWidth() { return g_font.screenWidth >= 1 && g_font.screenWidth < 1024; }
bool IsLowResScreenHeight() { return g_font.screenHeight >= 1 && g_font.screenHeight < 768; }
bool IsHighResScreenWidth() { return g_font.screenWidth > 1024; }
bool IsHighResScreenHeight() { return g_font.screenHeight > 768; }

// Allows three characters beyond the text: 10 characters at width 7 give 13 * 7 + 0.5, cut to 91.
int ComputeTextBoxWidth(int chars) {
    return MaxW() < 1 ? 0 : Whole((chars + 3.0) * MaxW() + 0.5);
}

// Adds 0.3 of a line once, not per line: 2 lines at height 16 give 36.8 + 0.5, cut to 37.
int ComputeTextBoxHeight(int lines) {
    return MaxH() < 1 ? 0 : Whole((lines + 0.3) * MaxH() + 0.5);
}

int MinCharWidth() { return MaxW() < 1 ? 0 : Whole(MaxW() * 1.1 + 0.5); }

int MinCharHeight() {
    if (MaxH() < 1)
        return 0;
    // Equal heights get the larger factor: 16 and 16 give 19, while 16 and 18 give 18 * 1.1 + 0.5,
    // cut to 20.
    const double f = g_font.windowCharHeight == g_font.systemCharHeight ? 1.2 : 1.1;
    return Whole(MaxH() * f + 0.5);
}

int MinButtonWidth() {
    if (MaxW() < 1)
        return 0;
    return IsBigFontWidth() ? 80 : 70;
}

int MinButtonHeight() {
    if (MaxH() < 1)
        return 0;
    // The smaller factor for big fonts slows the growth: height 16 gives 25, and so does 18.
    return IsBigFontHeight() ? Whole(MaxH() * 1.4) : Whole(MaxH() * 1.6);
}

int GetSpinButtonWidth() {
    if (g_font.windowCharWidth < 1)
        return 0;
    return g_font.windowCharWidth + 7;
}

int GetSpinButtonHeight() {
    if (g_font.windowCharHeight < 1)
        return 0;
    // The height is the window font's, but the factor depends on the larger of both fonts: 16
    // alone gives 27, with a system font of 18 it gives 25.
    return Whole(g_font.windowCharHeight * (IsBigFontHeight() ? 1.6 : 1.7));
}

void AdjustDialogFontParameters(wxDialog* dialog) {
    if (!dialog)
        return;
    // The point-size rule of the original toolkit applies to one old system
    // only; here the dialog just takes the normal font's face and encoding.
    wxFont font = dialog->GetFont();
    const wxFont normal = *wxNORMAL_FONT;
    // Size, weight and style stay as the dialog had them.
    font.SetFaceName(normal.GetFaceName());
    font.SetEncoding(normal.GetEncoding());
    dialog->SetFont(font);
}

bool IsMediaSizeEqual(int width, int refWidth, int height, int refHeight) {
    // Both bounds are exclusive: a reference of 100 accepts 96 to 104.
    return refWidth - 5 < width && width < refWidth + 5 && refHeight - 5 < height && height < refHeight + 5;
}

double ConvertGUnitsToPixels(double value, GUNITS unit, wxString& text, bool exact) {
    // With exact true the text has two decimals, but the returned value is not rounded.
    return Finish(ToDevice(value, unit, GUNITS_DOT3, 300.0), exact ? 2 : 0, text, exact);
}

double ConvertGUnitsToPoints(double value, GUNITS unit, wxString& text, bool exact) {
    return Finish(ToDevice(value, unit, GUNITS_POINT, 72.0), exact ? 2 : 0, text, exact);
}

double ConvertPixelsToGUnits(double value, GUNITS unit, wxString& text, bool exact) {
    return Finish(FromDevice(value, unit, GUNITS_DOT3, 300.0), DecimalsOfUnit(unit), text, exact);
}

double ConvertPointsToGUnits(double value, GUNITS unit, wxString& text, bool exact) {
    return Finish(FromDevice(value, unit, GUNITS_POINT, 72.0), DecimalsOfUnit(unit), text, exact);
}

int GetMaxIntVal(wxArrayInt& values) {
    // Starting at 0 also gives an empty array a result.
    int m = 0;
    for (int v : values)
        m = std::max(m, v);
    return m;
}
