// Operand and colour helpers shared by the command dialogs, and the
// definition texts sent with samples.
#include "ColorHelpers.h"

#include <wx/combobox.h>
#include <wx/layout.h>
#include <wx/stattext.h>

#include <set>

#include "CommandText.h"
#include "EditRequest.h"
#include "FieldText.h"
#include "MyDialog.h"
#include "SampleDefinitions.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"
#include "ZivudEdezivShared.h"

namespace {

bool IsAsciiAlnum(wxUniChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The operand's elements: a parenthesised string is one element with its
// parentheses, "[" and "]" stand alone. An unterminated string keeps what
// it holds, without a closing parenthesis.
wxArrayString SplitColorOperand(EditRequest& request, const wxString& operand) {
    // The parser takes its text by non-const reference, so it is given a copy.
    wxString text = operand;
    wxArrayString parts;
    request.ParseCommandOperands(text, parts, false);
    wxArrayString elements;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] != "(") {
            elements.Add(parts[i]);
            continue;
        }
        // Joins the pieces again: "(", "RED", ")" become "(RED)", and "(", ")" become "()".
        wxString s = "(";
        if (i + 1 < parts.size() && parts[i + 1] != ")") s << parts[++i];
        if (i + 1 < parts.size() && parts[i + 1] == ")") {
            s << ")";
            ++i;
        }
        elements.Add(s);
    }
    return elements;
}

// Accepts the word with or without its slash; 0 means that it is no qualifier.
int QualifierFlag(const wxString& word) {
    const wxString w = word.StartsWith("/") ? word.Mid(1) : word;
    if (w == "TPATH") return ColorFlagTextOnPath;
    if (w == "ITCLIP") return ColorFlagTextInside;
    if (w == "OTCLIP") return ColorFlagTextOutside;
    return 0;
}

wxString WithSlash(const wxString& name) { return name.StartsWith("/") ? name : "/" + name; }

// The first entry naming the key: the name followed by white space, a
// delimiter or the entry's end (a search for /RED never takes /REDDISH).
const wxString* FindDefinition(const wxArrayString& list, const wxString& name) {
    // The name has to carry its slash, which the callers add with WithSlash. With duplicates the
    // first entry wins. The result points into the list, so it holds only while the list is
    // unchanged.
    for (const wxString& entry : list) {
        if (!entry.StartsWith(name)) continue;
        if (entry.length() == name.length()) return &entry;
        const wxUniChar next = entry[name.length()];
        if (next == ' ' || next == '\t' || next == '[' || next == '(' || next == '/' || next == '<' || next == '{')
            return &entry;
    }
    return nullptr;
}

bool IsGradientText(const wxString& t) { return t.Contains("/V") || t.Contains("/H"); }

// Colour definitions and the colours their gradients name; `expanding` holds
// the gradients being expanded, so one that names itself, directly or through
// others, is not sent again.
wxString ColText(const EditRequest& request, wxString name, std::set<wxString>& expanding);

// Looks at no more than three operands after the first "[". Strings and nested arrays are stepped
// over; other words are looked up as colours, and those without a definition add nothing. For
// "[/RED /BLUE /V]" with both colours defined, the result is the definition of /BLUE followed by
// that of /RED.
wxString ColorOperands(const EditRequest& request, const wxString& text, std::set<wxString>& expanding) {
    wxString r;
    if (!text.Contains("[")) return r;
    wxString rest = text.AfterFirst('[');
    for (int i = 0; i < 3; ++i) {
        rest.Trim(false);
        if (rest.StartsWith("(")) {
            rest = rest.Contains(")") ? rest.AfterFirst(')') : wxString();
        } else if (rest.StartsWith("[")) {
            rest = rest.Contains("]") ? rest.AfterFirst(']') : wxString();
        } else {
            const wxString w = rest.BeforeFirst(' ');
            rest = rest.Contains(" ") ? rest.AfterFirst(' ') : wxString();
            // The words have run out before three operands were seen; the remaining rounds do
            // nothing.
            if (w.empty()) continue;
            const wxString d = ColText(request, w, expanding);
            // A definition already collected is not repeated, as when a gradient names the same
            // colour twice.
            if (!d.empty() && !r.Contains(d)) r = d + r;
        }
    }
    return r;
}

