#include "WizPageControls.h"

#include "WizGlobals.h"

#include <algorithm>

#include <wx/layout.h>
#include <wx/settings.h>

namespace zorpwiz {

namespace {

wxFont WizardNormalFaceFont(int points, wxFontWeight weight) {
    const wxFont normal = *wxNORMAL_FONT;
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, weight, false, normal.GetFaceName(),
                  normal.GetEncoding());
}

// Bold label sized to its text, and the explanation text below it that the
// control owns: the shared part of the radio button and the check box.
wxStaticText* SetUpLabelledControl(wxWindow* control, wxWindow* parent, const wxString& label,
                                   const wxString& explanation) {
    control->SetAutoLayout(true);
    const int cw = control->GetCharWidth();
    const int ch = control->GetCharHeight();
    control->SetFont(WizardNormalFaceFont(10, wxFONTWEIGHT_BOLD));
    int width = 0, height = 0;
    control->GetTextExtent(label, &width, &height);
    control->SetSize(int(width + 5 * cw), int(height + 0.4 * ch));

    const WizardGlobals& g = GetWizardGlobals();
    auto* text = new wxStaticText(parent, NextWizardControlId(), explanation.empty() ? wxString() : explanation + "\n");
    if (!explanation.empty()) text->SetFont(WizardSmallTextFont(cw));
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(control, wxLeft, 20);
    c->top.Below(control);
    if (!parent || explanation.empty()) {
        c->width.AsIs();
        c->height.AsIs();
    } else {
        const bool large = std::max(ch, g.systemCharHeight) > 16 || g.largeFontHeight;
        c->width.PercentOf(parent, wxWidth, large ? 87 : 86);
        // As tall as its lines: a share of the page's height would grow
        // with the page and cut the lines of a taller font.
        c->height.Absolute(text->GetBestSize().y);
    }
    text->SetConstraints(c);
    // Without an explanation the text takes no place beside the others.
    if (explanation.empty()) text->Hide();
    return text;
}

}  // namespace

wxFont WizardSmallTextFont(int charWidth) {
    const int larger = std::max(charWidth, GetWizardGlobals().systemCharWidth);
    return WizardNormalFaceFont(larger < 8 ? 9 : 8, wxFONTWEIGHT_NORMAL);
}

WizMsgTextBox::WizMsgTextBox(wxWindow* parent, int id, const wxString& label, const wxFont& font, int widthPercent,
                             int heightPercent, const wxPoint& pos, const wxSize& size)
    : wxStaticText(parent, id, label, pos, size, 0) {
    if (label.empty()) return;
    const WizardGlobals& g = GetWizardGlobals();
    SetFont(font == wxNullFont ? WizardSmallTextFont(g.wizardCharWidth) : font);
    if (parent) {
        auto* c = new wxLayoutConstraints;
        c->width.PercentOf(parent, wxWidth, widthPercent);
        c->height.PercentOf(parent, wxHeight, heightPercent);
        // The page places it; these stay until it does.
        c->left.Absolute(0);
        c->top.Absolute(0);
        SetConstraints(c);
    } else {
        int width = 0;
        GetTextExtent(label, &width, nullptr);
        SetSize(int(width + 3 * GetCharWidth()), GetSize().y);
    }
}

WizRadioButton::WizRadioButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, const wxString& explanation, long style)
    : wxRadioButton(parent, id, label, pos, size, style) {
    m_explanationText = SetUpLabelledControl(this, parent, label, explanation);
}

WizRadioButton::~WizRadioButton() { delete m_explanationText; }

WizCheckBox::WizCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                         const wxString& explanation)
    : wxCheckBox(parent, id, label, pos, size, 0) {
    m_explanationText = SetUpLabelledControl(this, parent, label, explanation);
}

WizCheckBox::~WizCheckBox() { delete m_explanationText; }

}  // namespace zorpwiz
