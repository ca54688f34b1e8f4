/*
 * Turns the operands of the SETLKF, SETSKIP and SETMEDIA commands into text lines for a list box,
 * and such lines back into command text. The readers tokenise the request's text, keep the tokens
 * before the keyword and walk them from last to first, so most results are inserted at the front
 * to keep their order. On the way they note where the operand starts, for the caller to replace
 * from there. No state is shared: the list line itself carries the data, so a line's format and
 * its parser must change together. A reader that returns false may leave its result partly filled.
 */
#include "ListEntries.h"

#include <algorithm>
#include <cstdlib>

#include "EditRequest.h"
#include "PageTokens.h"
#include "ZORPTokenIterator.h"

namespace {

constexpr unsigned kLineMask = 0xfed7ff;     // comments are tokens, blanks are not
constexpr unsigned kCommandMask = 0xf7f7ff;  // comments, line ends and form feeds are tokens

bool IsLineBreak(const ZORPToken& t) { return (t.GetType() & (ZORPToken::NEWLINE | ZORPToken::FORMFEED)) != 0; }

bool IsBracketOrBraceText(const wxString& t) { return t == "{" || t == "}" || t == "[" || t == "]"; }

// The cut leaves the blank before the "%" in place. A line from MakeLKFListLine without a comment
// ends in that same blank, so both kinds compare equal in FindDuplicateFrame.
wxString FrameText(const wxString& line) { return line.BeforeFirst('%'); }

// A comment's text without the carriage return of a CR LF line end.
wxString CommentText(const ZORPToken& t) {
    wxString text = t.GetLexeme();
    while (text.EndsWith("\r")) text.RemoveLast();
    return text;
}

}  // namespace

// A text longer than its column is not cut but pushes the rest to the right. ParseLKFListLine goes
// by tokens, so the widths serve the eye and the text comparison in FindDuplicateFrame.
wxString MakeLKFListLine(const wxString f[6]) {
    return wxString::Format("%6s %11s %10s %10s %11s %s", f[0], f[1], f[2], f[3], f[4], f[5]);
}

void ParseLKFListLine(const wxString& line, wxString fields[6]) {
    for (int i = 0; i < 6; ++i) fields[i].clear();
    ZORPTokenIterator it;
    it.SetString(line, int(kLineMask), nullptr);
    int i = 0;
    for (const ZORPToken& t : it.GetTokens()) {
        // Stops before a seventh token, which would be written past the end of the array.
        if (i == 6) break;
        if (t.GetType() & kLineMask) fields[i++] = t.GetLexeme();
    }
}

