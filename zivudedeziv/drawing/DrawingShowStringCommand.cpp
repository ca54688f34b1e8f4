/*
 * Turns show-string command text into a ShowStringSettings and back, working on the EditRequest
 * alone. Reading starts at the keyword and walks backwards through the tokens: the alignment code
 * or SHX alignment, the optional operands, the string, and last the move in front. Writing puts
 * the same operands down in forward order and leaves the result in m_commandText.
 * ClassifyShowStringKeyword has to run before the reader, because the meaning of the code's digits
 * depends on the type it stores.
 */
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "DrawingColorOperand.h"
#include "DrawingCommands.h"
#include "DrawingShowString.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

// A lower-case last letter marks the secondary position, and so does plain "SH", which has no
// letter to carry the case. "SHp" gives type 3 and position 1, while "SHR" gives type 0, position
// 0 and alignment 1. A regular keyword without J, C or R stays left aligned.
void ClassifyShowStringKeyword(const wxString& keyword, ShowStringSettings& s) {
    const wxUniChar last = keyword.empty() ? wxUniChar(' ') : keyword.Last();
    s.position = (keyword == "SH" || (last >= 'a' && last <= 'z')) ? 1 : 0;
    const wxString upper = keyword.Upper();
    s.type = upper == "SHX" ? 1 : upper == "SHMF" ? 2 : upper == "SHP" ? 3 : upper == "SHT" ? 4 : 0;
    s.alignment = 0;
    if (s.type == 0) {
        if (upper.Contains("J"))
            s.alignment = 3;
        else if (upper.Contains("C"))
            s.alignment = 2;
        else if (upper.Contains("R"))
            s.alignment = 1;
    }
}

namespace {

int Clamp(long digit, int maximum) { return int(std::max(0L, std::min<long>(digit, maximum))); }

}  // namespace

// Takes the code apart by decimal digit, with the type in s already set. For SHP, 120651 gives fit
// 1, vertical 2, latin 0, wrapping digit 6 (index 5), flags 5 (strip blanks, no hyphen wrapping)
// and alignment 1. ComposeAlignmentCode builds the same number again from those values.
void SplitAlignmentCode(long v, ShowStringSettings& s) {
    const long digits[] = {v / 100000, (v % 100000) / 10000, (v % 10000) / 1000, (v % 1000) / 100, (v % 100) / 10,
                           v % 10};
    const int maxAlign = s.type == 2 ? 4 : s.type == 3 ? 6 : 3;
    s.alignment = Clamp(digits[5], maxAlign);
    const int flags = Clamp(digits[4], 7);
    // The second and third flags are stored inverted: a set bit switches the option off. A flags
    // digit of 0 therefore gives the same three values as the defaults in the struct.
    s.stripBlanks = flags & 1;
    s.lineEndsAsBlanks = !(flags & 2);
    s.wrapAtHyphen = !(flags & 4);
    if (s.type == 2) {
        // SHMF keeps its fit choice in the hundreds digit, where the other types keep wrapping.
        // SHP has its fit in the hundred-thousands instead.
        s.fit = Clamp(digits[3], 2);
    } else {
        const int w = Clamp(digits[3], 8);
        // The control index has no gap where the digits do: 6 to 8 become 5 to 7, and digit 5
        // shares index 4 with digit 4. Latin below works alike, with 4 to 6 becoming 3 to 5.
        // ComposeAlignmentCode adds the 1 back, so the two must change together.
        s.wrapping = w > 4 ? w - 1 : w;
    }
    const int l = Clamp(digits[2], 6);
    s.latin = l >= 4 ? l - 1 : l;
    if (s.type == 3) {
        // An out-of-range value falls back to 0 here instead of to the nearest limit. The leading
        // value is a plain quotient and can exceed 9: code 1200000 gives 12, which is read as fit
        // 0.
        s.vertical = digits[1] >= 0 && digits[1] <= 2 ? int(digits[1]) : 0;
        s.fit = digits[0] >= 0 && digits[0] < 5 ? int(digits[0]) : 0;
    }
}

ShowStringEnabled ShowStringEnabled::ForType(int type) {
    ShowStringEnabled e;
    e.fit = type == 2 || type == 3;
    e.shpOptions = type == 3;
    e.wrapping = type == 3 || type == 4;
    e.latin = type >= 2;
    e.textInBox = type == 3;
    return e;
}

