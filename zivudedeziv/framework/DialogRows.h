// Rows of controls that the framework's enable-state handlers switch, per
// dialog kind. The builder of each dialog fills the rows it creates; the
// handlers skip rows that are empty.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class MyTextCtrl;
class wxBitmapButton;
class wxDialog;
class wxWindow;

// Record/page criteria dialog (GETFIELD, SETRCD, SETPCD).
struct CriteriaRows {
    wxWindow* firstLabel = nullptr;        // the dialog's first label
    wxWindow* lineNumberLabel = nullptr;   // "Line Number" / "Line Offset From Key"
    wxWindow* lineCountField = nullptr;
    wxWindow* lineCountLabel = nullptr;
    wxWindow* rowAbovePair = nullptr;      // the control above the field-position pair
    MyTextCtrl* pairFields[2] = {};        // field number / record position, /FN keyword / record length
    wxWindow* pairLabels[2] = {};
    wxString fieldNumberStash, fnKeywordStash, recordPositionStash, recordLengthStash;
    wxWindow* pcdKeyField = nullptr;
    wxWindow* pcdKeyLabel = nullptr;
    wxWindow* conditionalCombo = nullptr;
    wxWindow* conditionalLabel = nullptr;
    wxWindow* compareStringLabel = nullptr;
    wxWindow* conditionField = nullptr;
    wxWindow* conditionLabel = nullptr;
};

// SETFONT and INDEXFONT.
struct FontSizeRows {
    wxWindow* typeRadio = nullptr;  // 6017
    wxWindow* sizeField = nullptr;
    wxWindow* sizeLabel = nullptr;  // "Font Size" / "Font Width"
    wxWindow* heightField = nullptr;
    wxWindow* heightLabel = nullptr;
};

// ICALL, SCALL, FCALL.
struct CallRows {
    wxWindow* scaleField = nullptr;
    wxWindow* scaleLabel = nullptr;
    wxWindow* rotationField = nullptr;
    wxWindow* rotationLabel = nullptr;
    wxWindow* alignCombo = nullptr;
    wxWindow* alignLabel = nullptr;
    wxWindow* extraAlignCombo = nullptr;
    wxWindow* extraAlignLabel = nullptr;
    wxWindow* boxFields[2] = {};  // "Box Width", "Box Height"
    wxWindow* boxLabels[2] = {};
    wxWindow* boxRotationCombo = nullptr;
    wxWindow* boxRotationLabel = nullptr;
};

// Start modes: the second JDT row of STARTLM.
struct SecondJDTRows {
    wxWindow* fileField = nullptr;
    wxWindow* fileLabel = nullptr;
    wxWindow* browseButton = nullptr;
    wxWindow* viewButton = nullptr;
    wxWindow* pageCountField = nullptr;
    wxWindow* pageCountLabel = nullptr;
};

// LMSKIP: lines, characters, byte values.
struct SkipRows {
    wxWindow* fields[3] = {};
    wxWindow* labels[3] = {};
};

// Show-string dialog (SH family); the radio boxes and check boxes are found
// by their ids (6110, 6116, 6117, 6118, 6019, 6020, 6119-6121).
struct ShowStringRows {
    wxWindow* rotationField = nullptr;
    wxWindow* rotationLabel = nullptr;
    wxWindow* colorTypeLabel = nullptr;  // of combo box 6070
    wxWindow* gepLabel = nullptr;        // of combo box 6068
    wxWindow* colorLabel = nullptr;      // of combo box 6042
    wxWindow* patternLabel = nullptr;    // of combo box 6052
    wxWindow* columnWidthField = nullptr;
    wxWindow* columnWidthLabel = nullptr;
    wxWindow* boxFields[3] = {};  // "Box Width", "Box Height", "Line Spacing"
    wxWindow* boxLabels[3] = {};
    wxWindow* wordWrapCombo = nullptr;
    wxWindow* wordWrapLabel = nullptr;
    wxWindow* latinCombo = nullptr;
    wxWindow* latinLabel = nullptr;
    wxWindow* verticalCombo = nullptr;
    wxWindow* verticalLabel = nullptr;
    wxWindow* alignmentStaticBox = nullptr;  // "SHP Alignment Options"
};

// Dialogs that name a resource file: their file-name fields, the folder of
// the last file chosen through Browse, every path chosen, and the preview
// window's state.
struct ResourceFileRows {
    wxWindow* fileFields[2] = {};
    wxString browseDir;
    wxArrayString chosenPaths;
    wxArrayString previewItems;
    int previewIndex = 0;
    int previewCount = 0;
    wxDialog* previewWindow = nullptr;
    wxWindow* previewNext = nullptr;
    wxWindow* previewPrevious = nullptr;
    wxBitmapButton* previewPicture = nullptr;
};

// The SH keyword of the secondary print position ("SHL" → "SH", "SHMF" →
// "SHmf", else the last letter in lower case).
wxString SecondaryShowKeyword(const wxString& keyword);
// The title up to any "(" with the keyword in parentheses after it.
wxString ShowStringTitle(const wxString& title, const wxString& keyword);

struct DialogRows {
    ShowStringRows showString;
    ResourceFileRows resource;
    CriteriaRows criteria;
    FontSizeRows font;
    CallRows call;
    SecondJDTRows secondJDT;
    SkipRows skip;
    // Set while the call or form dialog's resource field holds an in-line
    // definition in braces.
    bool inlineResource = false;
};
