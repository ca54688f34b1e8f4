// Copies a file's bytes into the proof job: as they are ('A'), as lines of
// hex digits for an ASCIIHexDecode filter ('H'), or as PostScript hex strings
// of at most 32765 bytes each ('X'). A DOS EPS binary file (C5 D0 D3 C6)
// gives only its PostScript section, in every mode.
#pragma once

#include <wx/string.h>

#include <cstdio>

class ZORP_Parser {
public:
    ZORP_Parser(const wxString& resourceFolder, const wxString& interpreterFolder);
    virtual ~ZORP_Parser() = default;

    // Stores both folders with a "/" appended; 1.
    int SetFolders(const wxString& resourceFolder, const wxString& interpreterFolder);
    const wxString& ResourceFolder() const { return m_resourceFolder; }
    const wxString& InterpreterFolder() const { return m_interpreterFolder; }

    // Every "\" becomes "\\" (mode 1) or "/" (any other mode).
    static void ConvertBackslashes(wxString& path, int mode);

    // 1 on success (also for an empty path), -1 when the file cannot be opened
    // (after PrintPIP::ReportFileError). lineFeedFirst: one "\n" before the data.
    int StreamFile(const wxString& path, char mode, int lineFeedFirst);

private:
    wxString m_resourceFolder;
    wxString m_interpreterFolder;
};

// Where the bytes of a file's content lie: the whole file, or a DOS EPS
// binary file's PostScript section cut to the file's end.
struct ContentRange {
    long long start = 0;
    long long length = 0;
};
ContentRange FindContentRange(std::FILE* file);
