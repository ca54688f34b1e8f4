/*
 * Composes the PostScript text of a proof job and sends it through PrintPIP, with file contents
 * embedded by ZORP_Parser. PrintZORPjob prints a whole submission, PrintZORPresource a single
 * resource; both open the output, let SendZORP write header, prologue and date, then add their own
 * part and the trailer, and close the output. WritePrologue calls OutputResources in the middle of
 * the prologue, where the resource definitions belong. The text goes out in the order of the
 * calls, and ProofPrint() carries job id, status and abort flag between the steps.
 */
#include "ZORP_ResourceManagement.h"

#include "PrintPIP.h"
#include "ProofPrintState.h"
#include "trace/TraceLog.h"
#include "files/ZORPFileUtil.h"
#include "images/ZORPImageDump.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORP_Parser.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <ctime>
#include <memory>

namespace {

// Lets every early return close the file; unique_ptr does not call it for a null handle.
struct ResourceFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, ResourceFileCloser>;

// Null when the file cannot be opened, so test the result before reading from it.
File OpenRead(const wxString& path) { return File(std::fopen(PathBytes(path).c_str(), "rb")); }

// File name with its extension, and the extension with its dot.
void SplitName(const wxString& path, wxString* name, wxString* extension) {
    // The folder is removed first, so a dot in a folder name is not taken for an extension.
    // "/a.b/c.tar.gz" gives "c.tar" and ".gz"; name and extension joined give the file name back.
    const wxString file = FileNamePart(path);
    const size_t dot = file.find_last_of('.');
    *name = dot == wxString::npos ? file : file.substr(0, dot);
    *extension = dot == wxString::npos ? wxString() : file.substr(dot);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next piece of a line: up to max bytes, ending after a line feed when one
// comes first; zero bytes stay in it. False at the end of the file.
bool ReadPiece(std::FILE* file, size_t max, std::string& piece) {
    piece.clear();
    int c = 0;
    // The size is tested before getc, so a full piece does not swallow the first byte of the next
    // one.
    while (piece.size() < max && (c = std::getc(file)) != EOF) {
        piece += char(c);
        if (c == '\n') break;
    }
    return !piece.empty();
}

// The interpreter's service-interface file in folder (which ends in "/").
// The installation names it "ZORP.WKI" (the IDE's start looks for that
// name): on a file system that tells letter case apart it is found in any
// spelling. A folder without it gives the lower-case name, reported missing.
wxString ServiceInterfaceFile(const wxString& folder) {
    const wxString wanted = "zorp.wki";
    // The exact spelling is tried first, which saves the directory search; a folder that does not
    // exist returns here, before wxDir would try to open it.
    if (wxFileExists(folder + wanted) || !wxDirExists(folder)) return folder + wanted;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        if (name.IsSameAs(wanted, false)) return folder + name;
    return folder + wanted;
}

}  // namespace

std::string PSName(const wxString& name) {
    // From8BitData turns each byte into one character and To8BitData turns it back, so the name is
    // escaped byte by byte and not re-encoded. It has to match between definition and use, so
    // build both with this function.
    return std::string(ZORPEscapePSString(wxString::From8BitData(PathBytes(name).c_str())).To8BitData());
}

void ZORP_ResourceManagement::Write(const std::string& bytes) { ThePrintPIP().WriteData(bytes); }
void ZORP_ResourceManagement::Write(const char* text) { ThePrintPIP().WriteData(std::string(text)); }

bool ZORP_ResourceManagement::OpenOutput(const wxString& printer, const wxString& path) {
    ProofPrintSettings& s = ProofPrint();
    // Cleared for each job, so that a file missing in an earlier one does not mark this one as
    // aborted.
    s.abortFlag = 0;
    if (!s.printerOutput) {
        // Without printer output no queue is opened and the text is still composed: the job id is
        // 0 when an output file is set and -1 when not.
        s.jobResult = s.outputFile ? 0 : -1;
        return true;
    }
    return ThePrintPIP().InitPrintPIP_method(printer, path) == 1;
}

// Sends the submission with all its resources; returns the job id, or -1 when the output could not
// be opened.
int ZORP_ResourceManagement::PrintZORPjob(const wxString& printer, const wxString& jobPath) {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintImpl::PrintZORPjob()");
    ProofPrintSettings& s = ProofPrint();
    s.status = 1;
    if (!OpenOutput(printer, jobPath)) return -1;
    Write("%!PS-Adobe-3.0\n");
    // Has to be reset before SendZORP, since WriteDefinedDate writes nothing while the flag is
    // set.
    m_dateWritten = false;
    SendZORP(jobPath, 1, 1);
    Write("\n[/KeepVMF false] SETPARAMS");
    Write("\nQMFEND");
    Write("\n%%EOF\n");
    // Undoes the save that SendZORP stored as ZORPOSAVE. The operand stack is cleared first
    // because restore fails while newer composite objects lie on it, and restore is fetched from
    // systemdict so that a redefined one is not used.
    Write("clear QMF end ZORPOSAVE systemdict /restore get exec\n");
    ThePrintPIP().EndPrintPIP_method();
    s.status = 0;
    return s.jobResult;
}

// Path and type are taken by value; type is shortened below without touching the caller's string.
int ZORP_ResourceManagement::PrintZORPresource(const wxString& printer, wxString path, wxString type) {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintImpl::PrintZORPresource()");
    ProofPrintSettings& s = ProofPrint();
    if (!OpenOutput(printer, path)) return -1;
    Write("%!PS-Adobe-3.0\n");
    m_dateWritten = false;
    // "def:mis" becomes "mis", so a definition entry prints like a plain one.
    if (type.Contains("def:")) type = type.AfterFirst(':');
    const bool misOrSeg = type == "mis" || type == "seg";
    // Only mis and seg files are opened for this test, as IsPostScriptFile reports a file it
    // cannot read.
    const bool postScript = misOrSeg && IsPostScriptFile(path);
    // Only a PostScript mis gets all resources; the other types get just the "def:" entries. The
    // last argument 0 keeps SendZORP from sending the file itself, which is done below according
    // to its type.
    SendZORP(path, type == "mis" && postScript ? 1 : 0, 0);
    int result = 0;
    wxString name, extension;
    SplitName(path, &name, &extension);
    if (misOrSeg && postScript) {
        // A PostScript file is run by name and not copied in here.
        Write("\n(" + PSName(name + extension) + ") RUN\n");
    } else if (misOrSeg || type == "sub" || type == "dat" || type == "enc" || type == "jdt" || type == "frm" ||
               type == "dbm") {
        Write("QMF 85 80 SETGRID\n");
        Write("20000 SETBUFSIZE SOF_off\n");
        Write("() STARTLM");
        // Everything else in this group is listed: the file's text follows STARTLM unchanged.
        TheParser().StreamFile(path, 'A', 1);
    } else if (type == "img") {
        PrintImage(path);
        // The result is only noted here, so the trailer is still written and the output closed
        // before -1 is returned.
        if (s.abortFlag == 1) result = -1;
    } else if (type == "fnt") {
        // Of the job's resources only entries whose path equals this font's are defined, with or
        // without "def:".
        OutputResources(false, path);
        Write("()\t% dummy temp path\n");
        TheParser().StreamFile(ServiceInterfaceFile(TheParser().InterpreterFolder()), 'A', 1);
        Write("<< /IDE_target_PN 1\n");
        Write("   /IDE_target_LPN 2\n");
        Write("   /Enable_trace false def\n");
        Write("   /IDE_datafile {QMF (" + PSName(name + extension) + ") SHOWFONT}\n");
        Write(">> WKSR\n");
    }
    Write("\n%%EOF\n");
    Write("clear QMF end ZORPOSAVE systemdict /restore get exec\n");
    ThePrintPIP().EndPrintPIP_method();
    return result == -1 ? -1 : s.jobResult;
}

// With job 0 only the header, prologue and date are written; with job 1 the file's header lines,
// the prefix and the whole file are sent as well. allResources goes on to WritePrologue.
void ZORP_ResourceManagement::SendZORP(const wxString& path, int allResources, int job) {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintImpl::SendZORP()");
    ProofPrintSettings& s = ProofPrint();
    s.status = 1;
    m_comment = false;
    Write(job ? "%%Creator: Moro Designer ProofPrint\n" : "%%Creator: Moro Designer ProofPrint (resource listing)\n");
    Write("%%Title: " + PathBytes(path));
    // The title line is still open here. WriteHeaderComments begins with a line feed if it writes
    // at all, and otherwise the one before "userdict" ends the title. Header comments have to come
    // before the first line of PostScript code.
    if (job) WriteHeaderComments(path);
    Write("\nuserdict /ZORPOSAVE save put\n");
    WritePrologue(allResources);
    WriteDefinedDate();
    Write("\nRSAVE\n");
    if (job) {
        Write(std::string(s.jobPrefix.utf8_str().data()));
        TheParser().StreamFile(path, 'A', 1);
    }
    // Status 2 means that the user aborted. It must be turned into a job id of -1 here, because
    // the next line wipes it.
    if (s.status == 2) s.jobResult = -1;
    s.status = 0;
}

// Moves the job's "%%" header lines up front. Lines are read in pieces, so a
// huge line costs no memory; only its first bytes decide what it is.
void ZORP_ResourceManagement::WriteHeaderComments(const wxString& jobPath) {
    // Reads the file on its own and only copies the lines: SendZORP later streams the whole file,
    // these lines included.
    File file = OpenRead(jobPath);
    if (!file) return;  // the job's own streaming reports it
    bool first = true;
    std::string start, more;
    for (;;) {
        if (!ReadPiece(file.get(), 4096, start)) return;
        // Decided by the first piece alone, so the later pieces of a long line follow the same
        // decision even when they begin with other characters.
        const bool dsc = start.compare(0, 2, "%%") == 0;
        bool blank = !start.empty();
        auto scanBlank = [&blank](const std::string& text) {
            for (char c : text)
                if (c != '\n' && !IsBlank(c)) blank = false;
        };
        // The notice is written together with the first "%%" line, so a job without such lines
        // gets none.
        if (dsc && first) {
            Write("\n%The following DSC lines have been moved here from the ZORP submission file.\n");
            first = false;
        }
        if (dsc) Write(start);
        scanBlank(start);
        // The rest of a line longer than one piece.
        bool atEnd = !start.empty() && start.back() == '\n';
        while (!atEnd) {
            if (!ReadPiece(file.get(), 4096, more)) break;
            if (dsc) Write(more);
            scanBlank(more);
            atEnd = !more.empty() && more.back() == '\n';
        }
        // The header ends at the first line that is neither a comment nor blank. With "%!PS",
        // "%%Title: x", an empty line, "/a 1 def" and "%%Page: 1 1", only the title line is
        // copied.
        if (!(start[0] == '%' || start == "\n" || blank)) return;
    }
}

// Copies the prologue file without its comments and replaces each line of the form "(path) run"
// with the content of the file it names. Without a prologue file nothing is written, and so no
// resources either.
void ZORP_ResourceManagement::WritePrologue(int allResources) {
    File file = OpenRead(TheParser().ResourceFolder() + "src/zedoda.run");
    if (!file) return;
    std::string piece;
    while (ReadPiece(file.get(), 199, piece)) {
        // A blank line becomes empty here, since erasing up to npos removes everything.
        piece.erase(0, piece.find_first_not_of(" \t\r\n\f\v"));
        // A comment longer than 199 bytes arrives in several pieces, so the flag is a member of
        // the state and not a property of one piece; it is dropped when a piece ends in a line
        // feed or tab.
        if (!piece.empty() && piece[0] == '%') m_comment = true;
        if (!m_comment) {
            const size_t close = piece.find(')');
            const bool runLine = !piece.empty() && piece[0] == '(' && close != std::string::npos &&
                                 piece.find("run", close + 1) != std::string::npos;
            if (runLine) {
                // For "(src/a.ps) run" the bracket closes at 9, so 8 characters from position 1
                // give "src/a.ps".
                std::string runPath = piece.substr(1, close - 1);
                // Undoes the doubling of backslashes in a PostScript string. The search goes on
                // behind the one that is kept, so four in a row become two, not one.
                for (size_t at = runPath.find("\\\\"); at != std::string::npos; at = runPath.find("\\\\", at + 1))
                    runPath.erase(at, 1);
                wxString osPath = PathFromBytes(runPath);
                if (osPath.Contains("%os")) osPath = PSdirPath2OSdirPath(osPath);
                TheParser().StreamFile(osPath, 'A', 1);
                // The resources are written right after this file and inside QMFbegin and end, so
                // its place among the run lines decides where they are defined.
                if (osPath.Contains("qmf.eeh")) {
                    Write("\nclear\n");
                    Write("\nQMFbegin\n");
                    // The empty path means no filter by path; allResources 0 limits the output to
                    // "def:" entries.
                    OutputResources(allResources == 0, wxString());
                    Write("end                           % Remove QMFdict from dict stack\n\n");
                }
            } else {
                Write(piece);
                if (piece.compare(0, 3, "end") == 0) Write("\nQMFbegin\n");
            }
        }
        if (!piece.empty() && (piece.back() == '\n' || piece.back() == '\t')) m_comment = false;
    }
}

// Writes the date once per job. OutputResources usually gets here first, during the prologue, and
// the later call in SendZORP then returns false without writing.
bool ZORP_ResourceManagement::WriteDefinedDate() {
    if (m_dateWritten) return false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char line[160];
    // localtime_r counts years from 1900 and months from 0, so tm_year 100 and tm_mon 0 are
    // written as 2000 and 1. The last value is reduced to 1, 0 or -1.
    std::snprintf(line, sizeof line, "\n[ /DefinedDate [%d %d %d %d %d %d %d] /KeepVMF true ]  SETPARAMS\n",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_isdst > 0 ? 1 : local.tm_isdst < 0 ? -1 : 0);
    Write(line);
    m_dateWritten = true;
    return true;
}

void ZORP_ResourceManagement::OutputResources(bool definitionsOnly, const wxString& matchPath) {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintImpl::OutputResources()");
    ProofPrintSettings& s = ProofPrint();
    WriteDefinedDate();
    Write("\n%% Start of adding resources\n\n");
    bool formSeen = false;
    // A copy: a question box may run events, but the list belongs to this job.
    const wxArrayString entries = s.jobResources;
    for (const wxString& entry : entries) {
        wxString type = EntryType(entry);
        const wxString path = EntryPath(entry);
        // Tested before "def:" is stripped from the type, as the mark is gone afterwards.
        if (definitionsOnly && !type.Contains("def:")) continue;
        if (!matchPath.empty() && matchPath != path) continue;
        type.Replace("def:", "", false);
        wxString name, extension;
        SplitName(path, &name, &extension);
        const std::string quoted = PSName(name + extension);
        // Each type has its own way of being defined; a type that no branch names, such as "sub",
        // writes nothing. The two dontSend settings leave out images and mis files but not fonts.
        if (type == "fnt" || (type == "img" && !s.dontSendImg)) {
            Write("(" + quoted + ") [ ");
            // Written as an array of hex strings, since one PostScript string cannot hold a large
            // file.
            TheParser().StreamFile(path, 'X', 1);
            Write(" ] QMFRESDEF\n\n");
        } else if (type == "dat" || type == "seg" || (type == "mis" && !s.dontSendMis)) {
            DefineVMFile(type, path, name, extension);
        } else if (type == "frm") {
            if (!formSeen)
                Write("\n/FSHOW /FCACHE load def\t\t%redefine FSHOW to prevent early execution of ZORP forms\n\n");
            formSeen = true;
            Write("(" + quoted + ")");
            TheParser().StreamFile(path, 'A', 1);
            Write(" FBIND QMFRESDEF\n\n");
        } else if (type == "jdt" || type == "dbm" || type == "enc") {
            // The file's text becomes the body of a procedure, so its braces have to balance.
            Write("(" + quoted + ") {");
            TheParser().StreamFile(path, 'A', 1);
            Write("\n} QMFRESDEF\n\n");
        }
    }
    Write("\n%% End of adding resources\n\n");
}

void ZORP_ResourceManagement::DefineVMFile(const wxString& type, const wxString& path, const wxString& name,
                                           const wxString& extension) {
    const std::string quoted = PSName(name + extension);
    // Only a binary mis takes the hex route. A dat or seg is sent as text without being examined.
    if (type == "mis" && IsBinaryFile(path)) {
        Write("(" + quoted + ")\ncurrentfile /ASCIIHexDecode filter\nMAKEVMFILE\n");
        TheParser().StreamFile(path, 'H', 0);
        // The ">" ends the data for ASCIIHexDecode; without it the filter would read on into the
        // PostScript that follows.
        Write("> QMFRESDEF\n\n");
    } else {
        Write("(" + quoted + ") MAKEVMFILE\n");
        TheParser().StreamFile(path, 'A', 0);
        Write("%%EOD_QMF QMFRESDEF\n\n");
    }
}

void ZORP_ResourceManagement::PrintImage(const wxString& path) {
    // The full path serves as the name here, not just the file name; the definition and the RUNTIF
    // call below must use the same text.
    const std::string quoted = PSName(path);
    Write("QMF SOF_off\n");
    Write("(" + quoted + ") [ ");
    TheParser().StreamFile(path, 'X', 1);
    // Leaves the array open and sends no more of the image page; PrintZORPresource sees the same
    // flag and returns -1.
    if (ProofPrint().abortFlag == 1) return;
    Write(" ] QMFRESDEF\n");
    Write("VAR.2UP2 4 1 index 3 get put\n");
    Write("VAR.2UP2 9 1 index 8 get put\n");
    Write("VAR.2UP2 SETMULTIUP\n");
    Write("PORT 1500 60 130 10 SETMARGIN\n");
    Write("70 40 SETGRID BLACK SETTXC\n");
    Write("(" + quoted + ") RUNTIF\n");
    Write("{0 3500 0 3500 S1 DRAWB\n");
    Write("100 3300 MOVETO\n");
    Write("/Helvetica 20 SETFONT\n");
    // Converted in a copy, because path is still needed unchanged for the dump.
    wxString shown(path);
    ZORP_Parser::ConvertBackslashes(shown, 0);
    Write("(" + PSName(shown) + ") SHL } SETFORM\n");
    Write("/Courier 0 SETFONT\n");
    Write("() STARTLM\n");
    WriteIMGDump(path);
    Write("%%EOF\n");
}

void ZORP_ResourceManagement::WriteIMGDump(const wxString& path) {
    Write(std::string(GetIMGDump(path).utf8_str().data()));
}

// Looks at the content range, so a DOS EPS binary file is judged by its PostScript section.
// Content of fewer than 64 bytes counts as not PostScript, and so does a file that starts with a
// bare "%!PS".
bool ZORP_ResourceManagement::IsPostScriptFile(const wxString& path) {
    File file = OpenRead(path);
    if (!file) {
        ThePrintPIP().ReportFileError(path);
        return false;
    }
    const ContentRange range = FindContentRange(file.get());
    if (range.length < 64 || std::fseek(file.get(), long(range.start), SEEK_SET) != 0) return false;
    char head[64];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) return false;
    return std::string(head, 10) == "%!PS-Adobe";
}

bool ZORP_ResourceManagement::IsBinaryFile(const wxString& path) {
    File file = OpenRead(path);
    if (!file) {
        ThePrintPIP().ReportFileError(path);
        return false;
    }
    const ContentRange range = FindContentRange(file.get());
    if (std::fseek(file.get(), long(range.start), SEEK_SET) != 0) return false;
    long long remaining = range.length;
    unsigned char block[8192];
    while (remaining > 0) {
        const size_t want = remaining < (long long)sizeof block ? size_t(remaining) : sizeof block;
        const size_t got = std::fread(block, 1, want, file.get());
        if (got == 0) break;
        remaining -= (long long)got;
        // Control bytes 0 to 7 and 14 to 31 make a file binary. 8 to 13, among them tab, line feed
        // and carriage return, count as text, and so do bytes from 128 up, so accented letters do
        // not force the hex form.
        for (size_t i = 0; i < got; ++i)
            if (block[i] < 8 || (block[i] >= 14 && block[i] < 32)) return true;
    }
    return false;
}
