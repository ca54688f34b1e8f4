/*
 * Keeps an element's three index lists and its bytes in a single block: the indexes come first and
 * the bytes start right after them, so a change of either part means a new block.
 */
#include "LHSElementStorage.h"

#include <algorithm>
#include <cstring>

void LHSTokenLists::Reserve(uint32_t all, uint32_t operands, uint32_t members, std::string_view bytes) {
    const size_t indexes = size_t(all) + operands + members;
    // The bytes are rounded up to whole index slots: 5 bytes take (5 + 3) / 4 = 2 slots.
    const size_t n = indexes + (bytes.size() + sizeof(LHSTokenIndex) - 1) / sizeof(LHSTokenIndex);
    std::unique_ptr<LHSTokenIndex[]> data(n ? new LHSTokenIndex[n] : nullptr);
    if (!bytes.empty()) std::memcpy(data.get() + indexes, bytes.data(), bytes.size());
    m_data = std::move(data);
    m_all = all, m_operands = operands, m_members = members, m_bytes = uint32_t(bytes.size());
}

void LHSTokenLists::SetBytes(std::string_view bytes) {
    // The old block lives until this method returns, so its indexes, and bytes that view into it,
    // can still be read after Reserve has put a new block in place.
    const std::unique_ptr<LHSTokenIndex[]> old = std::move(m_data);
    const LHSTokenIndex* from = old.get();
    const size_t indexes = Indexes();
    Reserve(m_all, m_operands, m_members, bytes);
    if (indexes) std::copy(from, from + indexes, m_data.get());
}
