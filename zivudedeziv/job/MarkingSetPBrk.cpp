// The SETPBRK dialog: page breaks at a delimiter string of the data.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "JobBuilders.h"
#include "MarkingDialogCommon.h"
#include "MarkingJobCommands.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"

namespace {

const char* const kDigitLabels[3] = {"Matching Line Position", "Matching Line Content", "Looping"};
// Largest value of each options digit, by position. The labels, these limits and the choice lists
// are indexed together, so allowing a new value means changing the limit, the list and the count
// in ZORPSetPBrkCmd.
const int kDigitMaximum[3] = {1, 4, 1};
const char* const kPositions[] = {"0 - Matching line is the last line", "1 - Matching line is the first line"};
const char* const kContents[] = {"0 - Print left part when not empty", "1 - Print left part", "2 - Print right part",
                                 "3 - Print the complete line", "4 - Print none"};
const char* const kLooping[] = {"0 - Loop on right part", "1 - Do not loop on right part"};
const char* const kDelimiterLabel = "Delimiter String";

// Adds only the bracket that is missing, so "0C", "<0C" and "0C>" all become "<0C>".
wxString Bracketed(const wxString& hex) {
    wxString s = hex;
    if (!s.EndsWith(">")) s << ">";
    if (!s.StartsWith("<")) s.Prepend("<");
    return s;
}

}  // namespace

// Fills all three digits whatever the input, so the dialog can open on bad options. The whole text
// is judged first and each position against its own maximum afterwards, so one text can add
// several problems. For "190" the middle 9 exceeds 4, which gives the digits 1, 0, 0 and one
// problem.
void DecodePBrkOptions(const wxString& options, int digits[3], wxArrayString* problems) {
    bool plain = !options.empty() && options.length() <= 3;
    for (wxUniChar c : options)
        if (c < '0' || c > '9') plain = false;
    if (!plain && problems) {
        wxString line;
        psprintf(line, wxGetTranslation("The options '%s' must be one to three digits."), options);
        problems->Add(line);
    }
    // Short texts are padded at the left and long ones lose their front: "21" becomes "021", and
    // "1021" also ends as "021" after being reported as too long.
    wxString text = options.length() > 3 ? options.Right(3) : options;
    while (text.length() < 3) text.Prepend("0");
    for (int i = 0; i < 3; ++i) {
        const wxUniChar c = text[size_t(i)];
        if (c >= '0' && c <= wxUniChar('0' + kDigitMaximum[i])) {
            digits[i] = int(c.GetValue() - '0');
            continue;
        }
        digits[i] = 0;
        // Without a problem list a bad digit still becomes 0, but silently.
        if (problems) {
            wxString line;
            psprintf(line, wxGetTranslation("The %1$s digit '%2$s' is out of range; 0 is used."),
                     wxGetTranslation(kDigitLabels[i]), wxString(c));
            problems->Add(line);
        }
    }
}

// Operands are taken backwards from the keyword, so the options arrive before the delimiter. A
// missing operand or a delimiter of the wrong kind refuses the command before `v` is touched; bad
// option digits only cause a warning.
bool ReadSetPBrkCommand(EditRequest& r, SetPBrkValues& v) {
    PageTokens tokens(r);
    ZORPToken options, delimiter;
    if (!tokens.Previous(options) || !tokens.Previous(delimiter)) {
        r.ShowParamsError("SETPBRK");
        return false;
    }
    const unsigned type = delimiter.GetType();
    if (type != ZORPToken::STRING && type != ZORPToken::HEXASCII && !r.IsKnownVariable(delimiter.GetLexeme())) {
        r.ShowParamsError("SETPBRK");
        return false;
    }
    v.delimiter = delimiter.GetLexeme();
    // The delimiter is the first operand of the command, so the replaced span has to begin at its
    // start.
    r.m_replaceStart = int(delimiter.GetStartPos());
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    wxArrayString problems;
    DecodePBrkOptions(options.GetLexeme(), v.digits, &problems);
    ShowReadProblems(r, problems);
    return true;
}

// Takes the first usable choice: typed hex, typed text with its parentheses in order, the
// delimiter read from the source, and at last "<0C>". Hex is tried first, so a typed "AB" is
// written as "<AB>" and not as a string. `read` is an operand already and therefore skips the
// string conversion.
wxString PBrkDelimiterOperand(EditRequest& r, const wxString& typed, const wxString& read) {
    if (IsHexDelimiter(typed)) return Bracketed(typed);
    if (!typed.empty() && r.CheckParentheses(typed, wxString())) return r.ToStringOperand(typed, wxString(), "<0C>");
    if (read.empty()) return "<0C>";
    if (IsHexDelimiter(read)) return Bracketed(read);
    return r.CheckParentheses(read, wxString()) ? read : wxString("<0C>");
}

