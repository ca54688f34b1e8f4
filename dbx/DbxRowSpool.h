// Fetched rows kept on disk instead of in memory, for extracts of any size:
// an unlinked file in a private (0700) folder of the temporary folder, with a
// sparse index of row offsets. The writer iterates it from the start; grids
// read any row by number.
#pragma once

#include "DbxCell.h"
#include "DbxRecords.h"

#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class DbxRowSpool {
public:
    // Creates the folder and the file; check IsOk (Error gives the errno).
    DbxRowSpool();
    ~DbxRowSpool();
    DbxRowSpool(const DbxRowSpool&) = delete;
    DbxRowSpool& operator=(const DbxRowSpool&) = delete;

    bool IsOk() const { return m_fd >= 0 && m_error == 0; }
    int Error() const { return m_error; }
    // The folder that holds the (unlinked) file.
    const std::string& Folder() const { return m_folder; }

    // Forgets every row.
    bool Clear();
    // Appends the row's values (they stay in row).
    bool Append(const ArrayValues& row);
    // Appends one row of count cells; the bytes are copied.
    bool Append(const DbxCell* cells, size_t count);
    size_t GetCount() const { return m_count; }

    // Iteration from the first row: Rewind, then Next until it gives false
    // (at the end, or on a read failure: see IsOk).
    bool Rewind();
    bool Next(ArrayValues& row);
    // The same without a copy: the cells point into the spool's buffer and
    // stay valid until the next call.
    bool Next(std::vector<DbxCell>& cells);
    // Row number index (from 0) into row; false when out of range or unreadable.
    bool Read(size_t index, ArrayValues& row);

    // Whole rows as the spool keeps them, appended to records until it holds
    // at least bytes (one row at least): how many, 0 at the end, -1 when
    // they cannot be read. RecordRows gives their cells.
    int NextRecords(std::string& records, size_t bytes);
    // Appends the cells of the rows in records (as NextRecords gives them) to
    // cells and the index of each row's first cell, then the end, to starts;
    // the cells point into records. False when they are not such rows.
    static bool RecordRows(const std::string& records, std::vector<DbxCell>& cells, std::vector<size_t>& starts);

private:
    static constexpr size_t kIndexStep = 256;  // rows between two indexed offsets

    bool Flush();
    bool Fill(size_t wanted);
    bool ReadBytes(void* data, size_t size);
    bool Seek(uint64_t offset);
    // The next row's record (its size first), valid until the next read.
    bool NextRecord(const char** record, size_t* size);
    // Appends the cells of one record (after its size) to cells.
    static bool ParseRow(const char* bytes, size_t size, std::vector<DbxCell>& cells);

    std::string m_folder;
    int m_fd = -1;
    int m_error = 0;
    size_t m_count = 0;
    uint64_t m_size = 0;              // bytes written, buffered ones included
    std::vector<uint64_t> m_index;    // offset of row i * kIndexStep
    std::vector<DbxCell> m_cells;     // Next's row before it becomes values
    std::string m_writeBuffer;
    std::string m_readBuffer;
    size_t m_readPos = 0;
    size_t m_rowStart = 0;            // m_readBuffer offset of the row being read
    uint64_t m_readOffset = 0;        // file offset of m_readBuffer[0]
    size_t m_nextRow = 0;             // row number Next gives next
};
