/*
 * Stores lines in two separate texts, one for the job and one for the pages, with a single entry
 * list that keeps the order in which they were added. An entry holds only where its line ends; the
 * start is the end of the previous entry of the same text. Page lines gather in m_open until
 * PackOpen compresses them into a piece, and Reader finds them in either place by their offset in
 * the whole pages' text.
 */
#include "WKIKeptLines.h"

#include <zstd.h>

#include <algorithm>
#include <limits>

namespace {

// A piece is packed once it holds this much: a page's lines lie in one or two.
const size_t kPieceBytes = 64 * 1024;
// zstd's level for the pieces: the lines are records much alike.
const int kPackLevel = 3;
// Entries keep offsets as uint32_t, so neither text may grow past what that holds.
const size_t kMaxText = std::numeric_limits<uint32_t>::max();

}  // namespace

// Reads the pages' text, unpacking each piece once while its lines are read.
class WKIKeptLines::Reader {
public:
    // Keeps a reference, so the lines must outlive the reader. A view from Text lasts only until a
    // call that unpacks another piece.
    explicit Reader(const WKIKeptLines& lines) : m_lines(lines) {}

    // The pages' text [start, start + length).
    std::string_view Text(uint32_t start, uint32_t length) {
        if (start >= m_lines.m_openStart)
            return std::string_view(m_lines.m_open).substr(start - m_lines.m_openStart, length);
        const auto& pieces = m_lines.m_pieces;
        // Finds the first piece that starts after the offset and steps back one: with pieces at 0,
        // 65600 and 131300, offset 70000 lies in the second. There is one to step back to, as the
        // first piece starts at 0.
        const auto piece = std::upper_bound(pieces.begin(), pieces.end(), start,
                                            [](uint32_t at, const Piece& p) { return at < p.start; }) - 1;
        const size_t index = size_t(piece - pieces.begin());
        if (index != m_unpacked) {
            m_text.resize(piece->size);
            const size_t n = ZSTD_decompress(m_text.data(), m_text.size(), piece->packed.data(), piece->packed.size());
            // A piece that fails to unpack leaves no text, so the range check below answers with
            // an empty view.
            if (ZSTD_isError(n) || n != piece->size) m_text.clear();
            m_unpacked = index;
        }
        const size_t at = start - piece->start;
        return at + length <= m_text.size() ? std::string_view(m_text).substr(at, length) : std::string_view();
    }

private:
    const WKIKeptLines& m_lines;
    std::string m_text;
    // Matches no piece, so the first read unpacks.
    size_t m_unpacked = size_t(-1);
};

bool WKIKeptLines::Add(int page, std::string_view line) {
    if (page == 0) {
        if (m_job.size() + line.size() + 1 > kMaxText) return false;
        m_job.append(line).append("\n");
        m_entries.push_back(Entry{uint32_t(m_job.size()), 0});
        return true;
    }
    // Offsets count from the start of all pages' text, packed or not, and so stay valid when the
    // open text is packed.
    const size_t start = size_t(m_openStart) + m_open.size();
    if (start + line.size() + 1 > kMaxText) return false;
    m_open.append(line).append("\n");
    m_entries.push_back(Entry{uint32_t(start + line.size() + 1), int32_t(page)});
    // Tested after the whole line is in, which keeps lines undivided and lets a piece exceed
    // kPieceBytes.
    if (m_open.size() >= kPieceBytes) PackOpen();
    return true;
}

void WKIKeptLines::PackOpen() {
    if (m_open.empty()) return;
    Piece piece;
    piece.start = m_openStart;
    piece.size = uint32_t(m_open.size());
    piece.packed.resize(ZSTD_compressBound(m_open.size()));
    const size_t n = ZSTD_compress(piece.packed.data(), piece.packed.size(), m_open.data(), m_open.size(), kPackLevel);
    // (zstd fails only for want of room, which the bound gives)
    if (ZSTD_isError(n)) return;
    piece.packed.resize(n);
    piece.packed.shrink_to_fit();
    m_pieces.push_back(std::move(piece));
    // Moves on by just what is cleared below, so the next piece follows without a gap.
    m_openStart += uint32_t(m_open.size());
    m_open.clear();
}

void WKIKeptLines::Reserve(size_t lines) { m_entries.reserve(lines); }

void WKIKeptLines::Shrink() {
    PackOpen();
    // Swapped with an empty string to give its memory back, which clear need not do.
    std::string().swap(m_open);
    m_job.shrink_to_fit();
    m_entries.shrink_to_fit();
}

size_t WKIKeptLines::HeldBytes() const {
    size_t bytes = m_job.capacity() + m_open.capacity() + m_entries.capacity() * sizeof(Entry) +
                   m_pieces.capacity() * sizeof(Piece);
    for (const Piece& p : m_pieces) bytes += p.packed.capacity();
    return bytes;
}

uint32_t WKIKeptLines::StartOf(size_t i) const {
    const bool job = m_entries[i].page == 0;
    // Passes over entries of the other text: with job ends at 3 and 7 and a page line between
    // them, the second job line starts at 3.
    while (i-- > 0)
        if ((m_entries[i].page == 0) == job) return m_entries[i].end;
    return 0;
}

std::string WKIKeptLines::Line(size_t i) const {
    const Entry& e = m_entries[i];
    // The 1 taken off is the line end.
    const uint32_t start = StartOf(i), length = e.end - start - 1;
    if (e.page == 0) return m_job.substr(start, length);
    Reader reader(*this);
    return std::string(reader.Text(start, length));
}

std::string WKIKeptLines::ChannelOf(int page) const {
    std::string channel;
    Reader reader(*this);
    uint32_t jobEnd = 0, pagesEnd = 0;
    for (const Entry& e : m_entries) {
        // Both ends are carried along, sparing a StartOf search for each line. They must advance
        // for skipped lines too, or the next start would be wrong; skipped lines are never
        // unpacked.
        uint32_t& end = e.page == 0 ? jobEnd : pagesEnd;
        const uint32_t start = end, length = e.end - start - 1;
        end = e.end;
        if (e.page == 0)
            channel.append(m_job, start, length);
        else if (e.page == page)
            channel.append(reader.Text(start, length));
        else
            continue;
        channel += '\n';
    }
    return channel;
}
