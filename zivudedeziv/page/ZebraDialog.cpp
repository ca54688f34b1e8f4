// The zebra dialog: colour and pattern lists with a sample, the two line
// counts and the printed-lines flag.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "DrawingCommands.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "PageBuilders.h"
#include "ZORPTokenIterator.h"
#include "ZebraCommand.h"

namespace {

// Takes off one leading slash and no more, so "/RED" becomes "RED" and a name without a slash
// comes back unchanged. The parameter is a copy, which leaves the caller's string as it was.
wxString WithoutSlash(wxString name) {
    if (name.StartsWith("/")) name.Remove(0, 1);
    return name;
}

}  // namespace

// The operands stand before the keyword, so they are read backward from it, the last one first.
// '[RED STRIPES] 2 3 /V SETZEBRA' yields "/V", then 3 for the lines without zebra, then 2 for the
// lines with it, then the colour operand. A false return comes after the error message, and by
// then v may already be partly filled.
bool ReadZebraCommand(EditRequest& r, ZebraValues& v) {
    const wxString keyword = "SETZEBRA";
    const int mask = OperandMask;
    ZORPTokenIterator it;
    it.SetString(r.m_text, mask, nullptr);
    // A negative keyword position is raised to 0 before the cast, since -1 as unsigned would be a
    // huge position.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) {
        r.ShowParamsError(keyword);
        return false;
    }
    // Moves left with each token taken, so at the end it holds the start of the first operand that
    // belongs to the command.
    int start = r.m_keywordPos;
    // Steps one token back and updates both the text and the start position. When nothing is left
    // it returns false and changes neither.
    auto previous = [&](wxString& out) {
        if (!it.HasMoreTokensBackward(mask)) return false;
        const ZORPToken tok = it.GetPreviousToken(mask);
        out = tok.GetLexeme();
        start = int(tok.GetStartPos());
        return true;
    };
    wxString without, with, operand;
    bool countsRead = previous(without);
    // "/V" is optional and stands next to the keyword. If it is there, the count has to be fetched
    // by a further step back.
    if (countsRead && without == "/V") {
        v.printedOnly = true;
        countsRead = previous(without);
    }
    countsRead = countsRead && previous(with);
    if (!countsRead || !r.CheckNumberValue(with, nullptr, wxString()) ||
        !r.CheckNumberValue(without, nullptr, wxString())) {
        r.ShowParamsError(keyword);
        return false;
    }
    v.withZebra = with;
    v.withoutZebra = without;

    wxString token;
    // The colour operand may be missing; operand then stays empty and is split like any other.
    if (previous(token)) {
        if (token == "]") {
            // Rebuilt backward up to the matching "[": '[ RED STRIPES ]' gives '[RED STRIPES]'.
            int depth = 1;
            operand = "]";
            while (depth > 0) {
                if (!previous(token)) {
                    // No opening bracket: nothing sensible to rebuild.
                    r.ShowParamsError(keyword);
                    return false;
                }
                // A nested "]" raises the depth, so the loop ends at the bracket that matches the
                // first one read and not at an inner "[".
                if (token == "]") {
                    operand.Prepend("]");
                    ++depth;
                } else if (token == "[") {
                    // Each name is put in front with a leading blank. The blank before the first
                    // name has to go before the bracket is added, or the result would be '[ RED
                    // STRIPES]'.
                    operand.Trim(false);
                    operand.Prepend("[");
                    --depth;
                } else {
                    operand.Prepend(" " + token);
                }
            }
        } else {
            operand = token;
        }
    }

    wxString color, pattern;
    unsigned flags = 0;
    GetTextFlowQualifier(r, operand, color, pattern, flags);
    // The slashes go before the tests below, which compare and look up bare names.
    color = WithoutSlash(color);
    pattern = WithoutSlash(pattern);
    const wxString caption = _("Error in Parameters");
    if (flags & ColorFlagTextOnPath)
        r.ShowMessage(_("The TPATH qualifier is not valid for this command and will be ignored."), caption,
                      wxOK | wxICON_EXCLAMATION);
    // A pattern given alone arrives in the colour part, so it is moved over and the colour is
    // reset. This test comes first, so a pattern name does not reach the gradient and GEP tests.
    if (r.IsPatternSpec(color)) {
        pattern = color;
        color = NoColorName();
    } else if (color != NoColorName() && IsGradientColor(r, color)) {
        color = NoColorName();
        r.ShowMessage(_("A gradient color cannot be specified for this command. The color will be ignored."), caption,
                      wxOK | wxICON_EXCLAMATION);
    } else if (r.IsGEPName(color)) {
        color = NoColorName();
        r.ShowMessage(_("A GEP key cannot be specified for this command. The color will be ignored."), caption,
                      wxOK | wxICON_EXCLAMATION);
    }
    v.color = color;
    v.pattern = pattern == NoPatternName() ? wxString() : pattern;

    // Reached once no refusal can follow. The replaced stretch begins at the first operand, not at
    // the keyword, because the whole command is written anew.
    r.m_replaceStart = start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// Gives the shortest form that can be read back: "RED" without a pattern, "STRIPES" without a
// colour, "[RED STRIPES]" with both. With neither, the first test returns the no-colour name, so
// the operand is still written.
wxString ZebraColorOperand(const wxString& color, const wxString& pattern) {
    if (pattern.empty() || pattern == NoPatternName()) return color;
    if (color == NoColorName()) return pattern;
    return "[" + color + " " + pattern + "]";
}

