// The move dialog: MOVETO, MOVEH and MOVEHR (with an optional dot-leading GEP
// key) through the position panel alone.
#include <wx/intl.h>
#include <wx/panel.h>

#include "DrawingBuilders.h"
#include "DrawingCommands.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

// Stores how much shorter the new command is than the text it replaces, which runs from
// commandStart to the end of the word under the cursor. With commandStart 10, m_cursorPos 18,
// m_wordAfterCursor 2 and a new command of 14 characters the delta is 18 - 10 + 2 - 14 = -4. Pass
// the command before m_trailingText is appended, or the rest of the line is counted as new text.
void SetCommandCursorBackOff(EditRequest& r, int commandStart, const wxString& command) {
    r.m_lengthDelta = r.m_cursorPos - commandStart + r.m_wordAfterCursor - int(command.length());
}

// Finds the current token through its successor: if the next token has index 5, the current one is
// tokens[4]. With no successor the last token is taken, and an empty token list gives 0.
int ReadTokenStart(const ZORPTokenIterator& it) {
    // The iterator stands on the token read: the next token of any kind follows it.
    const auto& tokens = it.GetTokens();
    if (tokens.empty()) return 0;
    const ZORPToken& next = it.LookAheadNextToken(EveryTokenMask);
    size_t j = tokens.size() - 1;
    if (next.GetLength() > 0 && next.GetIndex() > 0) j = size_t(next.GetIndex()) - 1;
    return int(tokens[j].GetStartPos());
}

// ReadMoveCommand writes no y for MOVEH and MOVEHR, so in an edit of those the picked y set here
// is what the panel receives.
MoveValues DefaultMoveValues(const EditRequest& r) {
    MoveValues v;
    v.x = wxString::Format("%d", r.m_pickX);
    v.y = wxString::Format("%d", r.m_pickY);
    return v;
}

// Splits the command line into elements and reads backwards from the keyword, which must come
// last. The least count includes the keyword itself: three for MOVETO, two for the others.
bool ReadMoveCommand(EditRequest& r, const wxString& keyword, MoveValues& v) {
    wxString line = r.m_line;
    wxArrayString e;
    const int n = r.ParseCommandOperands(line, e, true);
    if (n < (keyword == "MOVETO" ? 3 : 2)) {
        r.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    const int k = n - 1;
    int lastBefore;
    // In "a b 10 20 MOVETO" k is 4, so y is "20", x is "10" and lastBefore is 1, the index of "b".
    // The k >= 2 test guards the indexes when the caller's keyword asked for two elements only.
    if (k >= 2 && e[size_t(k)] == "MOVETO") {
        v.y = e[size_t(k - 1)];
        v.x = e[size_t(k - 2)];
        v.kind = MoveValues::XY;
        lastBefore = k - 3;
    } else if (e[size_t(k)].Contains("MOVEH")) {
        v.kind = e[size_t(k)] == "MOVEH" ? MoveValues::X : MoveValues::RelativeX;
        v.x = e[size_t(k - 1)];
        lastBefore = k - 2;
        // A closing bracket before the keyword means the array form. For "[ 20 key ] MOVEHR" k is
        // 4: the key is e[2], x is e[1], and lastBefore becomes -1 because the opening bracket is
        // skipped too.
        if (k - 2 >= 2 && v.x == "]") {
            v.gep = e[size_t(k - 2)];
            v.x = e[size_t(k - 3)];
            lastBefore = k - 5;
        }
    } else {
        // The keyword is not the line's last element: nothing to read back.
        r.ShowParamsError(keyword);
        return false;
    }
    // Operands in front of the move are kept here and put back by WriteMoveCommand, so editing the
    // move does not lose them.
    v.prefix.clear();
    r.AppendStrings(lastBefore, v.prefix, e);
    return true;
}

void WriteMoveCommand(EditRequest& r, const MoveValues& v, const wxString& moveText, bool edit) {
    wxString text = moveText;
    text.Trim(true);
    r.m_commandText = v.prefix + text;
    if (edit) {
        // The line's command starts after its indentation.
        const int lineStart = r.m_cursorPos - r.m_column;
        // m_cursorPos - m_column is the line's first position; cursor 120 in column 20 with
        // m_operandsColumn 4 gives a command start of 104. This must precede the append of
        // m_trailingText below.
        SetCommandCursorBackOff(r, lineStart + r.m_operandsColumn, r.m_commandText);
    }
    r.m_commandText << r.m_trailingText;
}

// Action 300 edits the command at the cursor; other values insert one. A failed read returns
// before a dialog is built, and true is returned only when the dialog closes with 5100.
bool ZORPMoveCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action == 300;
    MoveValues v = DefaultMoveValues(menu);
    if (edit && !ReadMoveCommand(menu, keyword, v)) return false;

    const wxString title = edit ? _("Edit a Move Command") : _("Insert a Move Command");
    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6084, title, wxDefaultPosition,
                                    wxSize(int(475 + 2.5 * menu.m_extraWidth), 180 + menu.m_extraHeight));
    const MyDialogPtr owner(dialog);
    dialog->Centre(wxBOTH);
    auto* strip = new wxPanel(dialog, 6399, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(dialog, wxLeft);
    c->top.SameAs(dialog, wxTop);
    c->width.PercentOf(dialog, wxWidth, 100);
    c->height.Absolute(5);
    strip->SetConstraints(c);
    dialog->m_positionPanel = new MOVESubPanel(dialog, strip, true, v.gep, 25, v.x, v.y, v.kind == MoveValues::X,
                                               v.kind == MoveValues::RelativeX, v.kind == MoveValues::XY, 20, 0, 0);
    dialog->Layout();

    const bool ok = dialog->ShowModal() == 5100;
    if (ok) WriteMoveCommand(menu, v, dialog->m_positionPanel->GetMoveText(), edit);
    return ok;
}
