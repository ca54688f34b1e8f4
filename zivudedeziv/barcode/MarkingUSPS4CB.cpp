// The USPS4CB dialog: the postal four-state customer barcode.
#include "MarkingUSPS4CB.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "BarcodeBuilders.h"
#include "BarcodeDialogControls.h"
#include "MOVESubPanel.h"
#include "MarkingDialogCommon.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

// Slots of the dialog.
enum { AlignmentCombo = 0, AlignmentCheck = 1 };
enum { TrackingRow = 0, RoutingRow = 1, AlignmentRow = 2 };

// Compares the number as it was parsed: 12.0 passes and 2.5 does not. What passes fits an int, so
// ReadUSPS4CBCommand can convert it without loss.
bool USPS4CBIsAlignmentCode(double v) {
    for (int code : {0, 1, 2, 10, 11, 12, 20, 21, 22})
        if (v == code) return true;
    return false;
}

wxString Line(const char* format, const wxString& value) {
    wxString line;
    psprintf(line, wxGetTranslation(format), value);
    return line;
}

// Reads the string operand of the tracking data or routing code: a string
// token by its digits, else an operand expression.
void ReadStringOperand(EditRequest& r, ZORPTokenIterator& it, bool tracking, wxString& field,
                       wxArrayString& problems) {
    const ZORPToken t = it.GetPreviousToken(OperandMask);
    if (t.GetType() == ZORPToken::STRING) {
        const wxString digits = ExtractDigits(t.GetLexeme());
        if (tracking) {
            // Problems are gathered and the field is filled regardless, so the dialog shows what
            // was found. A text of one digit adds both problems; the length test in the second
            // condition keeps digits[1] within the text.
            if (digits.length() != 20) problems.Add(_("The tracking Data must contain 20 decimal digits."));
            if (digits.length() < 2 || digits[1] > '4')
                problems.Add(_("The second digit of the tracking Data must be in the range of 0-4."));
            field = GroupTrackingDigits(digits);
        } else if (!GroupRoutingDigits(digits, field)) {
            problems.Add(_("The 'Routing Code' must contain 0, 5, 9, or 11 decimal digits."));
        }
        return;
    }
    // Puts the token back so that the expression is read from its end. A blank in the result means
    // more than one token, which is taken over as it stands; a lone token that is no string is
    // kept in the field but reported.
    it.GetNextToken(OperandMask);
    const wxString expression = r.GetOperandExpression(it).Trim(false);
    if (expression.Contains(" ")) {
        field = expression;
        return;
    }
    field = t.GetLexeme();
    problems.Add(Line(tracking ? "The 'Tracking Data' value '%s' is not a string." : "The 'Routing Code' value '%s' is not a string.",
                      t.GetLexeme()));
}

// The text ends with a keyword: accepted as it stands unless its check
// names a problem.
bool EndsWithExpression(EditRequest& r, const wxString& text, const wxString& label, wxString& message) {
    // A true result ends the checks in CheckTrackingField and CheckRoutingField: an empty message
    // then accepts the text without regrouping it.
    return r.CheckStringValue(text, label, message);
}

}  // namespace

wxString ExtractDigits(const wxString& text) {
    wxString digits;
    // Blanks, hyphens and parentheses fall away, so "(12345-6789)" gives "123456789" and a field
    // already in operand form can be checked again.
    for (wxUniChar c : text)
        if (c >= '0' && c <= '9') digits << c;
    return digits;
}

wxString GroupTrackingDigits(const wxString& digits) {
    wxString s = digits;
    // Cuts from the right, so a blank put in does not shift the cuts still to come.
    // "01234567890123456789" becomes "01 234 567890 123456789".
    for (size_t at : {11u, 5u, 2u}) s = s.Left(at) + " " + s.Mid(at);
    return s;
}

// Nine digits "123456789" give "12345-6789", eleven "12345678901" give "12345-6789 01". Another
// length is handed back ungrouped with false, so the reader can still show it.
bool GroupRoutingDigits(const wxString& digits, wxString& grouped) {
    switch (digits.length()) {
        case 0:
        case 5:
            grouped = digits;
            return true;
        case 9:
            grouped = digits.Left(5) + "-" + digits.Mid(5);
            return true;
        case 11:
            grouped = digits.Left(5) + "-" + digits.Mid(5, 4) + " " + digits.Mid(9);
            return true;
        default:
            grouped = digits;
            return false;
    }
}

