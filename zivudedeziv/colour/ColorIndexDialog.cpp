// The text colour, background and sub/superscript dialog.
#include "ColorIndexDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ColorBuilders.h"
#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

bool IsNumber(const wxString& s) {
    double d;
    return ParseDecimalNumber(s, &d);
}

bool IsInteger(const wxString& s) {
    long n;
    return ParseWholeNumber(s, &n);
}

// An element that cannot be a name: a number, a bracket, a brace or a string.
bool IsNoName(const wxString& e) {
    return IsNumber(e) || e == "[" || e == "]" || e == "(" || e == ")" || e == "{" || e == "}" || e == "<<" ||
           e == ">>";
}

// Sub/superscript names have no lookup and give false, so an INDEXSST name must be written with
// its leading "/".
bool KnownIndexName(EditRequest& request, const IndexColorConfig& config, const wxString& name) {
    switch (config.kind) {
        case IndexValueKind::Color: return request.IsIndexColorName(name);
        case IndexValueKind::BAT: return request.IsIndexBATName(name);
        default: return false;
    }
}

void Warn(EditRequest& request, const wxString& text) {
    request.ShowMessage(text, _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
}

// Moves a leading "/" from the text into the flag and does not clear a flag already set. "null"
// and whole numbers set it too: they are written without a slash themselves, but a name chosen in
// their place gets one, so a read value of 5 replaced by RED is written as "/RED".
void ApplySlashRule(IndexColorValues& v) {
    if (v.value.StartsWith("/")) {
        v.value.Remove(0, 1);
        v.slash = true;
    }
    if (v.value == "null" || IsInteger(v.value)) v.slash = true;
}

}  // namespace

// The initialisers follow the field order of IndexColorConfig. The fallback stores "SETTXB" and
// not the keyword passed in, so the command text then ends in SETTXB.
IndexColorConfig IndexColorConfigFor(const wxString& keyword) {
    const wxString colorKey = _("ColorKey"), bat = _("BATkey"), sst = _("Sub/Super Parameter");
    if (keyword == "INDEXCOLOR") return {keyword, 6055, true, IndexValueKind::Color, "/C1", "BLACK", colorKey, 6042};
    if (keyword == "INDEXBAT") return {keyword, 6056, true, IndexValueKind::BAT, "/U", "/UNDL", bat, 6064};
    if (keyword == "INDEXSST") return {keyword, 6057, true, IndexValueKind::SubSuper, "S", "SUB", sst, 6066};
    if (keyword == "SETTXC") return {keyword, 6058, false, IndexValueKind::Color, "", "BLACK", colorKey, 6042};
    if (keyword == "SETTXS") return {keyword, 6060, false, IndexValueKind::SubSuper, "", "SUB", sst, 6066};
    return {"SETTXB", 6059, false, IndexValueKind::BAT, "", "/UNDL", bat, 6064};
}

// For a BAT command the default "/UNDL" becomes value "UNDL" with slash set. "SUB" gets the flag
// from its kind, while the colour "BLACK" is left without it.
IndexColorValues IndexColorDefaults(const IndexColorConfig& config) {
    IndexColorValues v;
    v.index = config.defaultIndex;
    v.value = config.defaultValue;
    v.pattern = NoPatternName();
    v.slash = config.kind != IndexValueKind::Color;
    ApplySlashRule(v);
    return v;
}

