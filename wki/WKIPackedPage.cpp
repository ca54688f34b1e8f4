#include "WKIPackedPage.h"

#include "WKIRowScan.h"

#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

size_t PixelBytes(int width, int height) {
    return width > 0 && height > 0 ? size_t(width) * size_t(height) * 3 : 0;
}

// What zstd is given: for each row one op byte, then for a new row its
// pieces, each a run of paper and the bytes after it, as lengths (LEB128)
// and the bytes, until the row is full. A row that differs from a row above
// with marks has pieces too, each a run of bytes as they are in the row
// above and the bytes after it: glyphs' stems and boxes' sides go on from
// row to row, and zstd is given only what changed.
enum : unsigned char { kSameRow = 0, kNewRow = 1, kChangedRow = 2 };
// A row's bytes below 2^21 (a page 699,050 pixels wide): a length takes
// three bytes at most.
const size_t kMaxLengthBytes = 3;
const size_t kMaxRowBytes = size_t(1) << (7 * kMaxLengthBytes);
// The marks of a row end where a word of paper (8 bytes) begins, counted
// from the row's start (the changes where a word as it is above begins): a
// piece's two lengths then never cost more than the paper they stand for,
// and a row grows by one piece's lengths at most.
static_assert(2 * kMaxLengthBytes <= 8, "a piece must cost no more than the paper it replaces");
// zstd's fastest level: what it gets is the marks alone, and it packs them
// as well as any level here.
const int kPackLevel = 1;
// The packed data: the length of what zstd was given (8 bytes, least
// significant first), then zstd's frame.
const size_t kHeaderBytes = 8;

size_t RowsBound(size_t rowBytes, int height) {
    return size_t(height) * (rowBytes + 1 + 2 * kMaxLengthBytes);
}

unsigned char* PutLength(unsigned char* out, size_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<unsigned char>(n | 0x80);
        n >>= 7;
    }
    *out++ = static_cast<unsigned char>(n);
    return out;
}

bool GetLength(const unsigned char*& in, const unsigned char* end, size_t& n) {
    n = 0;
    for (unsigned shift = 0; shift < 7 * kMaxLengthBytes; shift += 7) {
        if (in == end) return false;
        const unsigned char c = *in++;
        n |= size_t(c & 0x7f) << shift;
        if (!(c & 0x80)) return true;
    }
    return false;
}

// The first word (8 bytes, at a multiple of 8 from `from` on, which is one)
// as it is in the row above, or paper without a row above; rowBytes when
// none is.
size_t FirstWordWhere(const WKIRowScans& scans, const unsigned char* row, size_t from, size_t rowBytes,
                      const unsigned char* above) {
    return above ? scans.sameWordAt(row, above, from, rowBytes) : scans.paperWordAt(row, nullptr, from, rowBytes);
}

// Writes a row that differs from the row above, whose first `lead` bytes
// are as above (counted already); returns the end of what was written.
unsigned char* PutChangedRow(const WKIRowScans& scans, unsigned char* out, const unsigned char* row,
                             const unsigned char* above, size_t rowBytes, size_t lead) {
    *out++ = kChangedRow;
    size_t at = 0;
    while (at < rowBytes) {
        const size_t same = at == 0 ? lead : scans.sameUntil(row, above, at, rowBytes) - at;
        const size_t changed = at + same;
        // row[changed] differs from above: the word holding it is not the same
        size_t end = FirstWordWhere(scans, row, (changed + 8) & ~size_t(7), rowBytes, above);
        if (end < rowBytes)
            while (row[end - 1] == above[end - 1]) --end;  // stops at row[changed] at the latest
        out = PutLength(out, same);
        out = PutLength(out, end - changed);
        std::memcpy(out, row + changed, end - changed);
        out += end - changed;
        at = end;
    }
    return out;
}

