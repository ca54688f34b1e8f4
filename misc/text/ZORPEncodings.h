// Encoding-list index (0..52) shared by the text controls, wizards and font
// dialogs; font encodings read from CMap names; the sample text per font
// encoding; ASCII-hex coding; XML encoding names; the clipboard code page.
#pragma once

#include <wx/string.h>

// Number of entries of the encoding list (indexes 0 .. count - 1).
constexpr int ZORP_ENCODING_LIST_COUNT = 53;

// Windows code page of an encoding-list index; 1252 for anything unknown.
int GetSpecifiedCodePage(int index);

// Encoding of a composite font from the CMap part of its name: writes the
// encoding name ("RKSJ", "GB_EUC", ...) and returns its encoding-list index;
// "ISO_8859_1" and 1 when the name carries no CMap marker.
int GetFontEncodingInfo(wxString fontName, wxString& encodingName);

// Default sample text; never stored in the samples file.
extern const char* const ZORPDefaultFontSample;

// Sample text for a font encoding, kept in the "kadtextsamples" settings file
// in ASCII-hex form. The texts are byte strings (one byte per character).
wxString ReadFontSampleString(const wxString& encodingName);
void WriteFontSampleString(const wxString& encodingName, const wxString& text);

// "616263" <-> "abc" over byte strings. Invalid hex (odd length, a character
// that is no hex digit) gives an empty text.
wxString AsciiHexToAscii(const wxString& text);
wxString AsciiToAsciiHex(const wxString& text);

// Upper-cases name in place and tells whether it is one of the accepted XML
// encoding names.
bool ValidateXMLEncodingType(wxString& name);

// Code page of the text this process last put on the clipboard: 0 before any
// copy, -1 once another program changed the clipboard.
int GetClipboardCodePage();
// Called with the code page when this process copies text.
void SetClipboardCodePage(int codePage);
// The next clipboard-change notice is this process's own and must not count.
void SetBogusClipboardEvent();
// Called on every clipboard-change notice.
void InvalidateClipboardCodepage();
