// The variable dialog (SETVAR).
#include "TextSetVar.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "TextBuilders.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

namespace {

// Reads a SETVAR command backward from its keyword, lets the user edit name, value and the /INI
// option, and builds the new command text. ZORPSetVarCmd fills the dialog from the defaults or
// from ReadSetVarCommand, which takes the option first, then the value, then the name, because
// each sits in front of the one before. The dialog's fields are shared through the setVar slots,
// where ValidateSetVar trims and checks them before SetVarCommand joins the parts. The token
// iterators carry the reading position, so code that only tries a reading works on a copy or
// restores a saved one.
wxString TrimmedLeft(wxString text) { return text.Trim(false); }

// The start of the line that holds `pos`.
int LineStartBefore(const wxString& text, int pos) {
    // The search starts one character before `pos`. In "ab\ncd" position 4 gives 3, the index of
    // "c"; position 0, or a text without an earlier line end, gives 0.
    for (int i = std::min(pos, int(text.length())) - 1; i >= 0; --i)
        if (text[size_t(i)] == '\n' || text[size_t(i)] == '\r') return i + 1;
    return 0;
}

// A keyword that ends a command: not a transform and no value keyword.
bool IsCommandKeyword(const ZORPToken& t) {
    if (t.GetType() != ZORPToken::KEYWORD) return false;
    const wxString w = t.GetLexeme();
    return TransformKeywords.Index(w) == wxNOT_FOUND && PredefinedVariables.Index(w) == wxNOT_FOUND;
}

// Collects a bracketed value backward from its closing bracket with every
// token kind, so blanks, line ends and comments stay as written. False when
// the opening bracket is missing; `open` gets its start.
bool CollectBracketedValue(const EditRequest& r, const ZORPToken& closing, wxString& value, int& open) {
    ZORPTokenIterator b;
    b.SetString(r.m_text, EveryTokenMask, nullptr);
    // The iterator stands at the closing bracket, so the first step back returns the token before
    // it. That is why `value` starts with the bracket and `depth` with 1.
    b.SeekToPosition(closing.GetStartPos());
    const wxString close = closing.GetLexeme();
    const wxString opening = close == "]" ? "[" : "{";
    int depth = 1;
    value = close;
    while (depth != 0 && b.HasMoreTokensBackward(EveryTokenMask)) {
        const ZORPToken t = b.GetPreviousToken(EveryTokenMask);
        const wxString w = t.GetLexeme();
        open = int(t.GetStartPos());
        // Keyword tokens that contain the marker are left out of the value. A line end takes their
        // place when m_ccPrefix is empty.
        if (t.GetType() == ZORPToken::KEYWORD && !r.m_nmpMarker.empty() && w.Contains(r.m_nmpMarker)) {
            if (r.m_ccPrefix.empty()) value.Prepend(r.m_eol);
            continue;
        }
        // Only brackets of the closing one's kind are counted; the other kind is copied like any
        // token. For "[1 [2 3]]" the depth goes 1, 2, 1, 0, and `open` ends at the outer bracket.
        if (w == close) ++depth;
        if (w == opening) --depth;
        value.Prepend(w);
    }
    return depth == 0;
}

}  // namespace

