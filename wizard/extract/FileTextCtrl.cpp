/*
 * Keeps a file name field valid by checking its text after each change and, on a refusal, showing
 * an error and restoring the last text that passed.
 */
#include "FileTextCtrl.h"

#include "WizFiles.h"
#include "WizGlobals.h"
#include "WizWidgets.h"

#include <wx/intl.h>

#include <algorithm>

namespace zorpwiz {

FileTextCtrl::FileTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style) {
    const int extra = GetWizardGlobals().multiByteCodePage ? 100 : 0;
    const int minWidth = (HasLargeCharacters() ? 250 : 220) + extra;
    const int minHeight = GetCharHeight() > 16 ? 26 : 24;
    const wxSize now = GetSize();
    const wxSize wanted(std::max(now.x, minWidth), std::max(now.y, minHeight));
    SetSize(wanted);
    SetMinSize(wanted);
    int position = 0;
    // A refused starting value stays in the field, but the text to fall back to is then empty.
    // Binding comes last, so filling the field here runs no check.
    if (CheckFileNameChars(value, position)) m_lastAccepted = value;
    Bind(wxEVT_TEXT, &FileTextCtrl::OnTextUpdated, this);
}

void FileTextCtrl::OnTextUpdated(wxCommandEvent& event) {
    event.Skip();
    const wxString text = GetValue();
    int position = 0;
    if (CheckFileNameChars(text, position)) {
        m_lastAccepted = text;
        return;
    }
    const wxString bad = position >= 0 && size_t(position) < text.length() ? wxString(text[size_t(position)]) : "";
    if (bad == " ")
        ShowWizardError(_("Filename contains a blank space"), _("Invalid New Data File"));
    else
        ShowWizardError(wxString::Format(_("Filename '%1$s' contains invalid character %2$s"), text, bad),
                        _("Invalid New Data File"));
    // Without an event of its own: the text put back was accepted before.
    ChangeValue(m_lastAccepted);
    // Typing a space into "abc" after the b gives position 2, and the caret returns there. The
    // limit matters when the restored text is shorter than that.
    SetInsertionPoint(std::min<long>(position, long(m_lastAccepted.length())));
}

}  // namespace zorpwiz
