/*
 * Turns rows into a data file, or into a data file plus a second file that holds the lines. Both
 * CreateDataFile overloads wrap their rows, from memory or from a spool, as callbacks for
 * DbxDataFileWriter::Write. Write formats them on this thread or through worker batches, sends the
 * lines in row order through BodyOutput and tracks the longest one. The header names that length,
 * so it is written last, into room kept before the body, or into a new file when that room no
 * longer fits. Failures come back as false, with message and reason held in the writer.
 */
#include "DbxDataFile.h"

#include "DBExtractImpl.h"
#include "DbxLineBatches.h"
#include "DbxLineFormatter.h"
#include "DbxRowSpool.h"
#include "DbxText.h"
#include "MBCSCodePage.h"
#include "text/ZORPHexDelimiter.h"
#include "text/ZORPPsprintf.h"
#include "keys/ZORPResourceKeys.h"
#include "files/ZORPSafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

using dbx::Tr;

namespace {

// The rows' lines, buffered, written into the file that keeps them from a
// start offset: in the data file that is room left for the header, whose
// length is known only once the longest line is.
class BodyOutput {
public:
    // Keeps only a reference: the file must outlive this object, and opening and committing it
    // stay with the caller.
    explicit BodyOutput(ZORPSafeFile& file) : m_file(file) {}

    bool IsStarted() const { return m_started; }
    // Must run before the first Flush or Write. Both write at m_end, which is 0 until then, so in
    // the data file unstarted output would land where the header belongs.
    void Start(off_t at) {
        m_start = m_end = at;
        m_started = true;
    }
    off_t Begin() const { return m_start; }
    // One past the last byte written; buffered bytes are not counted. End() - Begin() is the
    // body's length once everything is flushed.
    off_t End() const { return m_end; }

    // Lines are appended here; Flush once Full (and started).
    std::string& Buffer() { return m_buffer; }
    bool Full() const { return m_buffer.size() >= kFlushAt; }
    // The buffer is emptied only after a successful write. It may be called with an empty buffer.
    bool Flush() {
        if (!Put(m_buffer)) return false;
        m_buffer.clear();
        return true;
    }
    // Bytes written as they are, behind those buffered.
    bool Write(const std::string& bytes) { return Flush() && Put(bytes); }

private:
    // Writes at an explicit offset, so the room before m_start stays untouched. m_end moves only
    // after the write succeeded. The result of sync_file_range is ignored because it only starts
    // the write-back early.
    bool Put(const std::string& bytes) {
        if (!m_file.WriteAt(bytes.data(), bytes.size(), m_end)) return false;
        // Written back from now on, not all at the commit's sync.
        sync_file_range(m_file.GetFd(), m_end, off_t(bytes.size()), SYNC_FILE_RANGE_WRITE);
        m_end += off_t(bytes.size());
        return true;
    }

    // 1 MiB. Full is asked after a whole line was appended, so the buffer can exceed this by part
    // of a line.
    static constexpr size_t kFlushAt = 1 << 20;
    ZORPSafeFile& m_file;
    std::string m_buffer;
    off_t m_start = 0;
    off_t m_end = 0;
    bool m_started = false;
};

// Copies length bytes from offset at of fd to the end of target: in the
// kernel where it can, by hand from wherever that stopped.
bool CopyRange(int fd, off_t at, off_t length, ZORPSafeFile& target) {
    const off_t end = at + length;
    while (at < end) {
        // The kernel advances this copy of the offset. The null target offset makes it write at
        // the target's own file position and advance that, so the bytes follow what was written
        // there before.
        loff_t in = at;
        const ssize_t n = copy_file_range(fd, &in, target.GetFd(), nullptr, size_t(end - at), 0);
        if (n < 0 && errno == EINTR) continue;
        // An error or a zero count is no failure yet: the pread loop below goes on from at.
        if (n <= 0) break;
        at = off_t(in);
    }
    // At most 1 MiB, and empty when the kernel has copied everything, in which case the loop below
    // does not run.
    std::string chunk(std::min<off_t>(end - at, 1 << 20), '\0');
    while (at < end) {
        const ssize_t n = pread(fd, &chunk[0], size_t(std::min<off_t>(end - at, off_t(chunk.size()))), at);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes before end means the source is shorter than the range. pread sets no errno
        // for that, so EIO stands in and the caller has a reason to show.
        if (n <= 0) {
            errno = n < 0 ? errno : EIO;
            return false;
        }
        if (!target.Write(chunk.data(), size_t(n))) return false;
        at += n;
    }
    return true;
}

}  // namespace

