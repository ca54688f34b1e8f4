// The start positions of a lexed text's tokens in about two bytes a token:
// per block of 64 tokens the start of its first, and per token its distance
// from that. A block whose tokens reach past 64 kB of text (a long string or
// comment) keeps its starts whole, in a side list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ZORPPackedStarts {
public:
    size_t size() const { return m_offset.size(); }

    uint32_t operator[](size_t i) const {
        const size_t block = i >> kShift;
        const uint32_t wide = m_wideAt[block];
        return wide == kNarrow ? m_base[block] + m_offset[i] : m_wide[wide + (i & kMask)];
    }

    void push_back(uint32_t start) {
        const size_t i = m_offset.size();
        if ((i & kMask) == 0) {
            m_base.push_back(start);
            m_wideAt.push_back(kNarrow);
        }
        const size_t block = i >> kShift;
        if (m_wideAt[block] == kNarrow) {
            // Unsigned: a start before the block's first is far too, and kept whole.
            const uint32_t offset = start - m_base[block];
            if (offset <= 0xFFFFu) {
                m_offset.push_back(static_cast<uint16_t>(offset));
                return;
            }
            Widen(block, i);
        }
        m_wide.push_back(start);
        m_offset.push_back(0);
    }

    void reserve(size_t count) {
        m_offset.reserve(count);
        m_base.reserve(count / kBlock + 1);
        m_wideAt.reserve(count / kBlock + 1);
    }
    // Gives the memory back.
    void clear() { ZORPPackedStarts().swap(*this); }
    void swap(ZORPPackedStarts& other) noexcept {
        m_offset.swap(other.m_offset);
        m_base.swap(other.m_base);
        m_wideAt.swap(other.m_wideAt);
        m_wide.swap(other.m_wide);
    }
    uint16_t* OffsetData() { return m_offset.data(); }
    size_t MemoryBytes() const {
        return m_offset.capacity() * sizeof(uint16_t) +
               (m_base.capacity() + m_wideAt.capacity() + m_wide.capacity()) * sizeof(uint32_t);
    }

private:
    static constexpr size_t kShift = 6;
    static constexpr size_t kBlock = size_t(1) << kShift;
    static constexpr size_t kMask = kBlock - 1;
    static constexpr uint32_t kNarrow = UINT32_MAX;

    // The block being filled (always the last) keeps its starts whole from
    // here on: those it has so far move to the side list.
    void Widen(size_t block, size_t end) {
        const uint32_t at = static_cast<uint32_t>(m_wide.size());
        for (size_t k = block << kShift; k < end; ++k) m_wide.push_back(m_base[block] + m_offset[k]);
        m_wideAt[block] = at;
    }

    std::vector<uint16_t> m_offset;  // per token: its start less its block's base
    std::vector<uint32_t> m_base;    // per block: the start of its first token
    std::vector<uint32_t> m_wideAt;  // per block: kNarrow, or where its starts lie in m_wide
    std::vector<uint32_t> m_wide;    // the starts of the wide blocks
};
