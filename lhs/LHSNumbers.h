// Numbers written into ZORP source or read from it, always in the C locale.
#pragma once

#include <wx/string.h>

// printf of one double with a format such as "%.2f" or "%.*f" (precision used
// only by the latter); "" for a non-finite value.
wxString LHSFormatDouble(const char* format, double value, int precision = 0);
// atof / atol of a byte string in the C locale (0 for no number).
double LHSAtof(const wxString& text);
long LHSAtol(const wxString& text);
// Decimal text of an integer (no format buffer: called once per element).
wxString LHSIntText(long value);
// Whether the text is an integer literal: optional sign and digits.
bool LHSIsIntegerLiteral(const wxString& text);
// A finite value that fits a long (what may be written with "%d" or truncated).
bool LHSFitsLong(double value);