// Writes one new row, whose first `lead` bytes are paper (counted already);
// returns the end of what was written.
unsigned char* PutRow(const WKIRowScans& scans, unsigned char* out, const unsigned char* row, size_t rowBytes,
                      size_t lead) {
    *out++ = kNewRow;
    size_t at = 0;
    while (at < rowBytes) {
        const size_t paper = at == 0 ? lead : scans.paperUntil(row, nullptr, at, rowBytes) - at;
        const size_t marks = at + paper;
        // row[marks] is a mark: the word holding it is not paper
        size_t end = FirstWordWhere(scans, row, (marks + 8) & ~size_t(7), rowBytes, nullptr);
        if (end < rowBytes)
            while (row[end - 1] == 0xff) --end;  // stops at row[marks] at the latest
        out = PutLength(out, paper);
        out = PutLength(out, end - marks);
        std::memcpy(out, row + marks, end - marks);
        out += end - marks;
        at = end;
    }
    return out;
}

unsigned long long ReadHeader(const unsigned char* at) {
    unsigned long long n = 0;
    for (size_t i = 0; i < kHeaderBytes; ++i) n |= (unsigned long long)at[i] << (8 * i);
    return n;
}

void WriteHeader(unsigned char* at, unsigned long long n) {
    for (size_t i = 0; i < kHeaderBytes; ++i) at[i] = static_cast<unsigned char>(n >> (8 * i));
}

struct CCtxFree {
    void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
};
struct DCtxFree {
    void operator()(ZSTD_DCtx* d) const { ZSTD_freeDCtx(d); }
};

// A thread's packing buffers, kept for its next page while small: the heap
// would hand freed ones back to the system, and they would come back
// cleared, page by page, for every page packed.
struct PackBuffers {
    std::unique_ptr<unsigned char[]> chunk, out;
    size_t chunkSize = 0, outSize = 0;
    // One context a thread, kept: making one allocates its tables.
    std::unique_ptr<ZSTD_CCtx, CCtxFree> context;
};
const size_t kKeptBufferBytes = 256 * 1024;

PackBuffers& ThreadPackBuffers() {
    thread_local PackBuffers buffers;
    return buffers;
}

// Rows go to zstd a piece at a time as they are made: the memory a page
// takes to pack is a few small buffers, the same for every page (a buffer of
// a page's size would come from the system cleared each time).
class RowPacker {
public:
    explicit RowPacker(size_t rowBytes)
        : m_rowMax(rowBytes + 1 + 2 * kMaxLengthBytes), m_chunkSize(std::max(kChunkBytes, m_rowMax)) {
        PackBuffers& kept = ThreadPackBuffers();
        if (kept.chunk && kept.chunkSize >= m_chunkSize) {
            m_chunk = std::move(kept.chunk);
            m_chunkSize = kept.chunkSize;
        } else {
            m_chunk.reset(new (std::nothrow) unsigned char[m_chunkSize]);
        }
        if (kept.out) {
            m_out = std::move(kept.out);
            m_outSize = kept.outSize;
        }
        // The context's window is small, 256 KB: it sees the changes alone,
        // near each other. (A line's letters come again a few lines on: half
        // that window misses them on a page of smoothed text, which then
        // packs a third larger and slower.)
        if (!kept.context) kept.context.reset(ZSTD_createCCtx());
        m_context = kept.context.get();
        m_ok = m_chunk && m_context &&
               !ZSTD_isError(ZSTD_CCtx_reset(m_context, ZSTD_reset_session_and_parameters)) &&
               !ZSTD_isError(ZSTD_CCtx_setParameter(m_context, ZSTD_c_compressionLevel, kPackLevel)) &&
               !ZSTD_isError(ZSTD_CCtx_setParameter(m_context, ZSTD_c_windowLog, kWindowLog));
        if (m_outSize < kHeaderBytes + ZSTD_CStreamOutSize()) Grow(kHeaderBytes + ZSTD_CStreamOutSize());
        m_outUsed = kHeaderBytes;
    }
    ~RowPacker() {
        PackBuffers& kept = ThreadPackBuffers();
        if (m_chunk && m_chunkSize <= kKeptBufferBytes) {
            kept.chunk = std::move(m_chunk);
            kept.chunkSize = m_chunkSize;
        }
        if (m_out && m_outSize <= kKeptBufferBytes) {
            kept.out = std::move(m_out);
            kept.outSize = m_outSize;
        }
    }
    RowPacker(const RowPacker&) = delete;
    RowPacker& operator=(const RowPacker&) = delete;
    bool Ok() const { return m_ok; }
    // Room for one row's bytes.
    unsigned char* Room() {
        if (m_chunkSize - m_used < m_rowMax) Give(ZSTD_e_continue);
        return m_chunk.get() + m_used;
    }
    void Wrote(unsigned char* end) { m_used = size_t(end - m_chunk.get()); }
    // What went to zstd so far, and what waits for it.
    unsigned long long Given() const { return m_rows + m_used; }
    // The packed data: the rows' length, then zstd's frame; empty on failure.
    std::vector<unsigned char> Finish() {
        Give(ZSTD_e_end);
        if (!m_ok) return {};
        WriteHeader(m_out.get(), m_rows);
        return std::vector<unsigned char>(m_out.get(), m_out.get() + m_outUsed);
    }

private:
    // The buffers are not cleared: only what is written is read.
    void Grow(size_t size) {
        std::unique_ptr<unsigned char[]> grown(new (std::nothrow) unsigned char[size]);
        if (!grown) {
            m_ok = false;
            return;
        }
        if (m_outUsed) std::memcpy(grown.get(), m_out.get(), m_outUsed);
        m_out = std::move(grown);
        m_outSize = size;
    }
    void Give(ZSTD_EndDirective how) {
        m_rows += m_used;
        ZSTD_inBuffer in{m_chunk.get(), m_used, 0};
        m_used = 0;
        for (;;) {
            if (!m_ok) return;
            if (m_outSize - m_outUsed < ZSTD_CStreamOutSize() / 2) Grow(m_outSize * 2);
            if (!m_ok) return;
            ZSTD_outBuffer out{m_out.get(), m_outSize, m_outUsed};
            const size_t left = ZSTD_compressStream2(m_context, &out, &in, how);
            m_outUsed = out.pos;
            if (ZSTD_isError(left)) m_ok = false;
            else if (how == ZSTD_e_end ? left == 0 : in.pos == in.size) return;
        }
    }

