// Sample data texts of database-mode and line-mode jobs: line starts, the RPE
// sample block, and the split of a sample into its comment header and data.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

namespace zorpwiz {

// Index just after the first line end (CR, LF or CR LF) at or after position;
// 0 when there is none.
int FindNextLineStart(const wxString& text, int position);
// The position after the lines beginning with "%" from position on; the
// text's length when the last of them has no line end.
int SkipCommentLines(const wxString& text, int position);
void BuildRpeSampleText(wxString& text);
// Header: the leading "%" comment lines (through STARTDBM's line); data: the
// records, CR LF appended when the last has no line end. Returns the longest
// record, counting a line end as one character.
int SplitDbmSampleText(const wxString& text, wxString& header, wxString& data);
// Longest line (line end counted) and most non-empty lines on one page (pages
// end at a form feed or a line holding only PAGEBRK).
wxArrayInt MeasureLineModeSample(const wxString& text);
wxArrayInt SplitLineModeSample(const wxString& text, wxString& header, wxString& data);

}  // namespace zorpwiz
