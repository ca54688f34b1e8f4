/*
 * Holds a text control to a maximum length, both while typing and when the dialog validates.
 * OnChar and Validate lead to MaxLengthCheck, with mode 1 for a key the control has not yet taken
 * and mode 2 for the text as it stands. A check that passes copies the control's text to the
 * string behind m_value; one that fails rings, shows a message, cuts the text if it is too long
 * and returns false. A maximum below 1 turns the limit off, and the check then returns before
 * copying.
 */
#include "TextMaxLenValidator.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(TextMaxLenValidator, wxTextValidator)
    EVT_CHAR(TextMaxLenValidator::OnChar)
wxEND_EVENT_TABLE()

TextMaxLenValidator::TextMaxLenValidator(wxString* value, long maxLength, long style)
    : wxTextValidator(style, nullptr), m_pendingKey(0), m_maxLength(maxLength), m_value(value) {}

TextMaxLenValidator::TextMaxLenValidator(const TextMaxLenValidator& other)
    : wxTextValidator(other.GetStyle(), nullptr), m_pendingKey(0), m_maxLength(0), m_value(nullptr) {
    Copy(other);
}

TextMaxLenValidator::~TextMaxLenValidator() = default;

bool TextMaxLenValidator::Copy(const TextMaxLenValidator& other) {
    wxTextValidator::Copy(other);
    m_pendingKey = other.m_pendingKey;
    m_maxLength = other.m_maxLength;
    // A copy without the caller's string works on a string of its own.
    m_value = other.m_value ? other.m_value : &m_ownString;
    return true;
}

// A window keeps a clone of the validator it is given. The clone points at the same caller's
// string, which must therefore outlive the window's use of it.
wxObject* TextMaxLenValidator::Clone() const {
    return new TextMaxLenValidator(*this);
}

bool TextMaxLenValidator::Validate(wxWindow*) {
    wxTextCtrl* ctrl = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!ctrl || !m_value) return false;
    // With no limit or a disabled control this succeeds without touching the string.
    if (m_maxLength < 1 || !ctrl->IsEnabled()) return true;
    return MaxLengthCheck(2);
}

bool TextMaxLenValidator::TransferToWindow() {
    wxTextCtrl* ctrl = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!ctrl || !m_value) return false;
    // ChangeValue, unlike SetValue, sends no text event, so filling the control does not look like
    // an edit by the user.
    ctrl->ChangeValue(*m_value);
    return true;
}

bool TextMaxLenValidator::TransferFromWindow() {
    wxTextCtrl* ctrl = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!ctrl || !m_value) return false;
    // No separate copy is needed: the check that Validate runs stores the text when it passes.
    return Validate(ctrl);
}

void TextMaxLenValidator::RingErrorBell() {
    wxBell();
}

void TextMaxLenValidator::OnChar(wxKeyEvent& event) {
    if (!GetWindow()) {
        event.Skip();
        return;
    }
    int key = event.GetKeyCode();
    wxChar typed = event.GetUnicodeKey();
    if (key == WXK_NONE && typed != WXK_NONE) key = static_cast<int>(typed);  // a character beyond Latin-1
    m_pendingKey = key;
    // Special keys such as the arrows have codes from 300 up and go through unchecked. Characters
    // from 300 up are told apart from them by their Unicode value.
    bool checked = key == WXK_RETURN || key == WXK_TAB || key == WXK_DELETE || key == WXK_BACK ||
                   (key >= 32 && key < 300) || (typed != WXK_NONE && typed >= 300);
    if (!checked) {
        event.Skip();
        return;
    }
    if (!MaxLengthCheck(1)) return;  // swallowed
    wxTextCtrl* ctrl = wxDynamicCast(GetWindow(), wxTextCtrl);
    // The key event comes before the control changes, so the check has just stored the text
    // without this character. It is added at the caret here: "ac" with the caret at 1 and "b"
    // typed becomes "abc".
    if (key != WXK_BACK && key != WXK_DELETE && ctrl && m_value) {
        long caret = ctrl->GetInsertionPoint();
        size_t at = caret < 0 ? 0 : std::min(static_cast<size_t>(caret), m_value->length());
        wxUniChar c = typed != WXK_NONE ? wxUniChar(typed) : wxUniChar(key);
        m_value->insert(at, 1, c);
    }
    m_pendingKey = 0;
    event.Skip();
}

bool TextMaxLenValidator::MaxLengthCheck(int mode) {
    wxTextCtrl* ctrl = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!ctrl || !m_value) return false;
    if (m_maxLength < 1) return true;

    // wxString holds whole characters here, so its length is the count the
    // user sees (a double-byte character of the system code page counts once).
    wxString text = ctrl->GetValue();
    long oldCount = static_cast<long>(m_value->length());
    long newCount = static_cast<long>(text.length());
    long caret = ctrl->GetInsertionPoint();
    if (caret < 0) caret = 0;

    long n = 0;
    bool pass;
    if (mode == 1) {
        // The smaller of the stored and the shown length counts, so a key is refused only when
        // both have reached the limit. With a maximum of 5, lengths 5 and 4 let a letter pass; 5
        // and 5 let only Backspace or Delete pass.
        n = std::min(oldCount, newCount);
        bool erasing = m_pendingKey == WXK_BACK || m_pendingKey == WXK_DELETE;
        pass = n < m_maxLength || (n == m_maxLength && erasing);
    } else {
        n = newCount;
        pass = n <= m_maxLength;
    }
    if (pass) {
        *m_value = text;
        return true;
    }

    RingErrorBell();
    wxString message = wxString::Format(_("Text input exceeds maximum length of %d characters.\n"),
                                        static_cast<int>(m_maxLength));
    // A key refused at exactly the limit cuts nothing: with a maximum of 5, "abcde" and the caret
    // at 5, the text and caret stay. A text of 7 characters, "abcdefg", is cut to "abcde" with the
    // caret at 5.
    bool truncate = n > m_maxLength || caret > m_maxLength || (newCount > m_maxLength && caret < m_maxLength);
    wxString truncated;
    long newCaret = caret;
    if (truncate) {
        if (mode == 2 || newCount > m_maxLength) message += _("Text will be truncated at this maximum limit.");
        truncated = text.Left(m_maxLength);
        *m_value = truncated;
        newCaret = m_maxLength;
    }
    wxString name = ctrl->GetName();
    // The toolkit's default control name would tell the user nothing, so only a name set for the
    // control appears in the caption.
    wxString caption = (!name.empty() && name != wxTextCtrlNameStr)
                           ? wxString::Format(_("Maximum Limit for Text Input (%s)"), name)
                           : wxString(_("Maximum Limit for Text Input"));
    wxMessageBox(message, caption, wxOK | wxICON_EXCLAMATION | wxCENTRE, ctrl);
    if (truncate) ctrl->ChangeValue(truncated);
    // The caret is placed after the text is replaced, because ChangeValue moves it to the start.
    ctrl->SetInsertionPoint(newCaret);
    ctrl->SetFocus();
    return false;
}