// Walks back from the keyword with a small state machine: depth 1 is inside the outer brackets,
// depth 2 inside a frame. A comment behind a frame is met before the frame itself, so it waits in
// "pending" until the frame's "[" is reached and then becomes the sixth field.
bool ReadLKFCommand(const EditRequest& request, LKFCommand& out) {
    out = LKFCommand();
    ZORPTokenIterator it;
    it.SetString(request.m_text, int(kCommandMask), nullptr);
    const unsigned keyword = PageKeywordStart(it, request);
    std::vector<ZORPToken> tokens;
    for (const ZORPToken& t : it.GetTokens()) {
        if (t.GetStartPos() >= keyword) break;
        if (t.GetType() & kCommandMask) tokens.push_back(t);
    }
    size_t i = tokens.size();
    // Comments between the outer "]" and the keyword become comment lines at the end.
    wxArrayString tail;
    while (i > 0 && (IsLineBreak(tokens[i - 1]) || tokens[i - 1].GetType() == ZORPToken::COMMENT)) {
        --i;
        if (tokens[i].GetType() == ZORPToken::COMMENT) tail.Insert(CommentText(tokens[i]), 0);
    }
    // With no token before the keyword there is nothing to read, which counts as success with no
    // lines and replaceStart still -1. Comments or line ends alone are refused.
    if (i == 0) {
        if (tokens.empty()) return true;
        return false;
    }
    if (tokens[--i].GetLexeme() != "]") return false;
    int depth = 1;
    wxArrayString values;
    wxString pending;
    bool outerFound = false;
    while (i > 0) {
        const ZORPToken t = tokens[--i];
        const wxString lexeme = t.GetType() == ZORPToken::COMMENT ? CommentText(t) : t.GetLexeme();
        if (IsLineBreak(t)) continue;
        if (lexeme == "]") {
            // A second "]" before the frame's "[" would be a third level, which the command does
            // not have.
            if (depth == 2) return false;
            depth = 2;
            values.clear();
            continue;
        }
        if (lexeme == "[") {
            // Going backwards, "[" closes a level: from 2 to 1 a frame is complete, from 1 to 0
            // the outer bracket is found and the walk ends.
            if (--depth == 0) {
                outerFound = true;
                out.replaceStart = int(t.GetStartPos());
                break;
            }
            if (values.size() != 5) return false;
            wxString fields[6];
            // The escape character 0 makes wxJoin leave the values as they are; its default would
            // put a backslash before a blank inside a value such as "(a b)". Parsing the joined
            // text and formatting it again brings the frame into the list's columns.
            ParseLKFListLine(wxJoin(values, ' ', 0) + " " + pending, fields);
            out.lines.Insert(MakeLKFListLine(fields), 0);
            pending.clear();
            continue;
        }
        if (depth == 2) {
            // A comment among a frame's values is passed over so that it does not count as one of
            // the five.
            if (t.GetType() == ZORPToken::COMMENT) continue;
            values.Insert(lexeme, 0);
            continue;
        }
        if (t.GetType() != ZORPToken::COMMENT) return false;
        // A comment still waiting here has no frame before it to belong to, so it gets a line of
        // its own.
        if (!pending.empty()) out.lines.Insert(pending, 0);
        pending.clear();
        // What stands before the comment decides: after a line end it is a line of its own, after
        // another token it may belong to the frame on that line.
        if (i == 0 || IsLineBreak(tokens[i - 1]))
            out.lines.Insert(lexeme, 0);
        else
            pending = lexeme;
    }
    // An outer "[" before the start of the text is not there to replace.
    if (!outerFound) return false;
    // This happens for "[%text", the form WriteLKFCommand gives a list whose first line is a
    // comment: the comment was waiting when the outer "[" ended the walk.
    if (!pending.empty()) out.lines.Insert(pending, 0);
    for (const wxString& line : tail) out.lines.Add(line);
    const wxString before = request.m_text.Left(size_t(out.replaceStart));
    const size_t lineStart = before.find_last_of("\r\n");
    // Counts the characters between the last line end and the "[". For a line feed, two blanks and
    // "[", replaceStart is 3 and the line end is at 0, so the indentation is 3 - 0 - 1 = 2. With
    // no line end before the bracket 0 is taken.
    out.indentation = lineStart == wxString::npos ? 0 : int(before.length() - lineStart - 1);
    return true;
}

// Lines the frames up under each other. With an indentation of 4 the outer "[" stands in column 4
// and the first frame's "[" in column 6; a later line gets one blank, the 4 blanks of the
// indentation and the blank in the format, which is column 6 again.
wxString WriteLKFCommand(const wxArrayString& lines, int indentation, const wxString& lineEnd) {
    const wxString indent(' ', size_t(std::max(0, indentation)));
    wxString text = "[";
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
        const wxString& line = lines[i];
        if (IsCommentLine(line)) {
            // Takes back the blank written after the previous line end, so the comment starts in
            // the first column.
            if (i > 0 && text.EndsWith(" ")) text.RemoveLast();
            text << line;
        } else {
            wxString f[6];
            ParseLKFListLine(line, f);
            if (i > 0) text << indent;
            text << wxString::Format(n == 1 ? " [ %5s %5s %5s %5s %5s ] %s" : " [ %5s %5s %5s %5s %5s ]    %s",
                                     f[0], f[1], f[2], f[3], f[4], f[5]);
        }
        // The line end is needed even after the last line: a comment runs to the end of its line
        // and would otherwise swallow the closing bracket and the keyword.
        text << lineEnd;
        if (i + 1 < n) text << " ";
    }
    if (n > 0) text << indent;
    text << "] SETLKF";
    return text;
}

