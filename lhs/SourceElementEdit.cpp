// Move and resize edits, and the number formatting of every edit.
#include "SourceElementImpl.h"

#include "LHSImpl.h"
#include "LHSNumbers.h"
#include "trace/TraceLog.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <wx/intl.h>

#include <cmath>

namespace {

// The range check comes first because casting a double outside the range of long is undefined
// behaviour.
bool Integral(double v) { return LHSFitsLong(v) && double(long(v)) == v; }

}  // namespace

double SourceElementImpl::RoundToDecimals(double value, int decimals) {
    if (value == 0.0 || Integral(value) || !std::isfinite(value)) return value;
    const wxString text = LHSFormatDouble("%.*f", value, decimals < 0 ? 0 : decimals);
    return text.empty() ? value : LHSAtof(text);
}

// Changes its argument in place and also returns it. "12.50" becomes "12.5" and "3.00" becomes
// "3", while "100" stays whole because it has no decimal point.
wxString SourceElementImpl::TrimTrailingZeros(wxString& text) {
    const int p = text.Find('.');
    if (p == wxNOT_FOUND) return text;
    long i = long(text.length()) - 1;
    long cut = -1;
    // The scan stops at the point, so zeros of the whole part survive: "100.00" ends as "100".
    while (i >= p && (text[size_t(i)] == '0' || text[size_t(i)] == '.')) {
        cut = i;
        if (text[size_t(i)] == '.') break;
        --i;
    }
    if (cut > 0) text.Truncate(size_t(cut));
    return text;
}

// A positive precision wins over the unit's own format. Otherwise the format comes from the
// SETUNIT in force, or is "%.2f" without one, so 12.5 is printed as "12.50" and trimmed to "12.5".
wxString SourceElementImpl::FormatNumber(double value, int precision) {
    wxString text;
    if (precision > 0) {
        text = LHSFormatDouble("%.*f", value, precision);
    } else {
        wxString format = m_setUnit ? m_setUnit->GetNumberFormat() : wxString();
        // Only the unit formats this library makes are used as formats.
        if (format != "%.0f" && format != "%.1f" && format != "%.2f" && format != "%.3f") format = "%.2f";
        text = LHSFormatDouble(format.mb_str(), value);
    }
    return TrimTrailingZeros(text);
}

// Adds to the number as it stands in the source and writes the sum back as the token's text.
// Operands that are absent or not numeric, and sums that are not finite, leave the source as it
// was.
void SourceElementImpl::AddToNumberOperand(long token, double delta, bool wholeNumbersAsInteger, int precision) {
    // An operand at token index 0 is present (the first token of a resource).
    if (!Present(token) || delta == 0.0 || !IsNumeric(token)) return;
    const wxString lexeme = Text(token);
    const double sum = LHSAtof(lexeme) + delta;
    if (!std::isfinite(sum)) return;
    wxString text;
    if (wholeNumbersAsInteger && LHSFitsLong(sum)) {
        // An integer literal is read again as a long, and the integer form is used only if both
        // ways agree on a whole sum: "100" plus 20 gives "120", but "100" plus 0.5 falls through
        // to FormatNumber.
        const double whole = LHSIsIntegerLiteral(lexeme) ? double(LHSAtol(lexeme)) + delta : sum;
        if (LHSFitsLong(whole) && double(long(whole)) == sum) text = LHSIntText(long(whole));
    }
    if (text.empty()) text = FormatNumber(sum, precision);
    if (!text.empty()) Tokens()->Modify(text, unsigned(token));
}

void SourceElementImpl::SetNumberOperand(long token, double value, bool wholeNumber, int precision) {
    if (!Present(token) || !IsNumeric(token) || !std::isfinite(value)) return;
    // Comparing values instead of texts keeps the source's spelling: setting 12 on "12.0" changes
    // nothing.
    if (LHSAtof(Text(token)) == value) return;
    const wxString text = wholeNumber ? LHSFormatDouble("%.0f", value) : FormatNumber(value, precision);
    if (!text.empty()) Tokens()->Modify(text, unsigned(token));
}

// Gives 0 for an absent or non-numeric operand, so callers can't tell that from a real 0.
// Fractions are cut toward zero: "12.7" reads as 12.
int SourceElementImpl::ReadIntOperand(long token) const {
    if (!Present(token) || !IsNumeric(token)) return 0;
    const wxString lexeme = Text(token);
    if (LHSIsIntegerLiteral(lexeme)) return int(LHSAtol(lexeme));
    const double v = LHSAtof(lexeme);
    return LHSFitsLong(v) && std::fabs(v) < 2147483647.0 ? int(v) : 0;
}

bool SourceElementImpl::IsNumericOperand(long token) const { return token >= 0 && IsNumeric(token); }

