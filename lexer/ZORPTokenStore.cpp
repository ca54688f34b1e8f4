/*
 * Keeps tokens in one of two layouts and builds whole tokens from either on request. A fill writes
 * the packed layout, where a token's extent is the distance to the next start. The first edit
 * calls Expand, which gives each token a row across four parallel vectors, and Rebase packs them
 * again once a text fits the lexemes. m_expanded tells which layout is live. Kind codes carry over
 * between the two, so m_oddTypes has to survive each switch.
 */
#include "ZORPTokenStore.h"

#include "ZORPPages.h"
#include "ZORPScanner.h"

#include <new>
#include <stdexcept>

wxString ZORPTokenRef::GetLexeme() const { return ZORPLexTextOf(m_store->Lexeme(m_index)); }
const std::string& ZORPTokenRef::GetLexemeBytes() const { return m_store->LexemeBytes(m_index); }
wxString ZORPTokenRef::GetDumpString() const { return m_store->Get(m_index).GetDumpString(); }
ZORPTokenRef::operator ZORPToken() const { return m_store->Get(m_index); }

// Writes the token into the store at this index; the reference itself is not rebound.
const ZORPTokenRef& ZORPTokenRef::operator=(const ZORPToken& token) const {
    m_store->Put(m_index, token);
    return *this;
}

void ZORPTokenRef::RePos(int delta) const { m_store->RePos(m_index, delta); }

uint8_t ZORPTokenStore::KindByte(unsigned int type, bool nulByte) {
    const uint8_t nul = nulByte ? kNul : 0;
    // A single bit below bit 24 is coded by its number: type 8 gives code 3, or 0x43 with the NUL
    // flag. Zero is ruled out first because __builtin_ctz(0) is undefined.
    if (type != 0 && (type & (type - 1)) == 0 && type < (1u << kBitCodes))
        return static_cast<uint8_t>(__builtin_ctz(type)) | nul;
    // Callers may make tokens of any type value: the few that are no single
    // kind bit are numbered per store.
    for (size_t k = 0; k < m_oddTypes.size(); ++k)
        if (m_oddTypes[k] == type) return static_cast<uint8_t>(kBitCodes + k) | nul;
    // Six code bits give 64 values, and 24 are taken by single bits, so 40 odd types fit. One more
    // would spill into the flag bits.
    if (m_oddTypes.size() >= kCodeMask + 1u - kBitCodes) throw std::length_error("too many token type values");
    m_oddTypes.push_back(type);
    return static_cast<uint8_t>(kBitCodes + m_oddTypes.size() - 1) | nul;
}

std::string_view ZORPTokenStore::Lexeme(size_t i) const {
    if (!m_expanded) {
        const ZORPLexemeStore* base = m_base.store();
        return base && !IsNul(i) ? base->View(m_packed[i], Extent(i)) : std::string_view();
    }
    if (m_length[i] == 0) return std::string_view();
    if (m_kind[i] & kOwn) return m_own[m_lexAt[i]].LexemeView();
    return m_base.store()->View(m_lexAt[i], m_length[i]);
}

const std::string& ZORPTokenStore::LexemeBytes(size_t i) const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const unsigned int length = Length(i);
    if (length == 0) return empty;
    if (m_expanded && (m_kind[i] & kOwn)) return m_own[m_lexAt[i]].GetLexemeBytes();
    return m_base.store()->Slice(m_expanded ? m_lexAt[i] : m_packed[i], length);
}

ZORPToken ZORPTokenStore::Get(size_t i) const {
    ZORPToken tok;
    if (m_expanded && (m_kind[i] & kOwn) && m_length[i] != 0) tok = m_own[m_lexAt[i]];
    tok.m_type = Type(i);
    tok.m_start = Start(i);
    tok.m_end = End(i);
    tok.m_index = static_cast<unsigned int>(i);
    if (!tok.m_store) {
        const unsigned int length = Length(i);
        if (length != 0) {
            // The token may be kept after this store lets go of the text, so it gets a reference
            // of its own.
            m_base.store()->AddRef();
            tok.AdoptLexeme(m_base.store(), m_expanded ? m_lexAt[i] : m_packed[i], length);
        }
    }
    return tok;
}

size_t ZORPTokenStore::MemoryBytes() const {
    return m_packed.MemoryBytes() + m_packedKinds.MemoryBytes() + m_start.capacity() * sizeof(uint32_t) +
           m_kind.capacity() +
           m_length.capacity() * sizeof(uint32_t) +
           m_lexAt.capacity() * sizeof(uint32_t) + m_own.capacity() * sizeof(ZORPToken);
}

void ZORPTokenStore::Clear() {
    m_base = ZORPSharedText();
    // Memory goes back: a large text's tokens are not kept for the next one.
    m_packed.clear();
    m_packedKinds.clear();
    // vector::clear() would keep the capacity; swapping with an empty temporary releases it.
    std::vector<uint32_t>().swap(m_start);
    std::vector<uint8_t>().swap(m_kind);
    std::vector<uint32_t>().swap(m_length);
    std::vector<uint32_t>().swap(m_lexAt);
    std::vector<ZORPToken>().swap(m_own);
    m_oddTypes.clear();
    m_textEnd = 0;
    m_expanded = false;
}

void ZORPTokenStore::BeginFill(ZORPLexemeStore* store, size_t estimate) {
    Clear();
    m_base = ZORPSharedText::Share(store);
    try {
        m_packed.reserve(estimate);
        m_packedKinds.reserve(estimate);
    } catch (const std::bad_alloc&) {
        // Not that much room at once: the vectors grow as they fill.
        return;
    }
    // The pages the fill will likely write, without the estimate's spare room.
    zorplex::PreparePages(m_packed.DistanceData(), estimate / 5 * 4);
    // Kinds take about half a byte against one byte for a start, hence half the amount: an
    // estimate of 1000 tokens prepares 800 bytes of distances and 400 of kinds.
    zorplex::PreparePages(m_packedKinds.Data(), estimate / 5 * 2);
}

