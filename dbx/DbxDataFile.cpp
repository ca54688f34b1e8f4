#include "DbxDataFile.h"

#include "DBExtractImpl.h"
#include "DbxRowSpool.h"
#include "DbxText.h"
#include "MBCSCodePage.h"
#include "text/ZORPHexDelimiter.h"
#include "text/ZORPPsprintf.h"
#include "keys/ZORPResourceKeys.h"
#include "files/ZORPSafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using dbx::Tr;

namespace {

const char kLineEnd[] = "\r\n";

// An unlinked read-write file in the folder (or the temporary folder), gone
// when closed whatever happens.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& folder) {
#ifdef O_TMPFILE
        m_fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
        if (m_fd < 0) {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zorpdbx-XXXXXX";
            m_fd = mkstemp(&pattern[0]);
            if (m_fd >= 0) unlink(pattern.c_str());
        }
        if (m_fd < 0) m_error = errno;
    }
    ~ScratchFile() {
        if (m_fd >= 0) close(m_fd);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool IsOk() const { return m_fd >= 0; }
    int Error() const { return m_error; }

    bool Write(const std::string& bytes) {
        m_buffer += bytes;
        return m_buffer.size() < kFlushAt || Flush();
    }
    bool Flush() {
        size_t done = 0;
        while (done < m_buffer.size()) {
            const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                m_error = n < 0 ? errno : EIO;
                return false;
            }
            done += size_t(n);
        }
        m_buffer.clear();
        return true;
    }
    // Copies everything written into the safe file.
    bool CopyTo(ZORPSafeFile& target) {
        if (!Flush() || lseek(m_fd, 0, SEEK_SET) != 0) {
            if (!m_error) m_error = errno;
            return false;
        }
        // In the kernel where it can; by hand from wherever it stopped.
        for (;;) {
            const ssize_t n = copy_file_range(m_fd, nullptr, target.GetFd(), nullptr, kFlushAt, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
        }
        std::string chunk(kFlushAt, '\0');
        for (;;) {
            const ssize_t n = ::read(m_fd, &chunk[0], chunk.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                m_error = errno;
                return false;
            }
            if (n == 0) return true;
            if (!target.Write(chunk.data(), size_t(n))) return false;
        }
    }

private:
    static constexpr size_t kFlushAt = 1 << 20;
    int m_fd = -1;
    int m_error = 0;
    std::string m_buffer;
};

}  // namespace

DbxDataFileWriter::DbxDataFileWriter(const DbxDataFileSpec& spec, ArrayColumns& columns, DbxFormat& format)
    : m_spec(spec), m_columns(columns), m_format(format), m_codePage(MBCS_GetSystemCodePage()) {}

wxString DbxDataFileWriter::QuoteDataValue(const wxString& text) {
    const wxString quote = text.find('"') == wxString::npos ? "\"" : "'";
    return quote + text + quote;
}

wxString DbxDataFileWriter::JoinPath(const wxString& directory, const wxString& name) {
    if (directory.empty()) return name;
    if (directory.EndsWith("/") || directory.EndsWith("\\")) return directory + name;
    return directory + "/" + name;
}

bool DbxDataFileWriter::FailField(const wxString& reason, size_t column, long row) {
    const wxString name = column < m_columns.GetCount() ? m_columns[column].m_name : wxString();
    const wxString where = row == 0 ? Tr("the column names") : wxString::Format(Tr("row %ld"), row);
    psprintf(m_message, Tr("The value of column '%1$s' in %2$s cannot be written: %3$s"), name, where, reason);
    m_reason = m_message;
    return false;
}

