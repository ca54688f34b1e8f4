// The colour-key picker: context, read-back, choices, result text and the
// dialog "Select a ColorKey".
#include "ColorKeyPicker.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

#include "ColorBuilders.h"
#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "ZORPTokenIterator.h"

namespace {

// Finds the colour or pattern operand at the cursor, lets the user pick another and writes the
// replacement text. ReadColorKeyContext scans the source around the keyword position and turns the
// surrounding command into flags. ReadColorKeyOperand and ColorKeyChoices both depend on those
// flags, so the context has to be read before either runs. The dialog then passes the two
// selections to WriteColorKeyOperand, and for a bracketed pair it also hands the menu the span to
// replace.
const int kColorKeyPickerMask = ZORPToken::SIGNIFICANT_TYPES;

bool IsOneOf(const wxString& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

wxString ColorKeyPickerWithoutSlash(const wxString& name) { return name.StartsWith("/") ? name.Mid(1) : name; }

bool IsNumberToken(unsigned type) {
    return type == ZORPToken::INTEGER || type == ZORPToken::FLOAT || type == ZORPToken::EFLOAT ||
           type == ZORPToken::RADIX;
}

// The empty marker is ruled out first because every string contains the empty string, which would
// mark each token.
bool IsMarked(const EditRequest& request, const wxString& lexeme) {
    return !request.m_nmpMarker.empty() && lexeme.Contains(request.m_nmpMarker);
}

// The replacement colour for a refused one.
wxString FallbackColor(const ColorKeyContext& context) { return context.blackDefault ? "BLACK" : NoColorName(); }

}  // namespace

std::vector<LineToken> SignificantLineTokens(const wxString& line) {
    std::vector<LineToken> tokens;
    ZORPTokenIterator it;
    it.SetString(line, kColorKeyPickerMask, nullptr);
    it.SeekToStart();
    for (const ZORPToken& t : it.GetTokens())
        if (t.GetType() & unsigned(kColorKeyPickerMask))
            tokens.push_back({t.GetType(), t.GetLexeme(), int(t.GetStartPos()), int(t.GetEndPos())});
    return tokens;
}

// Works in two passes from the keyword position. The forward pass stops at the first unmarked
// keyword, and if that is one of the listed commands its flags are final. Otherwise the backward
// pass looks for a chart option in front of the operand.
ColorKeyContext ReadColorKeyContext(EditRequest& request) {
    ColorKeyContext context;
    ZORPTokenIterator it;
    it.SetString(request.m_text, kColorKeyPickerMask, nullptr);
    it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    int counted = 0, depth = 0;
    bool inGradient = false, listed = false;
    while (it.HasMoreTokensForward(kColorKeyPickerMask)) {
        const ZORPToken tok = it.GetNextToken(kColorKeyPickerMask);
        const wxString lex = tok.GetLexeme();
        // Marked tokens are skipped before any counting, so they affect neither the SETGEP limit
        // nor the bracket depth.
        if (IsMarked(request, lex)) continue;
        if (lex != "]") ++counted;
        // A "]" whose "[" lies before the starting point leaves depth at 0, so depth 0 can still
        // mean inside the bracket that encloses the operand.
        if (tok.GetType() == ZORPToken::LEFT_BRACKET) ++depth;
        if (tok.GetType() == ZORPToken::RIGHT_BRACKET && depth > 0) --depth;
        if (tok.GetType() == ZORPToken::LITERAL && (lex == "/V" || lex == "/H") && depth == 0 && !inGradient) {
            // A direction name directly before "]" is the tail of a gradient array, the form
            // SetColOperand writes, so the operand is one of its colours.
            if (it.HasMoreTokensForward(kColorKeyPickerMask) && it.GetNextToken(kColorKeyPickerMask).GetType() == ZORPToken::RIGHT_BRACKET)
                inGradient = true;
            continue;
        }
        if (tok.GetType() != ZORPToken::KEYWORD) continue;
        // Assumed true here and taken back in the final else, so each listed branch needs only to
        // set its flags.
        listed = true;
        if (IsOneOf(lex, {"BOOKMARK", "SETPIF", "INDEXPIF"})) {
            context.blackDefault = context.restrictedList = true;
            context.patternOffered = false;
        } else if (lex == "SETCOL") {
            context.blackDefault = true;
            context.patternOffered = false;
        } else if (lex == "SETGEP") {
            // The keyword itself is already counted. One operand before SETGEP gives 2 and allows
            // gradients, while two operands give 3 and leave them disallowed.
            if (counted < 3) context.gradientsAllowed = true;
        } else if (IsOneOf(lex, {"SETTXC", "INDEXCOLOR", "SETZEBRA", "SETFRAME"})) {
            context.gradientsAllowed = false;
        } else if (IsOneOf(lex, {"DRAWB", "DRAWBR", "DRAWBM", "DRAWBRM", "DRAWC", "DRAWPOL", "SHX"})) {
            context.gradientsAllowed = true;
        } else {
            listed = false;
        }
        break;
    }
    if (listed) {
        // Being inside a gradient array outweighs what the command allows: a gradient cannot hold
        // another gradient, and neither a pattern nor a [colour pattern] bracket is offered there.
        if (inGradient) {
            context.gradientsAllowed = false;
            context.blackDefault = true;
            context.patternOffered = false;
            context.bracketRead = false;
        }
        return context;
    }
    // Starts again from the same position, since the forward pass has moved the iterator.
    it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    depth = 0;
    while (it.HasMoreTokensBackward(kColorKeyPickerMask)) {
        const ZORPToken tok = it.GetPreviousToken(kColorKeyPickerMask);
        const wxString lex = tok.GetLexeme();
        if (tok.GetType() == ZORPToken::KEYWORD) {
            if (IsMarked(request, lex)) continue;
            break;
        }
        // Walking backward, an unmatched "[" raises depth. In "/ColorTable [ /RED" the scan passes
        // "[" and reaches /ColorTable at depth 1, so the operand is a table entry and its bracket
        // must not be read as a colour and pattern pair.
        if (tok.GetType() == ZORPToken::RIGHT_BRACKET) --depth;
        if (tok.GetType() == ZORPToken::LEFT_BRACKET) ++depth;
        if (tok.GetType() != ZORPToken::LITERAL) continue;
        if (lex == "/BGColor" || lex == "/ColorTable") {
            context.chartContext = true;
            if (!inGradient) context.gradientsAllowed = true;
            if (lex == "/ColorTable" && depth == 1) context.bracketRead = false;
            break;
        }
        if (lex == "/PlotSymbol") {
            context.chartContext = true;
            break;
        }
        // Direction, pattern and colour names may stand between the option and the operand, so
        // they are passed over. Any other literal ends the search.
        if (lex == "/V" || lex == "/H" || request.IsPatternSpec(lex) || request.IsColorSpec(lex)) continue;
        break;
    }
    if (inGradient) {
        context.blackDefault = true;
        context.patternOffered = false;
    }
    return context;
}

void GetPreviousColorOperand(EditRequest& request, const std::vector<LineToken>& tokens, int& index,
                             wxString& color, wxString& pattern) {
    // At index 0 nothing is read, and both outputs keep their values. A caller can therefore
    // detect a missing element by an output that is still empty.
    if (index <= 0) return;
    const wxString& t = tokens[size_t(--index)].text;
    if (request.IsPatternSpec(t)) {
        pattern = t;
    } else if (request.IsColorSpec(t)) {
        color = t;
    } else if (t == "]") {
        // Built from the back: "]" becomes " .70]", then " .95 .70]", then " .99 .95 .70]". At "["
        // the leading blank is trimmed before the bracket goes in front. If no "[" turns up, the
        // walk ends at index 0.
        wxString c = "]";
        while (index > 0) {
            const wxString& e = tokens[size_t(--index)].text;
            if (e == "[") {
                c.Trim(false);
                c.Prepend("[");
                break;
            }
            c.Prepend(" " + e);
        }
        // The bracket's inner blanks: "[ .99 .95 .70 ]" reads "[.99 .95 .70]".
        c.Replace(" ]", "]");
        color = c;
    } else if (!IsOneOf(t, {"BGColor", "BGLineColor", "LabelDashColor", "SliceSepColor"})) {
        // Names known to neither list still count as a colour. The four option names are excluded
        // and set no output, although index has already moved past them.
        color = t;
    }
}

// Looks first for a [colour pattern] pair around the cursor and takes the word under the cursor
// only if there is none. The colour found either way then goes through the same gradient and GEP
// checks.
ColorKeyOperand ReadColorKeyOperand(EditRequest& request, const ColorKeyContext& context) {
    ColorKeyOperand op;
    op.color = NoColorName();
    op.pattern = NoPatternName();
    const std::vector<LineToken> tokens = SignificantLineTokens(request.m_line);
    const int n = int(tokens.size());
    // The token under the word the request found (the splice's cursor may
    // stand one after it).
    const int wordColumn = request.m_column - request.m_stepBack;
    // Stays at the last token when the column lies beyond all of them. With no tokens it is -1,
    // and the n > 0 test below then keeps the bracket search from running.
    int cur = n - 1;
    for (int i = 0; i < n; ++i)
        if (tokens[size_t(i)].end >= wordColumn) {
            cur = i;
            break;
        }
    bool bracketRead = context.bracketRead && n > 0;
    int s = cur;
    // Moves the start forward so that the backward scan can meet the closing "]". In "[/RED /P1]"
    // with the cursor on /RED, s goes from 1 to 2 and then to 3, the "]".
    if (bracketRead && s + 1 < n) {
        ++s;
        if (tokens[size_t(s)].text == "[") {
            while (s + 1 < n && tokens[size_t(s) + 1].text != "]") {
                ++s;
                // A value that is not a number inside the inner bracket turns pair reading off
                // altogether.
                if (!IsNumberToken(tokens[size_t(s)].type)) bracketRead = false;
            }
            if (s + 1 < n) ++s;  // the "]"
            if (s + 1 < n) ++s;
        } else if (tokens[size_t(s)].text != "]" && s + 1 < n) {
            ++s;
        }
    }
    bool taken = false;
    if (bracketRead) {
        int j = s;
        while (j >= 0) {
            const LineToken& t = tokens[size_t(j)];
            if (t.type == ZORPToken::KEYWORD) break;
            if (t.type == ZORPToken::LITERAL && !request.IsPatternSpec(t.text) && !request.IsColorSpec(t.text))
                break;
            if (t.type == ZORPToken::RIGHT_BRACKET) {
                wxString color, pattern;
                int k = j;
                // Two backward reads on a copy of the position. Colour and pattern land in
                // separate outputs, so their order in the bracket does not matter, and two of the
                // same kind leave one output empty and fail the test below.
                GetPreviousColorOperand(request, tokens, k, color, pattern);
                GetPreviousColorOperand(request, tokens, k, color, pattern);
                const bool open = k > 0 && tokens[size_t(k) - 1].text == "[";
                if (open && !color.empty() && !pattern.empty()) {
                    op.slash = color.StartsWith("/") ? "/" : "";
                    op.color = ColorKeyPickerWithoutSlash(color);
                    op.pattern = ColorKeyPickerWithoutSlash(pattern);
                    op.bracket = true;
                    // The two counts together cover the whole bracket. With "[" at 0, "]" at 9 and
                    // the cursor at 3, before is 3 and after is 7, ten characters in all.
                    op.before = request.m_column - tokens[size_t(k) - 1].start;
                    op.after = t.end + 1 - request.m_column;
                    taken = true;
                    break;
                }
                if (open || k <= 0) break;
                // The two elements did not start right after a "[", so the scan goes on in front
                // of them.
                j = k - 1;
                continue;
            }
            --j;
        }
    }
    if (!taken) {
        const wxString& name = request.m_wordName;
        if (name == "null") {
            // No colour, no pattern.
        } else if (request.IsColorSpec(name)) {
            op.color = name;
            op.slash = request.m_word.StartsWith("/") ? "/" : "";
        } else if (request.IsGEPName(request.m_word) || request.IsGEPName(name)) {
            op.color = FallbackColor(context);
            request.ShowMessage(_("A GEP key cannot be specified for this command. The color will be ignored."),
                                _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
            // The warning has been shown, so returning here skips the checks below.
            return op;
        } else {
            op.pattern = name;
        }
    }
    // The colour may come from a bracket or a word, and a refused one is replaced before the
    // dialog opens, so the dialog never starts with it.
    if (op.color != NoColorName()) {
        if (!context.gradientsAllowed && IsGradientColor(request, op.color)) {
            op.color = FallbackColor(context);
            request.ShowMessage(_("A gradient color cannot be specified for this command. The color will be ignored."),
                                _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
        } else if (request.IsGEPName(op.color)) {
            op.color = FallbackColor(context);
            request.ShowMessage(_("A GEP key cannot be specified for this command. The color will be ignored."),
                                _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
        }
    }
    return op;
}

wxArrayString ColorKeyChoices(EditRequest& request, const ColorKeyContext& context) {
    wxArrayString choices;
    for (const wxString& name : NameListLines(request.m_colorNames)) {
        // The order of these tests matters: an entry dropped by the first two never reaches the
        // ">>" test, which ends the restricted list for good.
        if (context.restrictedList && name.Contains("_")) continue;
        if (!context.gradientsAllowed && IsGradientColor(request, name)) continue;
        if (context.restrictedList && name.StartsWith(">>")) break;
        if (context.blackDefault && (name == NoColorName() || name == "HCOLOR")) continue;
        choices.Add(name);
    }
    return choices;
}

wxString WriteColorKeyOperand(const wxString& color, const wxString& pattern, wxString slash) {
    // A string colour in parentheses takes no slash. Otherwise RED with "/" gives "/RED", and with
    // the pattern P1 it gives "[/RED P1]".
    if (color.Matches("(*)")) slash.clear();
    const bool noColor = color == NoColorName(), noPattern = pattern == NoPatternName();
    if (noColor && noPattern) return "null";
    if (noPattern) return slash + color;
    if (noColor) return pattern;
    return "[" + slash + color + " " + pattern + "]";
}

bool ZORPSelectColorKeyCmd(MyMenu& menu, int) {
    const ColorKeyContext context = ReadColorKeyContext(menu);
    const ColorKeyOperand op = ReadColorKeyOperand(menu, context);
    const int a = menu.m_extraWidth;
    MyDialogPtr owner(new MyDialog(&menu, wxString(), wxString(), menu.m_parent, 6049, _("Select a ColorKey"),
                                   wxDefaultPosition, wxSize(520 + 2 * a, 220 + a)));
    MyDialog& dialog = *owner;
    dialog.m_allowNoColorPattern = context.chartContext;

    new wxStaticText(&dialog, 6399, _("ColorKey"), wxPoint(10, 48));
    auto* colors = new wxComboBox(&dialog, 6042, wxString(), wxPoint(120, 45), wxSize(185 + 2 * a, -1),
                                  ColorKeyChoices(menu, context), wxCB_READONLY);
    dialog.AddColorSample(6042, context.patternOffered ? 6052 : 6399, 325 + 2 * a, 45, 55, colors, nullptr, -1, -1,
                          0, -1, -1, 0);
    wxComboBox* patterns = nullptr;
    if (context.patternOffered) {
        new wxStaticText(&dialog, 6399, _("Pattern"), wxPoint(10, 83));
        patterns = new wxComboBox(&dialog, 6052, wxString(), wxPoint(120, 80), wxSize(185 + 2 * a, -1),
                                  NameListLines(menu.m_patternNames), wxCB_READONLY);
        const int at = patterns->FindString(op.pattern, true);
        if (at != wxNOT_FOUND) patterns->SetSelection(at);
    }
    int at = colors->FindString(op.color, true);
    // The current colour may be filtered out of the choices or be a bracket of numbers, so it is
    // appended to remain selectable.
    if (at == wxNOT_FOUND) at = colors->Append(op.color);
    colors->SetSelection(at);

    // Any result other than 5100 leaves the menu's command text as it was.
    if (dialog.ShowModal() != 5100) return false;
    // Without a pattern list the "no pattern" name stands in, so the operand is written without a
    // bracket.
    const wxString pattern = patterns ? patterns->GetValue() : NoPatternName();
    menu.m_commandText = WriteColorKeyOperand(colors->GetValue(), pattern, op.slash);
    // Only a pair needs its own span. For a plain word the menu's counts stay as they are.
    if (op.bracket) {
        menu.m_cursorInWord = op.before;
        menu.m_wordAfterCursor = op.after;
    }
    return true;
}
