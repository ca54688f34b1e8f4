// The font dialog (SETFONT, INDEXFONT): read-back, the font list and the
// command text without a window. The dialog is MyMenu::ZORPSetFontCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

struct FontValues {
    wxString fontKey = "/NHEB";
    wxString index;  // "/F1" for INDEXFONT; empty for SETFONT
    wxString sizeA = "20";
    wxString sizeB = "20";
    int type = 0;  // 0 Normal, 1 Microprint, 2 Gloss Text
    bool twoSizes = false;
    int keywordEnd = 0;  // the source position behind the keyword
};

// What the dialog's controls hold when OK is pressed.
struct FontFields {
    wxString item;  // the Font Name combo's text
    int type = 0;
    wxString size;
    wxString height;
    bool heightEnabled = false;  // Normal with both sizes ticked
    wxString index;
};

FontValues DefaultFontValues(const wxString& keyword);

// A whole text that reads as a decimal number (leading blanks allowed).
bool IsFontSizeNumber(const wxString& text);

// Reads the command at the request's keyword; sizes that are no numbers are
// listed in one warning box. False after the refusal box. Sets the replace
// start and keeps the rest of the line.
bool ReadFontCommand(EditRequest& request, const wxString& keyword, FontValues& values);

// The Font Name items of the request's font lists and the one that shows
// `fontKey`: an item matches by its first word. With `addUnknown`, a key in
// neither list is appended and selected; else the first item is.
wxArrayString FontNameItems(const EditRequest& request, const wxString& fontKey, bool addUnknown, int* selection);

// The command text (without the trailing text).
wxString FontCommand(const FontValues& read, const wxString& keyword, const FontFields& fields);
