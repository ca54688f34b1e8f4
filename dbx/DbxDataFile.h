// The database-mode data file: a header naming the project, buffer size and
// delimiter, the STARTDBM line, one line per row (or a SETLMFILE line naming a
// second file that holds them) and "%%EOF". Lines end in CR LF; the text is in
// the system code page and lengths are counted in its bytes.
//
// Nothing is left half written: the rows go to an unlinked temporary file
// while the longest line is measured, then each file is written beside its
// target through ZORPSafeFile and renamed only when both are complete.
#pragma once

#include "DbxCell.h"
#include "DbxFormat.h"
#include "DbxRecords.h"

#include <wx/string.h>


#include <functional>
#include <string>
#include <vector>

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

    // Writes the file(s) from the rows the source gives; false with Message()
    // and Reason() set, no file left behind and an older one unchanged.
    bool Write(const RowSource& rows);

    const wxString& Message() const { return m_message; }
    // The operating system's text or the reason, without the message line.
    const wxString& Reason() const { return m_reason; }
    void SetSourceError(const wxString& message, const wxString& reason) {
        m_message = message;
        m_reason = reason;
    }

    // The field as written: in double quotes, or in apostrophes when it holds
    // a double quote. Nothing inside is escaped.
    static wxString QuoteDataValue(const wxString& text);
    // directory + "/" + name, without a doubled separator.
    static wxString JoinPath(const wxString& directory, const wxString& name);

private:
    // Appends one field, checked and encoded, to line; false with the message
    // set. row 0 is the column-name line.
    bool AppendField(const wxString& field, size_t column, long row, std::string& line);
    // The same for bytes already in the file's code page (UTF-8 text that
    // needs no formatting); false also when they are not valid UTF-8.
    bool AppendRawField(const char* bytes, size_t length, size_t column, long row, std::string& line);
    // Formatted UTF-8 bytes: printable ASCII goes straight in, anything else
    // through AppendField.
    bool AppendFormatted(const std::string& bytes, size_t column, long row, std::string& line);
    // One cell of a row.
    bool AppendCell(const DbxCell& cell, size_t column, long row, bool passThrough, std::string& line);
    bool FailField(const wxString& reason, size_t column, long row);
    std::string Header(size_t bufferSize) const;
    bool FailWrite(const wxString& name, int error);

    const DbxDataFileSpec& m_spec;
    ArrayColumns& m_columns;
    DbxFormat& m_format;
    long m_codePage;
    std::string m_delimiter;
    wxString m_message;
    wxString m_reason;
    std::string m_scratch;  // one formatted value, its capacity kept
};