bool IsLKFSizeAccepted(EditRequest& request, const wxString& value) {
    // The tests of the first and last character below need at least one character.
    if (value.empty()) return false;
    if (request.IsDatabaseFieldName(value) || request.IsIntegerVariable(value)) return true;
    if (value[0] == wxUniChar(0xAB) || value.Last() == wxUniChar(0xBB)) return true;
    // atoi takes the leading integer, so "12.5" counts as 12 and passes, while text that does not
    // start with a number counts as 0 and is refused.
    return std::atoi(value.utf8_str().data()) != 0;
}

// Asks the tokeniser for blanks and comments too, because these are what would split a value or
// hide what follows it. "10 20" fails at the blank between the numbers; blanks around the value
// are trimmed first and do no harm.
bool IsSingleValue(const wxString& value) {
    wxString v = value;
    v.Trim(true).Trim(false);
    if (v.empty()) return true;
    ZORPTokenIterator it;
    it.SetString(v, ZORPToken::ALL_TYPES, nullptr);
    int count = 0;
    for (const ZORPToken& t : it.GetTokens()) {
        if (t.GetLength() == 0) continue;
        if (t.GetType() & (ZORPToken::COMMENT | ZORPToken::LEFT_BRACKET | ZORPToken::RIGHT_BRACKET |
                           ZORPToken::LEFT_BRACE | ZORPToken::RIGHT_BRACE | ZORPToken::OPEN_STRING |
                           ZORPToken::BLANKSPACE | ZORPToken::NEWLINE | ZORPToken::FORMFEED | ZORPToken::NUL_BYTE))
            return false;
        ++count;
    }
    return count == 1;
}

// Compares each frame with the later ones as text, so "1" and "1.0" are different values here. For
// the lines A, comment, B, A the result is later 3 and earlier 1, because comment lines are not
// counted. Without a duplicate the two outputs stay untouched.
bool FindDuplicateFrame(const wxArrayString& lines, int* later, int* earlier) {
    int a = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsCommentLine(lines[i])) continue;
        ++a;
        int b = a;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (IsCommentLine(lines[j])) continue;
            ++b;
            if (FrameText(lines[i]) == FrameText(lines[j])) {
                *later = b;
                *earlier = a;
                return true;
            }
        }
    }
    return false;
}

// A backslash is copied together with the character after it, so "\(" is not escaped twice and a
// second pass changes nothing. EscapeFieldText differs: it takes plain text and doubles each
// backslash.
wxString EscapeStringText(const wxString& text) {
    wxString out;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\\') {
            out << c;
            if (i + 1 < text.length())
                out << text[++i];
            else
                out << c;
        } else if (c == '(' || c == ')') {
            out << '\\' << c;
        } else {
            out << c;
        }
    }
    return out;
}

wxString FormatSkipEntry(const SkipEntry& e) {
    for (const wxString& v : e.values)
        if (v.empty()) return wxString();
    // A leading "/" marks a name, which is written bare; other texts get the parentheses of a
    // string back.
    const wxString shown = e.pcc.StartsWith("/") ? e.pcc : "(" + e.pcc + ")";
    // Short operands are filled up to 13 characters so that the brackets line up: "/CC1" has 4
    // characters and gets 9 blanks. From 13 characters on, one blank follows and the values are
    // not padded.
    if (shown.length() < 13)
        return shown + wxString(' ', 13 - shown.length()) +
               wxString::Format("[ %5s %11s %10s %11s %11s  ]", e.values[0], e.values[1], e.values[2], e.values[3],
                                e.values[4]);
    return shown + wxString::Format(" [ %s %s %s %s %s ]", e.values[0], e.values[1], e.values[2], e.values[3],
                                    e.values[4]);
}