void ZORPTokenStore::Expand() {
    if (m_expanded) return;
    const size_t n = size();
    // The columns are built in locals while Length still reads the packed layout. If an allocation
    // throws, the store is unchanged.
    std::vector<uint32_t> start(n), length(n), lexAt(n);
    std::vector<uint8_t> kind(n);
    for (size_t i = 0; i < n; ++i) {
        start[i] = m_packed[i];
        length[i] = Length(i);
        // The two are equal only at first: later edits shift m_start, while the lexeme's bytes
        // stay at this offset in m_base.
        lexAt[i] = start[i];
        kind[i] = m_packedKinds[i];
    }
    m_start.swap(start);
    m_length.swap(length);
    m_lexAt.swap(lexAt);
    m_kind.swap(kind);
    m_packed.clear();
    m_packedKinds.clear();
    m_expanded = true;
}

void ZORPTokenStore::SetOwn(size_t i, const ZORPToken& lexeme) {
    m_length[i] = lexeme.GetLength();
    if (m_length[i] == 0) {
        m_kind[i] &= static_cast<uint8_t>(~kOwn);
        m_lexAt[i] = 0;
        return;
    }
    // A lexeme that lies in the lexed text needs just its offset, not an entry in the side list.
    if (lexeme.m_store == m_base.store()) {
        m_kind[i] &= static_cast<uint8_t>(~kOwn);
        m_lexAt[i] = lexeme.m_offset;
        return;
    }
    // A token edited again reuses its place in the side list.
    if (m_kind[i] & kOwn) {
        m_own[m_lexAt[i]] = lexeme;
        return;
    }
    m_lexAt[i] = static_cast<uint32_t>(m_own.size());
    m_own.push_back(lexeme);
    m_kind[i] |= kOwn;
}

void ZORPTokenStore::Put(size_t i, const ZORPToken& token) {
    Expand();
    const bool nul = token.GetType() == ZORPToken::NUL_BYTE && token.GetLength() == 0;
    // The old kOwn flag is kept for SetOwn, which needs it to find the side-list entry to reuse.
    m_kind[i] = static_cast<uint8_t>((m_kind[i] & kOwn) | KindByte(token.GetType(), nul));
    m_start[i] = token.GetStartPos();
    SetOwn(i, token);
}

void ZORPTokenStore::Insert(size_t i, const ZORPToken& token) {
    Expand();
    const auto at = static_cast<std::ptrdiff_t>(i);
    // The new row is blank, without kOwn, so Put cannot mistake its zero m_lexAt for a side-list
    // index.
    m_start.insert(m_start.begin() + at, 0u);
    m_kind.insert(m_kind.begin() + at, uint8_t(0));
    m_length.insert(m_length.begin() + at, 0u);
    m_lexAt.insert(m_lexAt.begin() + at, 0u);
    Put(i, token);
}

// A lexeme in m_own stays there, since removing it would shift the indices that other tokens hold
// in m_lexAt.
void ZORPTokenStore::Erase(size_t i) {
    Expand();
    const auto at = static_cast<std::ptrdiff_t>(i);
    m_start.erase(m_start.begin() + at);
    m_kind.erase(m_kind.begin() + at);
    m_length.erase(m_length.begin() + at);
    m_lexAt.erase(m_lexAt.begin() + at);
}

void ZORPTokenStore::SetLexeme(size_t i, std::string bytes) {
    Expand();
    const bool nul = Type(i) == ZORPToken::NUL_BYTE && bytes.empty();
    // The flag follows the new lexeme: a NUL_BYTE token given "ab" loses it and covers two bytes,
    // and emptied again it regains it and covers one.
    m_kind[i] = static_cast<uint8_t>((m_kind[i] & ~kNul) | (nul ? kNul : 0));
    ZORPToken lexeme;
    lexeme.SetLexeme(bytes);
    SetOwn(i, lexeme);
}

void ZORPTokenStore::Rebase(const ZORPSharedText& text) {
    const size_t n = size();
    size_t end = 0;
    for (size_t i = 0; i < n; ++i) end += Extent(i);
    // Only a text made of exactly these lexemes can hold them.
    if (end != text.get().size()) return;
    ZORPPackedStarts packed;
    ZORPPackedKinds kinds;
    packed.reserve(n);
    kinds.reserve(n);
    uint32_t pos = 0;
    // Starts are running sums of the extents: lengths 3, a NUL byte and 2 give starts 0, 3 and 4,
    // with m_textEnd 6. Extent still reads the old layout, so the members are swapped only after
    // the loop.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t extent = Extent(i);
        packed.push_back(pos);
        // No lexeme is in the side list after this, so kOwn goes; the kind codes stay valid
        // because m_oddTypes is kept.
        kinds.push_back(static_cast<uint8_t>(KindAt(i) & ~kOwn));
        pos += extent;
    }
    m_packed.swap(packed);
    m_packedKinds.swap(kinds);
    std::vector<uint8_t>().swap(m_kind);
    m_base = text;
    m_textEnd = pos;
    std::vector<uint32_t>().swap(m_start);
    std::vector<uint32_t>().swap(m_length);
    std::vector<uint32_t>().swap(m_lexAt);
    std::vector<ZORPToken>().swap(m_own);
    m_expanded = false;
}