// A result of 0 also stands for a missing width; DoResizeForShowPpTt then falls back to the
// default width.
int SourceElementImpl::ReadColumnWidthOperand() const {
    if (!Present(m_columnWidthOperand) || !IsNumeric(m_columnWidthOperand)) return 0;
    return int(LHSAtol(Text(m_columnWidthOperand)));
}

// Whole coordinates skip the unit's format, so 36.0 is written as "36".
wxString SourceElementImpl::CoordinateText(double value) {
    if (Integral(value)) return LHSIntText(long(value));
    return FormatNumber(value, 0);
}

// The percent sign starts a PostScript comment that runs to the end of the line, so callers must
// put a line end after this text.
wxString SourceElementImpl::InsertedCommandComment() const {
    return "%#TESK+: " + LHSTranslatedBytes("TESK-Inserted Command.");
}

void SourceElementImpl::InsertMoveTo(double x, double y) {
    if (!Present(m_firstToken) || !std::isfinite(x) || !std::isfinite(y)) return;
    const wxString xs = CoordinateText(x), ys = CoordinateText(y);
    wxString text;
    // The inline form carries no comment, since that would swallow the rest of the line, including
    // the command being moved.
    if (m_inlineEdits)
        text = GetIndent() + "  " + xs + " " + ys + " MOVETO  ";
    else
        text = LineEnd() + xs + " " + ys + " MOVETO   " + InsertedCommandComment() + LineEnd() + GetIndent();
    Tokens()->InsertRequest(text, m_firstToken, -1);
}

// Works as InsertMoveTo does, but writes one coordinate, with MOVEHR for a relative move and MOVEH
// otherwise.
void SourceElementImpl::InsertHorizontalMove(double x, bool relative) {
    if (!Present(m_firstToken) || !std::isfinite(x)) return;
    const wxString xs = CoordinateText(x);
    const wxString command = relative ? "MOVEHR" : "MOVEH";
    wxString text;
    if (m_inlineEdits)
        text = GetIndent() + "  " + xs + " " + command + "  ";
    else
        text = LineEnd() + xs + " " + command + "   " + InsertedCommandComment() + LineEnd() + GetIndent();
    Tokens()->InsertRequest(text, m_firstToken, -1);
}

void SourceElementImpl::InsertColumnWidth(int width) {
    if (!Present(m_columnWidthInsertToken)) return;
    // Only the operand is inserted, with a blank to keep it apart from the token after it.
    Tokens()->InsertRequest(LHSIntText(width) + " ", m_columnWidthInsertToken, -1);
}

// Passes the move to the positioning commands that govern this element, if it has them. Otherwise
// it inserts a positioning command or changes the element's own coordinates.
void SourceElementImpl::DoMoveBy(double dx, double dy) {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoMoveBy()");
    if (m_movedThisCycle || (dx == 0.0 && dy == 0.0)) return;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    if (m_type == ZORP_SE_SHGLYPH) {
        if (m_setUnit) {
            dx = m_setUnit->FromPoints(dx);
            dy = m_setUnit->FromPoints(dy);
        } else {
            // Without a SETUNIT the fixed factor applies: 36 points become 150.
            dx = dx * 300.0 * (1.0 / 72.0);
            dy = dy * 300.0 * (1.0 / 72.0);
        }
    }
    const bool bypass = m_showsText && m_bypassesHorizontalMove;
    // MOVEH is tried before MOVEHR, and the return in the loop lets just one of them take dx. The
    // MOVETO, if there is one, then takes dy alone.
    for (SourceElementImpl* horizontal : {m_moveH, m_moveHR}) {
        if (!horizontal || bypass) continue;
        horizontal->DoMoveBy(dx, 0.0);
        // Set after the call, because DoMoveBy returns at once when the flag is already set.
        // Elements sharing this command then can't shift it twice in one cycle.
        horizontal->m_movedThisCycle = true;
        if (m_moveTo) {
            m_moveTo->DoMoveBy(0.0, dy);
            m_moveTo->m_movedThisCycle = true;
        }
        return;
    }
    if (m_moveTo) {
        m_moveTo->DoMoveBy(dx, dy);
        m_moveTo->m_movedThisCycle = true;
        return;
    }
    dx = RoundToDecimals(dx, 4);
    dy = RoundToDecimals(dy, 4);
    // A drawing element without coordinates of its own has nothing to edit, so a positioning
    // command is inserted, with the differences as its operands.
    if (m_drawsOnPage && !m_rpeFlag && m_xOperand < 0 && m_yOperand < 0) {
        if (m_afterSetLkf && dy == 0.0) InsertHorizontalMove(dx, true);
        else InsertMoveTo(dx, dy);
        return;
    }
    AddToNumberOperand(m_yOperand, dy, false, 0);
    AddToNumberOperand(m_xOperand, dx, false, 0);
    // For other elements the flag stays as it was, so a further call in the same cycle is applied
    // too.
    if (m_drawbmFlag || m_drawbrmFlag || m_rpeFlag) m_movedThisCycle = true;
}