wxString ColText(const EditRequest& request, wxString name, std::set<wxString>& expanding) {
    name = WithSlash(name);
    const wxString* entry = FindDefinition(request.m_colorDefinitions, name);
    if (!entry || expanding.count(name)) return wxString();
    wxString t = *entry + " SETCOL\n";
    if (IsGradientText(t)) {
        // The name is marked only while its own operands are expanded. If /A names /B and /B names
        // /A, the inner /A yields nothing and the result is /B, then /A. Erasing the mark
        // afterwards lets the same gradient be expanded again elsewhere.
        expanding.insert(name);
        // The colours go in front, so they are defined before the gradient that names them.
        t = ColorOperands(request, t, expanding) + t;
        expanding.erase(name);
    }
    return t;
}

// Colour and pattern definitions of one colour operand, pattern first.
wxString OperandDefinitions(EditRequest& request, const wxString& operand, bool gradientOperands) {
    if (operand.Strip(wxString::both).empty()) return wxString();
    wxString c, p;
    unsigned flags = 0;
    // A missing colour or pattern comes back as the "No Color" or "No Pattern" name, not as an
    // empty string. Such a name adds text only if a definition bears it.
    GetTextFlowQualifier(request, operand, c, p, flags);
    wxString t;
    // A gradient written out in the operand has no definition of its own to look up, so only the
    // colours it names are collected.
    if (!c.empty()) t = (gradientOperands && IsGradientText(c)) ? MakeColorOperands(request, c) : MakeSetColText(request, c);
    if (!p.empty()) t = MakeSetPatText(request, p) + t;
    return t;
}

// The start of the bracket that the final "]" of t closes; npos when none.
size_t MatchingOpenBracket(const wxString& t) {
    // Walks back from the end, counting brackets: in "x [a [b]]" the depth goes 1, 2, 1, 0 and the
    // result is 2, the outer bracket.
    int depth = 0;
    for (size_t i = t.length(); i-- > 0;) {
        if (t[i] == ']') ++depth;
        if (t[i] == '[' && --depth == 0) return i;
    }
    return wxString::npos;
}

}  // namespace

wxArrayString NameListLines(const wxString& list) {
    wxArrayString lines;
    // The escape character '\0' switches off wxSplit's escaping, so backslashes in names survive.
    // Carriage returns are removed for lists with CRLF line ends, and empty lines are dropped.
    for (wxString line : wxSplit(list, '\n', '\0')) {
        line.Replace("\r", "");
        if (!line.empty()) lines.Add(line);
    }
    return lines;
}

wxString NoColorName() { return NoColorText.empty() ? wxGetTranslation("No Color") : NoColorText; }
wxString NoPatternName() { return NoPatternText.empty() ? wxGetTranslation("No Pattern") : NoPatternText; }

// Works in three steps: plain text is put in parentheses, variables inside parentheses are marked
// as "$$name.", and VSUB is appended when such a mark is present. With FNAME as the only known
// variable, "(Dear FNAME)" becomes "(Dear $$FNAME.) VSUB".
wxString MakeVSUBString(EditRequest& request, const wxString& text) {
    wxString s = text;
    s.Trim(true).Trim(false);
    // Text that already has parentheses, is a known variable, holds a listed name or starts with
    // "<" or "[" is taken as an operand and not wrapped; wrapping it would turn it into literal
    // text.
    if (!s.Contains("(") && !s.Contains(")") && !request.IsKnownVariable(s) && !request.ContainsListedName(s) &&
        !s.StartsWith("<") && !s.StartsWith("[")) {
        s = FieldBytesToStringForm(s, request.m_codePage);
        // An odd run of backslashes at the end would escape the closing parenthesis.
        size_t trailing = 0;
        while (trailing < s.length() && s[s.length() - 1 - trailing] == '\\') ++trailing;
        if (trailing % 2) s << "\\";
        s = "(" + s + ")";
    }
    if (s.StartsWith("(") || s.StartsWith("[")) {
        // The separators are returned as tokens too, so joining the tokens rebuilds the text with
        // its spacing. The depth count limits marking to words inside parentheses.
        MyStringTokenizer tk(s, "\t %(){}[]", true);
        wxString out;
        int depth = 0;
        while (tk.HasMoreTokens()) {
            wxString token = tk.NextToken();
            if (token == "(")
                ++depth;
            else if (token == ")")
                --depth;
            else if (depth > 0 && token.length() > 0 && wxString("\t %{}[]").Find(token[0]) == wxNOT_FOUND &&
                     !token.EndsWith("$$") && (request.IsKnownVariable(token) || request.IsSystemVariable(token)))
                token = "$$" + token + ".";
            out << token;
        }
        s = out;
    }
    // The first pattern keeps a text that already ends its string with VSUB from getting a second
    // one when it is edited again.
    if (!s.Matches("(*$$*.*)*VSUB*") && s.Matches("(*$$*.*)")) s << " VSUB";
    return s;
}