bool ReadSetVarCommand(EditRequest& r, const wxString& keyword, SetVarValues& v) {
    ZORPTokenIterator a;
    a.SetString(r.m_text, OperandMask, nullptr);
    const long at = a.SeekToPosition(unsigned(std::max(0, r.m_keywordPos)));
    // One is added to the keyword token's end position to get the position behind it. If the seek
    // finds no token, the keyword position itself is used.
    v.keywordEnd = at >= 0 ? int(a[unsigned(at)].GetEndPos()) + 1 : r.m_keywordPos;
    auto refuse = [&r, &keyword]() {
        r.ShowParamsError(keyword);
        return false;
    };
    if (!a.HasMoreTokensBackward(OperandMask)) return refuse();
    wxString lexeme = a.LookAheadPreviousToken(OperandMask).GetLexeme();
    // The option is looked at first and consumed only on a match, so without it the same token is
    // still there to be read as the value's end.
    if (lexeme == "/INI") {
        v.ini = true;
        a.GetPreviousToken(OperandMask);
        if (!a.HasMoreTokensBackward(OperandMask)) return refuse();
        lexeme = a.LookAheadPreviousToken(OperandMask).GetLexeme();
    }
    if (lexeme == "RUN") {
        a.GetPreviousToken(OperandMask);
        if (!a.HasMoreTokensBackward(OperandMask)) return refuse();
        v.value = ZORPToken(a.GetPreviousToken(OperandMask)).GetLexeme() + " RUN";
    } else if (lexeme == "]" || lexeme == "}") {
        const ZORPToken closing = a.GetPreviousToken(OperandMask);
        int open = 0;
        if (!CollectBracketedValue(r, closing, v.value, open)) return refuse();
        v.bracketed = true;
        // The brackets were read with a separate iterator. This one has to be moved to the opening
        // bracket, or the name would be looked for inside the value.
        a.SeekToPosition(unsigned(open));
    } else {
        // An attempt to read moves the iterator even when it yields nothing, so each further
        // attempt starts again from this copy.
        const ZORPTokenIterator saved(a);
        bool valid = true;
        v.value = TrimmedLeft(r.GetOperandExpression(a));
        if (v.value.empty()) {
            a = saved;
            valid = r.GetPreviousOperand(a, false, v.value);
        }
        if (valid) {
            // A value that can be read is accepted only if a name can stand in front of it: a
            // token that starts with /VAR or /^, or another readable expression. The probe is a
            // copy, so the name stays unread for the steps below.
            const wxString before =
                a.HasMoreTokensBackward(OperandMask) ? a.LookAheadPreviousToken(OperandMask).GetLexeme() : wxString();
            ZORPTokenIterator probe(a);
            valid = before.StartsWith("/VAR") || before.StartsWith("/^") || !r.GetOperandExpression(probe).empty();
        }
        if (!valid) {
            // Collected back to the literal that names the variable, but never
            // across the line's start or an earlier command.
            a = saved;
            const int lineStart = LineStartBefore(r.m_text, r.m_keywordPos);
            v.value.clear();
            bool named = false;
            while (a.HasMoreTokensBackward(OperandMask)) {
                const ZORPToken t = a.LookAheadPreviousToken(OperandMask);
                if (int(t.GetStartPos()) < lineStart || IsCommandKeyword(t)) break;
                // The literal is only looked at, not consumed, because the name is read from it
                // afterwards. Tokens A and B behind it are collected as "A B ", in source order.
                if (t.GetType() == ZORPToken::LITERAL) {
                    named = true;
                    break;
                }
                a.GetPreviousToken(OperandMask);
                v.value.Prepend(t.GetLexeme() + " ");
            }
            // Without a literal on the keyword's own line and behind the preceding command there
            // is nothing to assign to. With one, the user gets a warning and the collected text
            // goes on into the dialog.
            if (!named) return refuse();
            r.ShowMessage(wxString::Format(_("Invalid SETVAR value: %s"), v.value), _("Error in Parameters"),
                          wxOK | wxICON_EXCLAMATION);
        }
    }
    if (!a.HasMoreTokensBackward(OperandMask)) return refuse();
    // The name is read twice: on a copy to get its text, then on `a` itself to move it to the
    // name's first token, whose position the replacement needs.
    ZORPTokenIterator nameIt(a);
    v.name = TrimmedLeft(r.GetOperandExpression(nameIt));
    if (v.name.empty()) return refuse();
    // The name's first token: the one the expression read last (stepping
    // forward and back again returns it).
    r.GetOperandExpression(a);
    a.GetNextToken(OperandMask);
    // The replace start is set here only after the last possible refusal, so a refused command
    // does not get a new one from this assignment.
    r.m_replaceStart = int(ZORPToken(a.GetPreviousToken(OperandMask)).GetStartPos());
    r.CollectRestOfLine();
    return true;
}

bool IsValidSetVarName(EditRequest& r, const wxString& trimmed, wxString* refused) {
    ZORPTokenIterator it;
    it.SetString(trimmed, OperandMask, nullptr);
    it.SeekToEnd();
    // The text is read from its end. An expression that leaves tokens in front of it does not
    // cover the whole name and is refused.
    if (!r.GetOperandExpression(it).empty()) {
        if (refused) *refused = trimmed;
        return !it.HasMoreTokensBackward(OperandMask);
    }
    wxString rest = trimmed;
    // Reached when no expression can be read. One leading "^" or "/" is taken off and the rest
    // must start with "VAR" or "^": "/VAR.x" passes as "VAR.x", "/foo" is refused and reported as
    // "foo". `refused` is filled on success too, so it means something only after false.
    if (rest.StartsWith("^") || rest.StartsWith("/")) rest.Remove(0, 1);
    if (refused) *refused = rest;
    return rest.StartsWith("VAR") || rest.StartsWith("^");
}