// The spec, columns and format are kept by reference and must live as long as the writer.
DbxDataFileWriter::DbxDataFileWriter(const DbxDataFileSpec& spec, ArrayColumns& columns, DbxFormat& format)
    : m_spec(spec),
      m_columns(columns),
      m_format(format),
      m_codePage(MBCS_GetSystemCodePage()),
      m_workers(DbxLineBatches::DefaultWorkers()) {}

// An empty directory gives the bare name, not "/name", which would point to the root.
wxString DbxDataFileWriter::JoinPath(const wxString& directory, const wxString& name) {
    if (directory.empty()) return name;
    if (directory.EndsWith("/") || directory.EndsWith("\\")) return directory + name;
    return directory + "/" + name;
}

// Returns false like FailWrite, so that a caller can store the error and leave in one statement.
bool DbxDataFileWriter::FailLine(const DbxLineFormatter& lines) {
    m_message = lines.Message();
    m_reason = lines.Reason();
    return false;
}

// The spec does not change during a run, so the length of the result varies only with the number
// of digits in bufferSize. Write relies on this when it reserves room.
std::string DbxDataFileWriter::Header(size_t bufferSize) const {
    wxString h;
    h << "%!\r\nQMF\r\n";
    h << "[(" << ZORPEscapePSString(m_spec.project) << ") (" << ZORPEscapePSString(m_spec.folder)
      << ")] SETPROJECT\r\n";
    h << wxString::Format("%lu SETBUFSIZE\r\n", static_cast<unsigned long>(bufferSize));
    // A one-character operand is written as a literal even where it is also a hex digit: "A" gives
    // (A), not <A>.
    if (m_spec.delimiterOperand.length() > 1 && IsValidHexDelimiter(m_spec.delimiterOperand, false))
        h << "<" << m_spec.delimiterOperand << "> SETDBSEP\r\n";
    else
        h << "(" << ZORPEscapePSString(m_spec.delimiterOperand) << ") SETDBSEP\r\n";
    // Only settings that differ from DUPLEX_off, stripped blanks and unquoted values get a line.
    // The duplex text is written unescaped.
    if (m_spec.duplex != "DUPLEX_off") h << m_spec.duplex << "\r\n";
    if (!m_spec.stripBlanks) h << "BSTRIP_off\r\n";
    if (m_spec.quoteValues) h << "QSTRIP_on\r\n";
    if (!m_spec.secondFileName.empty()) h << "(" << ZORPEscapePSString(m_spec.secondFileName) << ") SETLMFILE\r\n";
    h << "(" << ZORPEscapePSString(m_spec.masterName) << ") STARTDBM\r\n";
    // Names the code page cannot hold were checked before.
    return DbxSourceBytes(h, m_codePage);
}

// An error of 0 becomes EIO, as strerror(0) would give a text that reports success as the reason.
bool DbxDataFileWriter::FailWrite(const wxString& name, int error) {
    psprintf(m_message, Tr("Can't write file %1$s"), name);
    m_reason = wxString::FromUTF8(std::strerror(error ? error : EIO));
    return false;
}

