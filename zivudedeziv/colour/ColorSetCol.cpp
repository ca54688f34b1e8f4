// The SETCOL command: reading it back, its checks, its text and its dialog.
#include "ColorSetCol.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "ColorBuilders.h"
#include "ColorHelpers.h"
#include "FieldText.h"
#include "MBCSTokenizer.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// Reads a SETCOL colour definition from the source, shows it in a dialog, checks it and writes it
// back as text. SetColValues is the record everything shares: ReadSetColCommand fills it by
// walking backward from the keyword, SetColControls copies it to and from the fields,
// CheckSetColValues corrects and judges it, and SetColOperand turns it into operand text. Its type
// picks the form: 0 for gray, 1 for RGB, 2 for CMYK or a separation space, 3 for a gradient.
// Reading refuses a broken structure but only warns about values out of range, which
// ValidateSetCol later rejects.
const char* const kSpaces[] = {"/SCS_C",  "/SCS_M",  "/SCS_Y",   "/SCS_K",   "/SCS_CM",  "/SCS_CY",  "/SCS_CK",
                               "/SCS_MY", "/SCS_MK", "/SCS_YK", "/SCS_CMY", "/SCS_CMK", "/SCS_CYK", "/SCS_MYK"};

bool ReadsAsNumber(const wxString& s) {
    double d;
    return ParseDecimalNumber(s, &d);
}

// Whether the value reads as a number, and then whether it lies in [0, max].
bool IsNumberInRange(const wxString& value, double maximum, bool* isNumber) {
    // Two results let the callers tell a number out of range from text that is no number. For 1.5
    // with maximum 1 the function returns false with isNumber true.
    bool outside = false;
    *isNumber = IsNumericValue(&outside, value, false, 0, maximum);
    return *isNumber && !outside;
}

// PeekBack leaves the iterator where it is, while TakeBack moves it. Both expect HasBack to have
// been asked first, and all three use the same mask so that they agree on which token comes next.
ZORPToken PeekBack(ZORPTokenIterator& it) { return it.LookAheadPreviousToken(OperandMask); }
bool HasBack(ZORPTokenIterator& it) { return it.HasMoreTokensBackward(OperandMask); }
ZORPToken TakeBack(ZORPTokenIterator& it) { return it.GetPreviousToken(OperandMask); }

// The component a separation letter names.
wxString* Component(SetColValues& v, wxUniChar letter) {
    // Other letters give a null pointer, which callers do not test. They pass only letters from
    // "CMYK" or from the tail of a kSpaces name.
    switch (char(letter)) {
        case 'C': return &v.cyan;
        case 'M': return &v.magenta;
        case 'Y': return &v.yellow;
        case 'K': return &v.black;
        default: return nullptr;
    }
}

void ColorSetColWarn(EditRequest& request, const wxString& text) {
    request.ShowMessage(text, _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
}

// The weights text as read, with its warnings; the text to keep.
wxString CheckWeights(EditRequest& request, wxString weights) {
    const wxString tail = _("\nThe weight value must be an unsigned three-digit decimal number.");
    // A wrong length discards the whole text, because the digits could no longer be matched to
    // start, middle and end.
    if (weights.length() != 3) {
        ColorSetColWarn(request, wxString::Format(_("The value '%s' is invalid and will be replaced with '999'\n"), weights) + tail);
        return "999";
    }
    wxString message;
    for (size_t i = 0; i < 3; ++i) {
        // Only the bad characters are replaced, so "5x0" becomes "590" and the valid digits
        // survive.
        if (weights[i] >= '0' && weights[i] <= '9') continue;
        message << wxString::Format(_("The character '%c' is invalid and will be replaced with '9'.\n"), weights[i]);
        weights[i] = '9';
    }
    // The warning about two zeros appears only when no character was replaced. It changes nothing:
    // "005" is returned as it is, and CheckSetColValues refuses it later.
    if (!message.empty())
        ColorSetColWarn(request, message + tail);
    else if (weights[0] == '0' && weights[1] == '0')
        ColorSetColWarn(request, _("The first two digits of the weight value cannot both be 0."));
    return weights;
}

bool HasBracketCharacter(const wxString& bytes, long codePage) {
    // Splits by code page first, so that whole characters are compared and not bytes.
    MBCS_Tokenizer tokenizer(bytes, FieldEncodingType(codePage), -1);
    for (const wxString& c : tokenizer.GetStringArray())
        if (c == "[" || c == "]") return true;
    return false;
}

// The colour name as written: "/" in front unless it is a string or a name.
wxString NameOperand(const wxString& token) {
    if ((token.StartsWith("(") && token.EndsWith(")")) || token.StartsWith("/")) return token;
    return "/" + token;
}

}  // namespace

