// SETPAGENUMBER: format, first page number and the position or coordinates
// form, with or without rotation.
#pragma once

#include <wx/string.h>

class EditRequest;

struct PageNumberValues {
    wxString format;  // set by PageNumberDefaults
    wxString firstNumber = "1";
    wxString position = "1";
    wxString x = "1275", y = "150";
    wxString rotation = "0";
    wxString alignment = "7";
    bool usePosition = true;
    bool useRotation = false;
};

PageNumberValues PageNumberDefaults();

// Reads the command before the keyword; false after the parameter-error box
// when it does not fit. Sets the edit start and collects the rest of the line.
bool ReadPageNumberCommand(EditRequest& request, PageNumberValues& values);

// The format as written: null, a variable or a text with a string-operator
// keyword (a whole word) unchanged, else completed to one string.
wxString PageNumberFormatOperand(EditRequest& request, const wxString& format);

// The command text; a null format always takes a rotation operand.
wxString WritePageNumberCommand(EditRequest& request, PageNumberValues values);

// The C library's atoi: leading blanks and a sign, digits up to the first
// other character, clamped to the int range; 0 without digits.
long AtoiValue(const wxString& text);