// Adds up the digits of the enabled groups, and a disabled group leaves its digit at 0. For SHMF,
// fit and wrapping would both land in the hundreds, so they must not be enabled together; ForType
// enables just fit for that type.
long ComposeAlignmentCode(const ShowStringSettings& s, const ShowStringEnabled& e) {
    long code = s.alignment;
    if (e.fit) code += s.fit * (s.type == 3 ? 100000L : 100L);
    if (e.shpOptions) {
        if (s.stripBlanks) code += 10;
        if (!s.lineEndsAsBlanks) code += 20;
        if (!s.wrapAtHyphen) code += 40;
        if (s.vertical >= 0 && s.vertical <= 2) code += 10000L * s.vertical;
    }
    if (e.wrapping) code += 100L * (s.wrapping > 4 ? s.wrapping + 1 : s.wrapping);
    if (e.latin) code += 1000L * (s.latin >= 3 ? s.latin + 1 : s.latin);
    return code;
}

// Secondary left alignment is written as plain "SH", which ClassifyShowStringKeyword reads back as
// secondary. An alignment above 3 has no regular keyword and becomes L. SHX ignores the position.
wxString ShowStringKeyword(const ShowStringSettings& s) {
    const bool second = s.position == 1;
    switch (s.type) {
        case 1: return "SHX";
        case 2: return second ? "SHmf" : "SHMF";
        case 3: return second ? "SHp" : "SHP";
        case 4: return second ? "SHt" : "SHT";
        default: break;
    }
    static const char* const letters[] = {"L", "R", "C", "J"};
    const wxString letter = s.alignment >= 0 && s.alignment <= 3 ? letters[s.alignment] : "L";
    if (!second) return "SH" + letter;
    return letter == "L" ? wxString("SH") : "SH" + letter.Lower();
}

namespace {

bool IsNumberToken(const ZORPToken& t) {
    return (t.GetType() & (ZORPToken::INTEGER | ZORPToken::FLOAT | ZORPToken::EFLOAT | ZORPToken::COMPOUND_NAME)) !=
           0;
}

// SHX draws no text flow: the qualifier is dropped, TPATH with a warning.
wxString WithoutTextFlow(EditRequest& r, const wxString& colour) {
    // "[RED TPATH]" comes back as RED, without its brackets. A bracketed colour that ends in
    // another word is returned whole, brackets included.
    if (!colour.StartsWith("[") || !colour.EndsWith("]")) return colour;
    const wxString inner = colour.Mid(1, colour.length() - 2);
    const wxString qualifier = inner.AfterLast(' ');
    if (qualifier != "TPATH" && qualifier != "ITCLIP" && qualifier != "OTCLIP") return colour;
    if (qualifier == "TPATH")
        r.ShowMessage(_("The TPATH qualifier is not valid for this command and will be ignored."),
                      _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
    return inner.BeforeLast(' ');
}

}  // namespace

bool ReadShowStringCommand(EditRequest& r, const wxString& keyword, ShowStringSettings& s) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    auto previous = [&](ZORPToken& t) {
        if (!it.HasMoreTokensBackward(OperandMask)) return false;
        t = it.GetPreviousToken(OperandMask);
        return true;
    };
    ZORPToken t;
    const wxString upper = keyword.Upper();
    if (upper.Contains("SHX")) {
        if (!previous(t)) return refuse();
        long n = 0;
        if (t.GetType() == ZORPToken::INTEGER) {
            // An SHX alignment outside 0 to 5 is refused, unlike the digits of the other codes,
            // which are brought into range.
            if (!ParseWholeNumber(t.GetLexeme(), &n) || n < 0 || n > 5) return refuse();
            s.alignment = int(n);
        } else if (r.IsIntegerVariable(t.GetLexeme())) {
            s.codeVariable = t.GetLexeme();
        } else {
            return refuse();
        }
        wxString colour;
        if (!ReadColorOperand(r, it, keyword, 2, colour)) return false;
        if (colour.empty()) return refuse();
        s.colour = WithoutTextFlow(r, colour);
        if (!previous(t)) return refuse();
        if (!IsNumberToken(t) && !r.IsIntegerVariable(t.GetLexeme())) return refuse();
        s.rotation = t.GetLexeme();
    } else if (upper == "SHMF" || upper == "SHP" || upper == "SHT") {
        if (!previous(t)) return refuse();
        long n = 0;
        if (t.GetType() == ZORPToken::INTEGER && ParseWholeNumber(t.GetLexeme(), &n))
            SplitAlignmentCode(n, s);
        else if (r.IsIntegerVariable(t.GetLexeme()))
            s.codeVariable = t.GetLexeme();
        else
            return refuse();
        {
            // The column width is optional, and previous() has already stepped over the token when
            // its kind is known. If it isn't numeric it belongs to the string operand, so the
            // iterator goes back to the copy.
            ZORPTokenIterator before = it;
            if (previous(t) && (IsNumberToken(t) || r.IsNumericVariable(t.GetLexeme()))) {
                s.columnWidth = t.GetLexeme();
                s.columnWidthGiven = true;
            } else {
                it = before;
            }
        }
        if (!it.HasMoreTokensBackward(OperandMask)) return refuse();
        {
            const ZORPTokenIterator before = it;
            // Looks for a complete text-in-box group, seen from its end: "[ 500 400 1 ]" arrives
            // as the bracket, 1, 400, 500 and the other bracket, hence spacing, height, width. If
            // one of the five doesn't fit, the iterator returns to where it was and the tokens are
            // left for the string.
            ZORPToken probe[5];
            bool complete = true;
            for (int i = 0; i < 5 && complete; ++i) {
                complete = previous(probe[i]);
                // A token holding the marker is skipped for the one before it. The test for an
                // empty marker is needed because every string contains the empty string.
                if (complete && i > 0 && !r.m_nmpMarker.empty() && probe[i].GetLexeme().Contains(r.m_nmpMarker))
                    complete = previous(probe[i]);
            }
            auto numeric = [&](const ZORPToken& p) {
                return (p.GetType() & (ZORPToken::INTEGER | ZORPToken::FLOAT | ZORPToken::EFLOAT)) ||
                       r.IsNumericVariable(p.GetLexeme());
            };
            if (complete && probe[0].GetType() == ZORPToken::RIGHT_BRACKET &&
                probe[4].GetType() == ZORPToken::LEFT_BRACKET && numeric(probe[1]) && numeric(probe[2]) &&
                numeric(probe[3])) {
                s.lineSpacing = probe[1].GetLexeme();
                s.boxHeight = probe[2].GetLexeme();
                s.boxWidth = probe[3].GetLexeme();
                s.textInBoxGiven = true;
            } else {
                it = before;
            }
        }
    }
    if (!it.HasMoreTokensBackward(OperandMask)) return refuse();
    wxString string = r.GetOperandExpression(it);
    string.Trim(false);
    if (string.empty()) return refuse();
    string.Trim(true);
    s.string = string;