wxArrayString SeparationSpaces() {
    wxArrayString spaces;
    // "None" takes index 0, so list index i + 1 belongs to kSpaces[i]. SetColValues::separation
    // uses the same numbering and can be passed straight to the list's selection.
    spaces.Add(_("None"));
    for (const char* s : kSpaces) spaces.Add(s);
    return spaces;
}

wxString StripLeadingZeros(const wxString& value) {
    // Only numbers are shortened, so names keep their zeros. The last character always stays:
    // "0.5" becomes ".5", "007" becomes "7" and "00" becomes "0".
    if (!ReadsAsNumber(value)) return value;
    wxString s = value;
    while (s.length() > 1 && s[0] == '0') s.Remove(0, 1);
    return s;
}

bool CheckColorValues(EditRequest& request, const wxArrayString& values, double maximum) {
    wxString messages;
    // Collects the complaints so that one message box covers them all. Text that is no number
    // passes without a message, because its value cannot be judged here.
    for (const wxString& v : values) {
        bool number = false;
        if (!IsNumberInRange(v, maximum, &number) && number)
            messages << wxString::Format(_("The value '%s' is out of range.\n"), v);
    }
    if (messages.empty()) return true;
    ColorSetColWarn(request, messages + wxString::Format(_("\nValues must be between 0 and %d, inclusive.\n"), int(maximum)));
    return false;
}

// Reads one gradient stop backward, either a single operand or a bracket of components. The
// iterator must stand just behind the stop, and after a bracket it stands in front of the "[".
bool ReadGradientColor(EditRequest& request, ZORPTokenIterator& it, wxString& color) {
    if (!HasBack(it)) return false;
    const ZORPToken last = PeekBack(it);
    if (last.GetLexeme() != "]") {
        // The raw token is kept as the colour in case it cannot be read as an operand, as with a
        // colour name.
        color = last.GetLexeme();
        wxString text;
        if (request.GetPreviousOperand(it, false, text)) {
            color = text;
            CheckColorValues(request, wxArrayString(1, &color), 1);
            color = StripLeadingZeros(color);
        }
        return true;
    }
    TakeBack(it);
    wxArrayString values;
    while (true) {
        // Running out of tokens before the "[" means the bracket was never opened.
        if (!HasBack(it)) return false;
        if (PeekBack(it).GetLexeme() == "[") {
            TakeBack(it);
            break;
        }
        wxString v;
        if (!request.GetPreviousOperand(it, false, v)) return false;
        // Inserted at the front because the walk runs from last to first, which restores the
        // written order.
        values.Insert(StripLeadingZeros(v), 0);
    }
    // Three components correspond to RGB and four to CMYK. No other count makes a colour.
    if (values.size() != 3 && values.size() != 4) return false;
    CheckColorValues(request, values, 1);
    // The '\0' switches off wxJoin's escaping, so the values are joined exactly as they are.
    color = "[" + wxJoin(values, ' ', '\0') + "]";
    return true;
}

