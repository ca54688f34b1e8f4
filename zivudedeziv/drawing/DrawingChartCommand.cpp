/*
 * Reads a chart command backward from its keyword into ChartValues: optional parameter arrays
 * first, then the sizes, then the data, and at last the move in front. One iterator is passed from
 * helper to helper, and each leaves it on the last token it consumed, so the order of the calls is
 * the order of the operands from right to left. A refused command shows its error box and returns
 * false, possibly with the values partly filled. RemoveParamOption works on text alone and also
 * serves the chart dialog.
 */
#include "DrawingChartCommand.h"

#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// One leading sign is allowed, so "-12" is whole and "1.5" is not.
bool IsWholeText(const wxString& t) {
    wxString digits = t;
    if (digits.StartsWith("+") || digits.StartsWith("-")) digits = digits.Mid(1);
    for (wxUniChar c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

// The end (exclusive) and start of the array whose "]" the iterator just read;
// false when its "[" is missing. Leaves the iterator on the "[".
bool SkipArrayBackward(ZORPTokenIterator& it, int& start) {
    // The closing bracket already read counts as the first level, so inner arrays are stepped over
    // until its own "[" brings the count to 0.
    int level = 1;
    while (it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken& t = it.GetPreviousToken(OperandMask);
        if (t.GetType() == ZORPToken::RIGHT_BRACKET) ++level;
        if (t.GetType() == ZORPToken::LEFT_BRACKET && --level == 0) {
            start = int(t.GetStartPos());
            return true;
        }
    }
    return false;
}

// The parameter operand before the iterator: an array (its text as written)
// or a literal name ("[/name]"). False when an array has no "[" or nothing
// stands before the operand.
bool ReadChartArrayOperand(const EditRequest& r, ZORPTokenIterator& it, wxString& text) {
    // The operand is optional. With no token left, or one of another type, the result is true and
    // text stays untouched, so callers clear it beforehand.
    if (!it.HasMoreTokensBackward(OperandMask)) return true;
    const ZORPToken t = it.LookAheadPreviousToken(OperandMask);
    if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
        it.GetPreviousToken(OperandMask);
        int start = 0;
        if (!SkipArrayBackward(it, start)) return false;
        // Both brackets are included: "[" at 10 and "]" at 15 give 15 + 1 - 10 = 6 characters.
        text = r.m_text.Mid(size_t(start), size_t(int(t.GetEndPos()) + 1 - start));
    } else if (t.GetType() == ZORPToken::LITERAL) {
        it.GetPreviousToken(OperandMask);
        text = "[" + t.GetLexeme() + "]";
    } else {
        return true;
    }
    return it.HasMoreTokensBackward(OperandMask);
}

// One element: the operand expression that ends here, else the token itself.
wxString ReadElement(EditRequest& r, ZORPTokenIterator& it) {
    // The copy allows a return to this point when no expression is found, so that the single token
    // is read from the same place.
    const ZORPTokenIterator before = it;
    wxString e = r.GetOperandExpression(it);
    e.Trim(false);
    if (!e.empty()) return e;
    it = before;
    return it.GetPreviousToken(OperandMask).GetLexeme();
}

// The label-value array whose "]" the iterator just read; false when an
// element nests deeper than one array.
bool ReadPairsBackward(EditRequest& r, ZORPTokenIterator& it, wxArrayString& elements) {
    // Elements come last to first and are inserted at the front, which restores the written order.
    // An inner array becomes one element, such as "[a b]"; a further array inside it is refused.
    // Running out of tokens ends the list with what was read.
    while (it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken t = it.LookAheadPreviousToken(OperandMask);
        if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            it.GetPreviousToken(OperandMask);
            return true;
        }
        if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            it.GetPreviousToken(OperandMask);
            wxString item;
            bool closed = false;
            while (it.HasMoreTokensBackward(OperandMask)) {
                const ZORPToken inner = it.LookAheadPreviousToken(OperandMask);
                if (inner.GetType() == ZORPToken::LEFT_BRACKET) {
                    it.GetPreviousToken(OperandMask);
                    closed = true;
                    break;
                }
                if (inner.GetType() == ZORPToken::RIGHT_BRACKET) return false;
                item.Prepend(ReadElement(r, it) + " ");
            }
            item.Trim(true);
            elements.Insert("[" + item + "]", 0);
            if (!closed) return true;
            continue;
        }
        elements.Insert(ReadElement(r, it), 0);
    }
    return true;
}

}  // namespace

