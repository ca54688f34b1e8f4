// Validators of the barcode and PDF dialogs (true lets the dialog close).
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "BarcodeDialogControls.h"
#include "BarcodeMaxiCode.h"
#include "BarcodePDF417.h"
#include "BarcodeQRCode.h"
#include "BarcodeQRCodeCommand.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "BarcodeDataMatrix.h"
#include "text/ZORPPsprintf.h"

namespace {

// Shows a refusal with the focus on the field to correct; false.
bool Refuse(MyMenu& menu, wxWindow* focus, const wxString& message, const wxString& caption, long icon) {
    // The focus moves before the box opens, so that the field has it again once the box is closed.
    if (focus) focus->SetFocus();
    menu.ShowMessage(message, caption, wxOK | icon);
    return false;
}

// The placement group's scale and rotation: both present, numbers of any size.
bool CheckScaleAndRotation(MyMenu& menu, MyTextCtrl* scale, MyTextCtrl* rotation) {
    // Scale is tested last and overwrites rotation, so with both fields empty the focus goes to
    // scale, the upper one.
    MyTextCtrl* focus = nullptr;
    if (rotation->GetValue().empty()) focus = rotation;
    if (scale->GetValue().empty()) focus = scale;
    if (focus)
        return Refuse(menu, focus, _("Both a Scale value and a Rotation value must be specified."),
                      _("Missing Parameter Data"), wxICON_ERROR);
    for (MyTextCtrl* field : {scale, rotation}) {
        // The check returns its complaint instead of showing it, and an empty text means the value
        // passed. The false stands where the QR code checks pass `whole`, so whole numbers are not
        // demanded here.
        const wxString message =
            menu.CheckParameterValue(field, BarcodeLabelOf(field), false, -2147483648.0, 2147483647.0);
        if (!message.empty()) return Refuse(menu, field, message, _("Invalid Parameter Data"), wxICON_ERROR);
    }
    return true;
}

// The data field: brackets balanced, a valid string operand.
bool CheckDataField(MyDialog& d, MyTextCtrl* field, const wxString& caption) {
    wxString value = field->GetValue();
    // The label's text names the field in the messages; a field without a label gets an empty
    // name.
    wxWindow* label = BarcodeLabelOf(field);
    wxString labelText = label ? label->GetLabel() : wxString();
    wxString message = d.CheckBalancedBrackets(value, labelText);
    // The string check runs only on balanced text and reports through message, so the user sees
    // one complaint at a time.
    if (message.empty()) d.CheckStringValue(value, labelText, message);
    if (message.empty()) return true;
    return Refuse(*d.m_menu, field, message, caption, wxICON_EXCLAMATION);
}

}  // namespace

// The data fields come first: at least one must be filled, then each is checked by itself. The
// options follow, each only while its box is ticked, so a bad value left in a switched-off row
// does not keep the dialog open.
bool MyDialog::ValidatePDF417() {
    // The cast is not checked at run time, so the builder must have put a MyTextCtrl into each
    // slot that is asked for here.
    auto field = [this](int slot) { return static_cast<MyTextCtrl*>(m_barcode.controls[slot]); };
    // A box that the dialog does not have counts as not ticked.
    auto ticked = [this](int id) {
        auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
        return box && box->GetValue();
    };
    if (field(PDFText)->GetValue().empty() && field(PDFBytes)->GetValue().empty() &&
        field(PDFNumeric)->GetValue().empty())
        return Refuse(*m_menu, field(PDFText), _("All three data fields are empty. Cannot proceed."),
                      _("Insufficient Data"), wxICON_ERROR);
    for (int slot : {PDFText, PDFBytes, PDFNumeric})
        if (!CheckDataField(*this, field(slot), _("Error: PDF417 Command"))) return false;
    // The checks show their own boxes: the field to correct has the focus first.
    auto checkInteger = [&](int slot, const char* label, int minimum, int maximum) {
        field(slot)->SetFocus();
        // The number itself is not needed, so null is passed for it and only the verdict is used.
        return m_menu->CheckIntegerValue(field(slot)->GetValue(), nullptr, wxGetTranslation(label), minimum, maximum,
                                         '+');
    };
    if (ticked(6321) && !checkInteger(PDFRows, "Rows (3-90)", 3, 90)) return false;
    if (ticked(6322) && !checkInteger(PDFColumns, "Columns (1-30)", 1, 30)) return false;
    if (ticked(6323)) {
        const std::pair<int, const char*> ratios[] = {{PDFRatioH, "Aspect Ratio H"}, {PDFRatioW, "Aspect Ratio W"}};
        for (const auto& ratio : ratios) {
            MyTextCtrl* f = field(ratio.first);
            const wxString label = wxGetTranslation(ratio.second);
            // The start value of 1.0 passes the test below if the check succeeds without storing a
            // number.
            double value = 1.0;
            f->SetFocus();
            if (!m_menu->CheckNumberValue(f->GetValue(), &value, label)) return false;
            // Zero and negative ratios are refused here, after the check has accepted the text as
            // a number.
            if (value <= 0.0) {
                wxString message;
                psprintf(message, _("%s must be a positive integer."), label);
                return Refuse(*m_menu, f, message, _("Invalid Parameter"), wxICON_ERROR);
            }
        }
    }
    return true;
}