// Reads the operands from right to left, since the command is the last element and its value
// stands just before it. The index name comes next for an INDEX command, and what remains on the
// left is kept as the prefix. Refusals show their box here, so the caller just stops.
bool ReadIndexColorCommand(EditRequest& request, const IndexColorConfig& config, IndexColorValues& v) {
    // The defaults stay for whatever the line does not supply, such as the pattern of a plain
    // colour.
    v = IndexColorDefaults(config);
    v.slash = config.kind != IndexValueKind::Color;
    v.value.clear();
    v.line = request.m_line;
    wxArrayString e;
    const int n = request.ParseCommandOperands(v.line, e, true);
    // An INDEX command needs a name, a value and the command itself, the others a value and the
    // command.
    if (n < (config.index ? 3 : 2)) {
        request.ShowParamsNotOnSameLineError(config.keyword);
        return false;
    }
    // From here on i is the next unread element to the left. It drops to -1 when the line is used
    // up, so each read must test it first.
    int i = n - 2;
    wxString value = e[size_t(i--)];
    // A parenthesised value arrives in pieces: "(", "red", ")" are joined without spaces to
    // "(red)".
    if (value == ")") {
        while (!value.StartsWith("(") && i >= 0) value.Prepend(e[size_t(i--)]);
    } else if (value == "]") {
        // Rebuilds the bracketed value leftwards until the "[" that matches. For "[", "RED",
        // "HATCH", "]" the text grows from "]" to " HATCH]" and " RED HATCH]"; the "[" then trims
        // the leading space and gives "[RED HATCH]". An inner "]" raises the depth, so nested
        // pairs stay together.
        int depth = 1;
        while (depth > 0 && i >= 0) {
            const wxString el = e[size_t(i--)];
            if (el == "]") {
                value.Prepend(el);
                ++depth;
            } else if (el == ")") {
                // The text before ")" is joined to it without a space, so the string's content is
                // not changed by a blank at its end.
                value.Prepend(el);
                if (i >= 0) value.Prepend(e[size_t(i--)]);
            } else if (el == "[") {
                value.Trim(false);
                value.Prepend("[");
                --depth;
            } else {
                value.Prepend(" " + el);
            }
        }
        value.Replace(" ]", "]");
        // A sub/superscript pair stays one bracketed text, while for colour and BAT commands the
        // brackets are taken apart into value and pattern.
        if (config.kind != IndexValueKind::SubSuper) {
            wxString color, pattern;
            unsigned flags = 0;
            GetTextFlowQualifier(request, value, color, pattern, flags);
            if (color.StartsWith("/")) color.Remove(0, 1);
            if (pattern.StartsWith("/")) pattern.Remove(0, 1);
            value = color;
            v.pattern = pattern;
            if (flags & ColorFlagTextOnPath)
                Warn(request, _("The TPATH qualifier is not valid for this command and will be ignored."));
        }
    }
    v.value = value;
    if (config.kind != IndexValueKind::SubSuper) {
        // A pattern standing alone is moved to the pattern field and the colour becomes "No
        // Color". This test comes first, so such a value does not reach the gradient and GEP key
        // tests.
        if (request.IsPatternSpec(v.value)) {
            v.pattern = v.value.StartsWith("/") ? v.value.Mid(1) : v.value;
            v.value = NoColorName();
        } else if (IsGradientColor(request, v.value)) {
            // The edit goes on with no colour instead of being refused, and a pattern read from
            // the brackets is kept.
            v.value = NoColorName();
            Warn(request, _("A gradient color cannot be specified for this command. The color will be ignored."));
        } else if (request.IsGEPName(v.value.StartsWith("/") ? v.value.Mid(1) : v.value)) {
            v.value = NoColorName();
            Warn(request, _("A GEP key cannot be specified for this command. The color will be ignored."));
        }
    }
    if (config.index) {
        // The index name stands on the command's line and is a name, never
        // an operand of the command before.
        if (i < 0) {
            request.ShowParamsNotOnSameLineError(config.keyword);
            return false;
        }
        const wxString name = e[size_t(i--)];
        // A lone "/" is not a literal name.
        const bool literal = name.StartsWith("/") && name.length() > 1;
        // A name without a slash must be one the request already knows for this kind; a new name
        // needs the slash.
        if (IsNoName(name) || (!literal && !KnownIndexName(request, config, name))) {
            request.ShowParamsError(config.keyword);
            return false;
        }
        v.index = name;
    }
    // Elements 0 to i belong to whatever stands before this command. They are kept because
    // IndexColorCommand writes them out again in front of the new text.
    v.prefix.clear();
    request.AppendStrings(i, v.prefix, e);
    // Runs last, on the final value: "/RED" becomes "RED" with the flag set, the form in which the
    // value is looked up in the list.
    ApplySlashRule(v);
    return true;
}

