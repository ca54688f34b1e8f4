// The wizard-wide values shared by every wizard of the process: the running
// control id, the busy-cursor depth, character measures, code-page and
// interface flags, the interface language, the media size table and the
// keyword groups of the template scanner. Used on the user-interface thread only.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

namespace zorpwiz {

struct WizardGlobals {
    int controlId = 1120;
    int busyCount = 0;
    int wizardCharWidth = 0;
    int wizardCharHeight = 0;
    int systemCharWidth = 0;
    int systemCharHeight = 0;
    bool largeFontHeight = false;
    bool largeFontWidth = false;
    bool multiByteCodePage = false;
    bool eastAsianInterface = false;
    bool resourceAcceleration = true;
    wxString languageCode;
    // Read from the configuration when the wizard component is made.
    wxString imageType = "hv";
    wxString clientType = "tsk";
    wxString defaultFolderName = "projects";
    wxString defaultProjectName = "myproject";
    bool useNormalFontFace = false;
    wxString productName;  // for window titles
    wxArrayString mediaNames;
    wxArrayInt mediaWidths;  // dots of 1/300 inch
    wxArrayInt mediaHeights;
    // Texts naming keywords of which a scanned text may hold only one that counts.
    wxArrayString keywordGroups;
};

// The one set of values of the process.
WizardGlobals& GetWizardGlobals();

// Control id := 1120; busy count and character measures := 0; large-font flags off.
void ResetWizardGlobals();
// The next control id (read, then incremented).
int NextWizardControlId();
// The larger of the wizard and the system character width is 8 pixels or more.
bool HasLargeCharacters();
// The larger of the wizard's and the system's character width / height.
int LargerWizardCharWidth();
int LargerWizardCharHeight();
// Refills the media table with its 40 rows (names translated).
void BuildMediaSizeTable();
// Busy cursor on raises the depth; off ends one only while the depth is above 0.
void SetBusyCursor(bool on);
void WizardBeep();

}  // namespace zorpwiz
