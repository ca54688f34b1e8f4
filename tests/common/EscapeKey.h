// Escape typed in a dialog, as its window sees the key first, and which
// button it pressed.
#pragma once

#include <wx/dialog.h>
#include <wx/event.h>

namespace zorptest {

// Escape (with modifiers, if given) reaching the window's key hook.
inline void SendEscape(wxWindow& window, int modifiers = wxMOD_NONE) {
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    escape.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    escape.SetEventObject(&window);
    window.ProcessWindowEvent(escape);
}

// Whether Escape in the dialog clicks the button of buttonId. The click is
// caught before the dialog's own handlers, which would end or hide a dialog
// that is not shown modally.
inline bool EscapeClicks(wxDialog& dialog, int buttonId, int modifiers = wxMOD_NONE) {
    bool clicked = false;
    auto caught = [&clicked](wxCommandEvent&) { clicked = true; };
    dialog.Bind(wxEVT_BUTTON, caught, buttonId);
    SendEscape(dialog, modifiers);
    dialog.Unbind(wxEVT_BUTTON, caught, buttonId);
    return clicked;
}

}  // namespace zorptest
