// What proof print keeps library-wide: the settings shared by the dialog and
// the composition, the state of the proof job being written, and the three
// working objects. The objects are reference counted by the PrintUtilImpl
// objects that use them: a second PrintUtilImpl replaces them (the library
// has one set), and the last one to go deletes them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <string>

class PrintPIP;
class TraceLog;
class ZORPSafeFile;
class ZORP_Parser;
class ZORP_ResourceManagement;

struct ProofPrintSettings {
    // Shared settings.
    wxArrayString jobResources;  // "type|path" entries of the job being printed
    wxString jobPrefix;          // written just before the job's own text
    wxString selectedPrinter;    // the queue chosen at the last OK
    bool dontSendMis = false;
    bool dontSendImg = false;
    std::unique_ptr<ZORPSafeFile> outputFile;  // Stream's file, else none
    bool printerOutput = true;

    // The proof job being written.
    bool printerOpen = false;
    int jobResult = -1;    // spooler job id, or -1
    int status = 0;        // 0 idle, 1 composing, 2 user aborted, -2 aborted
    int abortFlag = 0;     // 1 once the job was aborted for a missing file
    bool writeFailed = false;  // the output took not every byte
    std::string documentName;  // at most 126 bytes, whole characters
};

ProofPrintSettings& ProofPrint();

// The working objects (valid while a PrintUtilImpl exists).
PrintPIP& ThePrintPIP();
ZORP_Parser& TheParser();
ZORP_ResourceManagement& TheResourceManagement();

// Called by each PrintUtilImpl's constructor and destructor.
void AcquireProofPrintObjects(TraceLog* log, const wxString& resourceFolder, const wxString& interpreterFolder);
void ReleaseProofPrintObjects();

// A print-job description split into its parts ("type|path,page,count,type|path,...").
struct ProofJobList {
    wxString mainType;
    wxString mainPath;
    wxString currentPage;  // the items as given
    wxString pageCount;
    wxArrayString entries;  // the further non-empty items

    explicit ProofJobList(const wxString& printJob);
};

// Text before and after the first "|" of an entry.
wxString EntryType(const wxString& entry);
wxString EntryPath(const wxString& entry);
// The file-system bytes of a path, and a path from such bytes.
std::string PathBytes(const wxString& path);
wxString PathFromBytes(const std::string& bytes);
// The part of a path after its last "/" (or "\").
wxString FileNamePart(const wxString& path);
// A document name of at most maxBytes bytes, cut before a partial UTF-8 character.
std::string CutOnCharacter(const std::string& text, size_t maxBytes);
// A name fit for a print queue's job title: control characters (C0, DEL and
// C1) and bytes that are no UTF-8 become "?", so that no escape sequence or
// line break reaches queue listings and logs.
std::string TitleText(const std::string& bytes);
