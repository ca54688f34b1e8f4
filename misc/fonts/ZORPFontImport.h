// Import of PostScript Type 1 fonts (PFA or PFB files) into the print
// runtime: each font is copied under its PostScript name into <root>/fonts/
// and a line mapping a short font key (/RFAA0001) to the name is appended to
// the font list encoding/fontlist (Roman) or encoding/nullfl (Special).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

class wxWindow;

// Returns true when at least one line was appended to the font list.
// lists: the folder of the font lists the program reads (the resource
// library's "encoding" folder); empty: <root>/qmf/encoding.
bool TransferPSFonts(wxWindow* parent, wxArrayString& files, const wxString& root, bool special,
                     const wxString& lists = wxString());

// Helpers of the import, exposed for tests. Font data are raw bytes.
// Whole file; false when it cannot be read completely.
bool ReadFontFile(const wxString& path, std::string& data);
unsigned int GetFontFileSize(const wxString& path);
// The contents of the segments of a PFB file, headers removed; false when the
// data is not PFB. A length running past the end stops at the end.
bool UnwrapPFBSegments(const std::string& data, std::string& out);
// The name of the first "/FontName /Name def" line; empty when none.
wxString FindPSFontName(const std::string& data);
// Whether a font name read from a file can be used as a file name inside the
// fonts folder (no path separators, no "..", no control characters).
bool IsSafeFontFileName(const wxString& fontName);
// A key for the font: reused from a line of the font list naming the font
// when its target file exists (false), else the next free number (true).
bool MakeFontKeyName(const wxString& usedKeys, const wxString& fontListPath, const wxString& fontName,
                     bool targetExists, wxString& key, bool special);
