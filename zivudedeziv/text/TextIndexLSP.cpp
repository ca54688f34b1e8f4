// The line-spacing index dialog (INDEXLSP).
#include "TextIndexLSP.h"

#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "ColorIndexDialog.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "TextBuilders.h"
#include "ZORPTokenIterator.h"

namespace {

// Token kinds that never name an index: numbers, brackets, braces, strings
// and bare keywords (those belong to the command before).
const unsigned kNoNameKinds = ZORPToken::INTEGER | ZORPToken::FLOAT | ZORPToken::EFLOAT | ZORPToken::RADIX |
                              ZORPToken::LEFT_BRACKET | ZORPToken::RIGHT_BRACKET | ZORPToken::LEFT_BRACE |
                              ZORPToken::RIGHT_BRACE | ZORPToken::STRING | ZORPToken::OPEN_STRING |
                              ZORPToken::HEXASCII | ZORPToken::KEYWORD;

}  // namespace

// Takes the spacing first and the index name second, since the operands are read from right to
// left. A bad spacing is reported and leaves the default in place, but a missing or impossible
// name ends the read with false, before the replace start is touched.
bool ReadIndexLSPCommand(EditRequest& request, const wxString& keyword, IndexLSPValues& v) {
    ZORPTokenIterator it;
    it.SetString(request.m_text, OperandMask, nullptr);
    const long at = it.SeekToPosition(unsigned(std::max(0, request.m_keywordPos)));
    v.keywordEnd = at >= 0 ? int(it[unsigned(at)].GetEndPos()) + 1 : request.m_keywordPos;
    wxString messages;
    // The raw token is kept for the message, since `spacing` may hold nothing useful when
    // GetPreviousOperand fails.
    const wxString token = it.HasMoreTokensBackward(OperandMask)
                               ? it.LookAheadPreviousToken(OperandMask).GetLexeme()
                               : wxString();
    wxString spacing;
    wxString spacingMessage;
    if (request.GetPreviousOperand(it, false, spacing))
        v.spacing = spacing;
    else
        spacingMessage = wxString::Format(_("The 'Spacing Value' value '%s' is invalid."), token);
    int start = 0;
    if (!ReadIndexNameBack(request, it, keyword, _("Index Name"), v.index, messages, start)) return false;
    // Added after the name's message, so the box lists the problems in the order of the operands
    // in the source.
    if (!spacingMessage.empty()) messages << spacingMessage << "\n";
    if (!messages.empty())
        request.ShowMessage(messages.Trim(true), _("Error in Parameters"), wxOK | wxICON_EXCLAMATION);
    request.m_replaceStart = start;
    request.CollectRestOfLine();
    return true;
}

// Token kinds are bit flags, so one mask tests them all. ReadFontCommand uses this too, for the
// index name of INDEXFONT.
bool IsNoIndexNameToken(const ZORPToken& token) { return (token.GetType() & kNoNameKinds) != 0; }

// Reads the index name in front of an operand already consumed, for INDEXLSP and INDEXALIGN. False
// means that a box has been shown and the caller must stop. Bad characters are no refusal: they
// are removed and a line is appended to `messages`, which the caller shows together with its own.
// `start` is set on success only.
bool ReadIndexNameBack(EditRequest& request, ZORPTokenIterator& it, const wxString& keyword, const wxString& label,
                       wxString& index, wxString& messages, int& start) {
    if (!it.HasMoreTokensBackward(OperandMask)) {
        request.ShowNotEnoughParamsError(keyword);
        return false;
    }
    const ZORPToken name = it.GetPreviousToken(OperandMask);
    if (IsNoIndexNameToken(name)) {
        request.ShowParamsError(keyword);
        return false;
    }
    wxString text = name.GetLexeme();
    if (text.StartsWith("/")) text.Remove(0, 1);
    wxString stripped = text;
    const bool removed = StripNonAlphanumeric(stripped);
    // '/Li-ne' yields the index 'Line' and a message quoting 'Li-ne'. If nothing is left, as with
    // '/--', the caller's value stays.
    if (!stripped.empty()) index = stripped;
    if (removed) messages << wxString::Format(_("The '%s' value '%s' is invalid."), label, text) << "\n";
    // The position of the whole token, slash included, so the replacement does not leave the old
    // slash in the text.
    start = int(name.GetStartPos());
    return true;
}

