// Compact storage of a source element's token indexes and positions: a large
// job has hundreds of thousands of elements, each with a few of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A token index of an element (-1 for none): a text has far fewer than 2^31 tokens.
using LHSTokenIndex = int32_t;

// A byte position of the text in 32 bits (token positions are 32-bit), read
// as a long: -1 for none.
class LHSPosition {
public:
    LHSPosition& operator=(unsigned int position) {
        m_value = position;
        return *this;
    }
    operator long() const { return m_value == kNone ? -1L : long(m_value); }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t m_value = kNone;
};

// Read-only view of one of an element's token index lists.
class LHSTokenList {
public:
    LHSTokenList(const LHSTokenIndex* data, size_t size) : m_data(data), m_size(size) {}
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    long operator[](size_t i) const { return m_data[i]; }
    long front() const { return m_data[0]; }
    long back() const { return m_data[m_size - 1]; }
    const LHSTokenIndex* begin() const { return m_data; }
    const LHSTokenIndex* end() const { return m_data + m_size; }

private:
    const LHSTokenIndex* m_data;
    size_t m_size;
};

// The three token index lists of an element (every token, the operands, the
// bracketed members) and a few bytes of text (the class key's operand texts)
// in one block: hundreds of thousands of elements hold a few indexes each.
class LHSTokenLists {
public:
    LHSTokenList All() const { return {m_data.get(), m_all}; }
    LHSTokenList Operands() const { return {m_data.get() + m_all, m_operands}; }
    LHSTokenList Members() const { return {m_data.get() + m_all + m_operands, m_members}; }
    std::string_view Bytes() const {
        return {reinterpret_cast<const char*>(m_data.get() + Indexes()), m_bytes};
    }
    // Each range in the order given; the bytes are kept.
    template <typename It>
    void Assign(It allFrom, It allTo, It opFrom, It opTo, It memFrom, It memTo) {
        const std::string bytes(Bytes());
        Reserve(uint32_t(allTo - allFrom), uint32_t(opTo - opFrom), uint32_t(memTo - memFrom), bytes);
        LHSTokenIndex* out = m_data.get();
        for (It it = allFrom; it != allTo; ++it) *out++ = LHSTokenIndex(*it);
        for (It it = opFrom; it != opTo; ++it) *out++ = LHSTokenIndex(*it);
        for (It it = memFrom; it != memTo; ++it) *out++ = LHSTokenIndex(*it);
    }
    // Replaces the bytes; the lists are kept.
    void SetBytes(std::string_view bytes);

private:
    size_t Indexes() const { return size_t(m_all) + m_operands + m_members; }
    // A new block for the counts, holding the bytes given.
    void Reserve(uint32_t all, uint32_t operands, uint32_t members, std::string_view bytes);

    std::unique_ptr<LHSTokenIndex[]> m_data;
    uint32_t m_all = 0, m_operands = 0, m_members = 0, m_bytes = 0;
};
