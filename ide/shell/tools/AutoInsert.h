// Commands written into a text resource by the preview's insert tools.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "IDEServices.h"  // tool modes

class ZORPResource;

// The short number format: "%2.3f", then trailing zeros and a trailing point
// removed (never the first character). C locale.
wxString FormatNumber(double value);

// Format-bar settings as the generator reads them ("/" already removed).
struct AutoInsertSettings {
    wxString font;
    wxString size;
    wxString color;        // "(none)" (translated) when no colour is chosen
    wxString background;   // empty for "(none)"
    wxString boxKey;
    bool underline = false;
    bool gradientColor = false;  // the colour key is a gradient fill: written as BLACK
};

// Coordinate system at the auto-insertion point and the page on show.
struct AutoInsertPlacement {
    int unit = 0;
    int orientation = 0;
    int origin = 0;
    double formShiftX = 0.0;
    double formShiftY = 0.0;
    bool upright = true;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    double zoom = 1.0;
};

struct AutoInsertBlock {
    wxString text;         // Unicode, line ends as the target uses
    wxString keyword;      // command the ZivudEdeziv opens on; empty for none
    long keywordIndex = -1;  // character index of the keyword in text
    bool zivudEdeziv = false;
};

// The block for one insert tool; rect in the preview's page pixels.
// lineEndStyle: 2 CR LF, 3 CR, anything else LF.
AutoInsertBlock BuildAutoInsertBlock(int mode, const wxRect& rect, const AutoInsertSettings& settings,
                                     const AutoInsertPlacement& placement, int lineEndStyle);

// Builds the block from the format bar and the job's service and inserts it at
// target's auto-insertion point as one undo step in every text resource.
void GenerateAutoInsert(ZORPResource* target, int mode, int mouseX, int mouseY, int x, int y, int width,
                        int height);
