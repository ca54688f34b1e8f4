// Reading a parameter dictionary backward from its keyword, one key and value
// pair at a time, with the comments of its lines.
#include "ParamsDictionary.h"

namespace {

// Turns the operand list of a command into parameter values by walking it right to left, from the
// operand before the keyword towards the opening "[". ReadParamsOperands drives the walk: a Walk
// takes the line comments, then a value, then the key to its left, and Store files the pair. One
// operand index is passed by reference through these steps, and each step leaves it on the next
// operand to read. Comments go into a list in reading order with their key behind them, and
// TakeParamComments later takes a key's group out of that list.
bool IsLineEnd(const wxString& op) { return op == "\n"; }

struct Walk {
    const wxArrayString& ops;
    const wxString& lineEnd;
    ParamsValues& out;
    // Set by a comment and cleared by ReadParamsOperands once it has added the key behind it, so
    // keys without comments are not listed.
    bool keyWaits = false;  // a comment read waits for its key

    const wxString& Op(int i) const { return ops[size_t(i)]; }

    // Comments of the line-end operands at `i` and before it.
    void TakeComments(int& i) {
        // Each pass handles one source line, so the comments of several lines are added bottom
        // line first.
        while (i >= 0 && IsLineEnd(Op(i))) {
            const wxString comment = CollectLineComment(ops, i, lineEnd);
            if (!comment.empty()) {
                out.comments.Add(comment);
                keyWaits = true;
            }
        }
    }

    // An array ending at `i` ("]"), rebuilt whole back to its matching "["
    // (keys inside are part of it); `i` moves before that "[".
    wxString ReadArray(int& i) {
        wxString text;
        int depth = 0;
        bool inString = false;
        while (i >= 0) {
            const wxString& op = Op(i);
            const bool leftIsBracket = i > 0 && Op(i - 1) == "[";
            // Strings are tested first: between ")" and "(" a "]" or a line end is plain text and
            // must not change the depth or be read as a comment.
            if (inString) {
                if (op == "(") {
                    inString = false;
                    text.Prepend("(");
                    if (!leftIsBracket) text.Prepend(" ");
                } else {
                    text.Prepend(op);
                }
                --i;
                continue;
            }
            if (IsLineEnd(op)) {
                TakeComments(i);
                continue;
            }
            if (op == "]") {
                ++depth;
                text.Prepend("]");
            } else if (op == ")") {
                inString = true;
                text.Prepend(")");
            } else if (op == "[") {
                // A line break after "[" leaves a blank before the first element, which is dropped
                // here. The operands [ [ 1 0 ] /X ] give "[[1 0] /X]".
                text.Trim(false);
                text.Prepend("[");
                if (--depth == 0) {
                    --i;
                    break;
                }
                if (!leftIsBracket) text.Prepend(" ");
            } else {
                text.Prepend(op);
                if (!leftIsBracket) text.Prepend(" ");
            }
            --i;
        }
        return text.Trim(false);
    }

    // The value at `i`; `i` moves before it.
    wxString ReadValue(int& i) {
        const wxString& op = Op(i);
        if (op == ")") {
            wxString value = ")";
            --i;
            // The content of a string is taken as one operand; "()" has none, so the "(" test
            // comes first.
            if (i >= 0 && Op(i) != "(") value.Prepend(Op(i--));
            if (i >= 0 && Op(i) == "(") --i;
            return "(" + value;
        }
        if (op == "]") return ReadArray(i);
        --i;
        return op;
    }

    void Store(const wxString& key, wxString value) {
        // The length test leaves "[]" whole, so that the check below still sees it as an empty
        // array.
        if (key == "/ColorTable" && value.length() > 2 && value.StartsWith("[") && value.EndsWith("]"))
            value = value.Mid(1, value.length() - 2);
        int k = params::FindParamKey(key);
        if (k >= 0) {
            // An empty array counts as a key not given. As the walk runs backward, a key given
            // twice ends with the value that stands first in the source.
            if (value != "[]") {
                out.values[k] = value;
                out.present[k] = true;
            }
            return;
        }
        if (key == "/Format" || key == "/FormatPC") {
            (key == "/Format" ? out.formatPresent : out.formatPCPresent) = true;
            (key == "/Format" ? out.format : out.formatPC) = value;
            return;
        }
        if ((k = params::FindFormatCharKey(key)) >= 0) {
            out.formatChars[k] = value;
            out.formatCharPresent[k] = true;
            return;
        }
        if ((k = params::FindLayoutKey(key)) >= 0) {
            out.layoutValues[k] = value;
            out.layoutPresent[k] = true;
            return;
        }
        // Read backward: each pair goes in front to keep the source order.
        out.unknownKeys.Insert(key, 0);
        out.unknownValues.Insert(value, 0);
    }
};

}  // namespace

