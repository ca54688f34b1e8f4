// The significant tokens (no comments, blanks, form feeds or line ends) in
// front of the keyword of an edited command, for the page dialogs' readers,
// which walk them from the keyword backward.
#pragma once

#include <vector>

#include "ZORPToken.h"

class EditRequest;
class ZORPTokenIterator;

// Where the edited command's keyword starts. The request's m_keywordPos is
// the caret, which a right-click puts on the clicked character: anywhere in
// the keyword. The position itself when no token covers it.
unsigned PageKeywordStart(const ZORPTokenIterator& it, const EditRequest& request);

class PageTokens {
public:
    // The tokens in front of the request's keyword.
    explicit PageTokens(const EditRequest& request);
    // The previous token; false when none is left.
    bool Previous(ZORPToken& token);
    bool AtStart() const { return m_next == 0; }

private:
    std::vector<ZORPToken> m_tokens;
    size_t m_next = 0;
};

// The token is a bracket or brace ("[", "]", "{", "}").
bool IsBracketOrBrace(const ZORPToken& token);

// The end of an edit or insert that a dialog confirmed: the command text
// becomes the result, the cursor measure is set from its length, and the rest
// of the edited line (collected while reading) follows it.
void SetPageCommandResult(EditRequest& request, const wxString& command, const wxString& keyword);
