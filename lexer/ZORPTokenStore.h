// The tokens of one iterator, packed: a start position and a kind byte per
// token. A freshly lexed text needs nothing more: a token's lexeme lies in the
// lexed text at its start, and it reaches to the next token's start; the
// starts are packed in about a byte each, the kinds in about half a byte. The first edit gives every token
// its whole start, and a lexeme length and place (a place in the lexed text,
// or in a side list of lexemes the edits brought in). Tokens are read through
// ZORPTokenRef, which makes a ZORPToken when one is needed.
#pragma once

#include "ZORPLexemeStore.h"
#include "ZORPPackedKinds.h"
#include "ZORPPackedStarts.h"
#include "ZORPToken.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class ZORPTokenStore;

// Token i of a store, read in place. Valid while the store lives and keeps
// that many tokens; copy it into a ZORPToken to keep it longer.
class ZORPTokenRef {
public:
    unsigned int GetType() const;
    unsigned int GetStartPos() const;
    unsigned int GetEndPos() const;
    unsigned int GetIndex() const { return static_cast<unsigned int>(m_index); }
    unsigned int GetLength() const;
    wxString GetLexeme() const;
    const std::string& GetLexemeBytes() const;
    wxString GetDumpString() const;
    operator ZORPToken() const;

    ZORPTokenRef(const ZORPTokenRef&) = default;
    ZORPTokenRef& operator=(const ZORPTokenRef&) = delete;

private:
    friend class ZORPTokenStore;
    friend class ZORPTokenIterator;
    template <class Derived, class Types>
    friend class ZORPBasicTokenIterator;

    ZORPTokenRef(const ZORPTokenStore* store, size_t index) : m_store(const_cast<ZORPTokenStore*>(store)), m_index(index) {}
    // The iterator's in-place edits (a token stored is changed through it).
    const ZORPTokenRef& operator=(const ZORPToken& token) const;
    void RePos(int delta) const;

    ZORPTokenStore* m_store;
    size_t m_index;
};

class ZORPTokenStore {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = ZORPToken;
        using difference_type = std::ptrdiff_t;
        using reference = ZORPTokenRef;
        struct pointer {
            ZORPTokenRef ref;
            const ZORPTokenRef* operator->() const { return &ref; }
        };

        const_iterator() = default;
        ZORPTokenRef operator*() const { return ZORPTokenRef(m_store, m_index); }
        pointer operator->() const { return pointer{ZORPTokenRef(m_store, m_index)}; }
        ZORPTokenRef operator[](difference_type n) const { return ZORPTokenRef(m_store, m_index + n); }
        const_iterator& operator++() { ++m_index; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++m_index; return was; }
        const_iterator& operator--() { --m_index; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --m_index; return was; }
        const_iterator& operator+=(difference_type n) { m_index += n; return *this; }
        const_iterator& operator-=(difference_type n) { m_index -= n; return *this; }
        const_iterator operator+(difference_type n) const { return const_iterator(m_store, m_index + n); }
        const_iterator operator-(difference_type n) const { return const_iterator(m_store, m_index - n); }
        difference_type operator-(const const_iterator& o) const {
            return static_cast<difference_type>(m_index) - static_cast<difference_type>(o.m_index);
        }
        bool operator==(const const_iterator& o) const { return m_index == o.m_index; }
        bool operator!=(const const_iterator& o) const { return m_index != o.m_index; }
        bool operator<(const const_iterator& o) const { return m_index < o.m_index; }
        bool operator>(const const_iterator& o) const { return m_index > o.m_index; }
        bool operator<=(const const_iterator& o) const { return m_index <= o.m_index; }
        bool operator>=(const const_iterator& o) const { return m_index >= o.m_index; }

    private:
        friend class ZORPTokenStore;
        const_iterator(const ZORPTokenStore* store, size_t index) : m_store(store), m_index(index) {}
        const ZORPTokenStore* m_store = nullptr;
        size_t m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = ZORPToken;
    using size_type = size_t;