bool DbxDataFileWriter::AppendField(const wxString& field, size_t column, long row, std::string& line) {
    // Printable ASCII is the same byte in every code page of the file: the
    // common case (numbers, dates) needs no conversion.
    bool ascii = true, doubleQuote = false, apostrophe = false;
    for (const wxUniChar c : field) {
        const wxUniChar::value_type v = c.GetValue();
        if (v >= 0x80 || v < 0x20) {
            ascii = false;
            break;
        }
        doubleQuote |= v == '"';
        apostrophe |= v == '\'';
    }
    if (ascii && !(m_spec.quoteValues && doubleQuote && apostrophe)) {
        if (column > 0) line += m_delimiter;
        const char quote = doubleQuote ? '\'' : '"';
        if (m_spec.quoteValues) line += quote;
        for (const wxUniChar c : field) line += char(c.GetValue());
        if (m_spec.quoteValues) line += quote;
        return true;
    }
    if (field.find_first_of("\r\n") != wxString::npos) return FailField(Tr("it holds a line break"), column, row);
    if (field.find(wxUniChar(0)) != wxString::npos) return FailField(Tr("it holds a NUL character"), column, row);
    if (m_spec.quoteValues && field.find('"') != wxString::npos && field.find('\'') != wxString::npos)
        return FailField(Tr("it holds both quote characters"), column, row);
    std::string bytes;
    if (!DbxEncodeText(m_spec.quoteValues ? QuoteDataValue(field) : field, m_codePage, bytes)) {
        wxString reason;
        psprintf(reason, Tr("code page %1$ld cannot hold its text"), m_codePage);
        return FailField(reason, column, row);
    }
    if (column > 0) line += m_delimiter;
    line += bytes;
    return true;
}

bool DbxDataFileWriter::AppendRawField(const char* bytes, size_t length, size_t column, long row,
                                       std::string& line) {
    bool doubleQuote = false, apostrophe = false;
    for (size_t i = 0; i < length;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            // Checked as the formatted path checks them.
            if (c == '\r' || c == '\n' || c == 0) {
                return AppendField(DbxDecodeText(bytes, length, 65001), column, row, line);
            }
            doubleQuote |= c == '"';
            apostrophe |= c == '\'';
            ++i;
            continue;
        }
        // One well-formed UTF-8 sequence, or the formatted path decides.
        const size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        bool ok = n > 0 && i + n <= length;
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (ok && n == 3) {
            const unsigned char c1 = static_cast<unsigned char>(bytes[i + 1]);
            ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
        } else if (ok && n == 4) {
            const unsigned char c1 = static_cast<unsigned char>(bytes[i + 1]);
            ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (!ok) return AppendField(DbxDecodeText(bytes, length, 65001), column, row, line);
        i += n;
    }
    if (m_spec.quoteValues && doubleQuote && apostrophe)
        return FailField(Tr("it holds both quote characters"), column, row);
    if (column > 0) line += m_delimiter;
    if (m_spec.quoteValues) line += doubleQuote ? '\'' : '"';
    line.append(bytes, length);
    if (m_spec.quoteValues) line += doubleQuote ? '\'' : '"';
    return true;
}

bool DbxDataFileWriter::AppendFormatted(const std::string& bytes, size_t column, long row, std::string& line) {
    bool doubleQuote = false, apostrophe = false;
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x80)
            return AppendField(wxString::FromUTF8(bytes.data(), bytes.size()), column, row, line);
        doubleQuote |= c == '"';
        apostrophe |= c == '\'';
    }
    if (m_spec.quoteValues && doubleQuote && apostrophe)
        return FailField(Tr("it holds both quote characters"), column, row);
    if (column > 0) line += m_delimiter;
    if (m_spec.quoteValues) line += doubleQuote ? '\'' : '"';
    line += bytes;
    if (m_spec.quoteValues) line += doubleQuote ? '\'' : '"';
    return true;
}

bool DbxDataFileWriter::AppendCell(const DbxCell& cell, size_t column, long row, bool passThrough,
                                   std::string& line) {
    const Column& c = m_columns[column];
    if (cell.isNull) return AppendField(m_format.NullString(), column, row, line);
    // Text needs no formatting: its bytes go straight through when the
    // source and the file share UTF-8.
    if (cell.cType == SQL_C_CHAR) {
        if (passThrough && c.m_sqlType != SQL_BIGINT)
            return AppendRawField(cell.Text(), cell.length, column, row, line);
        return AppendField(m_format.Format(cell, c), column, row, line);
    }
    m_scratch.clear();
    if (m_format.AppendFixed(cell, c, m_scratch)) return AppendFormatted(m_scratch, column, row, line);
    return AppendField(m_format.Format(cell, c), column, row, line);
}

