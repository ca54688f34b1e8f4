// The start positions of a lexed text's tokens in about one byte a token: per
// block of 64 tokens the start of its first and where its distances lie, and
// per token its distance from that start, in one byte while the block's
// tokens lie within 256 bytes of text (most do: a token is a few bytes), in
// two within 64 kB, else (a long string or comment) the starts whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class ZORPPackedStarts {
public:
    size_t size() const { return m_size; }

    uint32_t operator[](size_t i) const {
        const size_t block = i >> kShift;
        const unsigned char* at = m_bytes.data() + m_at[block];
        const size_t k = i & kMask;
        switch (m_width[block]) {
            case 1:
                return m_base[block] + at[k];
            case 2: {
                uint16_t offset;
                std::memcpy(&offset, at + 2 * k, sizeof offset);
                return m_base[block] + offset;
            }
            default: {
                uint32_t start;
                std::memcpy(&start, at + 4 * k, sizeof start);
                return start;
            }
        }
    }

    void push_back(uint32_t start) {
        const size_t k = m_size & kMask;
        if (k == 0) {
            m_base.push_back(start);
            m_at.push_back(static_cast<uint32_t>(m_bytes.size()));
            m_width.push_back(1);
        }
        ++m_size;
        const size_t block = m_base.size() - 1;
        // Unsigned: a start before the block's first is far too, and kept whole.
        const uint32_t offset = start - m_base[block];
        if (m_width[block] == 1 && offset > 0xFFu) Widen(block, k, offset > 0xFFFFu ? 4 : 2);
        if (m_width[block] == 2 && offset > 0xFFFFu) Widen(block, k, 4);
        switch (m_width[block]) {
            case 1:
                m_bytes.push_back(static_cast<unsigned char>(offset));
                break;
            case 2:
                Append(static_cast<uint16_t>(offset));
                break;
            default:
                Append(start);
                break;
        }
    }

    void reserve(size_t count) {
        // Some blocks take two bytes a token: room for a few.
        m_bytes.reserve(count + count / 4);
        m_base.reserve(count / kBlock + 1);
        m_at.reserve(count / kBlock + 1);
        m_width.reserve(count / kBlock + 1);
    }
    // Gives the memory back.
    void clear() { ZORPPackedStarts().swap(*this); }
    void swap(ZORPPackedStarts& other) noexcept {
        m_bytes.swap(other.m_bytes);
        m_base.swap(other.m_base);
        m_at.swap(other.m_at);
        m_width.swap(other.m_width);
        std::swap(m_size, other.m_size);
    }
    // The distances' memory, reserved: a fill of about count tokens writes
    // about count bytes of it.
    unsigned char* DistanceData() { return m_bytes.data(); }
    size_t MemoryBytes() const {
        return m_bytes.capacity() + (m_base.capacity() + m_at.capacity()) * sizeof(uint32_t) + m_width.capacity();
    }

private:
    static constexpr size_t kShift = 6;
    static constexpr size_t kBlock = size_t(1) << kShift;
    static constexpr size_t kMask = kBlock - 1;

    template <class T>
    void Append(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
    }

    // The block being filled (always the last) writes its first `count`
    // starts again `width` bytes each.
    void Widen(size_t block, size_t count, uint8_t width) {
        uint32_t starts[kBlock];
        for (size_t k = 0; k < count; ++k) starts[k] = (*this)[(block << kShift) + k];
        m_bytes.resize(m_at[block]);
        m_width[block] = width;
        for (size_t k = 0; k < count; ++k) {
            if (width == 2)
                Append(static_cast<uint16_t>(starts[k] - m_base[block]));
            else
                Append(starts[k]);
        }
    }

    std::vector<unsigned char> m_bytes;  // per block, its tokens' distances (or starts) in its width
    std::vector<uint32_t> m_base;        // per block: the start of its first token
    std::vector<uint32_t> m_at;          // per block: where its distances lie in m_bytes
    std::vector<uint8_t> m_width;        // per block: 1 or 2 bytes a distance, 4 a whole start
    size_t m_size = 0;
};