// Consumes the command from its end: first the value, then the colour name in front of it. The
// value's last token decides the form. Parts read before a failure stay in v, so v is meaningful
// only when the result is true.
bool ReadSetColCommand(EditRequest& request, const wxString& keyword, SetColValues& v) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, OperandMask, nullptr);
    it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    if (!HasBack(it)) {
        request.ShowNotEnoughParamsError(keyword);
        return false;
    }
    auto refuse = [&]() {
        request.ShowParamsError(keyword);
        return false;
    };
    ZORPToken tok = PeekBack(it);
    if (tok.GetLexeme() != "]") {
        if (!request.GetPreviousOperand(it, false, v.gray)) return refuse();
        CheckColorValues(request, wxArrayString(1, &v.gray), 1);
        v.type = 0;
    } else {
        TakeBack(it);
        if (!HasBack(it)) return refuse();
        tok = PeekBack(it);
        const wxString last = tok.GetLexeme();
        // A direction name at the end marks a gradient, written as [start middle end weights tint
        // /H]. Its parts are therefore read as direction, tint, weights, end, middle and start.
        if (last == "/H" || last == "/V") {
            TakeBack(it);
            v.direction = last == "/H" ? 0 : 1;
            // The token is saved beforehand because the warning and the field still need its text
            // when it cannot be read as an operand.
            wxString tint = HasBack(it) ? PeekBack(it).GetLexeme() : wxString();
            if (request.GetPreviousOperand(it, false, v.tint)) {
                // Tint may go up to 2, unlike colour components, which end at 1.
                CheckColorValues(request, wxArrayString(1, &v.tint), 2);
            } else {
                v.tint = tint;
                ColorSetColWarn(request, wxString::Format(_("The value '%s' is invalid."), tint));
            }
            if (!HasBack(it)) {
                request.ShowNotEnoughParamsError(keyword);
                return false;
            }
            v.weights = CheckWeights(request, TakeBack(it).GetLexeme());
            // The order of the three calls is fixed by the backward walk. The || stops at the
            // first stop that fails, so nothing is read from a wrong position.
            if (!ReadGradientColor(request, it, v.end) || !ReadGradientColor(request, it, v.middle) ||
                !ReadGradientColor(request, it, v.start))
                return refuse();
            if (!HasBack(it)) {
                request.ShowNotEnoughParamsError(keyword);
                return false;
            }
            if (TakeBack(it).GetLexeme() != "[") return refuse();
            v.type = 3;
        } else {
            wxString letters;
            // "None" is an entry of the dialog's list and not a colour space that can be written
            // in the source.
            if (last == _("None")) return refuse();
            for (size_t i = 0; i < WXSIZEOF(kSpaces); ++i)
                if (last == kSpaces[i]) {
                    // Stored one higher than the index so that 0 keeps meaning no separation
                    // space. The letters come from cutting off "/SCS_", so "/SCS_CM" leaves "CM".
                    v.separation = int(i) + 1;
                    letters = last.Mid(5);
                }
            if (v.separation) {
                TakeBack(it);
                if (!HasBack(it)) {
                    request.ShowNotEnoughParamsError(keyword);
                    return false;
                }
            }
            wxArrayString values;
            while (true) {
                if (!HasBack(it)) return refuse();
                if (PeekBack(it).GetLexeme() == "[") {
                    TakeBack(it);
                    break;
                }
                wxString value;
                if (!request.GetPreviousOperand(it, false, value)) return refuse();
                values.Insert(value, 0);
            }
            if (v.separation) {
                // Each letter of the space needs exactly one value, so "/SCS_CM" accepts two and
                // refuses one or three.
                if (values.empty() || values.size() > 3 || values.size() != letters.length()) return refuse();
                v.type = 2;
                // Emptied first so that components outside the space do not keep whatever they
                // held before.
                v.cyan.clear();
                v.magenta.clear();
                v.yellow.clear();
                v.black.clear();
                // Pairs values and letters by position: "[.2 .7 /SCS_CK]" sets cyan to .2 and
                // black to .7.
                for (size_t i = 0; i < values.size(); ++i) *Component(v, letters[i]) = values[i];
            } else if (values.size() == 3) {
                // Without a space name only the number of values tells RGB from CMYK.
                v.type = 1;
                v.red = values[0];
                v.green = values[1];
                v.blue = values[2];
            } else if (values.size() == 4) {
                v.type = 2;
                v.cyan = values[0];
                v.magenta = values[1];
                v.yellow = values[2];
                v.black = values[3];
            } else {
                return refuse();
            }
            // The result is ignored on purpose of the flow: an out-of-range value is reported and
            // still reaches the dialog, where it can be changed.
            CheckColorValues(request, values, 1);
        }
    }
    if (!HasBack(it)) return refuse();
    const ZORPToken name = TakeBack(it);
    v.name = NameOperand(name.GetLexeme());
    // Replacement begins at the name, so the whole command is rewritten. ZORPSetColCmd also uses
    // this position to work out the length difference.
    request.m_replaceStart = int(name.GetStartPos());
    request.CollectRestOfLine();
    return true;
}

