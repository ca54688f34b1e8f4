// The text-on-path dialog: text baseline-offset path-offset align SHPATH.
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "DrawingBuilders.h"
#include "DrawingCommands.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

// The digit before the first space of an entry is the 'Align' operand itself. ZORPSHPathCmd
// matches it and writes it back through BeforeFirst(' '), so a translation has to keep the leading
// digit and space.
wxArrayString TextPathAlignEntries() {
    wxArrayString e;
    for (const char* s : {"0  Align at Start of Path", "1  Align at End of Path", "2  Align on Center of Path",
                          "3  Justify Along Entire Path"})
        e.Add(wxGetTranslation(s));
    return e;
}

// Reads the operands backwards from the keyword: align, path offset, baseline offset; what is left
// in front is the text. A wrong number only adds a message and reading goes on, so the dialog can
// still open for correction. The result is false when the token seek fails, when nothing precedes
// align, or when no text is left.
bool ReadTextPathCommand(EditRequest& r, const wxString& keyword, TextPathValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0) return false;
    wxString messages, text;
    const bool alignRead = it.HasMoreTokensBackward(OperandMask);
    const wxString alignToken = alignRead ? it.LookAheadPreviousToken(OperandMask).GetLexeme() : wxString();
    // Read as any number, so a fraction is reported as out of range.
    if (!alignRead || !r.GetPreviousOperand(it, false, text)) {
        messages << wxString::Format(_("The 'Align' value '%s' is invalid.\n"), alignToken);
    } else {
        bool invalid = false;
        if (IsNumericValue(&invalid, text, true, 0, 3)) {
            // An out-of-range number is not copied, so v.align keeps the value the caller passed
            // in.
            if (invalid)
                messages << wxString::Format(_("The 'Align' value '%s' is out of range.\n"), text);
            else
                v.align = text;
        } else {
            messages << _("The ZivudEdeziv only recognizes numeric 'Align' values.\n");
            // Kept while the list is left alone.
            v.align = text;
        }
    }
    if (!it.HasMoreTokensBackward(OperandMask)) {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    }
    const wxString pathToken = it.LookAheadPreviousToken(OperandMask).GetLexeme();
    // The token is stored before it is checked, so an invalid path offset still shows up in the
    // dialog's field.
    v.pathOffset = pathToken;
    // The word null is accepted as a path offset, so it is stepped over as a plain token without
    // the operand check.
    if (pathToken == "null") {
        it.GetPreviousToken(OperandMask);
    } else if (!r.GetPreviousOperand(it, false, text)) {
        // Operands are met last to first; Prepend puts the messages back into command order,
        // baseline before path before align.
        messages.Prepend(wxString::Format(_("The 'Path Offset' value '%s' is invalid.\n"), pathToken));
    }
    const wxString baseToken =
        it.HasMoreTokensBackward(OperandMask) ? it.LookAheadPreviousToken(OperandMask).GetLexeme() : wxString();
    if (it.HasMoreTokensBackward(OperandMask) && r.GetPreviousOperand(it, false, text))
        v.baseline = text;
    else
        messages.Prepend(wxString::Format(_("The 'Baseline Offset' value '%s' is invalid.\n"), baseToken));
    wxString display = r.GetOperandExpression(it);
    display.Trim(false);
    if (display.empty()) {
        r.ShowParamsError(keyword);
        return false;
    }
    v.text = display;
    messages.Trim(true);
    if (!messages.empty()) r.ShowMessage(messages, _("Error in Parameters"), wxOK | wxICON_WARNING);
    // Replacing starts where the iterator stopped after the text operand, so an edit rewrites the
    // command from its text on.
    r.m_replaceStart = ReadTokenStart(it);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

void WriteTextPathCommand(EditRequest& r, const TextPathValues& v, const wxString& stringOperand,
                          const wxString& keyword, bool edit) {
    // Text (Hi), baseline 5, path offset 0, align 2 and keyword SHPATH give "(Hi) 5 0 2 SHPATH",
    // the order that ReadTextPathCommand walks back through.
    r.m_commandText = stringOperand + " " + v.baseline + " " + v.pathOffset + " " + v.align + " " + keyword;
    // The back-off is worked out from the command alone, so this has to run before the trailing
    // text is appended.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, r.m_commandText);
    r.m_commandText << r.m_trailingText;
}

