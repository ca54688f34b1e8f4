#include "WizDataLayout.h"

#include "IdeWizardPage.h"
#include "WizGlobals.h"
#include "WizWidgets.h"

#include <wx/layout.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace zorpwiz {

void PlaceDataControl(wxWindow* window, wxWindow* anchor, int gap, wxWindow* leftOf, int indent) {
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(leftOf, wxLeft, indent);
    c->top.Below(anchor, gap);
    c->width.AsIs();
    c->height.AsIs();
    window->SetConstraints(c);
}

wxWindow* CreateDataPageHeader(IdeWizardPage* page, wxStaticText** title, const wxString& dbmSubtitle,
                               const wxString& lineModeSubtitle) {
    page->SetAutoLayout(true);
    *title = CreatePageTitle(page, page->GetTitleText());
    const wxString sub = page->GetKind() == WizKindDbm        ? dbmSubtitle
                         : page->GetKind() == WizKindLineMode ? lineModeSubtitle
                                                              : wxString();
    if (sub.empty()) return *title;
    return CreateBoldTextBelow(page, *title, sub);
}

void SizeDataEntry(wxTextCtrl* entry, double widthChars, bool capAtDefault) {
    const WizardGlobals& g = GetWizardGlobals();
    const int charWidth = g.wizardCharWidth > 0 ? g.wizardCharWidth : entry->GetCharWidth();
    int width = int(widthChars * charWidth);
    const wxSize standard = entry->GetSize();
    if (capAtDefault) width = std::min(width, standard.x);
    const int tall = std::max(g.wizardCharHeight, g.systemCharHeight) >= 17 ? 26 : 24;
    entry->SetSize(width, std::max(standard.y, tall));
}

bool ApplyTypedVerdict(wxTextCtrl* entry, const WizTextVerdict& verdict, const wxString& caption,
                       wxString& lastGood) {
    if (verdict.accepted) {
        lastGood = entry->GetValue();
        return true;
    }
    ShowWizardError(verdict.message, caption);
    // ChangeValue: putting the text back must not run the check again.
    entry->ChangeValue(lastGood);
    entry->SetInsertionPoint(std::min<long>(std::max(verdict.position, 0), entry->GetLastPosition()));
    return false;
}

}  // namespace zorpwiz
