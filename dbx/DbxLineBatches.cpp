/*
 * Turns rows into lines of text on several threads while keeping their order. Add or AddRecords
 * fills a batch, and Send queues it both in m_out, which owns it and holds the order, and in
 * m_pending, from which a thread claims it. Take gives back only the front of m_out once it is
 * done, and Recycle keeps its buffers for reuse. The mutex guards the two queues, m_stop and each
 * sent batch's m_done; the batch being filled and the spares are touched by the caller's side
 * alone.
 */
#include "DbxLineBatches.h"

#include "DbxRowSpool.h"

#include <algorithm>
#include <system_error>

// With 3 workers m_maxOut is 8; with none it is 2, and Take does the formatting.
DbxLineBatches::DbxLineBatches(const DbxLineFormatter& formatter, unsigned workers, size_t batchRows)
    : m_formatter(formatter.QuietCopy()),
      m_callerFormatter(m_formatter),
      m_maxWorkers(workers),
      m_batchRows(std::max<size_t>(batchRows, 1)),
      m_maxOut(2 * size_t(workers) + 2) {}

// m_stop is set under the mutex so that a worker about to wait cannot miss it; batches not yet
// claimed are dropped unformatted.
DbxLineBatches::~DbxLineBatches() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_workReady.notify_all();
    for (std::thread& t : m_threads) t.join();
}

unsigned DbxLineBatches::DefaultWorkers() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 1 ? std::min(processors - 1, 3u) : 0;
}

void DbxLineBatches::StartBatch() {
    if (m_spare.empty()) {
        m_filling.reset(new DbxLineBatch);
    } else {
        m_filling = std::move(m_spare.back());
        m_spare.pop_back();
    }
    m_filling->firstRow = m_nextRow;
}

int DbxLineBatches::AddRecords(const RecordSource& read) {
    // Rows already added go out first, so order and row numbers hold.
    Finish();
    StartBatch();
    m_filling->m_fromRecords = true;
    const int rows = read(m_filling->m_records, m_batchRows * kRecordBytes);
    if (rows <= 0) {
        Recycle(std::move(m_filling));
        return rows;
    }
    m_nextRow += rows;
    Send(true);
    return rows;
}

bool DbxLineBatches::Add(const DbxCell* cells, size_t count) {
    if (!m_filling) {
        StartBatch();
        m_filling->m_rowStarts.push_back(0);
    }
    DbxLineBatch& b = *m_filling;
    for (size_t i = 0; i < count; ++i) {
        const DbxCell& c = cells[i];
        // Offsets are kept because appending can move m_bytes; npos keeps a null cell apart from
        // an empty one.
        b.m_offsets.push_back(c.data ? b.m_bytes.size() : std::string::npos);
        if (c.data) b.m_bytes.append(static_cast<const char*>(c.data), c.length);
        b.m_cells.push_back(c);
    }
    b.m_rowStarts.push_back(b.m_cells.size());
    ++m_nextRow;
    if (b.Rows() < m_batchRows) return false;
    Send(true);
    return true;
}

void DbxLineBatch::Clear() {
    firstRow = 1;
    lines.clear();
    longest = 0;
    formatted = 0;
    m_bytes.clear();
    m_cells.clear();
    m_offsets.clear();
    m_rowStarts.clear();
    m_records.clear();
    m_fromRecords = false;
    m_unreadable = false;
    m_done = false;
}

void DbxLineBatches::Recycle(std::unique_ptr<DbxLineBatch> batch) {
    batch->Clear();
    m_spare.push_back(std::move(batch));
}

void DbxLineBatches::Finish() {
    if (m_filling) Send(false);
}

void DbxLineBatches::Send(bool startWorker) {
    std::unique_ptr<DbxLineBatch> b = std::move(m_filling);
    // The bytes stay where they are from here on.
    for (size_t i = 0; i < b->m_cells.size(); ++i)
        b->m_cells[i].data = b->m_offsets[i] == std::string::npos ? nullptr : b->m_bytes.data() + b->m_offsets[i];
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The raw pointer stays good because m_out holds the batch until m_done is set.
        m_pending.push_back(b.get());
        m_out.push_back(std::move(b));
    }
    if (startWorker && m_threads.size() < m_maxWorkers) {
        try {
            m_threads.emplace_back(&DbxLineBatches::Work, this);
        } catch (const std::system_error&) {
            // No thread: the caller's formats what is sent.
        }
    }
    m_workReady.notify_one();
}

void DbxLineBatches::Format(DbxLineFormatter& formatter, DbxLineBatch& b) {
    if (b.m_fromRecords && !DbxRowSpool::RecordRows(b.m_records, b.m_cells, b.m_rowStarts)) {
        b.m_unreadable = true;
        return;
    }
    b.lines.reserve((b.m_fromRecords ? b.m_records.size() : b.m_bytes.size()) + b.m_cells.size() * 4);
    for (size_t r = 0; r < b.Rows(); ++r) {
        const size_t start = b.lines.size();
        if (!formatter.AppendRow(b.Cells(r), b.CellCount(r), b.firstRow + long(r), b.lines)) {
            // Drops the partly written row, so lines holds exactly the first `formatted` rows and
            // the caller can go on from there.
            b.lines.resize(start);
            return;
        }
        b.longest = std::max(b.longest, b.lines.size() - start);
        ++b.formatted;
    }
}

void DbxLineBatches::Work() {
    DbxLineFormatter formatter = m_formatter;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_workReady.wait(lock, [this] { return m_stop || !m_pending.empty(); });
        if (m_stop) return;
        FormatPending(lock, formatter);
        m_batchDone.notify_all();
    }
}

bool DbxLineBatches::FormatPending(std::unique_lock<std::mutex>& lock, DbxLineFormatter& formatter) {
    if (m_pending.empty()) return false;
    DbxLineBatch* b = m_pending.front();
    m_pending.pop_front();
    // The batch is off the queue, so this thread alone works on it and the others can go on
    // meanwhile.
    lock.unlock();
    Format(formatter, *b);
    lock.lock();
    b->m_done = true;
    return true;
}

std::unique_ptr<DbxLineBatch> DbxLineBatches::Take(bool wait) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_out.empty()) return nullptr;
        if (m_out.front()->m_done) {
            std::unique_ptr<DbxLineBatch> b = std::move(m_out.front());
            m_out.pop_front();
            return b;
        }
        // Even without wait, a full m_out makes the caller format or wait here, which bounds the
        // memory in use.
        if (!wait && m_out.size() < m_maxOut) return nullptr;
        // Rather than wait, format the oldest batch no worker has taken.
        if (!FormatPending(lock, m_callerFormatter)) m_batchDone.wait(lock);
    }
}
