/*
 * Turns the colour operand of a drawing command into one string, and the dialog's choices back
 * into an operand. Reading walks backward from the keyword, so the operand's last token decides
 * its form: an expression, an array or a single word. Writing works from the inside out, first
 * joining colour and pattern, then wrapping the result with the qualifier. The text-flow helpers
 * convert between list entry, qualifier word and flags.
 */
#include "DrawingColorOperand.h"

#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

bool ReadColorOperand(EditRequest& r, ZORPTokenIterator& it, const wxString& keyword, int maxDepth,
                      wxString& colour) {
    colour.clear();
    if (!it.HasMoreTokensBackward(OperandMask)) return true;
    const ZORPToken last = it.GetPreviousToken(OperandMask);
    const wxString word = last.GetLexeme();
    if (word == "VSUB2" || word == "VSUB3") {
        wxString expression;
        if (!r.CollectOperandExpression(it, expression) || expression.Trim(false).empty()) {
            r.ShowParamsError(keyword);
            return false;
        }
        colour = expression + " " + word;
        if (it.HasMoreTokensBackward(OperandMask) && it.LookAheadPreviousToken(OperandMask).GetLexeme() != "]") {
            // Tried on a copy, so the iterator stays on the expression when no operand can be read
            // before it.
            ZORPTokenIterator before = it;
            wxString more;
            if (r.CollectOperandExpression(before, more) && !more.Trim(false).empty()) {
                colour.Prepend(more + " ");
                it = before;
            }
        }
    } else if (word == "]") {
        int depth = 1;
        colour = "]";
        while (depth > 0 && it.HasMoreTokensBackward(OperandMask)) {
            const wxString t = it.GetPreviousToken(OperandMask).GetLexeme();
            if (t == "]") {
                if (++depth > maxDepth) {
                    r.ShowParamsError(keyword);
                    return false;
                }
                colour.Prepend("]");
            } else if (t == "[") {
                // The trim drops the blank before the first element, and the new blank keeps the
                // bracket apart from what precedes it: " P1]" becomes " [P1]".
                colour.Trim(false);
                colour.Prepend(" [");
                --depth;
            } else {
                colour.Prepend(" " + t);
            }
        }
    } else {
        colour = word;
    }
    colour.Trim(false);
    return true;
}

wxString MakeColorOperand(bool gepKey, const wxString& gep, const wxString& colour, const wxString& pattern,
                          const wxString& qualifier) {
    wxString paint;
    if (gepKey)
        paint = gep;
    else if (!colour.empty() && !pattern.empty())
        paint = "[" + colour + " " + pattern + "]";
    else
        paint = colour.empty() ? pattern : colour;
    if (qualifier.empty()) return paint.empty() ? wxString("null") : paint;
    return paint.empty() ? qualifier : "[" + paint + " " + qualifier + "]";
}

wxString TextFlowQualifier(int entry) {
    static const char* const names[] = {"", "TPATH", "ITCLIP", "OTCLIP"};
    return entry > 0 && entry < 4 ? wxString(names[entry]) : wxString();
}

// The lowest flag wins when several are set: 6 gives 1, not 2.
int TextFlowEntry(int flags) {
    if (flags & 2) return 1;
    if (flags & 4) return 2;
    if (flags & 8) return 3;
    return 0;
}