// The message is checked in every case, position and total only while box 6326 is ticked. They are
// compared last, once both have passed their own range check.
bool MyDialog::ValidateMaxiCode() {
    auto field = [this](int slot) { return static_cast<MyTextCtrl*>(m_barcode.controls[slot]); };
    // The checks show their own boxes: the field to correct has the focus first.
    field(MaxiMessage)->SetFocus();
    if (!m_menu->CheckParentheses(field(MaxiMessage)->GetValue(), _("Message Data"))) return false;
    auto* append = dynamic_cast<wxCheckBox*>(FindWindow(6326));
    if (!append || !append->GetValue()) return true;
    // Both start at 1, so if a check succeeds without storing a number, the comparison below works
    // with 1 for that value.
    long position = 1, total = 1;
    field(MaxiPosition)->SetFocus();
    if (!m_menu->CheckIntegerValue(field(MaxiPosition)->GetValue(), &position, _("Position Value (1-8)"), 1, 8, '+'))
        return false;
    field(MaxiTotal)->SetFocus();
    if (!m_menu->CheckIntegerValue(field(MaxiTotal)->GetValue(), &total, _("Total Value (1-8)"), 1, 8, '+'))
        return false;
    // Equal values pass: 2 of 2 is accepted, 3 of 2 is refused with the focus on the position.
    if (position > total)
        return Refuse(*m_menu, field(MaxiPosition), _("Position value may not be greater than the total value."),
                      _("Invalid Parameter"), wxICON_ERROR);
    return true;
}