int ChartTypeOf(const wxString& keyword) {
    // The order gives the type numbers used by ChartValues and the dialog's radio box.
    static const char* const keywords[] = {"DRAWBAR", "DRAWCRV", "DRAWPIE", "DRAWPAR", "DRAWRDR"};
    for (int i = 0; i < 5; ++i)
        if (keyword == keywords[i]) return i;
    return -1;
}

void RemoveSuffix(wxString& text, const wxString& suffix) {
    if (!suffix.empty() && suffix.length() <= text.length() && text.EndsWith(suffix))
        text.Truncate(text.length() - suffix.length());
}

// Text before the first match loses its trailing blanks and a line break; every match after that
// point is removed. "[/BarSpace 2 /Stack true]" without Stack true splits into "[/BarSpace 2" and
// "]", giving "[/BarSpace 2]".
void RemoveParamOption(const EditRequest& r, wxString& text, const wxString& name) {
    const wxString option = "/" + name;
    const int at = text.Find(option);
    if (at == wxNOT_FOUND) return;
    wxString before = text.Left(size_t(at));
    before.Trim(true);
    wxString lineBreak = r.m_lineBreak;
    lineBreak.Trim(true);
    RemoveSuffix(before, lineBreak);
    wxString after = text.Mid(size_t(at));
    after.Replace(option, wxString());
    // An option that stood first leaves its following blank behind the "[", which is dropped here.
    if (before.EndsWith("[")) after.Trim(false);
    text = before + after;
}

bool ReadChartCommand(EditRequest& r, const wxString& keyword, ChartValues& v) {
    // Comments between the operands are passed over, not read as operands.
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    v.type = ChartTypeOf(keyword);
    v.params.clear();
    v.lineParams.clear();
    if (!ReadChartArrayOperand(r, it, v.params)) {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    }
    // A second array means that the one just read was the line parameters, which only DRAWPAR has:
    // in "[/A] [/B] DRAWPAR", /A goes to params and /B to lineParams. Other keywords are refused.
    if (it.HasMoreTokensBackward(OperandMask) &&
        it.LookAheadPreviousToken(OperandMask).GetType() == ZORPToken::RIGHT_BRACKET && !v.params.empty()) {
        if (keyword != "DRAWPAR") {
            r.ShowParamsError(keyword);
            return false;
        }
        v.lineParams = v.params;
        v.params.clear();
        if (!ReadChartArrayOperand(r, it, v.params)) {
            r.ShowNotEnoughParamsError(keyword);
            return false;
        }
    }
    // When both options are present the later one counts, so "[/Stack false /Stack true]" is
    // stacked. With neither, both flags are false.
    const int lastStack = int(v.params.rfind("Stack true")), lastUnstack = int(v.params.rfind("Stack false"));
    v.stack = lastStack != int(wxString::npos) && lastStack > lastUnstack;
    v.unstack = lastUnstack != int(wxString::npos) && lastUnstack > lastStack;
    RemoveParamOption(r, v.lineParams, "Stack true");
    RemoveParamOption(r, v.lineParams, "Stack false");

    auto take = [&](wxString& out) {
        if (!it.HasMoreTokensBackward(OperandMask)) return false;
        out = it.GetPreviousToken(OperandMask).GetLexeme();
        return true;
    };
    // Pie and radar charts have a single radius. The others are written width then height, so
    // height is taken first.
    const bool round = v.type == 2 || v.type == 4;
    if (round ? !take(v.radius) : !(take(v.height) && take(v.width))) {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    }
    if (!it.HasMoreTokensBackward(OperandMask)) {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    }
    const ZORPToken data = it.GetPreviousToken(OperandMask);
    v.elements.clear();
    if (data.GetType() == ZORPToken::RIGHT_BRACKET) {
        v.data = ChartValues::Pairs;
        if (!ReadPairsBackward(r, it, v.elements)) {
            r.ShowParamsError(keyword);
            return false;
        }
    } else if (IsWholeText(data.GetLexeme())) {
        v.data = ChartValues::Index;
    } else {
        v.data = ChartValues::Variable;
        v.variable = data.GetLexeme();
    }
    // Has to follow the data, because the move is looked for in front of the command's first
    // operand.
    const int start = ReadTokenStart(it);
    ReadMoveBefore(r, start, v.move);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}