// The digits are joined without blanks, so each must be a single digit for DecodePBrkOptions to
// read them back. The initial values give "<0C> 000 SETPBRK".
wxString WriteSetPBrkCommand(const wxString& delimiter, const int digits[3], const wxString& keyword) {
    return wxString::Format("%s %d%d%d %s", delimiter, digits[0], digits[1], digits[2], keyword);
}

wxString CheckPBrkDelimiter(EditRequest& r, const wxString& text, wxString& caption) {
    wxString message;
    const wxString label = wxGetTranslation(kDelimiterLabel);
    // A bracket at either end marks the text as meant to be hex, so "<0G>" is refused here instead
    // of being written as a string.
    if (!text.empty() && (text.StartsWith("<") || text.EndsWith(">")) && !IsHexDelimiter(text)) {
        caption = wxGetTranslation("Invalid Parameter");
        psprintf(message, wxGetTranslation("%s value is not a valid hex number."), label);
    } else if (!r.CheckParentheses(text, wxString())) {
        caption = wxGetTranslation("Parentheses Placement");
        psprintf(message, wxGetTranslation("Unbalanced or incorrectly placed parentheses found in %s field."), label);
    } else if (!text.empty() && !IsOneOperand(r, PBrkDelimiterOperand(r, text, wxString()))) {
        // "(a) (b)" balances but would write two operands.
        caption = wxGetTranslation("Invalid Parameter");
        psprintf(message, wxGetTranslation("The '%1$s' string '%2$s' is invalid."), label, text);
    }
    return message;
}

// Action 300 starts from the command in the source and stops when it can't be read; other actions
// start from the defaults of SetPBrkValues. The controls are kept in the dialog's m_marking, where
// ValidateSetPBrk looks for the delimiter field.
bool ZORPSetPBrkCmd(MyMenu& menu, int action, const wxString& keyword) {
    SetPBrkValues v;
    menu.m_trailingText.clear();
    if (action == 300 && !ReadSetPBrkCommand(menu, v)) return false;
    const wxSize size(6 * menu.m_extraWidth + 460, int(1.5 * menu.m_extraHeight + 248));
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6204, MarkingDialogTitle(action, keyword),
                                   wxDefaultPosition, size));
    MyDialog* d = owner.get();
    d->CentreOnParent(wxBOTH);
    MarkingDialogSlots& s = d->m_marking;
    s.labels[0] = new wxStaticText(d, 6399, wxGetTranslation(kDelimiterLabel));
    s.fields[0] = new MyTextCtrl(d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0x144);
    s.fields[0]->SetValue(v.delimiter);
    wxWindow* anchor = AddMarkingRow(menu, d, d, s.labels[0], s.fields[0], wxString());
    const char* const* texts[3] = {kPositions, kContents, kLooping};
    const int counts[3] = {2, 5, 2};
    const wxString matching = _("Matching-line is the text line containing the delimiter string.");
    const wxString tips[3] = {matching, matching,
                              _("Checks whether there is more than one instance\nof the delimiter string in the record.")};
    for (int i = 0; i < 3; ++i) {
        s.labels[i + 1] = new wxStaticText(d, 6399, wxGetTranslation(kDigitLabels[i]));
        s.choices[i] = MakeMarkingChoice(d, texts[i], counts[i], v.digits[i]);
        // Label slots run one ahead of the choice slots, because label 0 belongs to the delimiter
        // row, which has no choice.
        anchor = AddMarkingRow(menu, d, anchor, s.labels[i + 1], s.choices[i], tips[i]);
    }
    d->SetAutoLayout(true);
    d->Layout();
    if (d->ShowModal() != 5100) return false;
    // Each list is ordered by digit value, so the selected index is the digit to write.
    const int digits[3] = {s.choices[0]->GetSelection(), s.choices[1]->GetSelection(), s.choices[2]->GetSelection()};
    // Only an edit has a source delimiter to fall back on; an insert passes an empty text.
    const wxString delimiter = PBrkDelimiterOperand(menu, s.fields[0]->GetValue(), action == 300 ? v.delimiter : "");
    SetMarkingResult(menu, WriteSetPBrkCommand(delimiter, digits, keyword), keyword);
    return true;
}

// Checks the delimiter field and passes when there is no field or no menu. A refusal shows the
// message and then puts the focus back on the field.
bool MyDialog::ValidateSetPBrk() {
    MyTextCtrl* field = m_marking.fields[0];
    if (!field || !m_menu) return true;
    wxString caption;
    const wxString message = CheckPBrkDelimiter(*m_menu, field->GetValue(), caption);
    if (message.empty()) return true;
    m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
    field->SetFocus();
    return false;
}
