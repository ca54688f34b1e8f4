/*
 * Scans the whole text at once in SetString and keeps the tokens in a list; GetNextToken then only
 * moves a cursor through it. At each position every fitting rule offers a length, the longest
 * wins, and the scan jumps behind it. A one-character fallback rule means no byte is skipped, so
 * the lexemes joined in order give back the text. Setting a new string drops the old tokens and
 * rewinds the cursor.
 */
#include "QPZTokenizer.h"

#include <cstring>

#include "text/ZORPByteString.h"

namespace {

struct Literal {
    int code;
    const char* text;
};

// Fixed tags, in rule order.
const Literal kLiterals[] = {
    {TOKEN_COPYRIGHT_START, "<COPYRIGHT>"},
    {TOKEN_COPYRIGHT_END, "</COPYRIGHT>"},
    {TOKEN_FOLDER_NAME_START, "<FOLDER_NAME>"},
    {TOKEN_FOLDER_NAME_END, "</FOLDER_NAME>"},
    {TOKEN_PROJECT_NAME_START, "<PROJECT_NAME>"},
    {TOKEN_PROJECT_NAME_END, "</PROJECT_NAME>"},
    {TOKEN_PROJECT_VERSION_START, "<PROJECT_VERSION>"},
    {TOKEN_PROJECT_VERSION_END, "</PROJECT_VERSION>"},
    {TOKEN_PROJECT_TITLE_START, "<PROJECT_TITLE>"},
    {TOKEN_PROJECT_TITLE_END, "</PROJECT_TITLE>"},
    {TOKEN_PROJECT_DESCRIPTION_START, "<PROJECT_DESCRIPTION>"},
    {TOKEN_PROJECT_DESCRIPTION_END, "</PROJECT_DESCRIPTION>"},
    {TOKEN_AUTHOR_START, "<AUTHOR>"},
    {TOKEN_AUTHOR_END, "</AUTHOR>"},
    {TOKEN_KEYWORDS_START, "<KEYWORDS>"},
    {TOKEN_KEYWORDS_END, "</KEYWORDS>"},
    {TOKEN_GENERATOR_START, "<GENERATOR>"},
    {TOKEN_GENERATOR_END, "</GENERATOR>"},
    {TOKEN_CREATION_DATE_START, "<CREATION_DATE>"},
    {TOKEN_CREATION_DATE_END, "</CREATION_DATE>"},
    {TOKEN_MODIFICATIONS_START, "<MODIFICATIONS>"},
    {TOKEN_MODIFICATIONS_END, "</MODIFICATIONS>"},
    {TOKEN_MODIFICATION_START, "<MODIFICATION>"},
    {TOKEN_MODIFICATION_END, "</MODIFICATION>"},
    {TOKEN_ACTION_DATE_START, "<DATE>"},
    {TOKEN_ACTION_DATE_END, "</DATE>"},
    {TOKEN_ACTION_USER_START, "<USER>"},
    {TOKEN_ACTION_USER_END, "</USER>"},
    {TOKEN_ACTIONS_START, "<ACTIONS>"},
    {TOKEN_ACTIONS_END, "</ACTIONS>"},
    {TOKEN_ACTION_START, "<ACTION>"},
    {TOKEN_ACTION_END, "</ACTION>"},
    {TOKEN_RESOURCES_START, "<RESOURCES>"},
    {TOKEN_RESOURCES_END, "</RESOURCES>"},
    {TOKEN_RESOURCE_END, "/>"},
    {TOKEN_COMMENT_START, "<!--"},
    {TOKEN_COMMENT_END, "-->"},
    {TOKEN_INFORMATION_START, "<INFORMATION>"},
    {TOKEN_INFORMATION_END, "</INFORMATION>"},
    {TOKEN_PRIVATE_END, "</PRIVATE>"},
    {TOKEN_ENDQPZ, "</QPZ>"},
};

// The names include the "=", so what follows a match must be the quoted value, which MatchQuoted
// measures separately.
const Literal kAttributes[] = {
    {TOKEN_RESOURCE_ATTRIBUTE_NAME, "Name="},
    {TOKEN_RESOURCE_ATTRIBUTE_TYPE, "Type="},
    {TOKEN_RESOURCE_ATTRIBUTE_SCOPE, "Scope="},
    {TOKEN_RESOURCE_ATTRIBUTE_PRECACHING, "Precaching="},
    {TOKEN_RESOURCE_ATTRIBUTE_DESCRIPTION, "Description="},
    {TOKEN_RESOURCE_ATTRIBUTE_SUBMISSION_ORDER, "SubmissionOrder="},
    {TOKEN_RESOURCE_ATTRIBUTE_LOWRES, "LowRes="},
    {TOKEN_RESOURCE_ATTRIBUTE_MIME, "Mime="},
};

// Folds ASCII letters only, independent of the locale; bytes from 128 up compare as they are.
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline bool IsAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsQuote(char c) { return c == '\'' || c == '"'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Length of a case-insensitive match of lit at i, 0 when none.
size_t MatchLiteral(const std::string& s, size_t i, const char* lit) {
    size_t n = std::strlen(lit);
    if (i + n > s.size()) return 0;
    for (size_t k = 0; k < n; ++k)
        if (Upper(s[i + k]) != Upper(lit[k])) return 0;
    return n;
}

// A quoted value starting at i: length up to and including the closing quote,
// which is the opening one (the other quote may stand inside the value).
size_t MatchQuoted(const std::string& s, size_t i) {
    // There is no escape character and line breaks are allowed inside. For 'a"b' the result is 5,
    // both quotes included; a value that is never closed gives 0, so no attribute is made of it.
    if (i >= s.size() || !IsQuote(s[i])) return 0;
    size_t j = i + 1;
    while (j < s.size() && s[j] != s[i]) ++j;
    if (j >= s.size()) return 0;
    return j + 1 - i;
}

// The result is exclusive: the position of the LF itself, or the text's size on the last line.
size_t LineEnd(const std::string& s, size_t i) {
    size_t e = s.find('\n', i);
    return e == std::string::npos ? s.size() : e;
}

}  // namespace

// A virtual call from a constructor runs this class's SetString, even when a derived class
// overrides it.
QPZTokenizer::QPZTokenizer(wxString& text) { SetString(text); }

// Changes the caller's string too. CR LF becomes two LFs rather than one, so the length stays the
// same and token positions fit both forms.
void QPZTokenizer::SetString(wxString& text) {
    text.Replace("\r", "\n");
    m_tokens.clear();
    m_cursor = 0;
    const std::string s = ZORPStdBytes(text);
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        size_t best = 0;
        int code = TOKEN_EMPTY;
        auto offer = [&](int rule, size_t len) {
            // Strictly greater, so a rule offered later has to be longer to win, and a length of 0
            // never counts.
            if (len > best) {
                best = len;
                code = rule;
            }
        };
        // Rules are offered in table order, so a tie keeps the earlier rule.
        if (c == '<') {
            if (MatchLiteral(s, i, "<?xml")) {
                size_t e = LineEnd(s, i);
                // Searches backwards from the last place where "?>" still fits on the line, so the
                // header runs to the last "?>" of that line. For "<?xml ?>" at 0, e is 8, p is 6
                // and the length is 8. The test p >= i + 5 drops a hit that lies before this tag.
                size_t p = s.rfind("?>", e >= 2 ? e - 2 : 0);
                if (p != std::string::npos && p >= i + 5 && p + 2 <= e) offer(TOKEN_XML_HEADER, p + 2 - i);
            }
            if (MatchLiteral(s, i, "<QPZ")) {
                size_t e = LineEnd(s, i);
                // Greedy in the same way: in "<QPZ 1><USER>" the token runs to the final ">" and
                // takes in the second tag.
                size_t p = s.rfind('>', e > 0 ? e - 1 : 0);
                if (p != std::string::npos && p >= i + 4 && p < e) offer(TOKEN_QPZ_VERSION, p + 1 - i);
            }
        }
        // The fixed tags begin with one of these three characters; a new entry in kLiterals with
        // another first character would never be tried unless it is added here.
        if (c == '<' || c == '/' || c == '-') {
            for (const Literal& lit : kLiterals) {
                if (lit.code == TOKEN_RESOURCE_END) {
                    // keep rule order: RESOURCE_START comes before RESOURCE_END
                    if (MatchLiteral(s, i, "<RESOURCE") && i + 9 < s.size() && (s[i + 9] == ' ' || s[i + 9] == '\t'))
                        offer(TOKEN_RESOURCE_START, 10);
                }
                if (lit.code == TOKEN_PRIVATE_END) {
                    if (MatchLiteral(s, i, "<PRIVATE") && i + 8 < s.size() && (s[i + 8] == ' ' || s[i + 8] == '\t'))
                        offer(TOKEN_PRIVATE_START, 9);
                }
                offer(lit.code, MatchLiteral(s, i, lit.text));
            }
        }
        if (IsAlnum(static_cast<unsigned char>(c)) || c == '_') {
            // Known names go first because the general rule below matches the same text: Name="x"
            // gives 8 from both, and the tie keeps the specific code.
            for (const Literal& lit : kAttributes) {
                size_t n = MatchLiteral(s, i, lit.text);
                if (n) {
                    size_t q = MatchQuoted(s, i + n);
                    if (q) offer(lit.code, n + q);
                }
            }
            size_t j = i;
            while (j < s.size() && (IsAlnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
            // Attribute names may hold "_" but words may not, so "_a" without "=" falls apart into
            // a single character and a word.
            if (j < s.size() && s[j] == '=') {
                size_t q = MatchQuoted(s, j + 1);
                if (q) offer(TOKEN_RESOURCE_ATTRIBUTE_UNKNOWN, j + 1 + q - i);
            }
        }
        if (IsBlank(c)) {
            size_t j = i;
            while (j < s.size() && IsBlank(s[j])) ++j;
            offer(TOKEN_WHITESPACE, j - i);
        }
        if (IsAlnum(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < s.size() && IsAlnum(static_cast<unsigned char>(s[j]))) ++j;
            offer(TOKEN_UNKNOWN_WORD, j - i);
        }
        // Offered last with length 1: it loses to every match above, and it keeps best at 1 or
        // more, without which the loop would not advance.
        offer(TOKEN_UNKNOWN_CHAR, 1);
        QPZToken token;
        token.code = code;
        token.lexeme = wxString::From8BitData(s.data() + i, best);
        token.start = static_cast<unsigned>(i);
        // The end is inclusive: "<USER>" at 10 has start 10 and end 15.
        token.end = static_cast<unsigned>(i + best - 1);
        m_tokens.push_back(std::move(token));
        i += best;
    }
}

// Counts all tokens of the text, including those already handed out.
int QPZTokenizer::CountTokens() { return static_cast<int>(m_tokens.size()); }

bool QPZTokenizer::HasMoreTokens() { return m_cursor < m_tokens.size(); }

QPZToken QPZTokenizer::GetNextToken() {
    // Past the end the default token carries TOKEN_EMPTY, a code the scan itself never stores, so
    // it also works as an end mark.
    if (m_cursor >= m_tokens.size()) return QPZToken();
    return m_tokens[m_cursor++];
}

const char* QPZTokenizer::GetTokenName(int code) {
    // Indexed by the code, so the order has to follow QPZ_TOKEN exactly, and the range check
    // relies on TOKEN_ENDQPZ being the last value.
    static const char* const names[] = {
        "TOKEN_EMPTY", "TOKEN_XML_HEADER", "TOKEN_QPZ_VERSION", "TOKEN_COPYRIGHT_START", "TOKEN_COPYRIGHT_END",
        "TOKEN_FOLDER_NAME_START", "TOKEN_FOLDER_NAME_END", "TOKEN_PROJECT_NAME_START", "TOKEN_PROJECT_NAME_END",
        "TOKEN_PROJECT_VERSION_START", "TOKEN_PROJECT_VERSION_END", "TOKEN_PROJECT_TITLE_START",
        "TOKEN_PROJECT_TITLE_END", "TOKEN_PROJECT_DESCRIPTION_START", "TOKEN_PROJECT_DESCRIPTION_END",
        "TOKEN_AUTHOR_START", "TOKEN_AUTHOR_END", "TOKEN_KEYWORDS_START", "TOKEN_KEYWORDS_END",
        "TOKEN_GENERATOR_START", "TOKEN_GENERATOR_END", "TOKEN_CREATION_DATE_START", "TOKEN_CREATION_DATE_END",
        "TOKEN_MODIFICATIONS_START", "TOKEN_MODIFICATIONS_END", "TOKEN_MODIFICATION_START",
        "TOKEN_MODIFICATION_END", "TOKEN_ACTION_DATE_START", "TOKEN_ACTION_DATE_END", "TOKEN_ACTION_USER_START",
        "TOKEN_ACTION_USER_END", "TOKEN_ACTIONS_START", "TOKEN_ACTIONS_END", "TOKEN_ACTION_START",
        "TOKEN_ACTION_END", "TOKEN_RESOURCES_START", "TOKEN_RESOURCES_END", "TOKEN_RESOURCE_START",
        "TOKEN_RESOURCE_END", "TOKEN_COMMENT_START", "TOKEN_COMMENT_END", "TOKEN_INFORMATION_START",
        "TOKEN_INFORMATION_END", "TOKEN_PRIVATE_START", "TOKEN_PRIVATE_END", "TOKEN_RESOURCE_ATTRIBUTE_NAME",
        "TOKEN_RESOURCE_ATTRIBUTE_TYPE", "TOKEN_RESOURCE_ATTRIBUTE_SCOPE", "TOKEN_RESOURCE_ATTRIBUTE_PRECACHING",
        "TOKEN_RESOURCE_ATTRIBUTE_DESCRIPTION", "TOKEN_RESOURCE_ATTRIBUTE_SUBMISSION_ORDER",
        "TOKEN_RESOURCE_ATTRIBUTE_LOWRES", "TOKEN_RESOURCE_ATTRIBUTE_MIME", "TOKEN_RESOURCE_ATTRIBUTE_UNKNOWN",
        "TOKEN_WHITESPACE", "TOKEN_UNKNOWN_WORD", "TOKEN_UNKNOWN_CHAR", "TOKEN_ENDQPZ"};
    if (code < 0 || code > TOKEN_ENDQPZ) return "???";
    return names[code];
}
