// The RPE line editor without its window: an RPE line split into its eleven
// fields and trailing text, and where an entry and its field stand in the
// sample data. Sample positions are characters of the sample as shown.
#pragma once

#include <wx/string.h>

class EditRequest;

// An item that is an RPE line: no comment, no level keyword, a bracketed
// group, no COPYRANGE.
bool IsRPELine(const wxString& item);

struct RPELineValues {
    // Align, Rotate, Xinit, Xdisp, Yinit, Ydisp, Recpos, Reclen, Font.
    wxString fields[9];
    wxString color, pattern;
    wxString tail;
};

enum class RPELineSplit { Split, NotBracketed, TooFew };

// Splits an RPE line. A line with fewer than twelve elements, or one whose
// procedure, array or string runs out before its end, is TooFew.
RPELineSplit SplitRPELine(EditRequest& request, const wxString& item, RPELineValues& values);

// Where an entry's record starts in the sample: the character position of
// the key or line (-1 when not located), the key's length and the line.
struct RPEEntryLocation {
    long position = -1;
    long keyLength = 0;
    long line = 0;
    long column = 0;
};

// `header` is the entry's header item (RPEKEY or FROMLINE). For FROMLINE the
// page-break delimiter re-bases the line at each break in the data; past the
// last break the last re-based line is kept.
RPEEntryLocation LocateRPEEntryInSample(const wxString& sample, const wxString& header, bool carriageControl,
                                        const wxString& pageBreak, int pageBreakOffset);

// The selection that shows the field of an RPE line in the sample: [from, to)
// in characters; from = to = -1 when nothing is shown. `padded` gets the
// sample with blanks added when the field lies past its line's end (else it
// stays empty).
struct RPEFieldHighlight {
    long from = -1, to = -1;
    long scrollLine = 0;
    wxString padded;
};
RPEFieldHighlight FindRPEFieldInSample(const wxString& sample, const RPEEntryLocation& entry, bool rpeKey,
                                       const wxString& key, const wxString& recpos, const wxString& reclen);

// The key of an RPEKEY header: after its first character up to a blank.
wxString RPEKeyOfHeader(const wxString& header);