    size_t size() const { return m_expanded ? m_kind.size() : m_packedKinds.size(); }
    bool empty() const { return size() == 0; }
    ZORPTokenRef operator[](size_t i) const { return ZORPTokenRef(this, i); }
    ZORPTokenRef front() const { return ZORPTokenRef(this, 0); }
    ZORPTokenRef back() const { return ZORPTokenRef(this, size() - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    unsigned int Type(size_t i) const {
        const unsigned int code = KindAt(i) & kCodeMask;
        return code < kBitCodes ? 1u << code : m_oddTypes[code - kBitCodes];
    }
    unsigned int Start(size_t i) const { return m_expanded ? m_start[i] : m_packed[i]; }
    // Bytes of the text the token covers: a NUL byte token without a lexeme covers one.
    unsigned int Extent(size_t i) const {
        if (m_expanded) return IsNul(i) ? 1u : m_length[i];
        return (i + 1 < m_packed.size() ? m_packed[i + 1] : m_textEnd) - m_packed[i];
    }
    unsigned int End(size_t i) const { return Start(i) + Extent(i) - 1u; }
    unsigned int Length(size_t i) const {
        if (IsNul(i)) return 0;
        return m_expanded ? m_length[i] : Extent(i);
    }
    bool IsNul(size_t i) const { return (KindAt(i) & kNul) != 0; }
    std::string_view Lexeme(size_t i) const;
    const std::string& LexemeBytes(size_t i) const;
    ZORPToken Get(size_t i) const;

    // Bytes the tokens take (for figures), the text not included.
    size_t MemoryBytes() const;

private:
    friend class ZORPTokenRef;
    friend class ZORPLexer;
    friend class ZORPTokenIterator;

    // A kind byte: the kind code, and two flags.
    static constexpr uint8_t kCodeMask = 0x3F;
    static constexpr uint8_t kNul = 0x40;  // a NUL byte token without a lexeme
    static constexpr uint8_t kOwn = 0x80;  // lexeme in m_own, not in the lexed text
    // Codes below this are one kind bit (the code is its number); the others
    // name a type value in m_oddTypes.
    static constexpr unsigned int kBitCodes = 24;

    uint8_t KindAt(size_t i) const { return m_expanded ? m_kind[i] : m_packedKinds[i]; }
    // The kind byte of a type that is not a single kind bit (or of any type).
    uint8_t KindByte(unsigned int type, bool nulByte);

    void Clear();
    // Before the fill of a lexed text: takes a reference on store, room for about estimate tokens.
    void BeginFill(ZORPLexemeStore* store, size_t estimate);
    void EndFill(size_t textLength) { m_textEnd = static_cast<uint32_t>(textLength); }
    // A token of the scan, in text order.
    void Append(unsigned int type, unsigned int start, bool nulByte) {
        m_packed.push_back(start);
        m_packedKinds.push_back(static_cast<uint8_t>((type & (type - 1)) == 0 && type < (1u << kBitCodes)
                                                  ? static_cast<unsigned int>(__builtin_ctz(type)) | (nulByte ? kNul : 0)
                                                  : KindByte(type, nulByte)));
    }

    // Edits. Each token is placed by the iterator (its end follows its start
    // and its extent).
    void Put(size_t i, const ZORPToken& token);
    void Insert(size_t i, const ZORPToken& token);
    void Push(const ZORPToken& token) { Insert(size(), token); }
    void Erase(size_t i);
    void SetLexeme(size_t i, std::string bytes);
    void SetStart(size_t i, unsigned int start) {
        Expand();
        m_start[i] = start;
    }
    void RePos(size_t i, int delta) {
        Expand();
        m_start[i] += static_cast<unsigned int>(delta);
    }
    // The text was rebuilt from the lexemes in order: the tokens now lie in it
    // and need no more than a start and a kind again.
    void Rebase(const ZORPSharedText& text);

    // Gives every token its own length and lexeme place (once, before the first edit).
    void Expand();
    // The token's lexeme as a handle, for the side list.
    void SetOwn(size_t i, const ZORPToken& lexeme);

    ZORPSharedText m_base;           // the lexed text
    ZORPPackedStarts m_packed;       // start position per token, before the first edit
    ZORPPackedKinds m_packedKinds;   // kind byte per token, before the first edit
    std::vector<uint8_t> m_kind;     // kind byte per token, after it
    uint32_t m_textEnd = 0;          // end of the lexed text (before edits)
    bool m_expanded = false;
    // After the first edit: start position, lexeme length, and its offset in
    // m_base (or index in m_own for a kOwn token).
    std::vector<uint32_t> m_start;
    std::vector<uint32_t> m_length;
    std::vector<uint32_t> m_lexAt;
    std::vector<ZORPToken> m_own;
    std::vector<unsigned int> m_oddTypes;
};

inline unsigned int ZORPTokenRef::GetType() const { return m_store->Type(m_index); }
inline unsigned int ZORPTokenRef::GetStartPos() const { return m_store->Start(m_index); }
inline unsigned int ZORPTokenRef::GetEndPos() const { return m_store->End(m_index); }
inline unsigned int ZORPTokenRef::GetLength() const { return m_store->Length(m_index); }
