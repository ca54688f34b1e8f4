#include "WKIKeptLines.h"

#include <limits>

bool WKIKeptLines::Add(int page, const std::string& line) {
    if (m_text.size() + line.size() + 1 > std::numeric_limits<uint32_t>::max())
        return false;
    m_text += line;
    m_text += '\n';
    m_ends.push_back(Entry{uint32_t(m_text.size()), int32_t(page)});
    return true;
}

void WKIKeptLines::Shrink() {
    m_text.shrink_to_fit();
    m_ends.shrink_to_fit();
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
