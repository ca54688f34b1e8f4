// Conversions between the byte strings the command dialogs edit (ZORP text
// in a code page, one wxChar per byte) and the Unicode text their controls
// show. Guillemets, the single bytes 0xAB and 0xBB, are shown as U+00AB and
// U+00BB outside strings and comments; bytes the code page cannot decode are
// kept as private-use characters so that they survive the round trip.
#pragma once

#include <wx/string.h>

// Code page of a field: the given one, else the system's.
long FieldCodePage(long codePage);
// The multi-byte lexer's encoding type for a field's bytes in that code page.
long FieldEncodingType(long codePage);

// Bytes -> shown text, walking characters of the code page (a double-byte
// character whose trail byte is 0xAB is no guillemet).
wxString FieldBytesToText(const wxString& bytes, long codePage);

// Shown text -> bytes: U+00AB and U+00BB become the guillemet bytes, kept
// bytes come back as they were, the rest is encoded in the code page.
wxString FieldTextToBytes(const wxString& text, long codePage);

// Typed bytes as the contents of a PostScript string, which the interpreter
// reads byte by byte: a double-byte character whose trail byte is a
// backslash gets an escaping backslash after it, unless it has its escape
// already (a text read from the source).
wxString FieldBytesToStringForm(const wxString& bytes, long codePage);

// A field's text as typed: a string in its parentheses that differs from the
// one read from the source is formed as above; the text read, unchanged,
// stays as it stands (a dialog never rewrites what the user did not touch).
wxString TypedStringForm(const wxString& typed, const wxString& read, long codePage);

// List display of ZORP text (bytes in, bytes out): with a multi-byte system
// code page, guillemets before the first comment and outside parentheses are
// spelled "<<" and ">>"; the comment stays as it is.
wxString ToListDisplayText(const wxString& text);
// The reverse: every "<<" and ">>" before the first '%' becomes a guillemet.
wxString FromListDisplayText(const wxString& text);
