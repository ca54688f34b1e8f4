// The date dialog (SETDATE): read-back, checks and command text without a
// window. The dialog is MyMenu::ZORPSetDateCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

struct DateValues {
    bool daysMode = false;
    // Year, month, day, hour, minute, second; empty times give three elements.
    wxString fields[6] = {"2007", "01", "01", "", "", ""};
    wxString days = "1";
};

// The translated label of date field i (0-5) or of the days field (6).
wxString DateFieldLabel(int field);

// Days of the month (1-12); February has 29 unless the year is known and not
// a leap year.
int DaysInMonth(long month, bool yearKnown, long year);

// Reads the command whose keyword is at the cursor; false after a refusal.
// Elements out of range are reported in one box and kept as read.
bool ReadSetDateCommand(EditRequest& request, const wxString& keyword, DateValues& values);

// The operand: the bracketed date (trailing empty times dropped) or the days.
wxString DateOperand(const DateValues& values);

// The checks of OK: the message of the first failing field (empty when they
// pass), `field` its index as in DateFieldLabel. Fields are trimmed and empty
// times filled with "00" when any time is given.
wxString CheckSetDateValues(EditRequest& request, DateValues& values, int* field);
