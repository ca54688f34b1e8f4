/*
 * Holds a text cut into characters for the shared iterator base, whose navigation and edits work
 * on the array filled here. SetString resets the state, stores text and encoding, and calls Lex,
 * which resolves a system, detected or absent encoding to a real one before cutting.
 */
#include "MBCSTokenIterator.h"

#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "ZORPBasicTokenIteratorImpl.h"

template class ZORPBasicTokenIterator<MBCS_TokenIterator, MBCSTokenIteratorTypes>;

MBCS_TokenIterator::MBCS_TokenIterator() : ZORPBasicTokenIterator(8192), m_encoding(-1) {}

MBCS_TokenIterator::MBCS_TokenIterator(const wxString& text, long encoding, long typeMask) : MBCS_TokenIterator() {
    SetString(text, typeMask, encoding);
}

// The base copies tokens, text, flags and queues (each copy owning its own
// queued insertions).
MBCS_TokenIterator::MBCS_TokenIterator(const MBCS_TokenIterator& other) = default;

MBCS_TokenIterator& MBCS_TokenIterator::operator=(const MBCS_TokenIterator& other) = default;

MBCS_TokenIterator::~MBCS_TokenIterator() = default;

int MBCS_TokenIterator::SetString(const wxString& text, long typeMask, long encoding) {
    Reset(typeMask);
    m_text = text;
    m_encoding = encoding;
    Lex();
    return 1;
}

void MBCS_TokenIterator::Lex() {
    m_tokens.Empty();
    // Only this local copy is resolved; GetEncoding keeps returning the value the caller gave.
    long encoding = m_encoding;
    if (encoding == MBCS_ENC_SYSTEM) encoding = GetLexerEncodingTypeFromSystemCodePage();
    if (encoding == MBCS_ENC_DETECT) {
        MBCS_Tokenizer detector;
        wxArrayInt found = detector.DetectCharEncodingType(m_text, 500, 100, 100);
        encoding = found.empty() ? MBCS_ENC_SBCS_WESTERN : long(found[0]);
    }
    // Without an encoding the text is read as Shift-JIS, as it always was.
    if (encoding == -1) encoding = MBCS_ENC_SJIS;
    if (MBCS_LexText(encoding, m_text, m_tokens, m_typeMask)) return;
    // A single-byte text: one token per byte.
    if (!(unsigned(m_typeMask) & MBCS_CHAR_SBCS)) return;
    m_tokens.Alloc(m_text.length());
    for (size_t i = 0; i < m_text.length(); ++i) {
        const long pos = long(i);
        // A NUL byte gets an empty lexeme, which IsNul relies on to recognise it.
        const wxString lexeme = m_text[i] == 0 ? wxString() : wxString(m_text[i]);
        m_tokens.Add(MBCSToken(MBCS_CHAR_SBCS, lexeme, pos, pos, long(m_tokens.GetCount())));
    }
}
