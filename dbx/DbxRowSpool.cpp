/*
 * Packs rows as binary records into a write buffer and writes it to a temporary file once it
 * reaches 1 MiB. A record is its size, the cell count and then the cells, each with its type, a
 * NULL flag and its bytes. Reading goes through a second buffer, from the start after Rewind or
 * from an indexed offset in Read. A failed write or read sets m_error, and Append and Next then
 * refuse until Clear succeeds.
 */
#include "DbxRowSpool.h"

#include "files/ZORPSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kBufferSize = 1 << 20;
const char kSpoolPrefix[] = "zorpdbx-spool-";

}  // namespace

// With O_TMPFILE the file starts without a name; where the flag is missing or the open fails,
// mkstemp makes a named file that is unlinked at once. Either way the data lasts only as long as
// m_fd is open.
DbxRowSpool::DbxRowSpool() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = tmp && *tmp ? tmp : "/tmp";
    // The folder is named after this process: those of extracts killed half
    // way (their file was never linked into them) go now.
    ZORPRemoveStaleFolders(parent, kSpoolPrefix);
    m_folder = ZORPMakePrivateFolder(parent, kSpoolPrefix);
    if (m_folder.empty()) {
        m_error = errno;
        return;
    }
#ifdef O_TMPFILE
    m_fd = open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    if (m_fd < 0) {
        std::string file = m_folder + "/rows-XXXXXX";
        m_fd = mkstemp(&file[0]);
        if (m_fd >= 0) unlink(file.c_str());
    }
    if (m_fd < 0) m_error = errno;
}

// rmdir removes only an empty folder, which works here because the file has no name in it.
DbxRowSpool::~DbxRowSpool() {
    if (m_fd >= 0) close(m_fd);
    if (!m_folder.empty()) rmdir(m_folder.c_str());
}

// Keeps the descriptor and cuts the file to length 0. m_error is set anew from ftruncate, so
// success also drops an earlier failure; a spool that never got a file stays unusable.
bool DbxRowSpool::Clear() {
    if (m_fd < 0) return false;
    m_writeBuffer.clear();
    m_readBuffer.clear();
    m_readPos = 0;
    m_rowStart = 0;
    m_index.clear();
    m_count = 0;
    m_size = 0;
    m_nextRow = 0;
    m_error = ftruncate(m_fd, 0) == 0 ? 0 : errno;
    return m_error == 0;
}

bool DbxRowSpool::Append(const ArrayValues& row) {
    std::vector<DbxCell> cells;
    cells.reserve(row.GetCount());
    for (size_t i = 0; i < row.GetCount(); ++i) cells.push_back(DbxCell::Of(row[i]));
    return Append(cells.data(), cells.size());
}

bool DbxRowSpool::Append(const DbxCell* cells, size_t count) {
    if (!IsOk()) return false;
    // Taken before m_size grows, so it is where this row starts: m_index[2] is the offset of row
    // 512.
    if (m_count % kIndexStep == 0) m_index.push_back(m_size);
    // The row's size first, then its bytes in place: one resize a row. The
    // record starts with its size, so that whole rows can be handed on.
    size_t bytes = sizeof(uint32_t) + sizeof(uint32_t);
    // With a type code of 2 bytes, a 4-byte integer and a text of 5 bytes give 8 + (2 + 1 + 4) +
    // (2 + 1 + 8 + 5) = 31 bytes. The second loop relies on this sum, byte for byte.
    for (size_t i = 0; i < count; ++i) {
        const int size = Value::CTypeToSize(cells[i].cType);
        bytes += sizeof cells[i].cType + 1 + (size > 0 ? size_t(std::min(size, 16)) : sizeof(uint64_t) + cells[i].length);
    }
    const size_t before = m_writeBuffer.size();
    m_writeBuffer.resize(before + bytes);
    char* out = &m_writeBuffer[before];
    const auto put = [&out](const void* data, size_t size) {
        std::memcpy(out, data, size);
        out += size;
    };
    const uint32_t recordSize = uint32_t(bytes - sizeof(uint32_t));
    const uint32_t cellCount = uint32_t(count);
    put(&recordSize, sizeof recordSize);
    put(&cellCount, sizeof cellCount);
    for (size_t i = 0; i < count; ++i) {
        const DbxCell& v = cells[i];
        const uint8_t isNull = v.isNull;
        put(&v.cType, sizeof v.cType);
        put(&isNull, 1);
        const int size = Value::CTypeToSize(v.cType);
        if (size > 0) {
            const size_t n = size_t(std::min(size, 16));
            // Zeros first: a NULL or short value still fills its n bytes, and ParseRow expects
            // exactly that many for the type.
            std::memset(out, 0, n);
            if (v.data) std::memcpy(out, v.data, std::min(n, v.length));
            out += n;
        } else {
            const uint64_t length = v.length;
            put(&length, sizeof length);
            if (v.length) put(v.Text(), v.length);
        }
    }
    m_size += bytes;
    ++m_count;
    return m_writeBuffer.size() < kBufferSize || Flush();
}

