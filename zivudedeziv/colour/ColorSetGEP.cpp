// The SETGEP command: reading it back, its text and its dialog.
#include "ColorSetGEP.h"

#include <algorithm>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/layout.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>

#include "ColorBuilders.h"
#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPTokenIterator.h"

namespace {

// The command is written operands first and keyword last, so both readers walk from right to left.
// This pair fixes OperandMask for the test and the take alike, so that both skip the same tokens;
// test before taking.
bool ColorSetGEPHasBack(ZORPTokenIterator& it) { return it.HasMoreTokensBackward(OperandMask); }
ZORPToken ColorSetGEPTakeBack(ZORPTokenIterator& it) { return it.GetPreviousToken(OperandMask); }

// ToCDouble reads in the C locale and wants the whole text to convert: "1.5" passes whatever the
// user's locale, while "1,5", "2x" and an empty text fail.
bool ConvertsToNumber(const wxString& text) {
    double d;
    return text.ToCDouble(&d);
}

// A colour operand read backward: one token, or a bracketed group with one
// blank between its tokens (running out of tokens ends the group).
wxString ReadColorOperand(ZORPTokenIterator& it) {
    wxString text = ColorSetGEPTakeBack(it).GetLexeme();
    if (text != "]") return text;
    // Counts the closing brackets still unmatched, so a nested group is read through to its outer
    // "[" and the operand to its left stays for the next reader. Tokens "[", "/Red", "/Dots", "]"
    // grow from the right: "]", "/Dots ]", "/Red /Dots ]", "[/Red /Dots ]".
    int depth = 1;
    while (depth > 0 && ColorSetGEPHasBack(it)) {
        const wxString token = ColorSetGEPTakeBack(it).GetLexeme();
        if (token == "[") {
            text.Trim(false);
            text.Prepend("[");
            --depth;
        } else if (token == "]") {
            text.Prepend("]");
            ++depth;
        } else {
            text.Prepend(token + " ");
        }
    }
    return text;
}

// Splits a border or fill operand; a TPATH qualifier is reported at once and
// dropped with the others.
void SplitColorOperand(EditRequest& request, const wxString& operand, wxString& color, wxString& pattern) {
    unsigned flags = 0;
    GetTextFlowQualifier(request, operand, color, pattern, flags);
    if (flags & ColorFlagTextOnPath)
        request.ShowMessage(_("The TPATH qualifier is not valid for this command and will be ignored."),
                            _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
}

// The dash operand read backward; false when the tokens run out.
bool ReadDash(ZORPTokenIterator& it, wxString& dash, wxString& messages) {
    // The caller must have checked that a token is left. A single non-numeric token is still
    // stored in the dash and counts as read; it just adds a message.
    const wxString token = ColorSetGEPTakeBack(it).GetLexeme();
    if (token != "]") {
        dash = token;
        if (!ConvertsToNumber(token))
            messages.Prepend("\n" + wxString::Format(_("The Dash Pattern is non-numeric: %s"), token));
        return true;
    }
    // Built from the right: for [3 2] the text goes "]", " 2]", " 3 2]", then loses its leading
    // blank and gets the "[". A non-numeric element is reported but kept, so the user sees it in
    // the dialog.
    dash = "]";
    int count = 0;
    // Elements arrive last first, so prepending puts their messages back in source order. They are
    // gathered apart from the caller's messages and joined once the opening bracket has been
    // found.
    wxString found;
    for (;;) {
        if (!ColorSetGEPHasBack(it)) return false;
        const wxString element = ColorSetGEPTakeBack(it).GetLexeme();
        if (element == "[") break;
        ++count;
        if (!ConvertsToNumber(element))
            found.Prepend("\n" + wxString::Format(_("The Dash Pattern contains a non-numeric value: %s"), element));
        dash.Prepend(" " + element);
    }
    dash.Trim(false);
    dash.Prepend("[");
    // With no elements there is nothing in the list to lose, so a plain assignment is enough. The
    // dash itself becomes "[]" and the read goes on.
    if (count == 0) found = "\n" + wxString(_("The Dash Pattern is empty."));
    messages.Prepend(found);
    return true;
}

// A typed dash array rebuilt in normal form; the message when it is refused.
wxString NormaliseDashArray(wxString& dash) {
    ZORPTokenIterator it(dash, OperandMask, nullptr);
    // Starts at the end of the text, since the array is read backward as in ReadDash.
    it.SeekToPosition(unsigned(dash.length()));
    if (!ColorSetGEPHasBack(it) || ColorSetGEPTakeBack(it).GetLexeme() != "]") return wxString();
    wxString rebuilt = "]";
    int count = 0;
    while (ColorSetGEPHasBack(it)) {
        const wxString element = ColorSetGEPTakeBack(it).GetLexeme();
        if (element == "[") break;
        // Unlike ReadDash, which keeps such an element and reports it, this refuses. The rebuilt
        // text is separate, so the caller's dash stays as typed on a refusal.
        if (!ConvertsToNumber(element)) return _("The Dash Pattern contains a non-numeric value.");
        ++count;
        rebuilt.Prepend(" " + element);
    }
    if (count == 0) return _("The Dash Pattern is empty.");
    rebuilt.Trim(false);
    // Assigned only after the checks have passed. "[ 3   2 ]" comes out as "[3 2]", with one blank
    // between elements and none inside the brackets.
    dash = "[" + rebuilt;
    return wxString();
}

}  // namespace

// Width and dash keep the "0" of the struct and the name stays empty. Colours and patterns need
// the two "none" names rather than empty strings, because the checks and WriteGEPOperand compare
// against those names.
SetGEPValues DefaultSetGEPValues() {
    SetGEPValues v;
    v.borderColor = v.fillColor = NoColorName();
    v.borderPattern = v.fillPattern = NoPatternName();
    return v;
}

// Takes the operands in the reverse of the order WriteSetGEPCommand writes them: fill, dash,
// border, width, name. A change of order in one needs the same change in the other. The values may
// be partly filled when false is returned.
bool ReadSetGEPCommand(EditRequest& request, const wxString& keyword, SetGEPValues& v) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, OperandMask, nullptr);
    // A negative keyword position would turn into a huge unsigned number, so it is raised to 0
    // first.
    it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    auto missing = [&]() {
        request.ShowNotEnoughParamsError(keyword);
        return false;
    };
    wxString messages;
    // Operands are read from right to left, so prepending leaves the messages in source order:
    // width, border, dash, fill. Each starts with a line break; the first one is trimmed before
    // the box is shown.
    auto collect = [&messages](const wxString& m) { messages.Prepend("\n" + m); };

    if (!ColorSetGEPHasBack(it)) return missing();
    SplitColorOperand(request, ReadColorOperand(it), v.fillColor, v.fillPattern);
    // A pattern given without a colour can turn up in the colour part of the split. It is moved
    // over, so that from here on the colour field holds a colour or the "none" name.
    if (request.IsPatternSpec(v.fillColor)) {
        v.fillPattern = v.fillColor;
        v.fillColor = NoColorName();
    } else if (request.IsGEPName(v.fillColor) && !IsGradientColor(request, v.fillColor)) {
        v.fillColor = NoColorName();
        collect(_("A GEP key cannot be specified for the Fill Color. The color will be ignored."));
    } else if (v.fillColor != NoColorName() && IsGradientColor(request, v.fillColor) &&
               v.fillPattern != NoPatternName()) {
        // Gradient and pattern exclude each other in a fill; the colour wins. CheckSetGEPValues
        // refuses the same pair instead of repairing it, leaving the choice to the user.
        v.fillPattern = NoPatternName();
        collect(_("A pattern is not allowed for a gradient Fill Color."));
    }

    if (!ColorSetGEPHasBack(it)) return missing();
    wxString dashMessages;
    if (!ReadDash(it, v.dash, dashMessages)) return missing();
    messages.Prepend(dashMessages);

    if (!ColorSetGEPHasBack(it)) return missing();
    SplitColorOperand(request, ReadColorOperand(it), v.borderColor, v.borderPattern);
    // The tests run in another order than for the fill: a border can't be a gradient, so that is
    // tested first, and a name that is both a gradient and a GEP name gets the gradient message.
    if (request.IsPatternSpec(v.borderColor)) {
        v.borderPattern = v.borderColor;
        v.borderColor = NoColorName();
    } else if (v.borderColor != NoColorName() && IsGradientColor(request, v.borderColor)) {
        v.borderColor = NoColorName();
        collect(_("A gradient cannot be specified for the Border Color. The color will be ignored."));
    } else if (request.IsGEPName(v.borderColor)) {
        v.borderColor = NoColorName();
        collect(_("A GEP key cannot be specified for the Border Color. The color will be ignored."));
    }

    if (!ColorSetGEPHasBack(it)) return missing();
    // A bad width does not end the read. It stays in the values and is reported, so it can be
    // corrected in the dialog.
    if (!request.GetPreviousOperand(it, false, v.width)) {
        collect(wxString::Format(_("The Line Width value is non-numeric: %s"), v.width));
    } else {
        bool invalid = false;
        IsNumericValue(&invalid, v.width, false, -2147483648.0, 2147483647.0);
        if (invalid) collect(wxString::Format(_("The Line Width value is invalid: '%s'"), v.width));
    }

    if (!ColorSetGEPHasBack(it)) {
        request.ShowParamsError(keyword);
        return false;
    }
    // The whole token is kept, not just its text, because its start position becomes the start of
    // the text to replace.
    const ZORPToken name = ColorSetGEPTakeBack(it);
    v.name = name.GetLexeme();
    if (!v.name.StartsWith("/")) v.name.Prepend("/");
    // Shown after the name has been read, so a command refused for a missing operand does not
    // bring up this list as well.
    if (!messages.empty()) {
        messages.Trim(false);
        request.ShowMessage(messages, _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
    }
    request.m_replaceStart = int(name.GetStartPos());
    request.CollectRestOfLine();
    return true;
}

