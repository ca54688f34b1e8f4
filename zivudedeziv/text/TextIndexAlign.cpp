// The alignment index dialog (INDEXALIGN).
#include "TextIndexAlign.h"

#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "TextBuilders.h"
#include "TextIndexLSP.h"
#include "ZORPTokenIterator.h"

// Reads an alignment index command back from its keyword, offers its name and alignment in a
// dialog and writes the new command. ZORPIndexAlignCmd runs the steps; ReadIndexAlignCommand fills
// the values when editing and leaves the name to ReadIndexNameBack, which the INDEXLSP reader also
// uses. The alignment travels as text, because it may be a variable: IndexAlignChoice maps it to a
// radio button and the command function maps the button back. ValidateIndexAlign finds the name
// field in the dialog's first control slot.
bool ReadIndexAlignCommand(EditRequest& request, const wxString& keyword, IndexAlignValues& v) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, OperandMask, nullptr);
    const long at = it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    v.keywordEnd = at >= 0 ? int(it[unsigned(at)].GetEndPos()) + 1 : request.m_keywordPos;
    // Looked up before GetPreviousOperand works on the iterator, so that the messages can quote
    // the token as written.
    const wxString token =
        it.HasMoreTokensBackward(OperandMask) ? it.LookAheadPreviousToken(OperandMask).GetLexeme() : wxString();
    wxString alignment, alignmentMessage;
    if (request.GetPreviousOperand(it, true, alignment)) {
        bool outside = false;
        const bool number = IsNumericValue(&outside, alignment, true, 0, 6);
        double d;
        // Two cases count as out of range: a number outside 0-6, and a text refused as a number
        // here that still parses as a decimal. In both, v.alignment keeps its default '0'. Other
        // text is kept as a variable.
        if ((number && outside) || (!number && ParseDecimalNumber(alignment, &d)))
            alignmentMessage = wxString::Format(_("The 'Text Alignment' value '%s' is out of range."), token);
        else
            v.alignment = alignment;
    } else {
        alignmentMessage = wxString::Format(_("The 'Text Alignment' value '%s' is invalid."), token);
    }
    wxString messages;
    int start = 0;
    // Appends its own complaint to `messages`. The alignment message is held apart until then, so
    // the name is reported first, in the order of the source text.
    if (!ReadIndexNameBack(request, it, keyword, _("Alignment Index Name"), v.index, messages, start)) return false;
    if (!alignmentMessage.empty()) messages << alignmentMessage << "\n";
    if (!messages.empty())
        request.ShowMessage(messages.Trim(true), _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
    request.m_replaceStart = start;
    request.CollectRestOfLine();
    return true;
}

// '3' gives 3, a variable gives 7, and a whole number outside the range, such as 9, falls back to
// 0.
int IndexAlignChoice(const wxString& alignment) {
    long n = 0;
    if (!ParseWholeNumber(alignment, &n)) return 7;
    return n >= 0 && n <= 6 ? int(n) : 0;
}

// Index 'A' or '/A' with alignment 3 gives '/A 3 INDEXALIGN'; a slash already typed is not
// doubled.
wxString IndexAlignCommand(const wxString& index, const wxString& alignment, const wxString& keyword) {
    return (index.StartsWith("/") ? index : "/" + index) + " " + alignment + " " + keyword;
}

bool MyDialog::ValidateIndexAlign() {
    auto* index = dynamic_cast<MyTextCtrl*>(m_text.controls[0]);
    if (!m_menu || !index) return true;
    wxString name = index->GetValue();
    if (name.StartsWith("/")) name.Remove(0, 1);
    wxString message, title;
    // A lone "/" names nothing either.
    if (name.empty()) {
        message = _("An Alignment Index Name must be specified.");
        // StripNonAlphanumeric works on the local copy and its result tells whether it removed
        // anything. '/A-1' is therefore rejected while the field keeps what the user typed.
        title = _("Missing Parameter Data");
    } else if (StripNonAlphanumeric(name)) {
        message = _("The Alignment Index Name must be alphanumeric.");
        title = _("Invalid Parameter Data");
    } else {
        return true;
    }
    index->SetFocus();
    m_menu->ShowMessage(message, title, wxOK | wxICON_ERROR);
    return false;
}

bool ZORPIndexAlignCmd(MyMenu& menu, int action, const wxString& keyword) {
    IndexAlignValues v;
    v.keywordEnd = menu.m_keywordPos;
    if (action != 301 && !ReadIndexAlignCommand(menu, keyword, v)) return false;
    const int a = menu.m_extraWidth;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    const wxSize size(5 * (a + 50), int(1.5 * menu.m_extraHeight + 320));
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6053, title, wxDefaultPosition, size));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);
    auto* label = new wxStaticText(&dialog, 6399, _("Alignment Index Name"), wxPoint(10, 20));
    const int top = 20 + label->GetSize().y + 5;
    auto* index = new MyTextCtrl(&dialog, 6399, wxString(), wxPoint(10, top), wxSize(size.x - 30, -1), 0,
                                 0x100 | 0x40 | 0x4);
    index->SetValue(v.index);
    wxArrayString choices;
    // The order is part of the command: the position in this list is the number written as the
    // operand.
    for (const char* c : {"Left or Top", "Right or Bottom", "Center", "Justified", "Right-align Last Line",
                          "Center Last Line", "Justify All Lines"})
        choices.Add(wxGetTranslation(c));
    const int choice = IndexAlignChoice(v.alignment);
    // An alignment variable read back stays a choice of its own.
    if (choice == 7) choices.Add(v.alignment);
    auto* box = new wxRadioBox(&dialog, 6399, _("Text Alignment"),
                               wxPoint(10, top + index->GetSize().y + 10), wxSize(size.x - 30, -1), choices, 1,
                               wxRA_SPECIFY_COLS);
    // Position 7 exists only because the variable was appended above; the two steps must stay
    // together.
    box->SetSelection(choice);
    dialog.m_text.controls[0] = index;
    dialog.m_text.controls[1] = box;
    if (dialog.ShowModal() != 5100) return false;
    const int selected = box->GetSelection();
    // The eighth button stands for the variable, so its text is written back instead of the number
    // 7.
    const wxString alignment = selected == 7 ? v.alignment : wxString::Format("%d", selected);
    const wxString command = IndexAlignCommand(index->GetValue(), alignment, keyword);
    // Measured from the replace start to the end of the old keyword, minus the new command. '/A 0
    // INDEXALIGN' changed to '/AB 0 INDEXALIGN' gives 15 - 16 = -1.
    menu.m_lengthDelta = v.keywordEnd - (menu.m_replaceStart < 0 ? 0 : menu.m_replaceStart) - int(command.length());
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