bool IsValidSetVarValue(EditRequest& r, const wxString& trimmed) {
    // The counts of both bracket kinds must agree, whichever kind encloses the value: "[1 {2]" is
    // refused because one "{" meets no "}". The StartsWith test comes first and also keeps Last()
    // from being called on an empty text.
    auto balanced = [&trimmed](const char* open, wxChar last) {
        return trimmed.StartsWith(open) && trimmed.Freq('{') == trimmed.Freq('}') &&
               trimmed.Freq('[') == trimmed.Freq(']') && trimmed.Last() == last;
    };
    if (trimmed.EndsWith("}")) return balanced("{", '}');
    if (trimmed.EndsWith("]")) return balanced("[", ']');
    ZORPTokenIterator it;
    it.SetString(trimmed, OperandMask, nullptr);
    it.SeekToEnd();
    // The run form: one operand in front of RUN.
    if (it.HasMoreTokensBackward(OperandMask) && it.LookAheadPreviousToken(OperandMask).GetLexeme() == "RUN") {
        it.GetPreviousToken(OperandMask);
        // "RUN" alone has no operand and is refused, as is a text with more than one token in
        // front of it.
        if (!it.HasMoreTokensBackward(OperandMask)) return false;
        it.GetPreviousToken(OperandMask);
        return !it.HasMoreTokensBackward(OperandMask);
    }
    // Two readings are tried from the end of the text, first as an expression, then as a single
    // operand. Either has to use up all tokens, so extra tokens in front make the value invalid.
    const ZORPTokenIterator start(it);
    if (!r.GetOperandExpression(it).empty()) return !it.HasMoreTokensBackward(OperandMask);
    it = start;
    wxString operand;
    return r.GetPreviousOperand(it, false, operand) && !it.HasMoreTokensBackward(OperandMask);
}

wxString SetVarCommand(const EditRequest& r, const wxString& name, const wxString& value, bool ini,
                       const wxString& keyword) {
    wxString namePart = name + " ";
    // The slash of a name is put back if it was left out: "VAR.n" becomes "/VAR.n" and "^n"
    // becomes "/^n". With value "1" and the option set, the result is "/VAR.n 1 /INI SETVAR".
    if (namePart.StartsWith("^") || namePart.StartsWith("VAR")) namePart.Prepend("/");
    wxString valuePart = value;
    valuePart.Trim(true).Trim(false);
    valuePart << " ";
    // One pass, so the line breaks put in are not replaced again.
    wxString broken;
    for (size_t i = 0; i < valuePart.length(); ++i) {
        const wxChar c = valuePart[i];
        if (c == '\r' || c == '\n') {
            broken << r.m_lineBreak;
            // A "\r\n" pair is one line end, so its second character is skipped; otherwise
            // "a\r\nb" would get two breaks.
            if (c == '\r' && i + 1 < valuePart.length() && valuePart[i + 1] == '\n') ++i;
        } else {
            broken << c;
        }
    }
    return namePart + broken + (ini ? "/INI " : "") + keyword;
}