// Relies on the slots that ZORPSHPathCmd fills: controls 0 to 2 are the fields, and each label
// sits 8 slots after its field, hence 9 and 10 below. Checking stops at the first failure, which
// is shown, gets the focus and returns false.
bool MyDialog::ValidateSHPath() {
    auto* text = static_cast<MyTextCtrl*>(m_drawing.controls[0]);
    auto* baseline = static_cast<MyTextCtrl*>(m_drawing.controls[1]);
    auto* path = static_cast<MyTextCtrl*>(m_drawing.controls[2]);
    const wxString value = text->GetValue();
    if (value.empty()) {
        m_menu->ShowMessage(_("The Text Data field is empty. Cannot proceed."), _("Missing Text Data"),
                            wxOK | wxICON_ERROR);
        text->SetFocus();
        return false;
    }
    wxString label = _("Display Text");
    wxString message = CheckBalancedBrackets(value, label);
    // CheckStringValue gets a copy, so the field keeps what was typed. It runs only when the
    // bracket check found nothing, which leaves one message at a time.
    wxString checked = value;
    if (message.empty()) CheckStringValue(checked, label, message);
    if (!message.empty()) {
        m_menu->ShowMessage(message, _("Error: SHPATH Command"), wxOK | wxICON_WARNING);
        text->SetFocus();
        return false;
    }
    struct Offset {
        MyTextCtrl* field;
        wxWindow* label;
        const char* missing;
    } offsets[] = {{baseline, m_drawing.controls[9], "A Baseline Offset value must be specified."},
                   {path, m_drawing.controls[10], "A Path Offset value must be specified."}};
    for (const Offset& o : offsets) {
        if (o.field->GetValue().Strip(wxString::both).empty()) {
            o.field->SetFocus();
            m_menu->ShowMessage(wxGetTranslation(o.missing), _("Missing Parameter Data"), wxOK | wxICON_ERROR);
            return false;
        }
        // Only the path offset may be null, as in ReadTextPathCommand; the number check would
        // otherwise see a word.
        if (o.field == path && o.field->GetValue().Strip(wxString::both) == "null") continue;
        message = m_menu->CheckParameterValue(o.field, o.label, false, -2147483648.0, 2147483647);
        if (!message.empty()) {
            m_menu->ShowMessage(message, _("Invalid Parameter Data"), wxOK | wxICON_ERROR);
            o.field->SetFocus();
            return false;
        }
    }
    return true;
}

bool ZORPSHPathCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action == 300;
    TextPathValues v;
    if (edit && !ReadTextPathCommand(menu, keyword, v)) return false;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6179, title, wxDefaultPosition,
                               wxSize(5 * (menu.m_extraWidth + 116), int(1.5 * menu.m_extraHeight + 300)));
    // Holds the dialog until the function returns, so the slots and field pointers can still be
    // read after ShowModal.
    const MyDialogPtr owner(d);
    d->Centre(wxBOTH);
    DrawingDialogSlots& s = d->m_drawing;
    const char* const labels[] = {"Display Text", "Baseline Offset", "Path Offset"};
    const wxString values[] = {v.text, v.baseline, v.pathOffset};
    wxWindow* above = d;
    for (int i = 0; i < 3; ++i) {
        auto* label = new wxStaticText(d, 6399, wxGetTranslation(labels[i]));
        auto* field = new MyTextCtrl(d, 6399, values[i], wxDefaultPosition, wxDefaultSize,
                                     i == 0 ? wxTE_MULTILINE : wxTE_RICH2, i == 0 ? 0x1144 : 0x133);
        menu.PlaceControlBelow(d, above, i == 0 ? wxTop : wxBottom, label, field, i == 0 ? 70 : 35, i == 0 ? 10 : 20, 0,
                               0, 80);
        s.controls[i] = field;
        s.controls[8 + i] = label;
        above = field;
    }
    wxArrayString entries = TextPathAlignEntries();
    int selection = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].BeforeFirst(' ') == v.align) selection = int(i);
    long number = 0;
    // A kept align that is no whole number gets an entry of its own. With "al" the list grows to
    // five, entry 4 is selected, and BeforeFirst(' ') later hands back "al" unchanged if the user
    // leaves the list alone.
    if (selection == 0 && v.align != "0" && !ParseWholeNumber(v.align, &number)) {
        entries.Add(v.align);
        selection = int(entries.size()) - 1;
    }
    auto* alignLabel = new wxStaticText(d, 6399, _("Alignment"));
    auto* align = new wxComboBox(d, 6399, entries[size_t(selection)], wxDefaultPosition, wxDefaultSize, entries,
                                 wxCB_READONLY);
    align->SetSelection(selection);
    menu.PlaceControlBelow(d, above, wxBottom, alignLabel, align, 35, 20, 0, 0, 80);
    s.controls[3] = align;
    d->Layout();

    const bool ok = d->ShowModal() == 5100;
    if (ok) {
        v.baseline = static_cast<MyTextCtrl*>(s.controls[1])->GetValue();
        v.pathOffset = static_cast<MyTextCtrl*>(s.controls[2])->GetValue().Strip(wxString::both);
        v.align = align->GetValue().BeforeFirst(' ');
        wxString text = static_cast<MyTextCtrl*>(s.controls[0])->GetValue();
        // v.text still holds the text as it was read, since only the offsets and align were
        // overwritten; the typed text is passed beside it for the conversion.
        WriteTextPathCommand(menu, v, MakeTypedVSUBString(menu, text, v.text), keyword, edit);
    }
    return ok;
}
