#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The back-channel lines of a kept run, each with its page (0: the job's):
// one block of text and an end offset per line, instead of a string per line
// (a long job reports hundreds of thousands of lines).
class WKIKeptLines {
public:
    // False when the block would pass 4 GB (the line is not added).
    bool Add(int page, std::string_view line);
    // Room for lines of about this many bytes in all (each with its line
    // end), so that a long run's text is not grown, copied and shrunk again.
    void Reserve(size_t bytes, size_t lines);
    // Frees what the adding left spare, when that is worth a copy of the text.
    void Shrink();

    size_t Size() const { return m_ends.size(); }
    int PageOf(size_t i) const { return m_ends[i].page; }
    // Line i without its line end.
    std::string Line(size_t i) const;
    // Lines of the job and of page `page`, in their order, each ended by "\n".
    std::string ChannelOf(int page) const;
    size_t HeldBytes() const { return m_text.capacity() + m_ends.capacity() * sizeof(Entry); }

private:
    struct Entry {
        uint32_t end;  // offset just past the line's "\n" in m_text
        int32_t page;
    };
    size_t StartOf(size_t i) const { return i ? m_ends[i - 1].end : 0; }

    std::string m_text;  // every line followed by "\n"
    std::vector<Entry> m_ends;
};
