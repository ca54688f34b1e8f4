// File-name, XML and quote clean-ups.
#include "ZORPNameClean.h"

#include "ZORPConstants.h"

namespace {

bool Contains(const wxString& s, wxUniChar c) { return s.find(c) != wxString::npos; }

// Replaces every c by "_"; true when there was one.
bool ReplaceAll(wxString& s, wxUniChar c) {
    bool any = false;
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (*it == c) {
            *it = '_';
            any = true;
        }
    }
    return any;
}

bool IsSquareBracket(wxUniChar c) { return c == '[' || c == ']'; }

// Every backslash of the name escapes a square bracket.
bool BackslashesEscapeBrackets(const wxString& s) {
    for (size_t i = 0; i < s.length(); ++i) {
        if (s[i] == '\\' && (i + 1 >= s.length() || !IsSquareBracket(s[i + 1])))
            return false;
    }
    return true;
}

// Looks for a c that stands without a backslash directly before it. With escapes off, every c
// counts as unescaped.
bool HasUnescaped(const wxString& s, wxUniChar c, bool escapes) {
    for (size_t i = 0; i < s.length(); ++i) {
        if (s[i] == c && !(escapes && i > 0 && s[i - 1] == '\\'))
            return true;
    }
    return false;
}

} // namespace

void FilterInvalidFileNameChars(wxString& name, bool extra, bool dots) {
    if (name.empty())
        return;
    for (auto it = name.begin(); it != name.end(); ++it) {
        // The character is copied before the tests because the same position may be overwritten.
        const wxUniChar c = *it;
        if (Contains(InvalidFileNameChars, c) || (extra && Contains(ExtraInvalidFileNameChars, c)) ||
            (dots && c == '.'))
            *it = '_';
    }
}

// Works through the two character sets in turn. The flag all overrides escapes and brackets, so
// these matter only when it is off.
bool FilterInvalidCharsForFilename(wxString& name, bool all, bool escapes, bool brackets, bool dotsAndHyphens) {
    if (name.empty())
        return false;
    bool replaced = false;
    for (wxUniChar c : InvalidFileNameChars) {
        if (!Contains(name, c))
            continue;
        // Backslashes stay only when every one of them escapes a bracket: "a\[1\]" keeps both,
        // while a single other backslash gets them all replaced.
        if (!all && escapes && c == '\\' && BackslashesEscapeBrackets(name))
            continue;
        // The "|=" runs ReplaceAll each time; a short-circuit "||" would skip it after the first
        // hit.
        replaced |= ReplaceAll(name, c);
    }
    // This loop has to come second, because a backslash already replaced above no longer escapes
    // the bracket after it.
    for (wxUniChar c : ExtraInvalidFileNameChars) {
        if (!Contains(name, c))
            continue;
        if (all)
            replaced |= ReplaceAll(name, c);
        else if (brackets && IsSquareBracket(c) && HasUnescaped(name, c, escapes))
            replaced |= ReplaceAll(name, c);
    }
    // Applies whatever the other flags say, and to every dot, including the one before an
    // extension: "a-b.txt" becomes "a_b_txt".
    if (dotsAndHyphens) {
        replaced |= ReplaceAll(name, '.');
        replaced |= ReplaceAll(name, '-');
    }
    return replaced;
}

bool FilterInvalidCharsForXMLTags(wxString& name, bool replace) {
    if (name.empty())
        return false;
    if (name[0] >= '0' && name[0] <= '9')
        return true;
    bool invalid = false;
    for (wxUniChar c : InvalidXmlTagChars) {
        if (!Contains(name, c))
            continue;
        // Set with or without replace, so a name that has just been cleaned still returns true.
        invalid = true;
        if (replace)
            ReplaceAll(name, c);
    }
    return invalid;
}

bool FilterInvalidCharsForXMLData(wxString& text, bool replace) {
    if (text.empty())
        return false;
    bool special = false;
    bool lineEnds = false;
    for (wxUniChar c : XmlSpecialChars) {
        if (!Contains(text, c))
            continue;
        // Line ends are only noted here and do not count for the result. Their entity contains an
        // ampersand, so it is inserted after the loop, where the "&" replacement can no longer
        // alter it.
        if (c == '\r' || c == '\n') {
            if (replace)
                lineEnds = true;
            continue;
        }
        special = true;
        if (!replace)
            continue;
        // Ampersands go first, so the entities added later stay intact.
        switch (static_cast<char>(c.GetValue())) {
        case '&': text.Replace("&", XmlAmpEntity); break;
        case '<': text.Replace("<", XmlLtEntity); break;
        case '>': text.Replace(">", XmlGtEntity); break;
        case '\'': text.Replace("'", XmlAposEntity); break;
        case '"': text.Replace("\"", XmlQuotEntity); break;
        default: break;
        }
    }
    if (lineEnds) {
        // The pair goes first so that one line end gives one entity; replacing the single
        // characters first would give two.
        text.Replace(CRLF, LineFeedHexEntity);
        text.Replace(CarriageReturn, LineFeedHexEntity);
        text.Replace(LineFeed, LineFeedHexEntity);
    }
    return special;
}

// Takes at most one quote from each end, and each end on its own, so a quote on one side only is
// removed too.
void RemoveLeadTrailDQuotes(wxString& text) {
    if (text.empty())
        return;
    if (text[0] == '"')
        text.erase(0, 1);
    // The text is tested again because a lone quote has just been erased and Last needs a
    // character.
    if (!text.empty() && text.Last() == '"')
        text.RemoveLast();
}

namespace {
bool RemoveEnclosing(wxString& text, wxUniChar open, wxUniChar close) {
    // The minimum of 3 leaves "()" and a bare pair of quotes as they are. Only the outer pair
    // goes: "((a))" becomes "(a)".
    if (text.length() < 3 || text[0] != open || text.Last() != close)
        return false;
    text = text.Mid(1, text.length() - 2);
    return true;
}
} // namespace

bool RemoveEnclosingParens(wxString& text) { return RemoveEnclosing(text, '(', ')'); }
bool RemoveEnclosingDQuotes(wxString& text) { return RemoveEnclosing(text, '"', '"'); }