wxString MakeTypedVSUBString(EditRequest& request, const wxString& typed, const wxString& read) {
    return MakeVSUBString(request, TypedStringForm(typed, read, request.m_codePage));
}

// Only ASCII letters and digits stay, so accented letters go too. The result tells the caller
// whether the name was changed.
bool StripNonAlphanumeric(wxString& name) {
    wxString kept;
    bool removed = false;
    for (wxUniChar c : name) {
        if (IsAsciiAlnum(c))
            kept << c;
        else
            removed = true;
    }
    name = kept;
    return removed;
}

// Splits an operand into colour, pattern and flags by narrowing the range first..last, while count
// tracks the elements left for the colour. For "[ [ /RED /P1 ] /TPATH ]" with /P1 a pattern, the
// qualifier step leaves elements 1 to 4 and the pattern step leaves element 2, so /RED is the
// colour. An empty operand returns the "No" names and no flags.
void GetTextFlowQualifier(EditRequest& request, const wxString& operand, wxString& color, wxString& pattern,
                          unsigned& flags) {
    color = NoColorName();
    pattern = NoPatternName();
    flags = 0;
    const wxArrayString e = SplitColorOperand(request, operand);
    const int n = int(e.size());
    if (n == 0) return;
    int first = 0, last = n - 1, count = n;
    if (n >= 3 && e[0] == "[" && e[size_t(n) - 1] == "]") {
        const int q = QualifierFlag(e[size_t(n) - 2]);
        if (q) {
            flags = unsigned(q);
            first = 1;
            last = n - 3;
            // Three elements are gone: the two outer brackets and the qualifier.
            count -= 3;
        }
    }
    if (last - first >= 2 && e[size_t(first)] == "[" && e[size_t(last)] == "]") {
        // The pattern may stand last or first in the inner brackets. Either way the two brackets
        // and the pattern leave the range, so one remaining element means a single colour.
        if (request.IsPatternSpec(e[size_t(last) - 1])) {
            pattern = e[size_t(last) - 1];
            count -= 3;
            first += 1;
            last -= 2;
        } else if (request.IsPatternSpec(e[size_t(first) + 1])) {
            pattern = e[size_t(first) + 1];
            count -= 3;
            first += 2;
            last -= 1;
        }
    }
    // Nothing is left for the colour, as with "[/P1]"; it stays at the "No Color" name.
    if (first > last) return;
    if (count == 1) {
        const wxString& w = e[size_t(first)];
        // The word null means no colour, but a pattern or qualifier found above is kept.
        if (w == "null") return;
        // The order of these tests decides what a name known in several lists counts as: GEP key
        // first, then pattern, then colour. A word that none of them knows is returned as a
        // colour.
        if (request.IsGEPName(w.StartsWith("/") ? w.Mid(1) : w)) {
            color = w;
            flags |= ColorFlagGEPKey;
        } else if (request.IsPatternSpec(w)) {
            pattern = w;
        } else if (request.IsColorSpec(w)) {
            color = w;
        } else if (QualifierFlag(w)) {
            flags = unsigned(QualifierFlag(w));
        } else {
            color = w;
        }
        return;
    }
    wxString c;
    for (int i = first; i <= last; ++i) {
        const wxString& w = e[size_t(i)];
        // Rebuilds an array with single spaces and none inside the brackets: "[", "/RED", "/BLUE",
        // "/V", "]" give "[/RED /BLUE /V]".
        if (w == "]" || w == ")") c.Trim(true);
        c << w;
        if (w != "[" && w != "(") c << " ";
    }
    c.Trim(true);
    color = c;
}

