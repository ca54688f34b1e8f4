// Writing a parameter dictionary: which pairs, in which order, how each
// value is formed and where the lines break.
#include "ParamsDictionary.h"

#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <vector>

#include "FieldText.h"
#include "MBCSTokenizer.h"

namespace {

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t'; }

wxString ParamsWriterTrimmed(wxString s) {
    s.Trim(true).Trim(false);
    return s;
}

void TrimRightBlanks(wxString& s) {
    while (!s.empty() && (s.Last() == ' ' || s.Last() == '\t')) s.RemoveLast();
}

void TrimBlanksAndLineEnds(wxString& s, bool right) {
    auto drop = [](wxUniChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    if (right)
        while (!s.empty() && drop(s.Last())) s.RemoveLast();
    else {
        size_t n = 0;
        while (n < s.length() && drop(s[n])) ++n;
        s.erase(0, n);
    }
}

// End (exclusive) of the string token that starts at `from` ("("), or npos
// when it stays open.
size_t StringTokenEnd(const wxString& s, size_t from) {
    int depth = 0;
    for (size_t i = from; i < s.length(); ++i) {
        const wxUniChar c = s[i];
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) return i + 1;
        }
    }
    return wxString::npos;
}

bool IsOneStringToken(const wxString& s) { return s.StartsWith("(") && StringTokenEnd(s, 0) == s.length(); }

// A PostScript name ("/x") or number (integer, real, radix) stands as it is.
bool IsNameOrNumber(const wxString& word) {
    if (word.length() > 1 && word[0] == '/') return true;
    static const wxRegEx number("^([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?|[0-9]+#[0-9A-Za-z]+)$",
                                wxRE_EXTENDED);
    return number.Matches(word);
}

// Which backslashes start no escape: the trail bytes of double-byte
// characters, and the escape after one that has it (a string read from the
// source, retyped in part, holds trail bytes with and without).
std::vector<bool> TrailBackslashes(const wxString& text, long codePage) {
    std::vector<bool> trail(text.length(), false);
    MBCS_Tokenizer tokenizer(text, FieldEncodingType(codePage), -1);
    const wxArrayString chars = tokenizer.GetStringArray();
    size_t end = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        end += chars[i].length();
        if (chars[i].length() < 2 || chars[i].Last() != '\\' || end > trail.size()) continue;
        trail[end - 1] = true;
        if (i + 1 < chars.size() && chars[i + 1] == "\\" && end < trail.size()) {
            trail[end] = true;
            ++end;
            ++i;
        }
    }
    return trail;
}

bool HasBlankOrTab(const wxString& s) { return s.Find(' ') != wxNOT_FOUND || s.Find('\t') != wxNOT_FOUND; }

// A list's text without the brackets around it. A "]" ending the text may be
// the trail byte of a double-byte character (U+30BE is 83 5D): no bracket.
wxString WithoutListBrackets(const wxString& text, long codePage) {
    wxString t = ParamsWriterTrimmed(text);
    if (t.StartsWith("[")) t.erase(0, 1);
    if (t.EndsWith("]") && MBCS_Tokenizer(t, FieldEncodingType(codePage), -1).GetStringArray().Last() == "]")
        t.RemoveLast();
    return t;
}

}  // namespace

namespace params {

wxString ToPostScriptString(const wxString& text, long codePage) {
    // A string typed with a backslash trail byte gets that byte's escape
    // before its end is looked for; one read from the source has it.
    const wxString formed = FieldBytesToStringForm(text, codePage);
    if (IsOneStringToken(formed)) return formed;
    if (formed.StartsWith("(") && IsOneStringToken(formed + ")")) return formed + ")";
    if (formed.EndsWith(")") && IsOneStringToken("(" + formed)) return "(" + formed;
    // Balanced parentheses may stand in a string; others are escaped.
    std::vector<bool> escape(text.length(), false);
    std::vector<size_t> open;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '(')
            open.push_back(i);
        else if (text[i] == ')') {
            if (open.empty())
                escape[i] = true;
            else
                open.pop_back();
        }
    }
    for (size_t i : open) escape[i] = true;
    wxString out = "(";
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '\\' || escape[i]) out << '\\';
        out << text[i];
    }
    return out << ")";
}

wxString DDGCodeValue(const wxString& code) {
    const wxString t = ParamsWriterTrimmed(code);
    size_t i = 0;
    if (i < t.length() && (t[i] == '+' || t[i] == '-')) ++i;
    const bool number = i < t.length() && t[i] >= '1' && t[i] <= '9';
    if (number || code.StartsWith("0")) return "/" + t;
    return code;
}

