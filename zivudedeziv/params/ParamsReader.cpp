// Reading a parameter dictionary backward from its keyword, one key and value
// pair at a time, with the comments of its lines.
#include "ParamsDictionary.h"

#include <vector>

namespace {

bool IsLineEnd(const wxString& op) { return op == "\n"; }

// A text built from its end towards its start in time linear in its length
// (wxString::Prepend copies the whole text each time).
class BackwardText {
public:
    void Prepend(const wxString& piece) { m_pieces.push_back(piece); }
    // Trim(false) of the text as it stands.
    void TrimStart() {
        while (!m_pieces.empty()) {
            m_pieces.back().Trim(false);
            if (!m_pieces.back().empty()) break;
            m_pieces.pop_back();
        }
    }
    wxString Str() const {
        size_t length = 0;
        for (const wxString& p : m_pieces) length += p.length();
        wxString text;
        text.reserve(length);
        for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it) text += *it;
        return text;
    }

private:
    std::vector<wxString> m_pieces;
};

struct Walk {
    const wxArrayString& ops;
    const wxString& lineEnd;
    ParamsValues& out;
    bool keyWaits = false;  // a comment read waits for its key

    const wxString& Op(int i) const { return ops[size_t(i)]; }

    // Comments of the line-end operands at `i` and before it.
    void TakeComments(int& i) {
        while (i >= 0 && IsLineEnd(Op(i))) {
            const wxString comment = CollectLineComment(ops, i, lineEnd);
            if (!comment.empty()) {
                out.comments.Add(comment);
                keyWaits = true;
            }
        }
    }

    // An array ending at `i` ("]"), rebuilt whole back to its matching "["
    // (keys inside are part of it); `i` moves before that "[". A comment
    // inside stays where it stands, with its line end, except in the colour
    // table, whose entries the dialog lists one by one.
    wxString ReadArray(int& i, bool keepComments) {
        BackwardText text;
        int depth = 0;
        bool inString = false;
        while (i >= 0) {
            const wxString& op = Op(i);
            const bool leftIsBracket = i > 0 && Op(i - 1) == "[";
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
                if (!keepComments) {
                    TakeComments(i);
                    continue;
                }
                const wxString comment = CollectLineComment(ops, i, lineEnd);
                if (!comment.empty()) text.Prepend(" " + comment);
                continue;
            }
            if (op == "]") {
                ++depth;
                text.Prepend("]");
            } else if (op == ")") {
                inString = true;
                text.Prepend(")");
            } else if (op == "[") {
                text.TrimStart();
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
        text.TrimStart();
        return text.Str();
    }

    // The value at `i`; `i` moves before it.
    wxString ReadValue(int& i, bool keepComments) {
        const wxString& op = Op(i);
        if (op == ")") {
            wxString value = ")";
            --i;
            if (i >= 0 && Op(i) != "(") value.Prepend(Op(i--));
            if (i >= 0 && Op(i) == "(") --i;
            return "(" + value;
        }
        if (op == "]") return ReadArray(i, keepComments);
        --i;
        return op;
    }

    void Store(const wxString& key, wxString value) {
        // The colour table's value is its entries: "[]" has none.
        if (key == "/ColorTable" && value.length() >= 2 && value.StartsWith("[") && value.EndsWith("]"))
            value = value.Mid(1, value.length() - 2);
        int k = params::FindParamKey(key);
        if (k >= 0) {
            // An empty array is a value too: the pair stays as written.
            out.values[k] = value;
            out.present[k] = true;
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
        // Read backward: collected here, put in front in source order at the end.
        unknownKeys.push_back(key);
        unknownValues.push_back(value);
    }

    std::vector<wxString> unknownKeys, unknownValues;  // last first

    // The unknown pairs read, in source order, before those held already.
    void PutUnknownInFront() {
        auto front = [](const std::vector<wxString>& backward, wxArrayString& held) {
            wxArrayString all;
            all.reserve(backward.size() + held.size());
            for (auto it = backward.rbegin(); it != backward.rend(); ++it) all.Add(*it);
            for (const wxString& h : held) all.Add(h);
            held = all;
        };
        front(unknownKeys, out.unknownKeys);
        front(unknownValues, out.unknownValues);
        unknownKeys.clear();
        unknownValues.clear();
    }
};

// The operand before the "[" that matches the "]" at `i`; empty when `i` is
// no "]" or the array has nothing before it.
wxString ArrayKey(const wxArrayString& ops, int i) {
    if (i < 0 || ops[size_t(i)] != "]") return wxString();
    int depth = 0;
    bool inString = false;
    for (; i >= 0; --i) {
        const wxString& op = ops[size_t(i)];
        if (inString) {
            inString = op != "(";
        } else if (op == ")") {
            inString = true;
        } else if (op == "]") {
            ++depth;
        } else if (op == "[" && --depth == 0) {
            break;
        }
    }
    for (--i; i >= 0 && IsLineEnd(ops[size_t(i)]); --i) {
    }
    return i >= 0 ? ops[size_t(i)] : wxString();
}

}  // namespace

wxString CollectLineComment(const wxArrayString& operands, int& index, const wxString& lineEnd) {
    int start = -1, depth = 0;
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
    index = start - 1;
    return comment;
}

wxString TakeParamComments(wxArrayString& comments, const wxString& key, const wxString& lineBreak) {
    const int at = comments.Index(key, true);
    if (at == wxNOT_FOUND) return wxString();
    comments.RemoveAt(size_t(at));
    wxString out;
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
    int i = int(operands.size()) - 2;
    if (i < 0 || !(operands[size_t(i)] == "]" || operands[size_t(i)].StartsWith("/"))) return result;
    if (operands[size_t(i)] == "]") --i;
    result.status = ParamsReadStatus::Read;
    Walk walk{operands, lineEnd, values, false, {}, {}};
    int start = 0;
    while (i >= 0) {
        walk.TakeComments(i);
        if (i < 0) break;
        if (operands[size_t(i)] == "[") {
            start = i;
            break;
        }
        const int valueAt = i;
        // The key of an array value: the operand before its matching "[".
        const wxString value = walk.ReadValue(i, ArrayKey(operands, i) != "/ColorTable");
        walk.TakeComments(i);
        if (i < 0) {
            // A value without a key stays as it stands.
            walk.Store(wxString(), value);
            start = valueAt;
            break;
        }
        const wxString key = operands[size_t(i)];
        if (walk.keyWaits) {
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
    walk.PutUnknownInFront();
    result.startOperand = start;
    return result;
}
