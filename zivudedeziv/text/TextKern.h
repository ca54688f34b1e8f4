// The kerning dialog (SETKERN, INDEXKERN): read-back from the cursor's line
// and the command text without a window. The dialog is MyMenu::ZORPSetKernCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class wxComboBox;

struct KernValues {
    wxString index;
    wxString pairWise = "1";
    wxString track = "-1";
    wxString degree = "0";
    wxString prefix;
    wxString line;  // the cursor's line as the operand splitter left it
};

// The insert defaults of the keyword.
KernValues DefaultKernValues(const wxString& keyword);

// The preset entries: value, blanks, description.
wxArrayString PairWiseKernPresets();
wxArrayString TrackKernPresets();

// Reads the command of the cursor's line; false after a refusal box.
bool ReadKernCommand(EditRequest& request, const wxString& keyword, KernValues& values);

// The value of a preset entry or typed text: its first word.
wxString KernEntryValue(const wxString& text);

// Selects the entry whose value is `value`, else appends and selects it
// (false then); the edit field's selection covers the first character.
bool SelectComboValue(wxComboBox* combo, const wxString& value);

// The command text, prefix included, from the typed texts of the three combos
// and the index field; empty or unusable texts keep the values read.
wxString KernCommand(const KernValues& read, const wxString& keyword, const wxString& pairWise,
                     const wxString& track, const wxString& degree, const wxString& index);
