/*
 * Builds titles, label-and-control rows and choice boxes for the command dialogs, tests operand
 * text and passes messages and results on to the EditRequest. The functions keep no state of their
 * own; what they change lies in the request, the dialog or the strings handed in. Rows chain
 * through a return value: AddMarkingRow gives back the control it placed, which the caller passes
 * as the anchor of the next row.
 */
#include "MarkingDialogCommon.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "EditRequest.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "OperandChecks.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

wxString MarkingDialogTitle(int action, const wxString& keyword) {
    wxString title;
    psprintf(title, action == 301 ? wxGetTranslation("Insert %s Command") : wxGetTranslation("Edit %s Command"),
             keyword);
    return title;
}

bool IsHexDelimiter(const wxString& text) {
    if (text.length() >= 2 && text[0] == '<' && text.Last() == '>') {
        wxString inner = text.Mid(1, text.length() - 2);
        wxString digits;
        // Blanks are dropped before the digits are tested, so "<0D 0A>" is judged as "0D0A", and
        // "< >" passes by the empty test.
        for (wxUniChar c : inner)
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits << c;
        return digits.empty() || IsHexString(digits);
    }
    return IsHexString(text);
}

bool IsOneOperand(EditRequest& request, const wxString& operand) {
    wxString s = operand;
    s.Trim(true).Trim(false);
    if (s.empty()) return false;
    // Hex text that starts with "<" is accepted without being lexed; bare digits go on to the
    // tokenizer.
    if (IsHexDelimiter(s) && s.StartsWith("<")) return true;
    ZORPTokenIterator it;
    it.SetString(s, OperandMask, nullptr);
    const int count = it.GetCount(OperandMask);
    if (count == 1) {
        const unsigned type = it[0].GetType();
        return type != ZORPToken::OPEN_STRING && type != ZORPToken::BROKEN_STRING;
    }
    if (count < 2) return false;
    it.SeekToEnd();
    // Several tokens can be one operand only when a keyword ends them: "(a) (b)" has two tokens
    // and ends in a string, so it is refused here.
    if (ZORPToken(it.LookAheadPreviousToken(OperandMask)).GetType() != ZORPToken::KEYWORD) return false;
    wxString expression;
    const bool ok = request.CollectOperandExpression(it, expression);
    return ok && !expression.Trim(false).empty() && !it.HasMoreTokensBackward(OperandMask);
}

void ShowReadProblems(EditRequest& request, const wxArrayString& problems) {
    if (problems.empty()) return;
    wxString text;
    for (const wxString& line : problems) text << (text.empty() ? "" : "\n") << line;
    request.ShowMessage(text, wxGetTranslation("Error in Parameters"), wxOK | wxICON_WARNING);
}

void SetMarkingResult(EditRequest& request, const wxString& command, const wxString& keyword) {
    SetPageCommandResult(request, command, keyword);
}

wxWindow* AddMarkingRow(MyMenu& menu, MyDialog* dialog, wxWindow* anchor, wxWindow* label, wxWindow* control,
                        const wxString& tooltip, int tallHeight) {
    if (!tooltip.empty()) label->SetToolTip(tooltip);
    menu.PlaceControlBelow(dialog, anchor, anchor == dialog ? wxTop : wxBottom, label, control, 60,
                           anchor == dialog ? 20 : 14, 0, 40, tallHeight);
    return control;
}

wxChoice* MakeMarkingChoice(MyDialog* dialog, const char* const* texts, int count, int selection) {
    wxArrayString items;
    for (int i = 0; i < count; ++i) items.Add(wxGetTranslation(texts[i]));
    auto* choice = new wxChoice(dialog, 6399, wxDefaultPosition, wxDefaultSize, items);
    // An index outside the list selects the first entry, not the nearest one: 7 with five texts
    // gives 0.
    choice->SetSelection(selection < 0 || selection >= count ? 0 : selection);
    return choice;
}