// Reads the operands backwards from the keyword: an optional alignment, the routing code, the
// tracking data. False means too few operands; wrong values are reported together and still end in
// true, leaving them to be corrected in the dialog.
bool ReadUSPS4CBCommand(EditRequest& r, const wxString& keyword, USPS4CBValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    auto notEnough = [&]() {
        r.ShowNotEnoughParamsError(keyword);
        return false;
    };
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) < 0 || !it.HasMoreTokensBackward(OperandMask))
        return notEnough();
    wxArrayString problems;
    const ZORPToken last = it.GetPreviousToken(OperandMask);
    // A string, or the keyword that ends an expression, already belongs to the routing code.
    // Alignment was left out then, and the token is put back for ReadStringOperand.
    if (last.GetType() == ZORPToken::STRING || last.GetType() == ZORPToken::KEYWORD) {
        it.GetNextToken(OperandMask);
    } else {
        v.alignmentGiven = true;
        double number = 0;
        if (!ParseDecimalNumber(last.GetLexeme(), &number)) {
            problems.Add(Line("The 'Alignment' value '%s' is not a number.", last.GetLexeme()));
            // alignmentGiven stays true, so the check box starts ticked and the code 0 takes the
            // place of the unusable value.
            v.alignment = "0";
        } else if (!USPS4CBIsAlignmentCode(number)) {
            problems.Add(Line("The 'Alignment' value '%s' is invalid.", last.GetLexeme()));
            v.alignment = "0";
        } else {
            v.alignment = wxString::Format("%d", int(number));
        }
    }
    if (!it.HasMoreTokensBackward(OperandMask)) return notEnough();
    ReadStringOperand(r, it, false, v.routing, problems);
    if (!it.HasMoreTokensBackward(OperandMask)) return notEnough();
    ReadStringOperand(r, it, true, v.tracking, problems);
    ShowReadProblems(r, problems);
    // Taken after the tracking data, the first operand in the text, so the replaced range starts
    // there. m_trailingText is emptied before CollectRestOfLine and appended again by
    // WriteUSPS4CBCommand.
    const int start = ReadTokenStart(it);
    r.m_replaceStart = start;
    ReadMoveBefore(r, start, v.move);
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    return true;
}

// Trims text in place and returns an empty message when it is accepted. Digits are then rewritten
// in grouped form inside parentheses, while an expression stays as typed. The icon starts as an
// error and becomes a warning when the message concerns an expression.
wxString CheckTrackingField(EditRequest& r, wxString& text, const wxString& label, long* icon) {
    *icon = wxICON_ERROR;
    text.Trim(true).Trim(false);
    wxString message;
    if (text.empty()) return Line("The '%s' field must not be empty.", label);
    if (EndsWithExpression(r, text, label, message)) {
        *icon = wxICON_WARNING;
        return message;
    }
    const wxString digits = ExtractDigits(text);
    // Must come before the next test, which needs a second digit to exist.
    if (digits.length() != 20) return Line("The '%s' field must contain 20 decimal digits.", label);
    if (digits[1] > '4') return Line("The second digit in the '%s' field must be in the range of 0-4.", label);
    text = "(" + GroupTrackingDigits(digits) + ")";
    return wxString();
}

wxString CheckRoutingField(EditRequest& r, wxString& text, const wxString& label, long* icon) {
    *icon = wxICON_ERROR;
    text.Trim(true).Trim(false);
    wxString message;
    if (EndsWithExpression(r, text, label, message)) {
        *icon = wxICON_WARNING;
        return message;
    }
    // Letters are no part of a routing code: a bare name would be written "()".
    for (wxUniChar c : text)
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '-' && c != '(' && c != ')' && c != '\t')
            return Line("The '%s' field must contain 0, 5, 9, or 11 decimal digits.", label);
    wxString grouped;
    // No digits at all count as valid, so an empty field that gets here becomes "()".
    if (!GroupRoutingDigits(ExtractDigits(text), grouped))
        return Line("The '%s' field must contain 0, 5, 9, or 11 decimal digits.", label);
    text = "(" + grouped + ")";
    return wxString();
}

// The two strings are written unchanged, so the fields must already hold operand form, as
// ValidateUSPS4CB leaves it there. With alignment 0 the text reads "(01 234 567890 123456789)
// (12345-6789) 0 " followed by the keyword.
void WriteUSPS4CBCommand(EditRequest& r, const USPS4CBValues& v, const wxString& moveText, const wxString& keyword,
                         bool edit) {
    wxString command = v.tracking + " " + v.routing + " ";
    if (v.alignmentGiven) command << v.alignment << " ";
    command << keyword;
    WriteMoveBefore(r, v.move, moveText, command);
    r.m_commandText = command;
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}

