// The PDFINFO dialog: the document information of the job's PDF.
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "MarkingDialogCommon.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageTokens.h"
#include "PdfBuilders.h"
#include "PdfCommands.h"
#include "text/ZORPPsprintf.h"

namespace {

// The position in this array is the field's number throughout: kLabels, the `values` arrays and
// the dialog rows use the same index, so a key that is moved or added needs the same change in
// kLabels.
const char* const kKeys[PDFInfoKeyCount] = {"/Author", "/Creator", "/Title", "/Subject", "/Keywords"};
const char* const kLabels[PDFInfoKeyCount] = {"Author", "Creator", "Title", "Subject", "Keywords"};

}  // namespace

const char* PDFInfoKey(int index) { return index >= 0 && index < PDFInfoKeyCount ? kKeys[index] : ""; }

// Walks the tokens backward from the keyword to the opening bracket, so a value turns up before
// its key. Results are gathered in local arrays and copied out at the end: a refused command
// leaves `values` and m_replaceStart as they were.
bool ReadPDFInfoCommand(EditRequest& r, const wxString& keyword, wxString values[PDFInfoKeyCount]) {
    PageTokens tokens(r);
    ZORPToken t;
    auto refuse = [&]() {
        r.ShowParamsError(keyword);
        return false;
    };
    if (!tokens.Previous(t) || t.GetType() != ZORPToken::RIGHT_BRACKET || tokens.AtStart()) return refuse();
    bool set[PDFInfoKeyCount] = {};
    wxString read[PDFInfoKeyCount];
    wxArrayString problems;
    // True while the next token is taken as a value. For [/Title (A)] the loop first keeps (A) in
    // `pending`, then meets /Title and stores (A) at index 2.
    bool valuePosition = true;
    wxString pending;
    for (;;) {
        if (!tokens.Previous(t)) return refuse();
        const wxString text = t.GetLexeme();
        if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            r.m_replaceStart = int(t.GetStartPos());
            break;
        }
        if (t.GetType() == ZORPToken::RIGHT_BRACKET) return refuse();
        // Marker tokens are passed over without touching valuePosition; otherwise the pairs in
        // front of them would shift by one.
        if (!r.m_nmpMarker.empty() && text.Contains(r.m_nmpMarker)) continue;
        if (valuePosition) {
            pending = text;
            valuePosition = false;
            continue;
        }
        int k = 0;
        while (k < PDFInfoKeyCount && text != kKeys[k]) ++k;
        if (k == PDFInfoKeyCount) return refuse();
        // Going backward, the first occurrence in the source is met last and wins. With /Title (A)
        // /Title (B), (B) is stored first, then (A) replaces it and is reported as the one used.
        // Lines go in at the front so that the warnings come out in source order.
        if (set[k]) {
            wxString line;
            psprintf(line, wxGetTranslation("The key %1$s is given more than once: %2$s is used, %3$s is left out."),
                     text, pending, read[k]);
            problems.Insert(line, 0);
        }
        read[k] = pending;
        set[k] = true;
        valuePosition = true;
    }
    // The opening bracket came while a value was still waiting for its key, as (X) does in [(X)
    // /Title (A)]. The complete pairs are kept, so this is a warning and not a refusal.
    if (!valuePosition) {
        wxString line;
        psprintf(line, wxGetTranslation("The value %s has no key and is left out."), pending);
        problems.Insert(line, 0);
    }
    for (int k = 0; k < PDFInfoKeyCount; ++k) values[k] = read[k];
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    ShowReadProblems(r, problems);
    return true;
}

wxString PDFStringOperand(EditRequest& r, const wxString& text) {
    wxString s = text;
    s.Trim(true).Trim(false);
    // A hexadecimal string is already a complete operand and must not reach the conversion for
    // plain text.
    if (s.StartsWith("<") && s.EndsWith(">") && IsHexDelimiter(s)) return s;
    return r.ToStringOperand(s, "()", wxString());
}

// Empty values are left out together with their key. The operands (A) for Author and (T) for Title
// give "[/Author (A)", a line break, " /Title (T)", a line break, then "] " and the keyword.
wxString WritePDFInfoCommand(EditRequest& r, const wxString values[PDFInfoKeyCount], const wxString& lineBreak,
                             const wxString& keyword) {
    wxString command = "[";
    bool first = true;
    for (int k = 0; k < PDFInfoKeyCount; ++k) {
        if (values[k].empty()) continue;
        if (!first) command << " ";
        first = false;
        command << kKeys[k] << " " << PDFStringOperand(r, values[k]) << lineBreak;
    }
    return command + "] " + keyword;
}

// Returns the error text, or an empty string when the field is accepted; `caption` is set only
// along with an error. The second test runs on the operand that WritePDFInfoCommand would write,
// not on the raw text.
wxString CheckPDFStringField(EditRequest& r, const wxString& text, const wxString& label, wxString& caption) {
    wxString message;
    if (!r.CheckParentheses(text, wxString())) {
        caption = wxGetTranslation("Parentheses Placement");
        psprintf(message, wxGetTranslation("Unbalanced or incorrectly placed parentheses found in %s field."), label);
    } else if (!text.empty() && !IsOneOperand(r, PDFStringOperand(r, text))) {
        // "(a) (b)" balances but would write two operands.
        caption = wxGetTranslation("Invalid Parameter");
        psprintf(message, wxGetTranslation("The '%1$s' string '%2$s' is invalid."), label, text);
    }
    return message;
}

bool ZORPPDFInfoCmd(MyMenu& menu, int action, const wxString& keyword) {
    wxString values[PDFInfoKeyCount];
    menu.m_trailingText.clear();
    // Action 301 starts with empty fields; any other action must first read the existing command,
    // and a refusal there ends the call before a dialog is built.
    if (action != 301 && !ReadPDFInfoCommand(menu, keyword, values)) return false;
    const wxSize size((menu.m_extraWidth + 104) * 5, int(menu.m_extraHeight * 1.5 + 300));
    MyDialogPtr owner(new MyDialog(&menu, keyword, _("PDFINFO dialog"), menu.m_parent, 6203,
                                   MarkingDialogTitle(action, keyword), wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    wxWindow* anchor = d;
    for (int k = 0; k < PDFInfoKeyCount; ++k) {
        s.labels[k] = new wxStaticText(d, 6399, wxGetTranslation(kLabels[k]));
        s.fields[k] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
        s.fields[k]->SetValue(values[k]);
        // The window returned for one row is the anchor of the next, so the rows must be added in
        // index order.
        anchor = AddMarkingRow(menu, d, anchor, s.labels[k], s.fields[k], wxString());
    }
    d->SetAutoLayout(true);
    d->Layout();
    if (d->ShowModal() != 5100) return false;
    for (int k = 0; k < PDFInfoKeyCount; ++k) values[k] = s.fields[k]->GetValue();
    SetMarkingResult(menu, WritePDFInfoCommand(menu, values, menu.m_lineBreak, keyword), keyword);
    return true;
}

// Stops at the first field with an error, shows the message and puts the focus there. Without a
// menu or a first field there is nothing to check, which counts as valid.
bool MyDialog::ValidatePDFInfo() {
    if (!m_menu || !m_marking.fields[0]) return true;
    for (int k = 0; k < PDFInfoKeyCount; ++k) {
        MyTextCtrl* field = m_marking.fields[k];
        wxString caption;
        const wxString message =
            CheckPDFStringField(*m_menu, field->GetValue(), m_marking.labels[k]->GetLabel(), caption);
        if (message.empty()) continue;
        m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
        field->SetFocus();
        return false;
    }
    return true;
}