// Index 'L1' with spacing 12 gives '/L1 12 INDEXLSP'. The reader strips the slash, so it is put
// back here unless the user typed one.
wxString IndexLSPCommand(const wxString& index, const wxString& spacing, const wxString& keyword) {
    return (index.StartsWith("/") ? index : "/" + index) + " " + spacing + " " + keyword;
}

// Checks the name, then an empty spacing, then its range, and stops at the first failure so that
// one box appears at a time. Control slots 0 to 2 must hold the name field, the spacing field and
// the spacing label.
bool MyDialog::ValidateIndexLSP() {
    auto* index = dynamic_cast<MyTextCtrl*>(m_text.controls[0]);
    auto* spacing = dynamic_cast<MyTextCtrl*>(m_text.controls[1]);
    // The slots are shared by several dialogs; if they do not hold these two text fields, there is
    // nothing to check here.
    if (!m_menu || !index || !spacing) return true;
    wxString title;
    wxString message = CheckIndexName(index->GetValue(), &title);
    if (!message.empty()) {
        index->SetFocus();
        m_menu->ShowMessage(message, title, wxOK | wxICON_ERROR);
        return false;
    }
    if (spacing->GetValue().empty()) {
        spacing->SetFocus();
        m_menu->ShowMessage(_("A Spacing Value value must be specified."), _("Missing Parameter Data"),
                            wxOK | wxICON_ERROR);
        return false;
    }
    // The limits are those of a signed 32-bit integer, so negative spacings lie within the range.
    // An empty message means the value passed.
    message = m_menu->CheckParameterValue(spacing, m_text.controls[2], false, -2147483648.0, 2147483647.0);
    if (message.empty()) return true;
    m_menu->ShowMessage(message, _("Invalid Parameter Data"), wxOK | wxICON_ERROR);
    return false;
}

// Returns false without storing a command when the read is refused or the dialog is closed by
// something other than the accepting code 5100.
bool ZORPIndexLSPCmd(MyMenu& menu, int action, const wxString& keyword) {
    IndexLSPValues v;
    // Serves an insert, where no old command is measured; the reader overwrites it when editing.
    v.keywordEnd = menu.m_keywordPos;
    if (action != 301 && !ReadIndexLSPCommand(menu, keyword, v)) return false;
    const int a = menu.m_extraWidth;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6180, title, wxDefaultPosition,
                                   wxSize(5 * (a + 100), int(1.5 * menu.m_extraHeight + 200))));
    MyDialog& dialog = *owner;
    dialog.Centre(wxBOTH);
    auto* indexLabel = new wxStaticText(&dialog, 6399, _("Index Name"));
    auto* index = new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0x100 | 0x40 | 0x4);
    index->SetValue(v.index);
    auto* spacingLabel = new wxStaticText(&dialog, 6399, _("Spacing Value"));
    auto* spacing =
        new MyTextCtrl(&dialog, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0x100 | 0x10 | 0x20 | 0x1 | 0x2);
    spacing->SetValue(v.spacing);
    menu.PlaceControlBelow(&dialog, &dialog, wxTop, indexLabel, index, 50, 10, 0, 0, 80);
    menu.PlaceControlBelow(&dialog, index, wxBottom, spacingLabel, spacing, 50, 20, 0, 0, 80);
    // ValidateIndexLSP finds the controls by these positions, so they must be filled before
    // ShowModal and keep their order.
    dialog.m_text.controls[0] = index;
    dialog.m_text.controls[1] = spacing;
    dialog.m_text.controls[2] = spacingLabel;
    dialog.SetAutoLayout(true);
    dialog.Layout();
    if (dialog.ShowModal() != 5100) return false;
    const wxString command = IndexLSPCommand(index->GetValue(), spacing->GetValue(), keyword);
    // Positive when the command gets shorter. With the old '/L1 12 INDEXLSP' from 25 to 40 and a
    // new spacing of 8, this is 40 - 25 - 14 = 1.
    menu.m_lengthDelta = v.keywordEnd - (menu.m_replaceStart < 0 ? 0 : menu.m_replaceStart) - int(command.length());
    // The rest of the line goes behind the command but is left out of the length difference, since
    // it is the same before and after.
    menu.m_commandText = command + menu.m_trailingText;
    return true;
}
