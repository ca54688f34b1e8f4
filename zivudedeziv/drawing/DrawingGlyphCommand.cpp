// Reading and writing SHGLYPH: a string operand and its glyph size array, with
// the move in front of it.
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "DrawingCommands.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

// The caller's start values stay when no token is found at the position, and so does the command
// start.
void ReadMoveBefore(EditRequest& r, int position, PrecedingMove& m) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    const long j = it.SeekToPosition(unsigned(std::max(0, position)));
    if (j < 0) return;
    ZORPToken first = it[unsigned(j)];
    // Set to the command's own first token before looking for a move, so it is valid when none
    // stands in front.
    r.m_replaceStart = int(first.GetStartPos());
    r.ReadPrecedingMove(it, first, &m.commentStart, m.between, m.x, m.y, m.gep, &m.moveTo, &m.moveH, &m.moveHR);
}

// With a new move the result is move, comments, command, each on its own line. If comments but no
// move were read, the start goes back to the comments, as they are written again after the move.
// An empty move text drops a move that was read but keeps its comments. With neither, nothing is
// prepended and comments stay where they are in the text.
void WriteMoveBefore(EditRequest& r, const PrecedingMove& m, const wxString& moveText, wxString& command) {
    wxString move = moveText;
    move.Trim(true);
    if (!move.empty()) {
        // A new move goes in front of the comments before the command.
        if (!m.Read() && m.commentStart >= 0) r.m_replaceStart = m.commentStart;
        if (!m.between.empty()) command.Prepend(m.between + r.m_lineBreak);
        command.Prepend(move + r.m_lineBreak);
    } else if (m.Read() && !m.between.empty()) {
        command.Prepend(m.between + r.m_lineBreak);
    }
}

namespace {

bool Refuse(EditRequest& r, const wxString& element) {
    r.ShowMessage(wxString::Format(_("Invalid parameter: %s"), element), _("SHGLYPH command error"),
                  wxOK | wxICON_ERROR);
    return false;
}

bool IsTransform(const wxString& word) { return TransformKeywords.Index(word) != wxNOT_FOUND; }

}  // namespace

bool ReadGlyphCommand(EditRequest& r, const wxString& keyword, GlyphValues& v) {
    // Cuts the text at the end of the cursor's line, so the last element parsed is expected to be
    // the keyword and the one before it "]".
    wxString text = r.m_text.Left(size_t(std::max(0, r.m_cursorPos + r.m_lineRestLen)));
    wxArrayString e;
    const int n = r.ParseCommandOperands(text, e, true);
    // Copied right after the parse; its indexes run parallel to the elements, which the position
    // lookups below depend on.
    const wxArrayInt offsets = OperandPositions;
    // The shortest form has eight elements: a one-token string, "[", two keys with their values,
    // "]" and the keyword.
    if (n < 8) {
        r.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    // The size array, read by its keys; a line end inside it is passed over.
    int k = n - 2;
    if (e[size_t(k)] != "]") return Refuse(r, e[size_t(k)]);
    wxArrayString body;
    for (--k; k >= 0 && e[size_t(k)] != "["; --k) {
        const wxString& t = e[size_t(k)];
        if (t == "\n" || t == "\r") continue;
        if (t == "%" || t == "]") return Refuse(r, t);
        body.Insert(t, 0);
    }
    if (k < 0) return Refuse(r, e[0]);
    const int b = k;
    bool width = false, height = false;
    // The keys may come in either order. A key without a value, an unknown key or a repeated one
    // is refused.
    for (size_t i = 0; i < body.size(); i += 2) {
        const wxString& key = body[i];
        if (i + 1 >= body.size() || (key != "/Width" && key != "/Height") || (key == "/Width" ? width : height))
            return Refuse(r, key);
        (key == "/Width" ? v.width : v.height) = body[i + 1];
        (key == "/Width" ? width : height) = true;
    }
    if (!width || !height) return Refuse(r, "[ " + wxJoin(body, ' ', 0) + " ]");

    // The string operand, backward from the element before "[".
    {
        // Looks at the raw tokens for a comment between the string and the array. It is refused
        // because WriteGlyphCommand puts only a single blank there, so the comment would be lost.
        ZORPTokenIterator it;
        it.SetString(r.m_text, ZORPToken::ALL_TYPES & ~(ZORPToken::BLANKSPACE | ZORPToken::NEWLINE), nullptr);
        const long at = it.SeekToPosition(unsigned(offsets[size_t(b)]));
        if (at >= 0 && it.HasMoreTokensBackward(ZORPToken::ALL_TYPES & ~(ZORPToken::BLANKSPACE | ZORPToken::NEWLINE |
                                                                         ZORPToken::FORMFEED))) {
            const ZORPToken& before =
                it.GetPreviousToken(ZORPToken::ALL_TYPES & ~(ZORPToken::BLANKSPACE | ZORPToken::NEWLINE |
                                                             ZORPToken::FORMFEED));
            if (before.GetType() == ZORPToken::COMMENT) return Refuse(r, before.GetLexeme());
        }
    }
    wxString s;
    // Here pending counts the operands still to be read and depth the open parentheses. For "[
    // (ab) ]" the ")" raises pending to 2, "(" lowers it to 1 and "[" to 0, which ends the loop.
    int pending = 1, depth = 0;
    bool array = false;
    k = b - 1;
    while (k >= 0 && pending > 0) {
        const wxString& t = e[size_t(k)];
        if (t.Contains("FORMAT") || t == "GETINTV" || t == "VSUB3") return Refuse(r, t);
        if (IsTransform(t)) {
            s.Prepend(t + " ");
            // A transform does not use up the pending operand; one with "CS" in its name takes a
            // further operand in front of it.
            if (t.Contains("CS")) ++pending;
        } else if (t == ")" || t == "]") {
            if (t == "]") array = true;
            s.Prepend(t + " ");
            if (t == ")") {
                ++depth;
                if (array) ++pending;
            }
        } else if (t == "(" || t == "[") {
            if (depth == 0) s.Prepend(" ");
            s.Prepend(t);
            --pending;
            if (t == "(") --depth;
        } else {
            s.Prepend(depth <= 0 ? t + " " : t);
            if (!array && depth <= 0) --pending;
        }
        --k;
    }
    s.Trim(true);
    v.string = s;

    // The loop leaves k one before the string's first element, so k + 1 is where the search for a
    // move begins.
    ReadMoveBefore(r, offsets[size_t(k + 1)], v.move);
    return true;
}

void WriteGlyphCommand(EditRequest& r, const GlyphValues& v, const wxString& stringOperand, const wxString& moveText,
                       bool edit) {
    wxString command = stringOperand + " " +
                       wxString::Format("[ /Width %s /Height %s ] SHGLYPH", v.width, v.height);
    // Comes before the cursor back-off, since it can change both the command start and the
    // command's length.
    WriteMoveBefore(r, v.move, moveText, command);
    r.m_commandText = command;
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}
