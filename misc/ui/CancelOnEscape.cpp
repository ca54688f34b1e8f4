#include "CancelOnEscape.h"

#include <wx/dialog.h>

void PressCancelOnEscape(wxDialog& dialog, int cancelId) {
    wxDialog* owner = &dialog;
    // The dialog's own handlers see the click, as from the button: a Cancel
    // that closes the dialog through its close event still ends it.
    dialog.Bind(wxEVT_CHAR_HOOK, [owner, cancelId](wxKeyEvent& event) {
        wxWindow* button =
            event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() ? owner->FindWindow(cancelId) : nullptr;
        if (!button || !button->IsEnabled()) {
            event.Skip();
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, cancelId);
        click.SetEventObject(button);
        owner->GetEventHandler()->ProcessEvent(click);
    });
}
