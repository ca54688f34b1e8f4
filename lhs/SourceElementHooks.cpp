// The hooks that the setting, call-block, pie and polygon classes replace.
#include "SourceElementClasses.h"

#include "LHSImpl.h"
#include "LHSNumbers.h"
#include "trace/TraceLog.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <wx/intl.h>

#include <cmath>

namespace {

// Rounds by printing with no decimals and reading the text back. If formatting gives an empty
// text, the value comes back unrounded.
double RoundWhole(double v) {
    const wxString text = LHSFormatDouble("%.0f", v);
    return text.empty() ? v : LHSAtof(text);
}

// Mask for a Kind() test: an operand counts as a number whether it is written as an integer, a
// decimal or with an exponent.
constexpr unsigned int kNumber = ZORPToken::INTEGER | ZORPToken::FLOAT | ZORPToken::EFLOAT;

}  // namespace

// --- SETUNIT ---------------------------------------------------------------

double SourceElementUnitBase::ToPoints(double v) {
    const wxString& u = m_unitName;
    // Each branch divides by the unit's count per inch and multiplies by 72, so 150 in DOT3 gives
    // 36 points. The names are compared case-sensitively, and a name that matches none passes the
    // value through unchanged.
    if (u == "DOT3") return v * 72.0 * (1.0 / 300.0);
    if (u == "PELS") return v * 72.0 * (1.0 / 240.0);
    if (u == "POINT") return v;
    if (u == "CM") return v * 72.0 * (1.0 / 2.54);
    if (u == "MM") return v * 72.0 * (1.0 / 25.4);
    if (u == "INCH") return v * 72.0;
    return v;
}

// The inverse of ToPoints, but in DOT3 the result is made whole: 10 points are 41.67 dots and come
// back as 42. The other units keep their fraction.
double SourceElementUnitBase::FromPoints(double v) {
    const wxString& u = m_unitName;
    if (u == "DOT3") return RoundWhole(v * 300.0 * (1.0 / 72.0));
    if (u == "PELS") return v * 240.0 * (1.0 / 72.0);
    if (u == "POINT") return v;
    if (u == "CM") return v * 2.54 * (1.0 / 72.0);
    if (u == "MM") return v * 25.4 * (1.0 / 72.0);
    if (u == "INCH") return v * (1.0 / 72.0);
    return v;
}

// The input counts 300ths of an inch, which is what DOT3 means, so that unit needs no branch and
// falls through to the unchanged value. 300 dots give 240 PELS, 72 POINT or 2.54 CM.
double SourceElementUnitBase::FromDots(double v) {
    const wxString& u = m_unitName;
    if (u == "PELS") return v * 240.0 * (1.0 / 300.0);
    if (u == "POINT") return v * 72.0 * (1.0 / 300.0);
    if (u == "CM") return v * 2.54 * (1.0 / 300.0);
    if (u == "MM") return v * 25.4 * (1.0 / 300.0);
    if (u == "INCH") return v * (1.0 / 300.0);
    return v;
}

// The result is in whole 300ths of an inch for each unit: 1 MM is 11.81 dots and becomes 12. A
// value in DOT3 or an unknown unit is not scaled but is still rounded.
double SourceElementUnitBase::ToDots(double v) {
    const wxString& u = m_unitName;
    double r = v;
    if (u == "PELS") r = v * 300.0 * (1.0 / 240.0);
    else if (u == "POINT") r = v * 300.0 * (1.0 / 72.0);
    else if (u == "CM") r = v * 300.0 * (1.0 / 2.54);
    else if (u == "MM") r = v * 300.0 * (1.0 / 25.4);
    else if (u == "INCH") r = v * 300.0;
    // Zero needs no rounding, so it skips the trip through text.
    return r != 0.0 ? RoundWhole(r) : r;
}

// Must run before the conversions and GetNumberFormat, which depend on the name and precision
// stored here. With an absent operand Text gives an empty name, so the precision becomes 2 and the
// conversions leave values as they are.
void SourceElementUnitBase::ReadUnit() {
    m_unitName = Text(UnitOperand());
    const wxString& u = m_unitName;
    if (u == "DOT3" || u == "PELS") m_precision = 0;
    else if (u == "POINT" || u == "MM") m_precision = 1;
    else if (u == "CM") m_precision = 2;
    else if (u == "INCH") m_precision = 3;
    else m_precision = 2;
}

