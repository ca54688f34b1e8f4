#include "ZORPLexemeStore.h"

ZORPLexemeStore* ZORPLexemeStore::Create(std::string bytes) { return new ZORPLexemeStore(std::move(bytes)); }

void ZORPLexemeStore::Release(size_t count) noexcept {
    if (m_refs.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
}

const std::string& ZORPLexemeStore::Slice(uint32_t offset, uint32_t length) {
    if (offset == 0 && length == m_bytes.size()) return m_bytes;
    const uint64_t key = (uint64_t(offset) << 32) | length;
    std::lock_guard<std::mutex> lock(m_sliceLock);
    if (!m_slices) m_slices.reset(new std::unordered_map<uint64_t, std::string>);
    auto it = m_slices->find(key);
    if (it == m_slices->end()) it = m_slices->emplace(key, std::string(m_bytes, offset, length)).first;
    return it->second;
}

const std::string& ZORPSharedText::get() const {
    static const std::string empty;
    return m_store ? m_store->Bytes() : empty;
}
