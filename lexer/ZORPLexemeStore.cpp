/*
 * Keeps a lexed text alive by reference count and hands out pieces of it as strings the store
 * owns, made on first request under a lock.
 */
#include "ZORPLexemeStore.h"

ZORPLexemeStore* ZORPLexemeStore::Create(std::string bytes) { return new ZORPLexemeStore(std::move(bytes)); }

void ZORPLexemeStore::Release(size_t count) noexcept {
    // fetch_sub returns the count before subtracting: with 3 held, Release(3) gets 3 and deletes,
    // while Release(1) gets 3 and does not.
    if (m_refs.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
}

const std::string& ZORPLexemeStore::Slice(uint32_t offset, uint32_t length) {
    if (offset == 0 && length == m_bytes.size()) return m_bytes;
    const std::string_view bytes = View(offset, length);
    std::lock_guard<std::mutex> lock(m_sliceLock);
    if (!m_slices) m_slices.reset(new std::unordered_map<std::string_view, std::unique_ptr<std::string>>);
    auto it = m_slices->find(bytes);
    if (it == m_slices->end()) {
        // The key views the kept string itself, which never moves.
        std::unique_ptr<std::string> made(new std::string(bytes));
        // Taken before the move below, which leaves made null.
        const std::string_view key(*made);
        it = m_slices->emplace(key, std::move(made)).first;
    }
    return *it->second;
}

const std::string& ZORPSharedText::get() const {
    static const std::string empty;
    return m_store ? m_store->Bytes() : empty;
}
