// What kind of resource a file is, from its content alone: a PostScript
// Type 1 font, a form, a data file, a file with marking commands of the
// language, or plain PostScript that a generic viewer can show. Texts are
// byte strings (one byte per character); paths are ordinary text.
#pragma once

#include <wx/string.h>

#include <string_view>

// The first line carries a PostScript font marker.
bool IsFONT(const wxString& path);
// A readable report of the font's header entries, or a one-line reason.
wxString GetFONTDump(const wxString& path);

// Comments, strings and white space, then a procedure in braces first,
// followed only by further braces and FSHOW.
bool FileIsZORPForm(const wxString& path);
// The unit set by the first "<unit> SETUNIT" of the file; "DOT3" by default.
wxString GetGraphUnitsFromZORPResource(const wxString& path);

// count 0 scans the whole text, a smaller count only that many bytes.
bool StringHasZORPMarkingCommands(const wxString& text, unsigned int count);
// The same on bytes held elsewhere (the whole view is scanned).
bool BytesHaveZORPMarkingCommands(std::string_view bytes);
// limit 0 reads the whole file.
bool FileHasZORPMarkingCommands(const wxString& path, unsigned int limit);
bool StringIsDatafile(const wxString& text, unsigned int lines);
bool FileIsDatafile(const wxString& path, unsigned int lines);
bool MISStringIsViewablePSButNotZORP(const wxString& text, unsigned int n);
bool MISFileIsViewablePSButNotZORP(const wxString& path, unsigned int limit);
