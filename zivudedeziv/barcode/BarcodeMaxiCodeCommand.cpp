/*
 * Reads a MAXICODE command into settings and writes settings back as command text. The written
 * order is message, mode, optional array, optional alignment and keyword; reading goes through it
 * backwards with a small state machine and ends at the message. Values the dialog cannot show are
 * replaced after the walk, with one warning for them all. The start and the trailing text kept in
 * the request by the read are what an edit later uses to place its result.
 */
#include "BarcodeMaxiCode.h"

#include <wx/intl.h>

#include "BarcodePDF417.h"
#include "EditRequest.h"
#include "MarkingDialogCommon.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

// A refusal can come after some members of s have been set, so s is complete only when true is
// returned.
bool ReadMaxiCodeCommand(EditRequest& r, const wxString& keyword, MaxiCodeSettings& s) {
    const long mask = OperandMask;
    ZORPTokenIterator it;
    it.SetString(r.m_text, mask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };

    // For "(a) 4 [1 3] 11 MAXICODE" the walk takes 11 as alignment and stays in AfterKeyword,
    // collects 3 and 1 in InArray, takes 4 as mode in AfterArray and ends with (a) in
    // MessageExpected.
    enum { AfterKeyword, InArray, AfterArray, MessageExpected } state = AfterKeyword;
    int depth = 0, start = -1;
    wxArrayString values;
    bool done = false;
    while (!done) {
        if (!it.HasMoreTokensBackward(mask)) return refuse();
        const ZORPToken t = it.GetPreviousToken(mask);
        const wxString text = t.GetLexeme();
        const unsigned type = t.GetType();
        if (type == ZORPToken::LEFT_BRACKET) {
            if (--depth != 0 || state != InArray) return refuse();
            state = AfterArray;
        } else if (type == ZORPToken::RIGHT_BRACKET) {
            if (++depth > 1 || state != AfterKeyword) return refuse();
            state = InArray;
        } else if (!r.m_ccPrefix.empty() && text.Contains(r.m_ccPrefix)) {
            continue;
        } else if (state == InArray) {
            wxString value = text;
            // A procedure is one value, as the dialog writes it.
            if (type == ZORPToken::RIGHT_BRACE && !ReadProcedureBack(r, it, t, value)) return refuse();
            values.Add(value);
        } else if (state == AfterKeyword || state == AfterArray) {
            // One value alone may be mode or alignment, so the token in front decides. A number
            // there is the mode and makes this the alignment, a "]" also makes it the alignment,
            // and anything else leaves it as the mode.
            s.mode = text;
            if (!it.HasMoreTokensBackward(mask)) return refuse();
            const ZORPToken before = it.GetPreviousToken(mask);
            const unsigned beforeType = before.GetType();
            if (beforeType == ZORPToken::INTEGER || beforeType == ZORPToken::FLOAT || beforeType == ZORPToken::EFLOAT) {
                s.alignment = text;
                s.alignmentGiven = true;
                s.mode = before.GetLexeme();
                state = MessageExpected;
            } else if (beforeType == ZORPToken::RIGHT_BRACKET) {
                // Not the mode but the alignment; the array comes next.
                s.alignment = text;
                s.alignmentGiven = true;
                // Steps forward over the token just looked at, so that the loop reads it again as
                // the end of the array.
                it.GetNextToken(mask);
            } else {
                it.GetNextToken(mask);
                state = MessageExpected;
            }
        } else {
            if (!r.IsKnownVariable(text) && type != ZORPToken::STRING && type != ZORPToken::HEXASCII)
                return refuse();
            s.message = text;
            start = int(t.GetStartPos());
            done = true;
        }
    }
    if (values.size() != 0 && values.size() != 2) return refuse();
    if (values.size() == 2) {
        // The values were collected backwards: "[1 3]" gives 3, then 1, so the total comes first.
        s.position = values[1];
        s.total = values[0];
        s.appendGiven = true;
    }

    wxArrayString problems;
    long mode = 0;
    // The length test keeps out forms such as "02", which ToLong alone would accept as 2.
    const bool known = s.mode.length() == 1 && s.mode.ToLong(&mode) && mode >= 2 && mode <= 6;
    if (!known && !r.IsIntegerVariable(s.mode)) {
        problems.Add(wxString::Format(_("The mode '%s' is not one of the modes 2 to 6; 2 will be used."), s.mode));
        s.mode = "2";
    }
    if (s.alignmentGiven) CheckBarcodeAlignmentRead(s.alignment, problems);
    ShowReadProblems(r, problems);

    r.m_replaceStart = start;
    ReadMoveBefore(r, start, s.move);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

void WriteMaxiCodeCommand(EditRequest& r, const MaxiCodeSettings& read, const MaxiCodeSettings& c,
                          const wxString& keyword, const wxString& moveText, bool edit) {
    // A message field the user emptied falls back on the message that was read.
    wxString command = r.ToStringOperand(c.message, read.message, "()") + " " + c.mode;
    if (c.appendGiven)
        command << " [" << r.ToIntegerOperand(c.position, read.position, "1") << " "
                << r.ToIntegerOperand(c.total, read.total, "1") << "]";
    // The choice may be a whole list entry: "11   bottom right" is written as 11, and a bare
    // number stays as it is.
    if (c.alignmentGiven) command << " " << c.alignment.BeforeFirst(' ');
    command << " " << keyword;
    WriteMoveBefore(r, read.move, moveText, command);
    r.m_commandText = command;
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}
