// A text validator that keeps a text field within a number of characters.
// Typing a key that would make the text longer is refused with a beep and a
// message; validating a text that is too long truncates it to the limit and
// tells the user. Characters are counted as the user sees them (a double-byte
// character counts once).
#pragma once

#include <wx/valtext.h>

class TextMaxLenValidator : public wxTextValidator {
public:
    explicit TextMaxLenValidator(wxString* value = nullptr, long maxLength = 512, long style = 0);
    TextMaxLenValidator(const TextMaxLenValidator& other);
    ~TextMaxLenValidator() override;

    bool Copy(const TextMaxLenValidator& other);
    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    void OnChar(wxKeyEvent& event);

    long GetMaxLength() const { return m_maxLength; }
    // The string the validator works on (the caller's, or its own in a copy
    // made without one); null when none is bound.
    wxString* GetBoundString() const { return m_value; }

private:
    void RingErrorBell();
    // mode 1 while typing, 2 when validating.
    bool MaxLengthCheck(int mode);

    int m_pendingKey;
    long m_maxLength;
    wxString m_ownString;
    wxString* m_value;

    wxDECLARE_EVENT_TABLE();
};
