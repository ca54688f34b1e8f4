/*
 * Turns the text of a call command into dialog values and dialog entries back into text.
 * ReadCallCommand starts at the keyword and reads tokens backward, since the operands stand before
 * it, then checks them and records where the replaced text begins. WriteCallCommand takes the
 * user's entries together with the values read at opening, which fill in for an empty file, scale
 * or rotation. Scales are factors in the command and percentages in the dialog, so ShownScale and
 * WrittenScale must stay each other's inverse.
 */
#include "CallCommand.h"

#include <wx/intl.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "CallOperands.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

// Units give the column (0 left, 1 right, 2 center) and tens the row (0 top, 1 bottom, 2 center).
// The order must match the texts in CallPositionEntry.
const int CallPositionCodes[9] = {0, 1, 2, 10, 11, 12, 20, 21, 22};

// The index is a place in CallPositionCodes, not a code, and must be 0 to 8; it is not checked.
wxString CallPositionEntry(int index) {
    static const char* const kEntries[9] = {"Top Left (0)",     "Top Right (1)",     "Top Center (2)",
                                            "Bottom Left (10)", "Bottom Right (11)", "Bottom Center (12)",
                                            "Center Left (20)", "Center Right (21)", "Center Center (22)"};
    return wxGetTranslation(kEntries[index]);
}

CallValues DefaultCallValues(const wxString& keyword) {
    CallValues v;
    v.file = keyword == "ICALL" ? "signa.tif" : "qmflogo.seg";
    // ICALL is read with scale and rotation in both of its forms, so the two flags start set; for
    // the other keywords they start cleared.
    v.scaleGiven = v.rotationGiven = keyword == "ICALL";
    return v;
}

namespace {

bool Is2D3(const wxString& text) { return text.Upper() == "2D3"; }

bool IsVariableOperand(EditRequest& r, const wxString& text) {
    return r.IsIntegerVariable(text) || r.IsNumericVariable(text) || r.IsKnownVariable(text) ||
           r.IsDatabaseFieldName(text);
}

bool IsValueOperand(EditRequest& r, const wxString& text) {
    return ParseDecimalNumber(text, nullptr) || IsVariableOperand(r, text);
}

// atoi with the result kept inside int.
int ReadWholeNumber(const wxString& text) {
    // Text without a leading number gives 0. The wide result is clamped because a plain conversion
    // to int could change a large value into an unrelated one.
    const long long n = std::strtoll(text.utf8_str(), nullptr, 10);
    return int(n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : n);
}

// Splits hundreds from the rest: 112 is fit mode 1 at position 12, and 512 is limited to mode 3 at
// position 12. A position outside the table fails, and so does a negative code: -100 leaves
// position 0 but mode -1.
bool SplitAlignment(const wxString& text, CallValues& v) {
    const int code = ReadWholeNumber(text);
    v.fitMode = code / 100 > 3 ? 3 : code / 100;
    v.position = code - (code / 100) * 100;
    for (int c : CallPositionCodes)
        if (c == v.position) return v.fitMode >= 0;
    return false;
}

// The first token of the operand expression that the iterator stands on.
ZORPToken CurrentToken(ZORPTokenIterator& it) {
    // Probes with a copy, so the caller's iterator keeps its place.
    ZORPTokenIterator probe(it);
    if (probe.HasMoreTokensBackward(OperandMask)) {
        probe.GetPreviousToken(OperandMask);
        return probe.GetNextToken(OperandMask);
    }
    probe.SeekToStart();
    return probe.GetNextToken(OperandMask);
}

// The operand expression that ends with the token the iterator stands on.
wxString ExpressionEndingHere(EditRequest& r, ZORPTokenIterator& it) {
    // Steps forward over the token just read backward, so that GetOperandExpression takes it in
    // again. This moves the iterator passed in; callers that still need their place pass a copy.
    it.GetNextToken(OperandMask);
    wxString e = r.GetOperandExpression(it);
    return e.Trim(true).Trim(false);
}

// In-line definition from its "{" to the brace `last`, exactly as written;
// the blank before it (the indentation when it starts its line) goes along.
bool CollectInline(EditRequest& r, const ZORPToken& last, CallValues& v) {
    // Tokenized again with all types, because the blanks and line ends before the brace matter
    // here.
    ZORPTokenIterator all;
    all.SetString(r.m_text, ZORPToken::ALL_TYPES, nullptr);
    const ZORPTokenStore& tokens = all.GetTokens();
    long k = -1;
    // Positions are the link between the two token lists: the closing brace is found again by its
    // start.
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].GetStartPos() == last.GetStartPos() && (tokens[i].GetType() & ZORPToken::RIGHT_BRACE)) k = long(i);
    int depth = 0;
    // Walks back until the braces pair up. In "{a {b} c}" the depth runs 1, 2, 1, 0 and stops at
    // the outer "{". If the brace was not found or has no partner, k ends at -1.
    for (; k >= 0; --k) {
        const unsigned type = tokens[size_t(k)].GetType();
        if (type & ZORPToken::RIGHT_BRACE) ++depth;
        if ((type & ZORPToken::LEFT_BRACE) && --depth == 0) break;
    }
    if (k < 0) return false;
    const int start = int(tokens[size_t(k)].GetStartPos());
    const int end = int(last.GetStartPos() + last.GetLexeme().length());
    v.file = r.m_text.Mid(size_t(start), size_t(end - start));
    v.replaceStart = start;
    if (k > 0 && (tokens[size_t(k) - 1].GetType() & ZORPToken::BLANKSPACE)) {
        v.replaceStart = int(tokens[size_t(k) - 1].GetStartPos());
        // The blank counts as indentation only when it starts the text or follows a line end;
        // elsewhere it is replaced but not remembered.
        if (k == 1 || (tokens[size_t(k) - 2].GetType() & (ZORPToken::NEWLINE | ZORPToken::FORMFEED)))
            v.indentation = tokens[size_t(k) - 1].GetLexeme();
    }
    return true;
}

}  // namespace

