// Reading and writing DRAWPATH: an origin, points of two (line) or six (arc)
// coordinates, and a colour operand.
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "DrawingColorOperand.h"
#include "DrawingCommands.h"
#include "DrawingCoordinates.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

// The first default point has six coordinates and so is an arc; the other two are line points.
// Each number goes through FormatUnitValue on its own, and the points are stored as
// space-separated rows, the form the dialog's list holds.
PathValues DefaultPathValues(const wxString& unit) {
    PathValues v;
    v.originX = FormatUnitValue(420, unit);
    v.originY = FormatUnitValue(340, unit);
    const std::vector<std::vector<int>> points = {{13, 240, -20, 60, 420, 60}, {420, 200}, {300, 200}};
    for (const auto& p : points) {
        wxString point;
        for (int c : p) point << (point.empty() ? "" : " ") << FormatUnitValue(c, unit);
        v.points.Add(point);
    }
    return v;
}

namespace {

// A point of n coordinates made whole: a line of two or an arc of six.
wxString CompletePoint(wxString point, int n, wxString& messages) {
    // Six or more: the last six were kept.
    if (n == 2 || n >= 6) return point.Trim(true);
    // The message needs a trimmed copy because point itself must keep its trailing space: the
    // padding below is appended straight after it. "5 " becomes "5 -1", and "1 2 3 " gains three
    // "-1 " to make an arc of six.
    wxString shown = point;
    shown.Trim(true);
    messages.Prepend(
        wxString::Format(_("The point [%s] has too few coordinates. Coordinates will be added.\n"), shown));
    if (n == 0) return "-1 -1";
    if (n == 1) return point + "-1";
    for (int i = n; i < 6; ++i) point << "-1 ";
    return point.Trim(true);
}

}  // namespace

// Reads from the keyword towards the start of the text: first the colour operand, then the array
// from its closing bracket to its opening one. start follows the leftmost token consumed and
// finally marks where the replacement begins. Malformed brackets end the read with an error, while
// bad or missing coordinates are repaired and reported together in one message. Messages are
// prepended so that they come out in source order although the reading runs backwards.
bool ReadPathCommand(EditRequest& r, PathValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    const long at = it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos)));
    if (at < 0) return false;
    v.keyword = it[unsigned(at)].GetLexeme();
    int start = int(it[unsigned(at)].GetStartPos());
    if (!ReadColorOperand(r, it, v.keyword, 3, v.colour)) return false;
    if (!v.colour.empty()) start = ReadTokenStart(it);

    wxString messages;
    v.points.clear();
    // These stand if nothing precedes the colour, or if the origin has fewer than two coordinates.
    v.originX = v.originY = "0";
    if (it.HasMoreTokensBackward(OperandMask)) {
        if (it.LookAheadPreviousToken(OperandMask).GetLexeme() != "]") {
            r.ShowParamsError(v.keyword);
            return false;
        }
        const int arrayEnd = int(it.GetPreviousToken(OperandMask).GetEndPos()) + 1;
        // n counts the coordinates of the current point, or of the origin outside a point. In "[10
        // 20 [1 2] [3 4]]" the reader meets 4 and 3, stores "3 4", resets n, stores "1 2" in front
        // of it, then takes 20 as originY and 10 as originX.
        int n = 0;
        bool inPoint = false;
        wxString point;
        while (it.HasMoreTokensBackward(OperandMask)) {
            const wxString w = it.LookAheadPreviousToken(OperandMask).GetLexeme();
            if (w == "]") {
                it.GetPreviousToken(OperandMask);
                start = ReadTokenStart(it);
                // A point may not contain another array, so a second closing bracket before the
                // point's opening one is an error.
                if (inPoint) {
                    r.ShowParamsError(v.keyword);
                    return false;
                }
                inPoint = true;
                continue;
            }
            if (w == "[") {
                it.GetPreviousToken(OperandMask);
                start = ReadTokenStart(it);
                if (inPoint) {
                    v.points.Insert(CompletePoint(point, n, messages), 0);
                    point.clear();
                    n = 0;
                    inPoint = false;
                    continue;
                }
                // This opening bracket belongs to the whole array, so reading stops here. A wrong
                // origin count is only reported: "[5 [1 2]]" gives originY "5" and leaves originX
                // at "0".
                if (n != 2) messages.Prepend(_("The origin must have exactly two coordinates.\n"));
                break;
            }
            // An operand that cannot be read still counts as a coordinate, with -1 in its place,
            // so the remaining ones keep their positions.
            wxString value;
            if (!r.GetPreviousOperand(it, false, value)) {
                messages.Prepend(wxString::Format(
                    _("The coordinate value '%s' is invalid and will be replaced with a -1.\n"), w));
                value = "-1";
            }
            start = ReadTokenStart(it);
            ++n;
            if (inPoint) {
                // Reading backwards, the six coordinates nearest the closing bracket are kept. The
                // message is given once, at the seventh; later ones still raise n, so
                // CompletePoint sees six or more and adds nothing.
                if (n == 7)
                    messages.Prepend(
                        wxString::Format(_("A point has too many coordinates and will be truncated to [%s].\n"), point));
                if (n <= 6) point.Prepend(value + " ");
            } else if (n == 1) {
                v.originY = value;
            } else if (n == 2) {
                v.originX = value;
            }
        }
        messages.Prepend(PointArrayComments(r.m_text, start, arrayEnd));
    }
    // Callers can rely on at least one point after a successful read.
    if (v.points.empty()) {
        messages.Prepend(_("No points were entered. A default point will be created.\n"));
        v.points.Add("-1 -1");
    }
    messages.Trim(true);
    if (!messages.empty()) r.ShowMessage(messages, _("Error: DRAWPATH Command"), wxOK | wxICON_WARNING);
    // Set after the last failure exit, so that a rejected command does not get a new replacement
    // start from here.
    r.m_replaceStart = start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// Two points give "[0 0 [1 2] [3 4]]" followed by the colour and keyword. From seven points on,
// each point and the closing bracket get a line of their own, unless m_lineMode asks for a single
// line. The cursor back-off is worked out before the trailing text is added.
void WritePathCommand(EditRequest& r, const PathValues& v, const wxString& colourOperand, bool edit) {
    const bool longLayout = v.points.size() > 6 && !r.m_lineMode;
    wxString text = "[" + v.originX + " " + v.originY;
    for (const wxString& p : v.points) {
        wxString point = p;
        point.Trim(true);
        if (longLayout) text << r.m_lineBreak;
        text << " [" << point << "]";
    }
    if (longLayout) text << r.m_lineBreak;
    text << "] " << colourOperand << " " << v.keyword;
    r.m_commandText = text;
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, text);
    r.m_commandText << r.m_trailingText;
}