// The buffered bytes are the last ones counted in m_size: with 2,500,000 counted and 1,100,000
// buffered, writing begins at 1,400,000. pwrite may take fewer bytes than given, hence the loop.
bool DbxRowSpool::Flush() {
    if (m_writeBuffer.empty()) return IsOk();
    const uint64_t at = m_size - m_writeBuffer.size();
    size_t done = 0;
    while (done < m_writeBuffer.size()) {
        const ssize_t n = pwrite(m_fd, m_writeBuffer.data() + done, m_writeBuffer.size() - done, off_t(at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            return false;
        }
        done += size_t(n);
    }
    m_writeBuffer.clear();
    return true;
}

// Reads nothing yet; the next Fill starts at offset, which must be the start of a record.
bool DbxRowSpool::Seek(uint64_t offset) {
    m_readBuffer.clear();
    m_readPos = 0;
    m_rowStart = 0;
    m_readOffset = offset;
    return true;
}

// Makes at least wanted bytes available from m_readPos on. It shifts and may reallocate
// m_readBuffer, so pointers into it from an earlier record end here.
bool DbxRowSpool::Fill(size_t wanted) {
    // Keep the row being read and the unread tail, then read on from the file.
    if (m_rowStart > 0) {
        m_readOffset += m_rowStart;
        m_readBuffer.erase(0, m_rowStart);
        m_readPos -= m_rowStart;
        m_rowStart = 0;
    }
    // From here wanted is the size the whole buffer must reach, counted from its start.
    wanted += m_readPos;
    while (m_readBuffer.size() < wanted) {
        const size_t have = m_readBuffer.size();
        const size_t chunk = std::max(wanted - have, kBufferSize);
        m_readBuffer.resize(have + chunk);
        const ssize_t n = pread(m_fd, &m_readBuffer[have], chunk, off_t(m_readOffset + have));
        if (n < 0 && errno == EINTR) {
            m_readBuffer.resize(have);
            continue;
        }
        if (n <= 0) {
            m_readBuffer.resize(have);
            // Bytes are only asked for within rows the spool holds: its
            // end here means the file lost them.
            m_error = n < 0 ? errno : EIO;
            return false;
        }
        m_readBuffer.resize(have + size_t(n));
    }
    return true;
}

bool DbxRowSpool::ReadBytes(void* data, size_t size) {
    if (m_readBuffer.size() - m_readPos < size && !Fill(size)) return false;
    std::memcpy(data, m_readBuffer.data() + m_readPos, size);
    m_readPos += size;
    return true;
}

bool DbxRowSpool::Rewind() {
    if (!Flush()) return false;
    m_nextRow = 0;
    return Seek(0);
}

// The cells point into bytes; nothing is copied. When it gives false, cells may already hold part
// of the row.
bool DbxRowSpool::ParseRow(const char* bytes, size_t size, std::vector<DbxCell>& cells) {
    const char* p = bytes;
    const char* const end = bytes + size;
    const auto take = [&p, end](void* to, size_t n) {
        if (size_t(end - p) < n) return false;
        std::memcpy(to, p, n);
        p += n;
        return true;
    };
    uint32_t count = 0;
    // A cell takes more than one byte, so a count above size can't be right and is turned down
    // before the loop.
    if (!take(&count, sizeof count) || count > size) return false;
    for (uint32_t i = 0; i < count; ++i) {
        DbxCell c;
        uint8_t isNull = 0;
        if (!take(&c.cType, sizeof c.cType) || !take(&isNull, 1)) return false;
        c.isNull = isNull != 0;
        const int fixed = Value::CTypeToSize(c.cType);
        uint64_t length = 0;
        if (fixed > 0) length = uint64_t(std::min(fixed, 16));
        else if (!take(&length, sizeof length)) return false;
        // Checked before p moves, so a length that is too large can't carry p past end.
        if (length > uint64_t(end - p)) return false;
        c.length = size_t(length);
        // A NULL text has no bytes (the row-by-row read gives it no buffer).
        c.data = c.isNull && c.length == 0 && fixed < 1 ? nullptr : p;
        p += c.length;
        cells.push_back(c);
    }
    return p == end;
}

// m_rowStart is set before the size is read, so that a Fill on the way keeps the record whole,
// size included. Records come from the file and not from the write buffer, so Rewind has to follow
// the last Append.
bool DbxRowSpool::NextRecord(const char** record, size_t* size) {
    if (m_nextRow >= m_count || !IsOk()) return false;
    m_rowStart = m_readPos;
    uint32_t recordSize = 0;
    if (!ReadBytes(&recordSize, sizeof recordSize)) return false;
    if (m_readBuffer.size() - m_readPos < recordSize && !Fill(recordSize)) return false;
    *record = m_readBuffer.data() + m_rowStart;
    *size = sizeof recordSize + recordSize;
    // The record's address was taken only after the last Fill, which may have moved it to the
    // front of the buffer.
    m_readPos += recordSize;
    m_rowStart = m_readPos;
    ++m_nextRow;
    return true;
}

bool DbxRowSpool::Next(std::vector<DbxCell>& cells) {
    cells.clear();
    const char* record = nullptr;
    size_t size = 0;
    if (!NextRecord(&record, &size)) return false;
    if (!ParseRow(record + sizeof(uint32_t), size - sizeof(uint32_t), cells)) {
        m_error = EIO;
        return false;
    }
    return true;
}

// Rows of 3 and 2 cells, read into empty vectors, give starts 0, 3, 5: row i has the cells from
// starts[i] up to starts[i + 1].
bool DbxRowSpool::RecordRows(const std::string& records, std::vector<DbxCell>& cells, std::vector<size_t>& starts) {
    const char* p = records.data();
    const char* const end = p + records.size();
    while (p < end) {
        uint32_t size = 0;
        if (size_t(end - p) < sizeof size) return false;
        std::memcpy(&size, p, sizeof size);
        p += sizeof size;
        if (size > size_t(end - p)) return false;
        starts.push_back(cells.size());
        if (!ParseRow(p, size, cells)) return false;
        p += size;
    }
    starts.push_back(cells.size());
    return true;
}

// The size is checked before a row is taken, so records may pass bytes by part of one row.
// NextRecord gives false both at the end and on a failure; IsOk tells them apart.
int DbxRowSpool::NextRecords(std::string& records, size_t bytes) {
    int rows = 0;
    const char* record = nullptr;
    size_t size = 0;
    while ((rows == 0 || records.size() < bytes) && NextRecord(&record, &size)) {
        records.append(record, size);
        ++rows;
    }
    return IsOk() ? rows : -1;
}

bool DbxRowSpool::Next(ArrayValues& row) {
    row.Clear();
    if (!Next(m_cells)) return false;
    for (const DbxCell& c : m_cells) {
        std::unique_ptr<Value> v(new Value);
        if (!c.CopyTo(*v)) {
            m_error = ENOMEM;
            return false;
        }
        row.Add(v.release());
    }
    return true;
}

// For row 600 with m_nextRow at 0, reading starts at the indexed row 512 and passes over 88 rows.
// With m_nextRow at 500 it reads on from there, as 100 rows are fewer than 256.
bool DbxRowSpool::Read(size_t index, ArrayValues& row) {
    row.Clear();
    if (index >= m_count || !Flush()) return false;
    // From the nearest indexed row at or before, unless iteration is already close.
    if (!(m_nextRow <= index && index - m_nextRow < kIndexStep)) {
        Seek(m_index[index / kIndexStep]);
        // Has to agree with the offset just set, because the loop below counts from it.
        m_nextRow = index / kIndexStep * kIndexStep;
    }
    while (m_nextRow < index)
        if (!Next(row)) return false;
    return Next(row);
}
