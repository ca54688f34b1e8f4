#include "WKIKeptLines.h"

#include <algorithm>
#include <limits>

bool WKIKeptLines::Add(int page, std::string_view line) {
    if (m_text.size() + line.size() + 1 > std::numeric_limits<uint32_t>::max())
        return false;
    m_text += line;
    m_text += '\n';
    m_ends.push_back(Entry{uint32_t(m_text.size()), int32_t(page)});
    return true;
}

void WKIKeptLines::Reserve(size_t bytes, size_t lines) {
    // (no more than Add takes)
    m_text.reserve(std::min<size_t>(bytes, std::numeric_limits<uint32_t>::max()));
    m_ends.reserve(lines);
}

void WKIKeptLines::Shrink() {
    // A text reserved for its lines leaves a few bytes spare at most.
    if (m_text.capacity() - m_text.size() > m_text.size() / 64) m_text.shrink_to_fit();
    if (m_ends.capacity() - m_ends.size() > m_ends.size() / 64) m_ends.shrink_to_fit();
}

std::string WKIKeptLines::Line(size_t i) const {
    const size_t start = StartOf(i);
    return m_text.substr(start, m_ends[i].end - 1 - start);
}

std::string WKIKeptLines::ChannelOf(int page) const {
    std::string channel;
    // Neighbouring lines that belong go out as one piece.
    size_t from = 0, to = 0;
    for (size_t i = 0; i < m_ends.size(); ++i) {
        const size_t start = StartOf(i);
        if (m_ends[i].page != 0 && m_ends[i].page != page)
            continue;
        if (start != to) {
            channel.append(m_text, from, to - from);
            from = start;
        }
        to = m_ends[i].end;
    }
    channel.append(m_text, from, to - from);
    return channel;
}
