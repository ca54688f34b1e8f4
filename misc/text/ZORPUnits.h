// Screen and font metrics for dialogs laid out with fixed sizes, and length
// conversions between the language's graphic units and device dots or points.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

class wxWindow;
class wxDialog;

// The graphic units selected by SETUNIT. Device dots are 300 per inch.
enum GUNITS {
    GUNITS_DOT3 = 0,  // 1/300 inch
    GUNITS_PELS = 1,  // 1/240 inch
    GUNITS_POINT = 2, // 1/72 inch
    GUNITS_MM = 3,
    GUNITS_CM = 4,
    GUNITS_INCH = 5,
};

// Measures the screen and the fonts of the window (fixed 1024x768 and 7x16
// characters without one). Until the first call every size is 0 and every test false.
void InitFontSettingVars(wxWindow* window);

bool IsBigFontWidth();
bool IsBigFontHeight();
bool IsLowResScreenWidth();
bool IsLowResScreenHeight();
bool IsHighResScreenWidth();
bool IsHighResScreenHeight();

int ComputeTextBoxWidth(int chars);
int ComputeTextBoxHeight(int lines);
int MinCharWidth();
int MinCharHeight();
int MinButtonWidth();
int MinButtonHeight();
int GetSpinButtonWidth();
int GetSpinButtonHeight();

// Gives the dialog the toolkit's normal face name and encoding.
void AdjustDialogFontParameters(wxDialog* dialog);

// Equal within less than 5 units in both directions.
bool IsMediaSizeEqual(int width, int refWidth, int height, int refHeight);

// Conversions; text receives the value formatted in the C locale. With exact
// false the result is the rounded value of the text.
double ConvertGUnitsToPixels(double value, GUNITS unit, wxString& text, bool exact);
double ConvertGUnitsToPoints(double value, GUNITS unit, wxString& text, bool exact);
double ConvertPixelsToGUnits(double value, GUNITS unit, wxString& text, bool exact);
double ConvertPointsToGUnits(double value, GUNITS unit, wxString& text, bool exact);

// Largest element, never below 0.
int GetMaxIntVal(wxArrayInt& values);

// The raw measurements (-1 before the first InitFontSettingVars); for tests
// and for dialogs that need the individual values.
struct ZORPFontSettings {
    int systemCharWidth;
    int systemCharHeight;
    int windowCharWidth;
    int windowCharHeight;
    int screenWidth;
    int screenHeight;
};
ZORPFontSettings GetFontSettingVars();
void SetFontSettingVars(const ZORPFontSettings& settings);
