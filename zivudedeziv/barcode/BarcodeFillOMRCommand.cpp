/*
 * Turns a FILLOMR command in the text into settings and settings back into command text. Reading
 * walks backwards from the keyword, so it meets the optional array first and ends at the response
 * string, whose start becomes m_replaceStart; the move is then looked for in front of it. Writing
 * puts response, array, keyword and move together, and on an edit relies on the m_replaceStart and
 * m_trailingText that the read left behind.
 */
#include "BarcodeFillOMR.h"

#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// The parameter text at its "[": one pair a line when it holds more than
// three line feeds, else the elements joined by single blanks.
wxString FormatParameters(const EditRequest& r, wxString text) {
    if (text.Freq('\n') > 3) {
        // Each pair arrives with a break and two blanks in front, so four pairs reach this branch
        // and three do not. The false replaces the first break only, which keeps the first pair on
        // the line of the "[".
        text.Replace(r.m_lineBreak + " ", " ", false);
        return "[" + text + r.m_lineBreak + "]";
    }
    text.Replace(r.m_lineBreak + "  ", "");
    text.Trim(true).Trim(false);
    return "[" + text + "]";
}

}  // namespace

bool ReadFillOMRCommand(EditRequest& r, const wxString& keyword, FillOMRSettings& s) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    const long mask = OperandMask;
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    int depth = 0, pairCount = 0;
    bool inArray = false, found = false;
    wxString parameters;
    while (!found && it.HasMoreTokensBackward(mask)) {
        const ZORPToken t = it.GetPreviousToken(mask);
        const wxString text = t.GetLexeme();
        if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            if (--depth != 0) return refuse();
            inArray = false;
            if (!parameters.empty()) parameters = FormatParameters(r, parameters);
            r.m_replaceStart = ReadTokenStart(it);
        } else if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            // Read backwards, "]" opens the array and "[" closes it; a depth above 1 means a
            // nested array, which is refused.
            if (++depth > 1) return refuse();
            inArray = true;
        } else if (!r.m_ccPrefix.empty() && text.Contains(r.m_ccPrefix)) {
            continue;
        } else if (inArray) {
            // Tokens come from right to left, so each goes in front: "[1 2]" grows from "2 " to "1
            // 2 ", and the completed pair then gets its line break.
            parameters = text + " " + parameters;
            pairCount = (pairCount + 1) % 2;
            if (!text.empty() && pairCount == 0) parameters = r.m_lineBreak + "  " + parameters;
        } else if (t.GetType() == ZORPToken::STRING || t.GetType() == ZORPToken::HEXASCII ||
                   r.IsKnownVariable(text)) {
            s.response = text;
            found = true;
            r.m_replaceStart = ReadTokenStart(it);
        } else {
            return refuse();
        }
    }
    // A "[" left open counts as unreadable.
    if (!found || depth != 0) return refuse();
    s.parameters = parameters;
    ReadMoveBefore(r, r.m_replaceStart, s.move);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

void WriteFillOMRCommand(EditRequest& r, const FillOMRSettings& read, const wxString& responseField,
                         const wxString& parameters, const wxString& moveText, bool edit) {
    wxString command = r.ToStringOperand(responseField, read.response, "()");
    if (!parameters.empty()) command << " " << parameters;
    command << " FILLOMR";
    WriteMoveBefore(r, read.move, moveText, command);
    r.m_commandText = command;
    // The cursor is worked out from the command alone; the rest of the line is added to the result
    // afterwards.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}