wxString CollectLineComment(const wxArrayString& operands, int& index, const wxString& lineEnd) {
    int start = -1, depth = 0;
    // The scan goes on to the previous line end, so the leftmost "%" outside parentheses wins: "%
    // a % b" is one comment, while the "%" in "(5 % x)" starts none.
    for (int j = index - 1; j >= 0 && !IsLineEnd(operands[size_t(j)]); --j) {
        const wxString& op = operands[size_t(j)];
        if (op == ")")
            ++depth;
        else if (op == "(")
            --depth;
        else if (op == "%" && depth == 0)
            start = j;
    }
    if (start < 0) {
        --index;
        return wxString();
    }
    wxString comment;
    for (int j = start; j <= index && size_t(j) < operands.size(); ++j) comment << operands[size_t(j)] << ' ';
    while (!comment.empty() && (comment.Last() == ' ' || comment.Last() == '\n' || comment.Last() == '\r'))
        comment.RemoveLast();
    comment << lineEnd;
    // Operands left of the comment on the same line are still to be read as keys and values.
    index = start - 1;
    return comment;
}

wxString TakeParamComments(wxArrayString& comments, const wxString& key, const wxString& lineBreak) {
    const int at = comments.Index(key, true);
    if (at == wxNOT_FOUND) return wxString();
    comments.RemoveAt(size_t(at));
    wxString out;
    // The list is in reverse source order, so going down restores it: "% a" above "% b" is stored
    // as "% b", "% a", key. Removing from the top down keeps the lower indexes valid.
    for (int j = at - 1; j >= 0 && comments[size_t(j)].StartsWith("%"); --j) {
        wxString line = comments[size_t(j)];
        while (!line.empty() && (line.Last() == ' ' || line.Last() == '\n' || line.Last() == '\r')) line.RemoveLast();
        out << "  " << line << lineBreak;
        comments.RemoveAt(size_t(j));
    }
    if (!out.empty()) out.Truncate(out.length() - lineBreak.length());
    return out;
}

ParamsReadResult ReadParamsOperands(const wxArrayString& operands, const wxString& lineEnd, ParamsValues& values) {
    ParamsReadResult result;
    // The last operand is the keyword or marker, so the dictionary must end one before it; with
    // fewer than two operands nothing is read.
    int i = int(operands.size()) - 2;
    if (i < 0 || !(operands[size_t(i)] == "]" || operands[size_t(i)].StartsWith("/"))) return result;
    if (operands[size_t(i)] == "]") --i;
    result.status = ParamsReadStatus::Read;
    Walk walk{operands, lineEnd, values};
    int start = 0;
    while (i >= 0) {
        walk.TakeComments(i);
        if (i < 0) break;
        if (operands[size_t(i)] == "[") {
            start = i;
            break;
        }
        const int valueAt = i;
        const wxString value = walk.ReadValue(i);
        walk.TakeComments(i);
        if (i < 0) {
            // A value without a key stays as it stands.
            walk.Store(wxString(), value);
            start = valueAt;
            break;
        }
        const wxString key = operands[size_t(i)];
        if (walk.keyWaits) {
            // Comments after the DDG code are filed under "[", since the code has no key of its
            // own.
            values.comments.Add(key == "[" ? wxString("[") : key);
            walk.keyWaits = false;
        }
        if (key == "[") {
            // The element right after the opening bracket is the DDG code.
            values.values[0] = value;
            values.present[0] = true;
            start = i;
            break;
        }
        walk.Store(key, value);
        start = i;
        --i;
    }
    result.startOperand = start;
    return result;
}
