// Pieces of the PostScript the service hands the interpreter: literals of
// bytes, paths and numbers, the resource library's definitions and the
// guards on a job's file operations.
#pragma once

#include <wx/string.h>

#include <string>

// A PostScript string literal of the bytes.
std::string WKIPSString(const std::string& bytes);
// A number for PostScript: whole numbers as integers, so the job sees them so.
std::string WKIPSNumber(double v);
// Job text as bytes: a byte string (every character below 256) stays as it
// is, other text goes as UTF-8.
std::string WKITextBytes(const wxString& text);
// An absolute path in the file system's bytes.
std::string WKIPathBytes(const wxString& path);
// What a job sees of the resource library below qmfdir: its folder, the font
// list, and the graphic, background and custom colour keys loaded from it;
// empty without a library.
std::string WKIResourceLibraryDefinitions(const wxString& qmfdir);

// A job may delete and rename files only in the interpreter's private folder
// (WKItempfolder): these definitions report the rest as the access error it is.
extern const char WKIFileGuards[];
