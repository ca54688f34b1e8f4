/*
 * Scans a text once, stores the tokens whose type matches the mask, and then serves them in order.
 * SetString does all the scanning and rewinds the cursor; GetNextToken only reads the stored array
 * and advances, so counting tokens does not disturb the position.
 */
#include "ZORPTokenizer.h"

#include "ZORPScanner.h"

#include <wx/arrimpl.cpp>

#include <cstdint>
#include <cstring>
#include <new>

// Needs the complete ZORPToken type and wx/arrimpl.cpp included above it, as it generates the
// array's copying and deleting code.
WX_DEFINE_OBJARRAY(RawArrayOfZORPTokens);

ZORPTokenizer::ZORPTokenizer() : m_typeMask(ZORPToken::ALL_TYPES), m_cursor(0), m_callback(nullptr) {}

ZORPTokenizer::ZORPTokenizer(const wxString& text, int typeMask, void* callback) : ZORPTokenizer() {
    SetString(text, typeMask, callback);
}

ZORPTokenizer::ZORPTokenizer(const ZORPTokenizer& other)
    : m_tokens(other.m_tokens), m_typeMask(other.m_typeMask), m_cursor(other.m_cursor), m_callback(other.m_callback) {}

ZORPTokenizer& ZORPTokenizer::operator=(const ZORPTokenizer& other) {
    // Without this check, assigning an object to itself would clear the tokens it is about to
    // copy.
    if (this != &other) {
        m_tokens.Clear();
        m_tokens = other.m_tokens;
        m_typeMask = other.m_typeMask;
        m_cursor = other.m_cursor;
        m_callback = other.m_callback;
    }
    return *this;
}

ZORPTokenizer::~ZORPTokenizer() = default;

bool ZORPTokenizer::SetString(const wxString& text, int typeMask, void* callback) {
    m_typeMask = typeMask;
    m_callback = callback;
    m_cursor = 0;
    m_tokens.Clear();
    try {
        const std::string bytes = ZORPLexBytes(text);
        // The forward tokenizer reads up to the first NUL byte only.
        const void* nul = std::memchr(bytes.data(), 0, bytes.size());
        const size_t length = nul ? static_cast<const char*>(nul) - bytes.data() : bytes.size();
        // Token positions are unsigned int, so longer texts are refused; the array is already
        // empty here.
        if (length >= UINT32_MAX) return false;
        zorplex::Scanner scanner(bytes.data(), length);
        zorplex::ScanToken st;
        const unsigned int mask = static_cast<unsigned int>(typeMask);
        while (scanner.Next(st)) {
            if (!(st.type & mask)) continue;
            // The scanner's end is exclusive and the token's is inclusive: start 4 and end 7 give
            // three bytes and end position 6.
            m_tokens.Add(ZORPToken(st.type, std::string(bytes.data() + st.start, st.end - st.start),
                                   static_cast<unsigned int>(st.start), static_cast<unsigned int>(st.end) - 1u));
        }
    } catch (const std::bad_alloc&) {
        // Drops the tokens added before memory ran out, so failure leaves no partial list.
        m_tokens.Clear();
        return false;
    }
    return true;
}

int ZORPTokenizer::CountTokens() const { return static_cast<int>(m_tokens.GetCount()); }

bool ZORPTokenizer::HasMoreTokens() const { return m_cursor >= 0 && m_cursor < CountTokens(); }

ZORPToken ZORPTokenizer::GetNextToken() {
    if (!HasMoreTokens()) return ZORPToken();
    return m_tokens[m_cursor++];
}