// Turns the record into the operand between name and keyword, using only the fields that belong to
// its type.
wxString SetColOperand(const SetColValues& v) {
    switch (v.type) {
        case 0: return StripLeadingZeros(v.gray);
        case 1:
            return "[" + StripLeadingZeros(v.red) + " " + StripLeadingZeros(v.green) + " " + StripLeadingZeros(v.blue) +
                   "]";
        case 2: {
            wxString s = "[";
            // With a space selected only its own letters are written, so values left in the other
            // fields are dropped.
            const wxString letters = v.separation ? wxString(kSpaces[v.separation - 1]).Mid(5) : "CMYK";
            // The fixed C, M, Y, K order matches the order of the letters in every kSpaces name,
            // so the values read back into the same components.
            for (wxUniChar c : wxString("CMYK")) {
                if (!letters.Contains(wxString(c))) continue;
                // Component takes a non-const record, and the cast serves that alone, since the
                // value is only read here.
                const wxString* value = Component(const_cast<SetColValues&>(v), c);
                s << StripLeadingZeros(*value) << " ";
            }
            // The blank after the last value separates it from the space name. Without a name it
            // has to be trimmed, giving "[0 .2 .7 0]" with no blank before the "]".
            if (v.separation)
                s << kSpaces[v.separation - 1];
            else
                s.Trim(true);
            return s + "]";
        }
        case 3:
            // Only the tint is shortened here. The three colours and the weights are written as
            // they stand in the record.
            return "[" + v.start + " " + v.middle + " " + v.end + " " + v.weights + " " + StripLeadingZeros(v.tint) +
                   (v.direction == 0 ? " /H" : " /V") + "]";
        // Reached when no type is selected, since the list then reports -1.
        default: return wxString();
    }
}

// Accepts a bracket of components, a single operand, a string or a plain name. On success the text
// is rewritten in its normal form, and on failure it is left untouched.
bool IsValidGradientColor(EditRequest& request, wxString& color) {
    if (color.empty()) return false;
    // One operand with nothing before it.
    auto readOne = [&request](const wxString& text, wxString& out) {
        // The added blank gives the iterator a position just behind the operand to start from.
        const wxString padded = text + " ";
        ZORPTokenIterator it(padded, OperandMask, nullptr);
        it.SeekToPosition(unsigned(text.length()));
        // The second test refuses text in which something is left over in front of the operand
        // just read.
        return request.GetPreviousOperand(it, false, out) && !it.HasMoreTokensBackward(OperandMask);
    };
    if (color.StartsWith("[")) {
        if (!color.EndsWith("]")) return false;
        ZORPTokenIterator it(color, OperandMask, nullptr);
        // Starts on the "]" itself, so the first token met going backward is the last component.
        it.SeekToPosition(unsigned(color.length() - 1));
        wxArrayString values;
        while (it.HasMoreTokensBackward(OperandMask)) {
            if (it.LookAheadPreviousToken(OperandMask).GetLexeme() == "[") break;
            wxString v;
            if (!request.GetPreviousOperand(it, false, v)) return false;
            values.Insert(v, 0);
        }
        if (values.size() != 3 && values.size() != 4) return false;
        for (wxString& v : values) {
            bool number = false;
            // Three cases: a number in range is shortened, a number outside is refused, and
            // anything else must be exactly one operand.
            if (IsNumberInRange(v, 1, &number)) {
                v = StripLeadingZeros(v);
            } else if (number) {
                return false;
            } else {
                wxString alone;
                if (!readOne(v, alone)) return false;
            }
        }
        // Rebuilding also evens out the blanks: "[0.5  0 1]" becomes "[.5 0 1]".
        color = "[" + wxJoin(values, ' ', '\0') + "]";
        return true;
    }
    wxString one;
    if (readOne(color, one)) {
        bool number = false;
        // A single number must lie in [0, 1] like a component, so "1.2" is refused, while an
        // operand that is no number passes.
        if (!IsNumberInRange(color, 1, &number) && number) return false;
        color = StripLeadingZeros(color);
        return true;
    }
    // A string colour is one string token: nothing may follow its ")".
    if (color.StartsWith("(")) {
        if (!color.EndsWith(")")) return false;
        ZORPTokenIterator it(color, OperandMask, nullptr);
        // Text that begins and ends like a string can still hold two of them, as in "(a) (b)", so
        // the tokens are counted.
        if (it.GetCount(OperandMask) != 1) return false;
    } else if (color.EndsWith(")") || color.Contains(" ")) {
        return false;
    }
    // What remains is a name or a string, and a bracket in either is refused.
    return !color.Contains("[") && !color.Contains("]");
}