// Sets v anew before reading, and a false result can leave it partly filled, so its content counts
// only on success.
bool ReadCallCommand(EditRequest& r, const wxString& keyword, CallValues& v) {
    v = DefaultCallValues(keyword);
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    // A negative position would become a huge unsigned one, so it is raised to 0 first.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    ZORPToken fileToken;
    bool fileFound = false;
    wxString alignment;

    if (keyword == "ICALL") {
        ZORPToken t[3];
        // Filled from the back, so t holds the tokens in written order.
        for (int i = 2; i >= 0; --i) {
            if (!it.HasMoreTokensBackward(OperandMask)) return false;
            t[i] = it.GetPreviousToken(OperandMask);
        }
        // "(a.tif) 1 0 12 ICALL" gives t = 1, 0, 12, and the number in t[0] shows that an
        // alignment is present. In "(a.tif) 1 0 ICALL" t[0] is the file itself, so the expression
        // has to take that token in again.
        if (ParseDecimalNumber(t[0].GetLexeme(), nullptr) || Is2D3(t[0].GetLexeme())) {
            v.scale = t[0].GetLexeme();
            v.rotation = t[1].GetLexeme();
            alignment = t[2].GetLexeme();
            v.alignGiven = true;
            v.file = r.GetOperandExpression(it).Trim(true).Trim(false);
        } else {
            v.scale = t[1].GetLexeme();
            v.rotation = t[2].GetLexeme();
            v.file = ExpressionEndingHere(r, it);
        }
        fileFound = !v.file.empty();
        if (fileFound) fileToken = CurrentToken(it);
    } else if (keyword == "SCALL") {
        if (!it.HasMoreTokensBackward(OperandMask)) return false;
        wxArrayString operands;
        // Collects operands until a file is met. Inserting at the front undoes the backward
        // reading, so operands ends up in written order.
        while (it.HasMoreTokensBackward(OperandMask)) {
            const ZORPToken t = it.GetPreviousToken(OperandMask);
            const wxString lexeme = t.GetLexeme();
            if (!r.m_nmpMarker.empty() && lexeme.Contains(r.m_nmpMarker)) continue;
            if (lexeme == "]" || Is2D3(lexeme)) {
                operands.Insert(lexeme, 0);
                continue;
            }
            // A variable is an operand while fewer than three are read and a
            // file stands before it.
            if ((t.GetType() & ZORPToken::UNKNOWN) && operands.size() < 3 && IsValueOperand(r, lexeme)) {
                ZORPTokenIterator before(it);
                if (!r.GetOperandExpression(before).Trim().empty()) {
                    operands.Insert(lexeme, 0);
                    continue;
                }
            }
            // Tried on a copy: if no expression ends here, the loop goes on from the unmoved
            // iterator.
            ZORPTokenIterator at(it);
            const wxString e = ExpressionEndingHere(r, at);
            if (!e.empty()) {
                v.file = e;
                fileFound = true;
                fileToken = CurrentToken(at);
                break;
            }
            if (t.GetType() & (ZORPToken::RIGHT_BRACE | ZORPToken::STRING) || r.IsKnownVariable(lexeme)) {
                fileToken = t;
                break;
            }
            operands.Insert(lexeme, 0);
        }
        // CACHE stands right after the file and so comes first. Removing it lets the indexes below
        // hold with or without it.
        if (!operands.empty() && operands[0] == "CACHE") {
            v.caching = true;
            operands.RemoveAt(0);
        }
        if (!operands.empty() && operands[0] == "[") {
            // The box form has exactly six entries: "[ 100 50 ] 0 112" gives the width at 1, the
            // height at 2, "]" at 3, the rotation at 4 and the alignment at 5.
            if (operands.size() != 6 || operands[3] != "]") return false;
            v.boxWidth = operands[1];
            v.boxHeight = operands[2];
            v.boxRotation = operands[4];
            alignment = operands[5];
            v.fitInBox = v.rotationGiven = v.alignGiven = true;
        } else if (operands.size() > 3) {
            // Operands that would be dropped make the command unreadable.
            return false;
        } else {
            // Without a box the operands count by place, so a rotation needs a scale before it and
            // an alignment needs both.
            v.scaleGiven = operands.size() >= 1;
            v.rotationGiven = operands.size() >= 2;
            v.alignGiven = operands.size() == 3;
            if (v.scaleGiven) v.scale = operands[0];
            if (v.rotationGiven) v.rotation = operands[1];
            if (v.alignGiven) alignment = operands[2];
        }
    } else {
        if (!it.HasMoreTokensBackward(OperandMask)) return false;
        const ZORPToken t = it.GetPreviousToken(OperandMask);
        ZORPTokenIterator at(it);
        v.file = ExpressionEndingHere(r, at);
        fileFound = !v.file.empty();
        fileToken = fileFound ? CurrentToken(at) : t;
    }

    // Besides checking, SplitAlignment fills in the fit mode and position.
    if (v.alignGiven && !SplitAlignment(alignment, v)) return false;
    if (v.rotationGiven && !IsValueOperand(r, v.rotation)) return false;
    if (v.scaleGiven && !IsValueOperand(r, v.scale) && !Is2D3(v.scale)) return false;
    if (v.fitInBox && (!IsValueOperand(r, v.boxWidth) || !IsValueOperand(r, v.boxHeight))) return false;

    if (fileFound && ((fileToken.GetType() & ZORPToken::STRING) || r.IsKnownVariable(fileToken.GetLexeme()))) {
        v.replaceStart = int(fileToken.GetStartPos());
    } else if (fileToken.GetType() & ZORPToken::RIGHT_BRACE) {
        if (v.caching)
            r.ShowMessage(_("The CACHE parameter cannot be used with an inline segment definition\nIt will be "
                            "ignored"),
                          _("Invalid CACHE Parameter"), wxOK | wxICON_EXCLAMATION);
        v.caching = v.fitInBox = false;
        v.inlineDefinition = true;
        if (!CollectInline(r, fileToken, v)) return false;
        // Keywords other than SCALL only get a message; the definition is still read.
        if (keyword != "SCALL") {
            wxString text;
            psprintf(text, wxGetTranslation("The %s command does not support inline segment definitions."),
                     keyword);
            r.ShowMessage(text, _("Invalid Segment Definition"), wxOK | wxICON_EXCLAMATION);
        }
    } else {
        return false;
    }
    // The move in front of the call, when there is one, is replaced too.
    const int fileStart = v.inlineDefinition ? int(r.m_text.find('{', size_t(v.replaceStart))) : v.replaceStart;
    // ReadMoveBefore reports the start of the move through r.m_replaceStart, so the member is
    // borrowed for the call and then put back.
    const int saved = r.m_replaceStart;
    ReadMoveBefore(r, fileStart, v.move);
    if (v.move.Read()) v.replaceStart = r.m_replaceStart;
    r.m_replaceStart = saved;
    return true;
}

