/*
 * Builds the titles and bold labels of wizard pages and refits them when their text changes. Each
 * creator sets the font first, measures the label in it with PaddedExtent and stores the result as
 * the minimum size; all but CreateBoldLabel also put it into layout constraints that place the
 * text on the page. Upper-casing of Latin-1 text and a modal error box complete the set.
 */
#include "WizWidgets.h"

#include "WizGlobals.h"

#include <algorithm>

#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

namespace zorpwiz {

namespace {

// The text's extent plus widthChars and heightTenths/10 of the window's own
// character size (after its font is set), cut toward zero.
wxSize PaddedExtent(wxWindow* window, const wxString& text, int widthChars, int heightTenths) {
    // The font must be set by now, since the extent and the character size both come from it. With
    // characters of 8 by 16 pixels, widthChars 4 and heightTenths 4 add 32 and 64 / 10 = 6 pixels.
    int width = 0, height = 0;
    window->GetTextExtent(text, &width, &height);
    const int cw = window->GetCharWidth();
    const int ch = window->GetCharHeight();
    return wxSize(width + widthChars * cw, height + ch * heightTenths / 10);
}

// Only the face and the encoding follow the system's GUI font; size and weight are fixed.
wxFont BoldGuiFont() {
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, gui.GetFaceName(),
                  gui.GetEncoding());
}

wxStaticText* NewBoldText(wxWindow* parent, const wxString& label) {
    auto* text = new wxStaticText(parent, NextWizardControlId(), label);
    text->SetFont(BoldGuiFont());
    return text;
}

}  // namespace

wxStaticText* CreatePageTitle(wxWindow* parent, const wxString& title) {
    const wxString label = title + "\n";
    auto* text = new wxStaticText(parent, NextWizardControlId(), label);
    const int points = HasLargeCharacters() ? 14 : 16;
    wxFont font(points, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD);
    // An East Asian interface takes the face of the system's GUI font instead of leaving the
    // choice to the roman family.
    if (GetWizardGlobals().eastAsianInterface) {
        const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        font = wxFont(points, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false, gui.GetFaceName(),
                      gui.GetEncoding());
    }
    text->SetFont(font);
    const wxSize size = PaddedExtent(text, label, 4, 4);
    // A page laid out by a sizer takes the size of the text in its own font.
    text->SetMinSize(size);
    // The window takes ownership of the constraints, so they are neither deleted here nor shared
    // between windows.
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(parent, wxLeft);
    c->top.SameAs(parent, wxTop);
    c->width.Absolute(size.x);
    c->height.Absolute(size.y);
    text->SetConstraints(c);
    return text;
}

wxStaticText* CreateBoldTextBelow(wxWindow* parent, wxWindow* anchor, const wxString& text) {
    const wxString label = text + "\n";
    wxStaticText* window = NewBoldText(parent, label);
    const wxSize size = PaddedExtent(window, label, 4, 4);
    window->SetMinSize(size);
    auto* c = new wxLayoutConstraints;
    c->centreX.SameAs(parent, wxCentreX);
    c->top.Below(anchor, 10);
    c->width.Absolute(size.x);
    c->height.Absolute(size.y);
    window->SetConstraints(c);
    return window;
}

wxStaticText* CreateBoldTextBelowLeft(wxWindow* parent, wxWindow* anchor, const wxString& text) {
    wxStaticText* window = NewBoldText(parent, text);
    const wxSize size = PaddedExtent(window, text, 4, 4);
    window->SetMinSize(size);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(parent, wxLeft);
    c->top.Below(anchor, 15);
    c->width.Absolute(size.x);
    c->height.Absolute(size.y);
    window->SetConstraints(c);
    return window;
}

wxStaticText* CreateBoldLabel(wxWindow* parent, const wxString& text) {
    wxStaticText* window = NewBoldText(parent, text);
    const wxSize size = PaddedExtent(window, text, 2, 2);
    window->SetMinSize(size);
    window->SetSize(std::max(size.x, HasLargeCharacters() ? 230 : 225), size.y);
    return window;
}

void SetLabelAndFit(wxWindow* window, const wxString& text) {
    window->SetLabel(text);
    const wxSize size = PaddedExtent(window, text, 4, 4);
    // A constrained window would get its old size back at the next layout, so the constraints are
    // changed and the parent is laid out again; a free window is resized directly.
    if (wxLayoutConstraints* c = window->GetConstraints()) {
        c->width.Absolute(size.x);
        c->height.Absolute(size.y);
        if (window->GetParent()) window->GetParent()->Layout();
    } else {
        window->SetSize(size);
    }
}

wxString UpperCaseLatin1(wxString& text) {
    // In a multi-byte code page a value in these ranges may be part of a longer character, which
    // the shift would corrupt.
    if (GetWizardGlobals().multiByteCodePage) return text;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        const unsigned v = c.GetValue();
        // Capitals lie 32 below their small letters: 233 becomes 201. 247 is the division sign,
        // and 32 below it stands the multiplication sign; 255 has no capital in Latin-1.
        if ((v >= 'a' && v <= 'z') || (v >= 224 && v <= 254 && v != 247)) text[i] = wxUniChar(v - 32);
    }
    return text;
}

void ShowWizardError(const wxString& message, const wxString& caption) {
    wxMessageDialog box(nullptr, message, caption, wxOK | wxICON_ERROR | wxCENTRE);
    box.ShowModal();
}

}  // namespace zorpwiz