// Returns all complaints joined, or an empty text if there are none. field receives the id of the
// first control at fault, 0 for the name or -1 for none. A bad name ends the check at once, before
// the values are looked at. The name and valid gradient colours are normalised in v along the way.
wxString CheckSetColValues(EditRequest& request, SetColValues& v, int* field) {
    *field = -1;
    wxString name = v.name;
    name.Trim(true).Trim(false);
    // The slash is taken off for the tests and put back afterwards, so "RED" and "/RED" both end
    // up as "/RED".
    if (name.StartsWith("/")) name.Remove(0, 1);
    if (name.empty()) {
        *field = 0;
        return _("A color name must be specified.\n");
    }
    const bool string = name.StartsWith("(");
    // Strips the parentheses so that only the string's content is searched. With two characters or
    // fewer there is no content, and the name is used whole.
    const wxString inner = string && name.length() > 2 ? name.Mid(1, name.length() - 2) : name;
    // Inside a string a bracket is a character of the code page: the trail
    // byte of a double-byte character (0x5B in U+30FC) is none.
    const bool brackets = string ? HasBracketCharacter(inner, request.m_codePage)
                                 : inner.Contains("[") || inner.Contains("]");
    // A blank is allowed inside a string but not in a plain name.
    if (brackets || (!string && name.Contains(" "))) {
        *field = 0;
        return wxString::Format(_("The color name '%s' is invalid.\n"), name);
    }
    v.name = string ? name : "/" + name;
    wxString messages;
    auto check = [&](wxString& value, const wxString& label, int id, double maximum) {
        const wxString m = request.CheckParameterText(value, label, false, 0, maximum);
        // Only the first failure sets the field, so the focus goes to the topmost problem while
        // the messages name every one.
        if (!m.empty() && *field < 0) *field = id;
        messages << m;
    };
    switch (v.type) {
        case 0: check(v.gray, _("Grayscale"), 6341, 1); break;
        case 1:
            check(v.red, _("Red"), 6342, 1);
            check(v.green, _("Green"), 6343, 1);
            check(v.blue, _("Blue"), 6344, 1);
            break;
        case 2: {
            const wxString letters = v.separation ? wxString(kSpaces[v.separation - 1]).Mid(5) : "CMYK";
            const char* labels[] = {"Cyan", "Magenta", "Yellow", "Black"};
            // Components outside the selected space are not checked, so their disabled fields may
            // be empty or hold anything.
            for (int i = 0; i < 4; ++i)
                if (letters.Contains(wxString("CMYK")[size_t(i)]))
                    check(*Component(v, wxString("CMYK")[size_t(i)]), wxGetTranslation(labels[i]), 6345 + i, 1);
            break;
        }
        case 3: {
            wxString* colors[] = {&v.start, &v.middle, &v.end};
            const char* labels[] = {"Start Color", "Middle Color", "End Color"};
            for (int i = 0; i < 3; ++i) {
                // Works on a trimmed copy and stores it only if valid, so a wrong entry stays in
                // the field as typed.
                wxString c = *colors[i];
                c.Trim(true).Trim(false);
                if (IsValidGradientColor(request, c)) {
                    *colors[i] = c;
                } else {
                    messages << wxString::Format(_("The '%1$s' value '%2$s' is not a valid color.\n"),
                                                 wxGetTranslation(labels[i]), c);
                    if (*field < 0) *field = 6350 + i;
                }
            }
            // The same condition that only brings a warning while reading blocks the dialog here,
            // so "005" is refused and "010" passes.
            if (v.weights.length() == 3 && v.weights[0] == '0' && v.weights[1] == '0') {
                messages << wxString::Format(_("The '%1$s' and the '%2$s' cannot both be 0.\n"),
                                             _("Start Color Weight"), _("Middle Color Weight"));
                if (*field < 0) *field = 6353;
            }
            check(v.tint, _("Tint"), 6356, 2);
            break;
        }
        default: break;
    }
    return messages;
}

namespace {

// The SETCOL dialog's fields by id.
struct SetColControls {
    MyTextCtrl* name = nullptr;
    wxComboBox* type = nullptr;
    // Ordered as gray, red, green, blue, cyan, magenta, yellow, black. The arrays in Read and
    // Write have to follow the same order as these ids.
    MyTextCtrl* fields[8] = {};  // 6341-6348
    wxComboBox* separation = nullptr;
    wxComboBox* colors[3] = {};   // 6350-6352
    wxComboBox* weights[3] = {};  // 6353-6355
    MyTextCtrl* tint = nullptr;
    wxComboBox* direction = nullptr;

