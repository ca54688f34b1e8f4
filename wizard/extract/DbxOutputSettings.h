// The output answers of the extract chain (field delimiter, quoting, blank
// stripping, data submission, file names) and the delimiter rules: how a
// typed text decodes, how it is named in messages, and the pass over the
// column names and formatted values that decides whether the fields must be
// quoted or the delimiter cannot be used.
#pragma once

#include "DbxFormat.h"
#include "DbxRecords.h"

#include <wx/string.h>

class DbxRowSpool;

namespace zorpwiz {

struct DbxOutputSettings {
    wxString delimiterText;  // as typed: one character or two hexadecimal digits
    wxString delimiter;      // the character that separates the fields
    bool quoteFields = false;
    bool stripBlanks = true;
    bool dataSubmission = false;
    wxString dataFileName;
    wxString sourceFileName;  // meaningful only with dataSubmission
};

// The delimiter a typed text stands for: the character of a hexadecimal
// entry (9 or 33..255), else the text itself (so "00", "0A" and "0D" stay
// two-character delimiters: a control code never separates the fields).
wxString DecodeDelimiter(const wxString& typed);
// The typed text in apostrophes (bare when it holds a quote character), and
// for a printable hexadecimal entry the character it stands for: '7C' ('|').
wxString DelimiterDisplayName(const wxString& typed, const wxString& delimiter);
// Whether the delimiter occurs in the text; false for an empty text.
bool ContainsDelimiter(const wxString& text, const wxString& delimiter);

// What the pass over names and values found.
struct DbxDelimiterVerdict {
    enum Kind { Clean, Quote, Refuse };
    Kind kind = Clean;
    wxString message;
    wxString caption;
};

// Looks for the delimiter in the column names (when they are written) and in
// every formatted value of the rows, and for what no quoting can carry (both
// quote characters; a line break or NUL in a value). Clean: nothing found;
// Quote: the fields must be quoted (information message); Refuse: the
// delimiter or the data cannot be written (error message).
DbxDelimiterVerdict CheckOutputDelimiter(ArrayColumns& columns, bool includeNames, DbxRowSpool* rows,
                                         DbxFormat& format, const wxString& typed, const wxString& delimiter);

}  // namespace zorpwiz
