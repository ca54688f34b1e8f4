// The format toolbar's controls and the state its handlers share. The
// handlers themselves are Frame's (FormatToolBar.cpp); this holds no windows
// of its own, the toolbar owns them.
#pragma once

#include "FormatBarLists.h"

#include <wx/string.h>

#include <vector>

class wxBitmapButton;
class wxComboBox;
class wxConfigBase;
class wxToolBar;
class wxWindow;

struct FormatToolBar {
    wxToolBar* bar = nullptr;
    wxComboBox* fontCombo = nullptr;
    wxComboBox* sizeCombo = nullptr;
    wxComboBox* colorCombo = nullptr;
    wxComboBox* batCombo = nullptr;
    wxComboBox* gepCombo = nullptr;
    wxBitmapButton* colorSwatch = nullptr;
    wxBitmapButton* batSwatch = nullptr;
    wxBitmapButton* gepSwatch = nullptr;

    double fontSize = 10.0;
    // While set, a handler run by another handler does not notify the page layout.
    bool changeGuard = false;
    int lastColorIndex = 0;
    bool backgroundRunning = false;
    int savedBackgroundIndex = 0;
    wxString fontSignature;
    bool colorIsGradient = false;

    // The controls the toolbar refresh repaints, in its order: the three
    // swatches (colour, graphic key, background key), then the font, size,
    // colour, background-key and graphic-key combos; missing ones left out.
    std::vector<wxWindow*> RefreshOrder() const;
    // Erases and redraws each of them at once.
    void RepaintControls() const;
};

// Fills a size combo with the standard sizes plus size when it is not one of
// them (9999: none) and selects it, else the first item.
void PopulateFontSizeCombobox(wxComboBox* combo, double size);

// Whether the render service has made its first sample in this process.
bool IsRenderServicePrepared();

class ZORPRenderClient;

// The combo widths for the window's font, the system's interface font and
// whether the colour keys include custom colours.
ToolBarComboWidths MeasureToolBarComboWidths(wxWindow* window, wxConfigBase* config, ZORPRenderClient* client);
