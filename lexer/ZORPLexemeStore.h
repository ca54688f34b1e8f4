// Shared bytes that token lexemes point into (offset and length), so that a
// lexed text is held once however many tokens it has. Reference-counted: a
// token copied out of its iterator keeps its bytes alive.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class ZORPLexemeStore {
public:
    // A new store holding bytes, with one reference (the caller's).
    static ZORPLexemeStore* Create(std::string bytes);
    ZORPLexemeStore(const ZORPLexemeStore&) = delete;
    ZORPLexemeStore& operator=(const ZORPLexemeStore&) = delete;

    void AddRef(size_t count = 1) noexcept { m_refs.fetch_add(count, std::memory_order_relaxed); }
    void Release(size_t count = 1) noexcept;

    const std::string& Bytes() const { return m_bytes; }
    std::string_view View(uint32_t offset, uint32_t length) const {
        return std::string_view(m_bytes.data() + offset, length);
    }
    // The bytes [offset, offset + length) as a string that lives as long as
    // the store. Strings are kept once per distinct content, so a caller that
    // asks for every lexeme holds each keyword, blank or number once.
    const std::string& Slice(uint32_t offset, uint32_t length);

private:
    explicit ZORPLexemeStore(std::string&& bytes) : m_bytes(std::move(bytes)) {}
    ~ZORPLexemeStore() = default;

    std::atomic<size_t> m_refs{1};
    const std::string m_bytes;
    std::mutex m_sliceLock;
    std::unique_ptr<std::unordered_map<std::string_view, std::unique_ptr<std::string>>> m_slices;
};

// A counted handle on a store: the text of a token iterator.
class ZORPSharedText {
public:
    ZORPSharedText() = default;
    ZORPSharedText(const ZORPSharedText& other) noexcept : m_store(other.m_store) {
        if (m_store) m_store->AddRef();
    }
    ZORPSharedText(ZORPSharedText&& other) noexcept : m_store(other.m_store) { other.m_store = nullptr; }
    ZORPSharedText& operator=(ZORPSharedText other) noexcept {
        std::swap(m_store, other.m_store);
        return *this;
    }
    ~ZORPSharedText() {
        if (m_store) m_store->Release();
    }

    // Another handle on store (a reference is taken).
    static ZORPSharedText Share(ZORPLexemeStore* store) noexcept {
        if (store) store->AddRef();
        return ZORPSharedText(store);
    }
    void assign(std::string&& bytes) { *this = ZORPSharedText(ZORPLexemeStore::Create(std::move(bytes))); }
    bool empty() const { return !m_store || m_store->Bytes().empty(); }
    const std::string& get() const;
    ZORPLexemeStore* store() const { return m_store; }

private:
    explicit ZORPSharedText(ZORPLexemeStore* adopted) noexcept : m_store(adopted) {}
    ZORPLexemeStore* m_store = nullptr;
};

inline const std::string& ZORPStoredText(const ZORPSharedText& stored) { return stored.get(); }
inline void ZORPSetStoredText(ZORPSharedText& stored, std::string&& text) { stored.assign(std::move(text)); }