SkipEntry ParseSkipEntry(const wxString& line) {
    SkipEntry e;
    ZORPTokenIterator it;
    it.SetString(line, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    int k = 0;
    for (const ZORPToken& t : it.GetTokens()) {
        if (!(t.GetType() & unsigned(ZORPToken::SIGNIFICANT_TYPES))) continue;
        const wxString lexeme = t.GetLexeme();
        // Token 0 is the operand, token 1 the "[" that is skipped, and tokens 2 to 6 are the
        // values 0 to 4. A string loses its outer parentheses; escapes inside stay as written.
        if (k == 0)
            e.pcc = lexeme.StartsWith("(") ? lexeme.Mid(1, lexeme.length() >= 2 ? lexeme.length() - 2 : 0) : lexeme;
        else if (k >= 2 && k < 7)
            e.values[k - 2] = lexeme;
        if (++k == 7) break;
    }
    return e;
}

// Works backwards with the same two depths as ReadLKFCommand, but an entry has its operand in
// front of the bracket, so that token is fetched once the entry's "[" is reached. Having no tokens
// before the keyword is a refusal here.
bool ReadSkipCommand(const EditRequest& request, SkipCommand& out) {
    out = SkipCommand();
    ZORPTokenIterator it;
    it.SetString(request.m_text, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    const unsigned keyword = PageKeywordStart(it, request);
    std::vector<ZORPToken> tokens;
    for (const ZORPToken& t : it.GetTokens()) {
        if (t.GetStartPos() >= keyword) break;
        if (t.GetType() & unsigned(ZORPToken::SIGNIFICANT_TYPES)) tokens.push_back(t);
    }
    size_t i = tokens.size();
    if (i == 0 || tokens[--i].GetLexeme() != "]") return false;
    int depth = 1;
    wxArrayString values;
    // The text's start before the table's "[": nothing safe to replace.
    while (i > 0) {
        const ZORPToken t = tokens[--i];
        const wxString lexeme = t.GetLexeme();
        if (lexeme == "]") {
            if (depth != 1) return false;
            depth = 2;
            values.clear();
        } else if (lexeme == "[") {
            if (--depth == 0) {
                out.replaceStart = int(t.GetStartPos());
                return true;
            }
            // The operand is taken from the token before the "[", so one must be left.
            if (values.size() != 5 || i == 0) return false;
            const ZORPToken pcc = tokens[--i];
            SkipEntry e;
            if (pcc.GetType() == ZORPToken::STRING)
                e.pcc = pcc.GetLexeme().Mid(1, pcc.GetLexeme().length() - 2);
            else if (pcc.GetLexeme().StartsWith("/"))
                e.pcc = pcc.GetLexeme();
            else
                return false;
            for (int k = 0; k < 5; ++k) e.values[k] = values[k];
            out.lines.Insert(FormatSkipEntry(e), 0);
        } else {
            // At depth 1 the operands were already consumed with their entries, so another token
            // there does not fit the form.
            if (depth != 2 || IsBracketOrBraceText(lexeme)) return false;
            values.Insert(lexeme, 0);
            if (values.size() > 5) return false;
        }
    }
    return false;
}

// Parsing each line again drops the column padding of the list. Two entries give "[ /A [ 1 2 3 4 5
// ]", a line end, " /B [ 1 2 3 4 5 ]", a line end and "] SETSKIP"; an empty list gives "[]
// SETSKIP".
wxString WriteSkipCommand(const wxArrayString& lines, const wxString& lineEnd) {
    wxString text = "[";
    for (size_t k = 0; k < lines.size(); ++k) {
        const SkipEntry e = ParseSkipEntry(lines[k]);
        if (k > 0) text << lineEnd << " ";
        const wxString pcc = e.pcc.StartsWith("/") ? e.pcc : "(" + e.pcc + ")";
        text << " " << pcc
             << wxString::Format(" [ %s %s %s %s %s ]", e.values[0], e.values[1], e.values[2], e.values[3],
                                 e.values[4]);
    }
    if (!lines.empty()) text << lineEnd;
    text << "] SETSKIP";
    return text;
}

wxString EscapeFieldText(const wxString& text) {
    wxString out;
    for (wxUniChar c : text) {
        if (c == '\\' || c == '(' || c == ')') out << '\\';
        out << c;
    }
    return out;
}

// Pairs are taken from left to right, so "\\(" becomes "\(". A backslash before another character,
// as in "\101", is kept.
wxString UnescapeFieldText(const wxString& text) {
    wxString out;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\\' && i + 1 < text.length() &&
            (text[i + 1] == '\\' || text[i + 1] == '(' || text[i + 1] == ')'))
            ++i;
        out << text[i];
    }
    return out;
}

