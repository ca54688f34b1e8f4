// Reading and writing the box and circle commands.
#include <wx/intl.h>

#include <algorithm>
#include <vector>

#include "DrawingColorOperand.h"
#include "DrawingCommands.h"
#include "EditRequest.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

// A circle takes precedence over both flags and gives DRAWC. Otherwise R goes in front of M, so a
// rounded, repeated box gives DRAWBRM, which the "BR" and "M" tests below rely on.
wxString BoxKeyword(bool circle, bool rounded, bool multiple) {
    if (circle) return "DRAWC";
    wxString k = "DRAWB";
    if (rounded) k << "R";
    if (multiple) k << "M";
    return k;
}

BoxValues DefaultBoxValues(const EditRequest& r, const wxString& keyword) {
    BoxValues v;
    v.keyword = keyword;
    v.circle = keyword == "DRAWC";
    v.x = wxString::Format("%d", r.m_pickX);
    v.y = wxString::Format("%d", r.m_pickY);
    return v;
}

namespace {

// GetEndPos is the token's last character, while a span's end is exclusive: a keyword on positions
// 20 to 24 gives 20 and 25.
BoxValues::Span SpanOf(const ZORPToken& t) {
    BoxValues::Span s;
    s.start = int(t.GetStartPos());
    s.end = int(t.GetEndPos()) + 1;
    return s;
}

}  // namespace

// Walks backward from the keyword, so the operand written last is read first: dy, dx, n, then the
// radius, the colour, and h, w, y, x. Each operand's span is kept with its text so that
// WriteBoxCommand can replace it in place. False means nothing was found at the cursor or a read
// was refused.
bool ReadBoxCommand(EditRequest& r, BoxValues& v) {
    ZORPTokenIterator all;
    all.SetString(r.m_text, EveryTokenMask, nullptr);
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    const long at = it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos)));
    if (at < 0) return false;
    const ZORPToken keyword = it[unsigned(at)];
    v.keyword = keyword.GetLexeme();
    v.keywords = SpanOf(keyword);
    v.circle = v.keyword == "DRAWC";
    v.multiple = v.keyword.Contains("M");
    // "BR" and not "R" is tested, because the R in "DRAW" would match every one of these keywords.
    v.rounded = v.keyword.Contains("BR");
    // A first count before any operand is read: 6 for DRAWB and DRAWC, 7 for DRAWBR, 9 for DRAWBM,
    // 10 for DRAWBRM. The reads below still check that each operand exists.
    const int needed = (v.rounded ? 7 : 6) + (v.multiple ? 3 : 0);
    if (all.GetTokenIndex(keyword.GetStartPos()) < needed) {
        r.ShowNotEnoughParamsError(v.keyword);
        return false;
    }
    auto take = [&](wxString& value, BoxValues::Span& span) {
        if (!it.HasMoreTokensBackward(OperandMask)) return false;
        const ZORPToken& t = it.GetPreviousToken(OperandMask);
        value = t.GetLexeme();
        span = SpanOf(t);
        return true;
    };
    if (v.multiple && !(take(v.dy, v.dys) && take(v.dx, v.dxs) && take(v.n, v.ns))) {
        r.ShowNotEnoughParamsError(v.keyword);
        return false;
    }
    if (v.rounded && !take(v.r, v.rs)) {
        r.ShowNotEnoughParamsError(v.keyword);
        return false;
    }
    if (!it.HasMoreTokensBackward(OperandMask)) {
        r.ShowNotEnoughParamsError(v.keyword);
        return false;
    }
    // The end of the colour has to be noted before ReadColorOperand moves the iterator over its
    // tokens; the start is known only afterwards.
    v.colours.end = int(it.LookAheadPreviousToken(OperandMask).GetEndPos()) + 1;
    if (!ReadColorOperand(r, it, v.keyword, 3, v.colour)) return false;
    v.colours.start = ReadTokenStart(it);
    if (!(take(v.h, v.hs) && take(v.w, v.ws) && take(v.y, v.ys) && take(v.x, v.xs))) {
        r.ShowNotEnoughParamsError(v.keyword);
        return false;
    }
    r.m_replaceStart = v.xs.start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// An insert builds the whole command. An edit changes only the operand spans, so text between
// operands that stay is kept.
void WriteBoxCommand(EditRequest& r, const BoxValues& old, const BoxValues& v, bool edit) {
    const wxString keyword = BoxKeyword(v.circle, v.rounded, v.multiple);
    // Taken from the new keyword and not from the flags in v, so a circle writes no radius or
    // repeat operands even when those flags are set.
    const bool newR = keyword.Contains("BR"), newM = keyword.Contains("M");
    if (!edit) {
        r.m_commandText = v.x + " " + v.y + " " + v.w + " " + v.h + " " + v.colour + " ";
        if (newR) r.m_commandText << v.r << " ";
        if (newM) r.m_commandText << v.n << " " << v.dx << " " << v.dy << " ";
        r.m_commandText << keyword;
        return;
    }
    const bool oldR = old.keyword.Contains("BR"), oldM = old.keyword.Contains("M");
    struct Change {
        int start, end;
        wxString text;
    };
    std::vector<Change> changes = {{old.keywords.start, old.keywords.end, keyword}};
    wxString inserted;  // goes in right before the keyword
    if (oldM && newM) {
        changes.push_back({old.dys.start, old.dys.end, v.dy});
        changes.push_back({old.dxs.start, old.dxs.end, v.dx});
        changes.push_back({old.ns.start, old.ns.end, v.n});
    } else if (newM) {
        inserted = v.n + " " + v.dx + " " + v.dy + " ";
    } else if (oldM) {
        changes.push_back({old.ns.start, old.keywords.start, wxString()});
    }
    if (oldR && newR) {
        changes.push_back({old.rs.start, old.rs.end, v.r});
    } else if (newR) {
        // The radius belongs in front of the repeat count. When the count stays, the radius is a
        // zero-length change at its start; otherwise it leads the text inserted before the
        // keyword.
        if (oldM && newM)
            changes.push_back({old.ns.start, old.ns.start, v.r + " "});
        else
            inserted.Prepend(v.r + " ");
    } else if (oldR) {
        // Removal runs up to the next operand, so the blank after the radius goes too. It stops at
        // the count because the repeat operands have their own changes.
        changes.push_back({old.rs.start, oldM ? old.ns.start : old.keywords.start, wxString()});
    }
    if (!inserted.empty()) changes.push_back({old.keywords.start, old.keywords.start, inserted});
    changes.push_back({old.colours.start, old.colours.end, v.colour});
    changes.push_back({old.hs.start, old.hs.end, v.h});
    changes.push_back({old.ws.start, old.ws.end, v.w});
    changes.push_back({old.ys.start, old.ys.end, v.y});
    changes.push_back({old.xs.start, old.xs.end, v.x});
    // Applied from the end, so earlier positions stay valid; at one position
    // an insertion goes in front of a replacement starting there.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        if (a.start != b.start) return a.start > b.start;
        return (a.end - a.start) > (b.end - b.start);
    });
    wxString text = r.m_text.Mid(size_t(old.xs.start), size_t(old.keywords.end - old.xs.start));
    for (const Change& c : changes)
        text.replace(size_t(c.start - old.xs.start), size_t(c.end - c.start), c.text);
    r.m_commandText = text;
    // Old length minus new length, negative when the command grew: 30 characters replaced by 34
    // give -4. It is worked out before the trailing text is added, which is not part of the
    // replaced command.
    r.m_lengthDelta = old.keywords.end - (old.xs.start + int(text.length()));
    r.m_commandText << r.m_trailingText;
}
