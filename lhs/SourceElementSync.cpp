// Font and graphic synchronisation: writes the IDE's current font, size,
// colour, background and graphic key into the source of an element.
#include "SourceElementImpl.h"

#include "LHSImpl.h"
#include "LHSNumbers.h"
#include "trace/TraceLog.h"
#include "ZORPToken.h"
#include "ZORPTokenIterator.h"

#include <wx/intl.h>

namespace {

// Carries one kind of settings change into an element's source. DoSyncFontAndGraphicProps
// refreshes the cached settings in Extras() and then takes one of three routes. A graphic key, or
// a colour that acts as a style, replaces the style operand. Text settings of an element inside a
// BCALL block go to the setting command at the element's own depth, or to a newly inserted command
// if there is none. An element outside a block is wrapped in a new one together with its settings.
// The flag m_syncedThisCycle marks what has already been handled.
wxString NoneText() { return LHSTranslatedBytes("(none)"); }

bool Contains(const wxArrayString& list, const wxString& text) { return list.Index(text) != wxNOT_FOUND; }

wxString WithSlash(const wxString& text) { return text.StartsWith("/") ? text : "/" + text; }

}  // namespace

// Owner() may be null; the three name lists then come back empty.
wxArrayString SourceElementImpl::GetColourKeyNames() {
    return Owner() ? Owner()->GetColourKeyNames() : wxArrayString();
}

wxArrayString SourceElementImpl::GetGraphicKeyNames() {
    return Owner() ? Owner()->GetGraphicKeyNames() : wxArrayString();
}

wxArrayString SourceElementImpl::GetBackgroundKeyNames() {
    return Owner() ? Owner()->GetBackgroundKeyNames() : wxArrayString();
}

// ICALL and these barcode kinds get no font, line spacing or background, so SyncFont,
// SyncTextBackground and WrapInBcall leave those out. Text colour still applies to them.
bool SourceElementImpl::IsFontless() const {
    switch (m_type) {
    case ZORP_SE_ICALL:
    case ZORP_SE_PDF417:
    case ZORP_SE_MAXICODE:
    case ZORP_SE_QRCODE:
    case ZORP_SE_DATAMATRIX:
    case ZORP_SE_USPS4CB: return true;
    default: return false;
    }
}

// A setting command is local when it sits at this element's depth. One at another depth may govern
// other elements too, so the sync methods insert a new command instead of changing it. Null gives
// false, which lets callers pass unset contexts.
bool SourceElementImpl::IsLocal(const SourceElementImpl* context) const {
    return context && context->m_depth == m_depth;
}

// Normalises a colour to its key form and looks that up in the owner's list. It is more than a
// test: a tint suffix is stored in Extras().colourTint, where FormatColourForToken reads it.
bool SourceElementImpl::IsKnownColour(wxString colour) {
    if (colour == NoneText()) return false;
    // For (Red~50) p is 4: the tint ~50) loses its bracket and the base (Red becomes Red, which
    // the step below turns into /Red. A (Pure or (PANTONE name gets its closing bracket back,
    // because it is looked up with brackets.
    const int p = colour.Find('~');
    if (p > 0) {
        Extras().colourTint = colour.Mid(size_t(p));
        const wxString base = colour.Left(size_t(p));
        if (base.StartsWith("/")) {
            colour = base;
        } else if (base.StartsWith("(")) {
            Extras().colourTint.Replace(")", "");
            colour = base.Contains("(Pure") || base.Contains("(PANTONE") ? base + ")" : base.Mid(1);
        }
    }
    if (!colour.StartsWith("(") && !colour.StartsWith("/")) {
        colour = "/" + colour;
    } else if (colour.StartsWith("(") && !colour.Contains("(Pure") && !colour.Contains("(PANTONE")) {
        colour.Replace("(", "");
        colour.Replace(")", "");
        colour = "/" + colour;
    }
    return Owner() && Contains(Owner()->ColourKeyNames(), colour);
}

bool SourceElementImpl::IsColourToken(const ZORPToken& token) {
    // Token types are bit flags, so one mask covers the four kinds accepted as a colour. Other
    // tokens are rejected before IsKnownColour can change the stored tint.
    if (!(token.GetType() & (ZORPToken::STRING | ZORPToken::LITERAL | ZORPToken::UNKNOWN | ZORPToken::KEYWORD)))
        return false;
    return IsKnownColour(token.GetLexeme());
}

