/*
 * Turns the array before a SETPAGEDEF keyword into a list of layouts and such a list back into
 * command text. Reading walks the tokens backwards from the keyword to the array's "[", collecting
 * each procedure's code without its outer braces. Writing puts the braces back around each page
 * and joins the items into the array. The balance check tokenises a page in that same written
 * form, so it judges what a later read would meet.
 */
#include "PageDefLayouts.h"

#include "EditRequest.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

bool IsLayoutSpace(const ZORPToken& t) { return !(t.GetType() & unsigned(ZORPToken::SIGNIFICANT_TYPES)); }

wxString LineEndOf(const EditRequest& request) { return request.m_eol.empty() ? wxString("\n") : request.m_eol; }

bool EndsWithLineEnd(const wxString& text) {
    return !text.empty() && (text.Last() == '\n' || text.Last() == '\r');
}

}  // namespace

bool ReadPageDefCommand(const EditRequest& request, PageDefCommand& out) {
    out = PageDefCommand();
    ZORPTokenIterator it;
    // Blanks and comments are kept as tokens because a page's text is rebuilt from the lexemes
    // alone.
    it.SetString(request.m_text, ZORPToken::ALL_TYPES, nullptr);
    const unsigned keyword = PageKeywordStart(it, request);
    out.replaceStart = int(keyword);
    std::vector<ZORPToken> tokens;
    for (const ZORPToken& t : it.GetTokens()) {
        if (t.GetStartPos() >= keyword) break;
        tokens.push_back(t);
    }
    size_t i = tokens.size();
    while (i > 0 && IsLayoutSpace(tokens[i - 1])) --i;
    if (i == 0) return true;  // a bare keyword: nothing to read
    if (tokens[i - 1].GetLexeme() != "]") return false;
    --i;
    const wxString eol = LineEndOf(request);
    std::vector<PageDefLayout> layouts;
    // Counts braces from the right, so "}" opens a level and "{" closes one. Layouts are found
    // last to first and inserted at the front: "[{a} /R {b}]" yields b, /R, a and ends up as a,
    // /R, b.
    int procDepth = 0;
    wxString page;
    while (i > 0) {
        const ZORPToken& t = tokens[--i];
        const wxString lexeme = t.GetLexeme();
        if (procDepth == 0) {
            if (lexeme == "[") {
                out.layouts = std::move(layouts);
                out.replaceStart = int(t.GetStartPos());
                return true;
            }
            if (lexeme == "}") {
                procDepth = 1;
                page.clear();
            } else if (lexeme == "/R") {
                PageDefLayout repeat;
                repeat.repeat = true;
                repeat.text = "/R";
                layouts.insert(layouts.begin(), repeat);
            } else if (!IsLayoutSpace(t)) {
                return false;  // an operand the layouts cannot hold
            }
            continue;
        }
        // Inner braces belong to the page and are prepended like other lexemes. In "{a {b} c}" the
        // depth goes 1, 2, 1, 0, and only the outer pair is left out.
        if (lexeme == "}") {
            ++procDepth;
        } else if (lexeme == "{" && --procDepth == 0) {
            PageDefLayout layout;
            // White space before the closing brace is replaced by one line end, so repeated edits
            // do not add blank lines. An empty procedure becomes just the line end.
            layout.text = page.Trim(true) + eol;
            layouts.insert(layouts.begin(), layout);
            continue;
        }
        page.Prepend(lexeme);
    }
    return false;  // the text began inside the array
}

wxString PageDefCommentMarker(const wxString& commentTemplate) {
    const wxString head = commentTemplate.BeforeLast(' ');
    return head.AfterLast('\t');
}

wxString PageDefCommentLine(const wxString& commentTemplate, int page, const wxString& eol) {
    wxString line;
    psprintf(line, commentTemplate, page);
    if (line.EndsWith("\n", &line)) line << eol;
    return line;
}

wxString RenumberPageText(const wxString& text, const wxString& commentTemplate, int page, const wxString& eol) {
    wxString body = text;
    const wxString first = body.BeforeFirst('\n');
    // An old comment line is known by the marker, whatever its number, and is removed before the
    // new one is added. A page moved from 3 to 2 thus keeps one comment line, with the number 2.
    if (first.Contains(PageDefCommentMarker(commentTemplate))) {
        const size_t end = body.find('\n');
        body = end == wxString::npos ? wxString() : body.Mid(end + 1);
    }
    return PageDefCommentLine(commentTemplate, page, eol) + body;
}

wxString PageDefPageItem(const wxString& text, const wxString& eol) {
    return " {" + text + (EndsWithLineEnd(text) ? wxString() : eol) + " }";
}

bool IsBalancedPageText(const wxString& text, const wxString& eol) {
    ZORPTokenIterator it;
    // The braces are added before tokenising, so an open string or comment that takes in the
    // closing brace shows up as a last lexeme other than "}".
    it.SetString(PageDefPageItem(text, eol), ZORPToken::ALL_TYPES, nullptr);
    std::vector<wxString> lexemes;
    for (const ZORPToken& t : it.GetTokens())
        if (!IsLayoutSpace(t)) lexemes.push_back(t.GetLexeme());
    int depth = 0;
    for (size_t k = 0; k < lexemes.size(); ++k) {
        if (lexemes[k] == "{") {
            ++depth;
        } else if (lexemes[k] == "}") {
            if (--depth < 0) return false;
        }
        // Only the item's own closing brace may end the procedure.
        if (depth == 0 && k + 1 < lexemes.size()) return false;
    }
    return depth == 0 && !lexemes.empty() && lexemes.back() == "}";
}

wxString PageDefLayoutsText(const std::vector<PageDefLayout>& layouts, const wxString& repeatLabel,
                            const wxString& eol) {
    wxString text;
    for (const PageDefLayout& layout : layouts) {
        // The line end between items also ends the comment after /R, which would otherwise take in
        // the next page.
        if (!text.empty()) text << eol;
        if (layout.repeat)
            text << " /R %\t\t" << repeatLabel;
        else
            text << PageDefPageItem(layout.text, eol);
    }
    return text.Trim(false);
}

wxString WritePageDefCommand(const wxString& layoutsText, const wxString& eol) {
    // The line end before "]" is needed when the last layout is /R, because its comment would
    // otherwise run over the bracket and the keyword.
    return "[" + layoutsText + eol + "] SETPAGEDEF";
}