bool MyDialog::ValidateSetVar() {
    SetVarSlots& s = m_text.setVar;
    // Without a menu or the two fields there is nothing to check, so a dialog that did not fill
    // these slots passes.
    if (!m_menu || !s.nameField || !s.valueField) return true;
    const wxString title = _("Error: SETVAR Command");
    wxString name = s.nameField->GetValue();
    name.Trim(true).Trim(false);
    // The trimmed text goes back into the field, so what was checked is also what the command is
    // built from later.
    s.nameField->SetValue(name);
    wxString shown;
    if (!IsValidSetVarName(*m_menu, name, &shown)) {
        s.nameField->SetFocus();
        m_menu->ShowMessage(wxString::Format(_("Invalid Name: %s"), shown), title, wxOK | wxICON_ERROR);
        return false;
    }
    wxString value = s.valueField->GetValue();
    value.Trim(true).Trim(false);
    s.valueField->SetValue(value);
    if (!IsValidSetVarValue(*m_menu, value)) {
        s.valueField->SetFocus();
        m_menu->ShowMessage(wxString::Format(_("Invalid Value: %s"), value), title, wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

bool ZORPSetVarCmd(MyMenu& menu, int action, const wxString& keyword) {
    SetVarValues v;
    // For an insert nothing is read, so the range to replace ends at the keyword position.
    // ReadSetVarCommand overwrites this when editing.
    v.keywordEnd = menu.m_keywordPos;
    const bool insert = action == 301;
    if (!insert && !ReadSetVarCommand(menu, keyword, v)) return false;
    const int a = menu.m_extraWidth;
    const wxString title = wxString::Format(insert ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6085, title, wxDefaultPosition,
                                   wxSize(int(a * 2.5 + 415), 2 * a + 320)));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);
    // The slots have to be filled before ShowModal(), because ValidateSetVar finds the fields
    // through them.
    SetVarSlots& s = dialog.m_text.setVar;
    auto* nameLabel = new wxStaticText(&dialog, 6399, _("Variable Name"));
    s.nameField = new MyTextCtrl(&dialog, 6087, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0xf0);
    s.nameField->SetValue(v.name);
    auto* valueLabel = new wxStaticText(&dialog, 6399, _("Value"));
    // A bracketed value gets a horizontal scroll bar, so its lines are shown as written instead of
    // being wrapped.
    s.valueField = new MyTextCtrl(&dialog, 6088, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxTE_RICH2 | (v.bracketed ? wxHSCROLL : 0), 0);
    s.valueField->SetValue(v.value);
    s.iniBox = new wxCheckBox(&dialog, 6089, _("INI"));
    s.iniBox->SetValue(v.ini);
    auto* note = new wxStaticText(&dialog, 6399,
                                  _("Caution: When entering value, make sure strings are enclosed in parentheses and "
                                    "arrays are enclosed in square brackets."),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    auto* frame = new wxStaticBox(&dialog, 6399, wxString());
    s.nameLabel = nameLabel;
    s.valueLabel = valueLabel;

    auto place = [](wxWindow* w, const std::function<void(wxLayoutConstraints&)>& set) {
        auto* c = new wxLayoutConstraints;
        set(*c);
        // The window takes ownership of the constraints, so they are not deleted here.
        w->SetConstraints(c);
    };
    place(nameLabel, [&](wxLayoutConstraints& c) {
        c.top.SameAs(&dialog, wxTop, 12);
        c.left.SameAs(&dialog, wxLeft, 15);
        c.width.AsIs();
        c.height.AsIs();
    });
    place(s.nameField, [&](wxLayoutConstraints& c) {
        c.top.SameAs(nameLabel, wxTop, -2);
        c.right.SameAs(&dialog, wxRight, 15);
        c.width.PercentOf(&dialog, wxWidth, 55);
        c.height.AsIs();
    });
    place(valueLabel, [&](wxLayoutConstraints& c) {
        c.top.Below(nameLabel, 18);
        c.left.SameAs(&dialog, wxLeft, 15);
        c.width.AsIs();
        c.height.AsIs();
    });
    place(s.valueField, [&](wxLayoutConstraints& c) {
        c.top.SameAs(valueLabel, wxTop);
        c.right.SameAs(&dialog, wxRight, 15);
        c.width.PercentOf(&dialog, wxWidth, 55);
        c.height.PercentOf(&dialog, wxHeight, 50);
    });
    place(s.iniBox, [&](wxLayoutConstraints& c) {
        c.top.Below(s.valueField, 8);
        c.left.SameAs(&dialog, wxLeft, 20);
        c.width.PercentOf(&dialog, wxWidth, 15);
        c.height.AsIs();
    });
    place(note, [&](wxLayoutConstraints& c) {
        c.top.Below(s.iniBox, 18);
        c.centreX.SameAs(&dialog, wxCentreX);
        c.width.PercentOf(&dialog, wxWidth, 90);
        c.height.PercentOf(&dialog, wxHeight, 20);
    });
    // The frame takes its place from the note: 15 above its top, on the same centre, and a larger
    // share of the dialog in both directions (95 and 25 percent against 90 and 20).
    place(frame, [&](wxLayoutConstraints& c) {
        c.top.SameAs(note, wxTop, -15);
        c.centreX.SameAs(note, wxCentreX);
        c.width.PercentOf(&dialog, wxWidth, 95);
        c.height.PercentOf(&dialog, wxHeight, 25);
    });
    dialog.SetAutoLayout(true);
    dialog.Layout();
    if (dialog.ShowModal() != 5100) return false;
    const wxString command =
        SetVarCommand(menu, s.nameField->GetValue(), s.valueField->GetValue(), s.iniBox->GetValue(), keyword);
    // Length of the replaced source range minus the new length: keyword end 40, replace start 12
    // and a command of 20 characters give 8. A negative replace start counts as 0.
    menu.m_lengthDelta = v.keywordEnd - (menu.m_replaceStart < 0 ? 0 : menu.m_replaceStart) - int(command.length());
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