// The colons hold the positions, so empty parts in the middle stay. Type "Plain" and weight "75"
// first give "Plain::75::" and, with the trailing colons removed, "(Plain::75)".
wxString MakeMediaEntry(const wxString parts[5]) {
    bool any = false;
    for (int i = 0; i < 5; ++i) any |= !parts[i].empty();
    if (!any) return wxString();
    wxString text;
    for (int i = 0; i < 5; ++i) text << (i ? ":" : "") << EscapeFieldText(parts[i]);
    while (text.EndsWith(":")) text.RemoveLast();
    return "(" + text + ")";
}

void ParseMediaEntry(wxString entry, wxString parts[5]) {
    for (int i = 0; i < 5; ++i) parts[i].clear();
    if (entry.empty()) return;
    if (entry.StartsWith("(")) entry.Remove(0, 1);
    // A ")" after a backslash belongs to the text and is not the closing parenthesis.
    if (entry.EndsWith(")") && !entry.EndsWith("\\)")) entry.RemoveLast();
    int part = 0;
    wxString current;
    for (wxUniChar c : entry) {
        // After four colons the rest goes into the fifth part, further colons included, which
        // keeps the index inside the array. An operand without colons, such as a name, ends up
        // whole in part 0.
        if (c == ':' && part < 4) {
            parts[part++] = UnescapeFieldText(current);
            current.clear();
        } else {
            current << c;
        }
    }
    parts[part] = UnescapeFieldText(current);
}

