// One row of the database-mode data file as its line: each field checked,
// formatted and encoded in the file's code page, joined by the delimiter and
// ended by CR LF.
//
// A copy formats on another thread when both the source and the file are
// UTF-8 (CanRunAlongside); such a copy is quiet: a field it cannot write
// fails without the message, which the original then gives for that row.
#pragma once

#include "DbxCell.h"
#include "DbxFormat.h"
#include "DbxRecords.h"

#include <wx/string.h>

#include <string>

struct DbxDataFileSpec;

class DbxLineFormatter {
public:
    DbxLineFormatter(const DbxDataFileSpec& spec, ArrayColumns& columns, DbxFormat& format, long codePage,
                     const std::string& delimiter);

    // Appends the column-name line; false with the message set.
    bool AppendNames(std::string& out);
    // Appends the line of row number row (from 1); missing cells are empty.
    // False with the message set (none when quiet); out then holds part of it.
    bool AppendRow(const DbxCell* cells, size_t count, long row, std::string& out);

    // Whether a copy may format rows on another thread.
    bool CanRunAlongside() const { return m_passThrough; }
    DbxLineFormatter QuietCopy() const;

    const wxString& Message() const { return m_message; }
    const wxString& Reason() const { return m_reason; }

    // The field as written: in double quotes, or in apostrophes when it holds
    // a double quote. Nothing inside is escaped.
    static wxString QuoteDataValue(const wxString& text);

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
    bool AppendCell(const DbxCell& cell, size_t column, long row, std::string& line);
    // Printable ASCII bytes with the quotes the settings ask for.
    void AppendPlain(const char* bytes, size_t length, bool doubleQuote, size_t column, std::string& line) const;
    bool FailField(const wxString& reason, size_t column, long row);

    const DbxDataFileSpec* m_spec;
    ArrayColumns* m_columns;
    DbxFormat* m_format;
    long m_codePage;
    std::string m_delimiter;
    bool m_passThrough;
    bool m_quiet = false;
    wxString m_message;
    wxString m_reason;
    std::string m_scratch;  // one formatted value, its capacity kept
};
