// Whole-file reading and writing, path tests, folder creation, the PostScript
// folder form of paths, process look-up and start, host name, time stamps,
// the runtime-module test of the start file and the About notices.
//
// Paths are POSIX paths in ordinary (Unicode) wxStrings; file contents are
// byte strings (one byte per character, see ZORPByteString.h).
#pragma once

#include "ZORPFileRead.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// Writes through a temporary file in the same folder and renames it over the
// original only when everything was written: false leaves the original as it was.
bool WriteFileContents(const wxString& path, wxString& text);

// Removes the file. One already gone (another thread or program removed or
// renamed it meanwhile) is no failure; any other failure is reported as the
// toolkit reports it, and gives false.
bool RemoveFileIfThere(const wxString& path);

// Paths and folders.
bool FileNamesAreEqual(const wxString& a, const wxString& b);
bool FilePathsAreEqual(const wxString& a, const wxString& b);
// Creates the last folder of the path when its parent exists.
bool MakeDirPath(const wxString& path, int unused = 0);
// Creates every missing folder of the path, from the top down.
bool MakeDirFullPath(const wxString& path, int unused = 0);

// "/dir/sub/" -> "%os%/dir/sub/" (Windows-style "C:\dir\" -> "%os%/C/dir/").
// With stringForm the result is a byte string in the system code page made
// ready for a PostScript string literal (trail-byte backslashes and
// parentheses escaped).
wxString OSdirPath2PSdirPath(const wxString& path, bool stringForm);
// The same from a path already split into characters, one per entry.
wxString OSdirPath2PSdirPath(wxArrayString& chars, bool stringForm);
// "%os%/dir/sub/" -> "/dir/sub/".
wxString PSdirPath2OSdirPath(const wxString& path);

// Replaces name by the configuration file name and tells whether it exists.
bool FindIniConfigFileOK(wxString& name);

// Processes. A program name given with ".exe" matches the program without it.
// With id 0 any process of that program counts; with an empty name any
// process of that id.
bool CheckForRunningProcess(unsigned long processId, const wxString& programName);

// Result of CreateNewProcess, filled when the caller passes one.
struct ZORPProcessInformation {
    unsigned long processId = 0;
};
// Starts a program without a window and without a shell: the command line is
// split into an argument vector (quotes group words); the application path,
// when given, is the program run. Returns the process id, 0 on failure.
unsigned long CreateNewProcess(const wxString& application, const wxString& commandLine,
                               void* startup = nullptr, ZORPProcessInformation* info = nullptr);

wxString GetHostServerName();
void RingMessageBell(unsigned int soundType);

// Dates: "2026-12-13" and "20:15:03:123".
void GetDateTimeNow(wxString& date, wxString& time);
wxString CreateDateTimeStampStr(); // "2026_12_13_20_15_03_123"
wxString CreateDateTimeStampPID(); // "20261213201503123"

// Optional modules of the print runtime, enabled by run lines of zedoda.run.
enum ZORP_MODULE_ID {
    ZORP_MODULE_ZQJ = 0,
    ZORP_MODULE_PDF417 = 1,
    ZORP_MODULE_MAXICODE = 2,
    ZORP_MODULE_DATAMATRIX = 3,
    ZORP_MODULE_QRCODE = 4,
    ZORP_MODULE_USPS4CB = 5,
    ZORP_MODULE_SCOAT = 6,
    ZORP_MODULE_SUCOAT = 7,
};
bool IsModuleEnabledInZedOdaRun(ZORP_MODULE_ID id, const wxString& text);
// Reads folder/src/zedoda.run.
bool IsZORPModuleEnabled(ZORP_MODULE_ID id, const wxString& folder);

wxString GetCopyrightMsg_KAD();
wxString GetCopyrightMsg_NMT();
wxString GetCopyrightMsg_KUG();
