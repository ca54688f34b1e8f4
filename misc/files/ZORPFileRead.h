// Whole-file reading, path tests and the plain PostScript folder form of
// paths: the file helpers that need nothing of the GUI toolkit (the
// interpreter host uses them; ZORPFileUtil.h offers them with the rest).
//
// Paths are POSIX paths in ordinary (Unicode) wxStrings; file contents are
// byte strings (one byte per character, see ZORPByteString.h).
#pragma once

#include <wx/string.h>

#include <string>

#include <sys/stat.h>

// The path as the file system names it.
std::string ZORPNativePath(const wxString& path);
// stat() of the path; false when it does not exist or is empty.
bool ZORPStatPath(const wxString& path, struct stat& st);

// File contents. GetFileContents reads at most limit bytes (all for 0) and
// returns 1, or 0 with out emptied. A relative path is taken from the
// current working folder.
int GetFileContents(const wxString& path, wxString* out, unsigned int limit);
bool ReadFileContents(const wxString& path, wxString& out);
unsigned int GetFileSize(const wxString& path);
long GetFileModificationTime(const wxString& path);
bool qrnPathExists(const wxString& path);

// Replaces every "//" by "/" in one left-to-right pass.
wxString CollapseDoubleSlashes(const wxString& s);
// "/dir/sub/" -> "%os%/dir/sub/" (Windows-style "C:\dir\" -> "%os%/C/dir/"),
// as it is: OSdirPath2PSdirPath (ZORPFileUtil.h) also makes a string literal.
wxString PSPathForm(const wxString& path);