wxString ColorPatternValue(const wxString& color, const wxString& pattern, const wxString& noColor,
                           const wxString& noPattern, const wxString& none) {
    const bool hasColor = !color.empty() && color != noColor;
    const bool hasPattern = !pattern.empty() && pattern != noPattern;
    if (hasColor && hasPattern) return "[" + color + " " + pattern + "]";
    if (hasPattern) return pattern;
    if (hasColor) return color;
    return none;
}

wxString StringListValue(const wxString& text, long codePage) {
    wxString t = WithoutListBrackets(text, codePage);
    t << ' ';
    const std::vector<bool> trail = TrailBackslashes(t, codePage);
    wxString items, current;
    bool lastWasString = false;
    // Strings follow each other directly; anything else is set off by a
    // blank, except after a comment's line end.
    auto put = [&](const wxString& item, bool isString) {
        if (!items.empty() && !(isString && lastWasString) && items.Last() != '\n' && items.Last() != '\r')
            items << ' ';
        items << item;
        lastWasString = isString;
    };
    // A typed group's backslash trail bytes get their escapes.
    auto putGroup = [&](const wxString& group) { put(FieldBytesToStringForm(group, codePage), true); };
    // A bare word becomes a string unless it is a name or a number.
    auto putWord = [&](const wxString& word) {
        if (word.empty()) return;
        if (IsNameOrNumber(word))
            put(word, false);
        else
            put(ToPostScriptString(word, codePage), true);
    };
    int depth = 0;
    for (size_t i = 0; i < t.length(); ++i) {
        const wxUniChar c = t[i];
        if (depth > 0) {
            current << c;
            if (c == '\\' && !trail[i] && i + 1 < t.length()) {
                current << t[++i];
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                putGroup(current);
                current.clear();
            }
        } else if (c == '%' && current.empty() && t.find_first_of("\r\n", i) != wxString::npos) {
            // A comment read with the list runs to its line end and stays as
            // it stands; a "%" typed within a word is part of that word.
            size_t end = i;
            while (end < t.length() && t[end] != '\n' && t[end] != '\r') ++end;
            while (end < t.length() && (t[end] == '\n' || t[end] == '\r')) ++end;
            put(t.Mid(i, end - i), false);
            i = end - 1;
        } else if (c == '(') {
            putWord(current);
            current = "(";
            depth = 1;
        } else if (IsBlank(c) || c == '\n' || c == '\r') {
            putWord(current);
            current.clear();
        } else {
            current << c;
        }
    }
    // A group left open is closed, not dropped.
    if (depth > 0) {
        TrimRightBlanks(current);
        putGroup(current + wxString(')', size_t(depth)));
    }
    return "[" + items + "]";
}

wxString SpotOffsetValue(const wxString& text) {
    wxString t = ParamsWriterTrimmed(text);
    if (t.StartsWith("[")) t.erase(0, 1);
    if (t.EndsWith("]")) t.RemoveLast();
    const wxArrayString parts = wxStringTokenize(t, " \t", wxTOKEN_STRTOK);
    const wxString joined = wxJoin(parts, ' ', 0);
    return parts.size() == 2 ? "[" + joined + "]" : joined;
}

wxString BracketValue(const wxString& text) {
    wxString out = text;
    if (!out.StartsWith("[")) out.Prepend("[");
    if (!out.EndsWith("]")) out << "]";
    return out;
}

}  // namespace params

namespace {

using namespace params;

bool Test(const std::function<bool(const wxString&)>& f, const wxString& name) { return f && f(name); }

// The value written for entry `k` (1-79).
wxString EntryValue(const ParamsValues& v, const ParamsWriteContext& ctx, int k) {
    const wxString key = ParamKey(k);
    const wxString& value = v.values[k];
    if (key == "/OMRMode" || key == "/OMRSlugChar") return value.BeforeFirst(' ');
    if (key == "/ColorTable") {
        const wxString list = wxJoin(v.colorTable, ' ', 0);
        if (v.colorTable.size() == 1 && Test(ctx.isParamsVariable, list)) return list;
        return "[" + list + "]";
    }
    if (key == "/BGColor") return ColorPatternValue(value, v.patterns[k], ctx.noColor, ctx.noPattern, "null");
    if (key == "/BGLineColor" || key == "/LabelDashColor" || key == "/SliceSepColor")
        return ColorPatternValue(value, v.patterns[k], ctx.noColor, ctx.noPattern, "0");
    if (key == "/OMRMap") {
        const wxString t = ParamsWriterTrimmed(value);
        return Test(ctx.isKnownVariable, t) ? t : ToPostScriptString(t, ctx.codePage);
    }
    if (key == "/DrawMode") {
        const wxString t = ParamsWriterTrimmed(value);
        if (Test(ctx.isParamsVariable, t) || !HasBlankOrTab(t)) return t;
        return BracketValue(t);
    }
    if (key == "/LineDash") {
        const wxString t = ParamsWriterTrimmed(value);
        return Test(ctx.isParamsVariable, t) ? t : BracketValue(t);
    }
    if (key == "/PlotSymbol") {
        const wxString t = ParamsWriterTrimmed(value);
        return t == "null" ? t : BracketValue(t);
    }
    if (key == "/SpotOffset") return SpotOffsetValue(value);
    if (key == "/BurstList" || key == "/SpotLabels") {
        const wxString t = WithoutListBrackets(value, ctx.codePage);
        return Test(ctx.isParamsVariable, t) ? value : StringListValue(value, ctx.codePage);
    }
    if (key == "/OMRconfig") {
        wxString out = "[";
        for (int i = 0; i < 4; ++i) out << (i ? " " : "") << ParamsWriterTrimmed(v.omrConfig[i]);
        return out << "]";
    }
    return value;
}

wxString FormatValue(const ParamsWriteContext& ctx, const wxString& text) {
    return Test(ctx.isKnownVariable, text) ? text : ToPostScriptString(text, ctx.codePage);
}

}  // namespace

