// The kind bytes of a lexed text's tokens in half a byte each: the fifteen
// kinds a text is mostly made of have a code of four bits, and any other kind
// byte (a rarer kind, a NUL byte token, a type that is no single kind bit) is
// kept beside, by token index. A text in which those are not rare keeps whole
// bytes instead, so that no text takes more than it did.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorpkinds {

constexpr unsigned kRare = 15;
// The kind byte of each code: the kind bits of comments to literals, then
// newlines and compound names.
constexpr std::array<uint8_t, 15> kCommon{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 18};
constexpr std::array<uint8_t, 256> CodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& code : table) code = kRare;
    for (unsigned code = 0; code < kCommon.size(); ++code) table[kCommon[code]] = static_cast<uint8_t>(code);
    return table;
}
constexpr std::array<uint8_t, 256> kCodeOf = CodeTable();

}  // namespace zorpkinds

class ZORPPackedKinds {
public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool wide() const { return m_wide; }

    uint8_t operator[](size_t i) const {
        if (m_wide) return m_bytes[i];
        const unsigned code = (m_bytes[i >> 1] >> ((i & 1) << 2)) & 0xFu;
        return code != kRare ? kCommon[code] : Rare(i);
    }

    void push_back(uint8_t kind) {
        if (m_wide) {
            m_bytes.push_back(kind);
            ++m_size;
            return;
        }
        const unsigned code = kCodeOf[kind];
        if (code == kRare) {
            m_rareAt.push_back(static_cast<uint32_t>(m_size));
            m_rareKind.push_back(kind);
            // A rare kind costs five bytes: past one token in ten, whole
            // bytes take less.
            if (m_rareAt.size() > kFewRare && m_rareAt.size() * 10 > m_size) {
                Widen();
                m_bytes.push_back(kind);
                ++m_size;
                return;
            }
        }
        if ((m_size & 1) == 0)
            m_bytes.push_back(static_cast<uint8_t>(code));
        else
            m_bytes.back() = static_cast<uint8_t>(m_bytes.back() | (code << 4));
        ++m_size;
    }

    void reserve(size_t count) { m_bytes.reserve(count / 2 + 1); }
    // Gives the memory back.
    void clear() { ZORPPackedKinds().swap(*this); }
    void swap(ZORPPackedKinds& other) noexcept {
        m_bytes.swap(other.m_bytes);
        m_rareAt.swap(other.m_rareAt);
        m_rareKind.swap(other.m_rareKind);
        std::swap(m_size, other.m_size);
        std::swap(m_wide, other.m_wide);
    }
    // The codes' memory, reserved: a fill of about count tokens writes about
    // count / 2 bytes of it.
    uint8_t* Data() { return m_bytes.data(); }
    size_t MemoryBytes() const {
        return m_bytes.capacity() + m_rareAt.capacity() * sizeof(uint32_t) + m_rareKind.capacity();
    }

private:
    static constexpr unsigned kRare = zorpkinds::kRare;
    static constexpr size_t kFewRare = 256;
    static constexpr const std::array<uint8_t, 15>& kCommon = zorpkinds::kCommon;
    static constexpr const std::array<uint8_t, 256>& kCodeOf = zorpkinds::kCodeOf;

    uint8_t Rare(size_t i) const {
        const auto at = std::lower_bound(m_rareAt.begin(), m_rareAt.end(), static_cast<uint32_t>(i));
        return m_rareKind[static_cast<size_t>(at - m_rareAt.begin())];
    }

    // From codes to whole bytes, keeping room for as many tokens as the codes had.
    void Widen() {
        std::vector<uint8_t> bytes;
        bytes.reserve(std::max(m_bytes.capacity() * 2, m_size + 1));
        for (size_t i = 0; i < m_size; ++i) bytes.push_back((*this)[i]);
        m_bytes.swap(bytes);
        std::vector<uint32_t>().swap(m_rareAt);
        std::vector<uint8_t>().swap(m_rareKind);
        m_wide = true;
    }

    std::vector<uint8_t> m_bytes;     // two codes a byte (the first in the low half), or whole kind bytes
    std::vector<uint32_t> m_rareAt;   // tokens with code kRare, in order
    std::vector<uint8_t> m_rareKind;  // and their kind bytes
    size_t m_size = 0;
    bool m_wide = false;
};