    // A missing window or one of another class becomes a null pointer here. Read and Write do not
    // test for that, so call Complete first where the dialog may be a different one.
    explicit SetColControls(MyDialog* d) {
        // The name field shares the id 6399 with the labels, so it cannot be found by id and is
        // taken from the dialog's own list.
        name = dynamic_cast<MyTextCtrl*>(d->m_text.controls[0]);
        type = dynamic_cast<wxComboBox*>(d->FindWindow(6339));
        for (int i = 0; i < 8; ++i) fields[i] = dynamic_cast<MyTextCtrl*>(d->FindWindow(6341 + i));
        separation = dynamic_cast<wxComboBox*>(d->FindWindow(6349));
        for (int i = 0; i < 3; ++i) {
            colors[i] = dynamic_cast<wxComboBox*>(d->FindWindow(6350 + i));
            weights[i] = dynamic_cast<wxComboBox*>(d->FindWindow(6353 + i));
        }
        tint = dynamic_cast<MyTextCtrl*>(d->FindWindow(6356));
        direction = dynamic_cast<wxComboBox*>(d->FindWindow(6357));
    }
    bool Complete() const {
        for (auto* f : fields)
            if (!f) return false;
        for (int i = 0; i < 3; ++i)
            if (!colors[i] || !weights[i]) return false;
        return name && type && separation && tint && direction;
    }
    SetColValues Read() const {
        SetColValues v;
        v.name = name->GetValue();
        // Not clamped, so -1 for no selection is passed on and falls into the default cases of the
        // switches.
        v.type = type->GetSelection();
        wxString* comps[] = {&v.gray, &v.red, &v.green, &v.blue, &v.cyan, &v.magenta, &v.yellow, &v.black};
        for (int i = 0; i < 8; ++i) *comps[i] = fields[i]->GetValue();
        // No selection is reported as -1. Clamping it to 0 makes it "None" and keeps the index
        // into kSpaces valid.
        v.separation = std::max(0, separation->GetSelection());
        v.start = colors[0]->GetValue();
        v.middle = colors[1]->GetValue();
        v.end = colors[2]->GetValue();
        // The three digit lists are joined into one text: 5, 9 and 0 give "590".
        v.weights = weights[0]->GetValue() + weights[1]->GetValue() + weights[2]->GetValue();
        v.tint = tint->GetValue();
        v.direction = std::max(0, direction->GetSelection());
        return v;
    }
    // Fills the text fields and colour boxes only. Type, separation, weights and direction are not
    // touched, so the caller has to select those itself.
    void Write(const SetColValues& v) const {
        name->SetValue(v.name);
        const wxString comps[] = {v.gray, v.red, v.green, v.blue, v.cyan, v.magenta, v.yellow, v.black};
        for (int i = 0; i < 8; ++i) fields[i]->ChangeValue(comps[i]);
        colors[0]->SetValue(v.start);
        colors[1]->SetValue(v.middle);
        colors[2]->SetValue(v.end);
        tint->ChangeValue(v.tint);
    }
};

// Does nothing for a null control, and a control without a label is switched alone.
void EnableWithLabel(wxWindow* control, bool on) {
    if (!control) return;
    control->Enable(on);
    if (wxWindow* label = FindControlLabel(control)) label->Enable(on);
}

// Enables the group of the selected colour type and, for CMYK, the
// components of the separation space.
void UpdateSetColGroups(MyDialog* dialog) {
    // The controls are looked up afresh on each call, so an event handler has to hold no more than
    // the dialog pointer.
    const SetColControls c(dialog);
    if (!c.Complete()) return;
    const int type = c.type->GetSelection();
    EnableWithLabel(c.fields[0], type == 0);
    for (int i = 1; i < 4; ++i) EnableWithLabel(c.fields[i], type == 1);
    const int sep = c.separation->GetSelection();
    // Selection 5 is kSpaces[4], "/SCS_CM", so only cyan and magenta are enabled. Selection 0 or
    // none enables all four.
    const wxString letters = sep > 0 ? wxString(kSpaces[sep - 1]).Mid(5) : "CMYK";
    for (int i = 0; i < 4; ++i) EnableWithLabel(c.fields[4 + i], type == 2 && letters.Contains(wxString("CMYK")[size_t(i)]));
    EnableWithLabel(c.separation, type == 2);
    for (int i = 0; i < 3; ++i) {
        EnableWithLabel(c.colors[i], type == 3);
        EnableWithLabel(c.weights[i], type == 3);
    }
    EnableWithLabel(c.tint, type == 3);
    EnableWithLabel(c.direction, type == 3);
}

}  // namespace

