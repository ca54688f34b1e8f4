/*
 * Holds one process-wide set of values and the functions that change or measure it. The set is
 * made on the first call of GetWizardGlobals, and the functions here other than WizardBeep work on
 * that same object, so a change made for one wizard is seen by the next. Resetting touches only
 * the control id, the busy depth and the character fields; language, media table and configuration
 * values survive it.
 */
#include "WizGlobals.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/utils.h>

namespace zorpwiz {

WizardGlobals& GetWizardGlobals() {
    static WizardGlobals globals;
    return globals;
}

// Zeroing the depth ends no cursor, so calls of SetBusyCursor(true) should be paired off before.
void ResetWizardGlobals() {
    WizardGlobals& g = GetWizardGlobals();
    g.controlId = 1120;
    g.busyCount = 0;
    g.wizardCharWidth = g.wizardCharHeight = 0;
    g.systemCharWidth = g.systemCharHeight = 0;
    g.largeFontHeight = g.largeFontWidth = false;
}

// After a reset the first call gives 1120 and the next 1121.
int NextWizardControlId() { return GetWizardGlobals().controlId++; }

bool HasLargeCharacters() {
    const WizardGlobals& g = GetWizardGlobals();
    return std::max(g.wizardCharWidth, g.systemCharWidth) >= 8;
}

int LargerWizardCharWidth() {
    const WizardGlobals& g = GetWizardGlobals();
    return std::max(g.wizardCharWidth, g.systemCharWidth);
}

int LargerWizardCharHeight() {
    const WizardGlobals& g = GetWizardGlobals();
    return std::max(g.wizardCharHeight, g.systemCharHeight);
}

void BuildMediaSizeTable() {
    struct Row {
        const char* name;
        int width, height;
    };
    // Sizes are at 300 dots per inch: 3 x 5 in. gives 900 x 1500, and 210 mm gives 210 / 25.4 *
    // 300 = 2480 after rounding.
    static const Row rows[] = {
        {"Index Card (3 x 5 in.)", 900, 1500},      {"Postcard (3.5 x 5.5 in.)", 1050, 1650},
        {"Statement (5.5 x 8.5 in.)", 1650, 2550},  {"Executive (7.25 x 10.5 in.)", 2175, 3150},
        {"Quarto (8.46 x 10.83 in.)", 2539, 3248},  {"Letter (8.5 x 11 in.)", 2550, 3300},
        {"Folio (8.5 x 13 in.)", 2550, 3900},       {"Legal (8.5 x 14 in.)", 2550, 4200},
        {"Ledger (11 x 17 in.)", 3300, 5100},       {"Tabloid Extra (12 x 18 in.)", 3600, 5400},
        {"A7 (74 x 105 mm.)", 874, 1240},           {"A6 (105 x 148 mm.)", 1240, 1748},
        {"A5 (148 x 210 mm.)", 1748, 2480},         {"A4 (210 x 297 mm.)", 2480, 3508},
        {"A3 (297 x 420 mm.)", 3508, 4961},         {"A2 (420 x 594 mm.)", 4961, 7016},
        {"A1 (594 x 841 mm.)", 7016, 9933},         {"A0 (841 x 1189 mm.)", 9933, 14043},
        {"SRA4 (225 x 320 mm.)", 2657, 3780},       {"SRA3 (320 x 450 mm.)", 3780, 5315},
        {"SRA2 (450 x 640 mm.)", 5315, 7559},       {"ISO B7 (88 x 125 mm.)", 1039, 1476},
        {"ISO B6 (125 x 176 mm.)", 1476, 2079},     {"ISO B5 (176 x 250 mm.)", 2079, 2953},
        {"ISO B4 (250 x 353 mm.)", 2953, 4170},     {"ISO B3 (353 x 500 mm.)", 4170, 5906},
        {"ISO B2 (500 x 707 mm.)", 5906, 8350},     {"ISO B1 (707 x 1000 mm.)", 8350, 11811},
        {"JIS B7 (91 x 128 mm.)", 1075, 1512},      {"JIS B6 (128 x 182 mm.)", 1512, 2150},
        {"JIS B5 (182 x 257 mm.)", 2150, 3035},     {"JIS B4 (257 x 364 mm.)", 3035, 4300},
        {"JIS B3 (364 x 515 mm.)", 4300, 6083},     {"JIS B2 (515 x 728 mm.)", 6083, 8598},
        {"JIS B1 (728 x 1030 mm.)", 8598, 12165},   {"PRC 16K (195 x 270 mm.)", 2303, 3189},
        {"PRC 8K (270 x 390 mm.)", 3189, 4606},     {"(7 x 7 in.)", 2100, 2100},
        {"(14.33 x 20.5 in.)", 4300, 6150},         {"(14.33 x 22.5 in.)", 4300, 6750},
    };
    WizardGlobals& g = GetWizardGlobals();
    // The three lists run in parallel by index, so they are cleared and filled together; the names
    // are in the language active at this call.
    g.mediaNames.Clear();
    g.mediaWidths.Clear();
    g.mediaHeights.Clear();
    for (const Row& row : rows) {
        g.mediaNames.Add(wxGetTranslation(row.name));
        g.mediaWidths.Add(row.width);
        g.mediaHeights.Add(row.height);
    }
}

void SetBusyCursor(bool on) {
    WizardGlobals& g = GetWizardGlobals();
    if (on) {
        wxBeginBusyCursor();
        ++g.busyCount;
    } else if (g.busyCount > 0) {
        // wxWidgets counts nested busy cursors too; the depth test keeps an unmatched off call
        // from ending one that was not begun here.
        wxEndBusyCursor();
        --g.busyCount;
    }
}

void WizardBeep() { wxBell(); }

}  // namespace zorpwiz