void OnBarcodeAlignmentCheck(MyDialog& d) {
    auto* check = static_cast<wxCheckBox*>(d.m_marking.controls[AlignmentCheck]);
    if (!check) return;
    const bool on = check->GetValue();
    if (d.m_marking.labels[AlignmentRow]) d.m_marking.labels[AlignmentRow]->Enable(on);
    if (d.m_marking.controls[AlignmentCombo]) d.m_marking.controls[AlignmentCombo]->Enable(on);
}

bool ZORPUSPS4CBCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    USPS4CBValues v;
    v.move.x = v.move.y = "0";
    // Inserting skips ReadUSPS4CBCommand, which clears this text too; a rest from an earlier
    // command would otherwise be appended by WriteUSPS4CBCommand.
    menu.m_trailingText.clear();
    if (edit && !ReadUSPS4CBCommand(menu, keyword, v)) return false;
    const wxSize size(6 * menu.m_extraWidth + 500, int(1.5 * menu.m_extraHeight + 350));
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6162, MarkingDialogTitle(action, keyword),
                                   wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    const char* const labels[2] = {"Tracking Data", "Routing Code"};
    const wxString values[2] = {v.tracking, v.routing};
    wxWindow* anchor = d;
    for (int i = 0; i < 2; ++i) {
        s.labels[i] = new wxStaticText(d, 6399, wxGetTranslation(labels[i]));
        s.fields[i] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0x111);
        s.fields[i]->SetValue(values[i]);
        anchor = AddMarkingRow(menu, d, anchor, s.labels[i], s.fields[i], wxString());
    }
    const wxArrayString alignments = BarcodeAlignmentEntries();
    const int entry = v.alignmentGiven ? BarcodeAlignmentEntry(v.alignment) : 0;
    auto* combo = new wxComboBox(d, 6399, alignments[size_t(entry)], wxDefaultPosition, wxDefaultSize, alignments,
                                 wxCB_READONLY);
    combo->SetSelection(entry);
    s.controls[AlignmentCombo] = combo;
    s.labels[AlignmentRow] = new wxStaticText(d, 6399, _("Alignment"));
    AddMarkingRow(menu, d, anchor, s.labels[AlignmentRow], combo, wxString());
    // AddMarkingRow has to run first, as it gives the combo box the constraints changed here. A
    // width of 30 percent leaves room for the check box beside it.
    combo->GetConstraints()->width.PercentOf(d, wxWidth, 30);
    auto* check = new wxCheckBox(d, 6320, _("Specify alignment"));
    check->SetValue(v.alignmentGiven);
    s.controls[AlignmentCheck] = check;
    menu.PlaceControlBeside(d, combo, wxRight, check, 30, 0);
    OnBarcodeAlignmentCheck(*d);
    d->Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { OnBarcodeAlignmentCheck(*d); }, 6320);
    d->SetAutoLayout(true);
    d->Layout();
    d->m_positionPanel = new MOVESubPanel(d, combo, false, v.move.gep, 20, v.move.x, v.move.y, v.move.moveH,
                                          v.move.moveHR, v.move.moveTo, 23, 10, 0);
    d->Layout();
    if (d->ShowModal() != 5100) return false;
    USPS4CBValues out = v;
    out.tracking = s.fields[0]->GetValue();
    out.routing = s.fields[1]->GetValue();
    out.alignmentGiven = check->GetValue();
    // The code is the part of the entry before its first blank. It is read even while the combo
    // box is disabled, but written only if alignmentGiven is set.
    out.alignment = combo->GetValue().BeforeFirst(' ');
    WriteUSPS4CBCommand(menu, out, d->m_positionPanel->GetMoveText(), keyword, edit);
    return true;
}

// Checks the tracking field first and stops at the first message, with the focus on its field. A
// warning refuses as much as an error does; just the icon differs. Without a menu or the two
// fields there is nothing to check, and the result is true.
bool MyDialog::ValidateUSPS4CB() {
    MarkingDialogSlots& s = m_marking;
    if (!m_menu || !s.fields[0] || !s.fields[1]) return true;
    const wxString caption = _("Error: USPS4CB Command");
    for (int i = 0; i < 2; ++i) {
        wxString text = s.fields[i]->GetValue();
        long icon = wxICON_ERROR;
        const wxString label = s.labels[i]->GetLabel();
        const wxString message = i == 0 ? CheckTrackingField(*m_menu, text, label, &icon)
                                        : CheckRoutingField(*m_menu, text, label, &icon);
        // The trimmed text stays; an accepted one shows its operand form.
        s.fields[i]->SetValue(text);
        if (message.empty()) continue;
        m_menu->ShowMessage(message, caption, wxOK | icon);
        s.fields[i]->SetFocus();
        return false;
    }
    return true;
}