// The format of the unit's precision (0 to 3 decimals).
wxString SourceElementUnitBase::GetNumberFormat() {
    // ReadUnit stores nothing outside 0 to 3, which keeps the index within this table. A finer
    // precision there needs another entry here.
    static const char* const formats[] = {"%.0f", "%.1f", "%.2f", "%.3f"};
    return formats[m_precision];
}
int SourceElementUnitBase::GetPrecision() { return m_precision; }

// --- SETFONT, INDEXFONT -----------------------------------------------------

void SourceElementFontBase::SetFontName(const wxString& name) {
    // A name that is not a literal, such as one held in a variable, is left alone.
    if (!Present(FontNameOperand()) || Kind(FontNameOperand()) != ZORPToken::LITERAL) return;
    // An empty or unchanged name queues no edit.
    if (Text(FontNameOperand()) != name && !name.empty()) Tokens()->Modify(name, unsigned(FontNameOperand()));
}

// The first argument is ignored: both size operands receive y. Several text elements can share one
// font command as their context, so the flag lets the first call of a cycle win and later ones do
// nothing.
void SourceElementFontBase::SetFontSizes(double, double y) {
    if (m_resizedThisCycle) return;
    SetNumberOperand(SecondSizeOperand(), y, false, 0);
    SetNumberOperand(FontSizeOperand(), y, false, 0);
    m_resizedThisCycle = true;
}

void SourceElementFontBase::SetFontSize(const wxString& size) {
    const double v = LHSAtof(size);
    SetFontSizes(v, v);
}

// The change is converted to points before it is added. With a unit in force y is read in that
// unit; without one it counts 300ths of an inch, so 25 adds 6 points. It shares its flag with
// SetFontSizes, so a cycle applies one of them, once.
void SourceElementFontBase::AddToFontSizes(double, double y) {
    if (m_resizedThisCycle) return;
    const double d = m_setUnit ? m_setUnit->ToPoints(y) : y * 72.0 / 300.0;
    AddToNumberOperand(SecondSizeOperand(), d, false, 0);
    AddToNumberOperand(FontSizeOperand(), d, false, 0);
    m_resizedThisCycle = true;
}

wxString SourceElementFontBase::GetFontName() {
    return Present(FontNameOperand()) && Kind(FontNameOperand()) == ZORPToken::LITERAL ? Text(FontNameOperand())
                                                                                          : wxString();
}

wxString SourceElementFontBase::GetFontSize() {
    return Present(FontSizeOperand()) && (Kind(FontSizeOperand()) & kNumber) ? Text(FontSizeOperand()) : wxString();
}

// Falls back to the first size when there is no second operand. A second operand that is present
// but not numeric gives an empty text, not the first size.
wxString SourceElementFontBase::GetSecondFontSize() {
    const long token = Present(SecondSizeOperand()) ? SecondSizeOperand() : FontSizeOperand();
    return Present(token) && (Kind(token) & kNumber) ? Text(token) : wxString();
}

// --- SETLSP ----------------------------------------------------------------

wxString SourceElementSpacingBase::GetLineSpacing() {
    return Present(SpacingOperand()) && (Kind(SpacingOperand()) & kNumber) ? Text(SpacingOperand()) : wxString();
}

// The spacing is the font size plus 2 points, expressed in the unit in force, or in whole 300ths
// of an inch without one: size 10 gives 12 points, written as 50.
void SourceElementSpacingBase::SetLineSpacingForFontSize(double size) {
    const double v = m_setUnit ? m_setUnit->FromPoints(size + 2.0) : RoundWhole((size + 2.0) * 300.0 / 72.0);
    SetNumberOperand(SpacingOperand(), v, false, 0);
}

// No conversion happens here, unlike the font-size variant: the value is passed on as the
// operand's new number.
void SourceElementSpacingBase::SetLineSpacing(double value) { SetNumberOperand(SpacingOperand(), value, false, 0); }

void SourceElementSpacingBase::AddToLineSpacing(double delta) {
    AddToNumberOperand(SpacingOperand(), delta, false, 0);
}

// --- SETTXC, INDEXCOLOR ------------------------------------------------------