std::string DbxDataFileWriter::Header(size_t bufferSize) const {
    wxString h;
    h << "%!\r\nQMF\r\n";
    h << "[(" << ZORPEscapePSString(m_spec.project) << ") (" << ZORPEscapePSString(m_spec.folder)
      << ")] SETPROJECT\r\n";
    h << wxString::Format("%lu SETBUFSIZE\r\n", static_cast<unsigned long>(bufferSize));
    if (m_spec.delimiterOperand.length() > 1 && IsValidHexDelimiter(m_spec.delimiterOperand, false))
        h << "<" << m_spec.delimiterOperand << "> SETDBSEP\r\n";
    else
        h << "(" << ZORPEscapePSString(m_spec.delimiterOperand) << ") SETDBSEP\r\n";
    if (m_spec.duplex != "DUPLEX_off") h << m_spec.duplex << "\r\n";
    if (!m_spec.stripBlanks) h << "BSTRIP_off\r\n";
    if (m_spec.quoteValues) h << "QSTRIP_on\r\n";
    if (!m_spec.secondFileName.empty()) h << "(" << ZORPEscapePSString(m_spec.secondFileName) << ") SETLMFILE\r\n";
    h << "(" << ZORPEscapePSString(m_spec.masterName) << ") STARTDBM\r\n";
    // Names the code page cannot hold were checked before.
    return DbxSourceBytes(h, m_codePage);
}

bool DbxDataFileWriter::FailWrite(const wxString& name, int error) {
    psprintf(m_message, Tr("Can't write file %1$s"), name);
    m_reason = wxString::FromUTF8(std::strerror(error ? error : EIO));
    return false;
}

bool DbxDataFileWriter::Write(const RowSource& rows) {
    // Header texts the code page cannot hold would be written wrong: refuse.
    const struct {
        const wxString* text;
        const char* what;
    } names[] = {{&m_spec.project, "project"}, {&m_spec.folder, "folder"},
                 {&m_spec.secondFileName, "second file"}, {&m_spec.masterName, "master"},
                 {&m_spec.delimiter, "delimiter"}, {&m_spec.duplex, "duplex"},
                 {&m_spec.delimiterOperand, "delimiter operand"}};
    std::string scratch;
    for (const auto& n : names) {
        if (!DbxEncodeText(*n.text, m_codePage, scratch) || n.text->find_first_of("\r\n") != wxString::npos) {
            psprintf(m_message, Tr("The %1$s text '%2$s' cannot be written into the data file"), n.what, *n.text);
            m_reason = m_message;
            return false;
        }
    }
    DbxEncodeText(m_spec.delimiter, m_codePage, m_delimiter);

    const wxString dataPath = JoinPath(m_spec.directory, m_spec.dataFileName);
    const bool second = !m_spec.secondFileName.empty();
    const std::string nativeDir = static_cast<const char*>(m_spec.directory.fn_str());
    ScratchFile body(nativeDir);
    if (!body.IsOk()) return FailWrite(second ? m_spec.secondFileName : m_spec.dataFileName, body.Error());

    size_t longest = 0;
    std::string line;
    if (m_spec.withColumnNames) {
        for (size_t c = 0; c < m_columns.GetCount(); ++c)
            if (!AppendField(m_columns[c].m_name, c, 0, line)) return false;
        line += kLineEnd;
        longest = line.size();
        if (!body.Write(line)) return FailWrite(second ? m_spec.secondFileName : m_spec.dataFileName, body.Error());
    }
    std::vector<DbxCell> row;
    const bool passThrough = m_codePage == 65001 && m_format.GetSourceCodePage() == 65001;
    for (long r = 1;; ++r) {
        row.clear();
        const RowResult result = rows(row);
        if (result == ROW_END) break;
        if (result == ROW_FAILED) return false;
        line.clear();
        for (size_t c = 0; c < m_columns.GetCount(); ++c) {
            const bool ok = c < row.size() ? AppendCell(row[c], c, r, passThrough, line)
                                           : AppendField(wxString(), c, r, line);
            if (!ok) return false;
        }
        line += kLineEnd;
        if (line.size() > longest) longest = line.size();
        if (!body.Write(line)) return FailWrite(second ? m_spec.secondFileName : m_spec.dataFileName, body.Error());
    }
    if (!body.Flush()) return FailWrite(second ? m_spec.secondFileName : m_spec.dataFileName, body.Error());

    const size_t minimum = static_cast<unsigned int>(m_spec.minBufferSize);
    const std::string header = Header(longest > minimum ? longest : minimum);
    ZORPSafeFile data(static_cast<const char*>(dataPath.fn_str()));
    if (!data.IsOk() || !data.Write(header)) return FailWrite(m_spec.dataFileName, data.GetError());
    std::unique_ptr<ZORPSafeFile> secondFile;
    if (second) {
        secondFile.reset(new ZORPSafeFile(
            static_cast<const char*>(JoinPath(m_spec.directory, m_spec.secondFileName).fn_str())));
        if (!secondFile->IsOk() || !body.CopyTo(*secondFile))
            return FailWrite(m_spec.secondFileName, secondFile->GetError() ? secondFile->GetError() : body.Error());
    } else if (!body.CopyTo(data)) {
        return FailWrite(m_spec.dataFileName, data.GetError() ? data.GetError() : body.Error());
    }
    if (!data.Write("%%EOF\r\n")) return FailWrite(m_spec.dataFileName, data.GetError());
    // Both complete before either is renamed.
    if (secondFile && !secondFile->Commit()) return FailWrite(m_spec.secondFileName, secondFile->GetError());
    if (!data.Commit()) return FailWrite(m_spec.dataFileName, data.GetError());
    return true;
}