// Reads from the keyword backwards: first the optional copies selection, then either an array of
// media or a single operand. SETMEDIAT takes a single operand and no copies selection. On success
// replaceStart is set on each path.
bool ReadMediaCommand(EditRequest& request, const wxString& keyword, MediaCommand& out) {
    out = MediaCommand();
    ZORPTokenIterator it;
    it.SetString(request.m_text, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    const unsigned keywordPos = PageKeywordStart(it, request);
    std::vector<ZORPToken> tokens;
    for (const ZORPToken& t : it.GetTokens()) {
        if (t.GetStartPos() >= keywordPos) break;
        if (t.GetType() & unsigned(ZORPToken::SIGNIFICANT_TYPES)) tokens.push_back(t);
    }
    size_t i = tokens.size();
    if (i == 0) return false;
    ZORPToken t = tokens[--i];
    auto isOperand = [](const ZORPToken& tok) {
        return tok.GetType() == ZORPToken::STRING || tok.GetType() == ZORPToken::UNKNOWN;
    };
    if (keyword == "SETMEDIAT") {
        if (!isOperand(t)) return false;
        out.entries.Add(t.GetLexeme());
        out.currentPageOnly = true;
        out.replaceStart = int(t.GetStartPos());
        return true;
    }
    // The type of the token before "]" tells a copies selection from a media array; if it is not
    // in the mask, the bracket is left for the array loop below.
    if (t.GetLexeme() == "]" && i > 0 && (tokens[i - 1].GetType() & 0x40480u)) {
        wxArrayString parts;
        for (;;) {
            if (i == 0) return false;
            const ZORPToken c = tokens[--i];
            if (c.GetLexeme() == "[") {
                t = c;
                break;
            }
            if (IsBracketOrBraceText(c.GetLexeme())) return false;
            // Names that are neither a database field nor an integer variable are collected for a
            // warning and do not make the read fail.
            if (c.GetType() == ZORPToken::UNKNOWN && !request.IsDatabaseFieldName(c.GetLexeme()) &&
                !request.IsIntegerVariable(c.GetLexeme()))
                out.unknownNames.Add(c.GetLexeme());
            parts.Insert(c.GetLexeme(), 0);
        }
        out.copies = "[" + wxJoin(parts, ' ', 0) + "]";
        out.hasCopies = true;
        if (i > 0) t = tokens[--i];
    }
    if (t.GetLexeme() == "]") {
        for (;;) {
            if (i == 0) return false;
            const ZORPToken e = tokens[--i];
            if (e.GetLexeme() == "[") {
                out.replaceStart = int(e.GetStartPos());
                return true;
            }
            if (IsBracketOrBraceText(e.GetLexeme())) return false;
            out.entries.Insert(e.GetLexeme(), 0);
        }
    }
    if (!isOperand(t)) return false;
    // The bare name is turned into a string, the form in which the dialog's entries are kept.
    out.entries.Add(t.GetLexeme() == "null" ? wxString("(null)") : t.GetLexeme());
    out.replaceStart = int(t.GetStartPos());
    return true;
}

// "1 2" becomes "[1 2]" and a lone "[" becomes "[]". A field holding just blanks is not empty, so
// it gives "[]" and not the selection that was read.
wxString MakeCopiesSelection(const wxString& field, const wxString& read) {
    if (field.empty()) return read.empty() ? wxString("[1 2 3]") : read;
    wxString text = field;
    text.Trim(true).Trim(false);
    if (!text.StartsWith("[")) text.Prepend("[");
    if (!text.EndsWith("]") || text == "[") text << "]";
    return text;
}

bool IsCopiesSelection(const wxString& text) {
    ZORPTokenIterator it;
    it.SetString(text, ZORPToken::ALL_TYPES, nullptr);
    std::vector<ZORPToken> tokens;
    for (const ZORPToken& t : it.GetTokens())
        if (t.GetLength() > 0 && !(t.GetType() & ZORPToken::BLANKSPACE)) tokens.push_back(t);
    if (tokens.size() < 2 || tokens.front().GetLexeme() != "[" || tokens.back().GetLexeme() != "]") return false;
    // Checks what lies between the outer brackets, so "[1][2]" fails at its inner bracket. "[]"
    // passes, as there is nothing to check.
    for (size_t k = 1; k + 1 < tokens.size(); ++k)
        if (!(tokens[k].GetType() & (ZORPToken::INTEGER | ZORPToken::UNKNOWN | ZORPToken::COMPOUND_NAME)))
            return false;
    return true;
}

// One entry stands without brackets, two share a line, and from three on each entry ends its own
// line, with a blank before the second and later ones.
wxString MakeMediaOperand(const wxArrayString& entries, const wxString& fieldsEntry, const wxString& lineEnd) {
    const size_t n = entries.size();
    if (n == 0) return fieldsEntry;
    if (n == 1) return entries[0];
    if (n == 2) return "[" + entries[0] + " " + entries[1] + "]";
    wxString text = "[";
    for (size_t k = 0; k < n; ++k) text << (k ? " " : "") << entries[k] << lineEnd;
    return text + "]";
}