bool MyDialog::ValidateSetCol() {
    const SetColControls c(this);
    // Without a menu or the full set of SETCOL fields there is nothing to check, and the result is
    // true.
    if (!m_menu || !c.Complete()) return true;
    SetColValues v = c.Read();
    int field = -1;
    const wxString message = CheckSetColValues(*m_menu, v, &field);
    // Written back whether or not the check succeeded, because ZORPSetColCmd reads the fields
    // again and relies on the normalised name with its slash.
    c.Write(v);
    if (message.empty()) return true;
    if (field >= 0) {
        // Field 0 stands for the name, whose id is shared with the labels, so its control is
        // addressed directly.
        if (wxWindow* w = field == 0 ? static_cast<wxWindow*>(c.name) : FindWindow(field)) w->SetFocus();
    }
    m_menu->ShowMessage(message, _("Error: SETCOL Command"), wxOK | wxICON_EXCLAMATION);
    return false;
}

// Runs the command from reading to the finished text. Action 301 inserts a new command and skips
// the reading, so the dialog starts from the default values. For other actions a command that
// cannot be read ends the call before a dialog is made.
bool ZORPSetColCmd(MyMenu& menu, int action, const wxString& keyword) {
    SetColValues v;
    if (action != 301 && !ReadSetColCommand(menu, keyword, v)) return false;
    const wxString title =
        wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6338, title, wxDefaultPosition,
                                   wxSize(5 * (menu.m_extraWidth + 100), int(menu.m_extraHeight * 1.5 + 550))));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);

    // Controls placed on a grid: a label and its control below it.
    const int column = 120 + menu.m_extraWidth;
    int y = 5;
    auto labelled = [&](int col, int top, const wxString& label, wxWindow* control) {
        auto* text = new wxStaticText(&dialog, 6399, label, wxPoint(10 + col * column, top));
        const int gap = 5;
        // The label is created first because its height decides where the control goes.
        control->Move(10 + col * column, top + text->GetSize().y + gap);
        // The label stands above its control and moves with it; the enable
        // handlers find it through this constraint.
        auto* c = new wxLayoutConstraints;
        c->bottom.SameAs(control, wxTop, gap);  // a bottom edge's margin counts upwards
        c->left.Absolute(10 + col * column);
        // Width and height stay as created, so that with the left and bottom edges the label's
        // rectangle is fully determined.
        c->width.AsIs();
        c->height.AsIs();
        // The label takes over the constraints object and deletes it, so it must not be shared or
        // freed here.
        text->SetConstraints(c);
        return control;
    };
    auto field = [&](int id) {
        return new MyTextCtrl(&dialog, id, wxString(), wxDefaultPosition, wxSize(column - 10, -1), 0, 0x3);
    };
    auto combo = [&](int id, const wxArrayString& items, long style) {
        return new wxComboBox(&dialog, id, wxString(), wxDefaultPosition, wxSize(column - 10, -1), items, style);
    };
    wxArrayString types;
    // The order must match the type numbers 0 to 3, since the selection is used directly as the
    // type.
    for (const char* t : {"Grayscale", "RGB", "CMYK", "Gradient"}) types.Add(wxGetTranslation(t));
    wxArrayString digits;
    for (int i = 0; i <= 9; ++i) digits.Add(wxString::Format("%d", i));
    wxArrayString directions;
    // Horizontal must stay first, as index 0 is written as /H and 1 as /V.
    directions.Add(_("Horizontal"));
    directions.Add(_("Vertical"));
    wxArrayString gradientColors;
    // Gradients and the "no colour" entry are left out, because a stop has to be a plain colour.
    for (const wxString& name : NameListLines(menu.m_colorNames))
        if (name != NoColorName() && !IsGradientColor(menu, name)) gradientColors.Add(name);
    // Colours read from the source that the list lacks, such as brackets of numbers, are added
    // once each so that they can be picked again.
    for (const wxString* c : {&v.start, &v.middle, &v.end})
        if (!c->empty() && gradientColors.Index(*c) == wxNOT_FOUND) gradientColors.Add(*c);

    const int row = 55;
    // This entry must be set before SetColControls is built, which finds the name field only
    // through it.
    dialog.m_text.controls[0] = labelled(0, y, _("Color Name"), field(6399));
    labelled(1, y, _("Color Type"), combo(6339, types, wxCB_READONLY));
    labelled(2, y, _("Color Sample"), new wxBitmapButton(&dialog, 6399, wxNullBitmap, wxDefaultPosition, wxSize(30, 30)));
    y += row;
    labelled(0, y, _("Grayscale"), field(6341));
    y += row;
    const char* rgb[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) labelled(i, y, wxGetTranslation(rgb[i]), field(6342 + i));
    y += row;
    const char* cmyk[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int i = 0; i < 4; ++i) labelled(i, y, wxGetTranslation(cmyk[i]), field(6345 + i));
    y += row;
    labelled(0, y, _("Separation Color Space"), combo(6349, SeparationSpaces(), wxCB_READONLY));
    y += row;
    const char* ends[] = {"Start Color", "Middle Color", "End Color"};
    // Style 0 leaves these boxes editable, so a colour outside the list can be typed. That is why
    // the check runs IsValidGradientColor on them.
    for (int i = 0; i < 3; ++i) labelled(i, y, wxGetTranslation(ends[i]), combo(6350 + i, gradientColors, 0));
    y += row;
    const char* weightLabels[] = {"Start Color Weight", "Middle Color Weight", "End Color Weight"};
    for (int i = 0; i < 3; ++i) labelled(i, y, wxGetTranslation(weightLabels[i]), combo(6353 + i, digits, wxCB_READONLY));
    y += row;
    labelled(0, y, _("Tint"), field(6356));
    labelled(1, y, _("Direction"), combo(6357, directions, wxCB_READONLY));

    // Built only now, since it looks up the controls created above.
    const SetColControls c(&dialog);
    c.Write(v);
    c.type->SetSelection(v.type);
    c.separation->SetSelection(v.separation);
    c.direction->SetSelection(v.direction);
    for (int i = 0; i < 3; ++i) {
        // Each digit goes to its own list, and a text that is not three characters long selects 9
        // in all three.
        const wxString digit = v.weights.length() == 3 ? wxString(v.weights[size_t(i)]) : wxString("9");
        c.weights[i]->SetSelection(std::max(0, c.weights[i]->FindString(digit)));
    }
    // Component fields and tint show their values without leading zeros.
    for (auto* f : c.fields) f->ChangeValue(StripLeadingZeros(f->GetValue()));
    c.tint->ChangeValue(StripLeadingZeros(v.tint));
    dialog.SetAutoLayout(true);
    // Places the labels by their constraints, now that the controls have their final positions.
    dialog.Layout();
    for (int i = 0; i < 3; ++i) {
        // The sample is placed 5 pixels to the right of the box's actual edge, so the box must
        // already be in position.
        const wxRect r = c.colors[i]->GetRect();
        dialog.AddColorSample(6350 + i, 6399, r.GetRight() + 5, r.GetTop(), 20, c.colors[i], nullptr, -1, -1, 0, -1,
                              -1, 0);
    }
    MyDialog* dlg = &dialog;
    c.type->Bind(wxEVT_COMBOBOX, [dlg](wxCommandEvent&) { UpdateSetColGroups(dlg); });
    c.separation->Bind(wxEVT_COMBOBOX, [dlg](wxCommandEvent&) { UpdateSetColGroups(dlg); });
    // Setting a selection from code sends no event, so the groups have to be brought up to date
    // once by hand.
    UpdateSetColGroups(dlg);

    // Leaving with any other result writes no command text to the menu.
    if (dialog.ShowModal() != 5100) return false;
    const SetColValues chosen = c.Read();
    menu.m_commandText = chosen.name + " " + SetColOperand(chosen) + " " + keyword;
    if (action != 301) {
        // The cursor keeps its distance from the keyword's end.
        ZORPTokenIterator it(menu.m_text, OperandMask, nullptr);
        const long at = it.SeekToPosition(unsigned(std::max(0, menu.m_keywordPos)));
        // End positions are inclusive, hence the + 1. If no token is found at the keyword, its
        // stored position is used instead.
        const int keywordEnd = at >= 0 ? int(it[unsigned(at)].GetEndPos()) + 1 : menu.m_keywordPos;
        // Old length minus new length, from the name to the end of the keyword. With a start of
        // 10, an end of 30 and 24 new characters the result is -4.
        menu.m_lengthDelta = keywordEnd - menu.m_replaceStart - int(menu.m_commandText.length());
    }
    // Added after the length difference is taken, because the trailing text is not part of the
    // command and would distort it.
    menu.m_commandText << menu.m_trailingText;
    return true;
}
