/*
 * Cuts the request's text into tokens, keeps those in front of the keyword and hands them out last
 * first. The constructor does the scanning, and Previous then just lowers an index until it
 * reaches 0. SetPageCommandResult closes an edit and relies on the start and trailing text that
 * the reader has set.
 */
#include "PageTokens.h"

#include <algorithm>

#include "EditRequest.h"
#include "ZORPTokenIterator.h"

unsigned PageKeywordStart(const ZORPTokenIterator& it, const EditRequest& request) {
    const unsigned at = unsigned(std::max(0, request.m_keywordPos));
    for (const ZORPToken& token : it.GetTokens()) {
        // Relies on tokens in ascending order.
        if (token.GetStartPos() > at) break;
        if (at <= token.GetEndPos()) return token.GetStartPos();
    }
    return at;
}

PageTokens::PageTokens(const EditRequest& request) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    const unsigned keyword = PageKeywordStart(it, request);
    for (const ZORPToken& token : it.GetTokens()) {
        if (token.GetStartPos() >= keyword) break;
        if (token.GetType() & unsigned(ZORPToken::SIGNIFICANT_TYPES)) m_tokens.push_back(token);
    }
    m_next = m_tokens.size();
}

bool PageTokens::Previous(ZORPToken& token) {
    if (m_next == 0) return false;
    token = m_tokens[--m_next];
    return true;
}

bool IsBracketOrBrace(const ZORPToken& token) {
    return (token.GetType() & (ZORPToken::LEFT_BRACKET | ZORPToken::RIGHT_BRACKET | ZORPToken::LEFT_BRACE |
                               ZORPToken::RIGHT_BRACE)) != 0;
}

void SetPageCommandResult(EditRequest& request, const wxString& command, const wxString& keyword) {
    // The cursor position cancels out: with start 10, keyword at 30 of length 13 and a command of
    // 35, the delta is 33 - 35 = -2. A negative start leaves it unchanged.
    if (request.m_replaceStart >= 0)
        request.m_lengthDelta = (request.m_cursorPos - request.m_replaceStart) +
                                (request.m_keywordPos + int(keyword.length()) - request.m_cursorPos) -
                                int(command.length());
    request.m_commandText = command + request.m_trailingText;
}