void SourceElementImpl::DoResize(double dx, double dy, double dw, double dh, bool vertical) {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoResize()");
    // These barcode kinds ignore the whole request, including its dx and dy.
    switch (m_type) {
    case ZORP_SE_PDF417:
    case ZORP_SE_MAXICODE:
    case ZORP_SE_QRCODE:
    case ZORP_SE_DATAMATRIX:
    case ZORP_SE_USPS4CB: return;
    case ZORP_SE_SHP:
    case ZORP_SE_SHp:
    case ZORP_SE_SHT:
    case ZORP_SE_SHt: DoResizeForShowPpTt(dx, dy, dw, dh, vertical); return;
    case ZORP_SE_SHGLYPH: DoResizeForShowGlyph(dx, dy, dw, dh); return;
    default: break;
    }
    if (m_resizedThisCycle) return;
    dw = RoundToDecimals(dw, 4);
    dh = RoundToDecimals(dh, 4);
    AddToNumberOperand(m_heightOperand, dh, false, 0);
    AddToNumberOperand(m_widthOperand, dw, false, 0);
    // The move has its own once-per-cycle guard, so the size can change even where the position
    // has already been moved.
    DoMoveBy(dx, dy);
    if (m_drawbmFlag || m_drawbrmFlag || m_rpeFlag) m_resizedThisCycle = true;
}

// Sizes are written with one decimal, so 12 plus 0.26 becomes "12.3". Only dx and dy get the
// glyph's unit conversion, in DoMoveBy.
void SourceElementImpl::DoResizeForShowGlyph(double dx, double dy, double dw, double dh) {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoResizeForShowGlyph()");
    if (m_resizedThisCycle) return;
    AddToNumberOperand(m_heightOperand, RoundToDecimals(dh, 4), false, 1);
    AddToNumberOperand(m_widthOperand, RoundToDecimals(dw, 4), false, 1);
    DoMoveBy(dx, dy);
}

void SourceElementImpl::DoResizeForShowPpTt(double dx, double dy, double dw, double dh, bool vertical) {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoResizeForShowPpTt()");
    if (m_resizedThisCycle) return;
    double defaultWidth = 2400.0;
    if (Owner() && Owner()->GetDefaultColumnWidth() && Owner()->GetDefaultUnit())
        defaultWidth = Owner()->GetDefaultUnit()->ToDots(Owner()->GetDefaultColumnWidth()->ReadColumnWidthOperand());
    // The default is held in dots up to here and is now brought into the unit of this command.
    if (m_setUnit) defaultWidth = m_setUnit->FromDots(defaultWidth);

    // Gives this command a width of its own and leaves the SETCOLWIDTH alone, as other elements
    // may share it. With a SETCOLWIDTH of 200, a delta of 15.4 inserts 215. Without one, the sum
    // keeps four decimals and is then cut to an integer.
    auto newColumnWidth = [&](double delta) {
        SourceElementImpl* setColWidth = Settings().setColWidth;
        const int existing = setColWidth ? setColWidth->ReadColumnWidthOperand() : 0;
        const double base = existing > 0 ? double(existing) : defaultWidth;
        const double width = RoundToDecimals(base + delta, setColWidth ? 0 : 4);
        if (LHSFitsLong(width) && std::fabs(width) < 2147483647.0) InsertColumnWidth(int(width));
    };
    if (dh != 0.0) {
        if (Present(m_heightOperand)) {
            // A change that would bring the height to zero or below is dropped: 40 with a dh of
            // -40 stays 40.
            if (ReadIntOperand(m_heightOperand) + dh > 0) AddToNumberOperand(m_heightOperand, dh, false, 0);
        } else if (vertical) {
            // For vertical text without a height operand the column width takes the height change;
            // dw is handled likewise for horizontal text below.
            if (Present(m_columnWidthOperand)) AddToNumberOperand(m_columnWidthOperand, dh, false, 0);
            else newColumnWidth(dh);
        }
    }
    if (dw != 0.0) {
        if (Present(m_widthOperand)) {
            if (ReadIntOperand(m_widthOperand) + dw > 0) AddToNumberOperand(m_widthOperand, dw, false, 0);
        } else if (!vertical) {
            if (Present(m_columnWidthOperand)) AddToNumberOperand(m_columnWidthOperand, dw, false, 0);
            else newColumnWidth(dw);
        }
    }
    // A pure move uses both differences, but a resize shifts the element only along its column
    // direction: dy if vertical, dx if not.
    if (dw == 0.0 && dh == 0.0) DoMoveBy(dx, dy);
    else if (vertical) DoMoveBy(0.0, dy);
    else DoMoveBy(dx, 0.0);
}
