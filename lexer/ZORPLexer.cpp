#include "ZORPLexer.h"

#include "ZORPScanner.h"

#include <cstdint>
#include <new>


ZORPLexer::ZORPLexer() : m_callback(nullptr) {}

ZORPLexer::~ZORPLexer() = default;

bool ZORPLexer::LexIt(std::vector<ZORPToken>& tokens, const char* bytes, size_t length, void* callback) {
    m_callback = callback;
    tokens.clear();
    // Positions are 32-bit; a larger text cannot be described.
    if (length >= UINT32_MAX) return false;
    try {
        zorplex::ScanToken st;
        {
            // Counting first costs a fast pass without allocation and saves
            // the vector's regrowth (copies and fresh pages) on large texts.
            zorplex::Scanner counter(bytes, length);
            size_t count = 0;
            while (counter.Next(st)) ++count;
            tokens.reserve(count);
            zorplex::AdviseHugePages(tokens.data(), tokens.capacity() * sizeof(ZORPToken));
        }
        zorplex::Scanner scanner(bytes, length);
        while (scanner.Next(st)) {
            const unsigned int start = static_cast<unsigned int>(st.start);
            const unsigned int end = static_cast<unsigned int>(st.end) - 1u;
            tokens.emplace_back();
            ZORPToken& tok = tokens.back();
            tok.m_type = st.type;
            if (st.type != ZORPToken::NUL_BYTE) tok.m_lexeme.assign(bytes + st.start, st.end - st.start);
            tok.m_start = start;
            tok.m_end = end;
            tok.m_index = static_cast<unsigned int>(tokens.size() - 1);
        }
    } catch (const std::bad_alloc&) {
        std::vector<ZORPToken>().swap(tokens);
        return false;
    }
    return true;
}

bool ZORPLexer::LexIt(std::vector<ZORPToken>& tokens, const std::string& text, void* callback) {
    return LexIt(tokens, text.data(), text.size(), callback);
}

bool ZORPLexer::LexIt(std::vector<ZORPToken>& tokens, const wxString& text, void* callback) {
    m_callback = callback;
    std::string bytes;
    try {
        bytes = ZORPLexBytes(text);
    } catch (const std::bad_alloc&) {
        tokens.clear();
        return false;
    }
    return LexIt(tokens, bytes.data(), bytes.size(), callback);
}
