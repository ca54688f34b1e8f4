/*
 * Fills a token iterator from a text and moves one iterator's contents into another. SetString
 * turns the text into bytes and passes them to SetBytes, which resets the state, stores the bytes
 * in m_text and lexes them into m_tokens. Navigation and editing come from the base template,
 * instantiated here.
 */
#include "ZORPTokenIterator.h"

#include "ZORPBasicTokenIteratorImpl.h"
#include "ZORPLexer.h"

#include <new>
#include <utility>

template class ZORPBasicTokenIterator<ZORPTokenIterator, ZORPTokenIteratorTypes>;

ZORPTokenIterator::ZORPTokenIterator() : ZORPBasicTokenIterator(ZORPToken::ALL_TYPES), m_callback(nullptr) {}

ZORPTokenIterator::ZORPTokenIterator(const wxString& text, int typeMask, void* callback) : ZORPTokenIterator() {
    SetString(text, typeMask, callback);
}

// The base copies tokens, text, flags and queues (each copy owning its own
// queued insertions).
ZORPTokenIterator::ZORPTokenIterator(const ZORPTokenIterator& other) = default;

ZORPTokenIterator& ZORPTokenIterator::operator=(const ZORPTokenIterator& other) = default;

ZORPTokenIterator::~ZORPTokenIterator() = default;

void ZORPTokenIterator::TakeOver(ZORPTokenIterator& other) {
    if (this == &other) return;
    // Both bulky members leave other before the assignment below, which would otherwise copy them.
    // They enter this object only afterwards, because that assignment overwrites m_tokens and
    // m_text.
    ZORPTokenStore tokens = std::move(other.m_tokens);
    ZORPSharedText text = std::move(other.m_text);
    // A moved-from store still has its old m_expanded and m_textEnd; Clear makes them match the
    // emptied arrays.
    other.m_tokens.Clear();
    // What is left (cursors, flags, queues) is small: copied.
    *this = other;
    m_tokens = std::move(tokens);
    m_text = std::move(text);
    other.Reset(other.m_typeMask);
}

int ZORPTokenIterator::SetString(const wxString& text, int typeMask, void* callback) {
    std::string bytes;
    try {
        bytes = ZORPLexBytes(text);
    } catch (const std::bad_alloc&) {
        Reset(typeMask);
        m_callback = callback;
        m_text = ZORPSharedText();
        return 0;
    }
    return SetBytes(std::move(bytes), typeMask, callback);
}

int ZORPTokenIterator::SetBytes(std::string bytes, int typeMask, void* callback) {
    Reset(typeMask);
    m_callback = callback;
    try {
        m_text.assign(std::move(bytes));
    } catch (const std::bad_alloc&) {
        m_text = ZORPSharedText();
        return 0;
    }
    ZORPLexer lexer;
    return lexer.LexIt(m_tokens, m_text.store(), callback) ? 1 : 0;
}