bool IsGradientColor(EditRequest& request, wxString name) {
    if (name.Contains(" /V") || name.Contains(" /H") || name.Contains("\t/V") || name.Contains("\t/H")) return true;
    name = WithSlash(name);
    const wxString d = MakeSetColText(request, name);
    // The request's own definition decides when there is one; the colour key collection is asked
    // only for names without it.
    if (!d.empty()) return IsGradientText(d);
    if (!request.m_colorKeys) return false;
    ColorKey key;
    request.m_colorKeys->GetColorKey(name, &key);
    return key.IsGradientFillColor();
}

wxString MakeSetColText(const EditRequest& request, wxString name) {
    // A fresh set for each outer call, so the guard against self-naming gradients does not carry
    // over between requests.
    std::set<wxString> expanding;
    return ColText(request, name, expanding);
}

wxString MakeColorOperands(const EditRequest& request, const wxString& text) {
    std::set<wxString> expanding;
    return ColorOperands(request, text, expanding);
}

wxString MakeSetPPatText(const EditRequest& request, wxString name) {
    const wxString* entry = FindDefinition(request.m_pptDefinitions, WithSlash(name));
    return entry ? *entry + " SETPPAT\n" : wxString();
}

wxString MakeSetPatText(const EditRequest& request, wxString name) {
    const wxString* entry = FindDefinition(request.m_patternDefinitions, WithSlash(name));
    if (!entry) return wxString();
    wxString t = *entry + " SETPAT\n";
    // The second word may name a pattern that needs its own SETPPAT line in front. For the entry
    // "/P1 /T1 5" it is /T1; for an entry holding just a name it is the appended "SETPAT\n", which
    // the next test rules out.
    const wxString p = t.AfterFirst(' ').BeforeFirst(' ');
    if (!p.empty() && p != "SETPAT\n") {
        const wxString q = MakeSetPPatText(request, p);
        if (!q.empty()) t = q + t;
    }
    return t;
}

wxString MakeSetGEPText(EditRequest& request, wxString name) {
    const wxString* entry = FindDefinition(request.m_gepKeyDefinitions, WithSlash(name));
    if (!entry) return wxString();
    wxString t = *entry;
    // Skips the name and the word after it, so for "/K 1 /RED /BLUE" the border operand is /RED
    // and the fill, read from the end, is /BLUE. A border that is a string needs no definition.
    const wxString rest = t.AfterFirst(' ').AfterFirst(' ');
    if (!rest.empty() && !rest.StartsWith("(")) {
        const wxString border = rest.StartsWith("[") ? rest.BeforeFirst(']') + (rest.Contains("]") ? "]" : "")
                                                     : rest.BeforeFirst(' ');
        t = OperandDefinitions(request, border, false) + t;
    }
    // The fill is taken from the entry itself, because t may now begin with the border's
    // definitions.
    wxString trimmed = *entry;
    trimmed.Trim(true);
    wxString fill;
    if (trimmed.EndsWith(")")) {
        fill = "(" + trimmed.AfterLast('(');
    } else if (trimmed.EndsWith("]")) {
        const size_t open = MatchingOpenBracket(trimmed);
        // Without a matching "[" the fill is empty, and OperandDefinitions then adds nothing.
        fill = open == wxString::npos ? wxString() : trimmed.Mid(open);
    } else {
        fill = trimmed.AfterLast(' ');
    }
    // Unlike the border, the fill may be a gradient written in place, hence the true argument. Its
    // definitions go before the border's, and the key itself comes last.
    if (!fill.StartsWith("(")) t = OperandDefinitions(request, fill, true) + t;
    return t + " SETGEP\n";
}

