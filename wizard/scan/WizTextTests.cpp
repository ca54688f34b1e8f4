/*
 * Judges a text by its content and cuts one command out of a job. The two tests scan the
 * characters directly and stop at the first piece that settles the answer. StripSetProjectCommand
 * works on the tokens of ZORPTokenIterator instead, finds the range to drop and joins the rest
 * again; without a match the text stays as it was.
 */
#include "WizTextTests.h"

#include "files/ZORPFileUtil.h"
#include "ZORPTokenIterator.h"

#include <vector>

namespace zorpwiz {

bool BeginsWithPostScriptHeader(const wxString& text) {
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos) end = text.length();
        const wxString line = text.substr(start, end - start);
        // The "%!" must be in the first column of that line, so " %!" gives false.
        if (line.find_first_not_of(" \t") != wxString::npos) return line.StartsWith("%!");
        // A CR LF pair yields an empty line between its two characters, which the blank test
        // passes over.
        start = end + 1;
    }
    return false;
}

bool IsFShowFormFile(const wxString& path) {
    wxString text;
    if (!ReadFileContents(path, text)) return false;
    bool inComment = false, started = false, closed = false;
    int stringDepth = 0, braceDepth = 0;
    size_t start = 0;
    const size_t length = text.length();
    while (start < length) {
        size_t end = text.find_first_of("\t\r\n %(){}", start);
        // Taken before end is replaced, because npos means a last word that runs to the end of the
        // text.
        const bool word = end != start;
        if (end == wxString::npos) end = length;
        const wxString t = word ? text.substr(start, end - start) : text.substr(start, 1);
        start = word ? end : start + 1;
        if (inComment) {
            if (t == "\r" || t == "\n") inComment = false;
            continue;
        }
        // Comes before the tests for "%" and braces, so these have no effect inside a string. The
        // depth lets nested parentheses pass.
        if (stringDepth > 0) {
            if (t == "(") ++stringDepth;
            else if (t == ")") --stringDepth;
            continue;
        }
        if (!word) {
            if (t == "%") inComment = true;
            else if (t == "(") stringDepth = 1;
            if (t != "{" && t != "}") continue;
        }
        // A significant token: a word or a brace.
        if (!started) {
            if (t != "{") return false;
            started = true;
        }
        if (t == "{") {
            ++braceDepth;
        } else if (t == "}") {
            // In "{ a { b } c } FSHOW" the depth goes 1, 2, 1, 0, so only the outer brace sets
            // closed. Words before that point are accepted whatever they are.
            if (--braceDepth == 0) closed = true;
        } else if (closed && t != "FSHOW") {
            return false;
        }
    }
    // Still false for an empty file, for comments alone and for a procedure left open.
    return closed;
}

wxString StripSetProjectCommand(wxString& text) {
    ZORPTokenIterator iterator(text);
    const ZORPTokenStore& tokens = iterator.GetTokens();
    const unsigned int skipped =
        ZORPToken::COMMENT | ZORPToken::BLANKSPACE | ZORPToken::FORMFEED | ZORPToken::NEWLINE;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].GetType() != ZORPToken::KEYWORD || tokens[k].GetLexeme() != "SETPROJECT") continue;
        // The farthest "[" among the four significant tokens before the keyword.
        long bracket = -1;
        int seen = 0;
        for (long i = long(k) - 1; i >= 0 && seen < 4; --i) {
            if (tokens[i].GetType() & skipped) continue;
            ++seen;
            if (tokens[i].GetType() == ZORPToken::LEFT_BRACKET) bracket = i;
        }
        if (bracket < 0) continue;
        long first = bracket;
        // Comments are not in this mask, so a comment in front of the bracket stays and stops the
        // walk.
        const unsigned int space = ZORPToken::BLANKSPACE | ZORPToken::FORMFEED | ZORPToken::NEWLINE;
        while (first > 0 && (tokens[first - 1].GetType() & space)) --first;
        std::string rebuilt;
        for (size_t i = 0; i < tokens.size(); ++i)
            if (long(i) < first || i > k) rebuilt += tokens[i].GetLexemeBytes();
        text = ZORPLexText(rebuilt);
        // The tokens describe the text before the cut, so the search has to end here.
        break;
    }
    return text;
}

}  // namespace zorpwiz
