/*
 * Finds text that a field's code page cannot hold and points the user to it. CheckFieldsCodePage
 * walks the window tree and has FindUnheldCharacter test the editable MyTextCtrl fields. Both read
 * the shown Unicode through wxTextCtrl::GetValue, since MyTextCtrl::GetValue returns bytes already
 * converted, in which a lost character looks like a typed question mark.
 */
#include "MyTextCtrlCodePage.h"

#include <wx/intl.h>

#include <vector>

#include "CommandText.h"
#include "FieldText.h"
#include "MyTextCtrl.h"

long FindUnheldCharacter(const MyTextCtrl& field) {
    const wxString text = field.wxTextCtrl::GetValue();
    const long codePage = field.FieldCodePage();
    // No multi-byte code page uses "?" as a trail byte: equal counts mean no loss.
    if (FieldTextToBytes(text, codePage).Freq('?') == text.Freq('?')) return -1;
    // Converting one character at a time shows which one turns into "?"; a typed "?" converts to
    // itself, so it is skipped.
    for (size_t i = 0; i < text.length(); ++i)
        if (text[i] != '?' && FieldTextToBytes(wxString(text[i]), codePage) == "?") return long(i);
    return -1;
}

bool CheckFieldsCodePage(wxWindow* dialog) {
    std::vector<wxWindow*> pending{dialog};
    while (!pending.empty()) {
        wxWindow* window = pending.back();
        pending.pop_back();
        // A read-only field is not tested, but its children are still walked.
        if (auto* field = dynamic_cast<MyTextCtrl*>(window); field && field->IsEditable()) {
            const long at = FindUnheldCharacter(*field);
            if (at >= 0) {
                const wxString shown = field->wxTextCtrl::GetValue();
                wxString message;
                message.Printf(wxGetTranslation("The character '%s' cannot be written in code page %ld.\n"
                                                "Please replace it."),
                               wxString(shown[size_t(at)]), field->FieldCodePage());
                ZivudEdezivMessageBox(message, wxGetTranslation("Unable to OK"), wxOK | wxICON_EXCLAMATION);
                field->SetFocus();
                field->SetSelection(at, at + 1);
                return false;
            }
        }
        const wxWindowList& children = window->GetChildren();
        // Reversed, so that fields are checked in their creation order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!(*it)->IsTopLevel()) pending.push_back(*it);
    }
    return true;
}