// With colour "/Red" and pattern "/Dots" the result is "[/Red /Dots]"; with one of them, that one
// stands alone without brackets. If both are absent, the "none" colour name itself is written.
wxString WriteGEPOperand(const wxString& color, const wxString& pattern) {
    const bool hasColor = color != NoColorName(), hasPattern = pattern != NoPatternName();
    if (hasColor && hasPattern) return wxString::Format("[%s %s]", color, pattern);
    return hasPattern ? pattern : color;
}

// Joins the values as they are, without checks. Name "Box", width "2", border "/Red", dash "[3 2]"
// and fill "/Blue" with "/Dots" give "/Box 2 /Red [3 2] [/Blue /Dots] SETGEP".
wxString WriteSetGEPCommand(const SetGEPValues& v, const wxString& keyword) {
    wxString name = v.name;
    if (!name.StartsWith("/")) name.Prepend("/");
    return name + " " + v.width + " " + WriteGEPOperand(v.borderColor, v.borderPattern) + " " + v.dash + " " +
           WriteGEPOperand(v.fillColor, v.fillPattern) + " " + keyword;
}

// Stops at the first failure, so the values before it are already normalised and those after it
// untouched. The border and fill messages leave the field at -1, so no control is focused for
// them.
wxString CheckSetGEPValues(EditRequest& request, SetGEPValues& v, int* field, long* style) {
    *field = -1;
    *style = wxOK | wxICON_EXCLAMATION;
    wxString name = v.name;
    name.Trim(true).Trim(false);
    // Takes off one slash so that "/" alone counts as no name; the slash goes back on once the
    // name has passed, and " Box " becomes "/Box".
    if (name.StartsWith("/")) name.Remove(0, 1);
    if (name.empty()) {
        *field = 0;
        return _("A GEP Key Name must be specified.");
    }
    // A blank or a bracket within the name would split it into several tokens when the command is
    // read back.
    if (name.find_first_of(" [") != wxString::npos || name.Contains("]")) {
        *field = 0;
        return wxString::Format(_("The GEP Key Name '%s' is invalid."), name);
    }
    v.name = "/" + name;
    const wxString widthMessage =
        request.CheckParameterText(v.width, _("Line Width"), false, -2147483648.0, 2147483647.0);
    if (!widthMessage.empty()) {
        *field = 6359;
        *style = wxOK | wxICON_ERROR;
        return widthMessage;
    }
    if (v.borderColor == NoColorName() && v.borderPattern == NoPatternName())
        return _("Must specify a Border Color or a Border Pattern.");
    // The tests work on a trimmed copy. A plain number passes with the field left as typed.
    wxString dash = v.dash;
    dash.Trim(true).Trim(false);
    if (dash.empty()) {
        *field = 6360;
        return _("A Dash Pattern must be specified.");
    }
    if (!ConvertsToNumber(dash)) {
        if (!dash.StartsWith("[") || !dash.EndsWith("]")) {
            *field = 6360;
            return _("The Dash Pattern is invalid.");
        }
        wxString rebuilt = dash;
        const wxString dashMessage = NormaliseDashArray(rebuilt);
        if (!dashMessage.empty()) {
            *field = 6360;
            return dashMessage;
        }
        // Replaced only when the normal form differs from the trimmed text: "[3  2]" becomes "[3
        // 2]", while " [3 2] " stays as typed.
        v.dash = rebuilt == dash ? v.dash : rebuilt;
    }
    if (v.fillColor == NoColorName() && v.fillPattern == NoPatternName())
        return _("Must specify a Fill Color or a Fill Pattern.");
    if (v.fillPattern != NoPatternName() && v.fillColor != NoColorName() && IsGradientColor(request, v.fillColor))
        return _("A pattern is not allowed for a gradient Fill Color.");
    return wxString();
}

