// The database-mode data file: a header naming the project, buffer size and
// delimiter, the STARTDBM line, one line per row (or a SETLMFILE line naming a
// second file that holds them) and "%%EOF". Lines end in CR LF; the text is in
// the system code page and lengths are counted in its bytes.
//
// Nothing is left half written: each file is written beside its target
// through ZORPSafeFile and renamed only when both are complete. The rows go
// straight behind room left for the header, which names the longest line.
#pragma once

#include "DbxCell.h"
#include "DbxFormat.h"
#include "DbxRecords.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class DbxLineFormatter;

struct DbxDataFileSpec {
    wxString project;
    wxString folder;
    wxString directory;
    wxString dataFileName;
    wxString secondFileName;
    wxString masterName;
    bool withColumnNames = true;
    int minBufferSize = 0;
    wxString duplex;
    wxString delimiter;
    wxString delimiterOperand;
    bool quoteValues = false;
    bool stripBlanks = true;
};

class DbxDataFileWriter {
public:
    // Gives the next row's cells (valid until the next call): ROW_READ,
    // ROW_END, or ROW_FAILED (with message and details set through
    // SetSourceError).
    enum RowResult { ROW_READ, ROW_END, ROW_FAILED };
    using RowSource = std::function<RowResult(std::vector<DbxCell>& row)>;

    DbxDataFileWriter(const DbxDataFileSpec& spec, ArrayColumns& columns, DbxFormat& format);

    // Whole spool records for the rows, when the source is a spool: see
    // DbxRowSpool::NextRecords (on failure with the error set through
    // SetSourceError).
    using RecordSource = std::function<int(std::string& records, size_t bytes)>;

    // Writes the file(s) from the rows the source gives (read as records
    // where they can be formatted on other threads); false with Message()
    // and Reason() set, no file left behind and an older one unchanged.
    bool Write(const RowSource& rows, const RecordSource& records = RecordSource());

    // Rows are formatted by up to workers threads beside this one, in
    // batches of batchRows, where the code pages allow it (0: this thread
    // alone). The default suits the machine.
    void SetWorkers(unsigned workers, size_t batchRows) {
        m_workers = workers;
        m_batchRows = batchRows;
    }

    const wxString& Message() const { return m_message; }
    // The operating system's text or the reason, without the message line.
    const wxString& Reason() const { return m_reason; }
    void SetSourceError(const wxString& message, const wxString& reason) {
        m_message = message;
        m_reason = reason;
    }

    // directory + "/" + name, without a doubled separator.
    static wxString JoinPath(const wxString& directory, const wxString& name);

private:
    std::string Header(size_t bufferSize) const;
    bool FailWrite(const wxString& name, int error);
    bool FailLine(const DbxLineFormatter& lines);

    const DbxDataFileSpec& m_spec;
    ArrayColumns& m_columns;
    DbxFormat& m_format;
    long m_codePage;
    unsigned m_workers;
    size_t m_batchRows = 2048;
    wxString m_message;
    wxString m_reason;
};