    static constexpr size_t kChunkBytes = 64 * 1024;
    static constexpr int kWindowLog = 18;
    ZSTD_CCtx* m_context = nullptr;
    bool m_ok = false;
    size_t m_rowMax, m_chunkSize;
    std::unique_ptr<unsigned char[]> m_chunk, m_out;
    size_t m_used = 0, m_outSize = 0, m_outUsed = 0;
    unsigned long long m_rows = 0;
};

ZSTD_DCtx* UnpackContext() {
    thread_local std::unique_ptr<ZSTD_DCtx, DCtxFree> context(ZSTD_createDCtx());
    return context.get();
}

// Rows from what zstd gave back; false when it does not make exactly the page.
bool PutRows(const unsigned char* in, const unsigned char* end, unsigned char* pixels, size_t rowBytes,
             int height) {
    for (int y = 0; y < height; ++y) {
        unsigned char* row = pixels + size_t(y) * rowBytes;
        if (in == end) return false;
        const unsigned char op = *in++;
        if (op == kSameRow) {
            if (y == 0) return false;
            std::memcpy(row, row - rowBytes, rowBytes);
            continue;
        }
        if (op != kNewRow && (op != kChangedRow || y == 0)) return false;
        size_t at = 0;
        while (at < rowBytes) {
            size_t kept = 0, marks = 0;  // paper, or bytes as above
            if (!GetLength(in, end, kept) || !GetLength(in, end, marks)) return false;
            if (kept + marks == 0 || kept > rowBytes - at || marks > rowBytes - at - kept ||
                marks > size_t(end - in))
                return false;
            if (op == kNewRow)
                std::memset(row + at, 0xff, kept);
            else
                std::memcpy(row + at, row + at - rowBytes, kept);
            at += kept;
            std::memcpy(row + at, in, marks);
            in += marks;
            at += marks;
        }
    }
    return in == end;
}