namespace {

// The dialog's controls, kept in its text slots by the builder.
enum SetGEPSlot {
    // The order matters: the loops run from GEPName to GEPFillPattern or GEPSample, and
    // ZORPSetGEPCmd fills the slots from an array in this order. The sample must stay last, as it
    // holds no value.
    GEPName, GEPWidth, GEPDash, GEPBorderColor, GEPBorderPattern, GEPFillColor, GEPFillPattern, GEPSample
};

// A slot that is empty or holds another kind of window, such as the sample button, gives an empty
// text.
wxString SlotValue(MyDialog& dialog, int slot) {
    wxWindow* w = dialog.m_text.controls[slot];
    if (auto* text = dynamic_cast<MyTextCtrl*>(w)) return text->GetValue();
    if (auto* combo = dynamic_cast<wxComboBox*>(w)) return combo->GetValue();
    return wxString();
}

// The values the dialog's controls show.
SetGEPValues ReadSlots(MyDialog& dialog) {
    SetGEPValues v;
    v.name = SlotValue(dialog, GEPName);
    v.width = SlotValue(dialog, GEPWidth);
    v.dash = SlotValue(dialog, GEPDash);
    v.borderColor = SlotValue(dialog, GEPBorderColor);
    v.borderPattern = SlotValue(dialog, GEPBorderPattern);
    v.fillColor = SlotValue(dialog, GEPFillColor);
    v.fillPattern = SlotValue(dialog, GEPFillPattern);
    return v;
}

bool SlotsComplete(MyDialog& dialog) {
    for (int slot = GEPName; slot <= GEPSample; ++slot)
        if (!dialog.m_text.controls[slot]) return false;
    return true;
}

// The dialog is disabled and the busy flag set while a sample renders.
class SampleRenderGuard {
public:
    // Rendering is bracketed by an object so that the dialog is enabled again and the flag cleared
    // even if an exception leaves the block. UpdateGEPSample tests the flag before making a guard,
    // so guards do not nest.
    explicit SampleRenderGuard(MyDialog& dialog) : m_dialog(dialog) {
        m_dialog.Disable();
        m_dialog.m_sampleBeingDrawn = true;
    }
    ~SampleRenderGuard() {
        m_dialog.m_sampleBeingDrawn = false;
        m_dialog.Enable();
    }
    // A copy would enable the dialog and clear the flag at its own end, while the first guard's
    // render might still be running.
    SampleRenderGuard(const SampleRenderGuard&) = delete;
    SampleRenderGuard& operator=(const SampleRenderGuard&) = delete;

private:
    MyDialog& m_dialog;
};

}  // namespace