// Gradients are left out of the colour list because ReadIndexColorCommand refuses them for these
// commands as well.
wxArrayString IndexColorChoices(EditRequest& request, const IndexColorConfig& config) {
    wxArrayString choices;
    switch (config.kind) {
        case IndexValueKind::Color:
            for (const wxString& name : NameListLines(request.m_colorNames))
                if (!IsGradientColor(request, name)) choices.Add(name);
            break;
        case IndexValueKind::BAT:
            choices.Add("null");
            for (const wxString& name : NameListLines(request.m_batNames)) choices.Add(name);
            break;
        case IndexValueKind::SubSuper:
            for (const char* s : {"SUP", "SUB", "null"}) choices.Add(s);
            break;
    }
    return choices;
}

// With index "C1", value RED and no pattern the result is the prefix followed by "/C1 RED
// INDEXCOLOR". If the value was read with a slash, it is "/C1 /RED INDEXCOLOR".
wxString IndexColorCommand(const IndexColorConfig& config, const IndexColorValues& read, const wxString& index,
                           const wxString& chosen, const wxString& pattern) {
    wxString value = chosen;
    bool slash = read.slash;
    // A string in parentheses is not a name and takes no slash.
    if (value.Matches("(*)")) slash = false;
    // The slash is for literal names, so "null", numbers, "No Color", bracketed values and names
    // that start with VAR are written as they are.
    if (slash && value != "null" && !IsNumber(value) && value != NoColorName() && !value.StartsWith("[") &&
        !(value.length() >= 3 && value.StartsWith("VAR")))
        value.Prepend("/");
    // A pattern without a colour replaces the value; with one, both go into brackets, as in "[RED
    // HATCH]".
    if (config.kind == IndexValueKind::Color && pattern != NoPatternName() && !pattern.empty())
        value = value == NoColorName() ? pattern : "[" + value + " " + pattern + "]";
    wxString command = read.prefix;
    // The user may type the index name with or without the slash; the command gets exactly one
    // added when it is missing.
    if (config.index) command << (index.StartsWith("/") ? index : "/" + index) << " ";
    command << value << " " << config.keyword;
    return command;
}

// Works on a copy, so the text in the box is not changed. "/C1" passes, while "/" or blanks count
// as missing. The title is set just when a message is returned.
wxString CheckIndexName(const wxString& index, wxString* title) {
    wxString name = index;
    name.Trim(true).Trim(false);
    if (name.StartsWith("/")) name.Remove(0, 1);
    if (name.empty()) {
        *title = _("Missing Parameter Data");
        return _("An Index Name must be specified.");
    }
    if (StripNonAlphanumeric(name)) {
        *title = _("Invalid Parameter Data");
        return _("The Index Name must be alphanumeric.");
    }
    return wxString();
}

// Accepts SUP, SUB, null, one operand, or a bracketed pair, which is read from its right end. The
// cleaned value goes back to the caller even when it is refused.
wxString CheckSubSuperValue(EditRequest& request, wxString& value, const wxString& label) {
    value.Trim(true).Trim(false);
    if (value.StartsWith("/")) value.Remove(0, 1);
    if (value == "SUP" || value == "SUB" || value == "null") return wxString();
    const wxString refusal = wxString::Format(_("The '%s' value '%s' is invalid or out of range.\n"), label, value);
    // The added space lets the iterator stand just behind the last character and step backwards
    // from there.
    ZORPTokenIterator it(value + " ", OperandMask, nullptr);
    it.SeekToPosition(unsigned(value.length()));
    if (!it.HasMoreTokensBackward(OperandMask)) return refusal;
    // With openLow the lower bound itself is refused.
    auto inRange = [](const wxString& s, double low, double high, bool openLow) {
        double d;
        if (!ParseDecimalNumber(s, &d)) return true;  // a variable: not a number to test
        return (openLow ? d > low : d >= low) && d <= high;
    };
    // The second number of the pair comes first here and must be above 0 and at most 1; the first
    // must lie from -1 to 1. So "[0.3 0.7]" passes and "[0.3 0]" is refused.
    if (it.LookAheadPreviousToken(OperandMask).GetLexeme() == "]") {
        it.GetPreviousToken(OperandMask);
        wxString a, b;
        if (!request.GetPreviousOperand(it, false, b) || !inRange(b, 0, 1, true)) return refusal;
        if (!request.GetPreviousOperand(it, false, a) || !inRange(a, -1, 1, false)) return refusal;
        if (!it.HasMoreTokensBackward(OperandMask) || it.GetPreviousToken(OperandMask).GetLexeme() != "[")
            return refusal;
        // Anything in front of the "[" makes the value more than one operand.
        return it.HasMoreTokensBackward(OperandMask) ? refusal : wxString();
    }
    // The value is one operand as a whole (a stray bracket would break the job).
    wxString last;
    // With "0.5 0.7" the last number is read and another token remains, so the value is refused.
    return request.GetPreviousOperand(it, false, last) && !it.HasMoreTokensBackward(OperandMask) ? wxString()
                                                                                                  : refusal;
}

