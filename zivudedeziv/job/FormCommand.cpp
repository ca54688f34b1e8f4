/*
 * Turns the operands ahead of SETFORM or SETBFORM into FormValues and turns the dialog's entries
 * back into command text. Reading runs backward from the keyword over PageTokens: copies list,
 * plane, CACHE, then the form, so the order of these steps mirrors the order in which
 * WriteFormCommand appends them. CACHE words are not kept in the values; the writer deletes the
 * ones in the form text and works out afresh where they belong. Both the deleting and the
 * inserting use WalkFormText, which keeps string contents apart from words.
 */
#include "FormCommand.h"

#include <vector>

#include "CallOperands.h"
#include "EditRequest.h"
#include "PageResourceNames.h"
#include "PageTokens.h"

namespace {

// Copies and form lists: the tokens back to the "[" that opens `last`, each
// but a bracket with a blank ahead; false when no "[" is reached.
bool CollectList(PageTokens& tokens, const ZORPToken& last, bool nested, bool trim, wxString& text, int* start) {
    // Text grows from the right, because tokens arrive last to first. With `trim`, the tokens 3,
    // 2, 1 and "[" ahead of "]" give "[1 2 3]"; without it the blank after the bracket stays: "[ 1
    // 2 3]".
    text = last.GetLexeme();
    int depth = 1;
    ZORPToken t;
    while (tokens.Previous(t)) {
        *start = int(t.GetStartPos());
        const wxString lexeme = t.GetLexeme();
        if (lexeme == "[") {
            // Without `nested` the first "[" ends the list whatever the depth; with it, inner
            // lists such as "[ [a] b ]" are passed over until the outer bracket is matched.
            if (!nested || --depth == 0) {
                if (trim) text.Trim(false);
                text = "[" + text;
                return true;
            }
            text = "[" + text;
        } else if (lexeme == "]") {
            ++depth;
            text = "]" + text;
        } else {
            text = " " + lexeme + text;
        }
    }
    return false;
}

// The in-line definition that ends with the brace `last`, exactly as written.
bool CollectInline(const EditRequest& request, PageTokens& tokens, const ZORPToken& last, wxString& text,
                   int* start) {
    // Tokens serve only to match braces; the text itself is cut from m_text, so spacing and line
    // ends inside the definition survive.
    int depth = 1;
    ZORPToken t;
    while (tokens.Previous(t)) {
        if (t.GetType() & ZORPToken::RIGHT_BRACE) ++depth;
        if ((t.GetType() & ZORPToken::LEFT_BRACE) && --depth == 0) {
            *start = int(t.GetStartPos());
            const int end = int(last.GetStartPos() + last.GetLexeme().length());
            text = request.m_text.Mid(size_t(*start), size_t(end - *start));
            return true;
        }
    }
    return false;
}

bool IsWordDelimiter(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')' || c == '[' || c == ']' ||
           c == '{' || c == '}';
}

// Walks a form text outside strings: `word` gets each word outside strings
// with its end, `string` each top-level string's contents with the position
// after its ")". Returns false from a callback to stop.
void WalkFormText(const wxString& text, const std::function<void(size_t begin, size_t end)>& word,
                  const std::function<void(const wxString& contents, size_t after)>& string) {
    size_t i = 0;
    while (i < text.length()) {
        const wxUniChar c = text[i];
        if (c == '(') {
            int depth = 1;
            size_t j = i + 1;
            for (; j < text.length() && depth > 0; ++j) {
                // A backslash takes the next character with it, so "\)" neither closes the string
                // nor changes the depth.
                if (text[j] == '\\') {
                    ++j;
                    continue;
                }
                if (text[j] == '(') ++depth;
                if (text[j] == ')') --depth;
            }
            // j is already past the closing parenthesis. For "(a.frm)" at 0, j is 7 and the
            // contents are the 5 characters from 1. An unclosed string gets no callback and ends
            // the walk.
            if (depth == 0 && string) string(text.Mid(i + 1, j - i - 2), j);
            i = j;
        } else if (IsWordDelimiter(c)) {
            ++i;
        } else {
            size_t j = i;
            while (j < text.length() && !IsWordDelimiter(text[j])) ++j;
            if (word) word(i, j);
            i = j;
        }
    }
}

bool IsFormName(const wxString& name, const FormLookup& lookup) {
    bool isForm = false;
    // The project's answer wins over the name: an element it holds that is no form stays no form
    // even when called x.frm. The ending, in either case, decides only for names the project does
    // not hold.
    if (lookup && lookup(name, &isForm)) return isForm;
    return name.length() >= 4 && name.Right(4).Lower() == ".frm";
}

}  // namespace