// Respells a colour to suit the kind of token. With /Red and the tint ~50, a string gets (Red~50),
// an unknown token gets Red without the tint, and a literal gets /Red~50. The first matching test
// wins; for other kinds the colour is returned unchanged.
wxString SourceElementImpl::FormatColourForToken(const wxString& colour, unsigned int tokenKind) {
    wxString c = colour;
    const wxString& tint = Extras().colourTint;
    if (tokenKind & ZORPToken::STRING) {
        if (c.StartsWith("/")) c = "(" + c.Mid(1) + ")";
        if (!tint.empty()) c.Replace(")", tint + ")");
    } else if (tokenKind & ZORPToken::UNKNOWN) {
        if (c.StartsWith("/")) c = c.Mid(1);
    } else if (tokenKind & ZORPToken::LITERAL) {
        if (c.StartsWith("(")) {
            if (c.Contains("(Pure") || c.Contains("(PANTONE")) {
                if (!tint.empty()) c.Replace(")", tint + ")");
            } else if (c == NoneText()) {
                c.clear();
            } else {
                c.Replace("(", "");
                c.Replace(")", "");
                c = "/" + c + tint;
            }
        } else {
            c += tint;
        }
    }
    return c;
}

// Swaps the style operand only if its present text is a graphic key or colour known to the owner,
// so other styles in the source stay as written. The no-colour entry is written as FWHITE; an
// empty value changes nothing.
void SourceElementImpl::ReplaceStyleOperand(const wxString& value) {
    if (!Present(m_styleOperand)) return;
    const wxString v = value == NoneText() ? wxString("FWHITE") : value;
    const auto t = TokenAt(m_styleOperand);
    if (!t || v.empty()) return;
    if (!(t->GetType() & (ZORPToken::KEYWORD | ZORPToken::UNKNOWN | ZORPToken::LITERAL | ZORPToken::STRING))) return;
    const wxString lexeme = t->GetLexeme();
    if (lexeme == v) return;
    const bool known = (Owner() && Contains(Owner()->GraphicKeyNames(), lexeme)) || IsKnownColour(lexeme);
    if (known) Tokens()->Modify(v, unsigned(m_styleOperand));
}

// Has to run before the builders below, which join the cached texts as they are and rely on the
// slashes added here. Underline outranks a background colour because both share the single SETTXB
// operand; with neither, the word null is written.
void SourceElementImpl::ReadCurrentSettings() {
    LHSElementExtras& x = Extras();
    if (Owner())
        Owner()->GetCurrentFontAndGraphicsSettings(x.curFont, x.curSize, x.curTextColour, x.curBackground,
                                                   x.curUnderline, x.curGraphicKey);
    if (x.curUnderline) x.curBackground = "/UNDL";
    else if (x.curBackground.empty()) x.curBackground = "null";
    else x.curBackground = WithSlash(x.curBackground);
    x.curFont = WithSlash(x.curFont);
    if (!x.curTextColour.StartsWith("(") && !x.curTextColour.StartsWith("/")) x.curTextColour = "/" + x.curTextColour;
}

void SourceElementImpl::DoSyncFontAndGraphicProps(ZORP_SYNC_PROPS_TYPE kind) {
    MethodTrace mt(Trace(), 512, "SourceElementImpl::DoSyncFontAndGraphicProps()");
    if (m_syncedThisCycle) return;
    ReadCurrentSettings();
    if (kind == ZORP_SYNC_GRAPHIC_KEY) {
        ReplaceStyleOperand(Extras().curGraphicKey);
        m_syncedThisCycle = true;
        return;
    }
    // For these elements the colour is the style operand, and it is passed on without its slash:
    // /Red becomes Red.
    if ((kind == ZORP_SYNC_TEXT_COLOR && m_styleFromTextColour) ||
        (kind == ZORP_SYNC_GRADIENT_COLOR && m_styleFromGradientColour)) {
        wxString colour = Extras().curTextColour;
        colour.Replace("/", "");
        ReplaceStyleOperand(colour);
        m_syncedThisCycle = true;
        return;
    }
    if (!m_showsText && !m_takesTextSettings) return;
    // Outside a block the element is wrapped, so that the settings stand in a block of its own.
    // With m_inlineEdits set, nothing is changed here.
    if (!m_bcall) {
        if (!m_inlineEdits) WrapInBcall(kind);
        return;
    }
    switch (kind) {
    case ZORP_SYNC_FONT_DIALOG:
        SyncFont(0);
        SyncTextColour();
        SyncTextBackground();
        break;
    case ZORP_SYNC_FONT_NAME:
    case ZORP_SYNC_FONT_SIZE: SyncFont(kind); break;
    case ZORP_SYNC_TEXT_COLOR: SyncTextColour(); break;
    case ZORP_SYNC_UNDERLINE_OR_BACKGROUND: SyncTextBackground(); break;
    default: break;
    }
}