void SourceElementColourBase::SetTextColour(const wxString& colour) {
    // Tested before the "(none)" case, so a command that carries a shade alone is not removed by
    // it.
    if (!Present(ColourOperand())) return;
    // The translated "(none)" choice takes the colour away, for SETTXC alone. For INDEXCOLOR the
    // same text goes on as an ordinary colour name.
    if (m_type == ZORP_SE_SETTXC && colour == LHSTranslatedBytes("(none)")) {
        RemoveColour();
        return;
    }
    const auto t = TokenAt(ColourOperand());
    if (!t || !IsColourToken(*t)) return;
    // The replacement is formatted for the kind of token it replaces. An empty result means no
    // edit, as does a text equal to the present lexeme.
    const wxString text = FormatColourForToken(colour, t->GetType());
    if (!text.empty() && text != t->GetLexeme()) Tokens()->Modify(text, unsigned(ColourOperand()));
}

// Has two outcomes: with a shade present, the command survives with the shade as its operand;
// otherwise the whole command goes, along with the line break before it if it starts a line.
void SourceElementColourBase::RemoveColour() {
    if (Present(ShadeOperand()) && !Present(ColourOperand())) return;
    const auto colour = TokenAt(ColourOperand());
    if (!colour || !IsColourToken(*colour)) return;
    if (Present(ShadeOperand())) {
        // [colour shade] SETTXC keeps the shade alone.
        for (long i = m_lastToken - 1; i >= m_firstToken; --i) {
            // The loop starts one before the last token, so the keyword itself stays. Dropping the
            // brackets and the colour turns [RED shade] SETTXC into shade SETTXC.
            const unsigned int kind = Kind(i);
            if (i == ColourOperand() || (kind & (ZORPToken::LEFT_BRACKET | ZORPToken::RIGHT_BRACKET)))
                Tokens()->RemoveRequest(unsigned(i));
        }
        return;
    }
    // Looks back over blanks. If a line break comes before them, removal starts there and no empty
    // line is left behind; if other code shares the line, that code and the blanks after it stay.
    long start = m_firstToken;
    long i = m_firstToken - 1;
    while (i >= 0 && (Kind(i) & ZORPToken::BLANKSPACE)) --i;
    if (i >= 0 && (Kind(i) & ZORPToken::NEWLINE)) start = i;
    RequestRemoval(start, m_lastToken);
}

wxString SourceElementColourBase::GetColourName() {
    const auto t = TokenAt(ColourOperand());
    return t && IsColourToken(*t) ? t->GetLexeme() : wxString();
}

// A shade is recognised by the UNKNOWN token type; an operand of another type in this slot gives
// an empty text.
wxString SourceElementColourBase::GetColourShade() {
    return Present(ShadeOperand()) && Kind(ShadeOperand()) == ZORPToken::UNKNOWN ? Text(ShadeOperand()) : wxString();
}

// --- SETTXB, INDEXBAT --------------------------------------------------------

void SourceElementBackgroundBase::SetBackground(const wxString& name) {
    // A background operand of another kind, for instance a number, is not replaced.
    if (!Present(BackgroundOperand()) || !(Kind(BackgroundOperand()) & (ZORPToken::LITERAL | ZORPToken::UNKNOWN)))
        return;
    if (name == Text(BackgroundOperand())) return;
    // The name must match a known background key exactly, including case, or the source stays as
    // it is.
    if (GetBackgroundKeyNames().Index(name) == wxNOT_FOUND) return;
    Tokens()->Modify(name, unsigned(BackgroundOperand()));
}

// --- FCALL, SCALL, BCALL -----------------------------------------------------

int SourceElementBlockBase::GetMemberCount() { return m_memberCount; }
// Members call this after queuing their own removal. From a count of 2, the first deletion leaves
// 1, and the next member's DoDelete then deletes the block instead.
void SourceElementBlockBase::NotifyMemberDeleted() { --m_memberCount; }

