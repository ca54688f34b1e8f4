#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The back-channel lines of a kept run, each with its page (0: the job's): a
// long job reports hundreds of thousands of lines, tens of megabytes that a
// page turn needs a page's worth of. The job's lines (few, and in every
// page's channel) are kept as they are; the pages' lines go into pieces of
// about 64 kB packed with zstd, and a page turn unpacks the piece or two its
// page's lines lie in. No line is split over two pieces.
class WKIKeptLines {
public:
    // False when the lines of the job or of the pages would pass 4 GB (the
    // line is not added).
    bool Add(int page, std::string_view line);
    // Room for this many lines.
    void Reserve(size_t lines);
    // Packs the pages' last piece (the adding is over).
    void Shrink();

    size_t Size() const { return m_entries.size(); }
    int PageOf(size_t i) const { return m_entries[i].page; }
    // Line i without its line end.
    std::string Line(size_t i) const;
    // Lines of the job and of page `page`, in their order, each ended by "\n".
    std::string ChannelOf(int page) const;
    size_t HeldBytes() const;

private:
    struct Entry {
        uint32_t end;  // just past the line's "\n", in m_job for the job's lines, else in the pages' text
        int32_t page;
    };
    // A piece of the pages' text, from `start` on, `size` bytes unpacked.
    struct Piece {
        uint32_t start = 0, size = 0;
        std::vector<unsigned char> packed;
    };
    class Reader;

    // Where line i starts: where the one before it of the job or of the
    // pages (as line i is) ends.
    uint32_t StartOf(size_t i) const;
    void PackOpen();

    std::string m_job;      // the job's lines, each followed by "\n"
    std::string m_open;     // the pages' text after the last packed piece
    uint32_t m_openStart = 0;
    std::vector<Piece> m_pieces;
    std::vector<Entry> m_entries;
};