wxString WriteParamsText(const ParamsValues& v, const ParamsWriteContext& ctx, const wxString& keyword) {
    wxArrayString comments = v.comments;
    const wxString& br = ctx.lineBreak;

    int count = int(v.unknownKeys.size()) + (v.formatPresent ? 1 : 0);
    for (int k = 1; k < kParamKeyCount; ++k) count += v.present[k] ? 1 : 0;
    for (bool p : v.formatCharPresent) count += p ? 1 : 0;
    for (bool p : v.layoutPresent) count += p ? 1 : 0;
    const bool multi = count > 3 || v.present[FindParamKey("/ColorTable")] || !comments.empty();

    wxString text;
    // The parts after a piece: on several lines its end trimmed and a break;
    // on one line a break only where `oneLineBreak`.
    auto close = [&](wxString piece, bool oneLineBreak) {
        if (multi) {
            TrimRightBlanks(piece);
            piece << br;
        } else if (oneLineBreak) {
            piece << br;
        }
        text << piece;
    };

    if (v.present[0] && !v.values[0].empty()) {
        text << "  " << DDGCodeValue(v.values[0]) << TakeParamComments(comments, "[", br);
        if (multi) text << br;
    }
    for (int k = 1; k < kParamKeyCount; ++k) {
        if (!v.present[k]) continue;
        const wxString key = ParamKey(k);
        close("  " + key + " " + EntryValue(v, ctx, k) + TakeParamComments(comments, key, br), false);
    }
    const struct {
        bool present;
        const char* key;
        const wxString& value;
    } formats[] = {{v.formatPresent, "/Format", v.format}, {v.formatPCPresent, "/FormatPC", v.formatPC}};
    for (const auto& f : formats) {
        if (!f.present || f.value.empty()) continue;
        close("  " + wxString(f.key) + " " + FormatValue(ctx, f.value) + " " + TakeParamComments(comments, f.key, br),
              true);
    }
    for (int k = 0; k < kFormatCharCount; ++k) {
        if (!v.formatCharPresent[k]) continue;
        const wxString code = v.formatChars[k].empty() ? wxString("null") : v.formatChars[k];
        close("  " + FormatCharKey(k) + " " + code + TakeParamComments(comments, FormatCharKey(k), br) + " ", false);
    }
    for (int k = 0; k < kLayoutKeyCount; ++k) {
        if (!v.layoutPresent[k]) continue;
        close("  " + LayoutKey(k) + " " + v.layoutValues[k] + TakeParamComments(comments, LayoutKey(k), br) + " ",
              false);
    }
    for (size_t i = 0; i < v.unknownKeys.size(); ++i) {
        const wxString& key = v.unknownKeys[i];
        const wxString value = i < v.unknownValues.size() ? v.unknownValues[i] : wxString();
        close("  " + key + " " + value + TakeParamComments(comments, key, br) + " ", true);
    }
    // Comments of keys not written (and those before the first key) go first.
    for (size_t i = 0; i < comments.size(); ++i) {
        if (!comments[i].StartsWith("%")) continue;
        wxString line = comments[i];
        TrimBlanksAndLineEnds(line, true);
        text.Prepend("  " + line + br);
    }

    if (multi) {
        text.Prepend(br);
    } else {
        TrimBlanksAndLineEnds(text, true);
        TrimBlanksAndLineEnds(text, false);
    }
    if (keyword.empty()) return "[" + text + "]";
    if (text.StartsWith(br)) text.erase(0, br.length());
    text.Trim(false);
    text.Prepend(multi ? "[ " : "[");
    text << (keyword == "SETDDGPARAMS" ? "] SETDDGPARAMS" : "] SETPARAMS");
    return text;
}