wxString MakeSetBATText(EditRequest& request, wxString name) {
    const wxString* entry = FindDefinition(request.m_batDefinitions, WithSlash(name));
    if (!entry) return wxString();
    wxString t = *entry + " SETBAT\n";
    if (!t.Contains("[")) return t;
    // Only the first operand inside the bracket is examined: "/B [/RED 1]" gives /RED, and "/B
    // [[/RED /P1] 1]" gives "[/RED /P1]".
    wxString op = t.AfterFirst('[');
    if (op.StartsWith("["))
        op = op.BeforeFirst(']') + (op.Contains("]") ? "]" : "");
    else
        op = op.BeforeFirst(' ');
    return OperandDefinitions(request, op, false) + t;
}

// Finds the label through the layout constraints that tie it to the control, so changing how rows
// are placed can break the link. The result is null when no sibling text is tied to it.
wxWindow* FindControlLabel(wxWindow* control) {
    if (!control || !control->GetParent()) return nullptr;
    for (wxWindow* w : control->GetParent()->GetChildren()) {
        if (!dynamic_cast<wxStaticText*>(w)) continue;
        // A label beside its control is centred on it, one above it ends at its top.
        auto* c = const_cast<wxLayoutConstraints*>(w->GetConstraints());
        if (c && (c->centreY.GetOtherWindow() == control || c->bottom.GetOtherWindow() == control)) return w;
    }
    return nullptr;
}

// Selection 0 opens the GEP key, 1 opens colour and pattern, and with no selection all three are
// closed. Labels follow their controls.
void OnColorTypeSelect(MyDialog& dialog) {
    auto* type = dynamic_cast<wxComboBox*>(dialog.FindWindow(6070));
    const int selection = type ? type->GetSelection() : wxNOT_FOUND;
    auto enable = [&dialog](int id, bool on) {
        wxWindow* control = dialog.FindWindow(id);
        if (!control) return;
        control->Enable(on);
        if (wxWindow* label = FindControlLabel(control)) label->Enable(on);
    };
    enable(6068, selection == 0);
    enable(6042, selection == 1);
    enable(6052, selection == 1);
    // This event only carries an id, which tells OnColorSelect whose sample to redraw: the GEP
    // key's for selection 0, otherwise the colour's. It is sent only if the dialog has a sample
    // slot for that id.
    wxCommandEvent redraw(wxEVT_NULL, selection == 0 ? 6068 : 6042);
    if (dialog.FindSampleSlot(redraw.GetId()) != wxNOT_FOUND) dialog.OnColorSelect(redraw);
}

void ShowBATSample(MyDialog& dialog, wxBitmapButton* button, wxComboBox* keys) {
    // The button is stored before the handler is called, since the event carries only the list's
    // id and value. It is stored even when no key is selected.
    dialog.m_fontSampleButton = button;
    if (!keys || keys->GetValue().empty()) return;
    wxCommandEvent shown(wxEVT_COMBOBOX, keys->GetId());
    shown.SetString(keys->GetValue());
    dialog.OnFontSampleSelect(shown);
}

// Fills the shared table through which sample code reaches the functions above. A second call just
// assigns the same functions again.
void InstallColorSampleDefinitions() {
    SampleDefinitionMakers& makers = SampleDefinitions();
    makers.batText = [](EditRequest& r, const wxString& n) { return MakeSetBATText(r, n); };
    makers.gepText = [](EditRequest& r, const wxString& n) { return MakeSetGEPText(r, n); };
    makers.patternText = [](EditRequest& r, const wxString& n) { return MakeSetPatText(r, n); };
    makers.colorText = [](EditRequest& r, const wxString& n) { return MakeSetColText(r, n); };
    makers.colorOperands = [](EditRequest& r, const wxString& v) { return MakeColorOperands(r, v); };
    makers.isGradientColor = [](EditRequest& r, const wxString& n) { return IsGradientColor(r, n); };
}

namespace {
// Samples drawn by any dialog use the job's own definitions from the start.
[[maybe_unused]] const bool colorSampleDefinitionsInstalled = (InstallColorSampleDefinitions(), true);
}  // namespace
