// Composes proof jobs: the header, the prologue from the resource library's
// start-up file with the job's resource definitions, the job's own text or a
// resource's listing, and the epilogue; everything goes out through PrintPIP.
#pragma once

#include <wx/string.h>

#include <string>

class TraceLog;

class ZORP_ResourceManagement {
public:
    explicit ZORP_ResourceManagement(TraceLog* log) : m_log(log) {}
    virtual ~ZORP_ResourceManagement() = default;

    // An empty printer writes to Stream's file. The job result: spooler job id (or 0
    // for a file), -1 on failure.
    int PrintZORPjob(const wxString& printer, const wxString& jobPath);
    int PrintZORPresource(const wxString& printer, wxString path, wxString type);

    // allResources: 1 the whole job resource list, 0 its definitions; job: 1 job proof.
    void SendZORP(const wxString& path, int allResources, int job);
    void OutputResources(bool definitionsOnly, const wxString& matchPath);
    bool WriteDefinedDate();
    void DefineVMFile(const wxString& type, const wxString& path, const wxString& name, const wxString& extension);
    void PrintImage(const wxString& path);
    void WriteIMGDump(const wxString& path);
    bool IsPostScriptFile(const wxString& path);
    bool IsBinaryFile(const wxString& path);

private:
    // Opens the printer unless the output goes to a file; false when it cannot.
    bool OpenOutput(const wxString& printer, const wxString& path);
    void Write(const std::string& bytes);
    void Write(const char* text);
    void WriteHeaderComments(const wxString& jobPath);
    void WritePrologue(int allResources);

    TraceLog* m_log;
    bool m_dateWritten = false;
    bool m_comment = false;
};

// A name as the body of a PostScript string: ")", "(" and "\" escaped.
std::string PSName(const wxString& name);
