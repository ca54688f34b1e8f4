/*
 * Shows the collected ticket settings as read-only text. The constructor builds an empty text box,
 * and each forward arrival on the page fills it again from the shared master settings, so answers
 * changed on earlier pages show up.
 */
#include "WizJDTSettings.h"

#include "WizDataLayout.h"
#include "WizGlobals.h"
#include "WizSummaries.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace zorpwiz {

WizJDTSettings::WizJDTSettings(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    wxWindow* anchor = CreateDataPageHeader(this, &titleText, _("Job Descriptor Ticket File Parameters"),
                                            _("Job Descriptor Ticket File Parameters"));
    wxStaticText* label = CreateBoldLabel(this, _("Selected Settings:"));
    label->SetToolTip(_("Click \"Next\" to accept these settings and continue.\nClick \"Back\" to make changes to "
                        "current selections."));
    PlaceDataControl(label, anchor, 10, titleText);
    // Long lines scroll sideways instead of wrapping, so a line of the summary stays one line on
    // screen.
    masterSummaryText = new wxTextCtrl(this, NextWizardControlId(), wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_DONTWRAP | wxHSCROLL);
    wxFont font(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // With this flag the box borrows face name and encoding from the system's GUI font, while the
    // size stays at 9 points.
    if (GetWizardGlobals().useNormalFontFace) {
        const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        font = wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, normal.GetFaceName(),
                      normal.GetEncoding());
    }
    masterSummaryText->SetFont(font);
    auto* c = new wxLayoutConstraints;
    // All four edges are tied, so the box fills the space under the label and grows with the page.
    c->left.SameAs(label, wxLeft);
    c->top.Below(label);
    c->right.SameAs(this, wxRight);
    c->bottom.SameAs(this, wxBottom);
    masterSummaryText->SetConstraints(c);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizJDTSettings::OnWizPageChanged, this);
}

void WizJDTSettings::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // Arriving by Back leaves the text as it was.
    if (event.GetDirection()) FillSettingsSummary();
}

void WizJDTSettings::FillSettingsSummary() {
    masterSummaryText->ChangeValue(JdtSummaryText(*m_masterSettings));
    // Brings the start of a long summary into view.
    masterSummaryText->ShowPosition(0);
}

}  // namespace zorpwiz
