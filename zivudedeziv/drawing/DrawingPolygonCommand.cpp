// Reading and writing DRAWPOL: a point array and a colour operand.
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "DrawingColorOperand.h"
#include "DrawingCommands.h"
#include "DrawingCoordinates.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// Comments inside [start, end) of the text, each quoted on a line of its own.
wxString CommentsWithin(const wxString& text, int start, int end) {
    // Tokenizes the text again with all types, so that comments are in the list. A comment is
    // chosen by where it starts: one starting at start is included, one starting at end is not.
    ZORPTokenIterator all;
    all.SetString(text, ZORPToken::ALL_TYPES, nullptr);
    wxString lines;
    for (const ZORPToken& t : all.GetTokens()) {
        if (int(t.GetStartPos()) < start || int(t.GetStartPos()) >= end) continue;
        if (t.GetType() == ZORPToken::COMMENT)
            lines << wxString::Format(_("The comment '%s' inside the point array is not kept.\n"), t.GetLexeme());
    }
    return lines;
}

}  // namespace

// Lets ReadPathCommand use the same check, as CommentsWithin is visible in this file only.
wxString PointArrayComments(const wxString& text, int start, int end) { return CommentsWithin(text, start, end); }

// xs and ys run in parallel: entry i of both makes one point, and they must stay the same length.
PolygonValues DefaultPolygonValues(const wxString& unit) {
    PolygonValues v;
    const int points[][2] = {{300, 300}, {600, 300}, {450, 450}};
    for (const auto& p : points) {
        v.xs.Add(FormatUnitValue(p[0], unit));
        v.ys.Add(FormatUnitValue(p[1], unit));
    }
    return v;
}

// Checks the operand count, reads the colour, then walks the array backwards to its opening
// bracket. The values are taken as written, without a check that they are numbers. Replacement
// data in r is set at the end, after the last failure exit.
bool ReadPolygonCommand(EditRequest& r, PolygonValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    const long at = it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos)));
    if (at < 0) return false;
    const ZORPToken keywordToken = it[unsigned(at)];
    v.keyword = keywordToken.GetLexeme();
    // Brackets count as operands here, so "[1 2 3 4]" already makes six.
    int before = 0;
    for (const ZORPToken& t : it.GetTokens())
        if (t.GetStartPos() < keywordToken.GetStartPos() && (t.GetType() & OperandMask)) ++before;
    if (before < 6) {
        r.ShowNotEnoughParamsError(v.keyword);
        return false;
    }
    if (!ReadColorOperand(r, it, v.keyword, 3, v.colour)) return false;

    // The point array must be an array literal.
    if (!it.HasMoreTokensBackward(OperandMask) || it.LookAheadPreviousToken(OperandMask).GetLexeme() != "]") {
        r.ShowParamsError(v.keyword);
        return false;
    }
    const int arrayEnd = int(it.LookAheadPreviousToken(OperandMask).GetEndPos()) + 1;
    wxArrayString values;
    // Tracks nesting, so inner brackets are skipped and the points are flattened: "[[1 2] [3 4]]"
    // gives 1 2 3 4. The closing bracket was only looked at above, so the loop reads it first and
    // depth starts at 1; it falls to 0 at the matching opening bracket, whose position stays in
    // start.
    int depth = 0;
    int start = 0;
    while (it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken t = it.GetPreviousToken(OperandMask);
        start = int(t.GetStartPos());
        const wxString w = t.GetLexeme();
        if (w == "]")
            ++depth;
        else if (w == "[")
            --depth;
        else
            values.Insert(w, 0);
        if (depth == 0) break;
    }
    if (values.empty()) {
        r.ShowNotEnoughParamsError(v.keyword);
        return false;
    }
    // An odd count repeats the last value, so 1 2 3 becomes the points 1 2 and 3 3. Without this
    // the pairing loop would read past the end.
    if (values.size() % 2) values.Add(values.Last());
    // More than three points. The flag is kept so that a command read as long stays long even if
    // points are deleted in the dialog.
    v.longLayout = values.size() > 6;
    v.xs.clear();
    v.ys.clear();
    for (size_t i = 0; i < values.size(); i += 2) {
        v.xs.Add(values[i]);
        v.ys.Add(values[i + 1]);
    }
    wxString comments = CommentsWithin(r.m_text, start, arrayEnd);
    if (!comments.empty()) {
        // Drops the line break after the last comment.
        comments.RemoveLast();
        r.ShowMessage(comments, _("Error in Parameters"), wxOK | wxICON_WARNING);
    }
    r.m_replaceStart = start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// Right-aligns both values in columns of 20. The literal spaces keep them apart even when a value
// is longer than its column.
wxString PolygonPointRow(const wxString& x, const wxString& y) {
    return wxString::Format(" %20s %20s", x, y);
}

// Undoes PolygonPointRow: once the left padding is gone, x ends at the first space and y starts
// after the last. This holds as long as neither value contains a space. An empty row gives two
// empty strings.
void SplitPolygonPointRow(const wxString& row, wxString& x, wxString& y) {
    wxString t = row;
    t.Trim(false);
    x = t.BeforeFirst(' ');
    y = t.AfterLast(' ');
}

// Long layout breaks the line after every second point. Each point, and each break, ends in a
// space, so RemoveLast always takes off just that space: "[1 2 3 4 " becomes "[1 2 3 4" before the
// bracket is added. The back-off is set while m_commandText holds the command alone.
void WritePolygonCommand(EditRequest& r, const PolygonValues& v, const wxString& colourOperand, bool edit) {
    const bool longLayout = (v.longLayout || v.xs.size() > 3) && !r.m_lineMode;
    wxString points = "[";
    for (size_t i = 0; i < v.xs.size(); ++i) {
        points << v.xs[i] << " " << v.ys[i] << " ";
        if (longLayout && i % 2 == 1) points << r.m_lineBreak << " ";
    }
    points.RemoveLast();
    points << "] ";
    r.m_commandText = points + colourOperand + " " + v.keyword;
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, r.m_commandText);
    r.m_commandText << r.m_trailingText;
}
