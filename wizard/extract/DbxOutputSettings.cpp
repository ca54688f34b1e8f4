/*
 * Decides whether a delimiter can separate the fields of the sample file. The typed text is first
 * decoded, and the check then goes through the column names and, in one pass over the spooled
 * rows, the formatted values, noting where trouble was found. Only when the pass is over are the
 * findings ranked into one verdict with its message: a name holding the delimiter comes before a
 * value holding it, and a line break comes last.
 */
#include "DbxOutputSettings.h"

#include "DbxRowSpool.h"
#include "text/ZORPHexDelimiter.h"

#include <wx/intl.h>

#include <algorithm>

namespace zorpwiz {

namespace {

bool HasBothQuotes(const wxString& text) {
    return text.find('"') != wxString::npos && text.find('\'') != wxString::npos;
}

bool HasQuote(const wxString& text) { return text.find_first_of("\"'") != wxString::npos; }

// A line of the sample file ends at CR or LF, and NUL cannot be written.
bool BreaksTheLine(const wxString& text) { return text.find_first_of(wxString("\r\n\0", 3)) != wxString::npos; }

}  // namespace

wxString DecodeDelimiter(const wxString& typed) {
    // "7C" gives 7 * 16 + 12 = 124, the character '|'; a single character such as "7" fails the
    // length test and stands for itself.
    if (typed.length() >= 2 && IsValidHexDelimiter(typed, false)) {
        const int high = HexDigitValue(char(typed[0].GetValue()));
        const int low = HexDigitValue(char(typed[1].GetValue()));
        return wxString(wxUniChar(high * 16 + low));
    }
    return typed;
}

wxString DelimiterDisplayName(const wxString& typed, const wxString& delimiter) {
    wxString name = HasQuote(typed) ? typed : "'" + typed + "'";
    // "09" is shown as '09' alone, because a tab is outside '!' to '~'; a quote character in the
    // brackets is left bare, so "27" shows as '27' (').
    if (delimiter != typed && delimiter.length() == 1 && delimiter[0] >= '!' && delimiter[0] <= '~')
        name += HasQuote(delimiter) ? " (" + delimiter + ")" : " ('" + delimiter + "')";
    return name;
}

bool ContainsDelimiter(const wxString& text, const wxString& delimiter) {
    if (text.empty() || delimiter.empty()) return false;
    // Framed by the delimiter with the outer characters dropped: a delimiter of
    // several characters is also found across the text's two ends.
    const wxString framed = (delimiter + text + delimiter).Mid(1);
    // With delimiter "00" and text "10", "001000" loses its outer characters and becomes "0100",
    // where "00" is found: the text's last 0 would run into the delimiter after it. For a
    // delimiter of one character the frame falls away and this is the text itself.
    return framed.Left(framed.length() - 1).find(delimiter) != wxString::npos;
}

DbxDelimiterVerdict CheckOutputDelimiter(ArrayColumns& columns, bool includeNames, DbxRowSpool* rows,
                                         DbxFormat& format, const wxString& typed, const wxString& delimiter) {
    bool unquotable = false;
    bool nameFound = false;
    wxString foundName;
    size_t valueColumn = wxString::npos;  // the lowest column whose value holds it
    wxString foundValue;
    size_t breakColumn = wxString::npos;
    const size_t count = columns.GetCount();
    if (includeNames) {
        for (size_t c = 0; c < count; ++c) {
            const wxString& name = columns[c].m_name;
            if (!nameFound && ContainsDelimiter(name, delimiter)) {
                nameFound = true;
                foundName = name;
            }
            if (HasBothQuotes(name)) unquotable = true;
            if (breakColumn == wxString::npos && BreaksTheLine(name)) breakColumn = c;
        }
    }
    if (rows && rows->Rewind()) {
        ArrayValues row;
        while (rows->Next(row)) {
            const size_t width = std::min(count, row.GetCount());
            for (size_t c = 0; c < width; ++c) {
                const wxString value = format.Format(row[c], columns[c]);
                // npos is the largest size_t, so the first hit in any column counts; after that
                // only a hit in a lower column replaces it, and the value reported is from the
                // first row where that column held the delimiter.
                if (c < valueColumn && ContainsDelimiter(value, delimiter)) {
                    valueColumn = c;
                    foundValue = value;
                }
                if (HasBothQuotes(value)) unquotable = true;
                if (c < breakColumn && BreaksTheLine(value)) breakColumn = c;
            }
            row.Clear();
        }
    }

    DbxDelimiterVerdict verdict;
    const wxString display = DelimiterDisplayName(typed, delimiter);
    if (nameFound) {
        verdict.message = wxString::Format(_("%1$s is contained in the column name: %2$s"), display, foundName);
        verdict.caption = _("Column Name Contains Delimiter");
    } else if (valueColumn != wxString::npos) {
        verdict.message = wxString::Format(_("%1$s is contained in the output data for Column %2$s: %3$s"), display,
                                           columns[valueColumn].m_name, foundValue);
        verdict.caption = _("Data Contains Delimiter");
    } else if (breakColumn != wxString::npos) {
        // No delimiter to blame, but the data file could not be written.
        verdict.kind = DbxDelimiterVerdict::Refuse;
        verdict.message = wxString::Format(_("The output data for Column %s contains a line break or a NUL "
                                             "character, which a line of the sample file cannot hold."),
                                           columns[breakColumn].m_name);
        verdict.caption = _("Bad Output Data");
        return verdict;
    } else {
        return verdict;
    }
    // Quoting would apply to all fields, so one text with both quote characters anywhere rules it
    // out, even if the delimiter was found elsewhere. When no delimiter was found, unquotable is
    // not looked at: nothing needs quoting then.
    if (HasQuote(delimiter) || unquotable || breakColumn != wxString::npos) {
        verdict.kind = DbxDelimiterVerdict::Refuse;
        verdict.message += _(" - it can't be used as the field delimiter.");
        verdict.caption = _("Bad Delimiter Character");
    } else {
        verdict.kind = DbxDelimiterVerdict::Quote;
        verdict.message += _(" - the output fields will be enclosed in quotes in the output file.");
    }
    return verdict;
}

}  // namespace zorpwiz
