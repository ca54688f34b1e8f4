/*
 * Shows the summary that closes a sample-data branch. The constructor moves the base page's text
 * control to the data slot and picks a summary function by wizard kind; each forward arrival calls
 * it through the member pointer, so changed answers show up.
 */
#include "WizDataSummaryPage.h"

#include "WizWidgets.h"

#include <wx/intl.h>

namespace zorpwiz {

namespace {

wxWindow* DataSummaryHeading(WizSummaryPage* page) {
    page->subtitleText = CreateBoldTextBelow(page, page->titleText, _("Temporary Label"));
    return page->subtitleText;
}

}  // namespace

WizDataSummaryPage::WizDataSummaryPage(IdeWizard* wizard, int kind, const wxString& tooltip)
    : WizSummaryPage(wizard, kind, DataSummaryHeading, tooltip) {
    // The data summaries go to the data summary slot.
    dataSummaryText = masterSummaryText;
    // The control now belongs to one slot only; this pointer must not go on naming it.
    masterSummaryText = nullptr;
    showSummary = kind == WizKindLineMode ? &IdeWizardPage::ShowLNMSampleSummary : &IdeWizardPage::ShowDBMSampleSummary;
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizDataSummaryPage::OnWizPageChanged, this);
}

void WizDataSummaryPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    // Runs before the one-time part, which returns early on later arrivals.
    if (showSummary) (this->*showSummary)();
    if (subtitleSet) return;
    choice = m_dataSettings->sampleDataSource;
    SetLabelAndFit(subtitleText, _("Sample Data File Parameters"));
    subtitleSet = true;
}

}  // namespace zorpwiz