wxString GEPSampleProgram(EditRequest& request, const SetGEPValues& v) {
    wxString definitions;
    // Colours and patterns are defined ahead of the SETGEP line that refers to them. Empty texts
    // are skipped too, since a combo without a selection yields one.
    for (const wxString* color : {&v.borderColor, &v.fillColor})
        if (!color->empty() && *color != NoColorName()) definitions << MakeSetColText(request, *color);
    for (const wxString* pattern : {&v.borderPattern, &v.fillPattern})
        if (!pattern->empty() && *pattern != NoPatternName()) definitions << MakeSetPatText(request, *pattern);
    return definitions + WriteSetGEPCommand(v, "SETGEP") + "\n";
}

void UpdateGEPSample(MyDialog& dialog, int id) {
    if (!SlotsComplete(dialog) || !dialog.m_menu) return;
    if (id == 6361 || id == 6362 || id == 6363 || id == 6364) {
        // The colour sample belongs to the colour combo, whose id is one below that of its pattern
        // combo. A change in 6362 is therefore passed on as 6361, and one in 6364 as 6363.
        wxCommandEvent redraw(wxEVT_COMBOBOX, id == 6362 || id == 6364 ? id - 1 : id);
        if (dialog.FindSampleSlot(redraw.GetId()) != wxNOT_FOUND) dialog.OnColorSelect(redraw);
    }
    auto* button = static_cast<wxBitmapButton*>(dialog.m_text.controls[GEPSample]);
    const SetGEPValues v = ReadSlots(dialog);
    int w = button->GetSize().x, h = button->GetSize().y;
    wxString name = v.name;
    name.Trim(true).Trim(false);
    if (!name.StartsWith("/")) name.Prepend("/");
    double width = 0;
    wxString widthText = v.width;
    widthText.Trim(false);
    // Takes the longest leading part that converts, so a half-typed width still draws. "2.5pt"
    // stops at "p" and gives 2.5; "1e" fails as a whole, is cut to "1" and gives 1; "abc" gives 0.
    size_t end = 0;
    while (end < widthText.length() && wxString("+-.0123456789eE").Contains(widthText[end])) ++end;
    while (end > 0 && !widthText.Left(end).ToCDouble(&width)) --end;
    if (end == 0) width = 0;
    LineWidth lineWidth(0, width);
    GEPKey key(dialog.m_renderClient, name, lineWidth);
    // The height is made greater than the width: a 55 by 55 button renders at 55 by 56. The
    // picture below uses the same size.
    if (h <= w) h = w + 1;
    wxBitmap drawn;
    if (!dialog.m_sampleBeingDrawn && w > 0) {
        // The inner block ends the guard right after rendering, so the dialog is enabled again
        // before the button gets its picture.
        SampleRenderGuard guard(dialog);
        drawn = key.Render(w, h, GEPSampleProgram(*dialog.m_menu, v));
    }
    if (drawn.IsOk()) {
        wxBitmap picture(w, h);
        wxMemoryDC dc(picture);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(0, 0, w, h);
        dc.DrawBitmap(drawn, 0, 0, false);
        // The bitmap must be released from the memory DC before another object uses it.
        dc.SelectObject(wxNullBitmap);
        button->SetBitmapLabel(picture);
    } else {
        // Clears the label when nothing was drawn, so the button does not go on showing a picture
        // of earlier values.
        button->SetBitmapLabel(wxNullBitmap);
    }
    button->Refresh();
}