// The data fields are checked first, then each option whose box is ticked, and the first problem
// ends the check. A ticked mask pattern is also rewritten in its field, so a successful check can
// change what the dialog hands back.
bool MyDialog::ValidateQRCode() {
    auto field = [this](int slot) { return static_cast<MyTextCtrl*>(m_barcode.controls[slot]); };
    auto labelText = [this](int slot) {
        wxWindow* label = BarcodeLabelOf(m_barcode.controls[slot]);
        return label ? label->GetLabel() : wxString();
    };
    auto ticked = [this](int id) {
        auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
        return box && box->GetValue();
    };
    auto fail = [this](MyTextCtrl* focus, const wxString& message, const wxString& caption, long icon) {
        return Refuse(*m_menu, focus, message, caption, icon);
    };
    // An empty b selects the call with one argument, so a text with two placeholders needs a b
    // that is not empty.
    auto format = [](const wxString& f, const wxString& a, const wxString& b = wxString()) {
        wxString out;
        if (b.empty())
            psprintf(out, f, a);
        else
            psprintf(out, f, a, b);
        return out;
    };
    const wxString commandCaption = _("Error: QRCODE Command");
    const wxString invalid = _("Invalid Parameter Data"), missing = _("Missing Parameter Data");

    bool anyData = false;
    // The five data fields take consecutive slots from QRText on. The message below asks for the
    // labels of slots 0 to 4, which are the same fields only while QRText is 0.
    for (int i = 0; i < 5; ++i) anyData = anyData || !field(QRText + i)->GetValue().empty();
    if (!anyData)
        return fail(field(QRText),
                    wxString::Format(_("At least one of the following fields must contain a value:\n'%s'\n'%s'\n'%s'"
                                       "\n'%s'\n'%s'\n"),
                                     labelText(0), labelText(1), labelText(2), labelText(3), labelText(4)),
                    _("Missing String Data"), wxICON_ERROR);
    for (int i = 0; i < 5; ++i)
        if (!CheckDataField(*this, field(QRText + i), commandCaption)) return false;
    auto checkValue = [&](int slot, bool whole, double minimum, double maximum) {
        // As in CheckScaleAndRotation, the complaint comes back as text and has to be shown here,
        // unlike the integer checks of the PDF417 dialog.
        const wxString message =
            m_menu->CheckParameterValue(field(slot), BarcodeLabelOf(m_barcode.controls[slot]), whole, minimum, maximum);
        if (message.empty()) return true;
        return fail(field(slot), message, invalid, wxICON_ERROR);
    };
    if (ticked(6332)) {
        MyTextCtrl* position = field(QRPosition);
        MyTextCtrl* total = field(QRTotal);
        // Position is tested after total and so gets the focus when both are empty.
        MyTextCtrl* focus = nullptr;
        if (total->GetValue().empty()) focus = total;
        if (position->GetValue().empty()) focus = position;
        if (focus)
            return fail(focus, _("Both a Position value and a Count value must be specified."), missing,
                        wxICON_ERROR);
        if (!checkValue(QRPosition, true, 1, 16) || !checkValue(QRTotal, true, 1, 16)) return false;
        long p = 0, t = 0;
        // The order is compared only when both texts are plain numbers. Anything else that passed
        // the checks, such as a variable name, skips the comparison because its value is not known
        // here.
        if (position->GetValue().ToLong(&p) && total->GetValue().ToLong(&t) && p > t)
            return fail(position, _("The Position value must not exceed the Count value."), invalid, wxICON_ERROR);
    }
    if (ticked(6333) && !checkValue(QRVersion, true, 1, 40)) return false;
    if (ticked(6334) && !checkValue(QREci, true, 1, 999999)) return false;
    if (ticked(6335)) {
        MyTextCtrl* mask = field(QRMask);
        // The tests use a trimmed copy; the field is set only on success, to the trimmed name or
        // the normalised pattern, so a refused entry stays as the user typed it.
        wxString t = mask->GetValue();
        t.Trim(true).Trim(false);
        const wxString label = labelText(QRMask);
        if (t.empty())
            return fail(mask, format(_("The '%1$s' value must be present.\n"), label), invalid, wxICON_ERROR);
        // A variable has no elements to normalise, so its name is kept.
        if (m_menu->IsIntegerVariable(t)) {
            mask->SetValue(t);
        } else {
            wxString normalised;
            bool empty = false;
            // On failure, empty tells a pattern without elements from one with wrong content, and
            // each case has its own message.
            if (!NormaliseMaskPattern(*m_menu, t, normalised, empty)) {
                if (empty)
                    return fail(mask, format(_("The '%1$s' value must contain at least one element.\n"), label),
                                invalid, wxICON_ERROR);
                wxString shown = t;
                // The message shows the content without its outer brackets: "[ 9 ]" appears as 9.
                if (shown.length() > 1 && shown.StartsWith("[") && shown.EndsWith("]"))
                    shown = shown.Mid(1, shown.length() - 2).Trim(true).Trim(false);
                return fail(mask, format(_("The '%1$s' value '%2$s' is invalid.\n"), label, shown), invalid,
                            wxICON_ERROR);
            }
            mask->SetValue(normalised);
        }
    }
    if (ticked(6336) && !checkValue(QROptimum, true, -2147483648.0, 2147483647.0)) return false;
    if (ticked(6337) && !CheckScaleAndRotation(*m_menu, field(QRScale), field(QRRotation))) return false;
    return true;
}

// Only the data and, with box 6328 ticked, scale and rotation are typed freely. Alignment,
// rectangle and encoding come from read-only lists and are not checked.
bool MyDialog::ValidateDataMatrix() {
    auto field = [this](int slot) { return static_cast<MyTextCtrl*>(m_barcode.controls[slot]); };
    if (field(DMData)->GetValue().empty())
        return Refuse(*m_menu, field(DMData), _("The Text Data field is empty. Cannot proceed."),
                      _("Missing Text Data"), wxICON_ERROR);
    if (!CheckDataField(*this, field(DMData), _("Error: DATAMATRIX Command"))) return false;
    auto* placement = dynamic_cast<wxCheckBox*>(FindWindow(6328));
    if (placement && placement->GetValue() && !CheckScaleAndRotation(*m_menu, field(DMScale), field(DMRotation)))
        return false;
    return true;
}

// Only the response in slot 0 is checked. The parameters in slot 1 are read-only in this dialog
// and change through their own one.
bool MyDialog::ValidateFillOMR() {
    auto* response = static_cast<MyTextCtrl*>(m_barcode.controls[0]);
    wxWindow* label = BarcodeLabelOf(response);
    if (m_menu->CheckParentheses(response->GetValue(), label ? label->GetLabel() : wxString())) return true;
    response->SetFocus();
    return false;
}