// Kind 0 means name and size, 1 the name, 2 the size. The name and size sync kinds arrive as plain
// numbers, so these tests and those in BuildSetFontText depend on the enum values.
void SourceElementImpl::SyncFont(int kind) {
    if (IsFontless()) return;
    const LHSSettingContexts& in = Settings();
    SourceElementImpl* context = IsLocal(in.indexFont) ? in.indexFont : (IsLocal(in.setFont) ? in.setFont : nullptr);
    wxString size;
    if (context) {
        if (kind == 0 || kind == 2) {
            context->SetFontSize(Extras().curSize);
            size = context->GetSecondFontSize();
        }
        if (kind == 0 || kind == 1) context->SetFontName(Extras().curFont);
        context->m_syncedThisCycle = true;
    } else {
        size = InsertSetFont(kind);
    }
    // When only the name of an existing command changed, size is still empty and the line spacing
    // is left alone.
    if (!size.empty()) SyncLineSpacing(size);
}

void SourceElementImpl::SyncLineSpacing(const wxString& size) {
    SourceElementImpl* setLsp = Settings().setLsp;
    if (IsLocal(setLsp) && !size.empty()) {
        setLsp->SetLineSpacingForFontSize(LHSAtof(size));
        setLsp->m_syncedThisCycle = true;
    } else {
        InsertSetLsp(size);
    }
}

void SourceElementImpl::SyncTextColour() {
    // SHX takes its colour through the style operand, so it gets no SETTXC, not even when the font
    // dialog syncs all the settings.
    if (m_type == ZORP_SE_SHX) return;
    const LHSSettingContexts& in = Settings();
    SourceElementImpl* context = IsLocal(in.indexColor) ? in.indexColor : (IsLocal(in.setTxc) ? in.setTxc : nullptr);
    if (context) {
        context->SetTextColour(Extras().curTextColour);
        context->m_syncedThisCycle = true;
    } else {
        InsertSetTxc();
    }
}

void SourceElementImpl::SyncTextBackground() {
    if (IsFontless()) return;
    const LHSSettingContexts& in = Settings();
    SourceElementImpl* context = IsLocal(in.indexBat) ? in.indexBat : (IsLocal(in.setTxb) ? in.setTxb : nullptr);
    if (context) {
        context->SetBackground(Extras().curBackground);
        context->m_syncedThisCycle = true;
    } else {
        InsertSetTxb();
    }
}

// Accepts a font command at another depth, unlike SyncFont, because its values are copied into a
// new command and the old one is not edited. A second size equal to the first is dropped as
// redundant.
bool SourceElementImpl::GetFontContextOperands(wxString& name, wxString& size, wxString& second) {
    const LHSSettingContexts& in = Settings();
    SourceElementImpl* context = in.indexFont ? in.indexFont : in.setFont;
    if (!context) return false;
    name = context->GetFontName();
    size = context->GetFontSize();
    second = context->GetSecondFontSize();
    if (second == size) second.clear();
    return true;
}

// Returns the size that the line spacing has to follow. What is not being synced comes from the
// governing command: with /Helv 10 8 there and the new name /Cour, out is /Cour 10 8 SETFONT and 8
// is returned.
wxString SourceElementImpl::BuildSetFontText(wxString& out, int kind) {
    wxString name, size, second;
    if (GetFontContextOperands(name, size, second)) {
        if (kind == 1) name = Extras().curFont;
        if (kind == 2) size = Extras().curSize;
    } else {
        name = Extras().curFont;
        size = Extras().curSize;
    }
    if (second.empty()) {
        out = name + " " + size + " SETFONT";
        return size;
    }
    out = name + " " + size + " " + second + " SETFONT";
    return second;
}

bool SourceElementImpl::GetColourContextOperands(wxString& colour, wxString& shade) {
    const LHSSettingContexts& in = Settings();
    SourceElementImpl* context = in.indexColor ? in.indexColor : in.setTxc;
    if (!context) return false;
    colour = context->GetColourName();
    shade = context->GetColourShade();
    // A lone operand that is not a known colour is taken as a shade: 0.5 SETTXC gives the shade
    // 0.5 and an empty colour.
    if (shade.empty() && !IsKnownColour(colour)) {
        shade = colour;
        colour.clear();
    }
    return true;
}

// Keeps the governing shade when the colour changes: /Red with shade 0.5 gives [/Red 0.5] SETTXC,
// and no colour gives 0.5 SETTXC. With neither colour nor shade it returns false, and callers must
// skip the command.
bool SourceElementImpl::BuildSetTxcText(wxString& out) {
    const bool none = Extras().curTextColour == NoneText();
    wxString colour, shade;
    if (GetColourContextOperands(colour, shade) && !shade.empty()) {
        out = none ? shade + " SETTXC" : "[" + Extras().curTextColour + " " + shade + "] SETTXC";
        return true;
    }
    if (none) return false;
    out = Extras().curTextColour + " SETTXC";
    return true;
}

