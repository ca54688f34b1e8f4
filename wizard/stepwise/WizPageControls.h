// The small controls of the wizard pages: a message text sized relative to
// its page, and a radio button and a check box with a bold label and a
// smaller explanation text below it. Placed with layout constraints.
#pragma once

#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace zorpwiz {

class WizMsgTextBox : public wxStaticText {
public:
    // wxNullFont picks the page text font (9 points, 8 with large characters).
    WizMsgTextBox(wxWindow* parent, int id, const wxString& label, const wxFont& font, int widthPercent,
                  int heightPercent, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
};

class WizRadioButton : public wxRadioButton {
public:
    WizRadioButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                   const wxString& explanation, long style = 0);
    ~WizRadioButton() override;
    wxStaticText* GetExplanationText() const { return m_explanationText; }

private:
    wxStaticText* m_explanationText = nullptr;
};

class WizCheckBox : public wxCheckBox {
public:
    WizCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                const wxString& explanation);
    ~WizCheckBox() override;
    wxStaticText* GetExplanationText() const { return m_explanationText; }

private:
    wxStaticText* m_explanationText = nullptr;
};

// The small plain font of page texts: 9 points, or 8 when characters are
// 8 pixels wide or more (the larger of width and the system width).
wxFont WizardSmallTextFont(int charWidth);

}  // namespace zorpwiz