    // The caller's coordinates go in first, so whatever ReadMoveBefore leaves alone keeps its
    // preset value.
    PrecedingMove m;
    m.x = s.x;
    m.y = s.y;
    ReadMoveBefore(r, ReadTokenStart(it), m);
    s.savedCommandStart = m.commentStart;
    s.x = m.x;
    s.y = m.y;
    s.gep = m.gep;
    s.between = m.between;
    s.move = m.moveTo ? ShowStringSettings::MoveTo
             : m.moveH ? ShowStringSettings::MoveH
             : m.moveHR ? ShowStringSettings::MoveHR
                        : ShowStringSettings::NoMove;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

void WriteShowStringCommand(EditRequest& r, const ShowStringSettings& s, const ShowStringSettings& read,
                            const ShowStringEnabled& e, const wxString& stringOperand, const wxString& moveText,
                            bool edit) {
    wxString text = stringOperand + " ";
    // A variable code stays while its options are as they were read.
    const long code = ComposeAlignmentCode(s, e);
    // Both codes are composed with the same enabled groups, so a change in a disabled group
    // doesn't replace the variable. The type must match too, since the same digits stand for other
    // options under another type.
    const bool keepVariable = !read.codeVariable.empty() && s.type == read.type && code == ComposeAlignmentCode(read, e);
    const wxString codeText = keepVariable ? read.codeVariable : wxString::Format("%ld", code);
    switch (s.type) {
        case 1: text << s.rotation << " " << s.colour << " " << codeText << " "; break;
        case 3:
            if (e.textInBox && s.textInBoxGiven)
                text << "[ " << s.boxWidth << " " << s.boxHeight << " " << s.lineSpacing << " ] ";
            [[fallthrough]];
        case 2:
        case 4:
            if (s.columnWidthGiven) text << s.columnWidth << " ";
            text << codeText << " ";
            break;
        default: break;
    }
    text << ShowStringKeyword(s);

    PrecedingMove m;
    m.between = s.between;
    m.commentStart = s.savedCommandStart;
    m.moveTo = s.move == ShowStringSettings::MoveTo;
    m.moveH = s.move == ShowStringSettings::MoveH;
    m.moveHR = s.move == ShowStringSettings::MoveHR;
    if (!edit) m.moveTo = true;  // on insert nothing was read: no start to move
    WriteMoveBefore(r, m, moveText, text);
    r.m_commandText = text;
    // The rest of the line is appended after the move and the cursor are dealt with, so both work
    // on the command alone.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, text);
    r.m_commandText << r.m_trailingText;
}