bool DbxDataFileWriter::Write(const RowSource& rows, const RecordSource& records) {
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
        // A line break is refused too, since it would split a header line in two. The delimiter is
        // checked here although it goes into the rows and not into the header.
        if (!DbxEncodeText(*n.text, m_codePage, scratch) || n.text->find_first_of("\r\n") != wxString::npos) {
            psprintf(m_message, Tr("The %1$s text '%2$s' cannot be written into the data file"), n.what, *n.text);
            m_reason = m_message;
            return false;
        }
    }
    // The result needs no test: the loop above has already refused a delimiter that cannot be
    // encoded.
    std::string delimiter;
    DbxEncodeText(m_spec.delimiter, m_codePage, delimiter);

    const wxString dataPath = JoinPath(m_spec.directory, m_spec.dataFileName);
    const bool second = !m_spec.secondFileName.empty();
    ZORPSafeFile data(static_cast<const char*>(dataPath.fn_str()));
    if (!data.IsOk()) return FailWrite(m_spec.dataFileName, data.GetError());
    std::unique_ptr<ZORPSafeFile> secondFile;
    if (second) {
        secondFile.reset(new ZORPSafeFile(
            static_cast<const char*>(JoinPath(m_spec.directory, m_spec.secondFileName).fn_str())));
        if (!secondFile->IsOk()) return FailWrite(m_spec.secondFileName, secondFile->GetError());
    }
    ZORPSafeFile& bodyFile = second ? *secondFile : data;
    const wxString& bodyName = second ? m_spec.secondFileName : m_spec.dataFileName;
    const size_t minimum = static_cast<unsigned int>(m_spec.minBufferSize);
    BodyOutput body(bodyFile);
    // The data file's body starts behind room for the header as the longest
    // line so far makes it; a longer line later moves the body once.
    const auto start = [&](size_t widest) {
        // Only the first call has an effect. A second file has no header, so its body begins at 0;
        // in the data file it begins at the length of the header for the widest line known now.
        if (!body.IsStarted()) body.Start(second ? 0 : off_t(Header(std::max(widest, minimum)).size()));
    };
    const auto flush = [&](size_t widest) {
        start(widest);
        return body.Flush();
    };

    DbxLineFormatter lines(m_spec, m_columns, m_format, m_codePage, delimiter);
    // Rows are formatted straight into the body's buffer, so a line's length is the growth of out.
    // It has to be measured before a flush clears the buffer.
    std::string& out = body.Buffer();
    size_t longest = 0;
    bool writeFailed = false;
    bool sourceFailed = false;
    // A failed source has already stored its own message, which must not be replaced by one about
    // writing or formatting.
    const auto fail = [&] {
        if (sourceFailed) return false;
        return writeFailed ? FailWrite(bodyName, bodyFile.GetError()) : FailLine(lines);
    };
    // True when there is nothing to flush or the flush worked. Otherwise the assignment sets
    // writeFailed and its negation makes the result false.
    const auto flushIfFull = [&] { return !body.Full() || flush(longest) || !(writeFailed = true); };
    const auto appendRow = [&](const DbxCell* cells, size_t count, long row) {
        const size_t from = out.size();
        if (!lines.AppendRow(cells, count, row, out)) return false;
        longest = std::max(longest, out.size() - from);
        return flushIfFull();
    };
    if (m_spec.withColumnNames) {
        if (!lines.AppendNames(out)) return fail();
        // The buffer was empty before the names, so its size is the length of their line, which
        // counts towards the longest as well.
        longest = out.size();
        if (!flushIfFull()) return fail();
    }

    // Batches' lines in their order, then any rows their quiet formatters
    // left (this one gives the message of a row that cannot be written).
    std::unique_ptr<DbxLineBatches> batches;
    // Without batches the pointer stays null, and each row is formatted on this thread by
    // appendRow.
    if (m_workers > 0 && lines.CanRunAlongside()) batches.reset(new DbxLineBatches(lines, m_workers, m_batchRows));
    const auto drain = [&](bool wait) {
        while (std::unique_ptr<DbxLineBatch> b = batches->Take(wait)) {
            if (b->Unreadable()) {
                SetSourceError(Tr("Can't read the rows back from their temporary file"),
                               wxString::FromUTF8(std::strerror(EIO)));
                return !(sourceFailed = true);
            }
            // The batch's longest line must be known before start, which fixes the room for the
            // header. Write then flushes earlier buffered lines, such as the column names, ahead
            // of the batch's own.
            longest = std::max(longest, b->longest);
            start(longest);
            if (!body.Write(b->lines)) return !(writeFailed = true);
            // With formatted at 100, lines holds rows 0 to 99 of the batch, and the rows from 100
            // on are formatted here, behind them.
            for (size_t i = b->formatted; i < b->Rows(); ++i)
                if (!appendRow(b->Cells(i), b->CellCount(i), b->firstRow + long(i))) return false;
            batches->Recycle(std::move(b));
        }
        return true;
    };

    if (batches && records) {
        // Whole records to the workers, which read them as rows.
        for (;;) {
            const int read = batches->AddRecords(records);
            // The record source has set the error itself through SetSourceError, so fail() is not
            // used.
            if (read < 0) return false;
            if (read == 0) break;
            if (!drain(false)) return fail();
        }
    } else {
        std::vector<DbxCell> row;
        for (long r = 1;; ++r) {
            row.clear();
            const RowResult result = rows(row);
            if (result == ROW_END) break;
            if (result == ROW_FAILED) return false;
            if (batches) {
                // Finished batches are written between additions without waiting for those still
                // in work.
                if (batches->Add(row.data(), row.size()) && !drain(false)) return fail();
            } else if (!appendRow(row.data(), row.size(), r)) {
                return fail();
            }
        }
    }
    if (batches) {
        // No more rows follow, so the drain can now wait until the last batch has been written.
        batches->Finish();
        if (!drain(true)) return fail();
    }
    // Also starts the body when there were no lines at all, with the header room then based on the
    // minimum size.
    if (!flush(longest)) return FailWrite(bodyName, bodyFile.GetError());

    const std::string header = Header(std::max(longest, minimum));
    static const char kEnd[] = "%%EOF\r\n";
    if (second) {
        // The data file holds just the header and the end mark here, but its buffer size still
        // names the longest line of the second file.
        if (!data.Write(header) || !data.Write(kEnd, sizeof kEnd - 1))
            return FailWrite(m_spec.dataFileName, data.GetError());
        // Both complete before either is renamed.
        if (!secondFile->Commit()) return FailWrite(m_spec.secondFileName, secondFile->GetError());
        if (!data.Commit()) return FailWrite(m_spec.dataFileName, data.GetError());
        return true;
    }
    // The room fits when the digit count is the same: lines growing from 120 to 980 bytes keep the
    // header's length, while growing from 980 to 1200 adds a digit and moves the body (with a
    // minimum below these).
    if (off_t(header.size()) == body.Begin()) {
        if (!data.WriteAt(header.data(), header.size(), 0) || !data.WriteAt(kEnd, sizeof kEnd - 1, body.End()) ||
            !data.Commit())
            return FailWrite(m_spec.dataFileName, data.GetError());
        return true;
    }
    // The header grew past its room: the body goes behind it in a new file.
    ZORPSafeFile moved(static_cast<const char*>(dataPath.fn_str()), ZORPSafeFile::FollowLinks, false);
    // The order matters: CopyRange appends at the file position that the header's Write left, and
    // the end mark follows the body. data is only read here and never committed.
    if (!moved.IsOk() || !moved.Write(header) ||
        !CopyRange(data.GetFd(), body.Begin(), body.End() - body.Begin(), moved) ||
        !moved.Write(kEnd, sizeof kEnd - 1) || !moved.Commit())
        return FailWrite(m_spec.dataFileName, moved.GetError() ? moved.GetError() : errno);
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
    // format is dereferenced, so it must not be null.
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
    const auto failed = [&] {
        writer.SetSourceError(Tr("Can't read the rows back from their temporary file"),
                              wxString::FromUTF8(std::strerror(rows.Error())));
    };
    // The spool is read from its start. If Rewind fails, Write does not run and the writer's
    // message stays empty, which is the case the fallback text below handles.
    const bool ok = rows.Rewind() && writer.Write(
                                         [&](std::vector<DbxCell>& row) {
                                             // Next returns false both at the end and on an error;
                                             // IsOk tells them apart.
                                             if (rows.Next(row)) return DbxDataFileWriter::ROW_READ;
                                             if (rows.IsOk()) return DbxDataFileWriter::ROW_END;
                                             failed();
                                             return DbxDataFileWriter::ROW_FAILED;
                                         },
                                         [&](std::string& records, size_t bytes) {
                                             const int read = rows.NextRecords(records, bytes);
                                             if (read < 0) failed();
                                             return read;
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