bool ReadFormCommand(EditRequest& request, FormValues& v) {
    // Resetting first leaves the defaults, plane "0" and copies "[1 2 3]", for operands the
    // command lacks; the Present flags tell them from values read.
    v = FormValues();
    PageTokens tokens(request);
    ZORPToken t;
    // A copies selection: "]" after a number.
    {
        // The optional operands are tried on a copy of the token reader, so a mismatch consumes
        // nothing. The number before "]" is what tells a copies selection from a form list that
        // ends in a string or a word.
        PageTokens probe = tokens;
        ZORPToken last, before;
        if (probe.Previous(last) && last.GetLexeme() == "]" && probe.Previous(before) &&
            IsWholeNumberText(before.GetLexeme())) {
            // Only the "]" is taken from the real reader; CollectList must still see the number
            // that the probe has passed.
            tokens.Previous(t);
            int start = 0;
            if (!CollectList(tokens, t, false, true, v.copies, &start)) return false;
            v.copiesPresent = true;
        }
    }
    {
        PageTokens probe = tokens;
        if (probe.Previous(t) && (IsWholeNumberText(t.GetLexeme()) || request.IsIntegerVariable(t.GetLexeme()))) {
            tokens = probe;
            v.plane = t.GetLexeme();
            v.planePresent = true;
        }
    }
    {
        PageTokens probe = tokens;
        if (probe.Previous(t) && t.GetLexeme() == "CACHE") tokens = probe;
    }
    if (!tokens.Previous(t)) return false;
    v.replaceStart = int(t.GetStartPos());
    if (t.GetType() & ZORPToken::STRING) {
        v.form = t.GetLexeme();
    } else if (t.GetLexeme() == "]") {
        if (!CollectList(tokens, t, true, false, v.form, &v.replaceStart)) return false;
    } else if (t.GetType() & ZORPToken::RIGHT_BRACE) {
        if (!CollectInline(request, tokens, t, v.form, &v.replaceStart)) return false;
        v.inlineForm = true;
    } else if (t.GetLexeme() == "CACHE") {
        // Reached when two CACHE words stand together: the step above dropped the later one, this
        // drops the other, and the single token ahead becomes the form.
        if (!tokens.Previous(t)) return false;
        v.replaceStart = int(t.GetStartPos());
        v.form = t.GetLexeme();
    } else {
        v.form = t.GetLexeme();
    }
    return true;
}

wxString DeleteCacheWords(const wxString& text) {
    std::vector<std::pair<size_t, size_t>> cuts;
    WalkFormText(
        text,
        [&](size_t begin, size_t end) {
            if (text.Mid(begin, end - begin) != "CACHE") return;
            // The word and one blank after it (or before it at the end).
            if (end < text.length() && text[end] == ' ')
                ++end;
            else if (begin > 0 && text[begin - 1] == ' ')
                --begin;
            cuts.emplace_back(begin, end);
        },
        nullptr);
    wxString out = text;
    // Erasing from the last cut to the first keeps the earlier positions valid. "[ (a) CACHE (b)
    // CACHE ]" becomes "[ (a) (b) ]".
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) out.erase(it->first, it->second - it->first);
    return out;
}

wxString WriteFormCommand(EditRequest& request, const FormEntries& e, const FormValues& opened,
                          const FormLookup& lookup) {
    wxString form = e.form;
    // Blanks, tabs and line ends at both ends.
    while (!form.empty() && wxString(" \t\r\n").Find(form.Last()) != wxNOT_FOUND) form.RemoveLast();
    while (!form.empty() && wxString(" \t\r\n").Find(form[0]) != wxNOT_FOUND) form.erase(0, 1);
    if (form.empty()) form = "null";
    const wxString plane = e.plane.empty() ? opened.plane : e.plane;
    const wxString copies = e.copies.empty() ? opened.copies : e.copies;

    // Old CACHE words go before new ones are inserted below, so editing a command again does not
    // pile them up. An in-line definition is left as typed.
    if (!form.StartsWith("{")) form = DeleteCacheWords(form);
    const bool caching = !form.StartsWith("{") && !form.Contains("BLGRID") && !form.Contains("TLGRID") &&
                         !form.Contains("AUTOGRID") && form != "null";
    if (form != "null" && !request.IsKnownVariable(form) && !form.StartsWith("{") && !form.StartsWith("[")) {
        // One string stays one form, blanks and parentheses in its name too.
        const bool oneString = form.StartsWith("(") && form.EndsWith(")") && IsSingleOperandText(request, form);
        // A blank between parts, or two strings side by side as in "(a)(b)", means several forms,
        // which need a list. Text that already ends with "]" gets only the opening bracket.
        if (!oneString && (MatchesStarPattern(form, "* *") || MatchesStarPattern(form, "*(*)(*)*")))
            form = "[ " + form + (form.EndsWith("]") ? "" : " ]");
        else if (!oneString)
            form = ToNameOperand(request, form);
    }
    if (caching) {
        // A string that names no form, and a VAR word outside strings, get one CACHE each.
        std::vector<size_t> inserts;
        WalkFormText(
            form,
            [&](size_t begin, size_t end) {
                // Tests just the first three letters, so VAR1 counts as well, and the insert goes
                // after the whole word.
                if (form.Mid(begin, 3) == "VAR") inserts.push_back(end);
            },
            [&](const wxString& contents, size_t after) {
                if (!IsFormName(UnescapeNameText(contents), lookup)) inserts.push_back(after);
            });
        // Positions were gathered left to right; inserting from the right keeps the others valid.
        // When the project holds neither name, "[ (a.ps) (b.frm) ]" becomes "[ (a.ps) CACHE
        // (b.frm) ]".
        for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) form.insert(*it, " CACHE");
    }
    wxString command = form;
    if (e.planeEnabled) command << " " << plane;
    if (e.copiesEnabled) command << " " << copies;
    command << " " << (e.backSide ? "SETBFORM" : "SETFORM");
    return command;
}