bool DBExtractImpl::CreateDataFile(wxString project, wxString folder, wxString directory, wxString dataFileName,
                                   wxString secondFileName, wxString masterName, ArrayColumns& columns,
                                   bool withColumnNames, ArrayArrayValues& rows, DbxFormat* format,
                                   int minBufferSize, wxString duplex, wxString delimiter,
                                   wxString delimiterOperand, bool quoteValues, bool stripBlanks) {
    const DbxDataFileSpec spec{project,       folder,        directory, dataFileName,     secondFileName,
                               masterName,    withColumnNames, minBufferSize, duplex, delimiter,
                               delimiterOperand, quoteValues, stripBlanks};
    DbxDataFileWriter writer(spec, columns, *format);
    size_t next = 0;
    const bool ok = writer.Write([&](std::vector<DbxCell>& row) {
        // The rows are consumed: each is emptied once written.
        if (next > 0) rows[next - 1].Clear();
        if (next >= rows.GetCount()) return DbxDataFileWriter::ROW_END;
        const ArrayValues& source = rows[next++];
        for (size_t c = 0; c < source.GetCount(); ++c) row.push_back(DbxCell::Of(source[c]));
        return DbxDataFileWriter::ROW_READ;
    });
    if (!ok) {
        FailFile(writer.Message(), writer.Reason());
        return false;
    }
    return true;
}

bool DBExtractImpl::CreateDataFile(wxString project, wxString folder, wxString directory, wxString dataFileName,
                                   wxString secondFileName, wxString masterName, ArrayColumns& columns,
                                   bool withColumnNames, DbxRowSpool& rows, DbxFormat* format, int minBufferSize,
                                   wxString duplex, wxString delimiter, wxString delimiterOperand, bool quoteValues,
                                   bool stripBlanks) {
    const DbxDataFileSpec spec{project,       folder,        directory, dataFileName,     secondFileName,
                               masterName,    withColumnNames, minBufferSize, duplex, delimiter,
                               delimiterOperand, quoteValues, stripBlanks};
    DbxDataFileWriter writer(spec, columns, *format);
    const bool ok = rows.Rewind() && writer.Write([&](std::vector<DbxCell>& row) {
        if (rows.Next(row)) return DbxDataFileWriter::ROW_READ;
        if (rows.IsOk()) return DbxDataFileWriter::ROW_END;
        writer.SetSourceError(Tr("Can't read the rows back from their temporary file"),
                              wxString::FromUTF8(std::strerror(rows.Error())));
        return DbxDataFileWriter::ROW_FAILED;
    });
    if (!ok) {
        if (writer.Message().empty())
            FailFile(Tr("Can't read the rows back from their temporary file"),
                     wxString::FromUTF8(std::strerror(rows.Error())));
        else
            FailFile(writer.Message(), writer.Reason());
        return false;
    }
    return true;
}