// Writes the operands in the order ReadZebraCommand expects them: RED, 2, 3 and the flag give 'RED
// 2 3 /V SETZEBRA'.
wxString WriteZebraCommand(const ZebraValues& v) {
    wxString text = wxString::Format("%s %s %s ", ZebraColorOperand(v.color, v.pattern), v.withZebra, v.withoutZebra);
    if (v.printedOnly) text << "/V ";
    return text + "SETZEBRA";
}

// Action 301 starts from default values, and any other action reads the command at the keyword
// first. The request's command text is written after the dialog is confirmed, so a cancel returns
// false without touching it.
bool ZORPSetZebraCmd(MyMenu& menu, int action) {
    const bool insert = action == 301;
    ZebraValues v;
    if (!insert && !ReadZebraCommand(menu, v)) return false;
    // Kept unchanged while v takes the new entries; it supplies the count when a field is left
    // empty.
    const ZebraValues opened = v;

    const int a = menu.m_extraWidth;
    MyDialog* dialog = new MyDialog(&menu, "SETZEBRA", wxString(), menu.m_parent, 6205,
                                    insert ? _("Insert SETZEBRA Command") : _("Edit SETZEBRA Command"),
                                    wxDefaultPosition, wxSize(540 + 4 * a, 280 + menu.m_extraHeight));
    const MyDialogPtr owner(dialog);
    const int percent = 34 + a / 5;

    wxArrayString colors;
    for (const wxString& name : NameListLines(menu.m_colorNames))
        if (name == NoColorName() || !IsGradientColor(menu, name)) colors.Add(name);
    // The no-colour and no-pattern names are put first if they are not there already. The pattern
    // list relies on this, because index 0 is its fallback selection.
    if (colors.empty() || colors[0] != NoColorName()) colors.Insert(NoColorName(), 0);
    wxArrayString patterns = NameListLines(menu.m_patternNames);
    if (patterns.empty() || patterns[0] != NoPatternName()) patterns.Insert(NoPatternName(), 0);

    auto* colorLabel = new wxStaticText(dialog, 6399, _("ColorKey"));
    auto* colorList = new wxComboBox(dialog, 6042, wxString(), wxDefaultPosition, wxDefaultSize, colors,
                                     wxCB_READONLY);
    int at = colorList->FindString(v.color, true);
    // A colour missing from the list is appended, so that confirming the dialog does not silently
    // change it.
    if (at == wxNOT_FOUND) at = colorList->Append(v.color);
    colorList->SetSelection(at);
    menu.PlaceControlBelow(dialog, dialog, wxTop, colorLabel, colorList, percent, 20, 0, 0, 80);

    auto* patternLabel = new wxStaticText(dialog, 6399, _("PatternKey"));
    auto* patternList = new wxComboBox(dialog, 6052, wxString(), wxDefaultPosition, wxDefaultSize, patterns,
                                       wxCB_READONLY);
    // A pattern that is not listed opens as "No Pattern".
    at = v.pattern.empty() ? 0 : patternList->FindString(v.pattern, true);
    patternList->SetSelection(at == wxNOT_FOUND ? 0 : at);
    menu.PlaceControlBelow(dialog, colorList, wxBottom, patternLabel, patternList, percent, 15, 0, 0, 80);

    auto* withLabel = new wxStaticText(dialog, 6399, _("Lines with Zebra"));
    auto* withField = new MyTextCtrl(dialog, 6399, v.withZebra, wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0);
    menu.PlaceControlBelow(dialog, patternList, wxBottom, withLabel, withField, percent, 15, 0, 0, 80);
    auto* withoutLabel = new wxStaticText(dialog, 6399, _("Lines without Zebra"));
    auto* withoutField = new MyTextCtrl(dialog, 6399, v.withoutZebra, wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0);
    menu.PlaceControlBelow(dialog, withField, wxBottom, withoutLabel, withoutField, percent, 15, 0, 0, 80);
    auto* printed = new wxCheckBox(dialog, 6399, _("Zebra Only for Lines Printed"));
    printed->SetValue(v.printedOnly);
    menu.PlaceControlBelow(dialog, withoutField, wxBottom, nullptr, printed, 50, 15, 0, 0, 80);
    JobDialogSlots& s = dialog->m_job;
    s.controls[0] = colorList;
    s.controls[1] = patternList;
    s.controls[2] = withField;
    s.controls[3] = withoutField;
    s.controls[4] = printed;
    dialog->SetAutoLayout(true);
    dialog->Layout();
    // The rectangle is valid only after Layout. The sample goes 15 pixels right of the list: a
    // right edge at 300 puts it at 315.
    const wxRect listRect = colorList->GetRect();
    dialog->AddColorSample(6042, 6052, listRect.GetRight() + 15, listRect.GetTop(), 55, colorList, nullptr, -1, -1, 0,
                           -1, -1, 0);
    if (dialog->ShowModal() != 5100) return false;

    v.color = colorList->GetValue();
    v.pattern = patternList->GetValue();
    // An emptied count field falls back to the value the dialog opened with, so the command does
    // not lose an operand.
    v.withZebra = withField->GetValue().empty() ? opened.withZebra : withField->GetValue();
    v.withoutZebra = withoutField->GetValue().empty() ? opened.withoutZebra : withoutField->GetValue();
    v.printedOnly = printed->GetValue();
    const wxString command = WriteZebraCommand(v);
    menu.m_commandText = command;
    if (!insert) {
        // The cursor is worked out from the command alone, before the rest of the line is appended
        // to the text.
        SetCommandCursorBackOff(menu, menu.m_replaceStart, command);
        menu.m_commandText << menu.m_trailingText;
    }
    return true;
}