void SourceElementBlockBase::DoDelete() {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoDelete()");
    // A count below 2 means this block is the last member of an enclosing one. The enclosing block
    // is deleted instead, and the return avoids queuing this block's tokens separately.
    for (SourceElementImpl* block : {m_bcall, m_fcall, m_scall})
        if (block && block->GetMemberCount() < 2) {
            block->DoDelete();
            return;
        }
    long from = m_firstToken, to = m_lastToken;
    // A BCALL takes its start and end markers with it when the start marker lies within 8 tokens
    // of the procedure. With the marker at 10, the procedure at 14, the last token at 40 and the
    // end marker at 43, tokens 10 to 43 go. An absent end marker is -1, so max falls back to the
    // last token.
    if (m_type == ZORP_SE_BCALL && Present(ProcStart()) && Present(StartMarker()) &&
        std::labs(ProcStart() - StartMarker()) < 9) {
        from = std::min(StartMarker(), ProcStart());
        to = std::max(EndMarker(), m_lastToken);
    }
    RequestRemoval(from, to);
    for (SourceElementImpl* block : {m_bcall, m_fcall, m_scall})
        if (block) block->NotifyMemberDeleted();
}

// --- DRAWPIE, DRAWRDR --------------------------------------------------------

void SourceElementRadiusBase::DoResize(double dx, double dy, double dw, double dh, bool) {
    MethodTrace mt(Trace(), 512, m_type == ZORP_SE_DRAWRDR ? "SourceElement_DRAWRDR::DoResize()"
                                                            : "SourceElement_DRAWPIE::DoResize()");
    if (m_resizedThisCycle) return;
    // Rounding first makes tiny floating-point remainders count as zero in the tests below.
    dw = RoundToDecimals(dw, 4);
    dh = RoundToDecimals(dh, 4);
    if (Present(RadiusOperand()) && (dw != 0.0 || dh != 0.0) && IsNumeric(RadiusOperand())) {
        // A circle has one radius, so the change of larger magnitude decides and keeps its sign:
        // dw 6 and dh -10 choose -10. It is then halved, because the width spans two radii, giving
        // -5.
        double d;
        if (dw == 0.0) d = dh;
        else if (dh == 0.0) d = dw;
        else d = std::fabs(dw) > std::fabs(dh) ? dw : dh;
        d *= 0.5;
        const wxString lexeme = Text(RadiusOperand());
        const double radius = (LHSIsIntegerLiteral(lexeme) ? double(LHSAtol(lexeme)) : LHSAtof(lexeme)) + d;
        if (std::isfinite(radius)) {
            // The range test must come before the cast, since converting a double that does not
            // fit a long is undefined. Whole results are written without decimals.
            const bool whole = LHSFitsLong(radius) && double(long(radius)) == radius;
            const wxString text = whole ? LHSIntText(long(radius)) : FormatNumber(radius, 0);
            if (!text.empty()) Tokens()->Modify(text, unsigned(RadiusOperand()));
            // Shifting the position by the same amount as the radius keeps one edge on each axis
            // in place for a shape centred on that position.
            dx += d;
            dy += d;
        }
    }
    // Also reached when the radius did not change, so a plain move still takes effect.
    DoMoveBy(dx, dy);
}

// --- DRAWPOL, DRAWPATH -------------------------------------------------------

void SourceElementCoordinatesBase::DoMoveBy(double dx, double dy) {
    MethodTrace mt(Trace(), 512, m_type == ZORP_SE_DRAWPATH ? "SourceElement_DRAWPATH::DoMoveBy()"
                                                             : "SourceElement_DRAWPOL::DoMoveBy()");
    if (m_movedThisCycle) return;
    // All coordinates are checked before one is changed: a single member that is not a number,
    // such as a variable, leaves the whole shape in place instead of distorting it. Setting the
    // flag makes further tries in this cycle return at once.
    const LHSTokenList members = m_lists.Members();
    for (long member : members)
        if (!IsNumeric(member)) {
            m_movedThisCycle = true;
            return;
        }
    dx = RoundToDecimals(dx, 4);
    dy = RoundToDecimals(dy, 4);
    // The members are x y pairs in text order, walked from the end so that index i is a y and i -
    // 1 its x. With 6 members the pairs are 5 and 4, 3 and 2, 1 and 0.
    for (long i = long(members.size()) - 1; i >= 1; i -= 2) {
        AddToNumberOperand(members[size_t(i)], dy, false, 0);
        AddToNumberOperand(members[size_t(i - 1)], dx, false, 0);
    }
}

void SourceElementCoordinatesBase::DoResize(double dx, double dy, double dw, double dh, bool vertical) {
    // A DRAWPOL ignores resizing, including the move that comes with it; a DRAWPATH uses the
    // common implementation.
    if (m_type == ZORP_SE_DRAWPOL) return;
    SourceElementImpl::DoResize(dx, dy, dw, dh, vertical);
}