// True lets the dialog go on. That is also the answer when a value slot or the menu is not set,
// since there is then nothing to check.
bool MyDialog::ValidateSetGEP() {
    for (int slot = GEPName; slot <= GEPFillPattern; ++slot)
        if (!m_text.controls[slot]) return true;
    if (!m_menu) return true;
    SetGEPValues v = ReadSlots(*this);
    int field = -1;
    long style = 0;
    const wxString message = CheckSetGEPValues(*m_menu, v, &field, &style);
    // The fields the checks normalised, including those before a refusal.
    auto set = [this](int slot, const wxString& value) {
        // The cast holds for the name, width and dash slots, which are text controls; the combo
        // slots must not be passed here.
        auto* text = static_cast<MyTextCtrl*>(m_text.controls[slot]);
        // SetValue sends a text event, which for width and dash redraws the sample, so an
        // unchanged text is not written again.
        if (text->GetValue() != value) text->SetValue(value);
    };
    if (v.name.StartsWith("/")) set(GEPName, v.name);
    set(GEPWidth, v.width);
    set(GEPDash, v.dash);
    if (message.empty()) return true;
    // The two arrays run in parallel: field 6359 leads to the GEPWidth slot, for example. A field
    // of -1 matches no entry and the focus stays where it is.
    const int focus[] = {GEPName, GEPWidth, GEPDash};
    const int ids[] = {0, 6359, 6360};
    for (size_t i = 0; i < 3; ++i)
        if (field == ids[i]) m_text.controls[focus[i]]->SetFocus();
    m_menu->ShowMessage(message, _("Error: SETGEP Command"), style);
    return false;
}

