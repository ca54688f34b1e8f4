// The significant tokens (no comments, blanks, form feeds or line ends) in
// front of the keyword of an edited command, for the page dialogs' readers,
// which walk them from the keyword backward.
#pragma once

#include <vector>

#include "ZORPToken.h"

class EditRequest;

class PageTokens {
public:
    // The tokens that end at or before the keyword starting at the request's
    // m_keywordPos.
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