namespace {

// Moves the decimal point of a plain decimal text by `shift` places; false
// for any other text.
bool ShiftDecimalPoint(const wxString& text, int shift, wxString& out) {
    // Works on the characters, so no binary rounding creeps in. "0.5" shifted by 2 has digits "05"
    // and its point at 3, is padded to "050" and gives "50"; "-5" shifted by -2 gives "-.05".
    wxString digits, sign;
    size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        if (text[0] == '-') sign = "-";
        i = 1;
    }
    int point = -1;
    // A second point, an exponent or a sign further in ends the attempt, and the callers fall back
    // to parsing a number.
    for (; i < text.length(); ++i) {
        if (text[i] == '.' && point < 0)
            point = int(digits.length());
        else if (text[i] >= '0' && text[i] <= '9')
            digits << text[i];
        else
            return false;
    }
    if (digits.empty()) return false;
    if (point < 0) point = int(digits.length());
    point += shift;
    for (; point < 0; ++point) digits.Prepend("0");
    while (point > int(digits.length())) digits << "0";
    wxString whole = digits.Left(size_t(point)), fraction = digits.Mid(size_t(point));
    while (!fraction.empty() && fraction.Last() == '0') fraction.RemoveLast();
    while (!whole.empty() && whole[0] == '0') whole.erase(0, 1);
    out = fraction.empty() ? (whole.empty() ? wxString("0") : whole) : whole + "." + fraction;
    // Zero is written without a sign, so "-0.0" becomes "0"; a leading plus is dropped in any
    // case.
    if (out != "0") out.Prepend(sign);
    return true;
}

}  // namespace