// Takes the value list and its label from slots 1 and 2, which ZORPIndexColorCmd fills. Without a
// combo box in slot 1 it lets the dialog pass.
bool MyDialog::ValidateIndexColor() {
    auto* list = dynamic_cast<wxComboBox*>(m_text.controls[1]);
    auto* label = m_text.controls[2];
    if (!m_menu || !list) return true;
    wxString value = list->GetValue();
    const wxString message = CheckSubSuperValue(*m_menu, value, label ? label->GetLabel() : wxString());
    // Set before the message is tested, so the box shows the cleaned text in both cases and the
    // command is later built from it.
    list->SetValue(value);
    if (message.empty()) return true;
    m_menu->ShowMessage(message, _("Invalid Parameter Data"), wxOK | wxICON_ERROR);
    return false;
}

// Action 301 inserts from the defaults; any other action first reads the command at the cursor and
// stops if that fails. The dialog then edits the values, and IndexColorCommand builds the text
// that replaces the operands and the command.
bool ZORPIndexColorCmd(MyMenu& menu, int action, const wxString& keyword) {
    const IndexColorConfig config = IndexColorConfigFor(keyword);
    IndexColorValues read = IndexColorDefaults(config);
    // An insert does not run the reader, but the length difference at the end still needs the
    // line.
    read.line = menu.m_line;
    if (action != 301 && !ReadIndexColorCommand(menu, config, read)) return false;
    const int a = menu.m_extraWidth;
    const bool color = config.kind == IndexValueKind::Color, bat = config.kind == IndexValueKind::BAT,
               sst = config.kind == IndexValueKind::SubSuper;
    // Sub/superscript moves the fields 50 to the right for its longer label. Colour lists are 60
    // wider, and the dialog grows by the same 60 to leave room for the sample.
    const int x = 140 + a + (sst ? 50 : 0), wc = 125 + 2 * a + (color ? 60 : 0);
    const int height = config.keyword == "INDEXSST" ? 270 : config.keyword == "SETTXS" ? 260 : 230;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, config.dialogId, title, wxDefaultPosition,
                                   wxSize(480 + 3 * a + (color ? 60 : 0), height)));
    MyDialog& dialog = *owner;
    int y = 20;
    wxBitmapButton* sample = nullptr;
    if (bat) {
        // The button serves as a picture frame, so it is disabled; ShowBATSample fills it once the
        // list has a selection.
        sample = new wxBitmapButton(&dialog, 6399, wxNullBitmap, wxPoint(x, 20), wxSize(260, 50));
        sample->Disable();
        new wxStaticText(&dialog, 6399, _("BATkey Sample"), wxPoint(10, 37));
        y += 65;
    }
    MyTextCtrl* index = nullptr;
    if (config.index) {
        y += 20;
        index = new MyTextCtrl(&dialog, 6399, wxString(), wxPoint(x, y), wxSize(wc, -1), 0, 0);
        index->SetValue(read.index);
        new wxStaticText(&dialog, 6399, _("Index Name"), wxPoint(10, y + 3));
        y += 35;
    }
    // The sub/superscript box can be typed in, as its values may be numbers; the other lists are
    // limited to their entries.
    auto* list = new wxComboBox(&dialog, config.valueId, wxString(), wxPoint(x, y), wxSize(wc, -1),
                                IndexColorChoices(menu, config), sst ? 0 : wxCB_READONLY);
    auto* listLabel = new wxStaticText(&dialog, 6399, config.valueLabel, wxPoint(10, y + 3));
    int at = list->FindString(read.value, true);
    // A value that is not among the choices, such as "(red)" or "[0.3 0.7]", is appended so that
    // OK without a change keeps it.
    if (at == wxNOT_FOUND) at = list->Append(read.value);
    list->SetSelection(at);
    // ValidateIndexColor relies on slots 1 and 2. Slot 0 is null for the SETTX commands, which
    // have no index name.
    dialog.m_text.controls[0] = index;
    dialog.m_text.controls[1] = list;
    dialog.m_text.controls[2] = listLabel;
    wxComboBox* patterns = nullptr;
    if (sst) {
        // A margin of 5/200 and a width of 95/100 centre the frame: a client width of 480 gives a
        // left edge of 12 and a width of 456, which leaves 12 on the right.
        auto* frame = new wxStaticBox(&dialog, 6399, wxString(),
                                      wxPoint(dialog.GetClientSize().x * 5 / 200, y + list->GetSize().y + 20),
                                      wxSize(dialog.GetClientSize().x * 95 / 100, 70));
        new wxStaticText(&dialog, 6399,
                         _("Choose Sub/Superscript parameter from list or enter/edit a numeric value"),
                         wxPoint(frame->GetPosition().x + frame->GetSize().x / 20, frame->GetPosition().y + 20),
                         wxSize(frame->GetSize().x * 9 / 10, 45));
    }
    if (color) {
        // 6042 is the value list's own id for colour commands, and 6052 is the id of the pattern
        // list created next.
        dialog.AddColorSample(6042, 6052, x + wc + 20, y, 55, list, nullptr, -1, -1, 0, -1, -1, 0);
        patterns = new wxComboBox(&dialog, 6052, wxString(), wxPoint(x, y + 38), wxSize(wc, -1),
                                  NameListLines(menu.m_patternNames), wxCB_READONLY);
        new wxStaticText(&dialog, 6399, _("Pattern"), wxPoint(10, y + 41));
        const int p = patterns->FindString(read.pattern, true);
        // An unknown pattern falls back to the first entry. The count test avoids a selection in
        // an empty list.
        if (patterns->GetCount()) patterns->SetSelection(p == wxNOT_FOUND ? 0 : p);
    }
    if (bat) ShowBATSample(dialog, sample, list);
    if (index) {
        // This handler runs ahead of the dialog's own OK handling. Returning without Skip() ends
        // the event there and keeps the dialog open, while Skip() passes it on.
        dialog.m_okButton->Bind(wxEVT_BUTTON, [&menu, index](wxCommandEvent& event) {
            wxString boxTitle;
            const wxString message = CheckIndexName(index->GetValue(), &boxTitle);
            if (!message.empty()) {
                menu.ShowMessage(message, boxTitle, wxOK | wxICON_ERROR);
                index->SetFocus();
                return;
            }
            event.Skip();
        });
    }
    if (dialog.ShowModal() != 5100) return false;
    // BAT and sub/superscript commands have no pattern list, so "No Pattern" is passed and the
    // value stands alone.
    const wxString command = IndexColorCommand(config, read, index ? index->GetValue() : wxString(), list->GetValue(),
                                               patterns ? patterns->GetValue() : NoPatternName());
    // Old length from the operands' column on, less the new length: a line of 40 with the column
    // at 10 and a command of 25 gives 5, and a longer command gives a negative number. The int
    // casts matter, since unsigned lengths would wrap there.
    menu.m_lengthDelta = int(read.line.length()) - menu.m_operandsColumn - int(command.length());
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