// Makes the page's rows and gives them to `packer`; false when it fails or,
// with `most`, more than that many bytes of marks have gone to it.
bool MakeRows(const unsigned char* rgb, size_t rowBytes, size_t stride, int height, size_t most,
              RowPacker& packer) {
    // Whether the row above is all paper: then a row is compared with paper
    // (one row read, not two), and is new unless it is paper too. Below a
    // row with marks a row is compared with that row, and is the same or
    // changed. (Not known after a changed row: taken as not paper.)
    bool paperAbove = false;
    const WKIRowScans& scans = WKIRowScansHere();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgb + size_t(y) * stride;
        unsigned char* out = packer.Room();
        if (y > 0 && !paperAbove) {
            const unsigned char* above = row - stride;
            const size_t lead = scans.sameUntil(row, above, 0, rowBytes);
            if (lead == rowBytes)
                *out++ = kSameRow;
            else
                out = PutChangedRow(scans, out, row, above, rowBytes, lead);
        } else {
            const size_t lead = scans.paperUntil(row, nullptr, 0, rowBytes);
            if (y > 0 && lead == rowBytes) {
                *out++ = kSameRow;
            } else {
                out = PutRow(scans, out, row, rowBytes, lead);
                paperAbove = lead == rowBytes;
            }
        }
        packer.Wrote(out);
        if (most && packer.Given() > most) return false;
    }
    return true;
}

}  // namespace

WKIPackedPage::WKIPackedPage(const WKIImage& image)
    : WKIPackedPage(image.IsOk() ? image.GetData() : nullptr, image.IsOk() ? image.GetWidth() : 0,
                    image.IsOk() ? image.GetHeight() : 0) {}

WKIPackedPage::WKIPackedPage(const unsigned char* rgb, int width, int height, size_t stride, size_t most) {
    const size_t size = PixelBytes(width, height);
    if (!rgb || size == 0) return;
    const size_t rowBytes = size_t(width) * 3;
    if (stride == 0) stride = rowBytes;
    if (stride < rowBytes || rowBytes >= kMaxRowBytes) return;
    RowPacker packer(rowBytes);
    if (!packer.Ok() || !MakeRows(rgb, rowBytes, stride, height, most, packer)) return;
    m_packed = packer.Finish();
    if (m_packed.empty()) return;
    m_width = width;
    m_height = height;
}

void WKIPackedPage::ReleaseThreadMemory() {
    PackBuffers& kept = ThreadPackBuffers();
    kept = PackBuffers();
}

bool WKIPackedPage::ThreadKeepsMemory() {
    const PackBuffers& kept = ThreadPackBuffers();
    return kept.context || kept.chunk || kept.out;
}

WKIPackedPage WKIPackedPage::FromData(std::vector<unsigned char> data, int width, int height) {
    WKIPackedPage page;
    if (data.empty() || PixelBytes(width, height) == 0) return page;
    page.m_packed = std::move(data);
    page.m_width = width;
    page.m_height = height;
    return page;
}

WKIImage WKIPackedPage::Unpack() const {
    if (!IsOk()) return WKIImage();
    const size_t rowBytes = size_t(m_width) * 3;
    // What the page's rows can take at most: more is damaged data.
    const size_t bound = RowsBound(rowBytes, m_height);
    if (m_packed.size() <= kHeaderBytes) return WKIImage();
    const unsigned long long rowsSize = ReadHeader(m_packed.data());
    if (rowsSize == 0 || rowsSize > bound) return WKIImage();
    std::unique_ptr<unsigned char[]> rows(new (std::nothrow) unsigned char[size_t(rowsSize)]);
    ZSTD_DCtx* context = UnpackContext();
    if (!rows || !context) return WKIImage();
    const size_t n = ZSTD_decompressDCtx(context, rows.get(), size_t(rowsSize), m_packed.data() + kHeaderBytes,
                                         m_packed.size() - kHeaderBytes);
    if (ZSTD_isError(n) || n != rowsSize) return WKIImage();
    WKIImage image(m_width, m_height);
    image.Populate();
    if (!image.IsOk() || !PutRows(rows.get(), rows.get() + n, image.GetData(), rowBytes, m_height))
        return WKIImage();
    return image;
}