// Spacing is the font size plus 2 points. Without a unit context it is converted at 300 units per
// 72 points: size 10 gives 12 points and so 50.
wxString SourceElementImpl::LineSpacingForSize(const wxString& size) {
    const double v = LHSAtof(size) + 2.0;
    double r;
    if (m_setUnit) r = m_setUnit->FromPoints(v);
    else r = LHSAtof(LHSFormatDouble("%.0f", v * 300.0 * (1.0 / 72.0)));
    return LHSFormatDouble("%.0f", r);
}

void SourceElementImpl::InsertSetting(const wxString& command, const wxString& inlineForm) {
    if (!Present(m_firstToken) || command.empty()) return;
    const wxString text = m_inlineEdits ? inlineForm : command + LineEnd() + GetInnerIndent();
    Tokens()->InsertRequest(text, m_firstToken, -1);
}

wxString SourceElementImpl::InsertSetFont(int kind) {
    wxString command, size;
    if (kind == 0) {
        command = Extras().curFont + " " + Extras().curSize + " SETFONT";
        size = Extras().curSize;
    } else {
        size = BuildSetFontText(command, kind);
    }
    InsertSetting(command, " " + GetIndent() + command + "  ");
    return size;
}

void SourceElementImpl::InsertSetLsp(const wxString& size) {
    const wxString spacing = LineSpacingForSize(size);
    if (spacing.empty()) return;
    InsertSetting(spacing + " SETLSP", GetIndent() + "  " + spacing + " SETLSP  ");
}

void SourceElementImpl::InsertSetTxc() {
    wxString command;
    if (BuildSetTxcText(command)) InsertSetting(command, " " + GetIndent() + command + "  ");
}

void SourceElementImpl::InsertSetTxb() {
    const wxString& background = Extras().curBackground;
    InsertSetting(background + " SETTXB", GetIndent() + "  " + background + " SETTXB  ");
}

void SourceElementImpl::WrapInBcall(int kind) {
    // Set before the early returns, so an element that cannot be wrapped is not tried again in
    // this cycle.
    m_syncedThisCycle = true;
    if (!Present(m_firstToken) || !Present(m_lastToken) || m_firstToken > m_lastToken) return;
    const wxString E = LineEnd();
    const wxString I(' ', size_t(IndentWidth(m_depth, false)));
    const wxString J(' ', size_t(IndentWidth(m_depth, true)));
    const bool fontless = IsFontless();
    const bool colourless = m_type == ZORP_SE_SHX;
    wxArrayString settings;
    wxString txc;
    switch (kind) {
    case ZORP_SYNC_FONT_DIALOG:
        if (!fontless) {
            settings.Add(Extras().curFont + " " + Extras().curSize + " SETFONT");
            settings.Add(LineSpacingForSize(Extras().curSize) + " SETLSP");
        }
        if (!colourless && BuildSetTxcText(txc)) settings.Add(txc);
        if (!fontless) settings.Add(Extras().curBackground + " SETTXB");
        break;
    case ZORP_SYNC_FONT_NAME:
    case ZORP_SYNC_FONT_SIZE: {
        if (fontless) return;
        wxString command;
        const wxString size = BuildSetFontText(command, kind);
        settings.Add(command);
        settings.Add(LineSpacingForSize(size) + " SETLSP");
        break;
    }
    case ZORP_SYNC_TEXT_COLOR:
        if (colourless || !BuildSetTxcText(txc)) return;
        settings.Add(txc);
        break;
    case ZORP_SYNC_UNDERLINE_OR_BACKGROUND:
        if (fontless) return;
        settings.Add(Extras().curBackground + " SETTXB");
        break;
    default: break;
    }
    wxString text = E + I + "%#TESK+: " + Tables().insertBegin + E + I + "{" + E + J;
    for (const wxString& line : settings) text += line + E + J;
    // The text contains a copy of the element's own source, so the request spans its first to last
    // token instead of passing -1 as InsertSetting does. The settings come before the copy, so
    // they are in force when it runs.
    text += Tokens()->GetSubString(unsigned(m_firstToken), unsigned(m_lastToken)) + E;
    text += I + "} BCALL" + E + I + "%#TESK-: " + Tables().insertEnd + E + E;
    Tokens()->InsertRequest(text, m_firstToken, m_lastToken);
}