// Action 301 inserts a new command; other actions edit the one at the keyword. The result is left
// in the menu's command text, and false means that reading was refused or the dialog was not
// accepted.
bool ZORPSetGEPCmd(MyMenu& menu, int action, const wxString& keyword) {
    SetGEPValues v = DefaultSetGEPValues();
    if (action != 301 && !ReadSetGEPCommand(menu, keyword, v)) return false;
    const wxString title =
        wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6358, title, wxDefaultPosition,
                                   wxSize(5 * (110 + menu.m_extraWidth), int(350 + 1.5 * menu.m_extraWidth))));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);

    auto* sample = new wxBitmapButton(&dialog, 6399, wxNullBitmap, wxDefaultPosition, wxSize(55, 55), wxBU_AUTODRAW);
    wxWindow* above = &dialog;
    // Each control hangs below the one placed before it, and the first from the dialog's top edge,
    // so the order of the calls is the order on screen.
    auto place = [&](const wxString& label, wxWindow* control, int gap) {
        auto* text = new wxStaticText(&dialog, 6399, label);
        menu.PlaceControlBelow(&dialog, above, above == &dialog ? wxTop : wxBottom, text, control, 50, gap, 0, 0, 80);
        above = control;
    };
    auto field = [&](int id, const wxString& value, long style) {
        return new MyTextCtrl(&dialog, id, value, wxDefaultPosition, wxDefaultSize, style, 0);
    };
    auto combo = [&](int id) {
        return new wxComboBox(&dialog, id, wxString(), wxDefaultPosition, wxDefaultSize, wxArrayString(),
                              wxCB_READONLY);
    };
    MyTextCtrl* name = field(6399, v.name, 0);
    place(_("GEP Key Name"), name, 10);
    MyTextCtrl* width = field(6359, v.width, wxTE_RICH2);
    place(_("Line Width"), width, 10);
    wxComboBox* borderColor = combo(6361);
    place(_("Border Color"), borderColor, 10);
    wxComboBox* borderPattern = combo(6362);
    place(_("Border Pattern"), borderPattern, 5);
    MyTextCtrl* dash = field(6360, v.dash, wxTE_RICH2);
    place(_("Dash Pattern"), dash, 10);
    wxComboBox* fillColor = combo(6363);
    place(_("Fill Color"), fillColor, 10);
    wxComboBox* fillPattern = combo(6364);
    place(_("FILL Pattern"), fillPattern, 5);

    // Must list the controls in the order of SetGEPSlot, because they are stored and later cast by
    // index.
    wxWindow* const slots[] = {name, width, dash, borderColor, borderPattern, fillColor, fillPattern, sample};
    for (int slot = GEPName; slot <= GEPSample; ++slot) dialog.m_text.controls[slot] = slots[slot];

    for (const wxString& color : NameListLines(menu.m_colorNames)) {
        fillColor->Append(color);
        // Gradients are left out of the border list, in keeping with ReadSetGEPCommand, which
        // drops them from a border.
        if (!IsGradientColor(menu, color)) borderColor->Append(color);
    }
    for (const wxString& pattern : NameListLines(menu.m_patternNames)) {
        borderPattern->Append(pattern);
        fillPattern->Append(pattern);
    }
    dialog.SetAutoLayout(true);
    dialog.Layout();
    auto* c = new wxLayoutConstraints;
    c->top.SameAs(name, wxTop);
    c->left.RightOf(name, 10);
    c->width.AsIs();
    c->height.AsIs();
    sample->SetConstraints(c);
    // This second pass places the sample button, whose constraints refer to the name field. The
    // rectangles read next are valid only after layout.
    dialog.Layout();
    for (wxComboBox* colorCombo : {borderColor, fillColor}) {
        const wxRect r = colorCombo->GetRect();
        dialog.AddColorSample(colorCombo->GetId(), colorCombo->GetId() + 1, r.GetRight() + 11, r.GetTop(), 35,
                              colorCombo, nullptr, -1, -1, 0, -1, -1, 0);
    }
    const std::pair<wxComboBox*, const wxString*> values[] = {
        {borderColor, &v.borderColor}, {borderPattern, &v.borderPattern},
        {fillColor, &v.fillColor},     {fillPattern, &v.fillPattern}};
    for (const auto& [box, value] : values) {
        int at = box->FindString(*value, false);
        // The combos are read-only, so a value missing from the list, such as a colour written out
        // in brackets, has to be added before it can be selected.
        if (at == wxNOT_FOUND) at = box->Append(*value);
        box->SetSelection(at);
    }
    // Every change redraws the GEP sample (and a combo its colour sample).
    auto update = [&dialog](wxCommandEvent& event) { UpdateGEPSample(dialog, event.GetId()); };
    // Binding goes by id range, so the four combo ids and the two text ids must stay consecutive.
    dialog.Bind(wxEVT_COMBOBOX, update, 6361, 6364);
    dialog.Bind(wxEVT_TEXT, update, 6359, 6360);
    // 6399 is no combo id, so this first call draws the GEP sample without passing on a colour
    // change.
    UpdateGEPSample(dialog, 6399);

    if (dialog.ShowModal() != 5100) return false;
    // Taken from the controls rather than from the values read at the start, so the user's changes
    // and the texts ValidateSetGEP wrote back are included.
    SetGEPValues chosen;
    chosen.name = name->GetValue();
    chosen.width = width->GetValue();
    chosen.borderColor = borderColor->GetValue();
    chosen.borderPattern = borderPattern->GetValue();
    chosen.dash = dash->GetValue();
    chosen.fillColor = fillColor->GetValue();
    chosen.fillPattern = fillPattern->GetValue();
    menu.m_commandText = WriteSetGEPCommand(chosen, keyword);
    if (action != 301) {
        // The cursor keeps its distance from the keyword's end.
        ZORPTokenIterator it(menu.m_text, OperandMask, nullptr);
        const long at = it.SeekToPosition(unsigned(std::max(0, menu.m_keywordPos)));
        // The end position is that of the token's last character, so one is added to get past it.
        // If no token is found, the keyword position stands in.
        const int keywordEnd = at >= 0 ? int(it[unsigned(at)].GetEndPos()) + 1 : menu.m_keywordPos;
        // Old length minus new length: a replace start of 10, a keyword end of 50 and a new text
        // of 46 characters give 40 - 46 = -6. It must be computed before the trailing text is
        // added, which would otherwise count as part of the command.
        menu.m_lengthDelta = keywordEnd - menu.m_replaceStart - int(menu.m_commandText.length());
    }
    menu.m_commandText << menu.m_trailingText;
    return true;
}
