// The ACCLOG dialog: a label and its contents logged with the job's data.
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "DrawingCommands.h"
#include "JobBuilders.h"
#include "MarkingDialogCommon.h"
#include "MarkingJobCommands.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

// "(   )" and "()" are the empty string.
wxString EmptyParenthesesAsEmpty(const wxString& text) {
    // The length test keeps the first and last character apart and guards the empty text. Blanks
    // alone inside give "()"; anything else, "( a )" for example, comes back unchanged.
    if (text.length() >= 2 && text[0] == '(' && text.Last() == ')') {
        wxString inner = text.Mid(1, text.length() - 2);
        if (inner.Trim(false).empty()) return "()";
    }
    return text;
}

}  // namespace

// Operands are read backward from the keyword, so the contents come first and the label second.
// For "(L) (C) ACCLOG" the start moves from the keyword to "(C)" and then to "(L)".
void ReadAccLogCommand(EditRequest& r, AccLogValues& v) {
    ZORPTokenIterator it;
    it.SetString(r.m_text, OperandMask, nullptr);
    // The span starts at the earliest operand read, else at the keyword (the
    // caret may stand anywhere in it): never inside an earlier command.
    int start = int(PageKeywordStart(it, r));
    // A negative position is raised to 0 before the cast, which would otherwise make it huge. If
    // the seek fails, both values stay empty and the span starts at the keyword.
    if (it.SeekToPosition(unsigned(std::max(0, r.m_keywordPos))) >= 0) {
        // An empty read may have taken an earlier command's keyword: stop there.
        v.contents = r.GetOperandExpression(it).Trim(false);
        if (!v.contents.empty()) {
            start = ReadTokenStart(it);
            v.label = r.GetOperandExpression(it).Trim(false);
            if (!v.label.empty()) start = ReadTokenStart(it);
        }
    }
    r.m_replaceStart = start;
    r.m_trailingText.clear();
    r.CollectRestOfLine();
}

wxString WriteAccLogCommand(EditRequest& r, const AccLogValues& fields, const AccLogValues& read,
                            const wxString& keyword) {
    const wxString contents = MakeTypedVSUBString(r, fields.contents, read.contents);
    const wxString label = MakeTypedVSUBString(r, fields.label, read.label);
    // Label before contents, the reverse of the order in which ReadAccLogCommand meets them.
    return label + " " + contents + " " + keyword;
}

// Returns the message to show, empty when the field passes, and changes `text` in place: trimmed,
// with a blank field turned into "()". A later check runs only while no message is set, so the
// first problem found is the one reported.
wxString CheckAccLogField(EditRequest& r, wxString& text, const wxString& fieldName, long codePage) {
    text.Trim(true).Trim(false);
    if (text.empty()) {
        text = "()";
        return wxString();
    }
    wxString message = CheckBalancedBrackets(text, fieldName, codePage);
    if (message.empty()) r.CheckStringValue(text, fieldName, message);
    // Two balanced operands ("(a) (b)") would write a third operand. Checked
    // as typed text is written, with the escapes of its backslash trail bytes.
    if (message.empty() && !IsOneOperand(r, MakeTypedVSUBString(r, text, wxString())))
        psprintf(message, wxGetTranslation("The '%1$s' string '%2$s' is invalid."), fieldName, text);
    return message;
}

bool ZORPAccLogCmd(MyMenu& menu, int action, const wxString& keyword) {
    AccLogValues v;
    menu.m_trailingText.clear();
    // Only action 300 reads a command; otherwise both values stay empty and the dialog opens
    // blank.
    if (action == 300) ReadAccLogCommand(menu, v);
    const wxSize size(5 * (menu.m_extraWidth + 90), int(1.5 * menu.m_extraHeight + 250));
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6211, MarkingDialogTitle(action, keyword),
                                   wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    const char* const labels[2] = {"Label", "Contents"};
    const wxString values[2] = {v.label, v.contents};
    wxWindow* anchor = d;
    for (int i = 0; i < 2; ++i) {
        s.labels[i] = new wxStaticText(d, 6399, wxGetTranslation(labels[i]));
        // 0x144 is 4 + 64 + 256, the kinds the form dialog gives its name field, less 4096.
        s.fields[i] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE, 0x144);
        s.fields[i]->SetValue(values[i]);
        // Each row hangs below the one before; the first is anchored to the dialog itself.
        anchor = AddMarkingRow(menu, d, anchor, s.labels[i], s.fields[i], wxString(), 60);
    }
    d->SetAutoLayout(true);
    d->Layout();
    if (d->ShowModal() != 5100) return false;
    AccLogValues typed;
    // Read from the controls, so the texts that ValidateAccLog writes back into the fields are the
    // ones used.
    typed.label = s.fields[0]->GetValue();
    typed.contents = s.fields[1]->GetValue();
    SetMarkingResult(menu, WriteAccLogCommand(menu, typed, v, keyword), keyword);
    return true;
}

bool MyDialog::ValidateAccLog() {
    MarkingDialogSlots& s = m_marking;
    // A dialog without both fields or a menu has nothing to check here and passes.
    if (!s.fields[0] || !s.fields[1] || !m_menu) return true;
    const wxString caption = _("Error: ACCLOG Command");
    wxString texts[2];
    for (int i = 0; i < 2; ++i) {
        // Noted before the check, which fills a blank text with "()". Such a field shows "()" at
        // once, even if the check of the other field then fails; a field with text stays as typed
        // until both have passed.
        const bool wasEmpty = wxString(s.fields[i]->GetValue()).Trim(true).Trim(false).empty();
        texts[i] = s.fields[i]->GetValue();
        const wxString message = CheckAccLogField(*m_menu, texts[i], s.labels[i]->GetLabel(), m_menu->m_codePage);
        if (wasEmpty) s.fields[i]->SetValue(texts[i]);
        if (!message.empty()) {
            m_menu->ShowMessage(message, caption, wxOK | wxICON_WARNING);
            s.fields[i]->SetFocus();
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        // Must come before the comparison below, which knows only the exact "()". A label of "(
        // )" with contents "(abc)" is thus refused, while a label without contents, or both empty,
        // is accepted.
        texts[i] = EmptyParenthesesAsEmpty(texts[i]);
        s.fields[i]->SetValue(texts[i]);
    }
    if (texts[0] == "()" && texts[1] != "()") {
        m_menu->ShowMessage(_("Contents can not be specified unless Label is specified."), caption,
                            wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}
