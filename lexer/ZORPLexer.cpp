#include "ZORPLexer.h"

#include "ZORPLexemeStore.h"
#include "ZORPPages.h"
#include "ZORPScanner.h"
#include "ZORPTokenStore.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// Tokens a text will likely give: counted on a leading sample and scaled, with
// room to spare, so that the vector is filled without regrowth (a reserve the
// fill does not reach costs address space, not memory).
size_t EstimateTokens(const char* bytes, size_t length) {
    const size_t kSample = 256 * 1024;
    zorplex::Scanner sample(bytes, std::min(length, kSample));
    zorplex::ScanToken st;
    size_t n = 0;
    while (sample.Next(st)) ++n;
    // A short text is counted whole.
    if (length <= kSample) return n;
    const double perByte = static_cast<double>(n) / static_cast<double>(kSample);
    return std::min(length + 1, static_cast<size_t>(perByte * 1.25 * static_cast<double>(length)) + 4096);
}

}  // namespace

ZORPLexer::ZORPLexer() : m_callback(nullptr) {}

ZORPLexer::~ZORPLexer() = default;

bool ZORPLexer::LexIt(std::vector<ZORPToken>& tokens, ZORPLexemeStore* store, void* callback) {
    m_callback = callback;
    ZORPToken::ClearAll(tokens);
    const std::string& text = store->Bytes();
    const char* bytes = text.data();
    const size_t length = text.size();
    // Positions are 32-bit; a larger text cannot be described.
    if (length >= UINT32_MAX) return false;
    try {
        const size_t estimate = EstimateTokens(bytes, length);
        if (tokens.capacity() < estimate) {
            try {
                tokens.reserve(estimate);
            } catch (const std::bad_alloc&) {
                // Not that much room at once: let the vector grow as it fills.
            }
            // The pages the fill will likely write, without the estimate's spare room.
            zorplex::PreparePages(tokens.data(), estimate / 5 * 4 * sizeof(ZORPToken));
        }
        zorplex::Scanner scanner(bytes, length);
        zorplex::ScanToken st;
        // References on the store are taken in batches (one atomic add per
        // batch, not per token); what is left over is given back at the end.
        const size_t kBatch = 4096;
        size_t credit = 0;
        struct Credit {
            ZORPLexemeStore* store;
            size_t& left;
            ~Credit() {
                if (left) store->Release(left);
            }
        } giveBack{store, credit};
        while (scanner.Next(st)) {
            const unsigned int start = static_cast<unsigned int>(st.start);
            const unsigned int lexLength = st.type == ZORPToken::NUL_BYTE ? 0u : static_cast<unsigned int>(st.end - st.start);
            tokens.emplace_back();
            ZORPToken& tok = tokens.back();
            tok.m_type = st.type;
            tok.m_start = start;
            tok.m_end = static_cast<unsigned int>(st.end) - 1u;
            tok.m_index = static_cast<unsigned int>(tokens.size() - 1);
            if (lexLength) {
                if (credit == 0) {
                    store->AddRef(kBatch);
                    credit = kBatch;
                }
                --credit;
                tok.AdoptLexeme(store, start, lexLength);
            }
        }
    } catch (const std::bad_alloc&) {
        ZORPToken::ClearAll(tokens);
        std::vector<ZORPToken>().swap(tokens);
        return false;
    }
    return true;
}

bool ZORPLexer::LexIt(ZORPTokenStore& tokens, ZORPLexemeStore* store, void* callback) {
    m_callback = callback;
    tokens.Clear();
    const std::string& text = store->Bytes();
    const char* bytes = text.data();
    const size_t length = text.size();
    if (length >= UINT32_MAX) return false;
    try {
        tokens.BeginFill(store, EstimateTokens(bytes, length));
        zorplex::Scanner scanner(bytes, length);
        zorplex::ScanToken st;
        while (scanner.Next(st))
            tokens.Append(st.type, static_cast<unsigned int>(st.start), st.type == ZORPToken::NUL_BYTE);
        tokens.EndFill(length);
    } catch (const std::bad_alloc&) {
        tokens.Clear();
        return false;
    }
    return true;
}

bool ZORPLexer::LexIt(std::vector<ZORPToken>& tokens, const char* bytes, size_t length, void* callback) {
    m_callback = callback;
    ZORPLexemeStore* store = nullptr;
    try {
        store = ZORPLexemeStore::Create(std::string(bytes, length));
    } catch (const std::bad_alloc&) {
        tokens.clear();
        return false;
    }
    const bool ok = LexIt(tokens, store, callback);
    store->Release();
    return ok;
}

bool ZORPLexer::LexIt(std::vector<ZORPToken>& tokens, const std::string& text, void* callback) {
    return LexIt(tokens, text.data(), text.size(), callback);
}

bool ZORPLexer::LexIt(std::vector<ZORPToken>& tokens, const wxString& text, void* callback) {
    m_callback = callback;
    ZORPLexemeStore* store = nullptr;
    try {
        store = ZORPLexemeStore::Create(ZORPLexBytes(text));
    } catch (const std::bad_alloc&) {
        tokens.clear();
        return false;
    }
    const bool ok = LexIt(tokens, store, callback);
    store->Release();
    return ok;
}
