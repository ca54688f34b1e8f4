// Rows formatted into their data-file lines on worker threads and handed
// back in the order they came. A batch holds copies of its rows' cells; only
// a few batches are out at a time, so memory stays bounded whatever the
// extract's size. The caller's thread formats a batch itself rather than wait
// for one no worker has taken.
#pragma once

#include "DbxCell.h"
#include "DbxLineFormatter.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DbxLineBatch {
    long firstRow = 1;  // the number of its first row
    std::string lines;  // the lines of its first `formatted` rows
    size_t longest = 0; // the longest of them, CR LF counted
    size_t formatted = 0;

    size_t Rows() const { return m_rowStarts.empty() ? 0 : m_rowStarts.size() - 1; }
    // Its spool records could not be read back as rows.
    bool Unreadable() const { return m_unreadable; }
    const DbxCell* Cells(size_t row) const { return m_cells.data() + m_rowStarts[row]; }
    size_t CellCount(size_t row) const { return m_rowStarts[row + 1] - m_rowStarts[row]; }

private:
    friend class DbxLineBatches;
    // Empty again, its memory kept.
    void Clear();

    std::string m_bytes;                // the cells' bytes
    std::vector<DbxCell> m_cells;       // every row's cells, in turn
    std::vector<size_t> m_offsets;      // each cell's offset in m_bytes (npos: no bytes)
    std::vector<size_t> m_rowStarts;    // each row's first cell, then the end
    std::string m_records;              // or whole spool records, read by the worker
    bool m_fromRecords = false;
    bool m_unreadable = false;
    bool m_done = false;
};

class DbxLineBatches {
public:
    // formatter: a quiet copy formats the rows (see DbxLineFormatter); it
    // must be able to run alongside. Up to workers threads, started as
    // batches fill.
    DbxLineBatches(const DbxLineFormatter& formatter, unsigned workers, size_t batchRows);
    ~DbxLineBatches();
    DbxLineBatches(const DbxLineBatches&) = delete;
    DbxLineBatches& operator=(const DbxLineBatches&) = delete;

    // Copies the row into the batch being filled; a full one is sent (true).
    bool Add(const DbxCell* cells, size_t count);
    // Appends whole spool records to records until it holds at least bytes:
    // how many rows, 0 at the end, -1 on failure (DbxRowSpool::NextRecords).
    using RecordSource = std::function<int(std::string& records, size_t bytes)>;
    // A batch of rows read as records, sent: as the source answers.
    int AddRecords(const RecordSource& read);
    // Sends the batch being filled, if any.
    void Finish();
    // The oldest batch sent, formatted (rows a quiet formatter could not
    // write are left to the caller: from `formatted` on); null when none is
    // out. Without wait, null also while the oldest is not ready and there
    // is room for more.
    std::unique_ptr<DbxLineBatch> Take(bool wait);
    // A batch taken and done with, its memory used again.
    void Recycle(std::unique_ptr<DbxLineBatch> batch);

    // Workers for an extract on this machine: one processor is the caller's.
    static unsigned DefaultWorkers();

private:
    void StartBatch();
    void Send(bool startWorker);
    void Work();
    // Formats the oldest batch no one has taken on this thread (the lock
    // held on entry and on return); false when there is none.
    bool FormatPending(std::unique_lock<std::mutex>& lock, DbxLineFormatter& formatter);
    static void Format(DbxLineFormatter& formatter, DbxLineBatch& batch);

    const DbxLineFormatter m_formatter;  // the workers start from copies
    DbxLineFormatter m_callerFormatter;
    const unsigned m_maxWorkers;
    // Bytes of records a batch holds, for each of its rows.
    static constexpr size_t kRecordBytes = 128;
    const size_t m_batchRows;
    const size_t m_maxOut;
    long m_nextRow = 1;
    std::unique_ptr<DbxLineBatch> m_filling;
    std::vector<std::unique_ptr<DbxLineBatch>> m_spare;

    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_batchDone;
    std::deque<std::unique_ptr<DbxLineBatch>> m_out;  // sent, in order
    std::deque<DbxLineBatch*> m_pending;              // sent, taken by no one yet
    std::vector<std::thread> m_threads;
    bool m_stop = false;
};
