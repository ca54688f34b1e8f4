/*
 * Turns the page array of a SETPAGEDEF command into layouts and builds the command text back from
 * them. Reading walks backward from the keyword, because the array stands before it, and inserts
 * each layout at the front so that source order is kept. For writing, RenumberPageText refreshes a
 * page's comment line, PageDefLayoutsText joins the layouts and WritePageDefCommand adds brackets
 * and keyword. The functions share no state.
 */
#include "PageDefLayouts.h"

#include "EditRequest.h"
#include "ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

bool IsLayoutSpace(const ZORPToken& t) { return !(t.GetType() & unsigned(ZORPToken::SIGNIFICANT_TYPES)); }

}  // namespace

void ReadPageDefCommand(const EditRequest& request, PageDefCommand& out) {
    out = PageDefCommand();
    // A negative position counts as 0: no token then lies before it and no layouts are read.
    const unsigned keyword = unsigned(request.m_keywordPos < 0 ? 0 : request.m_keywordPos);
    out.replaceStart = int(keyword);
    ZORPTokenIterator it;
    it.SetString(request.m_text, ZORPToken::ALL_TYPES, nullptr);
    std::vector<ZORPToken> tokens;
    for (const ZORPToken& t : it.GetTokens()) {
        if (t.GetStartPos() >= keyword) break;
        tokens.push_back(t);
    }
    size_t i = tokens.size();
    while (i > 0 && IsLayoutSpace(tokens[i - 1])) --i;
    if (i == 0 || tokens[i - 1].GetLexeme() != "]") return;
    --i;
    std::vector<PageDefLayout> layouts;
    // Both depths rise on closers and fall on openers because the walk is backward. Brackets count
    // only while procDepth is 0, so those in page code leave the array depth alone.
    int depth = 1;
    int procDepth = 0;
    wxString page;
    while (i > 0) {
        const ZORPToken& t = tokens[--i];
        const wxString lexeme = t.GetLexeme();
        if (procDepth == 0) {
            if (lexeme == "]") {
                ++depth;
            } else if (lexeme == "[") {
                if (--depth == 0) {
                    out.layouts = std::move(layouts);
                    out.replaceStart = int(t.GetStartPos());
                    return;
                }
            } else if (lexeme == "}") {
                procDepth = 1;
                page.clear();
            } else if (lexeme == "/R" && depth == 1) {
                PageDefLayout repeat;
                repeat.repeat = true;
                repeat.text = "/R";
                layouts.insert(layouts.begin(), repeat);
            }
            continue;
        }
        if (lexeme == "}") {
            ++procDepth;
        } else if (lexeme == "{" && --procDepth == 0) {
            PageDefLayout layout;
            // Trimming before adding the line end keeps repeated edits stable: "a\n" is written as
            // "{a\n }" and read back as "a\n".
            layout.text = page.Trim(true) + "\n";
            layouts.insert(layouts.begin(), layout);
            continue;
        }
        page.Prepend(lexeme);
    }
    // The text began inside the array: keep everything, replace the keyword only.
}

// The template needs a blank: without one the marker is empty, and RenumberPageText would find it
// in any first line.
wxString PageDefCommentMarker(const wxString& commentTemplate) {
    const wxString head = commentTemplate.BeforeLast(' ');
    return head.AfterLast('\t');
}

wxString PageDefCommentLine(const wxString& commentTemplate, int page) {
    wxString line;
    psprintf(line, commentTemplate, page);
    return line;
}

wxString RenumberPageText(const wxString& text, const wxString& commentTemplate, int page) {
    wxString body = text;
    const wxString first = body.BeforeFirst('\n');
    if (first.Contains(PageDefCommentMarker(commentTemplate))) {
        const size_t end = body.find('\n');
        body = end == wxString::npos ? wxString() : body.Mid(end + 1);
    }
    return PageDefCommentLine(commentTemplate, page) + body;
}

wxString PageDefLayoutsText(const std::vector<PageDefLayout>& layouts, const wxString& repeatLabel) {
    wxString text;
    for (const PageDefLayout& layout : layouts) {
        if (layout.repeat)
            text << " /R %\t\t" << repeatLabel << "\n";
        else
            text << " {" << layout.text << " }\n";
    }
    text.Trim(false);
    // Drops the line end after the last entry, since WritePageDefCommand puts its own before the
    // "]".
    const size_t lastEnd = text.rfind('\n');
    if (lastEnd != wxString::npos) text.Truncate(lastEnd);
    return text;
}

wxString WritePageDefCommand(const wxString& layoutsText) { return "[" + layoutsText + "\n] SETPAGEDEF"; }