// Variables have no known value to convert and are shown as they are. "1.25" becomes "125", and
// text that is no number comes back unchanged.
wxString ShownScale(EditRequest& r, const wxString& scale) {
    if (Is2D3(scale)) return "2D3  (66.66%)";
    if (IsVariableOperand(r, scale)) return scale;
    wxString shown;
    if (ShiftDecimalPoint(scale, 2, shown)) return shown;
    double number = 0;
    if (!ParseDecimalNumber(scale, &number)) return scale;
    return wxString::FromCDouble(number * 100, 0);
}

wxString WrittenScale(EditRequest& r, const wxString& shown) {
    // Looks for the part rather than the whole, because the dialog text "2D3  (66.66%)" has to
    // lead back to 2D3.
    if (shown.Contains("2D3") || shown.Contains("2d3")) return "2D3";
    if (IsVariableOperand(r, shown)) return shown;
    wxString written;
    if (ShiftDecimalPoint(shown, -2, written)) return written;
    double number = 0;
    ParseDecimalNumber(shown, &number);
    // FromCDouble writes a point as the decimal separator whatever the locale, as the command text
    // needs.
    return wxString::FromCDouble(number * 0.01, 2);
}

wxString WriteCallCommand(EditRequest& r, const CallEntries& e, const CallValues& opened) {
    wxString file = e.file;
    file.Trim(true).Trim(false);
    if (file.empty()) file = opened.file;
    // Variables and inline definitions are written as they stand. An inline definition gets its
    // indentation back, since the replaced range began before that blank.
    if (r.IsKnownVariable(file) || file.StartsWith("{"))
        file = (file.StartsWith("{") ? opened.indentation : wxString()) + file;
    else
        file = ToNameOperand(r, file);
    wxString command = file + " ";
    if (e.caching && e.keyword != "FCALL" && !file.StartsWith("{")) command << "CACHE ";
    if (e.fitInBox) command << "[" << e.boxWidth << " " << e.boxHeight << "] " << e.boxRotation << " ";
    // An empty entry takes the opened scale through ShownScale first, because WrittenScale expects
    // a percentage: 1 becomes 100 and then 1 again.
    if (e.writeScale) command << WrittenScale(r, e.scale.empty() ? ShownScale(r, opened.scale) : e.scale) << " ";
    if (e.writeRotation) command << (e.rotation.empty() ? opened.rotation : e.rotation) << " ";
    // Reverses SplitAlignment: mode 1 at position 12 is written as 112, or as 12 when the fit mode
    // is not wanted.
    if (e.writeAlignment) command << (e.position + (e.writeFitMode ? 100 * e.fitMode : 0)) << " ";
    command << e.keyword;
    // Comes last because it works on the finished command, keyword included.
    WriteMoveBefore(r, opened.move, e.moveText, command);
    return command;
}
